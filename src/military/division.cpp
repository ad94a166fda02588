/*
 * Builds a division's stored stats from its model's template plus its country's upgrade, adds a
 * brigade's stats on top, and reads and writes the result as script. Init sets the stats afresh
 * and AddExtra adds to them, so a brigade must follow Init, and stats read from a script must
 * follow both. The stored values stay free of the commander's influence: the getters add his
 * modifiers when asked, and the script saves the raw values. Changes made by Init, AddExtra and
 * the script readers advance the global value stamps through MarkValuesChanged.
 */
#include "military/division.h"

#include "country/country.h"
#include "engine/global.h"
#include "engine/name_table.h"
#include "engine/reset.h"
#include "engine/text_helpers.h"
#include "events/event.h"
#include "events/event_classes_military.h"
#include "events/event_type.h"
#include "military/country_relations.h"
#include "military/division_template.h"
#include "military/leader.h"
#include "military/unit.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/new_text.h"
#include "script/parser.h"
#include "world/culture.h"
#include "world/pop.h"
#include "world/province.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// The number for the next division whose script gives no id. FinishBlock uses it up, and
// ParseCommonField raises it past scenario numbers that were read.
int32_t CDivision::div_id = 1;

namespace {
// Numbering is global state, so it goes back to 1 with the other registered resets.
const CResetRegistration kResetDivisionCounter(ResetStage::kValues, "division counter",
                                               [] { CDivision::div_id = 1; });
} // namespace

namespace {

// One division type: the word used in scripts, the ending of its text keys, and the level
// GetNavalLevel reports, which is 0 for the four land types.
struct TypeRow {
    const char* keyword;
    const char* suffix;
    int navalLevel;
};

// The row's position is the TARQDivisionType value, so a row inserted in the middle renumbers
// those after it. Suffix and keyword can differ: early_battlecruiser, row 7, takes its name from
// NAME_BATTLECRUISER.
const TypeRow kTypes[kDivisionTypes] = {
    {"infantry", "INFANTRY", 0},
    {"cavalry", "CAVALRY", 0},
    {"dragoon", "DRAGOON", 0},
    {"irregular", "IRREGULAR", 0},
    {"battleship", "BATTLESHIP", 5},
    {"early_battleship", "EARLY_BATTLESHIP", 7},
    {"late_battleship", "LATE_BATTLESHIP", 7},
    {"early_battlecruiser", "BATTLECRUISER", 6},
    {"late_battlecruiser", "LATE_BATTLECRUISER", 7},
    {"early_cruiser", "EARLY_CRUISER", 7},
    {"late_cruiser", "LATE_CRUISER", 7},
    {"cruiser", "CRUISER", 5},
    {"modern_cruiser", "MODERN_CRUISER", 6},
    {"greatwar_carrier", "GREATWAR_CARRIER", 7},
    {"early_carrier", "EARLY_CARRIER", 7},
    {"late_carrier", "LATE_CARRIER", 7},
    {"dreadnought", "DREADNOUGHT", 6},
    {"monitor", "MONITOR", 3},
    {"ironclad", "IRONCLAD", 3},
    {"manowar", "MANOWAR", 1},
    {"frigate", "FRIGATE", 1},
    {"commerce_raider", "COMMERCE_RAIDER", 2},
    {"submarine", "SUBMARINE", 5},
    {"steamer_transport", "STEAMER_TRANSPORT", 2},
    {"clipper_transport", "CLIPPER_TRANSPORT", 1},
};

// One brigade that can be attached to a division, with the words that scripts may use for it.
struct ExtraRow {
    const char* keyword;
    const char* plural; // also read; null when none
    const char* suffix;
};

// Indexed by TARQDivisionExtra. Row 0 stands for no brigade, so it has a keyword to read and write
// but no suffix to look up texts with.
const ExtraRow kExtras[kBrigadeTypes] = {
    {"none", nullptr, nullptr},
    {"barrel", "barrels", "BARREL"},
    {"artillery", nullptr, "ARTILLERY"},
    {"regular", "regulars", "REGULAR"},
    {"cuirassier", "cuirassiers", "CUIRASSIER"},
    {"hussar", "hussars", "HUSSAR"},
    {"hq", nullptr, "HQ"},
    {"guard", "guards", "GUARD"},
    {"engineer", "engineers", "ENGINEER"},
    {"fighter", nullptr, "FIGHTER"},
    {"bomber", nullptr, "BOMBER"},
    {"torpedo_boat", nullptr, "TORPEDO_BOAT"},
    {"destroyer", nullptr, "DESTROYER"},
    {"corvette", nullptr, "CORVETTE"},
    {"minelayer", nullptr, "MINELAYER"},
    {"minesweeper", nullptr, "MINESWEEPER"},
};

// Both quality arrays follow the order of QZDivisionQuality. The script word and the text key are
// not interchangeable: "natives" goes with QUALITY_NATIVE.
const char* const kQualityTokens[4] = {"regular", "reserve", "colonial", "natives"};
const char* const kQualityKeys[4] = {"QUALITY_REGULAR", "QUALITY_RESERVE", "QUALITY_COLONIAL",
                                     "QUALITY_NATIVE"};

// Guards the index into kTypes; the enum can also hold values without a row, such as a type not
// yet read.
bool ValidType(int type)
{
    return type >= 0 && type < kDivisionTypes;
}

// Starts at 1, so "none" counts as no brigade here although it has a row in kExtras.
bool ValidExtra(int extra)
{
    return extra >= 1 && extra <= EXTRA_LAST;
}

// The text of prefix + suffix; null without a suffix.
const char* Text(const char* prefix, const char* suffix)
{
    if (suffix == nullptr)
        return nullptr;
    // The longest key built from the tables is a six-letter prefix with LATE_BATTLECRUISER, 24
    // characters and the end mark, so 64 leaves room. A longer key would be cut by snprintf and
    // then not match its text.
    char key[64];
    std::snprintf(key, sizeof key, "%s%s", prefix, suffix);
    return TextStrings.GetString(key);
}

// Ignores case, so script keys and words may be written in capitals or small letters.
bool Is(const char* key, const char* name)
{
    return stricmp(key, name) == 0;
}

// Reports a value that is not a number token as a parse error before its text is converted.
float Number(CQZParser& parser, const CToken& value)
{
    if (value.type != TOK_NUMBER)
        parser.ParseError("Unknown ");
    return qsk_atof(value.text);
}

// A template of zeros, for a division without a country.
const CLandDivisionTemplate kNoLandUpgrade;
// Adding zeros leaves the template's own values as they are, so Init and SetDefault need no
// separate path when there is no country or no upgrade for the type.
const CNavalDivisionTemplate kNoNavalUpgrade;

void AddFloat(CLSList* list, const char* key, float value)
{
    list->Append(new CLSymbol(key, new CLFloat(value)));
}

} // namespace

// --- lookups ---

TARQDivisionType CDivision::FindType(const CToken& token)
{
    // The table is built on the first call and kept for later ones, since its contents never
    // change.
    static const CNameTable names = [] {
        std::vector<CNameTable::Entry> entries;
        entries.reserve(kDivisionTypes + 1);
        for (int type = 0; type < kDivisionTypes; ++type)
            entries.push_back({kTypes[type].keyword, type});
        // The plural is accepted as well and gives type 2, the row of "dragoon"; this is the one
        // entry beyond kDivisionTypes that the reserve allows for.
        entries.push_back({"dragoons", 2});
        return CNameTable(entries);
    }();
    return TARQDivisionType(names.Find(token.text, DIV_NONE));
}

// Searches from row 0, so the word "none" is a valid answer and differs from EXTRA_INVALID, which
// means that no row matched.
TARQDivisionExtra CDivision::FindExtra(const CToken& token)
{
    for (int extra = 0; extra < kBrigadeTypes; ++extra) {
        if (Is(token.text, kExtras[extra].keyword) ||
            (kExtras[extra].plural != nullptr && Is(token.text, kExtras[extra].plural)))
            return TARQDivisionExtra(extra);
    }
    return EXTRA_INVALID;
}

// Falls back to row 0, so it never returns null and the script writer can use the result
// unchecked; an invalid type comes out as "infantry". GetTypeToken returns null instead.
const char* CDivision::GetToken(TARQDivisionType type)
{
    return kTypes[ValidType(type) ? type : 0].keyword;
}

// Falls back to "none" for a value that is not a brigade, and so never returns null either.
const char* CDivision::GetToken(TARQDivisionExtra extra)
{
    return kExtras[ValidExtra(extra) ? extra : 0].keyword;
}

const char* CDivision::GetTypeToken(int divisionType)
{
    return ValidType(divisionType) ? kTypes[divisionType].keyword : nullptr;
}

// Checks the range itself rather than through ValidExtra, so 0 gives "none" and a number outside
// the table gives null.
const char* CDivision::GetExtraToken(int brigadeType)
{
    return brigadeType >= 0 && brigadeType < kBrigadeTypes ? kExtras[brigadeType].keyword : nullptr;
}

// This and the three lookups below return null for a type outside the table, so callers must be
// ready for it.
const char* CDivision::GetName(TARQDivisionType type)
{
    return ValidType(type) ? Text("NAME_", kTypes[type].suffix) : nullptr;
}

const char* CDivision::GetShortName(TARQDivisionType type)
{
    return ValidType(type) ? Text("SNAME_", kTypes[type].suffix) : nullptr;
}

const char* CDivision::GetLongDescription(TARQDivisionType type)
{
    return ValidType(type) ? Text("LDESC_", kTypes[type].suffix) : nullptr;
}

const char* CDivision::GetShortDescription(TARQDivisionType type)
{
    return ValidType(type) ? Text("SDESC_", kTypes[type].suffix) : nullptr;
}

// Having no brigade still has a name to display, the text of NONE; the short name and the
// descriptions return null in that case.
const char* CDivision::GetName(TARQDivisionExtra extra)
{
    return ValidExtra(extra) ? Text("NAME_", kExtras[extra].suffix) : TextStrings.GetString("NONE");
}

const char* CDivision::GetShortName(TARQDivisionExtra extra)
{
    return ValidExtra(extra) ? Text("SNAME_", kExtras[extra].suffix) : nullptr;
}

const char* CDivision::GetExtraLongDescription(TARQDivisionExtra extra)
{
    return ValidExtra(extra) ? Text("LDESC_", kExtras[extra].suffix) : nullptr;
}

const char* CDivision::GetExtraShortDescription(TARQDivisionExtra extra)
{
    return ValidExtra(extra) ? Text("SDESC_", kExtras[extra].suffix) : nullptr;
}

const char* CDivision::GetQualityName(QZDivisionQuality quality)
{
    return quality >= 0 && quality < 4 ? TextStrings.GetString(kQualityKeys[quality]) : nullptr;
}

const char* CDivision::GetQualityToken(QZDivisionQuality quality)
{
    return quality >= 0 && quality < 4 ? kQualityTokens[quality] : nullptr;
}

int CDivision::GetNavalLevel(TARQDivisionType type)
{
    return ValidType(type) ? kTypes[type].navalLevel : 0;
}

// --- the object ---

CDivision::CDivision() = default;

CDivision::~CDivision()
{
    // Another division may take its place at the same address.
    ++gDivisionValueStamps[kDivisionStampCountries];
    // The list holds plain pointers made by AddModifier, so they have to be deleted here.
    EraseModifiers();
}

// MarkValuesChanged checks numbers against kCountryCount but uses kDivisionStampCountries as the
// entry for everyone else. The two must be equal, or that entry would either be a country's own or
// leave a gap.
static_assert(kDivisionStampCountries == kCountryCount);

// Must follow a change to the stored stats, so that a holder of an older stamp can tell that its
// results are out of date. Both the country and the owner of the unit are marked, as they may
// differ. When they are the same, its entries advance by two, so the stamps tell that something
// changed, not how often.
void CDivision::MarkValuesChanged() const
{
    // Land and naval divisions have separate stamps beside the common one, so a change to a ship
    // leaves the land stamps alone.
    uint64_t* kind = gDivisionKindStamps[IsLand() ? 0 : 1];
    auto mark = [kind](int number) {
        // A division without a country passes -1 and lands in the extra entry after the last
        // country, as does any number out of range.
        const int entry = number >= 0 && number < kCountryCount ? number : kDivisionStampCountries;
        ++gDivisionValueStamps[entry];
        ++kind[entry];
    };
    mark(_pCountry != nullptr ? _pCountry->GetNumber() : -1);
    if (_pUnit != nullptr)
        mark(_pUnit->_nOwner);
}

// The commander's modifier at this index. A division outside a unit has no commander to draw on
// and gets 0.
float CDivision::Modifier(int index) const
{
    if (_pUnit == nullptr)
        return 0.0f;
    // The built-in leader has no traits: its modifiers are the tables' "none" rows, read
    // without touching the unit's leader.
    const CQZLeader* commander = _pUnit->_pCommander;
    return commander != nullptr ? commander->Mod(index) : CQZLeader::NoTraitsMod(index);
}

// Adds the modifier but keeps a positive value between 1 and twice itself. With value 4, a
// modifier of 6 gives min(10, 8) = 8, and one of -5 gives -1, raised to 1. The floor comes last
// and so wins over the cap: 0.4 with no modifier also becomes 1. A value of zero or less is
// returned untouched, so a division without an attack gains none from its commander.
float CDivision::Clamped(float value, float modifier)
{
    if (value <= 0.0f)
        return value;
    const float v = std::min(value + modifier, 2.0f * value);
    return v >= 1.0f ? v : 1.0f;
}

// May return null, without a country or when the country has no upgrade for the type; callers
// replace that with a template of zeros.
CDivisionTemplate* CDivision::Upgrade(int type) const
{
    return _pCountry != nullptr ? _pCountry->FindUpgradeTemplate(TARQDivisionType(type)) : nullptr;
}

float CDivision::GetOrganisation() const
{
    if (_pUnit == nullptr)
        return _vOrganisation;
    return OrganisationWith(Modifier(MOD_ORGANISATION));
}

// The modifier is added in points, not as a percentage, and the sum stops at 0.
float CDivision::GetReliability() const
{
    if (_pUnit == nullptr)
        return _vReliability;
    return std::max(0.0f, _vReliability + Modifier(MOD_RELIABILITY));
}

// Here the modifier is a percentage: a speed of 8 with a modifier of 25 gives 8 * 1.25 = 10. A
// modifier below -100 stops at 0 rather than turning the speed negative.
float CDivision::GetSpeed() const
{
    if (_pUnit == nullptr)
        return _vMaxSpeed;
    return std::max(0.0f, _vMaxSpeed * (1.0f + Modifier(MOD_SPEED) * 0.01f));
}

// A land division moves at 1 or more whatever its modifiers, and also outside a unit; ships have
// no such floor and can come to 0.
float CLandDivision::GetSpeed() const
{
    return std::max(1.0f, CDivision::GetSpeed());
}

float CDivision::GetDefense() const
{
    return _pUnit == nullptr ? _vDefense : Clamped(_vDefense, Modifier(MOD_DEFENCE));
}

float CLandDivision::GetShockAttack() const
{
    return _pUnit == nullptr ? _vShockAttack : Clamped(_vShockAttack, Modifier(MOD_SHOCK));
}

float CLandDivision::GetFireAttack() const
{
    return _pUnit == nullptr ? _vFireAttack : Clamped(_vFireAttack, Modifier(MOD_FIRE));
}

// Ships share the land modifiers: guns use the one for fire, torpedoes the one for shock.
float CNavalDivision::GetGunAttack() const
{
    return _pUnit == nullptr ? _vGunAttack : Clamped(_vGunAttack, Modifier(MOD_FIRE));
}

float CNavalDivision::GetTorpedoAttack() const
{
    return _pUnit == nullptr ? _vTorpedoAttack : Clamped(_vTorpedoAttack, Modifier(MOD_SHOCK));
}

// Land and naval forces are funded separately by the country. Without a country the division
// counts as fully funded.
float CDivision::GetMaintenanceShare() const
{
    if (_pCountry == nullptr)
        return 1.0f;
    return IsLand() ? _pCountry->_vLandMaintenance : _pCountry->_vNavalMaintenance;
}

float CDivision::GetCurrMaxElan() const
{
    return CurrMaxElanWith(Modifier(MOD_ELAN));
}

float CDivision::GetMaxStrength() const
{
    const float full = _nExtra != EXTRA_NONE ? 120.0f : 100.0f;
    if (_pCountry == nullptr)
        return full;
    // A tenth of the strength does not depend on funding, the rest scales with it. With a brigade
    // and a share of 0.5 the maximum is 120 * 0.55 = 66; with a share of 0 it is 12, so for shares
    // from 0 up GetManpowerBuildCost does not divide by zero.
    return full * (GetMaintenanceShare() * 0.9f + 0.1f);
}

// --- costs ---

float CDivision::GetManpowerBuildCost() const
{
    const CDivisionTemplate* model = CQZCountry::FindTemplate(_nType, _nModel);
    // Strength is taken relative to the current maximum, not to 100: at a share of 0.5 and without
    // a brigade, a strength of 55 already stands for the model's whole manpower.
    return model != nullptr ? _vStrength / GetMaxStrength() * model->_Cost._vManpower : 0.0f;
}

float CDivision::GetRequiredToReinforce() const
{
    const CDivisionTemplate* model = CQZCountry::FindTemplate(_nType, _nModel);
    // Each missing point of strength costs a hundredth of the model's manpower. A brigade raises
    // the maximum to 120, so at full funding and strength 60 the need is 0.6 of that manpower.
    return model != nullptr ? (GetMaxStrength() - _vStrength) * 0.01f * model->_Cost._vManpower
                            : 0.0f;
}

// Adds up the build times of the model, the country's upgrade and the brigade, leaving out
// whichever is not found, and asks a tenth of that sum for a full 100 points. Missing 50 points
// with 100 days in all comes to 50 * 0.01 * 0.1 * 100 = 5.
float CDivision::GetRequiredSuppliesToReinforce() const
{
    float days = 0.0f;
    if (const CDivisionTemplate* model = CQZCountry::FindTemplate(_nType, _nModel))
        days += static_cast<float>(model->_nBuildTime);
    if (_pCountry != nullptr) {
        if (const CDivisionTemplate* upgrade = _pCountry->FindUpgradeTemplate(_nType))
            days += static_cast<float>(upgrade->_nBuildTime);
        if (_nExtra != EXTRA_NONE) {
            if (const CDivisionTemplate* extra = _pCountry->FindExtra(_nExtra))
                days += static_cast<float>(extra->_nBuildTime);
        }
    }
    return (GetMaxStrength() - _vStrength) * 0.01f * 0.1f * days;
}

// --- construction ---

void CDivision::Init(CDivisionTemplate* t)
{
    // A null template changes nothing, so the script readers can pass on the result of a failed
    // search directly.
    if (t == nullptr)
        return;
    const CDivisionTemplate* u = Upgrade(t->_nType);
    if (u == nullptr)
        u = t->IsLand() ? static_cast<const CDivisionTemplate*>(&kNoLandUpgrade) : &kNoNavalUpgrade;
    _nModel = t->_nModel;
    _vElan = std::max(0.0f, t->_vElan + u->_vElan);
    _vMaxElan = t->_vElan + u->_vElan;
    // Fills in the stats that belong to land or naval divisions alone, and defense, which both
    // kinds have; the common ones are set below.
    SetDefault(t);
    _vOrganisation = t->_vOrganisation + u->_vOrganisation;
    _vElan = std::max(0.0f, t->_vElan + u->_vElan);
    _vMaxElan = t->_vElan + u->_vElan;
    _vSupplyConsumption = t->_vSupplyConsumption + u->_vSupplyConsumption;
    _vMaxSpeed = t->_vMaxSpeed + u->_vMaxSpeed;
    _nType = TARQDivisionType(t->_nType);
    // Starts at the full strength that the country's funding allows. GetMaxStrength looks at
    // _nExtra, so a brigade recorded before this point counts.
    _vStrength = GetMaxStrength();
    _vReliability = t->_vReliability + u->_vReliability;
    MarkValuesChanged();
}

// The order matters: Init overwrites the stats, and the brigade then adds its own to them.
void CDivision::Init(CDivisionTemplate* t, TARQDivisionExtra extra)
{
    if (t == nullptr)
        return;
    _nModel = t->_nModel;
    Init(t);
    AddExtra(extra);
}

// Adds the brigade's template and then the country's upgrade for it. Nothing is taken back,
// neither an earlier brigade nor an earlier call for the same one, so a second call without an
// Init between them adds the stats again. A template that is null or of the wrong kind is ignored
// by AddTemplate.
void CDivision::AddExtra(TARQDivisionExtra extra)
{
    if (extra != EXTRA_NONE && ValidExtra(extra)) {
        AddTemplate(gGlobal.FindBrigadeTemplate(extra));
        if (_pCountry != nullptr)
            AddTemplate(_pCountry->FindUpgradeExtra(extra));
        MarkValuesChanged();
    }
    _nExtra = extra;
}

void CDivision::InitQuality()
{
    // Indexed by quality. The stored values are multiplied in place: a colonial division with
    // organisation 50 drops to 35, and a second call would lower it again.
    static const float kFactor[4] = {1.0f, 0.8f, 0.7f, 0.5f};
    if (_nQuality > 0 && _nQuality < 4) {
        _vReliability *= kFactor[_nQuality];
        _vOrganisation *= kFactor[_nQuality];
    }
}

// A template of the other kind fails the cast and leaves the fields alone. The upgrade is looked
// up again here because the method receives just the model. Sums are floored at 0, as an upgrade
// may lower a value.
void CLandDivision::SetDefault(CDivisionTemplate* model)
{
    auto* t = dynamic_cast<CLandDivisionTemplate*>(model);
    if (t == nullptr)
        return;
    auto* u = dynamic_cast<const CLandDivisionTemplate*>(Upgrade(t->_nType));
    if (u == nullptr)
        u = &kNoLandUpgrade;
    _vDefense = std::max(0.0f, t->_vDefense + u->_vDefense);
    _vShockAttack = std::max(0.0f, t->_vShockAttack + u->_vShockAttack);
    _vFireAttack = std::max(0.0f, t->_vFireAttack + u->_vFireAttack);
    _vTransportWeight = std::max(0.0f, t->_vTransportWeight + u->_vTransportWeight);
}

void CNavalDivision::SetDefault(CDivisionTemplate* model)
{
    auto* t = dynamic_cast<CNavalDivisionTemplate*>(model);
    if (t == nullptr)
        return;
    auto* u = dynamic_cast<const CNavalDivisionTemplate*>(Upgrade(t->_nType));
    if (u == nullptr)
        u = &kNoNavalUpgrade;
    _vDetection = std::max(0.0f, t->_vDetection + u->_vDetection);
    _vVisibility = std::max(0.0f, t->_vVisibility + u->_vVisibility);
    _vDefense = std::max(0.0f, t->_vDefense + u->_vDefense);
    _vGunAttack = std::max(0.0f, t->_vGunAttack + u->_vGunAttack);
    _vTorpedoAttack = std::max(0.0f, t->_vTorpedoAttack + u->_vTorpedoAttack);
    _vShoreBombardment = std::max(0.0f, t->_vShoreBombardment + u->_vShoreBombardment);
    _vTransportCapability = std::max(0.0f, t->_vTransportCapability + u->_vTransportCapability);
    _vRange = std::max(0.0f, t->_vRange + u->_vRange);
    // A ship set up from its template has not travelled yet; a saved distance must therefore be
    // read after Init.
    _vTravelled = 0.0f;
}

// Adds to the current values instead of setting them, so it needs a division that Init has filled.
// A brigade's values may be negative; attack and weight stop at 0.
void CLandDivision::AddTemplate(CDivisionTemplate* model)
{
    auto* p = dynamic_cast<CLandDivisionTemplate*>(model);
    if (p == nullptr)
        return;
    _vOrganisation += p->_vOrganisation;
    _vReliability += p->_vReliability;
    _vDefense += p->_vDefense;
    _vShockAttack = std::max(0.0f, _vShockAttack + p->_vShockAttack);
    _vFireAttack = std::max(0.0f, _vFireAttack + p->_vFireAttack);
    _vTransportWeight = std::max(0.0f, _vTransportWeight + p->_vTransportWeight);
    _vSupplyConsumption += p->_vSupplyConsumption;
    _vMaxSpeed += p->_vMaxSpeed;
    _vElan += p->_vElan;
    // The brigade's elan raises the ceiling as much as the current value, so the gap between them
    // stays the same.
    _vMaxElan += p->_vElan;
}

// The naval counterpart takes naval templates alone, so a land brigade given to a ship adds no
// stats.
void CNavalDivision::AddTemplate(CDivisionTemplate* model)
{
    auto* p = dynamic_cast<CNavalDivisionTemplate*>(model);
    if (p == nullptr)
        return;
    _vOrganisation += p->_vOrganisation;
    _vReliability += p->_vReliability;
    _vDefense += p->_vDefense;
    _vTransportCapability = std::max(0.0f, _vTransportCapability + p->_vTransportCapability);
    _vTorpedoAttack += p->_vTorpedoAttack;
    _vGunAttack += p->_vGunAttack;
    _vSupplyConsumption += p->_vSupplyConsumption;
    _vMaxSpeed += p->_vMaxSpeed;
    _vElan += p->_vElan;
    _vMaxElan += p->_vElan;
    _vDetection += p->_vDetection;
    _vVisibility += p->_vVisibility;
    _vShoreBombardment = std::max(0.0f, _vShoreBombardment + p->_vShoreBombardment);
}

// --- supplying pop ---

void CDivision::AssignPop(CPop* pop)
{
    // Stores the pop's number rather than its address; 0 means that none is assigned.
    // GetAssignedPop looks the object up anew on every call.
    _nPop = pop != nullptr ? pop->GetID().number : 0;
}

CPop* CDivision::GetAssignedPop() const
{
    if (_nPop == 0)
        return nullptr;
    return dynamic_cast<CPop*>(CQZDynamicObject::GetObjectFromID(DynamicID(kPopKind, _nPop)));
}

namespace {

// Returns the first soldiers of this culture in the province. A province without an owner supplies
// nobody.
CPop* SoldiersOf(const CProvince* province, int culture)
{
    if (province == nullptr || province->GetOwner() == 0)
        return nullptr;
    for (CPop* pop : province->_Pops) {
        if (pop->_nWorkforce == kSoldiersWorkforce && pop->_nCulture == culture)
            return pop;
    }
    return nullptr;
}

// Numbers below 1 mean that no province is set, and they are not passed on to the lookup.
const CProvince* ProvinceOf(int number)
{
    return number >= 1 ? CProvince::GetProvince(number) : nullptr;
}

} // namespace

// Looks for the pop that supplies the division, the most specific link first: for rebels the pop
// at home that names this division, then the assigned pop, then soldiers of its culture at home,
// then such soldiers in any province of the country. A rebel division without a pop of its own
// goes on to the later steps. Null means that nobody can supply it.
CPop* CDivision::FindMatchingPop() const
{
    if (_pCountry == nullptr)
        return nullptr;
    if (_pCountry->GetNumber() == kRebelCountry) {
        const CProvince* home = ProvinceOf(_nHome);
        if (home != nullptr && home->GetOwner() != 0) {
            for (CPop* pop : home->_Pops) {
                if (pop->_Rebel == GetID())
                    return pop;
            }
        }
    }
    if (CPop* assigned = GetAssignedPop())
        return assigned;
    if (CPop* pop = SoldiersOf(ProvinceOf(_nHome), _nCulture))
        return pop;
    // Follows the order of the country's province list, so the first match wins, not the nearest
    // or largest pop.
    for (int number : _pCountry->_OwnedProvinces) {
        if (CPop* pop = SoldiersOf(ProvinceOf(number), _nCulture))
            return pop;
    }
    return nullptr;
}

// --- events ---

CQZReturnType CDivision::Update(CQZEvent* event)
{
    if (event->GetType() == CQZEVT_RENAME_OBJECT) {
        // A player names only the divisions of the country he plays.
        const CQZCountry* country = GetCountry();
        // The owner of the unit decides before the division's own country; with neither, -1 makes
        // the check below refuse the rename.
        const CQZCountryID owner = _pUnit != nullptr    ? _pUnit->_nOwner
                                   : country != nullptr ? country->GetNumber()
                                                        : -1;
        auto* rename = dynamic_cast<CQZRenameObjectEvent*>(event);
        if (rename != nullptr && owner >= 0 && MayDecideFor(*event, owner)) {
            // A record from the network need not end its name: at most 63 characters.
            const auto& typed = rename->GetRecord()->newName;
            // Starts as zeros and receives one byte less than its size, so the last byte always
            // ends the name.
            char name[sizeof typed] = {};
            std::memcpy(name, typed, sizeof typed - 1);
            SetName(name);
            CQZCountry::RenameDivision(*this);
        }
        return kNotHandled;
    }
    if (event->GetType() == CQZEVT_DIVISION_LOSSES)
        return ApplyLosses(event);
    return kNotHandled;
}

// --- block ---

bool CDivision::ParseCommonField(CQZParser& parser, const CToken& value)
{
    const char* key = parser.GetNameToken().text;
    const bool block = value.type == TOK_LBRACE;
    if (Is(key, "id")) {
        if (!block)
            parser.ParseError("Unknown ");
        CQZID id;
        id.ParseFields(parser);
        Create(DynamicID(id));
        // Keeps FinishBlock from giving the division a second identity.
        _bReadID = true;
        // Divisions read later without an identity must not take this one's number.
        if (id.type == kScenarioDivisionKind && static_cast<int64_t>(id.number) >= div_id)
            div_id = static_cast<int32_t>(id.number) + 1;
    } else if (Is(key, "name")) {
        SetName(value.text);
    } else if (Is(key, "location")) {
        // The location serves as home until told otherwise, so a different home has to come after
        // it in the block; AppendCommon writes them in that order.
        _nLocation = _nHome = ScriptAtoi(value.text);
    } else if (Is(key, "home")) {
        _nHome = ScriptAtoi(value.text);
    } else if (Is(key, "reinforcing")) {
        _nReinforcing = ScriptAtoi(value.text);
    } else if (Is(key, "date")) {
        if (!block)
            parser.ParseError("Unknown ");
        _Date.ParseFields(parser);
    } else if (Is(key, "quality")) {
        // A word that matches no quality leaves the current one in place, without an error.
        for (int quality = 0; quality < 4; ++quality) {
            if (Is(value.text, kQualityTokens[quality]))
                _nQuality = QZDivisionQuality(quality);
        }
    } else if (Is(key, "culture")) {
        _nCulture = CQZCulture::Which(value.text);
    } else if (Is(key, "partisan")) {
        if (Is(value.text, "yes"))
            _bPartisan = true;
    } else if (Is(key, "pop")) {
        _nPop = static_cast<uint32_t>(ScriptAtoi(value.text));
    } else {
        // Both spellings of organisation fill the same field; the writer uses
        // "defaultorganisation".
        const struct {
            const char* key;
            float* field;
        } floats[] = {{"strength", &_vStrength},
                      {"elan", &_vElan},
                      {"max_elan", &_vMaxElan},
                      {"organisation", &_vOrganisation},
                      {"defaultorganisation", &_vOrganisation},
                      {"experience", &_vExperience},
                      {"maxspeed", &_vMaxSpeed},
                      {"supplyconsumption", &_vSupplyConsumption},
                      {"defense", &_vDefense},
                      {"reliability", &_vReliability}};
        for (const auto& entry : floats) {
            if (Is(key, entry.key)) {
                *entry.field = Number(parser, value);
                return true;
            }
        }
        return false;
    }
    return true;
}

// Closes a block once its keys are read: marks the stats, which the reader wrote directly,
// requires a type, and numbers a division that brought no id.
void CDivision::FinishBlock(CQZParser& parser, const char* unknownType)
{
    MarkValuesChanged();
    if (_nType == DIV_NONE)
        parser.ParseError(unknownType);
    if (!_bReadID)
        Create(DynamicID(kScenarioDivisionKind, static_cast<unsigned long>(div_id++)));
}

namespace {

// The type of a `type` value; an unknown word stops at its key.
TARQDivisionType ReadType(CQZParser& parser, const CToken& value, const char* error)
{
    const TARQDivisionType type = CDivision::FindType(value);
    if (type == DIV_NONE)
        parser.ParseError(error);
    return type;
}

// Accepts "none", since FindExtra knows it as a row; an unknown word is reported.
TARQDivisionExtra ReadExtra(CQZParser& parser, const CToken& value, const char* error)
{
    const TARQDivisionExtra extra = CDivision::FindExtra(value);
    if (extra == EXTRA_INVALID)
        parser.ParseError(error);
    return extra;
}

} // namespace

// Keys take effect in the order they are read. `type` and `model` call Init, which replaces the
// stats, so a stat given before them is lost and one given after them overrides the template.
int CLandDivision::ParseFields(CQZParser& parser)
{
    _nModel = 0;
    TARQDivisionExtra extra = EXTRA_NONE;
    const int result = parser.ParseStatements([&](int, const CToken& value) {
        const char* key = parser.GetNameToken().text;
        if (Is(key, "type")) {
            _nType = ReadType(parser, value, "Unknown division type for landdivision");
            // Uses the model read so far, which is 0 if `model` has not come yet; a later `model`
            // key sets the division up again.
            Init(CQZCountry::FindTemplate(_nType, _nModel));
        } else if (Is(key, "model")) {
            _nModel = ScriptAtoi(value.text);
            if (ValidType(_nType)) {
                CDivisionTemplate* model = CQZCountry::FindTemplate(_nType, _nModel);
                // Init wipes what the brigade added, so a brigade read before the model has to be
                // added once more.
                if (extra != EXTRA_NONE)
                    Init(model, extra);
                else
                    Init(model);
            }
        } else if (Is(key, "extra")) {
            extra = ReadExtra(parser, value, "Unknown division extra for landdivision");
            AddExtra(extra);
        } else if (Is(key, "shock_attack")) {
            _vShockAttack = Number(parser, value);
        } else if (Is(key, "fire_attack")) {
            _vFireAttack = Number(parser, value);
        } else if (Is(key, "transportweight")) {
            _vTransportWeight = Number(parser, value);
        } else if (!ParseCommonField(parser, value)) {
            parser.ParseError("Unknown ");
        }
    });
    FinishBlock(parser, "Unknown division type for landdivision");
    return result;
}

// Unlike a land division, a ship waits for its model before loading a template, so `type` alone
// sets just the type.
int CNavalDivision::ParseFields(CQZParser& parser)
{
    _nModel = 0;
    TARQDivisionExtra extra = EXTRA_NONE;
    bool modelRead = false;
    const int result = parser.ParseStatements([&](int, const CToken& value) {
        const char* key = parser.GetNameToken().text;
        if (Is(key, "type")) {
            _nType = ReadType(parser, value, "Unknown division type for navaldivision");
            // Covers a block that gives the model before the type; in the usual order the template
            // is loaded at `model`.
            if (modelRead)
                Init(CQZCountry::FindTemplate(_nType, _nModel));
        } else if (Is(key, "model")) {
            _nModel = ScriptAtoi(value.text);
            modelRead = true;
            if (ValidType(_nType))
                Init(CQZCountry::FindTemplate(_nType, _nModel));
        } else if (Is(key, "extra")) {
            extra = ReadExtra(parser, value, "Unknown division extra for navaldivision");
            AddExtra(extra);
        } else if (!ParseCommonField(parser, value)) {
            const struct {
                const char* key;
                float* field;
            } floats[] = {{"detection", &_vDetection},
                          {"visibility", &_vVisibility},
                          {"gun_attack", &_vGunAttack},
                          {"torpedo_attack", &_vTorpedoAttack},
                          {"shorebombardment", &_vShoreBombardment},
                          {"transportcapability", &_vTransportCapability},
                          {"range", &_vRange},
                          {"travelled", &_vTravelled}};
            for (const auto& entry : floats) {
                if (Is(key, entry.key)) {
                    *entry.field = Number(parser, value);
                    // Leaves the handler for this one statement; the parser goes on with the next.
                    return;
                }
            }
            parser.ParseError("Unknown ");
        }
    });
    // No model was given, so no template has been loaded yet and model 0 is used. Init sets the
    // stats afresh, which is why the brigade is added after it.
    if (!modelRead && ValidType(_nType)) {
        Init(CQZCountry::FindTemplate(_nType, 0));
        AddExtra(extra);
    }
    FinishBlock(parser, "Unknown division type for navaldivision");
    return result;
}

// Writes the keys shared by both kinds, in an order that reads back correctly: type and model
// first, as they load the template, then the brigade, then the stats. The tree must be a CLSList,
// as the cast does not check it.
void CDivision::AppendCommon(CLScript* tree) const
{
    auto* list = static_cast<CLSList*>(tree);
    list->Append(new CLSymbol("id", GetID().GetScript()));
    // The base class is named because the static GetName overloads for types and brigades hide its
    // method.
    list->Append(new CLSymbol("name", new CLString(CQZObj::GetName())));
    list->Append(new CLSymbol("type", new CLIdentifier(GetToken(_nType))));
    list->Append(new CLSymbol("model", new CLInteger(_nModel)));
    if (_nLocation > 0)
        list->Append(new CLSymbol("location", new CLInteger(_nLocation)));
    if (_nReinforcing > 0)
        list->Append(new CLSymbol("reinforcing", new CLInteger(_nReinforcing)));
    if (_Date.GetDayNumber() != 0)
        list->Append(new CLSymbol("date", _Date.GetScript()));
    // Reading this key adds the brigade's stats, so it stands before the numbers, which already
    // include them and restore the exact values.
    list->Append(new CLSymbol("extra", new CLIdentifier(GetToken(_nExtra))));
    AddFloat(list, "strength", _vStrength);
    AddFloat(list, "elan", _vElan);
    AddFloat(list, "max_elan", _vMaxElan);
    // The stored value without the commander's modifier; saving GetOrganisation's result would
    // apply him again after loading.
    AddFloat(list, "defaultorganisation", _vOrganisation);
    AddFloat(list, "experience", _vExperience);
    const char* culture = CQZCulture::GetTag(_nCulture);
    // A culture without a tag is written as an empty word, so the identifier never receives null.
    list->Append(new CLSymbol("culture", new CLIdentifier(culture != nullptr ? culture : "")));
    list->Append(new CLSymbol("home", new CLInteger(_nHome)));
    if (_nPop != 0)
        list->Append(new CLSymbol("pop", new CLInteger(static_cast<int>(_nPop))));
    if (const char* quality = GetQualityToken(_nQuality))
        list->Append(new CLSymbol("quality", new CLIdentifier(quality)));
    // Written when true alone, since a missing key leaves the flag as it was.
    if (_bPartisan)
        list->Append(new CLSymbol("partisan", new CLBool(true)));
    AddFloat(list, "reliability", _vReliability);
}

CLScript* CDivision::GetScript() const
{
    auto* list = new CLSList;
    AppendCommon(list);
    return list;
}

// The land stats follow the common keys, so on reading they replace what the template and the
// brigade set.
CLScript* CLandDivision::GetScript() const
{
    auto* list = new CLSList;
    AppendCommon(list);
    AddFloat(list, "maxspeed", _vMaxSpeed);
    AddFloat(list, "supplyconsumption", _vSupplyConsumption);
    AddFloat(list, "defense", _vDefense);
    AddFloat(list, "shock_attack", _vShockAttack);
    AddFloat(list, "fire_attack", _vFireAttack);
    AddFloat(list, "transportweight", _vTransportWeight);
    return list;
}

// Also saves the distance travelled, which Init sets to 0 and this key then restores.
CLScript* CNavalDivision::GetScript() const
{
    auto* list = new CLSList;
    AppendCommon(list);
    AddFloat(list, "maxspeed", _vMaxSpeed);
    AddFloat(list, "supplyconsumption", _vSupplyConsumption);
    AddFloat(list, "detection", _vDetection);
    AddFloat(list, "visibility", _vVisibility);
    AddFloat(list, "defense", _vDefense);
    AddFloat(list, "gun_attack", _vGunAttack);
    AddFloat(list, "torpedo_attack", _vTorpedoAttack);
    AddFloat(list, "shorebombardment", _vShoreBombardment);
    AddFloat(list, "transportcapability", _vTransportCapability);
    AddFloat(list, "range", _vRange);
    AddFloat(list, "travelled", _vTravelled);
    return list;
}

// --- battle modifiers ---

void CDivision::AddModifier(int32_t kind, float value)
{
    // The division owns the new modifier until EraseModifiers deletes it.
    _Modifiers.Append(new CDivisionModifier{kind, value});
}

// Ends all modifiers together; pointers to them must not be used afterwards.
void CDivision::EraseModifiers()
{
    DeleteAll(_Modifiers);
}
