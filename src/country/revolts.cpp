// Revolts: discontented pops raise rebels, unreliable divisions desert, rebel-held provinces
// form new countries or defect, and a lost capital brings the revolution. The decisions are the
// host's; every machine sees their events.
#include "country/country.h"
#include "country/province_row.h"
#include "country/unit_tally.h"

#include "country/diplomacy_handler_helpers.h"
#include "engine/dynamic_object.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_classes_variable.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "history/game_event_server.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/unit.h"
#include "world/culture.h"
#include "world/ideology.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"
#include "world/workforce.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace {

using diplomacy_handlers::Copy;
using diplomacy_handlers::Live;
using diplomacy_handlers::Today;

// Spans of control are turned into years of 360 days, whatever the calendar says.
constexpr int kDaysPerYear = 360;
// Splits the divisions into 30 groups by identity number, so that a day tests one group.
constexpr int kDesertionCycle = 30;
constexpr int kDesertionOdds = 10000;
// The second throw, out of 100, passes at 0 to 4, which is 5 in 100.
constexpr int kDesertionConfirm = 4;
// The larger modulus halves the chance of a revolt: a risk of 30 is 0.5% here and 1% with the
// other.
constexpr int kAIRevoltModulus = 6000;
constexpr int kRevoltModulus = 3000;
constexpr int kCoreDefectionYears = 10;
constexpr int kDefectionYears = 5;
constexpr float kDiscontent = 9.0f;

// How many provinces ahead a walk over a row of numbers asks for a record's lines.
constexpr std::size_t kProvincesAhead = 6;

// The lines of the record that a revolt check and the rebels' look read first.
void AskForRevoltFields(int number)
{
    if (const CProvince* province = CProvince::GetProvince(number)) {
        __builtin_prefetch(&province->_nController);
        __builtin_prefetch(&province->_nClaimBuilding);
    }
}

constexpr TARQDivisionType kCavalry = static_cast<TARQDivisionType>(1);
constexpr TARQDivisionType kDragoon = static_cast<TARQDivisionType>(2);

CQZID CountryTarget(CQZCountryID number)
{
    // Built from the number alone, so it can also address a country that has only just been asked
    // for.
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

int DaysSince(const CDate& date)
{
    return Today().GetDayNumber() - date.GetDayNumber();
}

bool AtWar(const CQZCountry& country, CQZCountryID other)
{
    // The number indexes the relations unchecked, so callers pass that of a live country.
    return country._pDiplomacy != nullptr && country._pDiplomacy->_Relations[other]._bAtWar;
}

// Out of 10000, by the division's reliability.
int DesertionChance(float reliability)
{
    // The fraction is cut off, so 2.9 counts as 2; from 9 upwards the chance stays at 1.
    switch (static_cast<int>(reliability)) {
    case 0:
        return 1000;
    case 1:
        return 500;
    case 2:
        return 100;
    case 3:
        return 50;
    case 4:
        return 25;
    case 5:
        return 15;
    case 6:
        return 10;
    case 7:
        return 5;
    case 8:
        return 2;
    default:
        return 1;
    }
}

// What a pop of a given work fights as; the factor multiplies the strength that its size gives.
struct RebelTroops {
    TARQDivisionType type;
    QZDivisionQuality quality;
    float factor;
};

RebelTroops TroopsOf(int workforce)
{
    switch (workforce) {
    case WF_ARISTOCRATS:
        return {kCavalry, QUALITY_RESERVE, 3.0f};
    case WF_OFFICERS:
        return {kDragoon, QUALITY_REGULAR, 5.0f};
    case WF_SOLDIERS:
        return {DIV_INFANTRY, QUALITY_REGULAR, 2.0f};
    case WF_FARMERS:
    case WF_LABOURERS:
        return {DIV_INFANTRY, QUALITY_COLONIAL, 1.0f};
    case WF_SLAVES:
        return {DIV_IRREGULAR, QUALITY_NATIVE, 1.0f};
    case WF_CLERGYMEN:
    case WF_CAPITALISTS:
    case WF_CLERKS:
    case WF_CRAFTSMEN:
        return {DIV_INFANTRY, QUALITY_RESERVE, 1.0f};
    default:
        return {DIV_IRREGULAR, QUALITY_RESERVE, 1.0f};
    }
}

// The rebels' units standing in the province.
std::vector<const CQZUnit*> RebelUnitsIn(const CProvince& province)
{
    std::vector<const CQZUnit*> units;
    for (const CQZUnit* unit : province._Units)
        if (unit->_nOwner == kRebelCountry)
            units.push_back(unit);
    return units;
}

void SwitchToCountry(const CQZUnit& unit, CQZCountryID to)
{
    // The unit itself is not touched here: the event carries its identity to the country that
    // takes it over.
    PostGlobalEvent(
        new CQZUnitEvent(CQZEVT_SWITCH_ALLEGIANCE, CountryTarget(to), unit.GetID(), true));
}

// The new division of the receiver joins a new army in the province.
void RaiseDivision(CQZCountry& receiver, const DynamicID& division, const DynamicID& army,
                   TARQDivisionType type, QZCultureType culture, QZDivisionQuality quality,
                   int province, float strength, const DynamicID& pop, bool flag)
{
    receiver.CreateDivision(division, type, EXTRA_NONE, 0, province, culture, quality, 0, strength,
                            pop, flag);
    receiver.CreateArmy(army, province);
    // By identity: inside a day the division is made only after the day.
    receiver.AddDivision(army, division);
}

bool InList(const CList<int>& list, int value)
{
    return list.Contains(value);
}

void FireScriptedEvent(CQZCountryID country, int number)
{
    // Without an event server the scripted event is dropped.
    if (gGlobal._pGameEventServer != nullptr)
        gGlobal._pGameEventServer->GoRandomEvent(country, number);
}

} // namespace

// Runs one country's revolts in order: new risings and desertions, then countries or defections
// out of rebel-held provinces, and last the revolution if the rebels hold the capital. The capital
// is looked up after the second step because that step may change who controls it.
void CQZCountry::RevoltServer()
{
    {
        // The rebels rise after the day, as the other machines see them.
        const CDeferGlobalEvents afterTheDay;
        DoRevoltCheck(this);
    }
    CreateCountriesFromRevolts(false);
    const CProvince* capital = GetCapitalProvince();
    if (capital == nullptr || capital->GetController() != kRebelCountry ||
        GetNumber() == kRebelCountry)
        return;
    // Weighs the provinces outside the colonies on the capital's continent. A province under any
    // foreign controller counts as lost, not just one the rebels hold, and the capital itself is
    // among the lost.
    int own = 0;
    int lost = 0;
    for (const auto& state : _States) {
        if (state->_bColony)
            continue;
        for (const CProvince* province : *state) {
            if (province->_nContinent != capital->_nContinent)
                continue;
            if (province->GetController() == GetNumber())
                ++own;
            else
                ++lost;
        }
    }
    // Either condition is enough: 360 days of a lost capital, or more provinces lost than kept.
    // With 4 kept and 5 lost the revolution comes at once; with 5 and 5 it waits for the days.
    if (DaysSince(capital->_ControlDate) >= kDaysPerYear || own < lost)
        FullRevolution();
}

void CQZCountry::DoRevoltCheck(CQZCountry* country)
{
    // On machines other than the host nothing is thrown, so the random decisions are made once.
    if (country == nullptr || CQZGame::IsTutorial() || !IsRealCountry(country->GetNumber()) ||
        !CQZGame::IsHost())
        return;
    // The lists are kept from day to day so that the check allocates nothing; a check made
    // while one runs takes lists of its own.
    static std::vector<int> s_Controlled;
    static std::vector<CQZUnit*> s_Units;
    static std::vector<CDivision*> s_Divisions;
    static bool s_bBusy = false;
    std::vector<int> ownControlled;
    std::vector<CQZUnit*> ownUnits;
    std::vector<CDivision*> ownDivisions;
    // Only the outermost check uses the kept lists. A nested one would otherwise overwrite the
    // lists that the outer one is still walking.
    const bool outer = !s_bBusy;
    std::vector<int>& controlled = outer ? s_Controlled : ownControlled;
    std::vector<CQZUnit*>& units = outer ? s_Units : ownUnits;
    std::vector<CDivision*>& divisions = outer ? s_Divisions : ownDivisions;
    s_bBusy = true;
    // The kept row holds the list's numbers in its order, without a walk over its nodes.
    const std::vector<int>& row = ControlledRow(*country);
    // Copied because the row is valid only until the list changes, and a province's check may lead
    // to such a change.
    controlled.assign(row.begin(), row.end());
    for (std::size_t i = 0; i < kProvincesAhead && i < controlled.size(); ++i)
        AskForRevoltFields(controlled[i]);
    for (std::size_t i = 0; i < controlled.size(); ++i) {
        // The first six provinces were asked for above; from here each step asks for the one six
        // places on.
        if (i + kProvincesAhead < controlled.size())
            AskForRevoltFields(controlled[i + kProvincesAhead]);
        if (CProvince* province = CProvince::GetProvince(controlled[i]))
            country->RevoltCheck(*province);
    }

    // A division numbered 95 leaves 5 and is tested on days that leave 5 as well.
    const int today = Today().day % kDesertionCycle;
    // All units are gathered before any desertion, since a desertion creates armies.
    units.clear();
    for (CQZUnit* unit : CurrentUnits(*country))
        if (unit->isLandUnit() && unit->_nLocation > 0)
            units.push_back(unit);
    for (CQZUnit* unit : units) {
        // Taken before a division leaves, so that the deserters' army stands where the unit stood.
        const int location = unit->_nLocation;
        // A copy again, since a desertion takes a division away during the walk.
        divisions.clear();
        for (CDivision* division : unit->_Divisions)
            divisions.push_back(division);
        for (CDivision* division : divisions) {
            if (static_cast<int>(division->GetID().number % kDesertionCycle) != today)
                continue;
            // Both throws must succeed: at reliability 0 that is 10% and then 5%, together 0.5%
            // for each test.
            if (std::rand() % kDesertionOdds >= DesertionChance(division->GetReliability()))
                continue;
            if (std::rand() % 100 > kDesertionConfirm)
                continue;
            const CProvince* home = CProvince::GetProvince(division->_nHome);
            // Deserters go to the country that owns their home province. If that is nobody, or the
            // country they are leaving, they join the rebels.
            CQZCountry* receiver = home != nullptr ? Live(home->GetOwner()) : nullptr;
            if (receiver == nullptr || receiver == country)
                receiver = Live(kRebelCountry);
            if (receiver == nullptr)
                break;
            ProcessGlobalEvent(
                new CQZIdentityEvent(CQZEVT_DEFECT_DIVISION, receiver->GetID(), division->GetID()));
            const DynamicID army = CQZDynamicObject::GetUniqueDynamicID();
            // The army has to be created before the division can be added to it by identity.
            receiver->CreateArmy(army, location);
            receiver->AddDivision(army, division);
            // At most one division deserts from a unit in one check.
            break;
        }
    }
    // Only the check that took the kept lists gives them back. The flag must be cleared on every
    // way out, or later checks would allocate lists of their own each time.
    if (outer)
        s_bBusy = false;
}

void CQZCountry::RevoltCheck(CProvince& province)
{
    // The country the pops are discontented with is the controller, or the claimant if no live
    // country controls the province. It sets both the odds and the scores below.
    CQZCountry* reference = Live(province.GetController());
    if (reference == nullptr)
        reference = Live(province.GetClaimant());
    if (reference == nullptr)
        return;
    const float risk = province.GetRevoltRisk();
    // The computer's lower odds apply only in a province that has an owner.
    const int modulus =
        province.GetOwner() != 0 && gCountryControl[reference->GetNumber()] == kControlComputer
            ? kAIRevoltModulus
            : kRevoltModulus;
    // The risk loses its fraction, so anything below 1 never raises a revolt.
    if (std::rand() % modulus >= static_cast<int>(risk))
        return;
    // Picks the single pop with the highest score above 0. Pops already in revolt are passed over,
    // and the first of two equals stays.
    CPop* chosen = nullptr;
    float best = 0.0f;
    for (CPop* pop : province._Pops) {
        if (pop->_Rebel != NOID)
            continue;
        const float score = pop->GetRevoltScore(reference, &province);
        if (score > best) {
            best = score;
            chosen = pop;
        }
    }
    if (chosen == nullptr)
        return;
    CQZCountry* owner = Live(province.GetOwner());
    // In a province held from another live owner the pops rise for that owner; in the country's
    // own provinces they join the rebels.
    CQZCountry* receiver = owner != nullptr && owner != this ? owner : Live(kRebelCountry);
    if (receiver != nullptr)
        RevoltPop(chosen, receiver, province);
}

void CQZCountry::RevoltPop(CPop* pop, CQZCountry* receiver, CProvince& province)
{
    if (pop == nullptr || receiver == nullptr)
        return;
    RebelTroops troops = TroopsOf(pop->_nWorkforce);
    const CQZCountry* owner = Live(province.GetOwner());
    // One primitive side is enough, this country or the owner. Type and quality change, but the
    // factor of the pop's work stays.
    if (_bPrimitive || (owner != nullptr && owner->_bPrimitive)) {
        troops.type = DIV_IRREGULAR;
        troops.quality = QUALITY_NATIVE;
    }
    const DynamicID division = CQZDynamicObject::GetUniqueDynamicID();
    const DynamicID army = CQZDynamicObject::GetUniqueDynamicID();
    // A soldier pop of size 0.1 gives 4 * 0.1 * 2 = 0.8, or 0.2 under the computer. The quarter is
    // taken before the cap, so a pop of size 1 still reaches the full 1 either way.
    float strength = 4.0f * pop->_vSize * troops.factor;
    if (IsComputerControlled())
        strength *= 0.25f;
    strength = std::min(strength, 1.0f);
    RaiseDivision(*receiver, division, army, troops.type,
                  static_cast<QZCultureType>(pop->_nCulture), troops.quality, province.GetNumber(),
                  strength, pop->GetID(), receiver->GetNumber() != kRebelCountry);
    // Ties the pop to its division, which keeps it out of further revolt checks while the mark
    // stands. The identity is known now even if the division is made only after the day.
    pop->_Rebel = division;
}

void CQZCountry::CreateRevolt(int province, QZCultureType culture, TARQDivisionType type)
{
    // Province 0 means none, so nothing is raised there.
    if (gSessionCheats._bNoRevolts || province == 0)
        return;
    CQZCountry* rebels = Live(kRebelCountry);
    if (rebels == nullptr)
        return;
    const DynamicID division = CQZDynamicObject::GetUniqueDynamicID();
    const DynamicID army = CQZDynamicObject::GetUniqueDynamicID();
    // No pop stands behind this division: it gets full strength and no pop identity.
    RaiseDivision(*rebels, division, army, type, culture, QUALITY_RESERVE, province, 1.0f, NOID,
                  false);
}

// Makes at most one country in a call and then returns true; false means that none was made,
// though provinces may have defected. A full revolution skips the waiting time and the coin toss
// for records that allow it, and starts no war.
bool CQZCountry::CreateCountriesFromRevolts(bool fullRevolution)
{
    const CDate today = Today();
    // Most days no province of ours is the rebels'.
    bool rebelHeld = false;
    // This first walk only looks for one rebel-held province, so the lists are copied only on days
    // that need them.
    const std::vector<int>& row = OwnedRow(*this);
    for (std::size_t i = 0; i < kProvincesAhead && i < row.size(); ++i)
        AskForRevoltFields(row[i]);
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i + kProvincesAhead < row.size())
            AskForRevoltFields(row[i + kProvincesAhead]);
        const CProvince* province = CProvince::GetProvince(row[i]);
        if (province != nullptr && province->GetController() == kRebelCountry) {
            rebelHeld = true;
            break;
        }
    }
    if (!rebelHeld)
        return false;
    // Copied because defections during the walk take provinces out of the owned list.
    const std::vector<int> owned = Copy(_OwnedProvinces);
    for (const int number : owned) {
        CProvince* province = CProvince::GetProvince(number);
        // Read again for each province, since control may have changed since the first walk.
        if (province == nullptr || province->GetController() != kRebelCountry)
            continue;
        const std::vector<int32_t> candidates = Copy(province->_RevoltCountries);
        for (const CQZCountryID n : candidates) {
            // Only a number without a live country can arise.
            if (n <= 0 || n >= kCountryCount || Live(n) != nullptr)
                continue;
            const CQZCountryCreationInfo& record = gGlobal._RevoltData[n];
            // Both dates are exclusive: on the record's first date and on its expiry date the
            // country cannot arise.
            if (!record._bRevolt ||
                (record._nExcluded != 0 && Live(record._nExcluded) != nullptr) ||
                !(today > record._Date) || !(record._ExpiryDate > today))
                continue;
            // One rebel-held province of the minimum list is enough; it need not be the province
            // being looked at.
            bool held = false;
            for (const int minimum : record._Minimum) {
                const CProvince* where = CProvince::GetProvince(minimum);
                held = held || (where != nullptr && where->GetController() == kRebelCountry);
            }
            if (!held)
                continue;
            const bool whole = fullRevolution && record._bRevolution;
            if (!whole) {
                // The rebels must have held this province for more than the record's days: with 30
                // days and control since day 100, it can happen from day 131.
                if (!(today.GetDayNumber() > province->_ControlDate.GetDayNumber() + record._nDays))
                    continue;
                // Then an even chance, thrown anew at each call: 0 to 49 passes.
                if (std::rand() % 100 > 49)
                    continue;
            }
            CList<int> provinces;
            // The new country gets the minimum provinces that the rebels hold, and in a full
            // revolution also those that this country still owns.
            for (const int minimum : record._Minimum) {
                const CProvince* where = CProvince::GetProvince(minimum);
                if (where != nullptr && (where->GetController() == kRebelCountry ||
                                         (whole && where->GetOwner() == GetNumber())))
                    provinces.Append(minimum);
            }
            // The extra provinces come along only where the rebels hold them, even in a full
            // revolution.
            for (const int extra : record._Extra) {
                const CProvince* where = CProvince::GetProvince(extra);
                if (where != nullptr && where->GetController() == kRebelCountry)
                    provinces.Append(extra);
            }
            // Read before the event, which may change the province's owner.
            const CQZCountryID parent = province->GetOwner();
            ProcessGlobalEvent(new CQZCreateCountryEvent(CQZEVT_CREATE_COUNTRY, GetID(), n, parent,
                                                         provinces, false, false));
            // Creation may leave a province under rebel control, so control is handed over for
            // those that still are.
            for (const int taken : provinces) {
                const CProvince* where = CProvince::GetProvince(taken);
                if (where != nullptr && where->GetController() == kRebelCountry)
                    ProcessGlobalEvent(
                        new CQZProvEvent(CQZEVT_PROVCHANGECONTROL, CountryTarget(n), taken));
            }
            // The rebel units in those provinces become the new country's, so that it does not
            // start with rebels on its land.
            for (const int taken : provinces)
                if (const CProvince* where = CProvince::GetProvince(taken))
                    for (const CQZUnit* unit : RebelUnitsIn(*where))
                        SwitchToCountry(*unit, n);
            if (!fullRevolution)
                if (CQZCountry* created = Live(n))
                    created->DeclareWar(parent, false);
            return true;
        }
        // Reached only if no candidate formed a country here; the walk then goes on to the next
        // province.
        DefectProvince(*province);
    }
    return false;
}

void CQZCountry::DefectProvince(CProvince& province)
{
    if (province.GetController() != kRebelCountry)
        return;
    const CQZCountryID me = GetNumber();
    // Whole years only: 1799 days are 4 years and too few, 1800 are 5. A national province needs
    // 10 years, or 3600 days.
    const int years = DaysSince(province._ControlDate) / kDaysPerYear;
    const bool core = _NationalProvinces.Contains(province.GetNumber());
    if (years < (core ? kCoreDefectionYears : kDefectionYears))
        return;
    // A province with a capital or under occupation stays, however long the rebels have held it.
    if (province.HasCapital() || province._vOccupation > 0.0f)
        return;
    const int culture = province.GetPrimaryCulture();
    CQZCountry* receiver = nullptr;
    // A neighbour must score at least 1 after the fraction is cut off, and the first of equals
    // stays.
    int best = 0;
    for (int i = 0; i < province._nNeighborCount; ++i) {
        const CProvince* neighbour = CProvince::GetProvince(province._pNeighbors[i].province);
        if (neighbour == nullptr)
            continue;
        CQZCountry* other = Live(neighbour->GetOwner());
        if (other == nullptr || other == this || AtWar(*this, other->GetNumber()))
            continue;
        const CQZCountryCreationInfo& record = gGlobal._RevoltData[other->GetNumber()];
        // An accepted culture (60), a place in the minimum list (30), a national province (25) and
        // a prestige of 150 (1.5) make 116.5, which counts as 116.
        float score = other->AcceptsCulture(culture) ? 60.0f : 10.0f;
        if (InList(record._Minimum, province.GetNumber()))
            score += 30.0f;
        if (InList(record._Extra, province.GetNumber()))
            score += 20.0f;
        if (other->_NationalProvinces.Contains(province.GetNumber()))
            score += 25.0f;
        if (neighbour->GetController() == kRebelCountry)
            score = -1.0f;
        if (other->_vPrestige > 0.0f)
            score += other->_vPrestige / 100.0f;
        const int whole = static_cast<int>(score);
        if (whole > best) {
            best = whole;
            receiver = other;
        }
    }
    // With no fitting neighbour, the first live country on the province's revolt list takes it, if
    // it is not at war with this one.
    if (receiver == nullptr) {
        for (const int32_t candidate : province._RevoltCountries) {
            CQZCountry* other = Live(candidate);
            if (other != nullptr && other != this && !AtWar(*this, candidate)) {
                receiver = other;
                break;
            }
        }
    }
    if (receiver == nullptr || receiver->GetNumber() == me)
        return;
    PerformDefectionOfProvince(receiver, province);
}

void CQZCountry::PerformDefectionOfProvince(CQZCountry* receiver, CProvince& province)
{
    if (receiver == nullptr)
        return;
    // Ownership passes first, then control, and last the rebel units that stand in the province.
    ProcessGlobalEvent(
        new CQZProvEvent(CQZEVT_PROVCHANGEOWNER, receiver->GetID(), province.GetNumber()));
    ProcessGlobalEvent(
        new CQZProvEvent(CQZEVT_PROVCHANGECONTROL, receiver->GetID(), province.GetNumber()));
    for (const CQZUnit* unit : RebelUnitsIn(province))
        SwitchToCountry(*unit, receiver->GetNumber());
}

// Finds the ideology behind the rising, lets every possible country break away, and then reports
// the broken country and fires the scripted event for that ideology. The pops are counted first,
// while their provinces still belong to the country.
void CQZCountry::FullRevolution()
{
    int counts[kIdeologies] = {};
    for (const int number : _OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        for (CPop* pop : province->_Pops) {
            const bool discontent =
                pop->_vConsciousness > kDiscontent && pop->_vMilitancy > kDiscontent;
            // Each pop counts once whatever its size, if it is in revolt or both its values are
            // above 9. The range test keeps the ideology inside the array.
            if ((pop->_Rebel != NOID || discontent) && pop->_nIdeology >= 0 &&
                pop->_nIdeology < kIdeologies)
                ++counts[pop->_nIdeology];
            // The mark is cleared for every pop in the owned provinces, counted or not, so they
            // may rise again later.
            pop->_Rebel = NOID;
        }
    }
    // Stays conservative if no pop counted; between equal counts the lower ideology number wins.
    int winner = ID_CONSERVATIVE;
    int most = 0;
    for (int ideology = 0; ideology < kIdeologies; ++ideology) {
        if (counts[ideology] > most) {
            most = counts[ideology];
            winner = ideology;
        }
    }
    // Stands for every ideology that the switch does not name.
    int event = 23102;
    switch (winner) {
    case ID_LIBERAL:
    case ID_ANARCHO_LIBERAL:
        event = 23101;
        break;
    case ID_FASCIST:
        event = 23104;
        break;
    case ID_SOCIALIST:
    case ID_COMMUNIST:
        event = 23100;
        break;
    default:
        break;
    }
    // Each pass makes a country of a number that had none, so the numbers bound the passes.
    for (int pass = 0; pass < kCountryCount && CreateCountriesFromRevolts(true); ++pass) {}
    ProcessGlobalEvent(new CQZGenericEvent(CQZEVT_COUNTRY_BROKEN, GetID()));
    FireScriptedEvent(GetNumber(), event);
}

// Chooses at most one scripted event from the government, the reforms and the ruling party's
// ideology. The tests run in order and a later one replaces an earlier choice.
void CQZCountry::SpawnConstitutionChange()
{
    // Without a ruling party there is no ideology to judge by, and nothing is fired.
    const auto* ruling = dynamic_cast<const CParty*>(CIdentity::GetObjectFromID(_RulingParty));
    if (ruling == nullptr)
        return;
    const int ideology = ruling->_nIdeology;
    const bool democratic =
        _nGovernment == GOVERNMENT_DEMOCRACY || _nGovernment == GOVERNMENT_CONSTITUTIONAL_MONARCHY;
    int event = 0;
    if (democratic) {
        if (_nVotingRights == 0 && _nPoliticalParties == 0 && _bPublicMeetings == 0) {
            if (ideology == ID_REACTIONARY || ideology == ID_CONSERVATIVE)
                event = 23111;
            else if (ideology == ID_LIBERAL || ideology == ID_ANARCHO_LIBERAL)
                event = 23112;
            else if (ideology == ID_SOCIALIST || ideology == ID_COMMUNIST || ideology == ID_FASCIST)
                event = 23113;
        } else if (_nVotingRights == 3) {
            // With voting rights at 3, conservative, liberal and socialist parties cause no event.
            if (ideology == ID_REACTIONARY || ideology == ID_ANARCHO_LIBERAL ||
                ideology == ID_FASCIST)
                event = 23112;
            else if (ideology == ID_COMMUNIST)
                event = 23113;
        }
    }
    // Matters only for the two governments named below, neither of which is democratic, so it
    // never replaces a choice made above.
    if (_bPublicMeetings != 0 && _nVotingRights >= 1 && _nVotingRights <= 3 &&
        (_nPoliticalParties == 1 || _nPoliticalParties == 2)) {
        if (_nGovernment == GOVERNMENT_MONARCHY)
            event = 23114;
        else if (_nGovernment == GOVERNMENT_PROLETARIAN_DICTATORSHIP)
            event = 23115;
    }
    // Comes last on purpose of the order: a monarchy with public meetings, voting rights 3 and
    // parties 2 has just got 23114 and ends with 23116.
    if (!democratic && _bPublicMeetings != 0 && _nPoliticalParties == 2 && _nVotingRights == 3)
        event = 23116;
    if (event != 0)
        FireScriptedEvent(GetNumber(), event);
}

void CQZCountry::SpawnPartySystemChange()
{
    // Fires when a one-party system meets a party reform other than 0.
    if (_nPartySystem == PARTY_SYSTEM_ONE && _nPoliticalParties != 0)
        FireScriptedEvent(GetNumber(), 23117);
}
