/*
 * Shows the player's active parties as a scrolling list and lets the player ban, allow or select
 * one. The window fills a list box with one slot per party, passes events to the list before its
 * base class, and asks the slot under the mouse for rollover text. A slot's drawing pass does more
 * than paint: it places the icons and buttons that event handling and hit tests then use. Icons
 * and buttons that don't apply are parked far off screen at -1000.
 */
#include "infowin/parties_window.h"

#include "country/country.h"
#include "engine/identity.h"
#include "infowin/nation_window_text.h"
#include "mapscreen/player.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "world/ideology.h"
#include "world/party.h"

#include <cstdio>

using namespace nation_text;

namespace {

constexpr size_t kRollover = 512;
constexpr int kPoliticalIcons = 7;

// A parked sprite has a negative x and so never counts as hit. Only x is tested, so parking has to
// move x below zero.
bool Over(CSprite* sprite, int x, int y)
{
    return sprite->GetPosition().x >= 0 && sprite->Within(x, y);
}

} // namespace

// Keeps the party's ID instead of its pointer, so each use looks the party up again. The country
// pointer is stored as it is and not deleted here, so the country must outlive the slot.
CIWPartySlot::CIWPartySlot(CParty* party, CQZCountry* country)
    : _Party(party->GetID()), _pCountry(country)
{
    _pFrame = new CQZFrame(196, 142, nullptr);
    _pIdeology = new CSprite("gfx\\interface\\political.bmp");
    _pIdeology->SetTotalFrames(kPoliticalIcons);
    _pIdeology->_bRectangleHit = true;
    _pDoubleVoter = new CSprite("gfx\\interface\\politicaldoubleicon.bmp");
    _pOtherParty = new CSprite("gfx\\interface\\politicalthirdpartyicon.bmp");
    _pMinorityParty = new CSprite("gfx\\interface\\politicalminoritypartyicon.bmp");
    // Parked until the first Draw picks which one to show.
    for (CSprite* icon : {_pDoubleVoter, _pOtherParty, _pMinorityParty}) {
        icon->_bRectangleHit = true;
        icon->MoveTo(-1000, -1000);
    }
    CFont* font = Font(kRegular);
    _pBan = new CQZGenericButton(Text("IWPOL_BAN"), font, 172);
    _pAllow = new CQZGenericButton(Text("IWPOL_ALLOW"), font, 172);
    _pSelect = new CQZGenericButton(Text("IWPOL_SELECT"), font, 172);
    for (CQZGenericButton* button : {_pBan, _pAllow, _pSelect})
        button->MoveTo(-1000, -1000);
}

CIWPartySlot::~CIWPartySlot()
{
    delete _pFrame;
    delete _pIdeology;
    delete _pDoubleVoter;
    delete _pOtherParty;
    delete _pMinorityParty;
    delete _pBan;
    delete _pAllow;
    delete _pSelect;
}

// Gives null when the ID resolves to nothing or to an object that isn't a party, so callers must
// test the result.
CParty* CIWPartySlot::Party() const
{
    return dynamic_cast<CParty*>(CIdentity::GetObjectFromID(_Party));
}

// Culture 0 never makes a minority party, whatever the country's primary culture is.
bool CIWPartySlot::IsMinorityParty(const CParty& party) const
{
    return party._nCulture != 0 && party._nCulture != _pCountry->GetPrimaryCulture();
}

int CIWPartySlot::GetWidth()
{
    return _pFrame->GetWidth();
}

int CIWPartySlot::GetHeight()
{
    return _pFrame->GetHeight() + 3;
}

CQZReturnType CIWPartySlot::Update(CQZEvent* event)
{
    CParty* party = Party();
    if (party == nullptr)
        return kNotHandled;
    CQZCountry& c = *_pCountry;
    // The checks below only disable, so every button has to start enabled or an earlier state
    // would stick.
    for (CQZGenericButton* button : {_pBan, _pAllow, _pSelect})
        button->Enable();
    if (c._BannedParties.Contains(_Party)) {
        _pSelect->Disable();
        if (!c.CanAllowParty(_Party))
            _pAllow->Disable();
    } else if (!c.CanBanParty(_Party)) {
        _pBan->Disable();
    }
    // Runs after the per-party checks and overrides them: with no campaign, neither banning nor
    // allowing is possible.
    if (!c.HasElectionCampaign()) {
        _pBan->Disable();
        _pAllow->Disable();
    }
    const int number = static_cast<int>(_Party.number);
    if (!c.CanWeChangeRulingParty(number))
        _pSelect->Disable();
    // A button can handle an event without being pressed, so the action also needs the pressed
    // flag and an enabled button.
    const auto fired = [](CQZGenericButton* button) {
        return button->_bPressed && !button->_bDisabled;
    };
    // The chain stops at the first button that handles the event, so one event triggers at most
    // one action.
    if (_pSelect->Update(event) != kNotHandled) {
        if (fired(_pSelect))
            c.ChangeRulingParty(number);
    } else if (_pBan->Update(event) != kNotHandled) {
        if (fired(_pBan))
            c.BanParty(_Party);
    } else if (_pAllow->Update(event) != kNotHandled) {
        if (fired(_pAllow))
            c.AllowParty(_Party);
    }
    return kNotHandled;
}

int CIWPartySlot::Draw(CQZDrawType)
{
    const CParty* party = Party();
    if (party == nullptr)
        return 0;
    const CQZCountry& c = *_pCountry;
    const int x = _nX, y = _nY;
    CImage* screen = _pDest != nullptr ? _pDest : pBackBuffer;
    CFont* font = Font(kRegular);
    const auto put = [&](CSprite* sprite, int px, int py) {
        sprite->MoveTo(px, py);
        sprite->Draw(0);
    };
    put(_pFrame, x, y);
    _pIdeology->SetFrame(party->_nIdeology);
    put(_pIdeology, x + 170, y + 2);
    // Parks all three before placing one, so an icon from an earlier draw can't still answer the
    // rollover test.
    for (CSprite* icon : {_pDoubleVoter, _pOtherParty, _pMinorityParty})
        icon->MoveTo(-1000, -1000);
    // Double voting takes precedence over minority status; the third-party icon is the fallback.
    CSprite* voters = c._DoubleVotingParties.Contains(_Party) ? _pDoubleVoter
                      : IsMinorityParty(*party)               ? _pMinorityParty
                                                              : _pOtherParty;
    put(voters, x + 170, y + 26);
    font->Print(party->GetName(), x + 10, y + 6, screen, White());
    font->Print(Formatted("%.2f\\%%", {double(c.CalcPartySupport(_Party)) * 100}).c_str(), x + 10,
                y + 20, screen, White());
    static constexpr const char* kLabels[5] = {"IWPOL_ECO", "IWPOL_TRA", "IWPOL_REL", "IWPOL_MIN",
                                               "IWPOL_WAR"};
    // Labels must stay in the order of _nPolicies, since k indexes both. Rows are 13 apart, so k =
    // 4 lands at y + 92, above the buttons at y + 105.
    for (int k = 0; k < 5; ++k) {
        font->PrintRight(Text(kLabels[k]), x + 62, y + 40 + 13 * k, screen, Label());
        font->Print(CParty::GetPolicyName(party->_nPolicies[k]), x + 72, y + 40 + 13 * k, screen,
                    Black());
    }
    // Ban and allow share one spot; the one that doesn't apply is parked so that it can't take
    // clicks there.
    const bool banned = c._BannedParties.Contains(_Party);
    (banned ? _pBan : _pAllow)->MoveTo(-1000, -1000);
    put(banned ? _pAllow : _pBan, x + 12, y + 105);
    put(_pSelect, x + 12, y + 123);
    return 0;
}

const char* CIWPartySlot::GetInstantRollover(int x, int y)
{
    // One buffer serves all slots, so the text lasts only until the next call on any of them.
    static char buffer[kRollover];
    const CParty* party = Party();
    if (party == nullptr)
        return nullptr;
    const CQZCountry& c = *_pCountry;
    const auto give = [&](const char* text) {
        std::snprintf(buffer, sizeof buffer, "%s", text);
        return buffer;
    };
    if (Over(_pIdeology, x, y))
        return give(CQZIdeology::GetName(party->_nIdeology));
    if (Over(_pDoubleVoter, x, y))
        return give(Text("DOUBLEVOTER"));
    if (Over(_pOtherParty, x, y))
        return give(Text("THIRDPARTYVOTER"));
    if (Over(_pMinorityParty, x, y))
        return give(Text("MINORITYPARTYVOTER"));
    // Tests the shared spot directly, because either button may be the one parked. The ban
    // button's size stands for both.
    const int bx = _nX + 12, by = _nY + 105;
    if (x >= bx && x < bx + _pBan->GetWidth() && y >= by && y < by + _pBan->GetHeight()) {
        const bool banned = c._BannedParties.Contains(_Party);
        const bool campaign = c.HasElectionCampaign();
        if (c._nPoliticalParties != 1)
            return give(Text("CANTBANPARTIES"));
        // Must come before the general no-campaign test, which would otherwise give a banned party
        // the ban text.
        if (banned && !campaign)
            return give(Text("CANTALLOW"));
        if (!campaign)
            return give(Text("CANTBAN"));
        if (!banned)
            return give(Text("BANPARTY"));
    }
    return nullptr;
}

CPartiesWindow::CPartiesWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pList = new CNewListBox(200, 424, LISTBOX_STANDARD, 0);
    _pList->SetFont(Font(kRegular));
}

CPartiesWindow::~CPartiesWindow()
{
    // The window owns the slots, so it deletes them before emptying and deleting the list box.
    for (CNewListBoxEntry* entry : *_pList)
        delete entry;
    _pList->RemoveAll();
    delete _pList;
}

void CPartiesWindow::InitState()
{
    _pPlayer->SetHeader(Text("PARTYOVERVIEW"));
    RefreshListBox();
}

// Rebuilds the list from scratch, so pointers to earlier slots are invalid afterwards.
void CPartiesWindow::RefreshListBox()
{
    for (CNewListBoxEntry* entry : *_pList)
        delete entry;
    _pList->RemoveAll();
    // The selection may point at a slot just deleted.
    _pList->_pSelected = nullptr;
    // IDs that no longer resolve to a party are skipped, as are inactive parties. The player is
    // also passed as the slot's country.
    for (const CQZID& id : _pPlayer->_Parties)
        if (auto* party = dynamic_cast<CParty*>(CIdentity::GetObjectFromID(id));
            party != nullptr && party->IsActive())
            _pList->AddEntry(new CIWPartySlot(party, _pPlayer));
    _pList->ResetPos();
}

CQZReturnType CPartiesWindow::Update(CQZEvent* event)
{
    const CQZReturnType answer = _pList->Update(event);
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

int CPartiesWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    // Repositioned on each draw so that the list follows the window.
    _pList->MoveTo(_nX + 16, _nY + 30);
    _pList->Draw(type);
    return 0;
}

// Checks the list's own bounds first, so an entry reaching outside them gives no text. The entry's
// text is copied because the caller gets a writable pointer.
char* CPartiesWindow::GetInstantRollover(int x, int y)
{
    static char buffer[kRollover];
    if (!_pList->Within(x, y))
        return nullptr;
    for (CNewListBoxEntry* entry : *_pList)
        if (entry->Within(x, y)) {
            const char* text = entry->GetInstantRollover(x, y);
            if (text == nullptr)
                return nullptr;
            std::snprintf(buffer, sizeof buffer, "%s", text);
            return buffer;
        }
    return nullptr;
}

char* CPartiesWindow::GetDelayedRollover(int x, int y)
{
    // Separate from the instant rollover's buffer, so neither text overwrites the other.
    static char buffer[kRollover];
    if (!_pList->Within(x, y))
        return nullptr;
    for (CNewListBoxEntry* entry : *_pList)
        if (entry->Within(x, y)) {
            const char* text = entry->GetDelayedRollover(x, y);
            if (text == nullptr)
                return nullptr;
            std::snprintf(buffer, sizeof buffer, "%s", text);
            return buffer;
        }
    return nullptr;
}
