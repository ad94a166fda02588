/*
 * Picks names for divisions and units that their country does not use yet. ParseUnitNames fills a
 * table of historical names by country and division type; a division takes the first free one from
 * its list and, once that is used up, a numbered name built from translated text. These searches,
 * and the one for whole units, run through CSeries, which asks the country's _UsedNames where to
 * start and tells it where the first free name was found. GenerateName sends its result out as a
 * rename event rather than writing it to the unit.
 */
#include "country/country.h"
#include "country/country_db.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "military/development.h"
#include "military/division.h"
#include "military/division_names.h"
#include "military/servers.h"
#include "military/unit.h"
#include "platform/win32/stricmp.h"
#include "script/excel_parse.h"
#include "script/new_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

CQZNameBase (*CQZUnitServer::_DivisionNameBase)[kDivisionTypes] = nullptr;

namespace {

// Made when first needed and kept for the whole run, as the leader names are: 7,425 lists.
CQZNameBase (*NameTable())[kDivisionTypes]
{
    if (CQZUnitServer::_DivisionNameBase == nullptr)
        CQZUnitServer::_DivisionNameBase = new CQZNameBase[kCountryCount][kDivisionTypes];
    return CQZUnitServer::_DivisionNameBase;
}

// Holds the result of GetDivisionName, so each call overwrites the name the one before returned.
char gGeneratedName[256];

const char* Text(const char* key)
{
    return TextStrings.GetString(key);
}

// The last digit picks the key, except that 11, 12 and 13 take a TH form, and n % 100 extends this
// to 111 or 212. So 21 gives 1ST, while 11 and 111 give 1TH. n must not be negative, as it indexes
// kKeys.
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

// Ignores case; a null on either side counts as different, so a missing tag never matches.
bool Same(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && stricmp(a, b) == 0;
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
        // The number is not trusted by itself: the check below turns it back into a tag and
        // compares that with the one read.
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

// Without a country no name counts as used, so a search stops at its first candidate that is not
// skipped.
bool CQZUnitServer::DoNameExist(const CQZCountry* country, const char* name)
{
    return country != nullptr && country->_UsedNames.Contains(*country, name);
}

namespace {

// A search along a series of names, each free one answered first: it starts where the
// country's index knows every earlier one to be in use, and tells the index where it stopped.
class CSeries {
public:
    // Format and arguments make the key under which the index keeps this series, so two searches
    // share progress only when their keys are equal. Refresh runs before Start, because start_ is
    // read once and kept. A null country leaves start_ at 0 and nothing to report to.
    __attribute__((format(printf, 3, 4))) CSeries(const CQZCountry* country, const char* format,
                                                  ...)
        : country_(country)
    {
        va_list args;
        va_start(args, format);
        std::vsnprintf(key_, sizeof key_, format, args);
        va_end(args);
        if (country_ != nullptr) {
            country_->_UsedNames.Refresh(*country_);
            start_ = country_->_UsedNames.Start(key_);
        }
    }
    // The index's place wins only when it lies beyond first: a numbered series with nothing known
    // starts at 1, not 0.
    int Start(int first) const { return start_ > first ? start_ : first; }
    bool InUse(const char* name) const { return CQZUnitServer::DoNameExist(country_, name); }
    void Stop(int at) const
    {
        if (country_ != nullptr)
            country_->_UsedNames.Reached(key_, at);
    }

private:
    const CQZCountry* country_;
    char key_[512];
    int start_ = 0;
};

bool Skipped(const std::vector<std::string>& skip, const char* name)
{
    for (const std::string& other : skip)
        if (strcasecmp(other.c_str(), name) == 0)
            return true;
    return false;
}

// The chosen name: a historical one from the table, or a numbered one made in the buffer.
const char* PickDivisionName(const CQZCountry* country, int type, int quality,
                             const std::vector<std::string>& skip, char (&buffer)[256])
{
    // The numbered names below take over when there is no table, when type or country is out of
    // range, or when every listed name is in use or skipped.
    const auto& names = CQZUnitServer::_DivisionNameBase;
    if (country != nullptr && type >= 0 && type < kDivisionTypes && names != nullptr &&
        country->GetNumber() >= 0 && country->GetNumber() < kCountryCount) {
        const CQZNameBase& list = names[country->GetNumber()][type];
        const CSeries historical(country, "list %d", type);
        // The index learns only of names truly in use: a skipped one is still free.
        int firstFree = -1;
        // With A in use, B free but skipped and C free, C is returned while the index is told 1,
        // the place of B. Telling it 2 would hide B from later searches.
        for (int i = historical.Start(0); i < list.GetCount(); ++i) {
            if (historical.InUse(list.Get(i)))
                continue;
            if (firstFree < 0)
                firstFree = i;
            if (!Skipped(skip, list.Get(i))) {
                historical.Stop(firstFree);
                return list.Get(i);
            }
        }
        historical.Stop(firstFree < 0 ? list.GetCount() : firstFree);
    }
    // Land types, those below DIV_FIRST_NAVAL, end in a word for quality 0 to 3; other types and
    // qualities keep the plain DIVISION text.
    const char* last = Text("DIVISION");
    if (type >= 0 && type < DIV_FIRST_NAVAL) {
        static const char* const kQualities[] = {"DIV_REGULARS", "DIV_RESERVES", "DIV_COLONIALS",
                                                 "DIV_NATIVES"};
        if (quality >= 0 && quality <= 3)
            last = Text(kQualities[quality]);
    }
    const char* shortName = CDivision::GetShortName(TARQDivisionType(type));
    if (shortName == nullptr)
        shortName = "";
    const CSeries numbered(country, "numbered %s. %s", shortName, last);
    int firstFree = -1;
    for (int n = numbered.Start(1);; ++n) {
        std::snprintf(buffer, sizeof buffer, "%d%s %s. %s", n, Text(OrdinalKey(n)), shortName,
                      last);
        if (numbered.InUse(buffer))
            continue;
        if (firstFree < 0)
            firstFree = n;
        if (!Skipped(skip, buffer)) {
            numbered.Stop(firstFree);
            return buffer;
        }
    }
}

// The numbered name n for the unit, cut to the length a unit's name may have.
void FormatUnitName(const CQZUnit& unit, int n, char (&name)[256])
{
    // Size 6 and up makes an army or a fleet, 5 and below a corps or a squadron.
    const bool large = unit.GetUnitSize() > 5;
    const char* key = unit.isNavalUnit() ? (large ? "UNITNAMEFLEET" : "UNITNAMESQUADRON")
                                         : (large ? "UNITNAMEARMY" : "UNITNAMECORPS");
    std::snprintf(name, sizeof name, "%d%s %s", n, Text(OrdinalKey(n)), Text(key));
    // Cut before the name is compared with those in use, so the comparison sees the form a unit
    // can really carry.
    name[kUnitNameLength] = '\0';
}

} // namespace

const char* CQZUnitServer::GetDivisionName(const CQZCountry* country, int type, int quality)
{
    static const std::vector<std::string> kNone;
    char buffer[256];
    const char* name = PickDivisionName(country, type, quality, kNone, buffer);
    std::snprintf(gGeneratedName, sizeof gGeneratedName, "%s", name);
    return gGeneratedName;
}

// Returns its own copy, made before the local buffer goes out of scope, so unlike
// GetDivisionName's result it outlasts the next call.
std::string ChooseDivisionName(const CQZCountry* country, int type, int quality,
                               const std::vector<std::string>& skip)
{
    char buffer[256];
    return PickDivisionName(country, type, quality, skip, buffer);
}

std::string CQZUnitServer::UnitName(const CQZUnit& unit, int n)
{
    char name[256];
    FormatUnitName(unit, n, name);
    return name;
}

void CQZUnitServer::GenerateName(CQZUnit* unit)
{
    if (unit == nullptr)
        return;
    const CQZCountry* country = unit->_nOwner >= 0 && unit->_nOwner < kCountryCount
                                    ? CQZCountry::_pCountry[unit->_nOwner]
                                    : nullptr;
    char name[256];
    // Number 0 is not handed out as a name; it only gives the text that keys the series, so that
    // the number tried does not change the key.
    FormatUnitName(*unit, 0, name);
    const CSeries series(country, "unit %s", name);
    for (int n = series.Start(1);; ++n) {
        FormatUnitName(*unit, n, name);
        if (!series.InUse(name)) {
            series.Stop(n);
            break;
        }
    }
    PostGlobalEvent(new CQZRenameObjectEvent(
        CQZEVT_RENAME_OBJECT,
        StaticID(CQZID(kCountryKind, static_cast<unsigned long>(unit->_nOwner))), unit->GetID(),
        name));
}
