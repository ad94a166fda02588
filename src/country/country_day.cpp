/*
 * Moves a country through the game's clock: the start of a game, the main loop's tick, and the
 * day, month and year timers. The day is the longest path: wars and elections, taxes, RGOs and
 * states, units, research, the ledger, loans and bankruptcy, then automation, which sees the cash
 * those steps left. Random rolls, elections and leader deaths are decided only where
 * CQZGame::IsHost() holds, and mostly leave through the event server or as events. Province lists
 * are walked through copies checked by stamp, and the prefetches ahead of the walks change no
 * result, only the waiting.
 */
#include "country/bankruptcies.h"
#include "country/country.h"
#include "country/province_row.h"
#include "country/unit_tally.h"

#include "country/country_db.h"

#include "country/ledger.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/log.h"
#include "engine/player_session.h"
#include "engine/settings.h"
#include "events/event_classes.h"
#include "events/host_decisions.h"
#include "events/posting.h"
#include "events/timer_event.h"
#include "history/game_event_server.h"
#include "military/development.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/path.h"
#include "military/unit.h"
#include "net/network.h"
#include "script/ai_prefs.h"
#include "script/scenario_info.h"
#include "world/building.h"
#include "world/owner_area.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/production_efficiency.h"
#include "world/port.h"
#include "world/province.h"
#include "world/reform.h"
#include "world/state.h"
#include "world/technology.h"
#include "world/trade_deal.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr MessageType kMessageExpandFinished = 5;
constexpr MessageType kMessageFactoryFinished = 6;
constexpr MessageType kMessageUnitFinished = 9;
constexpr MessageType kMessageTechFinished = 11;
constexpr MessageType kMessageBankrupt = 15;
constexpr MessageType kMessageBankruptOther = 16;
constexpr MessageType kMessageCampaignStart = 66;
constexpr MessageType kMessageFleetAttrition = 149;
constexpr int kTechSound = 41;
constexpr int kArmySound = 35;
constexpr int kNavySound = 36;
constexpr int kOfficerWorkforce = 1;
constexpr int kSoldierWorkforce = 6;
constexpr int kImmoralBusiness = 54;
constexpr int kAnarchicBombthrowers = 56;
constexpr int kCitizenGuards = 58;

// Gives a default CDate while the game has no current date, so callers need no null test of their
// own.
CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

// Number 0 stands for no province, and anything from kProvinceCount up is out of the table. Both
// give null, which lets callers pass unchecked numbers and test only the result.
CProvince* ProvinceNumbered(int number)
{
    return number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

// How many provinces ahead the RGOs' day asks for a province's record, for its RGO's record,
// and for the RGO's kept workers: each stage reads what the one before asked for.
constexpr int kRGOsFar = 8;
constexpr int kRGOsMid = 4;
constexpr int kRGOsNear = 2;

void PrefetchRGOProvince(int number)
{
    // The lines here only form addresses inside the province and load none of its fields, so this
    // stage does not wait for the record it is asking for.
    if (const CProvince* province = ProvinceNumbered(number)) {
        __builtin_prefetch(&province->_nOwner);
        __builtin_prefetch(&province->_pRGO);
        __builtin_prefetch(&province->_nResourceAmount);
        // What the production efficiency reads of the province.
        __builtin_prefetch(&province->_pOwnerArea);
        __builtin_prefetch(&province->_pState);
        __builtin_prefetch(&province->_nCorruption);
        province->PrefetchPopRecord();
    }
}

// Outside the home area the production efficiency asks whether the province has a port.
void PrefetchRGO(int number, const CQZOwnerArea* home)
{
    // This stage loads the pointers _pRGO, _pOwnerArea and _pState from the province, so it has to
    // trail PrefetchRGOProvince by a few provinces or it would wait for them itself.
    if (const CProvince* province = ProvinceNumbered(number)) {
        if (const CBuilding* rgo = province->_pRGO)
            rgo->PrefetchRecord();
        const CQZOwnerArea* area = province->_pOwnerArea;
        if (area != nullptr)
            __builtin_prefetch(&area->_vInfrastructure);
        if (area != home)
            __builtin_prefetch(&province->_pPort);
        if (const CState* state = province->_pState)
            __builtin_prefetch(&state->_vInfrastructure);
    }
}

// Of the pops' values a day's RGO reads only the aristocrats' size, for a farm with their bonus.
void PrefetchRGOWorkers(int number, bool aristocrats)
{
    // Last of the three stages: it reads through the RGO, whose record PrefetchRGO asked for
    // earlier.
    if (const CProvince* province = ProvinceNumbered(number))
        if (const CBuilding* rgo = province->_pRGO) {
            rgo->PrefetchWorkers();
            if (aristocrats && rgo->IsFarm())
                province->PrefetchPopValues();
        }
}

// A country's copies of its province lists, kept under the lists' stamps.
struct ProvinceRowCopy {
    // Part of the key along with the stamp, so an equal stamp on a different list object does not
    // pass for a match.
    const CList<int>* list = nullptr;
    uint64_t stamp = 0;
    std::vector<int> numbers;
};

// Refills the copy only when the list or its stamp differs. The result refers into the copy, so
// its contents are replaced by the next call that finds the list changed; do not hold it across
// changes to the provinces.
const std::vector<int>& RowOf(ProvinceRowCopy& copy, const CList<int>& list)
{
    // Stamp 0 is an untouched, empty list: no copy is trusted for it.
    if (copy.list != &list || copy.stamp != list.GetStamp() || list.GetStamp() == 0) {
        // Clearing a vector keeps its capacity, so refilling a row of about the same length
        // allocates nothing new.
        copy.numbers.clear();
        for (int number : list)
            copy.numbers.push_back(number);
        copy.list = &list;
        copy.stamp = list.GetStamp();
    }
    return copy.numbers;
}

ProvinceRowCopy& RowCopy(const CQZCountry& country, bool owned)
{
    // Two rows a country: index 0 for owned provinces, 1 for controlled ones. The extra entry at
    // the end serves numbers outside the table.
    static ProvinceRowCopy copies[kCountryCount + 1][2];
    const int number = country.GetNumber();
    // A number out of the table shares the last entry, copied afresh each time.
    const bool known = number >= 0 && number < kCountryCount;
    ProvinceRowCopy& copy = copies[known ? number : kCountryCount][owned ? 0 : 1];
    if (!known)
        copy.list = nullptr;
    return copy;
}

bool IsPlayers(const CQZCountry& country)
{
    return country.GetNumber() == GetLocalPlayerCountry();
}

// Fleets worn down by more than a year at sea, standing idle, sail for the nearest own port
// that they can reach.
void SendWornFleetsHome(CQZCountry& country)
{
    // Both limits must be passed: a fleet at exactly 12 months, or with attrition of exactly 0.05,
    // stays where it is.
    constexpr int kMonthsAtSea = 12;
    constexpr float kAttrition = 0.05f;
    const CQZCountryID self = country.GetNumber();
    // The orders are gathered first and sent after the walk, so no event is processed while
    // _UnitList is being iterated.
    std::vector<std::pair<CQZNavalUnit*, CProvince*>> orders;
    for (CQZUnit* unit : country._UnitList) {
        if (!unit->isNavalUnit())
            continue;
        auto* fleet = static_cast<CQZNavalUnit*>(unit);
        CProvince* here = fleet->GetProvince();
        // A fleet with a path already set is under orders, and these are not overridden.
        if (here == nullptr || !fleet->_Path.IsEmpty() || fleet->InCombat() ||
            fleet->GetMonthsAtSea() <= kMonthsAtSea || fleet->GetAttritionValue() <= kAttrition)
            continue;
        CProvince* port = nullptr;
        float nearest = 0;
        for (int number : country._OwnedProvinces) {
            CProvince* province = ProvinceNumbered(number);
            // An own port held by an occupier does not count, so the controller is tested even
            // though the list holds owned provinces.
            if (province == nullptr || province->GetController() != self || !province->HasPort())
                continue;
            const float distance = CQZCountry::GetDistance(here->GetNumber(), number);
            // The distance is compared before the path search, which then runs only for ports that
            // would beat the best so far. With reachable ports at 30, 50 and 20, the second is
            // skipped without a search and the third replaces the first. Equal distances keep the
            // earlier port.
            if (port != nullptr && distance >= nearest)
                continue;
            CQZNavalPath path;
            // A near port that the fleet cannot reach is passed over, and the best one so far
            // stands.
            if (!path.Find(fleet, *here, *province))
                continue;
            port = province;
            nearest = distance;
        }
        if (port != nullptr)
            orders.emplace_back(fleet, port);
    }
    for (const auto& [fleet, port] : orders) {
        GameView().ShowMessage(kMessageFleetAttrition, self, fleet->GetName(), port->GetName(),
                               fleet->_nLocation);
        ProcessToHostEvent(new CQZUnitMoveAddDestEvent(
            fleet->GetID(), static_cast<unsigned short>(port->GetNumber()), CDate(), true));
    }
}

const CSettingsRecord* Settings()
{
    // Null while there are no settings, in which case DailyAutomation does nothing for the local
    // player.
    return gpSettings != nullptr ? &gpSettings->GetRecord() : nullptr;
}

CQZGameEventServer* EventServer()
{
    return gGlobal._pGameEventServer;
}

void PlaySound(int number)
{
    GameView().PlaySound(number);
}

// The chance factor of a scripted event: 1 plus the country's modifier of that event / 100.
float ChanceFactor(const CQZCountry& country, int event)
{
    // The first entry for the event decides. A value of 25 gives a factor of 1.25, a value of -100
    // gives 0, and a missing entry leaves the factor at 1.
    for (const CIDFloat* entry : country._EventChances)
        if (entry->_ID.number == static_cast<uint32_t>(event))
            return 1.0f + entry->_vValue / 100.0f;
    return 1.0f;
}

// Returns a float because the monthly rolls multiply it by 0.5. Ownership alone counts here, so
// occupied provinces are included.
float OwnedWithCorruption(const CQZCountry& country, int type)
{
    float count = 0;
    for (int number : country._OwnedProvinces)
        if (const CProvince* province = ProvinceNumbered(number);
            province != nullptr && province->_nCorruption == type)
            ++count;
    return count;
}

// Rolls a chance counted in ten-thousandths. A factor of 1.5 with weight 100 gives 150, which
// passes on draws 0 to 150 out of 0 to 9999, about 1.5 percent.
bool Fires(float factor, int weight)
{
    const float chance = std::round(factor * static_cast<float>(weight));
    return chance >= static_cast<float>(std::rand() % 10000);
}

} // namespace

const std::vector<int>& OwnedRow(const CQZCountry& country)
{
    return RowOf(RowCopy(country, true), country._OwnedProvinces);
}

const std::vector<int>& ControlledRow(const CQZCountry& country)
{
    return RowOf(RowCopy(country, false), country._ControlledProvinces);
}

// --- the day ---

void CQZCountry::RunAIAutomation()
{
    // The factory choice's weights are read near the end, long after this.
    if (const CQZPreferences* ai = _pAI.get()) {
        // Walked as bytes so that the steps can be 64 bytes long whatever the size of a weight.
        const char* from = reinterpret_cast<const char*>(std::begin(ai->_Factory._vWeights));
        const char* to = reinterpret_cast<const char*>(std::end(ai->_Factory._vWeights));
        for (const char* at = from; at < to; at += 64)
            __builtin_prefetch(at);
        // The weights need not start on a 64-byte boundary, so the steps above can miss the last
        // line. An array of 64 bytes starting 32 bytes into a line reaches into a second line that
        // only this request covers.
        __builtin_prefetch(to - 1);
    }
    RecalcMilitaryCounts();
    // Mode 0 means that nothing is chosen yet; a mode set earlier is kept and not decided again
    // here.
    if (_nConstructionMode == 0)
        DetermineConstructionMode();
    AutoOpenCloseFactories();
    AutoMoveWorkers();
    AutoAssignToRGO();
    AutoAssignToFactories();
    AutoAssignConvoys();
    AutoCreateLeaders();
    AutoAssignLeaders();
    AutoResearch();
    AutoExpandRGO();
    AutoSliders();
    AutoConvert();
    AutoRemoveSoldiers();
    AutoMakeSoldiers();
    AutoMakeCapitalists();
    AutoReform();
    // In a full war colonizing goes on only for a rich country: more than 5000 in cash and a
    // surplus above 20 on the ledger's last day. Otherwise no money test is made here.
    if (!_pDiplomacy->_bAtFullWar ||
        (_vCash > 5000 && _pLedger->_vLastDayIncomeTotal - _pLedger->_vLastDayExpenseTotal > 20))
        AutoColonize();
    AutoClaimColonies();
    AutoMakeState();
    AutoCheckColonialRival();
    int unemployed = 0;
    // The sum is cut to a whole number after each state, so fractions do not add up: two states
    // with 0.6 unemployed each leave 0.
    for (const auto& state : _States)
        unemployed = static_cast<int>(static_cast<float>(unemployed) + state->_vUnemployed);
    // Mode 1 is left out because the switch below already calls AutoFactory for it; without the
    // test it would run twice in a day. In the other modes factories need unemployed workers and a
    // country that is not primitive.
    if (_nConstructionMode != 1 && !_bPrimitive && unemployed > 0)
        AutoFactory();
    bool built = false;
    switch (_nConstructionMode) {
    case 2:
        AutoRailroad(built, false);
        break;
    case 4:
        AutoFort();
        break;
    case 1:
        AutoFactory();
        break;
    default:
        break;
    }
    AutoTrade();
}

// Returns false once the country has been annexed for want of provinces, and the caller must then
// drop the rest of the day.
bool CQZCountry::DailyStanding()
{
    const CDate today = Today();
    // Only one of the two dates moves each day, so the other keeps the last day of the opposite
    // condition.
    if (AmIAtWar())
        _LastWar = today;
    else
        _LastPeace = today;
    if (IsRealCountry(GetNumber()) && _OwnedProvinces.IsEmpty()) {
        Annex(GetNumber(), false);
        return false;
    }
    const CProvince* capital = ProvinceNumbered(_nCapital);
    // The capital is replaced when its number is no valid province or another country owns it.
    // Losing mere control of it changes nothing.
    if (capital == nullptr || capital->GetOwner() != GetNumber()) {
        // 0 serves as "none found", as it is never a valid province number. A candidate must be
        // controlled and have infrastructure above 0; if there is none, the old capital number
        // stays.
        int best = 0;
        float bestInfrastructure = 0;
        for (int number : _OwnedProvinces) {
            const CProvince* province = ProvinceNumbered(number);
            if (province == nullptr || province->GetController() != GetNumber())
                continue;
            if (const float infrastructure = province->GetInfrastructure();
                infrastructure > bestInfrastructure) {
                best = number;
                bestInfrastructure = infrastructure;
            }
        }
        if (best != 0)
            _nCapital = best;
    }
    return true;
}

void CQZCountry::DailyElections()
{
    if (!CanHoldElections())
        return;
    const bool host = CQZGame::IsHost();
    // Everything below is timed by the days since the last campaign started, not by calendar
    // dates.
    const int days = Today().GetDayNumber() - _LastCampaignStart.GetDayNumber();
    // A campaign event comes every 90 days, shifted by the country's number so that countries do
    // not all fire together. Country 100 has a remainder of 10 and gets its events on days 10,
    // 100, 190 and so on.
    if (host && HasElectionCampaign() && days % 90 == GetNumber() % 90)
        if (CQZGameEventServer* server = EventServer())
            server->GoCampaignEvent(GetNumber());
    // Tested for equality, so the election is held on day 270 exactly and not on the days after
    // it.
    if (host && days == 270) {
        HoldElection();
        return;
    }
    // From day 1710 a new campaign is due. The message is shown on the player's own machine, while
    // only the host starts the election.
    if (days > 1709) {
        if (IsPlayers(*this))
            GameView().ShowMessage(kMessageCampaignStart, GetNumber(), "");
        if (host)
            StartElection();
    }
}

void CQZCountry::DailyUnits()
{
    const bool host = CQZGame::IsHost();
    const CDate today = Today();
    // IDs and not pointers, so the list stays usable while the events at the end remove leaders
    // one after another.
    std::vector<CQZID> ending;
    // The units side by side, each asked for a few ahead: most are empty fleets, so the walk is
    // all waiting for them. A fleet's divisions come from the row, asked for some units ahead:
    // nearly every fleet with divisions lies in port below full strength and is repaired.
    const UnitDivisionRow row = CurrentUnitDivisions(*this);
    // The divisions of units[i] lie in row.divisions from row.first[i] up to, but not including,
    // row.first[i + 1]. The offsets therefore have one entry more than there are units.
    const std::vector<CQZUnit*>& units = row.units;
    const std::vector<CDivision*>& divisions = row.divisions;
    // Most visits are short: the lines are asked for further ahead than in other walks.
    constexpr std::size_t kAhead = 2 * kUnitsAhead;
    constexpr std::size_t kFleetsAhead = kAhead / 2;
    // Asks for the first units before the walk; after that each step asks for just one more at the
    // far end.
    for (std::size_t i = 0; i < kAhead && i < units.size(); ++i)
        PrefetchUnit(units[i]);
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (i + kAhead < units.size())
            PrefetchUnit(units[i + kAhead]);
        // The commander's date, from a unit whose lines were asked for before.
        if (i + kFleetsAhead < units.size())
            if (const CQZLeader* commander = units[i + kFleetsAhead]->_pCommander)
                __builtin_prefetch(&commander->_DeathDate);
        if (i + kFleetsAhead < units.size() && units[i + kFleetsAhead]->isNavalUnit()) {
            const std::size_t from = row.first[i + kFleetsAhead];
            // Large fleets are cut off at kDivisionsAhead divisions, which keeps one fleet from
            // flooding the cache.
            const std::size_t to = std::min<std::size_t>(row.first[i + kFleetsAhead + 1],
                                                         from + kDivisionsAhead);
            // The repair reads each one's kind and country as well as its strength.
            for (std::size_t k = from; k < to; ++k)
                PrefetchDivision(divisions[k]);
        }
        CQZUnit* unit = units[i];
        const int count = unit->GetUnitSize();
        CDivision* const* fleet = divisions.data() + row.first[i];
        const std::size_t size = row.first[i + 1] - row.first[i];
        // CQZUnit::GetTotalStrength's sum, in its order.
        const auto strength = [&] {
            float sum = 0;
            for (std::size_t k = 0; k < size; ++k)
                sum += fleet[k]->_vStrength;
            return sum;
        };
        // The sum comes last, so it is worked out only for naval units that have divisions. A
        // fleet of 3 with a total of 250 is under 300 and goes on to the repair; one at 300 or
        // more is skipped.
        if (unit->isNavalUnit() && count > 0 && strength() < 100.0f * static_cast<float>(count)) {
            const CProvince* port = ProvinceNumbered(unit->_nLocation);
            // A fleet whose location is a land province is lying in port; at sea there is no
            // repair.
            if (port != nullptr && port->IsLand()) {
                // Without a port building the level is 0 and the repair is still 0.5 a day. Level
                // 5 makes it 1.0.
                const float level =
                    port->_pPort != nullptr ? static_cast<float>(port->_pPort->GetLevel()) : 0;
                for (std::size_t k = 0; k < size; ++k) {
                    CDivision* division = fleet[k];
                    const float most = division->GetMaxStrength();
                    // Divisions already at or above their maximum are left alone, so the repair
                    // cannot lower a strength. One at 99.7 of 100 in a level 3 port would reach
                    // 100.5 and is held at 100.
                    if (division->_vStrength < most)
                        division->SetStrength(
                            std::min(most, division->_vStrength + 0.5f + 0.1f * level));
                }
            }
        }
        // The comparison is strict: a leader lives through the death date and goes on the day
        // after.
        if (host && unit->_pCommander != nullptr && !unit->InCombat() &&
            today > unit->_pCommander->_DeathDate)
            ending.push_back(unit->_pCommander->GetID());
    }
    if (host) {
        // The leaders' dates, each asked for a few ahead.
        constexpr std::size_t kLeadersAhead = 4;
        for (std::size_t i = 0; i < kLeadersAhead && i < _Leaders.size(); ++i)
            __builtin_prefetch(&_Leaders[i]->_DeathDate);
        for (std::size_t i = 0; i < _Leaders.size(); ++i) {
            if (i + kLeadersAhead < _Leaders.size())
                __builtin_prefetch(&_Leaders[i + kLeadersAhead]->_DeathDate);
            const CQZLeader& leader = *_Leaders[i];
            // A commander found in the walk over the units may also stand in _Leaders; the search
            // keeps a second kill event from being sent for the same leader.
            if (today > leader._DeathDate &&
                std::find(ending.begin(), ending.end(), leader.GetID()) == ending.end())
                ending.push_back(leader.GetID());
        }
    }
    // The rest of the host's day still has the commanders the other machines have.
    const CHostDecisions afterTheDay;
    for (const CQZID& leader : ending)
        ProcessGlobalEvent(new CQZLeaderEvent(CQZEVT_KILL_LEADER, GetID(), leader));
}

// Spends the day's research points on the projects in list order, each taking what it still needs
// while points last. With 5 points and projects lacking 3 and 10, the first gets 3 and the second
// 2. It also delays projects that are behind in payment and takes finished ones off the list.
void CQZCountry::DailyResearch()
{
    const bool host = CQZGame::IsHost();
    const bool local = IsPlayers(*this);
    const int today = Today().GetDayNumber();
    bool finished = false;
    for (std::size_t i = 0; i < _Projects.size();) {
        CTechApplicationProject& project = *_Projects[i];
        project._bProgressing = true;
        // Taken before today's points are added, so a project paid off today still goes through
        // the delay test below, which uses the new _vDone.
        const float remaining = project._vCost - project._vDone;
        const float give = std::min(_vResearchPoints, remaining);
        if (give > 0) {
            project._vDone += give;
            _vResearchPoints -= give;
        }
        const CTechnologyApp* app = project._pApplication;
        const float time = app != nullptr ? app->_vTime : 0;
        if (remaining > 0 && time > 0) {
            const float left = static_cast<float>(project._Date.GetDayNumber() - today);
            // Compares the share of time used with the share of cost paid. With a time of 100
            // days, 40 left and 100 of 200 paid, 60 percent stands against 50, so the finish moves
            // back a day. The tests above keep both divisors above zero.
            if ((time - left) / time > project._vDone / project._vCost) {
                project._Date.AddDays(1);
                project._bProgressing = false;
            }
        }
        const bool done = project.IsFinished();
        if (done) {
            if (app != nullptr) {
                // The technology joins the list on every machine, while its effects are executed
                // only on the host.
                _TechApps.Append(app->GetID());
                if (host)
                    project._pApplication->Execute(this);
                if (local) {
                    PlaySound(kTechSound);
                    GameView().ShowMessage(kMessageTechFinished, GetNumber(), app->GetName());
                }
            }
            finished = true;
        }
        // The index moves on only past unfinished projects; a finished one is erased below and its
        // slot is looked at again.
        if (!done) {
            ++i;
            continue;
        }
        // The technology's effects may have changed the list.
        const auto at = std::find_if(_Projects.begin(), _Projects.end(),
                                     [&](const auto& owned) { return owned.get() == &project; });
        if (at != _Projects.end()) {
            // The index is worked out anew because the effects may have shifted the list. After
            // the erase it points at the project that moved into the slot, which so gets its turn
            // the same day.
            i = static_cast<std::size_t>(at - _Projects.begin());
            _Projects.erase(at);
        }
    }
    // Once however many projects finished: the window opens again without a history entry.
    if (finished && local)
        GameView().TechnologyFinished();
}

void CQZCountry::DailyBankruptcy()
{
    if (!IsRealCountry(GetNumber()))
        return;
    const CLedger& ledger = *_pLedger;
    const float income = ledger._vLastYearIncomeTotal;
    const float expense = ledger._vLastYearExpenseTotal;
    const float interest = ledger._vLastDayExpense[EXPENSE_INTEREST];
    // The usual limit is four days' average income on a 360-day year: 3600 last year gives 40.
    // Without any income and with almost no expense last year, the limit is ten times the interest
    // itself, so an interest of 2 is held against 20 and the country cannot go bankrupt.
    const float limit = income == 0 && expense < 0.1f ? 10 * interest : income * 4 / 360;
    // Both are needed: interest above the limit and no more than 100 left in cash.
    if (!(interest > limit && _vCash <= 100))
        return;
    ++gBankruptciesSeen;
    if (IsPlayers(*this))
        GameView().ShowMessage(kMessageBankrupt, GetNumber(), "");
    else
        GameView().ShowMessage(kMessageBankruptOther, GetNumber(),
                               CCountryDB::IDToName(GetNumber()));
    // The whole debt is wiped out, and prestige pays for it: a country with 20 provinces loses
    // 400.
    _vLoan = 0;
    _vPrestige -= 300 + 5 * static_cast<float>(_OwnedProvinces.GetSize());
    // Countries run by the computer stop here and keep their stockpiles and factories.
    if (IsComputerControlled())
        return;
    std::fill(std::begin(_vResources), std::end(_vResources), 0.0f);
    // The factories to close follow from the date and their IDs, not from a random draw. On the
    // 14th the remainder is 2, so IDs 2, 6, 10 and so on go, about a quarter of them.
    const int day = Today().day % 4;
    for (const auto& state : _States) {
        // Collected first, because removing a factory changes the list being walked.
        std::vector<CBuilding*> doomed;
        for (CBuilding* building : state->_Factories)
            if (static_cast<int>(building->GetID().number % 4) == day)
                doomed.push_back(building);
        for (CBuilding* building : doomed) {
            // The workers are released one by one before the building is deleted, so none is left
            // assigned to it.
            while (building->GetSize() > 0)
                building->RemoveWorker(*building->Head(), nullptr);
            // The list holds plain pointers, so the entry must go before the delete or it would
            // dangle.
            state->_Factories.Remove(building);
            delete building;
        }
    }
}

// The local player's country runs only the steps switched on in the settings, while an AI country
// runs the full set. A country that is neither, such as another player's in a network game, gets
// nothing here.
void CQZCountry::DailyAutomation()
{
    if (IsPlayers(*this)) {
        const CSettingsRecord* settings = Settings();
        if (settings == nullptr)
            return;
        if (settings->autoConvoys != 0)
            AutoAssignConvoys();
        if (settings->autoPopsToFactories != 0)
            AutoAssignToFactories();
        if (settings->autoPopsToResources != 0)
            AutoAssignToRGO();
        if (settings->autoCreateLeaders != 0)
            AutoCreateLeaders();
        if (settings->autoAssignLeaders != 0)
            AutoAssignLeaders();
        if (settings->autoTrade != 0)
            AutoTrade();
    } else if (IsAI()) {
        RunAIAutomation();
    }
}

// Runs the country's day in a fixed order: daily totals are cleared before the RGOs and states
// work, and loans come before the bankruptcy test, which looks at the cash they leave.
CQZReturnType CQZCountry::handleTimerDay(CQZTimerEvent* event)
{
    // Set here, not on the main loop's ticks, whose timing against the received events differs
    // between machines.
    if (!DailyStanding())
        return kNotHandled;
    const bool host = CQZGame::IsHost();
    const bool local = IsPlayers(*this);
    const CDate today = Today();

    LimitSliders();
    SetCapital();

    // A full war adds 1 in 720 days and peace takes 1 away in 180, four times as fast. In a war
    // that is not a full one the value stands still.
    if (_pDiplomacy->_bAtFullWar)
        AddWarExhaustion(1.0f / 720.0f);
    else if (!AmIAtWar())
        AddWarExhaustion(-1.0f / 180.0f);

    // Influence stays between 0 and 10, so any gain beyond 10 is lost.
    _vInfluence = std::clamp(_vInfluence + CalcDailyDI(), 0.0f, 10.0f);

    // Tried on the first day of peace, or on any peaceful day while _nMobilization is below zero.
    if (host && IsAI() && !AmIAtWar() && (_bAtWarYesterday || _nMobilization < 0) &&
        CanDeMobilize())
        DeMobilize();
    // Must follow the test above, which needs yesterday's value to notice that a war has just
    // ended.
    _bAtWarYesterday = AmIAtWar();

    if (!AmIAtWar() && MayHavePartisans(*this)) {
        for (CQZUnit* unit : _UnitList) {
            // Gathered before deleting, so that DeleteDivision does not work on the list while it
            // is being walked.
            std::vector<CDivision*> partisans;
            for (CDivision* division : unit->_Divisions)
                if (division->_bPartisan)
                    partisans.push_back(division);
            for (CDivision* division : partisans)
                DeleteDivision(division);
            // Every machine takes the emptied unit away through the host's event.
            if (!partisans.empty() && unit->GetUnitSize() == 0 && host && IsAI())
                PostGlobalEvent(
                    new CQZUnitEvent(CQZEVT_DISBAND_UNIT, GetID(), unit->GetID(), true));
        }
    }

    // The monthly number is paid out in thirtieths: 6 a month adds 0.2 each day.
    _vTransports += static_cast<float>(GetMonthlyExtraTransports()) / 30.0f;

    DailyElections();

    // These counts start from zero every day, so anything that adds to them has to run after this
    // point.
    std::fill(std::begin(_nBuildingSize), std::end(_nBuildingSize), 0);
    std::fill(std::begin(_nIdleBuildings), std::end(_nIdleBuildings), 0);

    BookDailyTaxes();

    // Goods are numbered from 1, so slot 0 is left untouched in all three arrays.
    std::fill(std::begin(_vProducedToday) + 1, std::end(_vProducedToday), 0.0f);
    std::fill(std::begin(_vBuildingDemand) + 1, std::end(_vBuildingDemand), 0.0f);
    std::fill(std::begin(_vBuildingConsumption) + 1, std::end(_vBuildingConsumption), 0.0f);

    // The provinces, their RGOs and the first workers, asked for some provinces ahead: each
    // RGO's few workers leave its own walk no time to ask ahead.
    const std::vector<int>& controlled = ControlledRow(*this);
    const CQZOwnerArea* home = GetHomeArea();
    for (std::size_t i = 0; i < kRGOsFar && i < controlled.size(); ++i)
        PrefetchRGOProvince(controlled[i]);
    for (std::size_t i = 0; i < kRGOsMid && i < controlled.size(); ++i)
        PrefetchRGO(controlled[i], home);
    const bool aristocrats = _vAristocratBonus != 0;
    for (std::size_t i = 0; i < kRGOsNear && i < controlled.size(); ++i)
        PrefetchRGOWorkers(controlled[i], aristocrats);
    // One walk object is shared by all the RGOs and then by the states, so the RGOs have to be
    // processed first and within the same day.
    CProductionWalk walk;
    ForEachProvince(_ControlledProvinces, controlled, [&](int number, auto ahead) {
        PrefetchRGOProvince(ahead(kRGOsFar));
        PrefetchRGO(ahead(kRGOsMid), home);
        PrefetchRGOWorkers(ahead(kRGOsNear), aristocrats);
        CProvince* province = ProvinceNumbered(number);
        // Controlled provinces of another owner are passed over: an occupier does not run their
        // RGOs here.
        if (province != nullptr && province->GetOwner() == GetNumber() &&
            province->_pRGO != nullptr)
            province->_pRGO->Process(this, *province, &walk);
    });

    // Each state's record is a miss of its own: asked for one state ahead. Its factories
    // change nothing that the RGOs' efficiencies read, so the RGOs' walk goes on.
    for (std::size_t i = 0; i < _States.size(); ++i) {
        if (i + 1 < _States.size())
            __builtin_prefetch(_States[i + 1].get());
        _States[i]->Update(event, walk);
    }

    DailyUnits();

    // A building dated today has just been completed: a level above 1 is reported as an expansion,
    // otherwise as a new factory.
    if (local)
        for (const auto& state : _States)
            for (const CBuilding* building : state->_Factories)
                if (building->_Date == today)
                    GameView().ShowMessage(
                        building->_fLevel > 1 ? kMessageExpandFinished : kMessageFactoryFinished,
                        GetNumber(), building->GetName(), state->GetName(), state->GetCapital());

    if (!_Projects.empty())
        DailyResearch();

    if (host)
        UpdateCorruptionBuildings();
    PayTroopMaintenance();

    if (local)
        for (const auto& development : _Developments)
            if (development->IsJustFinished()) {
                // Its Show button opens the military overview, where the new forces wait.
                constexpr auto kForcesState = static_cast<CQZPlayerState>(26);
                GameView().ShowMessage(kMessageUnitFinished, GetNumber(), development->GetName(),
                                       "", kForcesState);
                PlaySound(development->IsArmy() ? kArmySound : kNavySound);
            }

    IncomeProcess();
    _pLedger->UpdateDay();
    UpdateSubObjects(event);
    if (host)
        RevoltServer();

    // A debt too large for another 100 to change would never end the loop.
    while (CanGetLoan() && _vCash + 100 > _vCash) {
        // Cash and loan grow by the same amount, so borrowing does not change the net worth
        // compared at the end of the day.
        _vCash += 100;
        _vLoan += 100;
        // Taking any loan wipes out the state bonds.
        _vStateBonds = 0;
    }

    CalcMaxManPower();
    AnalyseEco();
    DailyBankruptcy();
    DetermineMode();

    // The units' divisions counted by type where the lists change, not walked.
    const UnitDivisionRow row = CurrentUnitDivisions(*this);
    // Types 0 to 3 count as army and the higher ones as navy. The numbers are added to what the
    // counters already hold, and divisions without a type go to the navy.
    for (int type = 0; type < kDivisionTypes; ++type)
        (type <= 3 ? _nArmyCount : _nNavyCount) += row.byType[type];
    _nNavyCount += row.untyped;

    // Comes after loans, bankruptcy and DetermineMode, so the automatic decisions see the cash and
    // mode of today.
    DailyAutomation();

    if (host)
        if (CQZGameEventServer* server = EventServer())
            server->GoInventionEvent(GetNumber());

    const float worth = _vCash - _vLoan;
    // Compared with the value stored the day before, so it must be set ahead of the next line. An
    // unchanged worth does not count as a rise.
    _bNetWorthRose = worth > _vLastNetWorth;
    _vLastNetWorth = worth;
    return kNotHandled;
}

// --- the month and the year ---

CQZReturnType CQZCountry::handleTimerMonth(CQZTimerEvent* event)
{
    // One point of _vBadboy fades in 24 months. For the local player in a single-player game it
    // takes 48 months at difficulty 3 and 72 from difficulty 4 up.
    float decay = 1.0f / 24.0f;
    if (!CQZGame::IsMultiPlayer() && IsPlayers(*this)) {
        const int difficulty = CQZGame::GetDifficulty();
        if (difficulty == 3)
            decay = 1.0f / 48.0f;
        else if (difficulty >= 4)
            decay = 1.0f / 72.0f;
    }
    _vBadboy = std::max(0.0f, _vBadboy - decay);

    _vMonthlyRP = CalcMonthlyRP(1);
    MakeJealousNeighbours();
    UpdateSubObjects(event);
    PayWarIndemnities();

    if (CQZGame::IsHost())
        if (CQZGameEventServer* server = EventServer()) {
            const int self = GetNumber();
            // Two draws in a row: one month in three gets as far as Fires. With two such provinces
            // and no modifier the factor is 2, so Fires passes about 2 percent of the time, or
            // about 0.7 percent a month overall.
            if (std::rand() % 3 == 0) {
                const float factor = ChanceFactor(*this, 23000) +
                                     0.5f * OwnedWithCorruption(*this, kImmoralBusiness);
                if (Fires(factor, 100))
                    server->GoRandomEventCheckFirst(self, 23000);
            }
            if (std::rand() % 4 == 0) {
                const float factor = ChanceFactor(*this, 22023) +
                                     0.5f * OwnedWithCorruption(*this, kAnarchicBombthrowers);
                if (Fires(factor, 100))
                    server->GoRandomEvent(self, 22023);
            }
            if (std::rand() % 4 == 0) {
                const float factor =
                    ChanceFactor(*this, 22024) + 0.5f * OwnedWithCorruption(*this, kCitizenGuards);
                if (Fires(factor, 100))
                    server->GoRandomEventCheckFirst(self, 22024);
            }
            if (std::rand() % 5 == 0) {
                int weight = 100;
                // The ruling party's policy lowers the weight: 40 instead of 100 means about 0.4
                // percent instead of 1 at a factor of 1.
                switch (GetRulingPolicy(0)) {
                case EP_INTERVENTIONISM:
                    weight = 40;
                    break;
                case EP_STATE_CAPITALISM:
                    weight = 20;
                    break;
                case EP_PLANNED_ECONOMY:
                    weight = 0;
                    break;
                default:
                    break;
                }
                if (Fires(ChanceFactor(*this, 23071), weight))
                    server->GoRandomEventCheckFirst(self, 23071);
            }
        }

    const QZReformType reforms[] = {
        REFORM_VOTING_RIGHTS, REFORM_PRESS_RIGHTS,       REFORM_POLITICAL_PARTIES,
        REFORM_TRADE_UNIONS,  REFORM_PUBLIC_MEETINGS,    REFORM_MAXIMUM_WORKHOURS,
        REFORM_MINIMUM_WAGES, REFORM_SAFETY_REGULATIONS, REFORM_UNEMPLOYMENT_SUBSIDIES,
        REFORM_HEALTH_CARE,   REFORM_PENSION_FUNDS,
    };
    float prestige = 0;
    // A reform with no current entry adds nothing. The sum is a yearly rate in tenths, so a total
    // of 12 brings 0.1 prestige a month.
    for (const QZReformType type : reforms)
        if (const CReform* reform = MapCurrent(type))
            prestige += reform->_vThird;
    _vPrestige += prestige / 120.0f;

    float consciousness = _vTotalConsciousness / 10.0f;
    // Primitive countries move at a fifth of the pace: a total consciousness of 6 raises plurality
    // by 0.0005 a month, or by 0.0001 when primitive.
    if (_bPrimitive)
        consciousness /= 5.0f;
    _vPlurality = std::clamp(_vPlurality + consciousness / 1200.0f, 0.0f, 1.0f);

    if (CQZGame::IsHost()) {
        SpawnConstitutionChange();
        SpawnPartySystemChange();
    }
    Analyze();
    CalculateTechIndAndEcoLevel();
    return kNotHandled;
}

CQZReturnType CQZCountry::handleTimerYear(CQZTimerEvent* event)
{
    GameView().MapChanged(CGameView::kMapRepaint);
    _pLedger->UpdateYear();
    // Halved each year, besides being cleared on any day the country borrows.
    _vStateBonds /= 2;
    UpdateSubObjects(event);
    return kNotHandled;
}

// --- the main loop's tick ---

CQZReturnType CQZCountry::handleTimerTickLoop(CQZGenericEvent* event)
{
    // Looked up from the ID on every tick, so the pointer follows a change of _RulingParty or of
    // the object behind it.
    _pRulingParty = CIdentity::GetObjectFromID(_RulingParty);
    if (IsPlayers(*this))
        SendWornFleetsHome(*this);
    UpdateList(_UnitList, event);
    return kNotHandled;
}

// --- the game's start ---

void CQZCountry::PlaceScenarioFactories()
{
    // Each factory either moves into the state of its province or is merged into one of the same
    // type there, so this needs the states to exist already.
    for (auto& owned : _Factories) {
        CBuilding* building = owned.get();
        const CProvince* province = ProvinceNumbered(building->_nLocation);
        if (province == nullptr || province->GetOwner() != GetNumber() ||
            province->_pState == nullptr)
            AssertRelease("Factory set in other country... for %s in (%d)",
                          CCountryDB::IDToName(GetNumber()), building->_nLocation);
        CState* state = province->_pState;
        CBuilding* same = nullptr;
        for (CBuilding* factory : state->_Factories)
            if (factory->_nType == building->_nType)
                same = factory;
        if (same != nullptr) {
            // Levels are added up: a level 2 and a level 1 factory become one of level 3. The
            // merged building stays in _Factories and is destroyed by the clear below.
            same->SetLevel(same->_fLevel + building->_fLevel);
            continue;
        }
        // From here on the factory belongs to a state and no longer to a single province.
        building->_nLocation = 0;
        if (building->_pOwner == nullptr)
            building->_pOwner = this;
        // Ownership passes to the state's list of plain pointers; whoever removes the factory from
        // there must delete it, as DailyBankruptcy does.
        state->_Factories.Append(owned.release());
    }
    // Destroys the merged buildings; the entries that were released are empty by now.
    _Factories.clear();
}

void CQZCountry::StartingPools()
{
    // Pools are worked out only if both are zero. A scenario that sets either of them keeps both
    // as given.
    if (_vManpower == 0 && _vLeadership == 0) {
        for (int number : _OwnedProvinces) {
            const CProvince* province = ProvinceNumbered(number);
            if (province == nullptr)
                continue;
            for (const CPop* pop : province->_Pops) {
                if (pop->_nWorkforce == kOfficerWorkforce)
                    _vLeadership += GetSizeForManPower(pop->_vSize);
                else if (pop->_nWorkforce == kSoldierWorkforce)
                    _vManpower += GetSizeForManPower(pop->_vSize);
            }
        }
        // Leaders and divisions that already exist are charged to the pools, 20 for a leader and
        // 10 for a division, whether it waits in _Divisions or serves in a unit. A pool of 50 with
        // 7 divisions would fall to -20 and is then held at 0.
        _vLeadership -= 20.0f * static_cast<float>(_Leaders.size());
        _vManpower -= 10.0f * static_cast<float>(_Divisions.size());
        for (const CQZUnit* unit : _UnitList)
            _vManpower -= 10.0f * static_cast<float>(unit->GetUnitSize());
        _vManpower = std::max(0.0f, _vManpower);
        _vLeadership = std::max(0.0f, _vLeadership);
    }
    // Each good's trade amount starts at the stock in hand, or at 10 where there is none.
    for (int good = 1; good < kGoodSlots; ++good)
        _pTradeDeal->_vAmount[good] = _vResources[good] > 0 ? _vResources[good] : 10.0f;
}

// Weakens the land divisions evenly when they need more manpower than the country has. It relies
// on CalcMaxManPower having run, since a negative _vMaxManpower is the shortage it works from.
void CQZCountry::ScaleStartingDivisions()
{
    if (_vMaxManpower >= 0)
        return;
    const float deficit = -_vMaxManpower;
    std::vector<CDivision*> land;
    for (const CQZUnit* unit : _UnitList)
        if (!unit->isNavalUnit())
            for (CDivision* division : unit->_Divisions)
                if (division->IsLand())
                    land.push_back(division);
    for (const auto& division : _Divisions)
        if (division->IsLand())
            land.push_back(division.get());
    float cost = 0;
    for (const CDivision* division : land)
        cost += division->GetManpowerBuildCost();
    // With next to no manpower tied up in land divisions there is nothing to scale, and the
    // division below would have no usable divisor.
    if (cost <= 0.001f)
        return;
    // A shortage of 20 against a cost of 100 gives 0.8, so a strength of 100 becomes 80. If the
    // shortage exceeds the cost, the factor stops at 0.001 and no strength turns negative.
    const float factor = std::max(0.001f, 1.0f - deficit / cost);
    for (CDivision* division : land)
        division->SetStrength(division->_vStrength * factor);
    // The strengths have changed, so the maximum is worked out again before anyone reads it.
    CalcMaxManPower();
}

// Sets the country up when a game begins, new or loaded. States are generated before the factories
// are placed, since these are looked up through each province's state, and the states' values
// follow once the factories are in.
CQZReturnType CQZCountry::handleGameStarted(CQZGenericEvent* event)
{
    SetCapital();
    if (IsPlayers(*this))
        RefreshFogOfWar();
    GenerateStates();
    PlaceScenarioFactories();
    for (const auto& state : _States) {
        state->CalculateValues();
        state->CalcUnemployed();
        state->AddAllUnemployed(true);
        // The type is used as an index, so one outside the array is not counted. Fractions of a
        // level are cut off.
        for (const CBuilding* building : state->_Factories)
            if (building->_nType >= 0 && building->_nType < kBuildingTypes)
                _nBuildingSize[building->_nType] += static_cast<int>(building->_fLevel);
    }
    CalculateDistances();
    RefreshKnowledge();
    if (CNetwork::IsConnected() && !CNetwork::IsHost())
        CNetwork::DisableCheckForPlayers();
    // True for a new game, including one without any scenario information. It guards the steps
    // below that would otherwise alter values loaded from a save.
    const bool fresh = gGlobal._pScenarioInfo == nullptr || !gGlobal._pScenarioInfo->_bSaved;
    for (CQZUnit* unit : _UnitList) {
        unit->SetCorrectSprite();
        bool low = false;
        // A saved game keeps the morale it was saved with, as it keeps its pools.
        for (CDivision* division : unit->_Divisions)
            if (fresh && division->_vElan < 0.001f) {
                // Raises morale only to a tiny positive value, so a division does not begin the
                // game at zero.
                division->_vElan = 0.001f;
                low = true;
            }
        if (low)
            unit->RefreshStatusBar();
    }
    UpdateSubObjects(event);
    CProvince::UpdateAllSupply(this);
    Init();
    if (CQZGame::IsHost())
        if (CQZGameEventServer* server = EventServer())
            server->ScheduleNextRandomEvent(GetNumber());
    if (fresh)
        StartingPools();
    CalcPopSize();
    CalcMaxManPower();
    // The daily gain is not held to the cap: a saved game keeps what it was saved with, or a
    // reloaded game would be another one.
    if (fresh)
        AddLeadership(0);
    // Placed after CalcMaxManPower, whose result decides whether there is a shortage. Country 296
    // is never scaled.
    if (fresh && GetNumber() != 296)
        ScaleStartingDivisions();
    // Adding nothing still holds the pool to its cap, and it comes after the scaling because that
    // works out the maximum again.
    if (fresh)
        AddManPower(0);
    LimitSliders();
    SetMilneed();
    _vMonthlyRP = CalcMonthlyRP(1);
    CalcMonthlyReformsCost();
    return kNotHandled;
}

// --- the flag ---

void CQZCountry::InitSprites()
{
    GameView().CountryPicturesChanged(*this);
    const bool local = IsPlayers(*this);
    if (local)
        GameView().ShieldChanged();
    // The units of any country are handed their country again, while the shield and the small flag
    // are refreshed only for the local player.
    for (CQZUnit* unit : _UnitList)
        unit->SetCountry(this);
    if (local)
        GameView().SmallFlagChanged();
}

CQZReturnType CQZCountry::handleFlagName(CQZFlagNameEvent* event)
{
    const char* name = event->GetRecord()->flagName;
    // The length is bounded by the field's size, so a name that fills it without a closing zero is
    // still read correctly; the temporary string then supplies the terminator.
    SetFlagNameExtension(
        std::string(name, strnlen(name, sizeof event->GetRecord()->flagName)).c_str());
    // Follows the new extension, so the pictures are refreshed with the changed flag name in
    // place.
    InitSprites();
    return kHandled;
}
