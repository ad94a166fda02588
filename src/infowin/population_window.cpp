/*
 * Counts pops by workforce, ideology, religion, nationality and two issues, and shows each
 * breakdown as a pie chart with a short legend. Opening clears the lists, lets the virtual
 * FillInStats pass pops to Count, then sorts the lists and builds the pies; Draw reads those
 * stored lists. The section number 0 to 5 ties together captions, lists, names, colours and
 * charts. The second window reuses all this but counts the provinces of one state, so its province
 * must be chosen before the opening runs.
 */
#include "infowin/population_window.h"

#include "country/country.h"
#include "events/event.h"
#include "infowin/window_aids.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/pop_colors.h"
#include "ui/frame.h"
#include "ui/graph.h"
#include "world/culture.h"
#include "world/ideology.h"
#include "world/map_province.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/religion.h"
#include "world/state.h"
#include "world/workforce.h"

#include <cstdio>

using namespace window_aids;

namespace {

constexpr int kPopulationState = 15;
// Indexed by section number, so the order must match the cases in Section, EntryName and
// EntryColour.
constexpr const char* kCaptions[CPopulationOverviewWindow::kSections] = {
    "POPW_WORKFORCE",   "POPW_IDEOLOGY", "POPW_RELIGION",
    "POPW_NATIONALITY", "POPW_DOMINANT", "POPW_SECONDARY"};

// Gives each entry its own index as type. Add finds entries by index, so this must undo the order
// left by an earlier sort before counting starts again.
void Reset(CPopStat* list, int count)
{
    for (int k = 0; k < count; ++k)
        list[k] = CPopStat{k, 0.0f};
}

// Drops a type outside the table instead of writing past the list. The lists must still be
// unsorted here, because the type serves directly as index.
void Add(CPopStat* list, int count, int type, float size)
{
    if (type >= 0 && type < count)
        list[type]._vValue += size;
}

// Accepts a null province and skips null pops, so callers can pass the result of a lookup
// unchecked.
template <class Function>
void CountProvince(const CProvince* province, const Function& count)
{
    if (province == nullptr)
        return;
    for (const CPop* pop : province->_Pops)
        if (pop != nullptr)
            count(*pop);
}

} // namespace

CPopulationOverviewWindow::CPopulationOverviewWindow(CQZPlayer* player) : CInformationWindow(player)
{
    for (int k = 0; k < kSections; ++k) {
        _pCharts[k] = new CPieChart(70, 70, "gfx\\interface\\cover70.bmp");
        _pFrames[k] = new CQZFrame(216, 86, Text(kCaptions[k]));
    }
}

CPopulationOverviewWindow::~CPopulationOverviewWindow()
{
    for (int k = 0; k < kSections; ++k) {
        delete _pCharts[k];
        delete _pFrames[k];
    }
}

CQZReturnType CPopulationOverviewWindow::Update(CQZEvent* event)
{
    return CInformationWindow::Update(event);
}

void CPopulationOverviewWindow::HandleButtonPressed(int id)
{
    CInformationWindow::HandleButtonPressed(id);
}

// The size joins the total even when a list skips the pop. With pops of 300 and 100, the second
// without a valid ideology, the ideology legend shows 75.0 for the first and nothing for the rest.
void CPopulationOverviewWindow::Count(const CPop& pop)
{
    const float size = pop._vSize;
    Add(_Workforce, kWorkforce, pop._nWorkforce, size);
    Add(_Ideology, kIdeologies, pop._nIdeology, size);
    Add(_Religion, kReligions, pop._nReligion, size);
    Add(_Culture, kCultures, pop._nCulture, size);
    Add(_Dominant, kIssues, pop._nDominantIssue, size);
    Add(_Secondary, kIssues, pop._nSecondaryIssue, size);
    _vTotal += size;
}

void CPopulationOverviewWindow::FillInStats()
{
    for (int number : _pPlayer->_OwnedProvinces)
        CountProvince(CProvince::GetProvince(number), [this](const CPop& pop) { Count(pop); });
}

// Sets count to the length of the list it returns. Any number other than 0 to 4 yields the
// secondary issues.
const CPopStat* CPopulationOverviewWindow::Section(int k, int& count) const
{
    switch (k) {
    case 0:
        count = kWorkforce;
        return _Workforce;
    case 1:
        count = kIdeologies;
        return _Ideology;
    case 2:
        count = kReligions;
        return _Religion;
    case 3:
        count = kCultures;
        return _Culture;
    case 4:
        count = kIssues;
        return _Dominant;
    default:
        count = kIssues;
        return _Secondary;
    }
}

// Sections 4 and 5 both list issues and share the default case. A missing name becomes an empty
// text, so Draw can print the result without a check.
const char* CPopulationOverviewWindow::EntryName(int section, int type)
{
    const char* name = nullptr;
    switch (section) {
    case 0:
        name = CQZWorkforce::GetName(type);
        break;
    case 1:
        name = CQZIdeology::GetName(type);
        break;
    case 2:
        name = CQZReligion::GetName(type);
        break;
    case 3:
        name = CQZCulture::GetName(type);
        break;
    default:
        name = CParty::GetPolicyName(type);
        break;
    }
    return name != nullptr ? name : "";
}

// Workforce and culture colours are returned as CPopColors gives them, while the others pass
// through FromRgb first. Pie slices and legend marks both use this, so they match.
unsigned short CPopulationOverviewWindow::EntryColour(int section, int type)
{
    switch (section) {
    case 0:
        return CPopColors::GetWorkforceColor(type);
    case 1:
        return FromRgb(CQZIdeology::GetColor(type));
    case 2:
        return FromRgb(CQZReligion::GetColor(type));
    case 3:
        return CPopColors::GetCultureColor(type);
    default:
        return FromRgb(CParty::GetPolicyColor(type));
    }
}

// The order matters: clear, count, sort, then build the pies. Counting needs entries at their
// type's index, and sorting ends that.
void CPopulationOverviewWindow::Open()
{
    _vTotal = 0;
    for (CPieChart* chart : _pCharts)
        chart->Clear();
    Reset(_Workforce, kWorkforce);
    Reset(_Ideology, kIdeologies);
    Reset(_Religion, kReligions);
    Reset(_Culture, kCultures);
    Reset(_Dominant, kIssues);
    Reset(_Secondary, kIssues);
    FillInStats();
    for (int k = 0; k < kSections; ++k) {
        int count = 0;
        // Section is const for the sake of Draw; the lists belong to this non-const object, so
        // sorting them through the cast is allowed.
        auto* list = const_cast<CPopStat*>(Section(k, count));
        SortList(list, count);
        // Every entry above 0 gets a slice, also those beyond the six that the legend has room
        // for.
        for (int i = 0; i < count; ++i)
            if (list[i]._vValue > 0)
                _pCharts[k]->_Slices.Append(
                    new CPieChartEntry{EntryColour(k, list[i]._nType), list[i]._vValue});
        _pCharts[k]->Generate();
    }
    // Keeps the divisor in Draw above 0 when no pop was counted. It comes after counting so that
    // it does not add to a real total.
    if (_vTotal < kLeastTotal)
        _vTotal = kLeastTotal;
}

void CPopulationOverviewWindow::InitState()
{
    _pPlayer->SetHeader(Text("POPULATIONOVERVIEW"));
    Open();
}

int CPopulationOverviewWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x = _nX;
    const int y = _nY;
    CFont* font = Font(kRegular);
    for (int k = 0; k < kSections; ++k) {
        // Sections are 90 pixels apart, so section 2 has its frame at y + 210 and its pie at y +
        // 222.
        _pFrames[k]->MoveTo(x + 14, y + 30 + 90 * k);
        _pFrames[k]->Draw(0);
        _pCharts[k]->MoveTo(x + 18, y + 42 + 90 * k);
        _pCharts[k]->Draw(0);
        int count = 0;
        const CPopStat* list = Section(k, count);
        int lines = 0;
        // The list is sorted, so stopping after kLegendLines keeps its leading entries. Empty
        // entries use up no line.
        for (int i = 0; i < count && lines < kLegendLines; ++i) {
            if (!(list[i]._vValue > 0))
                continue;
            const int at = y + 40 + 90 * k + 12 * lines;
            DrawColorIndicator(x + 100, at + 1, EntryColour(k, list[i]._nType));
            char share[32];
            // A value of 250 in a total of 1000 gives 25.0. The total covers all counted pops, so
            // the lines shown need not add up to 100.
            std::snprintf(share, sizeof share, "%.1f\\%%", list[i]._vValue / _vTotal * 100);
            font->Print(EntryName(k, list[i]._nType), x + 110, at, CVideo::pBackBuffer, 0);
            font->PrintRight(share, x + 228, at, CVideo::pBackBuffer, 0);
            ++lines;
        }
    }
    return 0;
}

// The figures are counted only on opening, so a new month or a refresh request switches the player
// to this window's own state again.
CQZReturnType CPopulationWindow::Update(CQZEvent* event)
{
    if (event != nullptr &&
        (event->GetType() == CQZEVT_TIMER_MONTH || event->GetType() == CQZEVT_REFRESHWINDOWS))
        _pPlayer->SwitchState(kPopulationState, true);
    return CInformationWindow::Update(event);
}

void CPopulationWindow::HandleButtonPressed(int id)
{
    CInformationWindow::HandleButtonPressed(id);
}

// The province must be stored before the base class opens the window, since that calls
// FillInStats, which reads it. A used ID, if there is one, is selected on the map first; otherwise
// the current selection stands.
void CPopulationWindow::InitState()
{
    if (_pPlayer->_UsedID != NOID)
        CGameMap::Select(static_cast<int>(_pPlayer->_UsedID.number));
    _nUsedProvince = CGameMapProvince::nSelected;
    CPopulationOverviewWindow::InitState();
    // Replaces the header that the base class has just set.
    _pPlayer->SetHeader(Text("PopulationOVERVIEW"));
}

CQZID CPopulationWindow::GetUsedID()
{
    return CQZID(kProvinceKind, static_cast<unsigned long>(_nUsedProvince));
}

// Counts the whole state around the chosen province, without regard to who owns each part. With no
// province or no state nothing is counted, and the charts stay empty.
void CPopulationWindow::FillInStats()
{
    const CProvince* used = CProvince::GetProvince(_nUsedProvince);
    if (used == nullptr || used->_pState == nullptr)
        return;
    for (const CProvince* province : *used->_pState)
        CountProvince(province, [this](const CPop& pop) { Count(pop); });
}
