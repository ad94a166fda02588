/*
 * Runs the chat entry panel and the list of received chat lines on screen. The panel keeps no
 * recipient list of its own: the recipient flags sit in the session's player table, and the
 * buttons mirror them by row. An event goes to the player buttons, then the group buttons, then
 * the edit box, until one takes it. Received lines come in as chat events, get a sender prefix and
 * a timer, and leave on an animation tick once the timer has expired.
 */
#include "frontend/chat.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "events/event.h"
#include "events/event_classes_variable.h"
#include "events/event_table.h"
#include "events/input_event.h"
#include "mapscreen/message_log.h"
#include "mapscreen/player_info.h"
#include "military/diplomacy.h"
#include "net/network.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/edit_box.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/sound.h"
#include "ui/video.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kChatSound = 13;

// The values index the five-slot fired array in CChat::Update, so they must stay within 0 to 4.
enum Group {
    kAll,
    kNone,
    kAllies,
    kEnemies,
    kNeighbours
};

CFont* FontOf(const char* file)
{
    return gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
}

CFont* Bold()
{
    return FontOf("gfx\\fonts\\proformaB12.bmp");
}

CFont* Large()
{
    return FontOf("gfx\\fonts\\Quenterre30.bmp");
}

CDirectPlay* Session()
{
    return CNetwork::pDP;
}

// Clamped so that a row below it stays inside the player table. It is zero without a session,
// which lets loops over the rows use the session pointer without another test.
int PlayerCount()
{
    CDirectPlay* session = Session();
    return session != nullptr ? std::clamp(session->_nPlayers, 0, kMaxPlayers) : 0;
}

CQZCountry* CountryOf(int32_t country)
{
    return country >= 0 && country < kCountryCount ? CQZCountry::_pCountry[country] : nullptr;
}

// A blank button of four frames with the country's name at the left of each, on the transparent
// colour.
CQZBtn* PlayerButton(const char* name, CFont* font)
{
    const int height = font != nullptr ? font->GetCellHeight() + 1 : 1;
    // Rounds up to a multiple of four that exceeds the text length: a name 10 pixels long gives
    // 12, one of 8 also gives 12. Without a font the width is 4.
    const int w = std::max(((font != nullptr ? font->Length(name) : 0) + 4) / 4 * 4, 4);
    auto* button = new CQZBtn(4 * w, height, 16);
    button->SetTotalFrames(4);
    if (button->_pImage != nullptr) {
        button->_pImage->Fill16Bit(CImageBase::Transparent16Bit);
        button->_pImage->_bHasTransparency = true;
        if (font != nullptr) {
            const unsigned short colours[4] = {
                CVideo::TrueToHigh(128, 128, 128), CVideo::TrueToHigh(255, 255, 255),
                CVideo::TrueToHigh(255, 255, 0), CVideo::TrueToHigh(64, 64, 64)};
            // The frames lie side by side, so with a width of 12 the name is printed at 0, 12, 24
            // and 36, each time in that frame's colour.
            for (int frame = 0; frame < 4; ++frame)
                font->PrintDrop(name, frame * w, 0, button->_pImage, colours[frame]);
        }
    }
    button->SetFrame(0);
    return button;
}

} // namespace

CChat* CChat::_pOpen = nullptr;

CChat::CChat(int x, int y)
{
    _pOpen = this;
    CFont* large = Large();
    _pEdit = new CEditBox(x, y, CVideo::GetBackBufferWidth() - x, kMaxText, large,
                          CVideo::pBackBuffer, "");
    _pEdit->_nColour = CVideo::TrueToHigh(255, 189, 0);

    CDirectPlay* session = Session();
    const int count = PlayerCount();
    CFont* bold = Bold();
    const int h = bold != nullptr ? bold->GetCellHeight() : 0;
    // This changes the session's own table, and for all kMaxPlayers rows, not just the ones in
    // use: a negative country becomes country 0.
    if (session != nullptr)
        for (int row = 0; row < kMaxPlayers; ++row)
            if (session->_Players[row].country < 0)
                session->_Players[row].country = 0;
    // One entry per player row, left null where the row has no country, so that an index here is
    // also the index into the player table.
    _vPlayers.assign(size_t(count), nullptr);
    for (int row = 0; row < count; ++row) {
        const int32_t country = session->_Players[row].country;
        if (CountryOf(country) == nullptr)
            continue;
        CQZBtn* button = PlayerButton(CCountryDB::IDToName(country), bold);
        // Rows stack upwards from the edit box. With a cell height of 12 and y at 500, row 0 lies
        // at 489 and row 1 at 476.
        button->MoveTo(x, y - row * (h + 1) - h + 1);
        // The flags outlive the panel, so a recipient chosen earlier has to be shown as pressed
        // from the start.
        if (session->_Players[row].recipient) {
            button->_nState = 1;
            button->SetDownFrame();
        }
        // The local player's own button cannot be chosen; SetGroup skips that row too.
        if (gCountryControl[country] == kControlLocal)
            button->Disable();
        _vPlayers[size_t(row)] = button;
    }

    _nLeft = x - 8;
    // Three rows of cell height 12 with y at 500 put the top at 441, leaving 20 pixels above the
    // rows for the group buttons. The count includes rows without a button.
    _nTop = y - count * (h + 1) - 20;
    _nWidth = CVideo::GetBackBufferWidth() - x + 7;
    _nHeight = count * (h + 1) + CVideo::GetBackBufferHeight() - y + 32;

    // Uses _nLeft and _nTop, so it may run only after they are set. Without the font it gives
    // null, which Update and Draw test for.
    auto make = [&](const char* key, int dx) -> CQZGenericButton* {
        if (bold == nullptr)
            return nullptr;
        auto* button = new CQZGenericButton(TextStrings.GetString(key), bold, 0);
        button->MoveTo(_nLeft + dx, _nTop + 4);
        return button;
    };
    _pAll = make("CHAT_ALL", 0);
    _pNone = make("CHAT_NONE", 80);
    _pAllies = make("CHAT_ALLIES", 180);
    _pEnemies = make("CHAT_ENEMY", 260);
    _pNeighbours = make("CHAT_NEIGHBOR", 340);
}

CChat::~CChat()
{
    // A newer panel may have replaced this one as the open one, and its pointer must then stay.
    if (_pOpen == this)
        _pOpen = nullptr;
    delete _pEdit;
    for (CQZBtn* button : _vPlayers)
        delete button;
    for (CQZGenericButton* button : {_pAll, _pNone, _pAllies, _pEnemies, _pNeighbours})
        delete button;
}

const char* CChat::GetText() const
{
    return _pEdit->GetString();
}

bool CChat::IsEntered() const
{
    return _pEdit->_bEntered;
}

void CChat::Focus()
{
    _pEdit->_bFocused = true;
}

// Replaces the whole selection instead of adding to it: choosing the allies also clears everybody
// who is not allied. The local player and rows without a country keep their flag. If the local
// country is missing, the three groups that depend on it select nobody.
void CChat::SetGroup(int group)
{
    CDirectPlay* session = Session();
    if (session == nullptr)
        return;
    const CQZCountryID local = GetLocalPlayerCountry();
    CQZCountry* me = CountryOf(local);
    // The player count can differ from the one the constructor saw, so the loop keeps within both
    // the table and the buttons.
    const int count = std::min(PlayerCount(), int(_vPlayers.size()));
    for (int row = 0; row < count; ++row) {
        DPPLAYER& player = session->_Players[row];
        if (CountryOf(player.country) == nullptr || player.country == local)
            continue;
        bool on = false;
        switch (group) {
        case kAllies:
            on = me != nullptr && me->_pDiplomacy != nullptr &&
                 me->GetRelation(player.country)._bAllied;
            break;
        case kEnemies:
            on = me != nullptr && me->_pDiplomacy != nullptr &&
                 me->GetRelation(player.country)._bAtWar;
            break;
        case kNeighbours:
            on = me != nullptr && me->_bNeighbour[player.country] != 0;
            break;
        case kAll:
            on = true;
            break;
        // kNone and unknown values end here with the flag off.
        default:
            break;
        }
        player.recipient = on;
        // Keeps the button in step with the flag just written.
        if (CQZBtn* button = _vPlayers[size_t(row)]) {
            if (on)
                button->Down();
            else
                button->Up();
        }
    }
}

CQZReturnType CChat::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    // Tested first, so this key release reaches neither the buttons nor the edit box.
    if (event->GetType() == CQZEVT_KEYUP &&
        static_cast<CQZInputEvent*>(event)->GetRecord()->value == 14)
        return kRemoveMe;

    CQZReturnType answer = kNotHandled;
    CDirectPlay* session = Session();
    if (event->GetType() != CQZEVT_KEYUP && session != nullptr) {
        const int count = std::min(PlayerCount(), int(_vPlayers.size()));
        for (int row = 0; row < count; ++row) {
            CQZBtn* button = _vPlayers[size_t(row)];
            if (button == nullptr)
                continue;
            const CQZReturnType taken = button->Update(event);
            // A press ends the search, and the button's new up or down state becomes the player's
            // recipient flag.
            if (button->_bPressed) {
                session->_Players[row].recipient = button->isDown();
                answer = kHandled;
                break;
            }
            if (taken != kNotHandled) {
                answer = taken;
                break;
            }
        }
    }
    bool fired[5] = {};
    if (answer == kNotHandled) {
        CQZGenericButton* order[5] = {_pAllies, _pAll, _pNone, _pEnemies, _pNeighbours};
        const int groups[5] = {kAllies, kAll, kNone, kEnemies, kNeighbours};
        for (int i = 0; i < 5 && answer == kNotHandled; ++i) {
            if (order[i] == nullptr)
                continue;
            answer = order[i]->Update(event);
            // Stored by group, not by loop position: the first button tried is the allies one, and
            // it sets fired[2].
            fired[groups[i]] = order[i]->_bPressed;
        }
    }
    // Runs before the return below, since a press usually comes with an answer. Each SetGroup
    // overwrites the one before, so if several were set the last in this order would stand.
    for (int group : {kAllies, kEnemies, kNeighbours, kAll, kNone})
        if (fired[group])
            SetGroup(group);
    if (answer != kNotHandled)
        return answer;
    return _pEdit->Update(event);
}

int CChat::Draw(CQZDrawType type)
{
    CImage* screen = CVideo::pBackBuffer;
    if (screen == nullptr)
        return 0;
    CRect back(_nLeft, _nTop, _nLeft + _nWidth, _nTop + _nHeight);
    // The background is dimmed before the buttons and text are drawn, or they would be dimmed as
    // well.
    screen->HalfIntensity(&back);
    CDirectPlay* session = Session();
    CFont* bold = Bold();
    const int count = std::min(PlayerCount(), int(_vPlayers.size()));
    for (int row = 0; row < count; ++row) {
        CQZBtn* button = _vPlayers[size_t(row)];
        if (button == nullptr)
            continue;
        button->Draw(type);
        const std::string& name = session->_Players[row].name;
        if (!name.empty() && bold != nullptr) {
            const CPoint at = button->GetPosition();
            // The button shows the country; the player's name is read from the session at each
            // draw and put at a fixed offset of 200, whatever the button's width.
            const std::string line = " - " + name;
            bold->PrintDrop(line.c_str(), at.x + 200, at.y, screen,
                            CVideo::TrueToHigh(255, 255, 255));
        }
    }
    for (CQZGenericButton* button : {_pAll, _pNone, _pAllies, _pEnemies, _pNeighbours})
        if (button != nullptr)
            button->Draw(type);
    _pEdit->Draw(type);
    return 0;
}

CChatShowText::~CChatShowText()
{
    // Each line holds its timer as a plain pointer, so the list has to free it here and on expiry.
    for (ChatText& line : _vLines)
        delete line.timer;
}

// Sender Player1 of France saying "hi" gives "Player1 (France) :hi". A negative or too large
// sender, or one without a name, gives the bare text. The limit kMaxLine applies to prefix and
// text together.
std::string CChatShowText::Compose(int sender, const char* text)
{
    const std::string said = text != nullptr ? text : "";
    std::string line = said;
    CDirectPlay* session = Session();
    if (sender >= 0 && session != nullptr && sender < kMaxPlayers) {
        const DPPLAYER& player = session->_Players[sender];
        if (!player.name.empty()) {
            char head[512];
            std::snprintf(head, sizeof head, "%s (%s) :", player.name.c_str(),
                          CCountryDB::IDToName(player.country));
            line = head + said;
        }
    }
    if (line.size() > kMaxLine)
        line.resize(kMaxLine);
    return line;
}

// Answers kNotHandled even for events it used, so it does not claim them.
CQZReturnType CChatShowText::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    if (event->GetType() == APPMSG_CHATSTRING) {
        auto* chat = static_cast<CQZChatEvent*>(event);
        int sender = chat->GetRecord()->int20;
        // The row comes from the payload: one outside the table, or not the sender's own,
        // shows as the sender's row; a negative one (the session layer's, nameless) only
        // when this machine posted the line.
        const int origin = event->_nOriginPlayer;
        // With local player 0, a payload of -1 from origin 2 becomes 2, while from origin 0 it
        // stays -1 and the line has no prefix. A payload of 5 from origin 2 also becomes 2.
        if (sender < 0) {
            if (origin != CNetwork::GetLocalPlayer())
                sender = origin;
        } else if (sender >= PlayerCount() || sender != origin) {
            sender = origin;
        }
        ChatText line;
        line.timer = new CPlayerInfoTimer(kSeconds, nullptr);
        line.text = Compose(sender, chat->GetText());
        _vLines.push_back(line);
        if (gpLogHistory != nullptr)
            gpLogHistory->LogText(new CHistoryLog(line.text.c_str()), -1);
        if (gpSound != nullptr)
            gpSound->Play(kChatSound);
    } else if (event->GetType() == CQZEVT_TICK_ANIMATIONS) {
        // After an erase the next line moves into slot i, so i advances only when a line is kept.
        for (size_t i = 0; i < _vLines.size();) {
            if (_vLines[i].timer->IsExpired()) {
                delete _vLines[i].timer;
                _vLines.erase(_vLines.begin() + std::ptrdiff_t(i));
            } else {
                ++i;
            }
        }
    }
    return kNotHandled;
}

int CChatShowText::Draw(CQZDrawType)
{
    CFont* font = Large();
    if (font == nullptr || CVideo::pBackBuffer == nullptr)
        return 0;
    // With a cell height of 30 the first line starts at 92, or at _nClearBelow if that is larger.
    // The oldest line is on top.
    int y = std::max(2 * font->GetCellHeight() + 32, _nClearBelow);
    for (const ChatText& line : _vLines) {
        // The black copy, one pixel right and down, must come first to lie under the white text as
        // its shadow.
        font->PrintDrop(line.text.c_str(), 253, y + 1, CVideo::pBackBuffer,
                        CVideo::TrueToHigh(0, 0, 0));
        font->PrintDrop(line.text.c_str(), 252, y, CVideo::pBackBuffer,
                        CVideo::TrueToHigh(255, 255, 255));
        y += font->GetCellHeight();
    }
    return 0;
}
