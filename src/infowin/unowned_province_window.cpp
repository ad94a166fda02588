/*
 * Shows a province that nobody owns: its area's other free land, terrain, goods, cultures and
 * population, and the buttons that build a claim there or claim the whole area. InitState takes
 * the province from the map's selection, fills the list with one row per unowned province of the
 * area and builds the culture chart; Update then turns events into orders, and Draw places
 * everything. A province with a claim building or a running project gets the claim button,
 * otherwise the four build buttons, and Update and Draw both make that choice by the same test.
 * Rollovers look up what lies under the mouse from the positions the last Draw gave, so whatever
 * is not shown has to be parked off screen. The rollover texts share one static buffer, and a text
 * holds only until the next one is written.
 */
#include "engine/text_helpers.h"
#include "events/event.h"
#include "events/input_event.h"
#include "infowin/province_windows.h"
#include "infowin/window_aids.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/pop_colors.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "ui/graph.h"
#include "world/area.h"
#include "world/culture.h"
#include "world/goods.h"
#include "world/pop.h"
#include "world/terrain.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using namespace window_aids;

namespace {

// Player states as SwitchState takes them: this window is 6, and Update leaves it for 5 when the
// selected province has become the player's own, or for 7 when another country owns it.
constexpr int kOwnState = 5;
constexpr int kUnownedState = 6;
constexpr int kForeignState = 7;
constexpr size_t kRolloverSize = 2048;
constexpr int kCultureLines = 6;

// Shared by the rows and the window. It is writable, which lets the window hand it out as the
// char* its rollover methods return.
char gRollover[kRolloverSize];

// Copies a text into the shared buffer, cut to 2047 characters and a terminator. Null stays null,
// so a missing text means no rollover rather than an empty one. The text must not be gRollover
// itself, since snprintf may not copy between overlapping buffers.
char* Give(const char* text)
{
    if (text == nullptr)
        return nullptr;
    // The text goes in as an argument, not as the format, so a percent sign within it is copied as
    // it stands.
    std::snprintf(gRollover, sizeof gRollover, "%s", text);
    return gRollover;
}

std::string Date(const CDate& date)
{
    char text[128];
    ConvertToLocaleDate(text, date);
    return text;
}

// The index is the claim building's number, the same numbering ClaimOfProject returns: 3 gives
// CB_FORT. Any number outside 0 to 4, such as 7, falls back to CB_NONE instead of reading past the
// table.
const char* ClaimKey(int claim)
{
    static const char* const kKeys[5] = {"CB_NONE", "CB_COALING_STATION", "CB_MISSION", "CB_FORT",
                                         "CB_TRADE_POST"};
    return kKeys[claim >= 0 && claim <= 4 ? claim : 0];
}

// The build buttons' projects, in the order they take events: mission, fort, coaling station,
// trade post.
constexpr CQZProvinceProject kBuildOrder[4] = {PP_MISSION, PP_FORT, PP_COALING_STATION,
                                               PP_TRADE_POST};
// Their icons by claim type less one (coaling station, mission, fort, trade post), placed at
// these offsets.
constexpr int kIconX[4] = {124, 24, 74, 174};

// Joins the two numberings: projects as they are ordered and claim types as they are stored and
// drawn. A result of 0 means the project builds no claim, so callers must rule it out before they
// use claim - 1 as an index; the entries of kBuildOrder all give 1 to 4.
int ClaimOfProject(int project)
{
    switch (project) {
    case PP_COALING_STATION:
        return 1;
    case PP_MISSION:
        return 2;
    case PP_FORT:
        return 3;
    case PP_TRADE_POST:
        return 4;
    default:
        return 0;
    }
}

} // namespace

CCultureChart::CCultureChart()
{
    _pChart = new CPieChart(70, 70, "gfx\\interface\\cover70.bmp");
    _pFrame = new CQZFrame(216, 86, Text("POPW_NATIONALITY"));
}

CCultureChart::~CCultureChart()
{
    _pChart->Clear();
    delete _pChart;
    delete _pFrame;
}

// Sums population by culture, sorts the sums and makes a slice for each culture that is present.
// It can be called again for another province, because the sums and the slices are both started
// afresh.
void CCultureChart::Build(const CProvince& province)
{
    // Each entry carries its culture number, because after the sort below its place in the array
    // no longer tells which culture it is.
    for (int i = 0; i < kCultureStats; ++i)
        _Stats[i] = CPopStat{i, 0.0f};
    float total = 0.0f;
    for (const CPop* pop : province._Pops) {
        // The culture comes from the save: one outside the table is not counted.
        if (pop->_nCulture < 0 || pop->_nCulture >= kCultureStats)
            continue;
        _Stats[pop->_nCulture]._vValue += pop->_vSize;
        total += pop->_vSize;
    }
    CInformationWindow::SortList(_Stats, kCultureStats);
    _pChart->Clear();
    for (const CPopStat& stat : _Stats)
        if (stat._vValue > 0)
            _pChart->_Slices.Append(
                new CPieChartEntry{CPopColors::GetCultureColor(stat._nType), stat._vValue});
    _pChart->Generate();
    // Keeps the division in Draw defined when no population was counted; a real total passes
    // through unchanged.
    _vTotal = std::max(total, 0.0001f);
}

// Draws what the last Build left, so Build has to come first. The list follows the order SortList
// produced and stops after six cultures, while the pie holds a slice for every culture present. At
// 12 pixels a line, a start at y + 395 puts the sixth line at y + 455, above the unrest text at y
// + 470.
void CCultureChart::Draw(CInformationWindow& window, int x, int y, CPoint pie, int lineX, int lineY)
{
    _pFrame->MoveTo(x, y);
    _pFrame->Draw(0);
    _pChart->MoveTo(pie.x, pie.y);
    _pChart->Draw(0);
    CFont* font = Font(kRegular);
    int lines = 0;
    for (const CPopStat& stat : _Stats) {
        if (lines == kCultureLines)
            break;
        if (stat._vValue <= 0)
            continue;
        window.DrawColorIndicator(lineX, lineY + 1, CPopColors::GetCultureColor(stat._nType));
        if (const char* name = CQZCulture::GetName(stat._nType))
            font->Print(name, lineX + 10, lineY, CVideo::pBackBuffer, kBlack);
        char share[32];
        // A culture with 250 of 1000 people comes out as 25.0\%, with the backslash left in the
        // text passed to the font.
        std::snprintf(share, sizeof share, "%.1f\\%%", stat._vValue / _vTotal * 100.0f);
        font->PrintRight(share, lineX + 128, lineY, CVideo::pBackBuffer, kBlack);
        lineY += 12;
        ++lines;
    }
}

CIWColonySlot::CIWColonySlot(int province) : _nProvince(province), _pIcons{} {}

// The hammer serves as the sign that loading is done, so it must be set here along with the icons.
// A row that was never drawn keeps null pointers, which the destructor may delete without harm.
void CIWColonySlot::LoadSprites()
{
    // Made when the row is first drawn: a large area's rows are built on every opening.
    if (_pHammer != nullptr)
        return;
    const char* const files[4] = {
        "gfx\\interface\\coalingstation_small.bmp", "gfx\\interface\\mission_small.bmp",
        "gfx\\interface\\fort_small.bmp", "gfx\\interface\\tradingpost_small.bmp"};
    for (int i = 0; i < 4; ++i)
        _pIcons[i] = new CSprite(files[i]);
    _pHammer = new CSprite("gfx\\interface\\hammer_small.bmp");
    _pFlag = new CSprite();
}

CIWColonySlot::~CIWColonySlot()
{
    for (CSprite* icon : _pIcons)
        delete icon;
    delete _pHammer;
    delete _pFlag;
}

// Reacts only to the left button's release inside the row, and only while its province can be
// found. It then moves the map to that province and opens this same window state for it.
CQZReturnType CIWColonySlot::Update(CQZEvent* event)
{
    if (event == nullptr || event->GetType() != CQZEVT_MOUSELBUP)
        return kNotHandled;
    const auto* record = static_cast<CQZInputEventData*>(event->GetData());
    if (!Within(record->x, record->y) || ProvinceOf(_nProvince) == nullptr)
        return kNotHandled;
    // Selection comes before SwitchState because InitState reads the province to show from the
    // map's selection.
    CGameMap::Select(_nProvince);
    const CPoint centre = CGameMap::GetCenterPoint(_nProvince);
    CGameMapBase::SetFocus(centre.x, centre.y);
    CGameMap::InvalidateMap();
    if (gpPlayer != nullptr)
        gpPlayer->SwitchState(kUnownedState, true);
    return kHandled;
}

int CIWColonySlot::Draw(CQZDrawType)
{
    LoadSprites();
    CProvince* p = ProvinceOf(_nProvince);
    // Parked first, so the early returns below leave no icon at the place of an earlier draw.
    for (CSprite* icon : _pIcons)
        icon->MoveTo(-1000, -1000);
    _pHammer->MoveTo(-1000, -1000);
    if (p == nullptr)
        return 0;
    Font(kRegular)->Print(p->GetName(), _nX + 40, _nY + 4, CVideo::pBackBuffer,
                          _bHighlighted ? White() : kBlack);
    const int claimant = p->GetClaimant();
    if (Live(claimant) == nullptr)
        return 0;
    int flagFor = -1;
    LoadFlag(*_pFlag, flagFor, claimant);
    _pFlag->MoveTo(_nX + 10, _nY);
    _pFlag->Draw(0);
    const int shown = CNeutralProvinceWindow::ShownClaim(*p);
    if (shown >= 1 && shown <= 4) {
        _pIcons[shown - 1]->MoveTo(_nX + 160, _nY);
        _pIcons[shown - 1]->Draw(0);
        // The two differ only when the claim comes from a project and not from a finished
        // building. With no building and a fort project, shown is 3 against 0 and the hammer
        // appears; with the fort built it is 3 against 3 and it does not.
        if (shown != p->_nClaimBuilding) {
            _pHammer->MoveTo(_nX + 136, _nY);
            _pHammer->Draw(0);
        }
    }
    return 0;
}

// A province without a living claimant gets a fixed text. Otherwise the claim and its holder are
// named, followed by a line with the project's date if one is running. With a claimant but neither
// building nor project the result is an empty string, not null.
const char* CIWColonySlot::GetInstantRollover(int, int)
{
    CProvince* p = ProvinceOf(_nProvince);
    if (p == nullptr)
        return nullptr;
    const CQZCountry* claimant = Live(p->GetClaimant());
    if (claimant == nullptr)
        return Give(Text("COLLO_IRO_1"));
    gRollover[0] = '\0';
    if (p->_nClaimBuilding != 0 || p->_pProject != nullptr) {
        FormatText(gRollover, Text("COLLO_IRO_0"),
                   {Text(ClaimKey(CNeutralProvinceWindow::ShownClaim(*p))), claimant->GetName()});
        if (p->_pProject != nullptr) {
            char line[512];
            // The string made by Date lives until the end of this statement, long enough for
            // FormatText to read it.
            FormatText(line, Text("COLLO_IRO_2"), {Date(p->_pProject->_Date).c_str()});
            AppendBounded(gRollover, sizeof gRollover, "\n");
            AppendBounded(gRollover, sizeof gRollover, line);
        }
    }
    return gRollover;
}

CNeutralProvinceWindow::CNeutralProvinceWindow(CQZPlayer* player) : CInformationWindow(player)
{
    CFont* font = Font(kRegular);
    _pListFrame = new CQZFrame(214, 140, Text("NP_PROVINCES"));
    _pColonies = new CNewListBox(204, 110, LISTBOX_STANDARD, 0);
    _pColonies->SetFont(font);
    // The loop variable is a reference to the pointer, as the new buttons would otherwise never
    // reach the array.
    for (CQZGenericButton*& button : _pBuild)
        button = new CQZGenericButton(Text("BUILD"), font, 48);
    _pClaim = new CQZGenericButton(Text("CLAIM_COLONY"), font, 0);
    const char* const files[4] = {
        "gfx\\interface\\coalingstation_icon.bmp", "gfx\\interface\\mission_icon.bmp",
        "gfx\\interface\\fort_icon.bmp", "gfx\\interface\\tradingpost_icon.bmp"};
    for (int i = 0; i < 4; ++i)
        _pIcons[i] = new CSprite(files[i]);
    _pHammer = new CSprite("gfx\\interface\\hammer_big.bmp");
    _pTopology = new CSprite("gfx\\interface\\topology.bmp");
    // The frame counts here and the clamps in Draw belong together: 8 frames allow 0 to 7, 6 allow
    // 0 to 5 and 49 allow 0 to 48. Change one and the other has to follow.
    _pTopology->SetTotalFrames(8);
    _pVegetation = new CSprite("gfx\\interface\\vegetation.bmp");
    _pVegetation->SetTotalFrames(6);
    _pGoods = new CSprite("gfx\\interface\\big_resources.bmp");
    _pGoods->SetTotalFrames(49);
    _pFlag = new CSprite();
    _pTerrainFrame = new CQZFrame(114, 78, Text("HP_TERRAIN"));
    _pGoodsFrame = new CQZFrame(70, 78, Text("HP_RES"));
    _pPopulationBox = new CQZFrame(224, 70, "");
}

// The rows go first, since ClearColonies needs the list to be alive.
CNeutralProvinceWindow::~CNeutralProvinceWindow()
{
    ClearColonies();
    delete _pColonies;
    delete _pListFrame;
    for (CQZGenericButton* button : _pBuild)
        delete button;
    delete _pClaim;
    for (CSprite* icon : _pIcons)
        delete icon;
    for (CSprite* sprite : {_pHammer, _pTopology, _pVegetation, _pGoods, _pFlag})
        delete sprite;
    delete _pTerrainFrame;
    delete _pGoodsFrame;
    delete _pPopulationBox;
}

CProvince* CNeutralProvinceWindow::Shown() const
{
    return ProvinceOf(_nUsedID);
}

// A finished building from 1 to 4 takes precedence over a project. Without one, the project's type
// is translated to its claim number, and 0 means there is nothing to show.
int CNeutralProvinceWindow::ShownClaim(const CProvince& province)
{
    if (province._nClaimBuilding >= 1 && province._nClaimBuilding <= 4)
        return province._nClaimBuilding;
    return province._pProject != nullptr ? ClaimOfProject(province._pProject->_nType) : 0;
}

// Unlinks each row before deleting it, and drops the selection too, so the list is not left
// pointing at a deleted row.
void CNeutralProvinceWindow::ClearColonies()
{
    while (!_pColonies->IsEmpty()) {
        CNewListBoxEntry* entry = *_pColonies->Head();
        _pColonies->RemoveHead();
        delete entry;
    }
    _pColonies->_pSelected = nullptr;
}

// An id handed over by the player takes precedence over the map's selection, and the player's
// capital stands in when nothing is selected. Old rows are cleared before the null check, so a
// missing province leaves an empty list rather than the previous area's.
void CNeutralProvinceWindow::InitState()
{
    if (_pPlayer->_UsedID != NOID)
        CGameMap::Select(static_cast<int>(_pPlayer->_UsedID.number));
    _pPlayer->_nLastShownProvince = CGameMapProvince::nSelected;
    if (CGameMapProvince::nSelected == 0)
        if (const CProvince* capital = _pPlayer->GetCapitalProvince())
            CGameMap::Select(capital->GetNumber());
    const CProvince* province = ProvinceOf(CGameMapProvince::nSelected);
    _nUsedID = province != nullptr ? province->GetNumber() : 0;
    ClearColonies();
    if (province == nullptr)
        return;
    _pPlayer->SetHeader(province->GetName());
    const int area = province->_nArea;
    // The area number indexes a table, so one outside it simply yields no rows. Owned provinces of
    // the area are skipped; the shown province gets a row as well if it is unowned.
    if (area >= 0 && area < kAreaCount)
        for (int number : CQZAreaDB::_Areas[area]) {
            const CProvince* member = ProvinceOf(number);
            if (member != nullptr && member->GetOwner() == 0)
                _pColonies->AddEntry(new CIWColonySlot(number));
        }
    _pColonies->ResetPos();
    _Cultures.Build(*province);
}

CQZReturnType CNeutralProvinceWindow::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    // Ownership can change while the window is open, so it is checked on each event, before
    // anything here could give an order for a province that now has an owner.
    if (const CProvince* selected = ProvinceOf(CGameMapProvince::nSelected);
        selected != nullptr && selected->GetOwner() != 0) {
        _pPlayer->SwitchState(
            selected->GetOwner() == _pPlayer->GetNumber() ? kOwnState : kForeignState, true);
        return kNotHandled;
    }
    if (_pColonies->Update(event) == kHandled)
        return kNotHandled;
    CProvince* p = Shown();
    if (p == nullptr)
        return CInformationWindow::Update(event);
    CQZReturnType answer = kNotHandled;
    // Must stay the same test as in Draw, which parks the buttons of the other case off screen.
    if (p->_nClaimBuilding != 0 || p->_pProject != nullptr) {
        _pClaim->Enable();
        if (!_pPlayer->CanWeClaimColony(static_cast<QZArea>(p->_nArea)))
            _pClaim->Disable();
        // Cleared before and after, so an order is given only for a press made by this very event.
        _pClaim->_bPressed = false;
        answer = _pClaim->Update(event);
        if (_pClaim->_bPressed && !_pClaim->_bDisabled)
            _pPlayer->ClaimColony(static_cast<QZArea>(p->_nArea));
        _pClaim->_bPressed = false;
    } else {
        for (int i = 0; i < 4; ++i) {
            CQZGenericButton* button = _pBuild[i];
            // Each button's state is worked out anew on every event, even after an earlier button
            // has taken it; only the passing on of the event stops there. GetDelayedRollover
            // relies on this state to decide whether to give reasons.
            button->Enable();
            if (!_pPlayer->CanStartProvinceProject(kBuildOrder[i], p->GetNumber(), true, false,
                                                   true))
                button->Disable();
            button->_bPressed = false;
            if (answer == kNotHandled)
                answer = button->Update(event);
            if (button->_bPressed && !button->_bDisabled)
                _pPlayer->StartProvinceProject(kBuildOrder[i], p->GetNumber(), false);
            button->_bPressed = false;
        }
    }
    return answer == kNotHandled ? CInformationWindow::Update(event) : answer;
}

// Lays the window out from its top left corner. Moving the parts also sets the areas that the
// rollovers and the buttons test, so positions matter beyond the picture.
int CNeutralProvinceWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    CProvince* p = Shown();
    for (CSprite* icon : _pIcons)
        icon->MoveTo(-1000, -1000);
    _pClaim->MoveTo(-1000, -1000);
    _pHammer->MoveTo(-1000, -1000);
    if (p == nullptr)
        return 0;
    const int x = _nX, y = _nY, w = GetWidth();
    CFont* font = Font(kRegular);
    CImage* back = CVideo::pBackBuffer;
    char text[256];
    if (const char* area = CQZAreaDB::GetAreaName(p->_nArea))
        Font(kBig30)->PrintCenter(area, x + 122, y + 20, back, White());
    _pListFrame->MoveTo(x + 16, y + 50);
    _pListFrame->Draw(0);
    _pColonies->MoveTo(x + 16, y + 70);
    _pColonies->Draw(0);
    font->PrintCenter(p->GetName(), x + 122, y + 196, back, kBlack);
    Rule(x + 16, y + 210, x + 230, y + 210);
    _pTerrainFrame->MoveTo(x + 22, y + 220);
    _pTerrainFrame->Draw(0);
    _pTopology->SetFrame(std::clamp(p->_nTopology, 0, 7));
    _pTopology->MoveTo(x + 30, y + 240);
    _pTopology->Draw(0);
    _pVegetation->SetFrame(std::clamp(p->_nVegetation, 0, 5));
    _pVegetation->MoveTo(x + 78, y + 240);
    _pVegetation->Draw(0);
    _pGoodsFrame->MoveTo(x + 144, y + 220);
    _pGoodsFrame->Draw(0);
    _pGoods->SetFrame(std::clamp(p->_nResource, 0, 48));
    _pGoods->MoveTo(x + 154, y + 240);
    _pGoods->Draw(0);

    if (p->_nClaimBuilding != 0 || p->_pProject != nullptr) {
        for (CQZGenericButton* button : _pBuild)
            button->MoveTo(-1000, -1000);
        if (CQZCountry* claimant = Live(p->GetClaimant())) {
            int flagFor = -1;
            LoadFlag(*_pFlag, flagFor, claimant->GetNumber());
            _pFlag->MoveTo(x + 194, y + 316);
            _pFlag->Draw(0);
            Font(kBig30)->PrintRight(claimant->GetName(), x + 224, y + 336, back, White());
        }
        const int shown = ShownClaim(*p);
        if (shown >= 1 && shown <= 4) {
            _pIcons[shown - 1]->MoveTo(x + 30, y + 303);
            _pIcons[shown - 1]->Draw(0);
            if (shown != p->_nClaimBuilding) {
                _pHammer->MoveTo(x + 28, y + 318);
                _pHammer->Draw(0);
            }
        }
        _pClaim->MoveTo(x + 74, y + 364);
        _pClaim->Draw(0);
    } else {
        for (int i = 0; i < 4; ++i) {
            // The buttons run in project order but the icons and offsets in claim order. The first
            // button is the mission: claim 2, so icon 1 at offset 24. Fort, coaling station and
            // trade post follow at 74, 124 and 174, which gives the left to right order on screen.
            const int claim = ClaimOfProject(kBuildOrder[i]);
            const int left = x + kIconX[claim - 1];
            _pIcons[claim - 1]->MoveTo(left, y + 310);
            _pIcons[claim - 1]->Draw(0);
            _pBuild[i]->MoveTo(left, y + 360);
            _pBuild[i]->Draw(0);
        }
    }

    _Cultures.Draw(*this, x + 14, y + 385, CPoint(x + 18, y + 397), x + 100, y + 395);
    FormatText(text, Text("NATIVEUNREST"), {RevoltRiskOf(*p)});
    font->PrintCenter(text, x + w / 2, y + 470, back, kBlack);
    const float total = p->GetTotalPopulation();
    // An empty province has no shares, and dividing by its total must be avoided. Otherwise a
    // growth of 500 in a population of 20000 gives 2.5 before ShownShare. The plus is added by
    // hand, while a negative number brings its own sign.
    if (total != 0.0f) {
        const float growth = CHProvinceWindow::ShownShare(100.0f * p->_vLastGrowth / total);
        const float immigration =
            CHProvinceWindow::ShownShare(100.0f * p->GetImmigration() / total);
        std::snprintf(text, sizeof text, "Pop: %s%.2f\\%%", growth >= 0 ? "+" : "", growth);
        font->PrintRight(text, x + 104, y + 492, back, White());
        ShowDirection(x + 104, y + 492, growth);
        std::snprintf(text, sizeof text, "Immi: %s%.2f\\%%", immigration >= 0 ? "+" : "",
                      immigration);
        font->PrintRight(text, x + 210, y + 492, back, White());
        ShowDirection(x + 210, y + 492, immigration);
    }
    _pPopulationBox->MoveTo(x + 11, y + 510);
    _pPopulationBox->Draw(0);
    ShowAll(*p, CPoint(x + 12, y + 510), false);
    return 0;
}

// The first part under the point wins. The claim icons are tested before the hammer, so where the
// two overlap the icon's text is given.
char* CNeutralProvinceWindow::GetInstantRollover(int x, int y)
{
    CProvince* p = Shown();
    if (p == nullptr)
        return nullptr;
    if (_pTopology->Within(x, y))
        return Give(CTerrain::GetTopologyName(p->_nTopology));
    if (_pVegetation->Within(x, y))
        return Give(CTerrain::GetVegetationName(p->_nVegetation));
    if (_pGoods->Within(x, y))
        return Give(CGoods::GetInformation(_pPlayer, p->_nResource));
    const char* const iconKeys[4] = {"NP_COALING_IRO", "NP_MISSION_IRO", "NP_FORT_IRO",
                                     "NP_TPOST_IRO"};
    for (int i = 0; i < 4; ++i)
        if (_pIcons[i]->Within(x, y))
            return Give(Text(iconKeys[i]));
    if (_pClaim->Within(x, y))
        return Give(Text("NP_CLAIM_IRO"));
    for (int i = 0; i < 4; ++i)
        if (_pBuild[i]->Within(x, y))
            return Give(_pPlayer->GetProvinceProjectCost(kBuildOrder[i], p->GetNumber()).GetDesc());
    if (_pColonies->Within(x, y)) {
        for (CNewListBoxEntry* entry : *_pColonies)
            if (entry->Within(x, y))
                return const_cast<char*>(entry->GetInstantRollover(x, y));
        return nullptr;
    }
    if (p->_pProject != nullptr && _pHammer->Within(x, y))
        return Fill(gRollover, "COLLO_IRO_2", {Date(p->_pProject->_Date).c_str()});
    return nullptr;
}

char* CNeutralProvinceWindow::GetDelayedRollover(int x, int y)
{
    CProvince* p = Shown();
    if (p == nullptr)
        return nullptr;
    if (_pTopology->Within(x, y))
        return Give(CTerrain::GetTopologyDesc(p->_nTopology));
    if (_pVegetation->Within(x, y))
        return Give(CTerrain::GetVegetationDesc(p->_nVegetation));
    const char* const iconKeys[4] = {"NP_COALING_DRO", "NP_MISSION_DRO", "NP_FORT_DRO",
                                     "NP_TPOST_DRO"};
    for (int i = 0; i < 4; ++i)
        if (_pIcons[i]->Within(x, y))
            return Give(Text(iconKeys[i]));
    if (_pClaim->Within(x, y))
        return Give(Text("NP_CLAIM_DRO"));
    for (int i = 0; i < 4; ++i)
        if (_pBuild[i]->Within(x, y)) {
            // An enabled button needs no explanation. For a disabled one, the main reason is
            // copied into a local buffer, as the next call takes a char*, and the colony rules
            // that fail are added to it.
            if (!_pBuild[i]->_bDisabled)
                return nullptr;
            char first[kReasonSize];
            std::snprintf(first, sizeof first, "%s", GetDisabledInfo(kBuildOrder[i]));
            return Give(GetAddWhyCanBuildColony(first));
        }
    return nullptr;
}

// Gives one reason, the first that applies, so the order of the tests decides what the player
// reads. It does not ask whether the project is really barred; GetDelayedRollover calls it only
// for a disabled button. The text with the cost is in a static buffer that the next such call
// overwrites.
const char* CNeutralProvinceWindow::GetDisabledInfo(CQZProvinceProject project)
{
    static char buffer[kReasonSize];
    const CProvince* p = Shown();
    if (p == nullptr)
        return "";
    if (p->_pProject != nullptr)
        return Text("NP_ERROR_RO_1");
    if (project == PP_COALING_STATION && !p->_bCoastal)
        return Text("NP_ERROR_RO_2");
    if (p->GetController() != 0 && p->GetController() != _pPlayer->GetNumber() &&
        (project == PP_COALING_STATION || project == PP_FORT))
        return Text("NP_ERROR_RO_3");
    const CPrice cost = _pPlayer->GetProvinceProjectCost(project, p->GetNumber());
    if (!cost.CanAfford(_pPlayer, true))
        return Fill(buffer, "NP_ERROR_RO_4", {cost.GetAffordError(_pPlayer).GetDesc()});
    if (p->_bCoastal && _pPlayer->GetGoodHomePort() != 0)
        return Text("NP_ERROR_RO_5");
    const int me = _pPlayer->GetNumber();
    for (int i = 0; i < p->_nNeighborTableSize; ++i) {
        const CProvince* next = ProvinceOf(p->_pNeighbors[i].province);
        if (next == nullptr)
            continue;
        // A neighbour counts if the player owns it, or claims it with no project running there; a
        // claim still under construction does not.
        if (next->GetOwner() == me || (next->GetClaimant() == me && next->_pProject == nullptr))
            return Text("NP_ERROR_RO_5");
    }
    return Text("NP_ERROR_RO_6");
}

// Starts from the given text, null counting as empty, and adds a text for every colony rule that
// fails, so several can follow one another. No separator is put between them here. The result sits
// in the window's own buffer and is replaced by the next call.
const char* CNeutralProvinceWindow::GetAddWhyCanBuildColony(char* first)
{
    _szReason[0] = '\0';
    AppendBounded(_szReason, sizeof _szReason, first != nullptr ? first : "");
    const CProvince* p = Shown();
    if (p == nullptr)
        return _szReason;
    float range = 0.0f;
    bool contested = false;
    if (!_pPlayer->CanBuildColonyRange(range, _pPlayer, p))
        AppendBounded(_szReason, sizeof _szReason, Text("NP_OUT_OF_RANGE_IRO"));
    if (!_pPlayer->CanBuildColonyPrestige(static_cast<QZArea>(p->_nArea), _pPlayer, contested))
        AppendBounded(_szReason, sizeof _szReason, Text("NP_TO_LOW_PRESTIGE_IRO"));
    if (!_pPlayer->CanBuildColonyNumbers(p))
        AppendBounded(_szReason, sizeof _szReason, Text("NP_TO_MANY_COLONIZE"));
    if (!_pPlayer->CanBuildColonyLifeRating(p)) {
        char line[512];
        FormatText(line, Text("NP_TO_LOW_LIFE_RATING"),
                   {static_cast<double>(p->_nLifeSustainability),
                    100.0 * _pPlayer->_vMinimumColonizationLifeRating});
        AppendBounded(_szReason, sizeof _szReason, line);
    }
    return _szReason;
}
