/*
 * Shows the politics of the player's country: government, ruling party, reforms, elections and an
 * opinion poll. InitState takes the poll by counting the voters in the owned provinces and builds
 * the pie chart from it. Draw reads that stored result, so the poll does not move with each frame,
 * while the other values come fresh from the country. Update turns a press on one of three
 * sections into a change of player state, and otherwise passes the event to the election button
 * and then to the base class.
 */
#include "infowin/politic_window.h"

#include "country/country.h"
#include "engine/identity.h"
#include "engine/text_helpers.h"
#include "infowin/nation_window_text.h"
#include "mapscreen/player.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "ui/graph.h"
#include "world/ideology.h"
#include "world/party.h"
#include "world/province.h"

#include <algorithm>

using namespace nation_text;

namespace {

// These go straight to SwitchState, so they must agree with the player's state numbers; 45 is the
// state CPartiesWindow serves.
constexpr int kPartiesState = 45;
constexpr int kPoliticalReformsState = 46;
constexpr int kSocialReformsState = 47;
constexpr int kMostPollLines = 6;
constexpr int kCampaignMonths = 9;

// Looks the party up by identity and gives null when none is found, so callers must test the
// result before using it.
const CParty* RulingParty(const CQZCountry& country)
{
    return dynamic_cast<const CParty*>(CIdentity::GetObjectFromID(country._RulingParty));
}

// Splits a colour with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. 0x102030 gives
// 16, 32 and 48.
unsigned short HighColour(uint32_t colour)
{
    return CVideo::TrueToHigh(int(colour >> 16 & 0xFF), int(colour >> 8 & 0xFF),
                              int(colour & 0xFF));
}

} // namespace

CPoliticWindow::CPoliticWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pSocialReforms = new CQZClickableFrame(214, 90, Text("IWPOL_SREFORMS"));
    _pPoliticalReforms = new CQZClickableFrame(214, 76, Text("IWPOL_PREFORMS"));
    _pElectionFrame = new CQZFrame(214, 44, nullptr);
    _pPollFrame = new CQZFrame(214, 96, Text("IWPOL_GALLUP"));
    _pPollChart = new CPieChart(70, 70, "gfx\\interface\\cover70.bmp");
    CFont* font = Font(kRegular);
    _pElection =
        new CQZGenericButton(Text("IWPOL_ELECTION"), font, font->Length(Text("IWPOL_ELECTION")));
    _pParties = new CQZClickableFrame(214, 114, Text("IWPOL_PARTIES"));
}

CPoliticWindow::~CPoliticWindow()
{
    delete _pSocialReforms;
    delete _pPoliticalReforms;
    delete _pElectionFrame;
    delete _pPollFrame;
    delete _pPollChart;
    delete _pElection;
    delete _pParties;
}

// Each wider level includes the narrower ones: workforce 3 has no vote at level 1 but votes at
// levels 2 and 3. A negative workforce, or any other level including 0, gives no vote.
bool CPoliticWindow::Votes(int votingRights, int workforce)
{
    switch (votingRights) {
    case 1:
        return workforce >= 0 && workforce <= 2;
    case 2:
        return workforce >= 0 && workforce <= 4;
    case 3:
        return workforce >= 0 && workforce <= 8;
    default:
        return false;
    }
}

void CPoliticWindow::Poll()
{
    const CQZCountry& c = *_pPlayer;
    // The previous poll left the records sorted, so type and index must be matched again before
    // counting by index.
    for (int n = 0; n < kPollIdeologies; ++n)
        _Poll[n] = {n, 0};
    _vTotalVotes = 0;
    for (int number : c._OwnedProvinces)
        if (const CProvince* province = CProvince::GetProvince(number))
            for (const CPop* pop : province->_Pops)
                if (Votes(c._nVotingRights, pop->_nWorkforce) && pop->_nIdeology >= 0 &&
                    pop->_nIdeology < kPollIdeologies) {
                    // Votes are weighted by the size of the pop, so one pop of 300 counts as much
                    // as three of 100.
                    _Poll[pop->_nIdeology]._vValue += pop->_vSize;
                    _vTotalVotes += pop->_vSize;
                }
    // With no voting rights nobody passes Votes, so the ruling party's ideology gets 1 vote out of
    // 1 and shows as 100%.
    if (c._nVotingRights == 0)
        if (const CParty* party = RulingParty(c);
            party != nullptr && party->_nIdeology >= 0 && party->_nIdeology < kPollIdeologies) {
            _Poll[party->_nIdeology]._vValue = 1;
            _vTotalVotes = 1;
        }
    // Draw divides by this total, so it must not be zero even when nobody votes.
    _vTotalVotes = std::max(_vTotalVotes, 0.001f);
    // After sorting, a record's index no longer tells its ideology; readers must use _nType.
    SortList(_Poll, kPollIdeologies);
}

// Takes the first six records with votes, in sorted order. The chart takes every record with votes
// and the shares are of the full total, so the printed lines can add up to less than 100%.
std::vector<CPopStat> CPoliticWindow::PollLines() const
{
    std::vector<CPopStat> lines;
    for (const CPopStat& record : _Poll)
        if (record._vValue > 0 && lines.size() < size_t(kMostPollLines))
            lines.push_back(record);
    return lines;
}

CDate CPoliticWindow::ElectionDate() const
{
    // AddMonths changes the date in place, so it works on a copy and the player's own date stays.
    // A campaign begun in March gives an election in December.
    CDate election = _pPlayer->_LastCampaignStart;
    election.AddMonths(kCampaignMonths);
    return election;
}

void CPoliticWindow::InitState()
{
    Poll();
    // A new chart is made on each entry, since slices appended to the old one would pile up on
    // those of the last poll.
    delete _pPollChart;
    _pPollChart = new CPieChart(70, 70, "gfx\\interface\\cover70.bmp");
    for (const CPopStat& record : _Poll)
        if (record._vValue > 0)
            _pPollChart->_Slices.Append(new CPieChartEntry{
                HighColour(CQZIdeology::GetColor(record._nType)), record._vValue});
    _pPollChart->Generate();
    _pPlayer->SetHeader(Text("POLITICAL_INFO"));
}

CQZReturnType CPoliticWindow::Update(CQZEvent* event)
{
    CQZReturnType answer = kNotHandled;
    for (CQZClickableFrame* section : {_pPoliticalReforms, _pSocialReforms, _pParties})
        if (answer == kNotHandled)
            answer = section->Update(event);
        else
            section->_bPressed = false;
    // The three presses are read before any switch, so the decisions rest on this event alone, and
    // the method returns right after a switch without touching the election button.
    const bool parties = _pParties->_bPressed, political = _pPoliticalReforms->_bPressed,
               social = _pSocialReforms->_bPressed;
    if (parties)
        _pPlayer->SwitchState(kPartiesState, false);
    if (political)
        _pPlayer->SwitchState(kPoliticalReformsState, false);
    if (social)
        _pPlayer->SwitchState(kSocialReformsState, false);
    if (parties || political || social)
        return answer;
    _pElection->Enable();
    if (!_pPlayer->CanWeHoldElection())
        _pElection->Disable();
    if (answer == kNotHandled) {
        answer = _pElection->Update(event);
        if (_pElection->_bPressed && !_pElection->_bDisabled)
            _pPlayer->StartElection();
    }
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

int CPoliticWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x0 = _nX, y0 = _nY;
    const int middle = x0 + GetWidth() / 2;
    CImage* screen = pBackBuffer;
    CFont* font = Font(kRegular);
    const CQZCountry& c = *_pPlayer;
    // Section frames are placed and drawn through this, with offsets taken from the window's
    // corner.
    const auto put = [&](CSprite* sprite, int x, int y) {
        sprite->MoveTo(x0 + x, y0 + y);
        sprite->Draw(0);
    };

    Font(kBold)->PrintCenter(CQZCountry::GetGovernmentName(c._nGovernment), middle, y0 + 22, screen,
                             White());
    font->Print(
        Formatted(Text("IWPOL_EXDES"), {CQZCountry::GetEDName(c._nExecutiveDesignation)}).c_str(),
        x0 + 16, y0 + 48, screen, Label());
    font->Print(
        Formatted(Text("IWPOL_PARSY"), {CQZCountry::GetPartySystemName(c._nPartySystem)}).c_str(),
        x0 + 16, y0 + 61, screen, Label());
    font->Print(
        Formatted(Text("IWPOL_NATVA"), {CQZCountry::GetNationalValueName(c._nNationalValue)})
            .c_str(),
        x0 + 16, y0 + 74, screen, Label());
    // The plurality is kept as a fraction, so 0.25 is shown as 25.
    font->Print(Formatted(Text("IWPOL_PLURA"), {100 * double(c._vPlurality)}).c_str(), x0 + 16,
                y0 + 87, screen, Label());

    put(_pParties, 16, 102);
    if (const CParty* party = RulingParty(c)) {
        font->Print(Formatted("%s \xa7"
                              "W%s",
                              {Text("IWPOL_RULING"), party->GetName()})
                        .c_str(),
                    x0 + 26, y0 + 118, screen, Black());
        static constexpr const char* kPolicyLabels[5] = {"IWPOL_ECO", "IWPOL_TRA", "IWPOL_REL",
                                                         "IWPOL_MIN", "IWPOL_WAR"};
        // Label k belongs to policy slot k of the party, so the labels must keep the order of
        // _nPolicies. Rows are 13 pixels apart, from 142 down to 194.
        for (int k = 0; k < 5; ++k) {
            const int y = y0 + 142 + 13 * k;
            font->PrintRight(Text(kPolicyLabels[k]), x0 + 78, y, screen, Label());
            font->Print(CParty::GetPolicyName(party->_nPolicies[k]), x0 + 88, y, screen, Black());
        }
    }

    const auto row = [&](const char* label, const char* value, int y) {
        font->PrintRight(Text(label), x0 + 148, y0 + y, screen, Black());
        font->Print(value, x0 + 158, y0 + y, screen, White());
    };
    put(_pPoliticalReforms, 16, 224);
    row("IWPOL_VRIGHT", CQZCountry::GetVotingRightsName(REFVotingRights(c._nVotingRights)), 234);
    row("IWPOL_PUBME", Text(c._bPublicMeetings != 0 ? "YES" : "NO"), 247);
    row("IWPOL_PRIG", CQZCountry::GetPressRightsName(REFPressRights(c._nPressRights)), 260);
    row("IWPOL_PPA", CQZCountry::GetPoliticalPartiesName(REFPoliticalParties(c._nPoliticalParties)),
        273);
    row("IWPOL_TRAU", CQZCountry::GetTradeUnionsName(REFTradeUnions(c._nTradeUnions)), 286);

    put(_pSocialReforms, 16, 314);
    row("IWPOL_MWAGES", CQZCountry::GetSocialReformName(REFSocialReform(c._nMinimumWages)), 324);
    row("IWPOL_MAXH", CQZCountry::GetWorkhoursName(REFMaximumWorkhours(c._nMaximumWorkhours)), 337);
    row("IWPOL_SAFRE", CQZCountry::GetSocialReformName(REFSocialReform(c._nSafetyRegulations)),
        350);
    row("IWPOL_HCARE", CQZCountry::GetSocialReformName(REFSocialReform(c._nHealthCare)), 363);
    row("IWPOL_UES", CQZCountry::GetSocialReformName(REFSocialReform(c._nUnemploymentSubsidies)),
        376);
    row("IWPOL_PENS", CQZCountry::GetSocialReformName(REFSocialReform(c._nPensionFunds)), 389);

    put(_pElectionFrame, 16, 428);
    if (c.HasElectionCampaign()) {
        font->PrintCenter(Text("IWPOL_CAMPAIGN"), middle, y0 + 432, screen, Black());
        // During a campaign the button is moved far off the panel, because Update still passes
        // events to it and a click must not hit it at its old place.
        _pElection->MoveTo(-1000, -1000);
        char date[128];
        ConvertToLocaleDate(date, ElectionDate());
        font->PrintCenter(Formatted(Text("IWPOL_ELDATE"), {date}).c_str(), middle, y0 + 448, screen,
                          Black());
    } else {
        font->PrintCenter(Text("IWPOL_NOCAMPAIGN"), middle, y0 + 432, screen, Black());
        _pElection->MoveTo(middle - _pElection->GetWidth() / 2, y0 + 448);
        _pElection->Draw(0);
    }

    put(_pPollFrame, 16, 484);
    put(_pPollChart, 20, 502);
    int lines = 0;
    for (const CPopStat& record : PollLines()) {
        const int y = y0 + 502 + 12 * lines;
        DrawColorIndicator(x0 + 100, y + 1, HighColour(CQZIdeology::GetColor(record._nType)));
        font->Print(CQZIdeology::GetName(record._nType), x0 + 110, y, screen, Black());
        // Shares are of all votes counted: 300 out of 400 prints as 75.0.
        font->PrintRight(
            Formatted("%.1f\\%%", {double(record._vValue / _vTotalVotes * 100)}).c_str(), x0 + 228,
            y, screen, Black());
        ++lines;
    }
    return 0;
}
