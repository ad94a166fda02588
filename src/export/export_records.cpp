/*
 * Turns the live game's provinces, divisions, units and countries into plain records, and some of
 * those into script text for the target game. The constructors read the game objects and compute
 * the exported values; the Print methods append text to a string that the caller holds. A province
 * takes its part of the owner's industrial score, which is summed afresh for each record.
 * CCountryData keeps pointers to the country map and the diplomacy relations, so both must outlive
 * it. Tech teams number themselves through static counters, so countries have to be built one
 * after another.
 */
#include "export/export_records.h"

#include "country/country.h"
#include "engine/identity.h"
#include "history/flags.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/unit.h"
#include "script/ai_prefs.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/port.h"
#include "world/province.h"
#include "world/state.h"
#include "world/workforce.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

// Values of a pop's _nWorkforce, also used as indexes into CPopSizes::byType.
constexpr int kClerks = 4;
constexpr int kCraftsmen = 5;

// Id 0 is in range here, so callers that treat 0 as no owner test for it themselves.
const CQZCountry* CountryAt(int id)
{
    return id >= 0 && id < kCountryCount ? CQZCountry::_pCountry[id] : nullptr;
}

// Unlike country ids, province numbers start at 1: a capital number of 0 gives null and so counts
// as no capital.
const CProvince* ProvinceAt(int number)
{
    return number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

// A missing key yields an empty string and adds nothing to the map.
std::string Lookup(const std::map<std::string, std::string>& map, const std::string& key)
{
    const auto it = map.find(key);
    return it != map.end() ? it->second : std::string();
}

} // namespace

// The unsigned state wraps modulo 2^32. Bits 16 to 30 are returned because the lowest bits of such
// a generator repeat after very short cycles. Seed 1 gives 16838 and then 5758.
int CExportRandom::Next()
{
    m_nState = m_nState * 1103515245u + 12345u;
    return static_cast<int>((m_nState >> 16) & 0x7FFF);
}

void Appendf(std::string& out, const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // A negative count is a formatting error, and out stays as it was.
    if (n < 0)
        return;
    // n leaves out the terminator, so 1023 characters fit and 1024 do not.
    if (n < static_cast<int>(sizeof buffer)) {
        out.append(buffer, static_cast<size_t>(n));
        return;
    }
    // The first pass used up the argument list, hence the second va_start. The extra byte takes
    // the terminator, which is not appended.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    va_start(args, format);
    std::vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    out.append(big.data(), static_cast<size_t>(n));
}

CPopSizes ExportPopSizes(const CQZCountry& country)
{
    CPopSizes sizes;
    for (int number : country._OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        for (const CPop* pop : province->_Pops) {
            const int type = pop->_nWorkforce;
            // A type out of range is left out of total as well, so total stays the sum of the
            // entries. The check protects byType only while kWorkforceTypes is at most 10, the
            // size of that array.
            if (type < 0 || type >= kWorkforceTypes)
                continue;
            sizes.byType[type] += pop->_vSize;
            sizes.total += pop->_vSize;
        }
    }
    return sizes;
}

// The same sums as the country's own score, with each state's infrastructure averaged here
// instead of stored in the state.
float ExportIndustrialScore(const CQZCountry& country)
{
    float factories = 0.0f;
    for (const auto& state : country._States) {
        float sum = 0;
        for (const CProvince* province : *state)
            sum += province->GetInfrastructure();
        // Without the test an empty state would give 0 / 0, and the NaN would run through the
        // whole score.
        const float infrastructure =
            state->IsEmpty() ? 0.0f : sum / static_cast<float>(state->GetSize());
        for (const CBuilding* factory : state->_Factories) {
            if (factory->_bFrozen)
                continue;
            // A pop counts for at least 0.3, and clerks count twice. With infrastructure 0.4, a
            // craftsman pop of 1 and a clerk pop of 2 give 1 + 4 = 5 workers and 5 * 25 * 0.5 =
            // 62.5.
            float workers = 0.0f;
            for (const CPop* pop : *factory)
                workers += std::max(0.3f, pop->_vSize) * (pop->_nWorkforce == kClerks ? 2 : 1);
            factories += workers * 25.0f * (infrastructure + 0.1f);
        }
    }
    const CProvince* capital = ProvinceAt(country._nCapital);
    float resources = 0.0f;
    for (int number : country._OwnedProvinces) {
        const CProvince* province = ProvinceAt(number);
        if (province == nullptr || province->_pRGO == nullptr)
            continue;
        float workers = 0.0f;
        for (const CPop* pop : *province->_pRGO)
            workers += pop->_vSize;
        // Work off the capital's continent counts half; without a valid capital nothing is halved.
        if (capital != nullptr && province->_nContinent != capital->_nContinent)
            workers /= 2;
        // The four listed types weigh ten times as much as the others: infrastructure 0.45 and 4
        // workers give 0.5 * 4 * 2.5 = 5, against 0.5 for another type.
        const int type = province->_pRGO->_nType;
        const bool mine = type == 12 || type == 13 || type == 14 || type == 19;
        resources += (province->GetInfrastructure() + 0.05f) * workers * (mine ? 2.5f : 0.25f);
    }
    const float production = factories + resources;
    // Literacy scales production only, while each owned province adds a flat 0.5. Production 100,
    // literacy 0.5 and 20 provinces give 50 + 10 = 60. The primitive halving comes last and covers
    // both parts, leaving 30.
    float score = production * country._vLiteracy +
                  0.5f * static_cast<float>(country._OwnedProvinces.GetSize());
    if (country._bPrimitive)
        score /= 2;
    return score;
}

// Works in stages: infrastructure, then port and fort, then the owner's economy, returning once
// the later stages do not apply. Fields not reached keep the zeros from the class.
CProvinceData::CProvinceData(int target, int source, const CProvince& province, float icScale,
                             float totalPopulation, float worldScore, int shares)
    : _nTarget(target), _nSource(source)
{
    const CQZCountry* owner = CountryAt(province.GetOwner());
    if (province.GetOwner() == 0)
        owner = nullptr;
    const int rail = province._nRailroadLevel;
    const float x = static_cast<float>(rail - 1) / 5.0f;
    const float infrastructure = x >= 0 ? x : 0.2f;
    // An unowned province with a valid claimant exports its infrastructure alone; one without a
    // claimant still gets its port and fort below.
    if (owner == nullptr && CountryAt(province.GetClaimant()) != nullptr &&
        province.GetClaimant() != 0) {
        _vInfrastructure = infrastructure;
        return;
    }
    if (province._pPort != nullptr)
        _nNavalBase = province._pPort->GetLevel();
    _nLandFort = province.GetLandFortressLevel();
    _vInfrastructure = infrastructure;
    if (owner == nullptr)
        return;
    float weighted = 0.0f;
    float workers = 0.0f;
    for (const CPop* pop : province._Pops) {
        // Pops of an accepted culture weigh thirty times the others: 2 accepted and 4 others give
        // 3 + 0.2 = 3.2.
        weighted += pop->_vSize * (owner->AcceptsCulture(pop->_nCulture) ? 1.5f : 0.05f);
        if (pop->_nWorkforce == kClerks || pop->_nWorkforce == kCraftsmen)
            workers += pop->_vSize;
    }
    // The owner gets icScale by its share of the world score, but at least 10, which is also the
    // result for a zero worldScore. The province then takes its part by clerks and craftsmen: a
    // base of 20 with 3 of the owner's 12 such workers gives 5.
    const float share = worldScore != 0 ? ExportIndustrialScore(*owner) / worldScore : 0.0f;
    const float base = std::max(10.0f, share * icScale);
    const CPopSizes sizes = ExportPopSizes(*owner);
    const float ownerWorkers = sizes.byType[kClerks] + sizes.byType[kCraftsmen];
    float ic = ownerWorkers != 0 ? base * (workers / ownerWorkers) : 0.0f;
    if (ic < 0)
        ic = 0;
    // Points come from the figure before the split, IC and manpower from after it: ic 25 with 2
    // shares gives 7 points and 12.5 IC. A share count below 1 is taken as 1.
    _nPoints = static_cast<int>(ic * 0.3f);
    const float divisor = static_cast<float>(shares > 0 ? shares : 1);
    _vManpower = totalPopulation != 0 ? weighted / totalPopulation * 1524.0f / divisor : 0.0f;
    _vIC = ic / divisor;
}

// _nCounter hands out slots within a country and is zeroed by the CCountryData constructor.
// _nIDCounter is not reset there, so printed ids go on rising from one country to the next.
int CTechTeam::_nCounter = 0;
int CTechTeam::_nIDCounter = 17000;

// Uses up a slot number too, so the next named team's index comes one later.
CTechTeam::CTechTeam()
{
    ++_nCounter;
}

// _nIndex takes the counter before the increment, so the first team after a reset has slot 0.
// Copying a team leaves the counter alone, so teams keep their slots when a vector moves them. A
// skill of 0 is raised to 1.
CTechTeam::CTechTeam(std::string name, int skill, std::vector<std::string> researchTypes,
                     std::string picture)
    : _Name(std::move(name)), _nSkill(skill == 0 ? 1 : skill),
      _ResearchTypes(std::move(researchTypes)), _Picture(std::move(picture)), _nIndex(_nCounter)
{
    ++_nCounter;
}

// Writes nothing and uses no id for REB. It stores the table's name and picture in the team
// itself, which is why it is not const.
void CTechTeam::Print(std::string& out,
                      const std::map<std::string, std::vector<std::string>>& table,
                      const std::string& tag)
{
    if (tag == "REB")
        return;
    const auto row = table.find(tag);
    if (row != table.end() && !row->second.empty()) {
        const std::vector<std::string>& list = row->second;
        // Cells come in pairs of name and picture, so slot 3 reads cells 6 and 7. A row too short
        // for the slot leaves the team's own values, as does the picture "unknown".
        const size_t at = 2 * static_cast<size_t>(_nIndex);
        if (at < list.size())
            _Name = list[at];
        if (at + 1 < list.size() && list[at + 1] != "unknown")
            _Picture = list[at + 1];
    }
    out += "\ttech_team = {\n";
    Appendf(out, "\t\tname = \"%s\"\n", _Name.c_str());
    Appendf(out, "\t\tid = { type = 10 id = %d } \n", _nIDCounter++);
    Appendf(out, "\t\tskill = %d\n", _nSkill);
    out += "\t\tresearch_types = { ";
    for (const std::string& type : _ResearchTypes)
        Appendf(out, " %s", type.c_str());
    out += " }\n";
    Appendf(out, "\t\tpicture =\"%s\"\n", _Picture.c_str());
    out += "\t\tstartyear = 1930\n\t\tendyear = 1970\n\t}\n";
}

// _vMorale is copied from _vOrganisation, which works because the class declares _vOrganisation
// first and members are initialised in that order.
CDivisionData::CDivisionData(const CDivision& division)
    : _Name(division.GetName()), _nModel(division._nModel),
      _nType(static_cast<int>(division._nType)), _nExtra(static_cast<int>(division._nExtra)),
      _vStrength(division._vStrength), _vOrganisation(division.GetOrganisation()),
      _vMorale(_vOrganisation), _vExperience(division._vExperience)
{
}

// The type line follows from _nType, except for type 0, where _nExtra decides.
void CDivisionData::PrintToFile(std::string& out, CExportRandom& random) const
{
    out += "\tdivision = {\n";
    Appendf(out, "\t\tname = \"%s\"\n", _Name.c_str());
    Appendf(out, "\t\tbrigade_model = %d\n", _nModel);
    switch (_nType) {
    case 0:
        if (_nExtra == 1) {
            // The first draw is thrown away and the lowest bit of the second decides. Taking only
            // one would shift every later choice made from the same generator. With seed 1, 16838
            // is dropped and 5758 is even, which gives light_armor.
            random.Next();
            out += (random.Next() & 1) != 0 ? "\t\ttype = armor\n" : "\t\ttype = light_armor\n";
        } else if (_nExtra == 6) {
            out += "\t\ttype = hq\n";
        } else {
            out += "\t\ttype = infantry\n";
            const char* extra = _nExtra == 8   ? "engineer"
                                : _nExtra == 3 ? "police"
                                : _nExtra == 7 ? "armored_car"
                                : _nExtra == 2 ? "artillery"
                                               : nullptr;
            // Other extras leave plain infantry with no extra line.
            if (extra != nullptr)
                Appendf(out, "\t\textra = %s\n\t\tbrigade_model = 1\n", extra);
        }
        break;
    case 1:
        out += "\t\ttype = cavalry\n";
        break;
    case 2:
        out += "\t\ttype = bergsjaeger\n";
        break;
    case 3:
        out += "\t\ttype = militia\n";
        break;
    case 4:
    case 7:
    case 8:
        out += "\t\ttype = battlecruiser\n";
        break;
    case 5:
    case 6:
    case 16:
        out += "\t\ttype = battleship\n";
        break;
    case 9:
    case 10:
    case 12:
        out += "\t\ttype = heavy_cruiser\n";
        break;
    case 11:
        out += "\t\ttype = light_cruiser\n";
        break;
    case 13:
    case 14:
    case 15:
        out += "\t\ttype = carrier\n\t\textra = cag\n";
        break;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        out += "\t\ttype = destroyer\n";
        break;
    case 22:
        out += "\t\ttype = submarine\n";
        break;
    // Unlisted type numbers, negative ones included, become transports.
    default:
        out += "\t\ttype = transport\n";
        break;
    }
    // The cag brigade gets the same level as the carrier's model below: types 13, 14 and 15 give
    // 0, 1 and 2.
    if (_nType == 15)
        out += "\t\tbrigade_model = 2\n";
    else if (_nType == 14)
        out += "\t\tbrigade_model = 1\n";
    else if (_nType == 13)
        out += "\t\tbrigade_model = 0\n";
    // Tells apart source types that share one target type: 4, 7 and 8 are all battlecruisers, with
    // models 0, 1 and 2.
    const int model = (_nType == 6 || _nType == 8 || _nType == 10 || _nType == 15)  ? 2
                      : (_nType == 5 || _nType == 7 || _nType == 9 || _nType == 14) ? 1
                                                                                    : 0;
    Appendf(out, "\t\tmodel = %d\n", model);
    // Also writes the brace that closes the block, so any other line of a division has to come
    // before this call.
    const auto values = [&] {
        Appendf(out, "\t\tstrength = %f\n\t\torganisation = %f\n\t\tMorale = %f\n",
                static_cast<double>(_vStrength), static_cast<double>(_vOrganisation),
                static_cast<double>(_vMorale));
        Appendf(out, "\t\texperience = %f\n\t}\n", static_cast<double>(_vExperience));
    };
    values();
    // Extras 11 to 15 add a destroyer as a second division, with the name, strength and experience
    // of the first.
    if (_nExtra >= 11 && _nExtra <= 15) {
        out += "\tdivision = {\n";
        Appendf(out, "\t\tname = \"%s\"\n", _Name.c_str());
        Appendf(out, "\t\tbrigade_model = %d\n", _nModel);
        out += "\t\ttype = destroyer\n";
        values();
    }
}

CUnitData::CUnitData(const CQZUnit& unit, int location)
    : _Name(unit.GetName()), _nLocation(location), _nPrevProv(location),
      _Kind(unit.isLandUnit() ? "landunit" : "navalunit")
{
    // Types 17 to 21, which would print as destroyers, are dropped. A unit made up only of them
    // ends up without divisions, and PrintToFile then writes nothing for it.
    for (const CDivision* division : unit._Divisions) {
        const int type = static_cast<int>(division->_nType);
        if (type < 17 || type > 21)
            _Divisions.emplace_back(*division);
    }
}

void CUnitData::PrintToFile(std::string& out, CExportRandom& random) const
{
    if (_Divisions.empty())
        return;
    Appendf(out, "\t%s = {\n", _Kind.c_str());
    Appendf(out, "\t\tname = \"%s\"\n", _Name.c_str());
    Appendf(out, "\t\tlocation = %d\n", _nLocation);
    Appendf(out, "\t\tprevprov = %d\n", _nPrevProv);
    out += "\t\tdevelopment= no\n";
    for (const CDivisionData& division : _Divisions)
        division.PrintToFile(out, random);
    out += "\t}\n";
}

// Counts the divisions inside naval units, not the units: a fleet of 5 divisions adds 5.
int GetNumberOfShips(const CQZCountry& country)
{
    int count = 0;
    for (const CQZUnit* unit : country._UnitList) {
        if (unit->isNavalUnit())
            count += unit->_Divisions.GetSize();
    }
    return count;
}

int GetNumberOfType(const CQZCountry& country, int type)
{
    int count = 0;
    for (const CQZUnit* unit : country._UnitList) {
        for (const CDivision* division : unit->_Divisions)
            count += static_cast<int>(division->_nType) == type ? 1 : 0;
    }
    return count;
}

int GetNumberOfExtra(const CQZCountry& country, int extra)
{
    int count = 0;
    for (const CQZUnit* unit : country._UnitList) {
        for (const CDivision* division : unit->_Divisions)
            count += static_cast<int>(division->_nExtra) == extra ? 1 : 0;
    }
    return count;
}

// Starts at 1, so country 0 is passed over, and includes kRebelCountry. The rising id order is
// also the order in which SetLeader adds allies.
std::vector<int> ExportAllies(const CQZCountry& country)
{
    std::vector<int> allies;
    for (CQZCountryID other = 1; other <= kRebelCountry; ++other) {
        if (country.IsAllied(other))
            allies.push_back(other);
    }
    return allies;
}

// _Tag, the three province sets, _Units, _nCapital and _bWithoutProvinces are not filled here and
// keep their defaults. The country's _pDiplomacy must be set.
CCountryData::CCountryData(const CQZCountry& country,
                           const std::map<std::string, std::string>& countryMap,
                           const std::map<int, std::vector<int>>& technologyMap,
                           const std::map<std::string, std::vector<int>>& flagTechnologyMap,
                           CExportRandom& random)
    : _pCountryMap(&countryMap)
{
    _bLargeStockpile = country.GetCurrentIndustrialRank() <= 14;
    const int voting = country._nVotingRights;
    // Voting adds up to 6 and parties up to 4, so the slider stays within 0 to 10.
    _nDemocratic += voting == 1 ? 2 : voting == 2 ? 4 : voting == 3 ? 6 : 0;
    const int parties = country._nPoliticalParties;
    _nDemocratic += parties == 1 ? 2 : parties == 2 ? 4 : 0;
    const int government = static_cast<int>(country._nGovernment);
    if (government == 3 && country.GetCurrentRank() <= 8)
        _nWar = 100;
    for (int number : country._NationalProvinces) {
        const CProvince* province = ProvinceAt(number);
        if (province == nullptr)
            continue;
        const CQZCountry* owner = CountryAt(province->GetOwner());
        // The set holds target tags, so two owners mapped to the same tag count once.
        if (owner != nullptr && province->GetOwner() != 0 && owner != &country)
            _CombatTargets.insert(Lookup(countryMap, owner->GetTag()));
    }
    // Three targets give 45; seven give 105, cut to 100. Government 3 at rank 8 or better already
    // has 100 and keeps it.
    if (_nWar == 0)
        _nWar = 15 * static_cast<int>(_CombatTargets.size());
    _nWar = std::min(_nWar, 100);

    const auto* party =
        dynamic_cast<const CParty*>(CIdentity::GetObjectFromID(country._RulingParty));
    // The cast gives null both for a missing object and for one that is not a CParty; the sliders
    // set in this block then stay 0.
    if (party != nullptr) {
        static const int kLeft[7] = {2, 3, 4, 7, 8, 10, 0};
        if (party->_nIdeology >= 0 && party->_nIdeology < 7)
            _nPoliticalLeft = kLeft[party->_nIdeology];
        _nFreedom += country._bPublicMeetings != 0 ? 3 : 0;
        _nFreedom += country._nPressRights == 1 ? 3 : country._nPressRights == 2 ? 6 : 0;
        _nFreedom += country._nTradeUnions == 3 ? 1 : 0;
        static const int kMarket[4] = {10, 7, 4, 0};
        const int economy = static_cast<int>(party->_nPolicies[0]);
        if (economy >= 0 && economy < 4)
            _nFreeMarket = kMarket[economy];
        // The division is done in float before truncation: a mobilization of 5 against 20 units
        // and pool gives 2.5, stored as 2, where integer division would give 0.
        const int divisor = country._UnitList.GetSize() + country.GetMaxMobPool();
        if (divisor != 0)
            _nProfessionalArmy = static_cast<int>(static_cast<float>(country._nMobilization) /
                                                  static_cast<float>(divisor) * 10.0f);
        static const int kLobby[4] = {10, 7, 4, 0};
        // This policy's values start at 14, so 14 to 17 become 10, 7, 4 and 0.
        const int war = static_cast<int>(party->_nPolicies[4]) - 14;
        if (war >= 0 && war < 4)
            _nDefenseLobby = kLobby[war];
        // Seven allies give 2. Government 1 takes that to -1, which the clamp lifts to 0;
        // government 3 takes it to 12, cut to 10.
        _nInterventionism = static_cast<int>(ExportAllies(country).size()) / 3;
        _nInterventionism += government == 3 ? 10 : government == 1 ? -3 : government == 0 ? -2 : 0;
        _nInterventionism = std::clamp(_nInterventionism, 0, 10);
    }
    // The index in _Relations equals the country id, and the entries point at the live relations.
    for (int id = 0; id < kCountryCount; ++id)
        _Relations.push_back(&country._pDiplomacy->_Relations[id]);

    _vManpower = 65.0f + (country._vManpower > 0 ? country._vManpower : 0.0f);
    _vOil = 499.998993f;
    _vSupplies = 499.656586f;
    _vRareMaterials = 500.0f;
    _vMetal = 1000.0f;
    _vEnergy = 1000.0f;
    _vMoney = country._vCash / 100.0f + 100.0f;
    // The negated test also catches NaN. Cash of 5000 gives 150; -5000 gives 50, which is raised
    // to 100.
    if (!(_vMoney >= 100.0f))
        _vMoney = 100.0f;

    for (const CQZID& entry : country._TechApps) {
        const auto it = technologyMap.find(static_cast<int>(entry.number));
        if (it != technologyMap.end())
            _Techapps.insert(it->second.begin(), it->second.end());
    }
    // The same map serves inventions, looked up under id type 7 and only for numbers 0 to 999.
    // _Techapps is a set, so an id granted twice is kept once.
    for (const auto& [number, ids] : technologyMap) {
        if (number <= 999 && number >= 0 &&
            country._Inventions.Contains(CQZID(7, static_cast<unsigned long>(number))))
            _Techapps.insert(ids.begin(), ids.end());
    }
    // Read without making the flag: asking the set for a missing one would add it to the save.
    if (country._pAI != nullptr) {
        for (const auto& [name, ids] : flagTechnologyMap) {
            if (country._pAI->_Flags.GetFlag(name.c_str()) > 0)
                _Techapps.insert(ids.begin(), ids.end());
        }
    }
    _vDissent = 100.0f * country.CalcDeficit();
    // Must come before BuildTechRoster: slots index the country's row in the team table, so they
    // have to start from 0 again.
    CTechTeam::_nCounter = 0;
    _TechTeams = BuildTechRoster(country, random);
}

void CCountryData::Printpolitics(std::string& out) const
{
    out += "policy = {date = {\tyear = 1936\n\tmonth = january\n\tday = 6\n\thour = 0\n}\n";
    Appendf(out, "\tdemocratic = %d\n\tpolitical_left = %d\n\tfreedom = %d\n", _nDemocratic,
            _nPoliticalLeft, _nFreedom);
    Appendf(out, "\tfree_market = %d\n\tprofessional_army = %d\n\tdefense_lobby = %d\n",
            _nFreeMarket, _nProfessionalArmy, _nDefenseLobby);
    Appendf(out, "\tinterventionism = %d\n}\n", _nInterventionism);
}

void CCountryData::PrintOneRelation(const CQZDipRelation& relation, std::string& out) const
{
    const CQZCountry* partner = CountryAt(relation._nCountry);
    if (partner == nullptr || _pCountryMap == nullptr)
        return;
    const std::string tag = Lookup(*_pCountryMap, partner->GetTag());
    // A partner without a target tag gets no block at all.
    if (tag.empty())
        return;
    out += "relation = {\n";
    Appendf(out, "tag = %s \n", tag.c_str());
    Appendf(out, "value = %f\n", static_cast<double>(relation.GetValue()));
    Appendf(out, "frustration = %f\n", static_cast<double>(relation.GetFrustration()));
    if (relation.AmIGuaranteeing()) {
        static const char* const kMonths[12] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
        // Months count from 0. The second modulo keeps negative values inside the table: -1 gives
        // 11, DECEMBER, and 12 gives JANUARY.
        const int month = ((relation._Guaranteed.month % 12) + 12) % 12;
        Appendf(out, "guaranteed = { year = %d month = %s day = %d hour = 0 }\n",
                relation._Guaranteed.year, kMonths[month], relation._Guaranteed.day);
    }
    if (relation._bAccess)
        out += "access = yes\n";
    out += "\n}\n";
}

// Indexing creates empty lists, so the three alliances exist even if no leader is set for them.
CAllianceDataManager::CAllianceDataManager()
{
    _Alliances["Axis"];
    _Alliances["Allies"];
    _Alliances["Comintern"];
}

// _TagMap must be filled first. Only the leader's direct allies join, not the allies of those.
// _Placed is shared by all alliances, so call order matters: a tag stays with the first alliance
// that takes it.
void CAllianceDataManager::SetLeader(const std::string& name, const CQZCountry& country,
                                     const std::set<std::string>& allowed)
{
    const std::string leader = Lookup(_TagMap, country.GetTag());
    // A leader already placed, even as another leader's ally, ends the call and leaves this
    // alliance unchanged.
    if (_Placed[leader])
        return;
    std::vector<std::string>& members = _Alliances[name];
    members.push_back(leader);
    _Placed[leader] = true;
    for (int id : ExportAllies(country)) {
        const CQZCountry* ally = CountryAt(id);
        if (ally == nullptr)
            continue;
        const std::string tag = Lookup(_TagMap, ally->GetTag());
        // The allowed set limits the allies only; the leader joins without this test.
        if (!_Placed[tag] && allowed.count(tag) != 0) {
            members.push_back(tag);
            _Placed[tag] = true;
        }
    }
}
