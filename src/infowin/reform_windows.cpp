/*
 * Shows a country's reforms as framed sections and lets the player change them, with two static
 * tables giving the political and the social window their content. The constructor turns a table
 * into frames, pictures and one flat list of buttons, and the list's order is also the row order
 * of the militancy table. Update greys or enables each button by asking the country and carries
 * out a pressed one. Draw places the buttons, hides the level in force and stores the costs that
 * the instant rollover reads later. Switches over the reform type link a section and level to the
 * country's own fields and calls.
 */
#include "infowin/reform_windows.h"

#include "country/country.h"
#include "infowin/nation_window_text.h"
#include "mapscreen/player.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "world/pop.h"
#include "world/reform.h"
#include "world/workforce.h"

#include <cstdio>
#include <string>

using namespace nation_text;

namespace {

// Size of each rollover's buffer: snprintf cuts a text after 2047 characters and still ends it
// with a null.
constexpr size_t kRollover = 2048;
// Workforce types run from 0 to 9, and the long help prints one line for each.
constexpr int kWorkforces = 10;

// In each pair of tables the index is the button's level, the same number that is cast to the
// country's enum when the reform is made. The order of the entries therefore has meaning: moving
// one would put the wrong caption on a level. The first table holds captions, the second the long
// help.
constexpr const char* kVoteKeys[] = {"RA_VOTE_NONE", "RA_VOTE_LANDED", "RA_VOTE_WEALTH",
                                     "RA_VOTE_SUFFRAGE"};
constexpr const char* kVoteHelp[] = {"RAD_VOTE_NONE", "RAD_VOTE_LANDED", "RAD_VOTE_WEALTH",
                                     "RAD_VOTE_SUFFRAGE"};
// Here index 0 is the allowed state and 1 the disallowed one, the reverse of the country's flag.
// LevelInForce, Allowed, Refusal, Reform and RecordLevel each convert between the two.
constexpr const char* kMeetingKeys[] = {"RA_PUBLIC_MEETINGS_ALLOWED",
                                        "RA_PUBLIC_MEETINGS_DISALLOWED"};
constexpr const char* kMeetingHelp[] = {"RAD_PUBLIC_MEETINGS_ALLOWED",
                                        "RAD_PUBLIC_MEETINGS_DISALLOWED"};
constexpr const char* kPressKeys[] = {"RA_PRESS_RIGHTS_STATE", "RA_PRESS_RIGHTS_CENSOR",
                                      "RA_PRESS_RIGHTS_FREE"};
constexpr const char* kPressHelp[] = {"RAD_PRESS_RIGHTS_STATE", "RAD_PRESS_RIGHTS_CENSOR",
                                      "RAD_PRESS_RIGHTS_FREE"};
constexpr const char* kPartyKeys[] = {"RA_POLITICAL_PARTIES_NONE", "RA_POLITICAL_PARTIES_BAN",
                                      "RA_POLITICAL_PARTIES_ALL"};
constexpr const char* kPartyHelp[] = {"RAD_POLITICAL_PARTIES_NONE", "RAD_POLITICAL_PARTIES_BAN",
                                      "RAD_POLITICAL_PARTIES_ALL"};
constexpr const char* kUnionKeys[] = {"RA_TRADE_UNIONS_NONE", "RA_TRADE_UNIONS_NONSOCIALIST",
                                      "RA_TRADE_UNIONS_SOCIALIST", "RA_TRADE_UNIONS_ALL"};
constexpr const char* kUnionHelp[] = {"RAD_TRADE_UNIONS_NONE", "RAd_TRADE_UNIONS_NONSOCIALIST",
                                      "RAD_TRADE_UNIONS_SOCIALIST", "RAD_TRADE_UNIONS_ALL"};

// Builds a caption table and a help table of five levels by joining string literals around the
// stem. With kWage and "MINIMUM_WAGES", entry 2 of kWageKeys becomes "RA_MINIMUM_WAGES_LOW".
#define QZ_SOCIAL_KEYS(name, stem)                                                                 \
    constexpr const char* name##Keys[] = {"RA_" stem "_NONE", "RA_" stem "_TRINKETS",              \
                                          "RA_" stem "_LOW", "RA_" stem "_ACCEPTABLE",             \
                                          "RA_" stem "_GOOD"};                                     \
    constexpr const char* name##Help[] = {"RAD_" stem "_NONE", "RAD_" stem "_TRINKETS",            \
                                          "RAD_" stem "_LOW", "RAD_" stem "_ACCEPTABLE",           \
                                          "RAD_" stem "_GOOD"};
QZ_SOCIAL_KEYS(kWage, "MINIMUM_WAGES")
QZ_SOCIAL_KEYS(kSafety, "SAFETY")
QZ_SOCIAL_KEYS(kHealth, "HEALTHCARE")
QZ_SOCIAL_KEYS(kUnemployment, "UNEMPLOYMENT")
QZ_SOCIAL_KEYS(kPension, "PENSION")
#undef QZ_SOCIAL_KEYS
constexpr const char* kHoursKeys[] = {"RA_MAX_WORKHOURS_NONE", "RA_MAX_WORKHOURS_14",
                                      "RA_MAX_WORKHOURS_12", "RA_MAX_WORKHOURS_10",
                                      "RA_MAX_WORKHOURS_8"};
constexpr const char* kHoursHelp[] = {"RAD_MAX_WORKHOURS_NONE", "RAD_MAX_WORKHOURS_14",
                                      "RAD_MAX_WORKHOURS_12", "RAD_MAX_WORKHOURS_10",
                                      "RAD_MAX_WORKHOURS_8"};

using SSection = CReformsWindow::SSection;
// Order and level counts must match the militancy table, since a button's row there is its place
// in the list: voting rights take rows 0 to 3, meetings 4 and 5, press 6 to 8, parties 9 to 11 and
// unions 12 to 15. The height must hold one button fewer than there are levels, 13 pixels each.
constexpr SSection kPolitical[] = {
    {REFORM_VOTING_RIGHTS, "IWPOL_VRIGHT", 70, "gfx\\interface\\votingrights.bmp", 4, kVoteKeys,
     kVoteHelp},
    {REFORM_PUBLIC_MEETINGS, "IWPOL_PUBME", 60, "gfx\\interface\\publicmeetings.bmp", 2,
     kMeetingKeys, kMeetingHelp},
    {REFORM_PRESS_RIGHTS, "IWPOL_PRIG", 58, "gfx\\interface\\pressrights.bmp", 3, kPressKeys,
     kPressHelp},
    {REFORM_POLITICAL_PARTIES, "IWPOL_PPA", 58, "gfx\\interface\\politicalparties.bmp", 3,
     kPartyKeys, kPartyHelp},
    {REFORM_TRADE_UNIONS, "IWPOL_TRAU", 70, "gfx\\interface\\tradeunions.bmp", 4, kUnionKeys,
     kUnionHelp}};
// Six sections of five levels continue the militancy rows from 16: wages 16 to 20, work hours 21
// to 25, and so on to pensions at 41 to 45.
constexpr SSection kSocial[] = {{REFORM_MINIMUM_WAGES, "IWPOL_MWAGES", 84,
                                 "gfx\\interface\\minimumwages.bmp", 5, kWageKeys, kWageHelp},
                                {REFORM_MAXIMUM_WORKHOURS, "IWPOL_MAXH", 84,
                                 "gfx\\interface\\workhours.bmp", 5, kHoursKeys, kHoursHelp},
                                {REFORM_SAFETY_REGULATIONS, "IWPOL_SAFRE", 84,
                                 "gfx\\interface\\socialreforms.bmp", 5, kSafetyKeys, kSafetyHelp},
                                {REFORM_HEALTH_CARE, "IWPOL_HCARE", 84,
                                 "gfx\\interface\\healthcare.bmp", 5, kHealthKeys, kHealthHelp},
                                {REFORM_UNEMPLOYMENT_SUBSIDIES, "IWPOL_UES", 84,
                                 "gfx\\interface\\unemployment.bmp", 5, kUnemploymentKeys,
                                 kUnemploymentHelp},
                                {REFORM_PENSION_FUNDS, "IWPOL_PENS", 84,
                                 "gfx\\interface\\pensions.bmp", 5, kPensionKeys, kPensionHelp}};
// The sum of the political level counts, 4 + 2 + 3 + 3 + 4, and so the first militancy row of the
// social window. It has to change with those counts.
constexpr int kPoliticalButtons = 16;

// The level of the world's record: public meetings count 1 for allowed.
int RecordLevel(QZReformType reform, int level)
{
    // Button level 0 of public meetings asks for record 1 and level 1 for record 0; other reforms
    // keep their number.
    return reform == REFORM_PUBLIC_MEETINGS ? 1 - level : level;
}

} // namespace

// Keeps the pointer to the section table without copying it, so the table must outlive the window;
// both tables in use are static. Each section gets one frame and one picture, so an index into the
// table also fits _Frames and _Pictures.
CReformsWindow::CReformsWindow(CQZPlayer* player, const SSection* sections, int count, int firstRow,
                               bool social)
    : CInformationWindow(player), _pSections(sections), _nSections(count), _nFirstRow(firstRow),
      _bSocial(social)
{
    CFont* font = Font(kRegular);
    for (int s = 0; s < count; ++s) {
        _Frames.push_back(new CQZFrame(214, sections[s].frameHeight, Text(sections[s].title)));
        _Pictures.push_back(new CSprite(sections[s].picture));
        // Buttons are added section by section and level by level, which Draw and
        // GetDelayedRollover both rely on. The level in force gets a button too, because it
        // changes during play. Costs start at 0 until the first draw.
        for (int level = 0; level < sections[s].levels; ++level)
            _Buttons.push_back({s, level,
                                new CQZBtn(Text(sections[s].buttonKeys[level]), font, 0, char(-1),
                                           0, CVideo::TrueToHigh(0, 255, 0)),
                                0});
    }
    for (SButton& b : _Buttons)
        b.button->_bRectangleHit = true;
    for (CQZFrame* frame : _Frames)
        frame->_bRectangleHit = true;
}

// The window owns its frames, pictures and buttons through plain pointers; the section table is
// not its to free.
CReformsWindow::~CReformsWindow()
{
    for (CQZFrame* frame : _Frames)
        delete frame;
    for (CSprite* picture : _Pictures)
        delete picture;
    for (SButton& b : _Buttons)
        delete b.button;
}

// The 5 is the length of kPolitical and must follow it; the militancy rows start at 0.
CPoliticalReformsWindow::CPoliticalReformsWindow(CQZPlayer* player)
    : CReformsWindow(player, kPolitical, 5, 0, false)
{
}

// The 6 is the length of kSocial; the rows start after the 16 political ones.
CSocialReformsWindow::CSocialReformsWindow(CQZPlayer* player)
    : CReformsWindow(player, kSocial, 6, kPoliticalButtons, true)
{
}

void CReformsWindow::InitState()
{
    _pPlayer->SetHeader(Text("REFORMS_SCREEN"));
}

// Reads the field of the player's own country that belongs to the section. Any nonzero meetings
// flag becomes level 0, the button for allowed. A reform type without a case counts as level 0.
int CReformsWindow::LevelInForce(int section) const
{
    const CQZCountry& c = *_pPlayer;
    switch (_pSections[section].reform) {
    case REFORM_VOTING_RIGHTS:
        return c._nVotingRights;
    case REFORM_PUBLIC_MEETINGS:
        return c._bPublicMeetings != 0 ? 0 : 1;
    case REFORM_PRESS_RIGHTS:
        return c._nPressRights;
    case REFORM_POLITICAL_PARTIES:
        return c._nPoliticalParties;
    case REFORM_TRADE_UNIONS:
        return c._nTradeUnions;
    case REFORM_MAXIMUM_WORKHOURS:
        return c._nMaximumWorkhours;
    case REFORM_MINIMUM_WAGES:
        return c._nMinimumWages;
    case REFORM_SAFETY_REGULATIONS:
        return c._nSafetyRegulations;
    case REFORM_UNEMPLOYMENT_SUBSIDIES:
        return c._nUnemploymentSubsidies;
    case REFORM_HEALTH_CARE:
        return c._nHealthCare;
    case REFORM_PENSION_FUNDS:
        return c._nPensionFunds;
    }
    return 0;
}

// Asks the country whether it would accept this level now. Meetings take a yes or no, so level 0
// is passed as true. A reform type without a case is refused, which leaves its button greyed.
bool CReformsWindow::Allowed(int section, int level) const
{
    const CQZCountry& c = *_pPlayer;
    switch (_pSections[section].reform) {
    case REFORM_VOTING_RIGHTS:
        return c.CanReformVotingRights(level);
    case REFORM_PUBLIC_MEETINGS:
        return c.CanReformPublicMeetings(level == 0);
    case REFORM_PRESS_RIGHTS:
        return c.CanReformPressRights(level);
    case REFORM_POLITICAL_PARTIES:
        return c.CanReformPoliticalParties(level);
    case REFORM_TRADE_UNIONS:
        return c.CanReformTradeUnions(level);
    case REFORM_MAXIMUM_WORKHOURS:
        return c.CanReformMaximumWorkhours(level);
    case REFORM_MINIMUM_WAGES:
        return c.CanReformMinimumWages(level);
    case REFORM_SAFETY_REGULATIONS:
        return c.CanReformSafetyRegulations(level);
    case REFORM_UNEMPLOYMENT_SUBSIDIES:
        return c.CanReformUnemploymentSubsidies(level);
    case REFORM_HEALTH_CARE:
        return c.CanReformHealthCare(level);
    case REFORM_PENSION_FUNDS:
        return c.CanReformPensionFunds(level);
    }
    return false;
}

// Gives the country's reason for refusing a level, used for the rollover of a greyed button. The
// political reforms have a call each; the social ones share one that gets the level in force and
// the wanted level, but not which reform is meant.
const char* CReformsWindow::Refusal(int section, int level) const
{
    const CQZCountry& c = *_pPlayer;
    switch (_pSections[section].reform) {
    case REFORM_VOTING_RIGHTS:
        return c.CanReformVotingRightsDesc(level);
    case REFORM_PUBLIC_MEETINGS:
        return c.CanReformPublicMeetingsDesc(level == 0);
    case REFORM_PRESS_RIGHTS:
        return c.CanReformPressRightsDesc(level);
    case REFORM_POLITICAL_PARTIES:
        return c.CanReformPoliticalPartiesDesc(level);
    case REFORM_TRADE_UNIONS:
        return c.CanReformTradeUnionsDesc(level);
    default:
        return c.CanReformSocialDesc(LevelInForce(section), level);
    }
}

// Carries out the reform on the player's country, casting the level to the enum that each call
// takes. It does not ask Allowed itself: Update calls it only for a button it has just left
// enabled.
void CReformsWindow::Reform(int section, int level)
{
    CQZCountry& c = *_pPlayer;
    switch (_pSections[section].reform) {
    case REFORM_VOTING_RIGHTS:
        c.ReformVotingRights(REFVotingRights(level));
        break;
    case REFORM_PUBLIC_MEETINGS:
        c.ReformPublicMeetings(level == 0);
        break;
    case REFORM_PRESS_RIGHTS:
        c.ReformPressRights(REFPressRights(level));
        break;
    case REFORM_POLITICAL_PARTIES:
        c.ReformPoliticalParties(REFPoliticalParties(level));
        break;
    case REFORM_TRADE_UNIONS:
        c.ReformTradeUnions(REFTradeUnions(level));
        break;
    case REFORM_MAXIMUM_WORKHOURS:
        c.ReformMaximumWorkhours(REFMaximumWorkhours(level));
        break;
    case REFORM_MINIMUM_WAGES:
        c.ReformMinimumWages(REFSocialReform(level));
        break;
    case REFORM_SAFETY_REGULATIONS:
        c.ReformSafetyRegulations(REFSocialReform(level));
        break;
    case REFORM_UNEMPLOYMENT_SUBSIDIES:
        c.ReformUnemploymentSubsidies(REFSocialReform(level));
        break;
    case REFORM_HEALTH_CARE:
        c.ReformHealthCare(REFSocialReform(level));
        break;
    case REFORM_PENSION_FUNDS:
        c.ReformPensionFunds(REFSocialReform(level));
        break;
    }
}

// Takes a level as the buttons count it and converts it for the lookup. Callers must test the
// result for null.
CReform* CReformsWindow::Record(QZReformType reform, int level)
{
    return CQZCountry::MapReform(reform, RecordLevel(reform, level));
}

// Serves the rollover of a section's frame. Unlike the buttons' help, which reads the militancy
// table directly, it lets CPop work out the value from the country's present state.
float CReformsWindow::CurrentChange(int section, int type) const
{
    const CQZCountry* c = _pPlayer;
    switch (_pSections[section].reform) {
    case REFORM_VOTING_RIGHTS:
        return CPop::GetVotingRightsChange(c, type);
    case REFORM_PUBLIC_MEETINGS:
        return CPop::AllowsPublicMeetingsChange(c, type);
    case REFORM_PRESS_RIGHTS:
        return CPop::GetPressRightsChange(c, type);
    case REFORM_POLITICAL_PARTIES:
        return CPop::GetPoliticalPartiesChange(c, type);
    case REFORM_TRADE_UNIONS:
        return CPop::GetTradeUnionsChange(c, type);
    case REFORM_MAXIMUM_WORKHOURS:
        return CPop::GetMaximumWorkhoursChange(c, type, 0);
    case REFORM_MINIMUM_WAGES:
        return CPop::GetMinimumWagesChange(c, type, 0);
    case REFORM_SAFETY_REGULATIONS:
        return CPop::GetSafetyRegulationsChange(c, type, 0);
    case REFORM_UNEMPLOYMENT_SUBSIDIES:
        return CPop::GetUnemploymentSubsidiesChange(c, type, 0);
    case REFORM_HEALTH_CARE:
        return CPop::GetHealthCareChange(c, type, 0);
    case REFORM_PENSION_FUNDS:
        return CPop::GetPensionFundsChange(c, type, 0);
    }
    return 0;
}

// Names the level in force for the section's heading. Meetings show a plain yes or no; the social
// reforms other than work hours share one set of names.
const char* CReformsWindow::LevelName(int section) const
{
    const CQZCountry& c = *_pPlayer;
    const int level = LevelInForce(section);
    switch (_pSections[section].reform) {
    case REFORM_VOTING_RIGHTS:
        return CQZCountry::GetVotingRightsName(REFVotingRights(level));
    case REFORM_PUBLIC_MEETINGS:
        return Text(c._bPublicMeetings != 0 ? "YES" : "NO");
    case REFORM_PRESS_RIGHTS:
        return CQZCountry::GetPressRightsName(REFPressRights(level));
    case REFORM_POLITICAL_PARTIES:
        return CQZCountry::GetPoliticalPartiesName(REFPoliticalParties(level));
    case REFORM_TRADE_UNIONS:
        return CQZCountry::GetTradeUnionsName(REFTradeUnions(level));
    case REFORM_MAXIMUM_WORKHOURS:
        return CQZCountry::GetWorkhoursName(REFMaximumWorkhours(level));
    default:
        return CQZCountry::GetSocialReformName(REFSocialReform(level));
    }
}

CQZReturnType CReformsWindow::Update(CQZEvent* event)
{
    // The base window sees the event before the buttons do, but its answer counts only when no
    // button gives one.
    const CQZReturnType base = CInformationWindow::Update(event);
    // The first button that takes the event answers for the window; every button is still
    // enabled or greyed, and a greyed one takes its clicks without reforming.
    CQZReturnType answer = kNotHandled;
    for (SButton& b : _Buttons) {
        // Greying is worked out afresh on every event, so it follows changes in the country
        // without any notice being sent. It must come before the button's own Update, which would
        // otherwise act on the old state.
        b.button->Enable();
        if (!Allowed(b.section, b.level))
            b.button->Disable();
        if (answer != kNotHandled) {
            // Buttons after the one that answered do not see the event, so an earlier press is
            // cleared here rather than left standing.
            b.button->_bPressed = false;
            continue;
        }
        answer = b.button->Update(event);
        if (b.button->_bPressed && !b.button->_bDisabled)
            Reform(b.section, b.level);
    }
    return answer != kNotHandled ? answer : base;
}

// Lays the sections out from the top down and draws them, starting at 36 pixels for the political
// window and 38 for the social one. It also moves the buttons, so the hit tests in Update and the
// rollovers use the positions of the last draw.
int CReformsWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x0 = _nX, y0 = _nY;
    CImage* screen = pBackBuffer;
    CFont* bold = Font(kBold);
    int top = _bSocial ? 38 : 36;
    // Runs on through all sections and is never reset: each section takes its buttons from where
    // the previous one stopped. This works only while _Buttons is sorted by section.
    size_t b = 0;
    for (int s = 0; s < _nSections; ++s) {
        const int h = _pSections[s].frameHeight;
        _Frames[s]->MoveTo(x0 + 16, y0 + top);
        _Frames[s]->Draw(0);
        _Pictures[s]->MoveTo(x0 + 28, y0 + top + 16);
        _Pictures[s]->Draw(0);
        if (_bSocial)
            bold->Print(LevelName(s), x0 + 71, y0 + top + 15, screen, White());
        else
            bold->Print(LevelName(s), x0 + 72, y0 + top + 16, screen, White());
        const int inForce = LevelInForce(s);
        const CReform* current = Record(_pSections[s].reform, inForce);
        // A level without a record is shown as costing $0.00 a month.
        const std::string monthly = Formatted(
            "$%.2f",
            {double(current != nullptr ? current->GetMonthlyCostForCountry(_pPlayer) : 0.0f)});
        if (_bSocial)
            bold->PrintRight(monthly.c_str(), x0 + 228, y0 + top + h - 17, screen, Black());
        else
            bold->PrintRight(monthly.c_str(), x0 + 226, y0 + top + h - 16, screen, Black());
        int y = y0 + top + (_bSocial ? 27 : 28);
        for (; b < _Buttons.size() && _Buttons[b].section == s; ++b) {
            SButton& button = _Buttons[b];
            const CReform* record = Record(_pSections[s].reform, button.level);
            // Stored for GetInstantRollover, which shows the cost as of the last draw.
            button.cost = record != nullptr ? record->GetCostForCountry(_pPlayer) : 0;
            if (button.level == inForce) {
                // The level in force needs no button, so it is parked off the screen, and the
                // rollovers skip it by its negative x. As y does not advance, the others close up:
                // with level 1 of 4 in force, levels 0, 2 and 3 stand at offsets 0, 13 and 26.
                button.button->MoveTo(-1000, -1000);
                continue;
            }
            button.button->MoveTo(x0 + (_bSocial ? 71 : 72), y);
            button.button->Draw(0);
            y += 13;
        }
        // The next section starts below this frame plus a gap. In the political window the tops
        // are 36, then 36 + 70 + 16 = 122, then 122 + 60 + 16 = 198.
        top += h + (_bSocial ? 2 : 16);
    }
    return 0;
}

// Shows the refusal for a greyed button and the costs for an enabled one; null means that no
// button is under the point. The text lies in one static buffer, so the next call overwrites it,
// from either reform window.
char* CReformsWindow::GetInstantRollover(int x, int y)
{
    static char buffer[kRollover];
    for (const SButton& b : _Buttons) {
        if (b.button->GetPosition().x < 0 || !b.button->Within(x, y))
            continue;
        if (b.button->_bDisabled) {
            const char* why = Refusal(b.section, b.level);
            std::snprintf(buffer, sizeof buffer, "%s", why != nullptr ? why : "");
            return buffer;
        }
        std::string text = Formatted(Text("REFORM_COST_IRO"), {double(b.cost)});
        // The monthly line is left out when the level has no record, while the one-time cost is
        // then shown as 0.
        if (const CReform* record = Record(_pSections[b.section].reform, b.level))
            text += Formatted(Text("REFORM_MONTHLY_COST_IRO"),
                              {double(record->GetMonthlyCostForCountry(_pPlayer))});
        std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
        return buffer;
    }
    return nullptr;
}

// Over a button it shows the level's help and the militancy change the level would bring;
// elsewhere in a frame, the change from the level in force. It has its own static buffer, so an
// instant rollover does not overwrite its text.
char* CReformsWindow::GetDelayedRollover(int x, int y)
{
    static char buffer[kRollover];
    // Appends one line per workforce type to the text and copies the result into the buffer. The
    // change is passed in as a function of the type, so both kinds of rollover share the layout.
    const auto lines = [&](std::string text, auto&& change) {
        for (int type = 0; type < kWorkforces; ++type) {
            // Adding 0 turns a negative zero into 0, which prints without a sign.
            const float value = change(type) + 0.0f;
            // Only gains need a sign added, as printf writes the minus itself: 0.5 gives "+0.50"
            // and -0.5 gives "-0.50".
            text += Formatted("%s: %s%.2f\n",
                              {CQZWorkforce::GetName(type), value > 0 ? "+" : "", double(value)});
        }
        std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
        return buffer;
    };
    for (size_t i = 0; i < _Buttons.size(); ++i) {
        const SButton& b = _Buttons[i];
        if (b.button->GetPosition().x < 0 || !b.button->Within(x, y))
            continue;
        const char* help = Text(_pSections[b.section].longHelpKeys[b.level]);
        std::string text = _bSocial ? Formatted("%s\n\n%s", {help, Text("RAD_SOCIAL_REFORMS")})
                                    : std::string(help);
        text += "\n---------------------------\n";
        // Place in the list plus the window's first row: work hours level 2 is button 5 + 2 = 7 of
        // the social window, so row 16 + 7 = 23.
        const int row = _nFirstRow + int(i);
        return lines(text, [&](int type) {
            // A row past the end of the table counts as no change instead of being read.
            const float change = row < kMilChangeRows ? CPop::_MilChange[row][type] : 0.0f;
            return 2 * change * _pPlayer->_vPlurality;
        });
    }
    // Frames come after the buttons because the buttons lie inside them; tested first, a frame
    // would hide the help of its buttons.
    for (int s = 0; s < _nSections; ++s)
        if (_Frames[s]->Within(x, y))
            return lines(Text("CURRENT_REFORM"), [&](int type) { return CurrentChange(s, type); });
    return nullptr;
}
