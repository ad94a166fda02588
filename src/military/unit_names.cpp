#include "country/country.h"
#include "country/country_db.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "military/development.h"
#include "military/division.h"
#include "military/servers.h"
#include "military/unit.h"
#include "platform/win32/stricmp.h"
#include "script/excel_parse.h"
#include "ui/new_text.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

CQZNameBase (*CQZUnitServer::_DivisionNameBase)[kDivisionTypes] = nullptr;

namespace {

// Made when first needed and kept for the whole run, as the leader names are: 7,425 lists.
CQZNameBase (*NameTable())[kDivisionTypes]
{
    if (CQZUnitServer::_DivisionNameBase == nullptr)
        CQZUnitServer::_DivisionNameBase = new CQZNameBase[kCountryCount][kDivisionTypes];
    return CQZUnitServer::_DivisionNameBase;
}

char gGeneratedName[256];

const char* Text(const char* key)
{
    return TextStrings.GetString(key);
}

const char* OrdinalKey(int n)
{
    static const char* const kKeys[] = {"0TH", "1ST", "2ND", "3RD", "4TH",
                                        "5TH", "6TH", "7TH", "8TH", "9TH"};
    const int hundred = n % 100;
    if (hundred == 11)
        return "1TH";
    if (hundred == 12)
        return "2TH";
    if (hundred == 13)
        return "3TH";
    return kKeys[n % 10];
}

bool Same(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && stricmp(a, b) == 0;
}

// The letter case that stricmp ignores.
std::string Folded(const char* name)
{
    std::string folded(name != nullptr ? name : "");
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// Every name the country uses, folded: one walk, then each candidate is one look-up.
std::unordered_set<std::string> UsedNames(const CQZCountry* country)
{
    std::unordered_set<std::string> used;
    if (country == nullptr)
        return used;
    for (const CQZUnit* unit : country->_UnitList) {
        used.insert(Folded(unit->GetName()));
        for (const CDivision* division : unit->_Divisions)
            used.insert(Folded(division->GetName()));
    }
    for (const auto& development : country->_Developments)
        used.insert(Folded(development->GetName()));
    for (const auto& division : country->_Divisions)
        used.insert(Folded(division->GetName()));
    return used;
}

} // namespace

void CQZUnitServer::ParseUnitNames()
{
    CExcelParse table("db\\unitnames.csv");
    const int rows = table.CountRows();
    for (int row = 0; row < rows; ++row) {
        char tag[256];
        char type[256];
        char name[256];
        table.parse_string(tag);
        table.parse_string(type);
        table.parse_string(name);
        const CQZCountryID country = CCountryDB::TagToID(tag);
        int number = 0;
        if (std::strcmp(type, "BB") == 0)
            number = 4;
        else if (std::strcmp(type, "CV") == 0)
            number = 11;
        else
            number = std::atoi(type);
        // The row's numbers index the table: a type or tag it has no place for is left out.
        if (number < 0 || number >= kDivisionTypes || !Same(CCountryDB::IDToTag(country), tag)) {
            std::fprintf(stderr,
                         "unitnames.csv: row %d skipped: no country \"%s\" or type \"%s\"\n",
                         row + 1, tag, type);
            continue;
        }
        NameTable()[country][number].Add(name);
    }
}

bool CQZUnitServer::DoNameExist(const CQZCountry* country, const char* name)
{
    if (country == nullptr)
        return false;
    for (const CQZUnit* unit : country->_UnitList) {
        if (Same(unit->GetName(), name))
            return true;
        for (const CDivision* division : unit->_Divisions) {
            if (Same(division->GetName(), name))
                return true;
        }
    }
    for (const auto& development : country->_Developments) {
        if (Same(development->GetName(), name))
            return true;
    }
    for (const auto& division : country->_Divisions) {
        if (Same(division->GetName(), name))
            return true;
    }
    return false;
}

namespace {

// Whether a name is in use: the first few questions walk the country's names, later ones ask
// a set of them made once.
class CNamesInUse {
public:
    explicit CNamesInUse(const CQZCountry* country) : country_(country) {}
    bool operator()(const char* name)
    {
        if (asked_++ < kWalks)
            return CQZUnitServer::DoNameExist(country_, name);
        if (!built_) {
            used_ = UsedNames(country_);
            built_ = true;
        }
        return used_.count(Folded(name)) != 0;
    }

private:
    static constexpr int kWalks = 4;
    const CQZCountry* country_;
    std::unordered_set<std::string> used_;
    bool built_ = false;
    int asked_ = 0;
};

} // namespace

const char* CQZUnitServer::GetDivisionName(const CQZCountry* country, int type, int quality)
{
    CNamesInUse inUse(country);
    if (country != nullptr && type >= 0 && type < kDivisionTypes && _DivisionNameBase != nullptr &&
        country->GetNumber() >= 0 && country->GetNumber() < kCountryCount) {
        const CQZNameBase& list = _DivisionNameBase[country->GetNumber()][type];
        for (int i = 0; i < list.GetCount(); ++i) {
            if (!inUse(list.Get(i)))
                return list.Get(i);
        }
    }
    const char* last = Text("DIVISION");
    if (type >= 0 && type < DIV_FIRST_NAVAL) {
        static const char* const kQualities[] = {"DIV_REGULARS", "DIV_RESERVES", "DIV_COLONIALS",
                                                 "DIV_NATIVES"};
        if (quality >= 0 && quality <= 3)
            last = Text(kQualities[quality]);
    }
    const char* shortName = CDivision::GetShortName(TARQDivisionType(type));
    for (int n = 1;; ++n) {
        std::snprintf(gGeneratedName, sizeof gGeneratedName, "%d%s %s. %s", n, Text(OrdinalKey(n)),
                      shortName != nullptr ? shortName : "", last);
        if (!inUse(gGeneratedName))
            return gGeneratedName;
    }
}

std::string CQZUnitServer::UnitName(const CQZUnit& unit, int n)
{
    const bool large = unit.GetUnitSize() > 5;
    const char* key = unit.isNavalUnit() ? (large ? "UNITNAMEFLEET" : "UNITNAMESQUADRON")
                                         : (large ? "UNITNAMEARMY" : "UNITNAMECORPS");
    char name[256];
    std::snprintf(name, sizeof name, "%d%s %s", n, Text(OrdinalKey(n)), Text(key));
    return std::string(name).substr(0, kUnitNameLength);
}

void CQZUnitServer::GenerateName(CQZUnit* unit)
{
    if (unit == nullptr)
        return;
    const CQZCountry* country = unit->_nOwner >= 0 && unit->_nOwner < kCountryCount
                                    ? CQZCountry::_pCountry[unit->_nOwner]
                                    : nullptr;
    CNamesInUse inUse(country);
    std::string name;
    for (int n = 1;; ++n) {
        name = UnitName(*unit, n);
        if (!inUse(name.c_str()))
            break;
    }
    PostGlobalEvent(new CQZRenameObjectEvent(
        CQZEVT_RENAME_OBJECT,
        StaticID(CQZID(kCountryKind, static_cast<unsigned long>(unit->_nOwner))), unit->GetID(),
        name.c_str()));
}
