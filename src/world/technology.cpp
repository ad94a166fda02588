/*
 * Loads the technology files into a static tree of groups, areas and applications, and answers
 * what a country may research and what an application brings. Init empties the tree before
 * reading, and Shutdown returns it to a blank state between games. Most queries rest on GetStatus,
 * which compares an object with the country's lists of researched and deactivated identities, the
 * year and the prerequisites. Objects refer to each other by identity, resolved through
 * CTechnologyApp::Find, while the lists of what needs an object are built on first request.
 */
#include "world/technology.h"

#include "country/country.h"
#include "engine/game.h"
#include "engine/reset.h"
#include "history/game_event.h"
#include "script/new_text.h"
#include "script/parser.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kDeactivateCommand = 192;
constexpr size_t kEffectBuffer = 8192;
constexpr size_t kCommandText = 1024;

const CResetRegistration kResetTechnology(ResetStage::kObjects, "technology",
                                          [] { CTechnology::Shutdown(); });

// Without a current date the year is 0, so GetStatus finds any object with a positive year too
// early.
int CurrentYear()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? today->year : 0;
}

// Appends to a text buffer, cutting at its end.
void Append(char* buffer, size_t size, const char* text)
{
    // The buffer must already hold a terminated string, since its length decides where the text
    // goes. Once it is full, further text is dropped without a sign.
    const size_t used = std::strlen(buffer);
    if (used + 1 < size)
        std::snprintf(buffer + used, size - used, "%s", text);
}

template <typename Visit>
void ForEachApplication(Visit&& visit)
{
    for (CTechnology& group : CTechnology::_TechGroups)
        for (CTechnologyArea& area : group._Areas)
            for (CTechnologyApp* app : area._Applications)
                visit(app);
}

} // namespace

// ---- objects -----------------------------------------------------------------------------

CTechnologyObject::~CTechnologyObject() = default;

// The order of the tests decides the answer: an application already researched stays so even if
// its year has not come, and a deactivated one is reported as such before year or prerequisites
// count. Objects that are not applications are tested by year alone. Without a country everything
// is available.
int CTechnologyObject::GetStatus(const CQZCountry* country) const
{
    if (country == nullptr)
        return TECH_AVAILABLE;
    const CTechnologyApp* app = GetAppObject();
    if (app != nullptr) {
        if (country->_TechApps.Contains(GetID()))
            return TECH_RESEARCHED;
        if (country->_Deactivated.Contains(GetID()))
            return TECH_DEACTIVATED;
    }
    if (CurrentYear() < _nYear)
        return TECH_TOO_EARLY;
    if (app != nullptr) {
        // Every prerequisite must be researched; a single missing one is enough to refuse.
        for (const CQZID& required : app->_Required)
            if (!country->_TechApps.Contains(required))
                return TECH_PREREQUISITES_MISSING;
    }
    return TECH_AVAILABLE;
}

// Scans all applications once and keeps the result, so it must first be asked for after all files
// are read, or later applications would be missing. The list belongs to the object and is not for
// the caller to delete.
CList<CQZID>* CTechnologyObject::GetRequiredBy()
{
    if (!_bRequiredByBuilt) {
        _RequiredBy.RemoveAll();
        ForEachApplication([&](const CTechnologyApp* app) {
            if (app->_Required.Contains(GetID()))
                _RequiredBy.Append(app->GetID());
        });
        _bRequiredByBuilt = true;
    }
    return &_RequiredBy;
}

void CTechnologyObject::ForgetRequiredBy()
{
    _RequiredBy.RemoveAll();
    _bRequiredByBuilt = false;
}

// Returns a static buffer that the next call overwrites, whichever object it is for, so a caller
// that needs the text longer must copy it, as GetEffect does.
const char* CTechnologyObject::GetJustEffects(const CQZCountry*) const
{
    static char text[kEffectBuffer];
    text[0] = '\0';
    const CTechnologyApp* app = GetAppObject();
    if (app == nullptr || app->_pEffects == nullptr)
        return text;
    char line[kCommandText];
    for (const CQZCommand* command : *app->_pEffects) {
        line[0] = '\0';
        command->BuildEffectString(line, sizeof line);
        // Skipping empty lines also protects the look at the last character below, which would
        // otherwise read before the start of the line.
        if (line[0] == '\0')
            continue;
        Append(text, sizeof text, line);
        // Some lines end with their own break.
        if (line[std::strlen(line) - 1] != '\n')
            Append(text, sizeof text, "\n");
    }
    return text;
}

const char* CTechnologyObject::GetTriggers(const CQZCountry*) const
{
    // Nothing fills a trigger list, and the scripted events that would name them are not read
    // here: the text stays empty.
    static char text[kEffectBuffer];
    text[0] = '\0';
    return text;
}

const char* CTechnologyObject::GetEffect(const CQZCountry* country)
{
    static char text[kEffectBuffer];
    std::snprintf(text, sizeof text, "%s", GetJustEffects(country));
    Append(text, sizeof text, GetTriggers(country));
    // The heading and names appear only if some application needs this one; an identity that no
    // longer resolves to an application is left out.
    CList<CQZID>* requiredBy = GetRequiredBy();
    if (!requiredBy->IsEmpty()) {
        Append(text, sizeof text, TextStrings.GetString("TECH_ALL"));
        Append(text, sizeof text, "\n");
        for (const CQZID& id : *requiredBy) {
            if (const CTechnologyApp* app = CTechnologyApp::Find(id)) {
                Append(text, sizeof text, app->GetName());
                Append(text, sizeof text, "\n");
            }
        }
    }
    return text;
}

// ---- applications ------------------------------------------------------------------------

CTechnologyApp::CTechnologyApp() = default;
CTechnologyApp::~CTechnologyApp() = default;

// Runs the effects on the host alone, while ExecuteLocal has no such test and runs wherever it is
// called.
void CTechnologyApp::Execute(CQZCountry* country)
{
    if (CQZGame::IsHost() && _pEffects != nullptr)
        _pEffects->Execute(country, nullptr);
}

void CTechnologyApp::ExecuteLocal(CQZCountry* country)
{
    if (_pEffects != nullptr)
        _pEffects->ExecuteLocal(country);
}

// Collects the targets of the deactivating commands in the order of the effects, repeats included;
// without effects the result is empty.
std::vector<int> CTechnologyApp::GetDeactivated() const
{
    std::vector<int> numbers;
    if (_pEffects != nullptr)
        for (const CQZCommand* command : *_pEffects)
            if (command->_nType == kDeactivateCommand)
                numbers.push_back(command->_nWhich);
    return numbers;
}

// The value falls with each country that already has it and is then divided by a factor that is
// larger for small countries. With two holders it is 200 - 100 = 100, and for a country of three
// provinces 100 / 7.5, about 13.3.
float CTechnologyApp::GetTechPrestige(int number, const CQZCountry* country)
{
    // The same number is looked up both as a technology and as an invention; a country holding
    // both counts once.
    const CQZID technology(kTechnologyKind, static_cast<unsigned long>(number));
    const CQZID invention(kGameEventKind, static_cast<unsigned long>(number));
    int holders = 0;
    for (const CQZCountry* other : CQZCountry::_pCountry) {
        if (other != nullptr &&
            (other->_TechApps.Contains(technology) || other->_Inventions.Contains(invention)))
            ++holders;
    }
    float prestige = 200.0f - 50.0f * static_cast<float>(holders);
    if (country != nullptr) {
        const int size = country->_OwnedProvinces.GetSize();
        float factor = 1.0f;
        if (size <= 1)
            factor = 10.0f;
        else if (size == 2)
            factor = 9.0f;
        else if (size == 3)
            factor = 7.5f;
        else if (size == 4)
            factor = 6.0f;
        else if (size == 5)
            factor = 5.0f;
        else if (size < 10)
            factor = 4.0f;
        else if (size < 15)
            factor = 3.0f;
        else if (size < 20)
            factor = 2.0f;
        prestige /= factor;
    }
    // From four holders on the sum is 0 or less, so this floor is what keeps the result at 1.
    return prestige < 1.0f ? 1.0f : prestige;
}

// The kind is checked before the lookup, and the cast yields null for an identity that is unknown
// or belongs to another class, so callers need only test for null.
CTechnologyApp* CTechnologyApp::Find(const CQZID& id)
{
    if (id.type != kTechnologyKind)
        return nullptr;
    auto* object = dynamic_cast<CTechnologyObject*>(CIdentity::GetObjectFromID(id));
    return object != nullptr ? object->GetAppObject() : nullptr;
}

// ---- areas and groups --------------------------------------------------------------------

CTechnologyArea::~CTechnologyArea()
{
    // Only empties the list; the applications themselves are deleted by DeleteApplications.
    _Applications.RemoveAll();
}

void CTechnologyArea::DeleteApplications()
{
    for (CTechnologyApp* app : _Applications)
        delete app;
    _Applications.RemoveAll();
}

CTechnology CTechnology::_TechGroups[kTechGroups];
// The position picks the group: commerce_tech.txt, the third name, fills _TechGroups[2].
const char* const CTechnology::_FileNames[kTechGroups] = {
    "army_tech.txt", "navy_tech.txt", "commerce_tech.txt", "culture_tech.txt", "industry_tech.txt"};

void CTechnology::Init()
{
    // Without this a second Init would add every application to the areas again.
    Shutdown();
    for (int i = 0; i < kTechGroups; ++i) {
        CTechnology& group = _TechGroups[i];
        char path[64];
        std::snprintf(path, sizeof path, "db/tech/%s", _FileNames[i]);
        CQZParser parser(path, "r");
        for (;;) {
            // A result of -1 ends the file. Anything other than a technology block is an error.
            const int result = parser.ParseSimpleStatement();
            if (result == -1)
                break;
            if (result == 0 || std::strcmp(parser.GetNameToken().text, "technology") != 0 ||
                parser.GetValueToken().type != TOK_LBRACE)
                parser.ParseError("unknown lhs in tech file");
            group.ParseFields(parser);
        }
    }
}

void CTechnology::Shutdown()
{
    // The groups and areas are static: what the files gave them goes with the applications, or
    // the next game's (or test's) areas would meet this one's identities and names.
    for (CTechnology& group : _TechGroups) {
        for (CTechnologyArea& area : group._Areas) {
            area.DeleteApplications();
            area.ForgetRequiredBy();
            area.Create(NOID);
            area.SetName(nullptr);
            area._Desc.clear();
            area._nCategory = 0;
            area._nIndex = 0;
        }
        group.Create(NOID);
        group.SetName(nullptr);
        group._Desc.clear();
        group._nCategory = 0;
        group._nAreas = 0;
    }
}

// Compares the application's area identity with each group's areas and returns the group's index,
// or -1 if the application or its area is not found.
int CTechnology::GetGroup(uint32_t number)
{
    const CTechnologyApp* app = CTechnologyApp::Find(CQZID(kTechnologyKind, number));
    if (app == nullptr)
        return -1;
    for (int i = 0; i < kTechGroups; ++i)
        for (const CTechnologyArea& area : _TechGroups[i]._Areas)
            if (area.GetID() == app->_Area)
                return i;
    return -1;
}

// Shares out five offers among the groups by establishment, with some of them moving as the number
// of technologies grows; an unknown establishment gets none. With 7 technologies k is 1, so the
// naval industrial one gets 3 navy, 1 industry and 1 culture.
void CTechnology::GetOfferCounts(int establishment, int technologies, int (&counts)[kTechGroups])
{
    enum {
        kArmy,
        kNavy,
        kCommerce,
        kCulture,
        kIndustry
    };
    for (int& count : counts)
        count = 0;
    // A negative number would give negative remainders, and with them an index before the array in
    // the radical case.
    const int n = technologies < 0 ? 0 : technologies;
    const int k = n % 3;
    switch (establishment) {
    case ESTABLISHMENT_NAVAL_INDUSTRIAL:
        counts[kNavy] = 3;
        counts[kIndustry] = 1;
        ++counts[k == 0 ? kArmy : k == 1 ? kCulture : kCommerce];
        break;
    case ESTABLISHMENT_ARMY_INDUSTRIAL:
        counts[kArmy] = 3;
        counts[kIndustry] = 1;
        ++counts[k == 0 ? kCulture : k == 1 ? kNavy : kCommerce];
        break;
    case ESTABLISHMENT_BANKER_SCIENCE:
        counts[kCommerce] = 3;
        counts[kIndustry] = 1;
        ++counts[k == 0 ? kArmy : k == 1 ? kNavy : kCulture];
        break;
    case ESTABLISHMENT_INDUSTRIALIST_SCIENCE:
        counts[kCommerce] = 1;
        counts[kIndustry] = 3;
        ++counts[k == 0 ? kArmy : k == 1 ? kNavy : kCulture];
        break;
    case ESTABLISHMENT_TRADITIONAL_ACADEMIC:
        for (int& count : counts)
            count = 1;
        break;
    case ESTABLISHMENT_RADICAL_ACADEMIC: {
        counts[kCulture] = 3;
        // Two extras on top of 3 culture: 5 technologies give 1 and 15 % 4 = 3, so one goes to
        // navy and one to industry. Index 3 is culture itself and is turned into industry, which
        // keeps culture at 3.
        for (int extra : {n % 4, (3 * n) % 4})
            ++counts[extra == 3 ? kIndustry : extra];
        break;
    }
    default:
        break;
    }
}

// The caller owns the returned list but not the objects in it. It is never null, only empty when
// there is no country or nothing to offer.
CList<CTechnologyObject*>* CTechnology::GetAvailableObjects(const CQZCountry* country, bool all)
{
    auto* list = new CList<CTechnologyObject*>;
    if (country == nullptr)
        return list;
    if (all) {
        for (CTechnologyArea& area : _Areas)
            for (CTechnologyApp* app : area._Applications)
                if (app->GetStatus(country) == TECH_AVAILABLE)
                    list->Append(app);
        return list;
    }
    const int n = country->_TechApps.GetSize();
    int counts[kTechGroups];
    GetOfferCounts(country->_nEstablishment, n, counts);
    // A category outside the groups has no count, so nothing is offered.
    const int wanted = _nCategory >= 0 && _nCategory < kTechGroups ? counts[_nCategory] : 0;
    int taken = 0;
    // The starting area moves on by one with each technology researched. An area's available
    // applications are all taken before the next area is tried, and the list stays short if one
    // round over the areas finds too few.
    for (int step = 0; step < kTechAreas && taken < wanted; ++step) {
        CTechnologyArea& area = _Areas[(n + step) % kTechAreas];
        for (CTechnologyApp* app : area._Applications) {
            if (taken >= wanted)
                break;
            if (app->GetStatus(country) == TECH_AVAILABLE) {
                list->Append(app);
                ++taken;
            }
        }
    }
    return list;
}

// ---- projects ----------------------------------------------------------------------------

bool CTechnologyProject::IsFinished() const
{
    const CDate* today = CQZGame::GetCurrentDate();
    if (today == nullptr)
        return false;
    // Both must hold: work finished early still waits for the date, and a date that has passed
    // does not finish unpaid work.
    return *today >= _Date && _vDone >= _vCost;
}

void CTechApplicationProject::SetApplication(CTechnologyApp* application)
{
    // Pointer and identity are set together so that they name the same application; null clears
    // both.
    _pApplication = application;
    _Project = application != nullptr ? application->GetID() : NOID;
}
