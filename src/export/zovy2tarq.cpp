/*
 * Turns the running game's world into a scenario text file for another game. Run loads five
 * tables, maps source provinces and country tags to their targets, builds province, country and
 * alliance records, prints them into m_Out and writes that text in one go at the end. Targets go
 * to whoever comes first, tracked in _ProvinceOwners and _ProvinceControllers, so the order of the
 * passes and of the countries within them decides who gets a shared one. Building the countries
 * and printing them draw from the same generator, so that order also shapes the random results.
 */
#include "export/zovy2tarq.h"

#include "country/country.h"
#include "engine/date.h"
#include "engine/file.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/log.h"
#include "engine/player_session.h"
#include "engine/settings.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/war.h"
#include "script/new_text.h"
#include "ui/message_box.h"
#include "world/party.h"
#include "world/province.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

namespace {

// The world totals and the alliance search start here and so leave out country 0, the number that
// stands for no owner in a province.
constexpr int kFirstCountry = 1;
constexpr int kBoxSeconds = 10;
constexpr int kFascist = 6;
constexpr int kCommunist = 5;

// Null for an id out of range as well as for an empty slot, so ids read from game objects can be
// passed in unchecked, but the result has to be tested.
const CQZCountry* CountryAt(int id)
{
    return id >= 0 && id < kCountryCount ? CQZCountry::_pCountry[id] : nullptr;
}

// An unknown key gives an empty string, which the callers read as a country with no counterpart.
// Unlike operator[], this adds nothing to the map.
std::string Lookup(const std::map<std::string, std::string>& map, const std::string& key)
{
    const auto it = map.find(key);
    return it != map.end() ? it->second : std::string();
}

bool IsWater(const CProvince& province)
{
    return province._nTopology == 5 || province._nTopology == 6;
}

// Gives -1 when the ruling party's id does not lead to a party, which matches neither ideology
// constant.
int Ideology(const CQZCountry& country)
{
    const auto* party =
        dynamic_cast<const CParty*>(CIdentity::GetObjectFromID(country._RulingParty));
    return party != nullptr ? party->_nIdeology : -1;
}

// The lowest-ranked country (the lower id among equals) that passes the test, or null.
template <typename Test>
const CQZCountry* BestRanked(Test test)
{
    const CQZCountry* best = nullptr;
    for (int id = 0; id < kCountryCount; ++id) {
        const CQZCountry* country = CountryAt(id);
        if (country != nullptr && test(*country) &&
            (best == nullptr || country->GetCurrentRank() < best->GetCurrentRank()))
            best = country;
    }
    return best;
}

// The country leads the first alliance of the world's list that holds it.
bool LeadsOwnAlliance(const CQZCountry& country)
{
    const CQZCountryID id = country.GetNumber();
    for (CQZObj* object : gGlobal._Alliances) {
        const auto* alliance = dynamic_cast<const CQZAlliance*>(object);
        if (alliance != nullptr && alliance->IsParticipant(id))
            return alliance->GetLeader() == id;
    }
    return false;
}

// Appends to bytes, so the caller passes an empty string. An empty file is still a success; false
// means the file could not be opened.
bool ReadFile(const char* name, std::string& bytes)
{
    FILE* file = fopen_fixed(name, "rb");
    if (file == nullptr)
        return false;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    std::fclose(file);
    return true;
}

// Makes every missing folder of the game file name's folder part.
void MakeFolders(const std::string& path)
{
    // Works from the outside in, since mkdir makes one level at a time: for "a/b/c.txt" it handles
    // "a" and then "a/b". The part after the last slash is left alone. A failed mkdir is not
    // reported here; it shows when the file itself cannot be written.
    for (size_t at = path.find('/'); at != std::string::npos; at = path.find('/', at + 1)) {
        const std::string folder = FileSystemPathOf(path.substr(0, at).c_str());
        struct stat info {};
        if (!folder.empty() && stat(folder.c_str(), &info) != 0)
            mkdir(folder.c_str(), 0755);
    }
}

// Makes an export repeatable: the same game date gives the same seed. Year 1900 with a day value
// of 32 gives 760032, and while the day value stays below 400 no two dates share a seed. Without a
// date the seed is 1.
uint32_t SeedOfToday()
{
    const CDate* date = CQZGame::GetCurrentDate();
    if (date == nullptr)
        return 1;
    return static_cast<uint32_t>(date->year) * 400u + static_cast<uint32_t>(date->GetJulianDays());
}

void ShowBox(const std::string& text)
{
    new CMessageBox(TextStrings.GetString("EXPORT"), text.c_str(), kBoxSeconds);
}

} // namespace

CZovy2Tarq::CZovy2Tarq(const char* path) : CZovy2Tarq(path, Inputs()) {}

// The whole export runs inside the constructor. A failure is reported and leaves m_bSucceeded
// unset; it is not thrown from here.
CZovy2Tarq::CZovy2Tarq(const char* path, const Inputs& inputs)
{
    Run(path, inputs);
}

CZovy2Tarq::~CZovy2Tarq() = default;

void CZovy2Tarq::Run(const char* path, const Inputs& inputs)
{
    // Each message goes to the log, and then either to the caller's function or, without one, to a
    // box on screen.
    const auto report = [&](const std::string& text) {
        superdebug("export: %s\n", text.c_str());
        if (inputs.report)
            inputs.report(text);
        else
            ShowBox(text);
    };
    // The position gives the meaning: 0 is technology, 1 provinces, 2 countries, 3 research teams
    // and 4 dead teams. This must match kExportTableFiles and whatever the caller passes in.
    std::string tables[5];
    for (int i = 0; i < 5; ++i) {
        // Bytes handed in come first, then file names handed in, then the game's own names. The
        // first table that cannot be opened ends the run before any record is built or the output
        // file touched.
        if (inputs.tables != nullptr) {
            tables[i] = inputs.tables[i];
        } else if (const char* name =
                       inputs.files != nullptr ? inputs.files[i] : kExportTableFiles[i];
                   !ReadFile(name, tables[i])) {
            // The box's text shows no backslash.
            std::string shown = name;
            std::replace(shown.begin(), shown.end(), '\\', '/');
            char text[512];
            std::snprintf(text, sizeof text, "excel file '%s' not found", shown.c_str());
            report(text);
            return;
        }
    }
    // m_pRandom is what the rest of the export uses. A generator passed in stays the caller's,
    // while one made here is owned by m_pOwnRandom. It has to be set before the country records
    // are built, as they draw from it.
    if (inputs.random != nullptr) {
        m_pRandom = inputs.random;
    } else {
        m_pOwnRandom = std::make_unique<CExportRandom>(SeedOfToday());
        m_pRandom = m_pOwnRandom.get();
    }

    _TechTable = ReadTechTable(tables[0]);
    // The world totals come first because each province record is built from them.
    _vTotalPopulation = 0;
    _vWorldIndustrialScore = 0;
    for (int id = kFirstCountry; id < kCountryCount; ++id) {
        const CQZCountry* country = CountryAt(id);
        if (country == nullptr)
            continue;
        _vTotalPopulation += ExportPopSizes(*country).total;
        const float score = ExportIndustrialScore(*country);
        // A negative score is left out so that it cannot lower the world's sum.
        if (score > 0)
            _vWorldIndustrialScore += score;
    }
    _vICScale = 1900.0f;
    _ProvinceTable = ReadProvinceTable(tables[1]);
    _CountryMap = ReadCountryTable(tables[2]);
    const CQZCountry* russia = CountryAt(25);
    // Set after the table is read, so that it replaces the table's row, and before the first
    // lookup of a tag. Country 25 becomes SOV under government 4 and RUS otherwise.
    _CountryMap["RUS"] =
        russia != nullptr && static_cast<int>(russia->_nGovernment) == 4 ? "SOV" : "RUS";
    _TechTeamTable = ReadTechTeamTable(tables[3]);
    _DeadTechTeams = ReadDeadTechTeams(tables[4]);

    // A null path becomes an empty name. Backslashes are turned round because MakeFolders splits
    // the path at forward slashes.
    std::string file = path != nullptr ? path : "";
    for (char& c : file) {
        if (c == '\\')
            c = '/';
    }

    // Claims are settled before the country pass, which then finds those targets taken. The tags
    // they are filed under come from the map, so the RUS entry must already be in place.
    _ClaimsByTag = CalcUnclaimedProvinces(_CountryMap, _ProvinceTable, _ClaimedProvinces);
    CreateNewProvinceData();
    CreateNewCountryData();
    CreateNewAllianceData();
    PrintHeader();
    PrintGlobalData();
    PrintMap();
    WriteNewProvinceData();
    PrintNewCountryData();

    // The folders must exist before the file is opened in them. The text is complete in memory by
    // now, and success is recorded only once Commit has accepted it.
    MakeFolders(file);
    CAtomicFile out(file.c_str(), "w");
    out.Write(m_Out.data(), m_Out.size());
    if (!out.Commit()) {
        report("file '" + file + "' cannot be written");
        return;
    }
    m_bSucceeded = true;
}

// The targets of one source province, or null, with a log line, when the number lies outside the
// provinces or the table. A row that exists can still be empty, so callers that take its front
// test for that too. The pointer leads into _ProvinceTable and holds as long as the table is not
// changed.
const std::vector<int>* CZovy2Tarq::RowOf(int source) const
{
    if (source < 0 || source >= kProvinceCount ||
        source >= static_cast<int>(_ProvinceTable.targets.size())) {
        superdebug("export: province %d is beyond the province table, skipped\n", source);
        return nullptr;
    }
    return &_ProvinceTable.targets[static_cast<size_t>(source)];
}

int CZovy2Tarq::FirstTargetOf(int source) const
{
    // RowOf does the range check for both lists, which relies on first being as long as targets. 0
    // means there is no target.
    return RowOf(source) != nullptr ? _ProvinceTable.first[static_cast<size_t>(source)] : 0;
}

// Gives the targets of provinces that have a claimant but no owner to the claimant's tag. The
// first row to name a target wins: if rows 10 and 11 both list 500, row 10's claimant gets it.
// Besides the returned lists it fills claimedProvinces, which PrintMap reads later, and
// _ProvinceOwners.
std::map<std::string, std::vector<int>>
CZovy2Tarq::CalcUnclaimedProvinces(const std::map<std::string, std::string>& countryMap,
                                   const CProvinceTable& provinceTable,
                                   std::set<int>& claimedProvinces)
{
    std::map<std::string, std::vector<int>> claims;
    // The table may be shorter or longer than the list of provinces, so the smaller of the two is
    // the limit.
    const int rows = std::min(kProvinceCount, static_cast<int>(provinceTable.targets.size()));
    for (int i = 0; i < rows; ++i) {
        const CProvince* province = CProvince::GetProvince(i);
        if (province == nullptr || province->GetOwner() != 0 || province->GetClaimant() == 0)
            continue;
        const CQZCountry* claimant = CountryAt(province->GetClaimant());
        if (claimant == nullptr)
            continue;
        // A claimant missing from the map gives an empty tag. Its targets still count as claimed
        // for later rows, but their owner stays empty, which the country pass reads as free.
        const std::string tag = Lookup(countryMap, claimant->GetTag());
        for (int t : provinceTable.targets[static_cast<size_t>(i)]) {
            const auto owner = _ProvinceOwners.find(t);
            if ((owner != _ProvinceOwners.end() && !owner->second.empty()) ||
                claimedProvinces.count(t) != 0)
                continue;
            claims[tag].push_back(t);
            claimedProvinces.insert(t);
            _ProvinceOwners[t] = tag;
        }
    }
    return claims;
}

void CZovy2Tarq::CreateNewProvinceData()
{
    const int rows = std::min(kProvinceCount, static_cast<int>(_ProvinceTable.targets.size()));
    for (int i = 0; i < rows; ++i) {
        const std::vector<int>& row = _ProvinceTable.targets[static_cast<size_t>(i)];
        const CProvince* province = CProvince::GetProvince(i);
        if (province == nullptr || row.empty())
            continue;
        for (int t : row) {
            CProvinceData record(t, i, *province, _vICScale, _vTotalPopulation,
                                 _vWorldIndustrialScore, static_cast<int>(row.size()));
            // Several source provinces can share a target. The first makes the record and later
            // ones add just manpower and IC: with 4 and 3 IC the target ends at 7, while
            // everything else, such as _nSource, stays the first row's.
            const auto [it, added] = _ProvinceRecords.emplace(t, record);
            if (!added) {
                it->second._vManpower += record._vManpower;
                it->second._vIC += record._vIC;
            }
        }
    }
}

// Fills one record per tag, going through the countries by id, so the lower id gets a target that
// two countries could take. It needs the claims and the province records, because it skips targets
// already owned and adds bases, forts and points to the records.
void CZovy2Tarq::CreateNewCountryData()
{
    std::map<std::string, std::vector<int>> occupiedBy;
    for (int id = 0; id < kCountryCount; ++id) {
        const CQZCountry* country = CountryAt(id);
        if (country == nullptr)
            continue;
        const std::string tag = Lookup(_CountryMap, country->GetTag());
        if (tag.empty())
            continue;
        CCountryData built(*country, _CountryMap, _TechTable.technologies, _TechTable.flags,
                           *m_pRandom);
        built._Tag = tag;
        _ExportedTags.insert(tag);
        size_t at = 0;
        // Two countries can map to the same tag. The first one's record is kept and the one just
        // built is dropped, but the provinces and units of the later country still go into the
        // kept record.
        while (at < _CountryRecords.size() && _CountryRecords[at]._Tag != tag)
            ++at;
        if (at == _CountryRecords.size())
            _CountryRecords.push_back(std::move(built));
        // The reference holds for the rest of this pass because nothing is added to
        // _CountryRecords before the next country.
        CCountryData& record = _CountryRecords[at];

        for (int p : country->_OwnedProvinces) {
            const std::vector<int>* row = RowOf(p);
            if (row == nullptr)
                continue;
            for (int t : *row) {
                // operator[] may add an empty entry here, which does no harm, since an empty tag
                // and a missing one both mean free.
                if (t > 0 && _ProvinceOwners[t].empty()) {
                    record._OwnedProvinces.insert(t);
                    _ProvinceOwners[t] = tag;
                }
            }
        }
        for (int p : country->_NationalProvinces) {
            // National provinces are not exclusive, so the same target can appear under several
            // countries.
            if (const std::vector<int>* row = RowOf(p))
                record._NationalProvinces.insert(row->begin(), row->end());
        }
        for (int p : country->_ControlledProvinces) {
            const std::vector<int>* row = RowOf(p);
            const CProvince* province = CProvince::GetProvince(p);
            if (row == nullptr || province == nullptr)
                continue;
            bool occupied = false;
            std::string occupier;
            // Decides whether an enemy stands in the province. Units this country controls are
            // passed over, and of the others the last in the list decides, since each one sets the
            // answer anew.
            for (const CQZUnit* unit : province->_Units) {
                const int controller = unit->GetController();
                if (controller == id)
                    continue;
                occupied = controller >= 0 && controller < kCountryCount &&
                           country->_pDiplomacy->_Relations[controller]._bAtWar;
                if (occupied) {
                    const CQZCountry* enemy = CountryAt(controller);
                    occupier = enemy != nullptr ? Lookup(_CountryMap, enemy->GetTag()) : "";
                }
            }
            for (int t : *row) {
                if (t <= 0 || !_ProvinceControllers[t].empty())
                    continue;
                // Occupied targets are parked under the enemy's tag because that country's record
                // may not exist yet; the loop at the end hands them over. _ProvinceControllers
                // gets this country's own tag even then: it marks the target as settled and does
                // not name the occupier.
                if (occupied)
                    occupiedBy[occupier].push_back(t);
                else
                    record._ControlledProvinces.insert(t);
                _ProvinceControllers[t] = tag;
            }
        }
        // Has to follow the loop over owned provinces, since units are placed by looking up who
        // owns the targets.
        CreateNewUnitData(record._Units, *country);
        if (!record._OwnedProvinces.empty()) {
            // A provisional capital, the first entry of the owned set, used unless the real
            // capital qualifies below. A record marked as without provinces is later left out of
            // the output unless its tag is REB.
            record._nCapital = *record._OwnedProvinces.begin();
            record._bWithoutProvinces = false;
        } else {
            record._bWithoutProvinces = true;
        }
        const int c = country->_nCapital;
        // The country's real capital counts if at least one of its targets went to this tag;
        // otherwise the provisional one stays.
        if (const std::vector<int>* row = c > 0 ? RowOf(c) : nullptr) {
            bool owned = false;
            for (int t : *row)
                owned = owned || _ProvinceOwners[t] == tag;
            if (owned) {
                const int first = FirstTargetOf(c);
                record._nCapital = first;
                const auto it = _ProvinceRecords.find(first);
                const CProvince* capital = CProvince::GetProvince(c);
                if (it != _ProvinceRecords.end()) {
                    // The capital's extras are added to what the province record already has. A
                    // coastal capital of a country at rank 3 gains 5 naval base, 2 land fort, 5 IC
                    // and 20 points; an inland one at rank 12 gains no base and 10 points.
                    it->second._nNavalBase += capital != nullptr && capital->_bCoastal ? 5 : 0;
                    it->second._nLandFort += 2;
                    it->second._vIC += 5.0f;
                    it->second._nPoints += country->GetCurrentRank() <= 8 ? 20 : 10;
                }
            }
        }
        // Makes sure a country with a coast has a naval base. This runs after the capital's extras
        // because a coastal capital already meets the need. Otherwise the first owned target whose
        // source province is coastal gets a base of 5, and a landlocked country gets none.
        bool hasBase = false;
        for (int t : record._OwnedProvinces) {
            const auto it = _ProvinceRecords.find(t);
            hasBase = hasBase || (it != _ProvinceRecords.end() && it->second._nNavalBase > 0);
        }
        if (!hasBase) {
            for (int t : record._OwnedProvinces) {
                const auto it = _ProvinceRecords.find(t);
                if (it == _ProvinceRecords.end())
                    continue;
                const CProvince* source = CProvince::GetProvince(it->second._nSource);
                if (source != nullptr && source->_bCoastal) {
                    it->second._nNavalBase = 5;
                    break;
                }
            }
        }
    }
    // All records exist by now, so each occupier can be given its targets. Those of an occupier
    // without a record are not handed to anyone.
    for (CCountryData& record : _CountryRecords) {
        const auto it = occupiedBy.find(record._Tag);
        if (it != occupiedBy.end())
            record._ControlledProvinces.insert(it->second.begin(), it->second.end());
    }
}

// Places each unit on the first target of its location that the unit's owner holds, or on the
// row's first target if there is none. With a row of 12, 15 and 18 and an owner holding 15 and 18,
// the unit goes to 15. Units whose location has no targets are left out.
void CZovy2Tarq::CreateNewUnitData(std::vector<CUnitData>& units, const CQZCountry& country)
{
    for (const CQZUnit* unit : country._UnitList) {
        const std::vector<int>* row = RowOf(unit->_nLocation);
        if (row == nullptr || row->empty())
            continue;
        const CQZCountry* owning = CountryAt(unit->_nOwner);
        const std::string owner = owning != nullptr ? Lookup(_CountryMap, owning->GetTag()) : "";
        int target = row->front();
        for (int t : *row) {
            const auto it = _ProvinceOwners.find(t);
            if (it != _ProvinceOwners.end() && it->second == owner) {
                target = t;
                break;
            }
        }
        units.emplace_back(*unit, target);
    }
    // A second pass, since it also covers units left out above. Divisions with extra 9 or 10 are
    // collected under the tag of the unit's owner, which need not be this country, and are printed
    // later as air divisions.
    for (const CQZUnit* unit : country._UnitList) {
        const CQZCountry* owning = CountryAt(unit->_nOwner);
        const std::string owner = owning != nullptr ? Lookup(_CountryMap, owning->GetTag()) : "";
        for (const CDivision* division : unit->_Divisions) {
            if (division->_nExtra == 9 || division->_nExtra == 10)
                _DivisionRecords[owner].emplace_back(*division);
        }
    }
}

// A relation is worth writing when its partner exists, maps to a tag and had a record built for
// it. REB is ruled out by name. This relies on _ExportedTags being complete, so it is of use only
// after the country pass.
bool CZovy2Tarq::CheckIfRelationIsValid(const CQZDipRelation& relation) const
{
    const CQZCountry* partner = CountryAt(relation._nCountry);
    if (partner == nullptr)
        return false;
    const std::string tag = Lookup(_CountryMap, partner->GetTag());
    return !tag.empty() && _ExportedTags.count(tag) != 0 && tag != "REB";
}

// Chooses the leaders of the three large alliances and then of the others. It needs the exported
// tags, so it follows the country pass.
void CZovy2Tarq::CreateNewAllianceData()
{
    CAllianceDataManager& manager = _AllianceManager;
    manager._TagMap = _CountryMap;
    const auto democratic = [](const CQZCountry& country) {
        const int government = static_cast<int>(country._nGovernment);
        return government == 0 || government == 1;
    };
    const CQZCountry* allies = CountryAt(69);
    // Country 69 leads the Allies as long as it is ranked 9 or better and has government 0 or 1.
    // If not, the best ranked country with such a government takes over, and if there is none,
    // country 69 keeps the place where it exists.
    if (allies == nullptr || allies->GetCurrentRank() > 9 || !democratic(*allies)) {
        if (const CQZCountry* best = BestRanked(democratic))
            allies = best;
    }
    if (allies != nullptr)
        manager.SetLeader("Allies", *allies, _ExportedTags);
    // Sets up one alliance around a usual leader. If that country is gone the alliance is not made
    // at all. If it has another ideology the best ranked country with the right one leads, and the
    // usual leader stays when there is no such country.
    const auto great = [&](int id, int ideology, const char* name) {
        const CQZCountry* leader = CountryAt(id);
        if (leader == nullptr)
            return;
        if (Ideology(*leader) != ideology) {
            if (const CQZCountry* best = BestRanked([ideology](const CQZCountry& country) {
                    return Ideology(country) == ideology;
                }))
                leader = best;
        }
        manager.SetLeader(name, *leader, _ExportedTags);
    };
    great(30, kFascist, "Axis");
    great(25, kCommunist, "Comintern");
    int n = 0;
    for (int id = kFirstCountry; id < kCountryCount; ++id) {
        const CQZCountry* country = CountryAt(id);
        if (country == nullptr || !LeadsOwnAlliance(*country))
            continue;
        // n moves on just for countries that lead an alliance, so the names run without gaps:
        // Alliance10, Alliance11 and so on.
        manager.SetLeader("Alliance" + std::to_string(n + 10), *country, _ExportedTags);
        ++n;
    }
}

void CZovy2Tarq::PrintHeader()
{
    m_Out += "name = \"The Road to War (1936) Converted From Meridane\" saved = ENG header = { \n";
    m_Out += "name = \"Grand Campaign\" \n";
    m_Out += "which = \"1.0\" \n";
    m_Out += "tutorial = no \n";
    m_Out += "startdate =  { year = 1936 month = january day = 0 hour = 1 } \n";
    m_Out += "combat = no \nfree = yes \noptionmode = 0 \n";
    // Without a settings object the header falls back to 1 for aggressiveness and 2 for
    // difficulty.
    const int aggressiveness = gpSettings != nullptr ? gpSettings->GetRecord().aiAggressiveness : 1;
    const int difficulty = gpSettings != nullptr ? gpSettings->GetRecord().difficulty : 2;
    Appendf(m_Out, "set_ai_aggresive = %d \nset_difficulty = %d \n", aggressiveness, difficulty);
    m_Out += "set_gamespeed = 3 \nshare_country = 0 \n";
    m_Out += "selectable = {";
    for (const CCountryData& record : _CountryRecords)
        Appendf(m_Out, " %s ", record._Tag.c_str());
    m_Out += " } \n";
    m_Out += "id = { type = 4712 id = 4039 } \n";
    PrintTopCountriesAndPlayer();
    m_Out += "} \n";
}

void CZovy2Tarq::PrintTopCountriesAndPlayer()
{
    // One place for each rank from 0 to 9. A rank nobody holds stays 0, and when two countries
    // share a rank the higher id replaces the lower.
    std::vector<int> list(10, 0);
    for (int id = 0; id < kCountryCount; ++id) {
        const CQZCountry* country = CountryAt(id);
        if (country == nullptr)
            continue;
        const int rank = country->GetCurrentRank();
        if (rank >= 0 && rank <= 9)
            list[static_cast<size_t>(rank)] = id;
    }
    const int player = GetLocalPlayerCountry();
    // The player's country has to be on the list, so when it is missing it takes the last place,
    // that of rank 9.
    if (std::find(list.begin(), list.end(), player) == list.end()) {
        list.pop_back();
        list.push_back(player);
    }
    std::set<std::string> written;
    for (int id : list) {
        const CQZCountry* country = CountryAt(id);
        if (country == nullptr)
            continue;
        const std::string tag = Lookup(_CountryMap, country->GetTag());
        // Two ids can lead to one tag, so the set keeps a country's block from being written
        // twice.
        if (tag.empty() || !written.insert(tag).second)
            continue;
        const char* t = tag.c_str();
        Appendf(m_Out, "%s = { \n\tsongs = \"\" \n\tdesc = \"%s_DESC\" \n", t, t);
        Appendf(m_Out, "\tpicture = \"scenarios\\data\\propaganda_%s.bmp\" \n", t);
        Appendf(m_Out, "\tcountrytactics = \"%s_DESC\" \n} \n", t);
    }
}

void CZovy2Tarq::PrintGlobalData()
{
    m_Out += "event = \"db\\events\\RandomEvents.txt\"\n";
    m_Out += "event = \"db\\events\\SC Events.txt\"\n";
    m_Out += "event = \"db\\events\\SD Events.txt\"\n";
    m_Out += "globaldata={ \nstartdate={\nyear=1936\nmonth=january\nday=6 \nhour=0 \n} \n"
             "enddate = { \nyear = 1954 \nmonth = january \nday = 0 \nhour = 0 \n} \n"
             "rules = { \nproduction = yes \ndiplomacy = yes \ntechnology = yes \n"
             "convoy = yes \nintelligence = yes \n} \n";
    // Ids 1 to 3 belong to the three named alliances, so the others are numbered from 4 in the
    // order they are listed.
    int number = 4;
    for (const auto& [name, members] : _AllianceManager._Alliances) {
        if (name == "Allies")
            m_Out += "allies = { id = { type = 15000 id = 1 } defensive = no participant = {";
        else if (name == "Axis")
            m_Out += "axis = { id = { type = 15000 id = 2 } defensive = no participant = {";
        else if (name == "Comintern")
            m_Out += "comintern = { id = { type = 15000 id = 3 } defensive = no participant = {";
        else
            Appendf(m_Out,
                    "alliance = { id = { type = 15000 id = %d } defensive = no participant = {",
                    number++);
        for (const std::string& tag : members)
            Appendf(m_Out, " %s ", tag.c_str());
        m_Out += "}\n}\n";
    }
    // The wars are printed before the closing brace because they belong inside the globaldata
    // block.
    PrintWarData();
    m_Out += "}\n";
}

void CZovy2Tarq::PrintWarData()
{
    // A war without an alliance on one side gets an empty list of participants, which keeps the
    // braces balanced.
    const auto side = [&](const CQZAlliance* alliance) {
        if (alliance == nullptr)
            return;
        for (CQZCountryID id : alliance->_Participants) {
            const CQZCountry* country = CountryAt(id);
            const std::string tag =
                country != nullptr ? Lookup(_CountryMap, country->GetTag()) : "";
            Appendf(m_Out, " %s ", tag.c_str());
        }
    };
    for (CQZObj* object : gGlobal._Wars) {
        const auto* war = dynamic_cast<const CQZWar*>(object);
        if (war == nullptr)
            continue;
        // Each war is written with the same fixed dates; those of the game's war are not read.
        m_Out += "war = {date = {\nyear = 1940 \nmonth = september \nday = 21 \nhour = 8 \n} \n"
                 "enddate = { \nyear = 1942 \nmonth = january \nday = 13 \nhour = 5 \n} \n";
        m_Out += " attackers = { defensive = no participant = {";
        side(war->_pAttackers);
        m_Out += "} }\n";
        m_Out += " defenders = { defensive = no participant = {";
        side(war->_pDefenders);
        m_Out += "} }\n";
        m_Out += "}\n";
    }
}

void CZovy2Tarq::PrintMap()
{
    // The map starts with every province and then takes out the targets of land that has neither
    // owner nor claimant. A target that such a province shares with a claimed one stays in, which
    // is why the claims must be settled before this runs.
    m_Out += "map = {\nyes = all";
    const int rows = std::min(kProvinceCount, static_cast<int>(_ProvinceTable.targets.size()));
    for (int i = 0; i < rows; ++i) {
        const CProvince* province = CProvince::GetProvince(i);
        if (province == nullptr || province->GetOwner() != 0 || province->GetClaimant() != 0 ||
            IsWater(*province))
            continue;
        for (int t : _ProvinceTable.targets[static_cast<size_t>(i)]) {
            if (_ClaimedProvinces.count(t) == 0)
                Appendf(m_Out, " no = %d ", t);
        }
    }
    m_Out += "}\n";
}

void CZovy2Tarq::WriteNewProvinceData()
{
    for (const auto& [id, record] : _ProvinceRecords) {
        const int target = id;
        const CProvince* source = CProvince::GetProvince(record._nSource);
        // Whether a target is water is judged by the source province its record was made from,
        // which is the first one that led to it.
        if (target == 2609 || (source != nullptr && IsWater(*source)))
            continue;
        // Writes one installation at full strength, with the current size equal to the size.
        const auto installation = [&](const char* block, const char* type, int size) {
            Appendf(m_Out, "\t%s = {\n\t\ttype = %s\n\t\tlocation = %d\n", block, type, target);
            Appendf(m_Out, "\t\tsize = %d \n\t\tcurrent_size = %d \n\t}\n", size, size);
        };
        Appendf(m_Out, " province = {  \nid = %d \n", target);
        if (record._nNavalBase > 0)
            installation("naval_base", "naval_base", record._nNavalBase);
        if (record._nLandFort > 0)
            installation("landfort", "land_fort", record._nLandFort);
        if (record._nNavalBase > 0 || record._nLandFort > 0) {
            // The air base has no value of its own in the record. It is twice the naval base, or
            // twice the land fort where there is no naval base, up to 10: a naval base of 5 gives
            // 10 and a land fort of 2 gives 4.
            const int level = record._nNavalBase > 0 ? record._nNavalBase : record._nLandFort;
            installation("air_base", "air_base", std::min(10, 2 * level));
        }
        const auto sized = [&](const char* block, const char* type, float size) {
            Appendf(m_Out, "\t%s = {\n\t\ttype = %s\n\t\tlocation = %d\n", block, type, target);
            Appendf(m_Out, "\t\tsize = %f \n\t\tcurrent_size = %f \n\t}\n",
                    static_cast<double>(size), static_cast<double>(size));
        };
        if (record._vInfrastructure > 0)
            sized("infra", "infrastructure", record._vInfrastructure);
        // Manpower and IC are written even when they are zero, while infrastructure and points are
        // left out unless positive.
        Appendf(m_Out, "\tmanpower = %f\n", static_cast<double>(record._vManpower));
        if (record._nPoints > 0)
            Appendf(m_Out, "\tpoints = %d\n", record._nPoints);
        sized("ic", "ic", record._vIC);
        m_Out += "}\n";
    }
}

// Writes one block per record, and changes state as it goes: it takes control of claimed targets
// and draws from the generator. The order of the records and of the sections within a block is
// therefore part of the result.
void CZovy2Tarq::PrintNewCountryData()
{
    for (CCountryData& record : _CountryRecords) {
        if (record._bWithoutProvinces && record._Tag != "REB")
            continue;
        Appendf(m_Out, "country = {\n\tTag = %s  \n\tai = \"default.ai\"\n\tai = {\n\twar = %d\n",
                record._Tag.c_str(), record._nWar);
        if (!record._CombatTargets.empty()) {
            m_Out += "\tcombat = {\n";
            for (const std::string& target : record._CombatTargets)
                Appendf(m_Out, "\t\t%s = 100\n", target.c_str());
            m_Out += "\t}\n";
        }
        m_Out += "\t}\n";
        record.Printpolitics(m_Out);
        // operator[] gives a country without claims an empty list, so the loops below need no
        // special case.
        const std::vector<int>& claims = _ClaimsByTag[record._Tag];
        m_Out += "\townedprovinces = { \t";
        for (int t : record._OwnedProvinces)
            Appendf(m_Out, " %d", t);
        for (int t : claims) {
            if (record._OwnedProvinces.count(t) == 0)
                Appendf(m_Out, " %d", t);
        }
        m_Out += "\t} \n";
        m_Out += "\tcontrolledprovinces = { \t";
        for (int t : record._ControlledProvinces)
            Appendf(m_Out, " %d ", t);
        for (int t : claims) {
            // The claimant controls its claimed target only if no country does so already.
            // Entering the tag here keeps a later record from listing the same target again.
            std::string& controller = _ProvinceControllers[t];
            if (controller.empty()) {
                Appendf(m_Out, " %d", t);
                controller = record._Tag;
            }
        }
        m_Out += " \t} \n";
        m_Out += "\t nationalprovinces = { \t";
        for (int t : record._NationalProvinces)
            Appendf(m_Out, " %d", t);
        m_Out += "\t} \n";
        m_Out += "\ttechapps = {\t";
        for (int t : record._Techapps)
            Appendf(m_Out, " %d", t);
        m_Out += "\t} \n";
        if (record._nCapital != 0)
            Appendf(m_Out, "\tcapital = %d\n", record._nCapital);
        if (record._bLargeStockpile)
            m_Out += "energy = 10000\nmetal = 10000\nrare_materials = 5000\noil = 5000\n"
                     "supplies = 5000\nmoney = 70\ntransports = 1000.0000 \nescorts = 200.0000 \n";
        else
            m_Out += "energy = 1000\nmetal = 1000\nrare_materials = 500\noil = 1000\n"
                     "supplies = 1000\nmoney = 70\ntransports = 100.0000 \nescorts = 50.0000 \n";
        // REB has no research teams written for itself. It takes the teams that no living country
        // owns, so that their ids still appear in the output.
        if (record._Tag != "REB") {
            for (CTechTeam& team : record._TechTeams)
                team.Print(m_Out, _TechTeamTable, record._Tag);
        } else {
            for (const auto& [first, last] : _DeadTechTeams) {
                // Both ends of a block belong to it: 100 to 102 gives three teams. The counter is
                // wider than int, so a block that ends at the largest int still ends the loop.
                for (long long id = first; id <= last; ++id)
                    Appendf(m_Out, "\ttech_team = {\n\t id = { type = 10 id = %lld }\n\t}\n", id);
            }
        }
        const auto wings = _DivisionRecords.find(record._Tag);
        if (wings != _DivisionRecords.end()) {
            for (const CDivisionData& wing : wings->second) {
                m_Out += "\tairdivision = {\n\t\tmodel = 0\n\t\tbrigade_model = 0\n";
                if (wing._nExtra == 10) {
                    // This draw is thrown away and the type comes from the lowest bit of the next
                    // one. It still moves the generator on, so removing it would change every
                    // later result. Wings with extra 9 take no draw.
                    m_pRandom->Next();
                    m_Out += (m_pRandom->Next() & 1) != 0 ? "\t\ttype = tactical_bomber\n"
                                                          : "\t\ttype = cas\n";
                } else {
                    m_Out += "\t\ttype = interceptor\n";
                }
                m_Out += "\t\tstrength = 100.0000\n\t\torganisation = 20.0000\n\t}\n";
            }
        }
        // Units take their draws from the same generator after the wings, so the number of bomber
        // wings affects how they are printed.
        for (const CUnitData& unit : record._Units)
            unit.PrintToFile(m_Out, *m_pRandom);
        m_Out += "\tdiplomacy = {  \n";
        for (const CQZDipRelation* relation : record._Relations) {
            if (relation != nullptr && CheckIfRelationIsValid(*relation))
                record.PrintOneRelation(*relation, m_Out);
        }
        m_Out += "\t} \n";
        Appendf(m_Out, "\tmanpower = %f \n\toil = %f \n\tsupplies = %f \n",
                static_cast<double>(record._vManpower), static_cast<double>(record._vOil),
                static_cast<double>(record._vSupplies));
        Appendf(m_Out, "\trare_materials = %f \n\tmetal = %f \n\tenergy =  %f \n",
                static_cast<double>(record._vRareMaterials), static_cast<double>(record._vMetal),
                static_cast<double>(record._vEnergy));
        Appendf(m_Out, "\tmoney =  %f \n\tdissent =  %f \n", static_cast<double>(record._vMoney),
                static_cast<double>(record._vDissent));
        m_Out += " } \n";
    }
}
