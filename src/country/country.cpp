/*
 * Builds countries, keeps them in a registry by number, tears them down, and answers the small
 * questions and changes that other code asks of a country. ConstructCountry picks the class,
 * registers the object, then names it, sets up its diplomacy and hands it to the game's object
 * list; the constructors alone do none of that. The registry holds plain pointers, so clearing it
 * frees no registered country, and the destructor clears a slot only when it still points at the
 * dying object. Changes to money, manpower, leadership, goods and war exhaustion go through small
 * methods that keep the ledger in step or hold the value within its limits.
 */
#include "country/country.h"

#include "ai/ai.h"
#include "country/rebels.h"
#include "engine/dynamic_object.h"
#include "engine/file.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/object_list.h"
#include "engine/reset.h"
#include "engine/text_copy.h"
#include "military/development.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/upgrade_templates.h"
#include "military/war.h"
#include "script/ai_prefs.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/party.h"
#include "world/price.h"
#include "world/state.h"
#include "world/technology.h"
#include "world/trade_deal.h"
#include "world/world_market.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

CQZCountry* CQZCountry::_pCountry[kCountryCount];

namespace {
// The registry does not own the countries.
const CResetRegistration kResetCountries(ResetStage::kObjects, "countries", [] {
    // A country destroyed after this finds its slot null and leaves the registry alone.
    for (CQZCountry*& country : CQZCountry::_pCountry)
        country = nullptr;
});


bool IsCountryNumber(CQZCountryID number)
{
    return number >= 0 && number < kCountryCount;
}

// Formats "<folder>xxx<extension>.bmp" and puts the country's tag over "xxx".
const char* FlagFileName(char* buffer, size_t size, const char* folder, CQZCountryID number)
{
    // A number without a country still gets a file name, just with no extension after the tag.
    const CQZCountry* country = IsCountryNumber(number) ? CQZCountry::_pCountry[number] : nullptr;
    const char* extension = country != nullptr ? country->_szFlagName : "";
    std::snprintf(buffer, size, "%sxxx%s.bmp", folder, extension);
    const char* tag = CCountryDB::IDToTag(number);
    // The letters go over the placeholder in place, so the extension behind them does not move.
    // With the 14-character flags folder they land at positions 14 to 16; a shorter tag leaves the
    // remaining x in the name.
    char* letters = buffer + std::strlen(folder);
    for (int i = 0; i < 3 && tag[i] != '\0'; ++i)
        letters[i] = tag[i];
    return buffer;
}
} // namespace

// The name is the localised one that ConstructCountry gives; empty until then.
CQZCountry::CQZCountry()
{
    MakeParts();
}

CQZCountry::CQZCountry(CQZCountryID number)
{
    // The parts are made before the identity is given, so nothing that MakeParts runs may rely on
    // GetNumber.
    MakeParts();
    CQZStaticObject::Create(StaticID(kCountryKind, static_cast<unsigned long>(number)));
}

void CQZCountry::MakeParts()
{
    // The diplomacy object receives a country still under construction; its Init waits until
    // ConstructCountry has registered and named the country.
    _pDiplomacy = std::make_unique<CQZDiplomacy>(this);
    _pLedger = std::make_unique<CLedger>();
    _pTradeDeal = std::make_unique<CTradeDeal>();
    _pTradeDeal->_pOwner = this;
    _pCulture = std::make_unique<CQZCulture>();
    _pLeaderTable = std::make_unique<CQZLeaderTable>();
    _pCombatLosses = std::make_unique<CQZLosses>();
    _pAttritionLosses = std::make_unique<CQZLosses>();
    _pDisbandLosses = std::make_unique<CQZLosses>();
    _pUpgradeTemplates = std::make_unique<CUpgradeTemplates>();
    _pAI = std::make_unique<CQZPreferences>();
    // Without a current date _LastPeace keeps its default value.
    if (const CDate* today = CQZGame::GetCurrentDate())
        _LastPeace = *today;
    _vTaxEff = CPriceDB::_vBaseTaxEff;
    _vTariffEff = CPriceDB::_vBaseTradeEff;
    for (int type = 0; type < kEfficiencyBuildingTypes; ++type)
        _vBuildingEff[type] = CBuilding::_vDefaultEff[type];
    // Each division type starts with model 0 available, so no list is empty when the templates are
    // read below.
    for (CList<int>& models : _DivisionModels)
        models.Append(0);
    ReadUpgradeTemplates();
}

CQZCountry::~CQZCountry()
{
    if (_bAnnexed)
        ForgetAnnexed(this);
    // The pointer comparison matters when a second country was constructed under the same number:
    // destroying the first must not unregister its replacement.
    const uint32_t number = GetID().number;
    if (GetID().type == kCountryKind && number < static_cast<uint32_t>(kCountryCount) &&
        _pCountry[number] == this)
        _pCountry[number] = nullptr;
    for (CIDFloat* chance : _EventChances)
        delete chance;
    _EventChances.RemoveAll();
    // Called from the body because the owned parts are released only after it ends, so the units
    // go while those parts still exist.
    DeleteAllUnits();
}

void CQZCountry::DeleteAllUnits()
{
    // An army aboard goes with its fleet: it is passed over before any fleet goes.
    std::vector<CQZUnit*> units;
    // Sorting is finished before the first delete, since testing an army that its fleet had
    // already freed would read dead memory. A fleet with two armies aboard plus one army ashore
    // gives two entries: the fleet and the army ashore.
    for (CQZUnit* unit : _UnitList) {
        const auto* army = dynamic_cast<const CQZLandUnit*>(unit);
        if (army == nullptr || army->_pFleet == nullptr)
            units.push_back(unit);
    }
    // Emptied first so that the list never holds pointers to freed units while the deletes run.
    _UnitList.RemoveAll();
    for (CQZUnit* unit : units)
        delete unit;
}

void CQZCountry::InitCountryArray()
{
    // Annexed countries have already left the registry and are freed here; those still registered
    // are only unlinked by the loop.
    FreeAnnexed();
    for (CQZCountry*& country : _pCountry)
        country = nullptr;
}

CQZCountry* CQZCountry::ConstructCountry(CQZCountryID number)
{
    if (!IsCountryNumber(number))
        return nullptr;
    CQZCountry* country = nullptr;
    switch (gCountryControl[number]) {
    case kControlComputer:
        // The computer opponents exist on the host only.
        if (CQZGame::IsHost())
            country = new CQZAI(number);
        else
            country = new CQZCountry(number);
        break;
    case kControlLocal:
        // The view may answer null, and the player then gets a plain country.
        country = GameView().CreateLocalCountry(number);
        if (country == nullptr)
            country = new CQZCountry(number);
        break;
    case kControlRebels:
        country = new CQZRebels(number);
        break;
    default:
        country = new CQZCountry(number);
        break;
    }
    // Registered before the naming, picture and diplomacy steps, so a lookup by number during
    // them, such as the one in FlagFileName, finds this country. A previous occupant of the slot
    // is replaced, not deleted.
    _pCountry[number] = country;
    country->SetTag(CCountryDB::IDToTag(number));
    country->SetName(CCountryDB::IDToName(number));
    GameView().CountryPicturesChanged(*country);
    country->_pDiplomacy->Init();
    if (gpGameQ != nullptr)
        gpGameQ->Insert(country);
    return country;
}

void CQZCountry::SetTag(const char* tag)
{
    CopyText(_szTag, tag != nullptr ? tag : "");
}

void CQZCountry::SetFlagNameExtension(const char* extension)
{
    CopyText(_szFlagName, extension != nullptr ? extension : "");
}

const char* CQZCountry::GetFlagName(CQZCountryID number)
{
    // Room for the folder, the tag and the whole 255-character extension.
    static char buffer[320];
    // The longest result fits: 14 for the folder, 3 for the tag, 255 for the extension, 4 for
    // ".bmp" and the terminator make 277.
    return FlagFileName(buffer, sizeof buffer, "gfx\\map\\flags\\", number);
}

const char* CQZCountry::GetShieldName(CQZCountryID number)
{
    static char buffer[320];
    return FlagFileName(buffer, sizeof buffer, "gfx\\map\\shields\\", number);
}

uint32_t CQZCountry::GetCountryColor(CQZCountryID number)
{
    const int index = CCountryDB::Get(number)._nColor;
    int r = 0, g = 0, b = 0;
    CCountryDB::GetRGB(index, r, g, b);
    // Shifts bind tighter than the bitwise or, so no brackets are needed. Red 255, green 128, blue
    // 0 and index 5 give 0x050080FF.
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(index & 0xFF) << 24;
}

float CQZCountry::CalcRankingScore() const
{
    float score = _vIndustrialScore + _vMilitaryScore;
    // Negative prestige costs no score. With 15 from industry and military and a prestige of 20,
    // the score is 25, or 19 for a primitive country.
    if (_vPrestige > 0)
        score += _bPrimitive ? _vPrestige / 5 : _vPrestige * 0.5f;
    return score;
}

bool CQZCountry::IsFriend(CQZCountryID other) const
{
    if (other == GetNumber())
        return true;
    return IsCountryNumber(other) && _pDiplomacy->_Relations[other]._bCoBelligerent;
}

bool CQZCountry::IsEnemy(CQZCountryID other) const
{
    // Tested before the rebel rule, or the rebels would count as their own enemy.
    if (other == GetNumber())
        return false;
    if (other == kRebelCountry || GetNumber() == kRebelCountry)
        return true;
    return IsCountryNumber(other) && _pDiplomacy->_Relations[other]._bAtWar;
}

CQZCountryList* CQZCountry::GetAllies()
{
    // Each call replaces the list, so a pointer from an earlier call is dead afterwards.
    _pAllies = std::make_unique<CQZCountryList>();
    for (CQZCountryID other = 1; other <= kRebelCountry; ++other) {
        if (IsAllied(other))
            _pAllies->Append(other);
    }
    return _pAllies.get();
}

bool CQZCountry::IsLocal() const
{
    return IsCountryNumber(GetNumber()) && gCountryControl[GetNumber()] == kControlLocal;
}

int CQZCountry::GetDifficultyModifier() const
{
    if (!IsCountryNumber(GetNumber()))
        return 0;
    const int32_t control = gCountryControl[GetNumber()];
    if (control != kControlLocal && control != kControlRemote)
        return 0;
    // Only player-controlled countries get here: difficulty 2 is neutral, 1 gives -1 and 3 gives
    // 1.
    return CQZGame::GetDifficulty() - 2;
}

int CQZCountry::RankIn(int table) const
{
    for (int position = 0; position < kRankEntries; ++position) {
        if (gGlobal._Ranks[table][position].country == GetNumber())
            return position;
    }
    // A country missing from the table ranks one past its last position; positions count from 0.
    return kRankEntries;
}

int CQZCountry::GetCurrentRank() const
{
    return RankIn(kRankOverall);
}

int CQZCountry::GetCurrentIndustrialRank() const
{
    return RankIn(kRankIndustrial);
}

int CQZCountry::GetCurrentMilitaryRank() const
{
    return RankIn(kRankMilitary);
}

int CQZCountry::GetCurrentPrestigeRank() const
{
    return RankIn(kRankPrestige);
}

int CQZCountry::GetPrimaryCulture() const
{
    return _pCulture->GetPrimary();
}

CQZUnit* CQZCountry::GetUnit(const DynamicID& id) const
{
    // The lookup is not limited to this country's own units; an object of another kind gives null.
    return dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(id));
}

float CQZCountry::GetTaxEfficiency() const
{
    return _bPrimitive ? _vTaxEff * CPriceDB::_vPrimitivePenalty : _vTaxEff;
}

bool CQZCountry::AddPrestigeAndModify(float amount, bool colony, bool sameCulture, bool defence)
{
    // Only gains are scaled, and at most one special factor applies, colony before same culture
    // before defence. A gain of 10 with a general factor of 1.2 and a colony factor of 1.5 adds
    // 18, while a loss of 10 stays 10.
    if (amount > 0) {
        amount *= _vPrestigeMod;
        if (colony)
            amount *= _vColonyCreationPrestigeMod;
        else if (sameCulture)
            amount *= _vSameCultureProvPrestigeMod;
        else if (defence)
            amount *= _vDefenseSpendingPrestigeMod;
    }
    _vPrestige += amount;
    return colony;
}

void CQZCountry::AddIncome(IncomeType type, float amount)
{
    // Export income is recorded in the ledger but leaves the treasury unchanged here.
    if (type != INCOME_EXPORT)
        ChangeTreasury(amount, true);
    _pLedger->AddIncome(type, amount);
}

void CQZCountry::AddExpense(ExpenseType type, float amount)
{
    _pLedger->AddExpense(type, amount);
    ChangeTreasury(-amount, true);
}

namespace {

// Within 0 and the cap; a cap of 0 is one the derived values have not worked out yet.
float AddToPool(float pool, float amount, float cap)
{
    // With a cap of 100, 90 plus 20 gives 100, and 5 less 8 gives 0. A pool already above a
    // lowered cap is cut down to it by the next change, even a small gain.
    const float value = std::max(0.0f, pool + amount);
    return cap > 0 ? std::min(value, cap) : value;
}

} // namespace

void CQZCountry::AddManPower(float amount)
{
    _vManpower = AddToPool(_vManpower, amount, _vMaxManpower);
}

void CQZCountry::AddLeadership(float amount)
{
    _vLeadership = AddToPool(_vLeadership, amount, _vMaxLeadership);
}

int CQZCountry::GetRulingPolicy(int kind) const
{
    // The cast gives null both for no ruling party and for an identity that is not a party.
    const auto* party = dynamic_cast<const CParty*>(_pRulingParty);
    return party != nullptr && kind >= 0 && kind < 5 ? party->_nPolicies[kind] : -1;
}

float CQZCountry::GetImportCostFraction() const
{
    switch (GetRulingPolicy(0)) {
    case 0: // laissez faire
        return 0.5f;
    case 1: // interventionism
        return 0.8f;
    case 2: // state capitalism
        return 0.9f;
    // Also taken for the -1 of a country without a ruling party, which therefore pays the full
    // price.
    default:
        return 1.0f;
    }
}

bool CQZCountry::AcceptsCulture(int culture) const
{
    return _pCulture != nullptr && _pCulture->IsAccepted(culture);
}

bool CQZCountry::IsComputerControlled() const
{
    const int number = GetNumber();
    return number >= 0 && number < kCountryCount && gCountryControl[number] == kControlComputer;
}

int CQZCountry::AddResource(int good, float amount)
{
    if (good < 0 || good >= kGoodSlots)
        return 0;
    // Taking more than is in stock stops at 0 without reporting the shortfall: 3 less 5 leaves 0,
    // and the answer is 0 either way.
    _vResources[good] = std::clamp(_vResources[good] + amount, 0.0f, 99999.0f);
    return 0;
}

void CQZCountry::AddWarExhaustion(float amount)
{
    _vWarExhaustion = std::clamp(_vWarExhaustion + amount, 0.0f, 10.0f);
}
