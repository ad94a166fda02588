/*
 * Draws a summary of the player's nation: its rank and scores, the leaders of three rankings, and
 * seven clickable sections that lead to other player states. InitState loads the shield and leader
 * flags and counts the pops on entry, and Draw combines these kept results with values read from
 * the country at that moment. Update first notes in _bFired which sections were pressed and only
 * then switches state. Draw and GetInstantRollover both take the war and alliance flags from
 * RelationFlags and place them by the same offsets, so a change to one layout must be made in
 * both.
 */
#include "infowin/country_window.h"

#include "country/country.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/timer.h"
#include "infowin/nation_window_text.h"
#include "mapscreen/player.h"
#include "military/diplomacy.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "ui/graph.h"
#include "ui/palette.h"
#include "world/culture.h"
#include "world/party.h"
#include "world/province.h"
#include "world/religion.h"
#include "world/technology.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

using namespace nation_text;

namespace {

// One row for each section, indexed by CCountryWindow::Section. The constructor uses the title,
// height, hot key and picture, and GetDelayedRollover uses longHelp. Both title and longHelp are
// keys for Text, not the wording itself.
struct SSection {
    const char* title;
    int height;
    char hotKey;
    const char* picture;
    const char* longHelp;
};
// In the order of the sections: trade, politics, population, budget, technology, relations,
// stockpile.
constexpr SSection kSectionTable[CCountryWindow::kSections] = {
    {"COIW_TRA", 50, 'w', "gfx\\interface\\globe_btn.bmp", "COIW_DRO_TRADE"},
    {"COIW_POL", 52, 'p', "gfx\\interface\\palace_btn.bmp", "COIW_DRO_POLITICS"},
    {"COIW_POP", 64, 'i', "gfx\\interface\\population_btn.bmp", "COIW_DRO_POPULATION"},
    {"COIW_BUD", 55, 'b', "gfx\\interface\\cash_btn.bmp", "COIW_DRO_BUDGET"},
    {"COIW_TEC", 72, 't', "gfx\\interface\\books_btn.bmp", "COIW_DRO_TECHNOLOGY"},
    {"COIW_REL", 49, 'r', "gfx\\interface\\letter_btn.bmp", "COIW_DRO_RELATIONS"},
    {"COIW_STO", 50, 's', "gfx\\interface\\production_btn.bmp", "COIW_DRO_STOCKPILE"}};

// The states the sections open, in the order they are switched to when several fire.
struct SOpens {
    CCountryWindow::Section section;
    int state;
};
constexpr SOpens kOpens[] = {{CCountryWindow::kTechnology, 23}, {CCountryWindow::kRelations, 2},
                             {CCountryWindow::kTrade, 18},      {CCountryWindow::kBudget, 33},
                             {CCountryWindow::kPolitics, 34},   {CCountryWindow::kPopulation, 35},
                             {CCountryWindow::kStockpile, 19}};

constexpr int kShieldFrames = 4;
// Limits wars and alliances separately: wars use the relation flag slots 0 to 5, alliances 6 to
// 11.
constexpr int kMostFlags = 6;
// Where a small flag answers for its country's name.
constexpr int kFlagWidth = 16, kFlagHeight = 12;
constexpr size_t kRollover = 1024;

// Gives null for zero, for a negative number, for one past the table and for an empty entry, so
// callers need only a single test.
CQZCountry* Live(int number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// Goods 1 to 48 by amount, largest first; ties keep the goods' order.
std::vector<int> SortGoods(const float* amounts)
{
    // Good 0 is left out, while amounts is still indexed by good number. With amounts of 5, 9 and
    // 5 for goods 1, 2 and 3, the order begins 2, 1, 3 if the others are smaller.
    std::vector<int> goods(kGoodSlots - 1);
    std::iota(goods.begin(), goods.end(), 1);
    std::stable_sort(goods.begin(), goods.end(),
                     [&](int a, int b) { return amounts[a] > amounts[b]; });
    return goods;
}

} // namespace

CCountryWindow::CCountryWindow(CQZPlayer* player) : CInformationWindow(player)
{
    for (int s = 0; s < kSections; ++s) {
        _pSections[s] =
            new CQZClickableFrame(214, kSectionTable[s].height, Text(kSectionTable[s].title));
        _pSections[s]->_nHotKey = kSectionTable[s].hotKey;
        _pPictures[s] = new CSprite(kSectionTable[s].picture);
    }
    _pFlagFrame = new CSprite("gfx\\interface\\flagframe_mn.bmp");
    _pFlagFrame->SetTotalFrames(2);
    // The shield and the flags start without a picture; InitState and SetFlag supply one once the
    // country is known.
    _pShield = new CSprite();
    for (CSprite*& flag : _pLeaderFlags)
        flag = new CSprite();
    for (CSprite*& flag : _pRelationFlags)
        flag = new CSprite();
    _pStockpileGraph = new CGraph("gfx\\interface\\graph.bmp");
    // Each graph has one line, named "x"; AddToGraphs adds its points under the same name.
    _pStockpileGraph->AddLine(White(), "x");
    _pCashFlowGraph = new CGraph("gfx\\interface\\graph.bmp");
    _pCashFlowGraph->AddLine(White(), "x");
    _pResearchArrow = new CSprite("gfx\\interface\\direction_arrow.bmp");
    // ResearchArrowFrame clamps its result to 0 to 29 to stay within these 30 frames.
    _pResearchArrow->SetTotalFrames(30);
    _pSpareArrow = new CSprite("gfx\\interface\\direction_arrow.bmp");
    _pSpareArrow->SetTotalFrames(30);
    _pResearchBar = new CSprite("gfx\\interface\\tech_progress.bmp");
    _pSmallPopPictures = new CSprite("gfx\\interface\\pops_small.bmp");
    _pSmallPopPictures->SetTotalFrames(10);
}

CCountryWindow::~CCountryWindow()
{
    for (int s = 0; s < kSections; ++s) {
        delete _pSections[s];
        delete _pPictures[s];
    }
    delete _pFlagFrame;
    delete _pShield;
    for (CSprite* flag : _pLeaderFlags)
        delete flag;
    for (CSprite* flag : _pRelationFlags)
        delete flag;
    delete _pStockpileGraph;
    delete _pCashFlowGraph;
    delete _pResearchArrow;
    delete _pSpareArrow;
    delete _pResearchBar;
    delete _pSmallPopPictures;
}

CSprite* CCountryWindow::RelationFlag(int slot, int country)
{
    // A picture is read only when its slot's country changes.
    CSprite* sprite = _pRelationFlags[slot];
    if (_nFlagCountry[slot] != country) {
        _nFlagCountry[slot] = country;
        // A failure is remembered as well, so a country without a flag is not tried again until
        // the slot passes to another one.
        _bFlagShown[slot] = SetFlag(sprite, country);
    }
    return _bFlagShown[slot] ? sprite : nullptr;
}

bool CCountryWindow::SetFlag(CSprite* sprite, int country)
{
    const CQZCountry* owner = Live(country);
    // On false the sprite keeps whatever picture it had before, so callers must store the result
    // and leave the sprite undrawn.
    if (owner == nullptr || owner->GetTag()[0] == '\0')
        return false;
    sprite->SetBitmap(CQZCountry::GetFlagName(country));
    sprite->SetTotalFrames(kFlagFrames);
    sprite->SetLocalPalette(CPalette::FindPalette("flag palette.bmp"));
    sprite->_nScale = 1;
    return true;
}

void CCountryWindow::AddToGraphs(float stockpile, float balance)
{
    // Both graphs gain one point per call, which keeps them in step. CalcHeight comes after the
    // entries so that it can take the new points into account.
    _pStockpileGraph->AddEntry("x", stockpile);
    _pCashFlowGraph->AddEntry("x", balance);
    _pStockpileGraph->CalcHeight();
    _pCashFlowGraph->CalcHeight();
}

void CCountryWindow::InitState()
{
    CQZCountry& c = *_pPlayer;
    _pPlayer->SetHeader(c.GetName());
    // A country without a tag has no pictures to read.
    if (c.GetTag()[0] != '\0') {
        _pShield->SetBitmap(CQZCountry::GetShieldName(c.GetNumber()));
        _pShield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
        _pShield->SetTotalFrames(kShieldFrames);
    }
    // The first entry of a ranking is its leader. The order here has to match kLeaderY in Draw,
    // which places the flags by the same index.
    static constexpr int kTables[3] = {kRankPrestige, kRankMilitary, kRankIndustrial};
    for (int k = 0; k < 3; ++k)
        _bLeaderShown[k] = SetFlag(_pLeaderFlags[k], gGlobal._Ranks[kTables[k]][0].country);
    // Reset on each entry to the window: the sums would otherwise pile up, and the last sort left
    // the types out of order.
    for (int n = 0; n < 10; ++n)
        _PopStats[n] = {n, 0};
    // Adds up pop sizes by _nWorkforce over the owned provinces. Values outside 0 to 9 are
    // skipped, as they would index past the table.
    for (int number : c._OwnedProvinces)
        if (const CProvince* province = CProvince::GetProvince(number))
            for (const CPop* pop : province->_Pops)
                if (pop->_nWorkforce >= 0 && pop->_nWorkforce < 10)
                    _PopStats[pop->_nWorkforce]._vValue += pop->_vSize;
    // From here on an entry's index no longer tells its type; Draw reads _nType instead.
    SortList(_PopStats, 10);
}

CQZReturnType CCountryWindow::Update(CQZEvent* event)
{
    CQZReturnType answer = kNotHandled;
    // The loop below can stop before it reaches the later sections, and a flag left over from an
    // earlier event would switch state again.
    for (bool& fired : _bFired)
        fired = false;
    for (int s = 0; s < kSections && answer == kNotHandled; ++s) {
        answer = _pSections[s]->Update(event);
        _bFired[s] = _pSections[s]->_bPressed;
    }
    // Switching waits until the sections have been updated. If technology and trade both fired,
    // SwitchState is called with 23 and then with 18, so the order of kOpens matters.
    for (const SOpens& opens : kOpens)
        if (_bFired[opens.section])
            _pPlayer->SwitchState(opens.state, false);
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

std::string CCountryWindow::PopulationLine(float total)
{
    // The total counts units of 100 000. For 50.25, total / 10 gives the 5 millions and r is the
    // remaining 25 thousands, padded to three digits, so the line reads "5, 025 000". Without the
    // padding it would read as "5, 25 000".
    const int r = static_cast<int>(total * 100) % 1000;
    return Formatted("%d, %s%s%d 000",
                     {static_cast<int>(total / 10), r < 100 ? "0" : "", r < 10 ? "0" : "", r});
}

int CCountryWindow::ResearchArrowFrame(float points)
{
    // Starts from frame 15 and goes down one frame for every 3 points: 10 points give frame 12,
    // and 45 or more give frame 0. Negative points move it up instead, to 29 at most.
    return std::clamp(15 - static_cast<int>(points / 3), 0, 29);
}

float CCountryWindow::ResearchFraction(float researchDays, int daysLeft)
{
    // Written as a negated comparison so that a NaN is caught too. Both cases count as finished
    // and guard the division below.
    if (!(researchDays > 0) || daysLeft <= 0)
        return 1;
    // With 200 days of research and 50 left, the result is 0.75. More days left than the whole
    // research takes would give a negative value, which is raised to 0.
    return std::clamp((researchDays - float(daysLeft)) / researchDays, 0.0f, 1.0f);
}

CCountryWindow::Flags CCountryWindow::RelationFlags() const
{
    Flags flags;
    const CQZCountry& c = *_pPlayer;
    // Countries are taken in number order, so when there are more than six wars or alliances, the
    // lowest numbers are the ones shown.
    for (int n = 0; n < kCountryCount; ++n) {
        const CQZCountry* other = Live(n);
        if (other == nullptr || other == &c)
            continue;
        if (c._pDiplomacy->_Relations[n]._bAtWar && flags.warCount < kMostFlags)
            flags.wars[flags.warCount++] = n;
        else if (c._pDiplomacy->AreWeAllied(n) && flags.allyCount < kMostFlags)
            flags.allies[flags.allyCount++] = n;
    }
    return flags;
}

std::string CCountryWindow::RulingLine() const
{
    // The cast gives null both when the ID finds no object and when the object is not a party;
    // either way the line ends with the text for NONE.
    const auto* party =
        dynamic_cast<const CParty*>(CIdentity::GetObjectFromID(_pPlayer->_RulingParty));
    return Formatted("%s:%%000 %s",
                     {Text("IWPOL_RULING"), party != nullptr ? party->GetName() : Text("NONE")});
}

std::pair<std::string, std::string> CCountryWindow::BudgetLines() const
{
    // Yesterday's, as the top bar tells them: what came into the treasury and what left it.
    const CLedger* ledger = _pPlayer->_pLedger.get();
    // A country without a ledger shows zero for both figures.
    const float income = ledger != nullptr ? ledger->_vLastDayIncomeTotal : 0;
    const float expense = ledger != nullptr ? ledger->_vLastDayExpenseTotal : 0;
    return {Formatted("%.0f", {double(income)}), Formatted("%.0f", {double(expense)})};
}

int CCountryWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x0 = _nX, y0 = _nY;
    CImage* screen = pBackBuffer;
    CFont* font = Font(kRegular);
    CQZCountry& c = *_pPlayer;
    const auto put = [&](CSprite* sprite, int x, int y) {
        sprite->MoveTo(x0 + x, y0 + y);
        sprite->Draw(0);
    };
    const auto line = [&](int ax, int ay, int bx, int by) {
        if (screen == nullptr)
            return;
        // The pen colour belongs to the screen and is changed by other drawing, such as the
        // research bar, so it is set for each line.
        screen->_nPenColor = Label();
        screen->DrawLine16(CPoint(x0 + ax, y0 + ay), CPoint(x0 + bx, y0 + by));
    };
    const auto goods = [&](const float* amounts, int y) {
        const std::vector<int> sorted = SortGoods(amounts);
        // Places run from right to left, with the largest amount at 200. Goods with no amount are
        // not drawn, so a country with a single good shows one icon.
        static constexpr int kX[3] = {200, 172, 144};
        for (int k = 0; k < 3; ++k)
            if (amounts[sorted[k]] > 0 && _pPlayer->_pSmallResources != nullptr) {
                _pPlayer->_pSmallResources->SetFrame(sorted[k]);
                put(_pPlayer->_pSmallResources, kX[k], y);
            }
    };

    const int rank = c.GetCurrentRank();
    put(_pShield, 28, 63);
    // The rank counts from zero, as the rank + 1 printed further down shows, so frame 0 goes to
    // the first eight nations.
    _pFlagFrame->SetFrame(rank <= 7 ? 0 : 1);
    put(_pFlagFrame, 8, 21);
    line(92, 78, 232, 78);
    line(92, 100, 232, 100);
    line(176, 60, 176, 120);
    static constexpr int kLeaderY[3] = {59, 104, 81}; // prestige, military, industrial
    for (int k = 0; k < 3; ++k)
        if (_bLeaderShown[k])
            put(_pLeaderFlags[k], 206, kLeaderY[k]);

    CFont* large = Font(kLarge);
    const int nameWidth = large->Length(c.GetName());
    // A name wider than 134 is moved left by the excess, which keeps its right end at 225: one 150
    // wide starts at 75 instead of 91.
    large->Print(c.GetName(), x0 + 91 - std::max(0, nameWidth - 134), y0 + 26, screen, White());
    font->Print(CQZReligion::GetName(c._nReligion), x0 + 91, y0 + 48, screen, Black());

    // The scores the day's ranking computed: drawing computes nothing of the world.
    const struct {
        const char* label;
        std::string value;
        int rank;
        int y;
    } scores[3] = {{"COTIW_PRESTIGE", Formatted("%.f", {double(c._vPrestige)}),
                    c.GetCurrentPrestigeRank(), 64},
                   {"COTIW_INDP", Formatted("%d", {static_cast<int>(c._vIndustrialScore)}),
                    c.GetCurrentIndustrialRank(), 86},
                   {"COTIW_MILP", Formatted("%d", {static_cast<int>(c._vMilitaryScore)}),
                    c.GetCurrentMilitaryRank(), 109}};
    for (const auto& score : scores) {
        font->Print(Text(score.label), x0 + 92, y0 + score.y, screen, Label());
        font->PrintRight(score.value.c_str(), x0 + 175, y0 + score.y, screen, White());
        char ordinal[64];
        GetRankName(score.rank + 1, ordinal);
        font->Print(ordinal, x0 + 182, y0 + score.y, screen, White());
    }
    font->PrintCenter(Formatted("%d", {rank + 1}).c_str(), x0 + 57, y0 + 129, screen, White());
    // The first match wins, so a great power that is also a dominion is called a great power.
    // GetInstantRollover tests in the same order to keep its text in line with this label.
    const char* kind = c.IsGreatPower()  ? "CTYPE_GREATER"
                       : c._bPrimitive   ? "CTYPE_PRIMITIVE"
                       : c.IsSatellite() ? "CTYPE_SATELLITE"
                       : c.IsDominion()  ? "CTYPE_DOMINION"
                                         : "CTYPE_NORMAL";
    font->Print(Text(kind), x0 + 92, y0 + 132, screen, Black());
    // The exhaustion is shown times ten, so 2.5 reads as 25.0. The format is split after \xa7
    // because a hex escape takes in every hex digit that follows, and the B would become part of
    // it.
    if (c.AmIAtWar())
        font->Print(Formatted("%s: \xa7"
                              "B%.1f\\%%",
                              {Text("WAREXHAUSTION"), 10 * double(c._vWarExhaustion)})
                        .c_str(),
                    x0 + 92, y0 + 145, screen, Label());

    // Stockpile.
    put(_pSections[kStockpile], 16, 164);
    goods(c._vResources, 181);
    put(_pStockpileGraph, 66, 178);
    put(_pPictures[kStockpile], 22, 180);

    // Trade.
    put(_pSections[kTrade], 16, 221);
    // Bought and sold amounts are added together, so the icons show the goods with the most
    // traffic in either direction, not the largest imports or exports.
    float traded[kGoodSlots] = {};
    for (int g = 0; g < kGoodSlots; ++g)
        traded[g] = c._vBoughtToday[g] + c._vSoldToday[g];
    goods(traded, 238);
    put(_pPictures[kTrade], 22, 237);
    font->Print(Text("COTIW_IMPORT"), x0 + 66, y0 + 237, screen, Label());
    font->Print(Text("COTIW_EXPORT"), x0 + 104, y0 + 237, screen, Label());
    const CLedger* ledger = c._pLedger.get();
    const float imports = ledger != nullptr ? ledger->_vLastDayExpense[EXPENSE_IMPORT] : 0;
    const float exports = ledger != nullptr ? ledger->_vLastDayIncome[INCOME_EXPORT] : 0;
    font->Print(Formatted("%.f", {double(imports)}).c_str(), x0 + 66, y0 + 251, screen, White());
    font->Print(Formatted("%.f", {double(exports)}).c_str(), x0 + 104, y0 + 251, screen, White());

    // Budget.
    put(_pSections[kBudget], 16, 277);
    put(_pPictures[kBudget], 22, 293);
    font->Print(Text("COTIW_MOHTLY"), x0 + 66, y0 + 284, screen, Label());
    font->Print(Text("COTIW_CASHFLOW"), x0 + 156, y0 + 284, screen, Label());
    put(_pCashFlowGraph, 156, 298);
    line(64, 298, 146, 298);
    font->Print(Text("COTIW_INCOME"), x0 + 66, y0 + 301, screen, Label());
    font->Print(Text("COTIW_EXPENSE"), x0 + 66, y0 + 315, screen, Label());
    const auto [income, expense] = BudgetLines();
    font->PrintRight(income.c_str(), x0 + 146, y0 + 303, screen, White());
    font->PrintRight(expense.c_str(), x0 + 146, y0 + 317, screen, White());

    // Politics.
    put(_pSections[kPolitics], 16, 339);
    put(_pPictures[kPolitics], 22, 355);
    font->Print(CQZCountry::GetGovernmentName(c._nGovernment), x0 + 66, y0 + 351, screen, Black());
    // The same lookup and wording as in RulingLine, so the two should be changed together.
    const auto* party = dynamic_cast<const CParty*>(CIdentity::GetObjectFromID(c._RulingParty));
    // Cuts a long party name off at 220, ten short of the section frame's right edge at 230.
    CRect clip(x0 + 66, y0 + 364, x0 + 220, y0 + 384);
    font->Print(Formatted("%s:%%000 %s", {Text("IWPOL_RULING"),
                                          party != nullptr ? party->GetName() : Text("NONE")})
                    .c_str(),
                x0 + 66, y0 + 364, screen, Label(), &clip);
    if (c.HasElectionCampaign())
        font->Print(Text("IWPOL_CAMPAIGN"), x0 + 66, y0 + 377, screen, White());

    // Relations.
    put(_pSections[kRelations], 16, 397);
    font->Print(Text("COTIW_WAR"), x0 + 66, y0 + 411, screen, Label());
    font->Print(Text("COTIW_ALLIANCE"), x0 + 66, y0 + 429, screen, Label());
    // Worked out anew for each draw, so a war or an alliance that begins while the window is open
    // shows up without another InitState.
    const Flags flags = RelationFlags();
    const auto flag = [&](int slot, int country, int x, int y) {
        if (CSprite* sprite = RelationFlag(slot, country))
            put(sprite, x, y);
    };
    for (int n = 0; n < flags.warCount; ++n)
        flag(n, flags.wars[n], 116 + 18 * n, 405);
    // Allies use the slots after those of the wars, so the two rows never replace each other's
    // kept pictures. The second ally takes slot 7 and stands at x 134.
    for (int n = 0; n < flags.allyCount; ++n)
        flag(kMostFlags + n, flags.allies[n], 116 + 18 * n, 425);
    put(_pPictures[kRelations], 22, 413);

    // Population.
    put(_pSections[kPopulation], 16, 453);
    put(_pPictures[kPopulation], 22, 469);
    // Counted from the provinces at each draw, unlike the pop icons below, which keep the order
    // found by InitState.
    float total = 0;
    for (int number : c._OwnedProvinces)
        if (const CProvince* province = CProvince::GetProvince(number))
            total += province->GetTotalPopulation();
    // The sum is multiplied by four before PopulationLine scales it: 12.5625 becomes 50.25 and
    // prints as "5, 025 000".
    font->Print(PopulationLine(4 * total).c_str(), x0 + 66, y0 + 477, screen, White());
    _pSpareArrow->SetFrame(15);
    put(_pSpareArrow, 126, 471);
    static constexpr int kPopX[3] = {200, 180, 160};
    // The place advances only when an icon is drawn, so an empty group leaves no gap.
    for (int k = 0, shown = 0; k < 10 && shown < 3; ++k)
        if (_PopStats[k]._vValue != 0) {
            _pSmallPopPictures->SetFrame(_PopStats[k]._nType);
            put(_pSmallPopPictures, kPopX[shown++], 463);
        }
    if (c._pCulture != nullptr) {
        const char* cultures = c._pCulture->GetCultures();
        // Text wider than 154 moves left by the excess, but by 50 at most, so it never starts left
        // of the section frame at 16. A width of 180 starts it at 40.
        const int excess = std::min(50, std::max(0, font->Length(cultures) - 154));
        font->Print(cultures, x0 + 66 - excess, y0 + 499, screen, Black());
    }

    // Technology.
    put(_pSections[kTechnology], 16, 525);
    put(_pPictures[kTechnology], 22, 541);
    // Only the project at the front of the queue is shown.
    const CTechApplicationProject* project =
        c._Projects.empty() ? nullptr : c._Projects.front().get();
    if (project != nullptr) {
        font->Print(Formatted(Text("COIW_RESEARCH_N"), {""}).c_str(), x0 + 66, y0 + 537, screen,
                    Label());
        const CTechnologyApp* app = project->_pApplication;
        // A technology's name is a text key; one the table lacks shows as it is.
        const char* name = project->GetObjectA() != nullptr ? project->GetObjectA()->GetName() : "";
        const char* text = TextStrings.Get(name);
        font->Print(text != nullptr ? text : name, x0 + 66, y0 + 550, screen, Black());
        put(_pResearchBar, 66, 569);
        // Without an application the length is 0, and without a timer the days left are 0;
        // ResearchFraction answers 1 for either, which fills the bar.
        const float days = app != nullptr ? app->_vTime * c._vResearchTimeApp : 0;
        const int left =
            gpTimer != nullptr ? project->_Date.GetDayNumber() - gpTimer->_Date.GetDayNumber() : 0;
        // Two pixels are kept back for the bar's border. A picture 102 wide at a fraction of 0.75
        // gives a width of 75, drawn from x 67 to 141.
        const int width =
            static_cast<int>(float(_pResearchBar->GetWidth() - 2) * ResearchFraction(days, left));
        // With a width of 0 the line would run backwards from 67 to 66 and leave a mark, so
        // nothing is drawn.
        if (screen != nullptr && width > 0) {
            screen->_nPenColor = White();
            for (int row = 570; row <= 576; ++row)
                screen->DrawLine16(CPoint(x0 + 67, y0 + row), CPoint(x0 + 66 + width, y0 + row));
        }
        _pResearchArrow->SetFrame(ResearchArrowFrame(c._vResearchPoints));
        put(_pResearchArrow, 186, 565);
    } else {
        font->Print(Text("COIW_NORESEARCH"), x0 + 66, y0 + 543, screen, Label());
    }
    font->Print(Formatted(Text("COIW_LITERACY"), {100 * double(c._vLiteracy)}).c_str(), x0 + 66,
                y0 + 577, screen, Label());
    return 0;
}

char* CCountryWindow::GetInstantRollover(int x, int y)
{
    // Static because the caller receives a pointer to it; the next call that finds a text
    // overwrites it.
    static char buffer[kRollover];
    const CQZCountry& c = *_pPlayer;
    // Turned into offsets from the window's corner, so the numbers below can be compared directly
    // with those in Draw.
    const int lx = x - _nX, ly = y - _nY;
    // The area of the label naming the kind of nation. An ordinary nation has no text here, and
    // the search goes on to the flags.
    if (lx > 92 && lx < 144 && ly >= 132 && ly <= 142) {
        const char* key = c.IsGreatPower()  ? "ROL_GREATER_POWER"
                          : c._bPrimitive   ? "ROL_PRIMITIVE"
                          : c.IsSatellite() ? "ROL_SATELLITE"
                          : c.IsDominion()  ? "ROL_DOMINION"
                                            : nullptr;
        if (key != nullptr) {
            std::snprintf(buffer, sizeof buffer, "%s", Text(key));
            return buffer;
        }
    }
    const Flags flags = RelationFlags();
    // The left and top edges count as inside, the right and bottom ones do not: the second war
    // flag answers for x 134 to 149 and y 405 to 416.
    const auto hit = [&](int country, int fx, int fy) {
        const CQZCountry* other = Live(country);
        if (other == nullptr || lx < fx || lx >= fx + kFlagWidth || ly < fy ||
            ly >= fy + kFlagHeight)
            return false;
        std::snprintf(buffer, sizeof buffer, "%s", other->GetName());
        return true;
    };
    for (int n = 0; n < flags.warCount; ++n)
        if (hit(flags.wars[n], 116 + 18 * n, 405))
            return buffer;
    for (int n = 0; n < flags.allyCount; ++n)
        if (hit(flags.allies[n], 116 + 18 * n, 425))
            return buffer;
    return nullptr;
}

char* CCountryWindow::GetDelayedRollover(int x, int y)
{
    static char buffer[kRollover];
    // Within is given x and y as they arrive, without the window's corner taken off, because put
    // moved the frames to screen positions. Until a first Draw has placed them, the frames are not
    // where this test expects them.
    for (int s = 0; s < kSections; ++s)
        if (_pSections[s]->Within(x, y)) {
            std::snprintf(buffer, sizeof buffer, "%s", Text(kSectionTable[s].longHelp));
            return buffer;
        }
    return nullptr;
}
