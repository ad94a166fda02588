/*
 * Applies events to a country: its numeric modifiers, technologies, permitted unit types, flags,
 * core provinces, cultures, religion and the names of what it owns. Each handler takes its values
 * from the event's record and changes the country, or a province or object the record names.
 * Numbers that index an array or pick a province to change are range-checked first, and a bad one
 * leaves everything as it was. Plain modifiers go through one rule table, while those kept per
 * building, workforce or research kind have handlers of their own. The lists of held and
 * deactivated technologies are shared by the technology handlers, which consult both before
 * granting anything.
 */
#include "country/country.h"

#include "country/country_db.h"
#include "engine/edition.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "events/event_classes.h"
#include "military/division_models.h"
#include "military/leader.h"
#include "military/unit.h"
#include "world/culture.h"
#include "world/province.h"
#include "world/religion.h"
#include "world/technology.h"
#include "world/workforce.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr MessageType kMessageGainTech = 14;
// An event asking for more than this is ignored by handleFortLevel, not cut down to it.
constexpr int kHighestFortLevel = 6;
// Claim buildings that act on the land around them.
constexpr int kClaimFort = 3;
constexpr int kClaimTradePost = 4;

// What one code of the modifier family does to one country value.
struct ModifierRule {
    // Compared with the event's type; handleModifier stops at the first match, so a second row
    // with the same code would have no effect.
    int code;
    // A pointer to member, which lets one loop serve every field in the table; the field must be a
    // float of CQZCountry.
    float CQZCountry::*value;
    bool set;      // the value becomes the change instead of gaining it
    bool whole;    // the event's value itself, not a hundredth of it
    float floor;   // none when below -1e30
    float ceiling; // none when above 1e30
};

// handleModifier clamps every rule without asking whether it has bounds, so an absent bound is a
// number too far out for ordinary values to reach.
constexpr float kNone = -1e38f;
constexpr float kOpen = 1e38f;

// A code without a row changes nothing, though its event still counts as handled. The rows for 317
// and 318 replace the value, the row for 455 takes the event's number undivided, and the row for
// 306 is the one with a real ceiling.
const ModifierRule kModifierRules[] = {
    {300, &CQZCountry::_vRailroadCostMod, false, false, 0.01f, kOpen},
    {303, &CQZCountry::_vTAToHit, false, false, 0.01f, kOpen},
    {304, &CQZCountry::_vGAToHit, false, false, 0.01f, kOpen},
    {306, &CQZCountry::_vPopGrowthMod, false, false, 0.01f, 1.02f},
    {307, &CQZCountry::_vAttritionMod, false, false, 0.01f, kOpen},
    {308, &CQZCountry::_vWorkHourEff, false, false, 0.01f, kOpen},
    {310, &CQZCountry::_vPlurality, false, false, kNone, kOpen},
    {312, &CQZCountry::_vBondSaleMod, false, false, kNone, kOpen},
    {313, &CQZCountry::_vTaxEff, false, false, 0.01f, kOpen},
    {314, &CQZCountry::_vTariffEff, false, false, 0.01f, kOpen},
    {315, &CQZCountry::_vLoanInterestRate, false, false, 0.001f, kOpen},
    {316, &CQZCountry::_vLoanRepaymentEff, false, false, 0.01f, kOpen},
    {317, &CQZCountry::_vBarrelExploits, true, false, 0.01f, kOpen},
    {318, &CQZCountry::_vInfantryExploits, true, false, 0.01f, kOpen},
    {323, &CQZCountry::_vCapacityCostMod, false, false, 0.25f, kOpen},
    {324, &CQZCountry::_vFactoryCostMod, false, false, 0.25f, kOpen},
    {326, &CQZCountry::_vCapitalistBonus, false, false, 0.01f, kOpen},
    {327, &CQZCountry::_vAristocratBonus, false, false, 0.01f, kOpen},
    {328, &CQZCountry::_vRichStrata, false, false, 0.25f, kOpen},
    {329, &CQZCountry::_vMiddleStrata, false, false, 0.25f, kOpen},
    {330, &CQZCountry::_vPoorStrata, false, false, 0.25f, kOpen},
    {339, &CQZCountry::_vMinorityEmigration, false, false, 0.01f, kOpen},
    {340, &CQZCountry::_vPrestigeMod, false, false, 0.01f, kOpen},
    {341, &CQZCountry::_vResearchMod, false, false, 0.01f, kOpen},
    {342, &CQZCountry::_vColonialMigration, false, false, 0.01f, kOpen},
    {343, &CQZCountry::_vColonyCreationPrestigeMod, false, false, 0.01f, kOpen},
    {344, &CQZCountry::_vSameCultureProvPrestigeMod, false, false, 0.01f, kOpen},
    {345, &CQZCountry::_vDefenseSpendingPrestigeMod, false, false, 0.01f, kOpen},
    {387, &CQZCountry::_vCrimeFightingEff, false, false, 0.01f, kOpen},
    {447, &CQZCountry::_vEducationModifier, false, false, 0.01f, kOpen},
    {448, &CQZCountry::_vSocialReformCostMod, false, false, 0.01f, kOpen},
    {449, &CQZCountry::_vPoliticalReformCostMod, false, false, 0.01f, kOpen},
    {451, &CQZCountry::_vDiplomaticEfficiency, false, false, 0.01f, kOpen},
    {455, &CQZCountry::_vBadboy, false, true, kNone, kOpen},
};

// Adds a hundredth of the change and raises the value to its floor.
void AddPercent(float& value, float change, float floor)
{
    // With a floor of 0.1, a value of 1.0 and a change of -25 gives 0.75, while 0.15 with the same
    // change would reach -0.1 and becomes 0.1.
    value = std::max(value + change / 100.0f, floor);
}

// A real province: scripted events may name any number.
CProvince* RealProvince(int number)
{
    // Number 0 is refused as well, and the last number is included. Callers must test for null
    // before they use the result.
    if (number < 1 || number > kLastProvinceNumber)
        return nullptr;
    return CProvince::GetProvince(number);
}

CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    // Without a current date the default one is used, so that callers can still add to it and
    // compare.
    return today != nullptr ? *today : CDate();
}

// A gained technology's projects go: there is nothing left to research.
void RemoveProjectsOf(CQZCountry& country, const CQZID& technology)
{
    auto& projects = country._Projects;
    // remove_if moves the surviving projects forward and erase destroys the rest. The vector owns
    // its projects, so a raw pointer to a removed one is dead after this.
    projects.erase(std::remove_if(projects.begin(), projects.end(),
                                  [&](const std::unique_ptr<CTechApplicationProject>& project) {
                                      // The null test must stay in front: a project without an
                                      // application is kept, not dereferenced.
                                      return project->_pApplication != nullptr &&
                                             project->_pApplication->GetID() == technology;
                                  }),
                   projects.end());
}

// The country that owns the object a name is given to; -1 when it is none of those that
// carry a name.
CQZCountryID OwnerOfNamed(const CQZID& id)
{
    // Provinces are told by the kind in their identity and found by number; leaders and dynamic
    // objects are looked up by the whole identity. handleRenameObject goes through the kinds in
    // the same order, so a new kind has to be added in both places.
    if (id.type == kProvinceKind) {
        const CProvince* province = RealProvince(static_cast<int>(id.number));
        return province != nullptr ? province->GetOwner() : -1;
    }
    if (const auto* leader = dynamic_cast<CQZLeader*>(CIdentity::GetObjectFromID(id)))
        return leader->_nCountry;
    CQZDynamicObject* object = CQZDynamicObject::GetObjectFromID(DynamicID(id));
    if (const auto* unit = dynamic_cast<CQZUnit*>(object))
        return unit->_nOwner;
    // A division may have no country, which counts as having no owner and so blocks its renaming.
    if (const auto* division = dynamic_cast<CDivision*>(object))
        return division->GetCountry() != nullptr ? division->GetCountry()->GetNumber() : -1;
    return -1;
}

} // namespace

// ---- modifiers ---------------------------------------------------------------------------

CQZReturnType CQZCountry::handleModifier(CQZFloatEvent* event)
{
    // For code 313, an event value of 5 adds 0.05, so 1.0 becomes 1.05. For code 317, a value of
    // 50 makes the field 0.5 whatever it held before. For code 455, a value of 3 adds the full 3.
    const float v = event->GetRecord()->float20;
    const int code = event->GetType();
    for (const ModifierRule& rule : kModifierRules) {
        if (rule.code != code)
            continue;
        float& value = this->*rule.value;
        const float change = rule.whole ? v : v / 100.0f;
        value = rule.set ? change : value + change;
        // The bounds are applied after each change, so an opposite event need not restore the old
        // value: with a floor of 0.01, 0.2 less 0.3 becomes 0.01, and adding 0.3 again gives 0.31.
        value = std::min(std::max(value, rule.floor), rule.ceiling);
        break;
    }
    return kHandled;
}

CQZReturnType CQZCountry::handleChangeModifier(CQZChangeModifierEvent* event)
{
    const auto* record = event->GetRecord();
    // Risks from several events add up but share a single end date, which can move later and not
    // earlier. If the stored end is day 100, an event on day 50 lasting 30 days leaves it there,
    // and one lasting 60 days moves it to day 110.
    _nRevoltRisk += record->int20;
    const CDate end = Today() + record->date24.Get();
    if (end > _RevoltRiskDate)
        _RevoltRiskDate = end;
    return kHandled;
}

CQZReturnType CQZCountry::handleEventChance(CQZIntFloatEvent* event)
{
    const auto* record = event->GetRecord();
    bool matched = false;
    // Entries are matched by number alone, and the loop runs on after a match, so each entry with
    // that number is raised.
    for (CIDFloat* entry : _EventChances) {
        if (entry->_ID.number == static_cast<uint32_t>(record->int20)) {
            entry->_vValue += record->float24;
            matched = true;
        }
    }
    // The first event for a number creates its entry, which starts at the event's value as if it
    // had been zero. The list keeps the raw pointer, so the entry must outlive this call.
    if (!matched) {
        auto* entry = new CIDFloat;
        entry->_ID = CQZID(kGameEventKind, static_cast<unsigned long>(record->int20));
        entry->_vValue = record->float24;
        _EventChances.Append(entry);
    }
    return kHandled;
}

CQZReturnType CQZCountry::handleLifeSustainability(CQZIntFloatEvent* event)
{
    const auto* record = event->GetRecord();
    CProvince* province = RealProvince(record->int20);
    if (province == nullptr)
        return kHandled;
    // The sum is formed as a float and tested before the cast, because converting a float that
    // does not fit an int is undefined. A stock of 30 with a change of -50 gives -20 and is stored
    // as 0; sums from 2.0e9 up are stored as 0 too.
    const float sum = static_cast<float>(province->_nLifeSustainability) + record->float24;
    province->_nLifeSustainability = sum > 0.0f && sum < 2.0e9f ? static_cast<int>(sum) : 0;
    if (record->flag28) {
        // This value is replaced, not added to: a change of 0.5 stores 90. A product too large for
        // an int leaves the old value standing.
        const float mod = 180.0f * record->float24;
        province->_nLifeSustainabilityMod =
            std::fabs(mod) < 2.0e9f ? static_cast<int>(mod) : province->_nLifeSustainabilityMod;
    }
    return kHandled;
}

CQZReturnType CQZCountry::handleResearchCostModifier(CQZResearchModifierEvent* event)
{
    const auto* record = event->GetRecord();
    // The record's int24 selects the field: 4 the theoretical cost, 5 the applied cost, and other
    // numbers change nothing. The floor keeps a cost from being pushed to zero or below by
    // repeated cuts.
    if (record->int24 == 4)
        AddPercent(_vResearchCostTheo, record->float20, 0.1f);
    else if (record->int24 == 5)
        AddPercent(_vResearchCostApp, record->float20, 0.1f);
    return kHandled;
}

CQZReturnType CQZCountry::handleResearchTimeModifier(CQZResearchModifierEvent* event)
{
    const auto* record = event->GetRecord();
    // The same two selectors as for the cost, with the same floor, but acting on the research
    // times.
    if (record->int24 == 4)
        AddPercent(_vResearchTimeTheo, record->float20, 0.1f);
    else if (record->int24 == 5)
        AddPercent(_vResearchTimeApp, record->float20, 0.1f);
    return kHandled;
}

CQZReturnType CQZCountry::handleResearchPosOffsetModifier(CQZResearchModifierEvent*)
{
    return kHandled;
}

CQZReturnType CQZCountry::handleResearchNegOffsetModifier(CQZResearchModifierEvent*)
{
    return kHandled;
}

CQZReturnType CQZCountry::handleProductionModifier(CQZProductionModifierEvent* event)
{
    const auto* record = event->GetRecord();
    const int type = record->building24;
    // This array has its own length, kEfficiencyBuildingTypes, not the kBuildingTypes that bounds
    // the permission table; the test must follow the array that is indexed.
    if (type >= 0 && type < kEfficiencyBuildingTypes)
        AddPercent(_vBuildingEff[type], record->float20, 0.05f);
    return kHandled;
}

CQZReturnType CQZCountry::handlePopResearchModifier(CQZPopCategoryEvent* event)
{
    const auto* record = event->GetRecord();
    const int type = record->workforce20;
    if (type >= 0 && type < kWorkforceTypes)
        AddPercent(_vPopResearchMod[type], record->float24, 0.05f);
    return kHandled;
}

CQZReturnType CQZCountry::handleRebelSpawnRate(CQZPopIdeologyEvent* event)
{
    const auto* record = event->GetRecord();
    const int ideology = record->ideology20;
    // Unlike the changes made through AddPercent, this one has no floor, so a rate of 0.1 with a
    // change of -20 becomes -0.1.
    if (ideology >= 0 && ideology < kIdeologies)
        _vRebelSpawnRate[ideology] += record->float24 / 100.0f;
    return kHandled;
}

CQZReturnType CQZCountry::handleProvinceKeypoints(CQZProvinceKeypointsEvent* event)
{
    const auto* record = event->GetRecord();
    if (CProvince* province = RealProvince(record->int20))
        province->_nKeypoints += record->int24;
    return kHandled;
}

CQZReturnType CQZCountry::handleResearchPoints(CQZIntEvent* event)
{
    _vResearchPoints += static_cast<float>(event->GetValue());
    return kHandled;
}

CQZReturnType CQZCountry::handleGainManpower(CQZIntEvent* event)
{
    AddManPower(static_cast<float>(event->GetValue()));
    return kHandled;
}

CQZReturnType CQZCountry::handleFortLevel(CQZIntEvent* event)
{
    const int level = event->GetValue();
    // The level can rise but not fall: at level 3, an event for 2 changes nothing, one for 5 is
    // taken, and one for 7 is ignored.
    if (level > _nFortLevel && level <= kHighestFortLevel)
        _nFortLevel = level;
    return kHandled;
}

// ---- technology --------------------------------------------------------------------------

CQZReturnType CQZCountry::handleGainTech(CQZIntEvent* event)
{
    // The sign is tested before the cast, which would turn a negative number into a very large
    // identity.
    if (event->GetValue() < 0)
        return kHandled;
    const CQZID id(kTechnologyKind, static_cast<unsigned long>(event->GetValue()));
    CTechnologyApp* app = CTechnologyApp::Find(id);
    // Refusing a technology already held matters because Execute would otherwise apply its effects
    // a second time.
    if (app == nullptr || _Deactivated.Contains(id) || _TechApps.Contains(id))
        return kHandled;
    // Here the effects run before the technology is listed, while handleGetTech lists it first.
    // Code reached from Execute that looks at _TechApps therefore sees a different list in the two
    // cases.
    app->Execute(this);
    _TechApps.Append(id);
    RemoveProjectsOf(*this, id);
    return kHandled;
}

CQZReturnType CQZCountry::handleGetTech(CQZGetTechEvent* event)
{
    const auto* record = event->GetRecord();
    const CQZCountryID giver = record->country28;
    // The range test guards the array index, and the entry itself can still be null; both cases
    // end in the refusal below.
    const CQZCountry* from =
        giver >= 0 && giver < kCountryCount ? CQZCountry::_pCountry[giver] : nullptr;
    CTechnologyApp* app = CTechnologyApp::Find(record->technology);
    // The same refusals as in handleGainTech, plus that of a missing giver. This handler returns
    // kNotHandled on success as well as on refusal, so the result does not tell whether the
    // technology was gained.
    if (from == nullptr || app == nullptr || _TechApps.Contains(app->GetID()) ||
        _Deactivated.Contains(app->GetID()))
        return kNotHandled;
    _TechApps.Append(app->GetID());
    app->Execute(this);
    if (IsLocal())
        GameView().ShowMessage(kMessageGainTech, giver, "", CCountryDB::IDToName(giver),
                               app->GetName());
    RemoveProjectsOf(*this, app->GetID());
    return kNotHandled;
}

CQZReturnType CQZCountry::handleDeactivateTech(CQZDeactivateTechEvent* event)
{
    const int number = event->GetRecord()->int20;
    if (number < 0)
        return kHandled;
    const CQZID id(kTechnologyKind, static_cast<unsigned long>(number));
    // A technology already held stays in _TechApps with its effects; listing it here blocks later
    // grants through handleGainTech and handleGetTech.
    if (!_Deactivated.Contains(id))
        _Deactivated.Append(id);
    return kHandled;
}

CQZReturnType CQZCountry::handleStealTech(CQZStealTechEvent*)
{
    return kHandled;
}

CQZReturnType CQZCountry::handleNewModel(CQZNewModelEvent* event)
{
    const auto* record = event->GetRecord();
    const TARQDivisionType type = record->divisionType24;
    // A model the unit files lack would make every later save of the country unreadable.
    if (!DefinesDivisionModel(type, record->int20)) {
        std::fprintf(stderr, "Country %d drops a grant of model %d for division type %d\n",
                     GetNumber(), record->int20, static_cast<int>(type));
        return kHandled;
    }
    // AddNewDivisionModel places the model by number, so an older model granted late does not
    // displace the latest one at the head of the list.
    if (!HasModel(type, record->int20))
        AddNewDivisionModel(type, record->int20);
    return kHandled;
}

CQZReturnType CQZCountry::handleActivateDivisionType(CQZActivateDivisionTypeEvent* event)
{
    const auto* record = event->GetRecord();
    const int type = record->int20;
    // The flag decides which table int20 indexes, and the two have different lengths, so each
    // branch needs its own range test.
    if (record->flag25) {
        if (type < 0 || type >= kBrigadeTypes)
            return kHandled;
        _bAllowedBrigade[type] = record->flag24 != 0;
    } else {
        if (type < 0 || type >= kDivisionTypes)
            return kHandled;
        // In an edition without carriers the event is dropped whichever way it would set the
        // permission.
        if (!edition::kCarriers && CDivision::IsCarrier(type))
            return kHandled;
        _bAllowedDivision[type] = record->flag24 != 0;
    }
    // Runs after either table has changed; the refused cases return earlier and skip it.
    SetMilneed();
    return kHandled;
}

// ---- flags and other values --------------------------------------------------------------

CQZReturnType CQZCountry::handleSetCivilized(CQZBoolEvent* event)
{
    // The stored flag is the opposite of the event's: an event value of 1 clears _bPrimitive.
    _bPrimitive = event->GetRecord()->flag20 == 0;
    // The cut to a tenth happens on each such event, in both directions and even if the flag stays
    // the same. It is integer division, so 57 becomes 5 and 9 becomes 0.
    _nMobilization /= 10;
    return kHandled;
}

CQZReturnType CQZCountry::handleSetSlavery(CQZBoolEvent* event)
{
    _bSlaves = event->GetRecord()->flag20 != 0;
    return kHandled;
}

CQZReturnType CQZCountry::handleNationalTrauma(CQZBoolEvent* event)
{
    _bNationalTrauma = event->GetRecord()->flag20 != 0;
    return kHandled;
}

CQZReturnType CQZCountry::handleSeparatism(CQZBoolEvent* event)
{
    _bSeparatism = event->GetRecord()->flag20 != 0;
    return kHandled;
}

CQZReturnType CQZCountry::handleRevanchism(CQZBoolEvent* event)
{
    _bRevanchism = event->GetRecord()->flag20 != 0;
    return kHandled;
}

CQZReturnType CQZCountry::handleSocialAnthropology(CQZBoolEvent* event)
{
    // The old state must be read before it is overwritten: if the flag was already set, the
    // effects on the land have been applied and must not run again.
    const bool before = _bSocialAnthropology;
    _bSocialAnthropology = event->GetRecord()->flag20 != 0;
    if (before)
        return kHandled;
    for (int number = 0; number <= kLastProvinceNumber; ++number) {
        CProvince* province = CProvince::GetProvince(number);
        // Chooses land that nobody owns yet, owner number 0, and that this country claims.
        if (province == nullptr || !province->IsLand() || province->GetOwner() != 0 ||
            province->GetClaimant() != GetNumber())
            continue;
        if (province->_nClaimBuilding == kClaimFort)
            province->DoMissionEffect();
        else if (province->_nClaimBuilding == kClaimTradePost)
            province->DoAntiTradePostEffect();
    }
    return kHandled;
}

// The event carries no value, so this handler can switch the ability on but not off; the same
// holds for the four handlers after it.
CQZReturnType CQZCountry::handleActivateTorpedoAttack(CQZGenericEvent*)
{
    _bTorpedoAttack = 1;
    return kHandled;
}

CQZReturnType CQZCountry::handleGasAttack(CQZGenericEvent*)
{
    _bGasAttack = 1;
    return kHandled;
}

CQZReturnType CQZCountry::handleGasProtection(CQZGenericEvent*)
{
    _bGasProtection = 1;
    return kHandled;
}

CQZReturnType CQZCountry::handleMayIncreaseCapacity(CQZGenericEvent*)
{
    _bMayIncCapacity = 1;
    return kHandled;
}

CQZReturnType CQZCountry::handleMayDecreaseCapacity(CQZGenericEvent*)
{
    _bMayDecCapacity = 1;
    return kHandled;
}

CQZReturnType CQZCountry::handleAddCore(CQZProvEvent* event)
{
    const int province = event->GetRecord()->province20;
    // Keeps unknown numbers and duplicates out of the list. handleAcceptPeace reads it too: a
    // country that takes one of its listed provinces gains no _vBadboy for it.
    if (RealProvince(province) != nullptr && !_NationalProvinces.Contains(province))
        _NationalProvinces.Append(province);
    return kHandled;
}

CQZReturnType CQZCountry::handleRemoveCore(CQZProvEvent* event)
{
    _NationalProvinces.Remove(event->GetRecord()->province20);
    return kHandled;
}

CQZReturnType CQZCountry::handleAddCulture(CQZIntEvent* event)
{
    const int culture = event->GetValue();
    // The range test comes first so that IsAccepted is not asked about a culture that does not
    // exist.
    if (culture >= 0 && culture < kCultureCount && !_pCulture->IsAccepted(culture))
        _pCulture->Add(culture);
    return kHandled;
}

CQZReturnType CQZCountry::handleRemoveCulture(CQZIntEvent* event)
{
    const int culture = event->GetValue();
    if (culture >= 0 && culture < kCultureCount)
        _pCulture->_Cultures.Remove(culture);
    return kHandled;
}

CQZReturnType CQZCountry::handleSetReligion(CQZIntEvent* event)
{
    const int religion = event->GetValue();
    // The upper bound is inclusive because kNoReligion is itself a value a country may have.
    if (religion >= 0 && religion <= kNoReligion)
        _nReligion = religion;
    return kHandled;
}

CQZReturnType CQZCountry::handleRenameObject(CQZRenameObjectEvent* event)
{
    const auto* record = event->GetRecord();
    const CQZCountryID owner = OwnerOfNamed(record->object);
    // The unit server names new units; a player names only what his country owns.
    if (owner < 0 || !MayDecideFor(*event, owner))
        return kHandled;
    // The buffer starts zeroed and the copy stops one byte short, so the name is terminated even
    // if the record's field is filled to its last byte.
    char name[sizeof record->newName] = {};
    std::memcpy(name, record->newName, sizeof record->newName - 1);
    if (record->object.type == kProvinceKind) {
        // The result can be dereferenced untested because OwnerOfNamed gave an owner, which for a
        // province means that RealProvince found it. Moving this above the owner check would break
        // that.
        RealProvince(static_cast<int>(record->object.number))->_Name = name;
        return kHandled;
    }
    if (auto* leader = dynamic_cast<CQZLeader*>(CIdentity::GetObjectFromID(record->object))) {
        leader->SetName(name);
        return kHandled;
    }
    CQZDynamicObject* object = CQZDynamicObject::GetObjectFromID(DynamicID(record->object));
    if (auto* unit = dynamic_cast<CQZUnit*>(object)) {
        unit->SetName(name);
        // The owner's list of used names must follow the change, and it is given the name as the
        // unit now reports it. The owner's number is tested before it indexes the country array.
        if (unit->_nOwner >= 0 && unit->_nOwner < kCountryCount && _pCountry[unit->_nOwner])
            _pCountry[unit->_nOwner]->_UsedNames.Rename(unit, unit->GetName());
    } else if (auto* division = dynamic_cast<CDivision*>(object)) {
        division->SetName(name);
        CQZCountry::RenameDivision(*division);
    }
    return kHandled;
}

CQZReturnType CQZCountry::handleExecuteEvent(CQZGameEventEvent*)
{
    return kNotHandled;
}
