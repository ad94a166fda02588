#include "country/country.h"

#include "engine/game.h"
#include "engine/global.h"
#include "military/division_template.h"
#include "military/unit.h"
#include "script/ai_prefs.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/owner_area.h"
#include "world/province.h"
#include "world/state.h"
#include "world/world_market.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

CQZCountry* Existing(int32_t number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

const CProvince* ProvinceAt(int number)
{
    return number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

// The war policy's weight on the wanted forces.
float WarPolicyFactor(const CQZCountry& country)
{
    switch (country.GetRulingPolicy(4)) {
    case 14: // jingoism
        return 1.5f;
    case 15: // pro military
        return 1.25f;
    case 16: // anti military
        return 0.75f;
    case 17: // pacifism
        return 0.66f;
    default:
        return 1.0f;
    }
}

// The scaling the army and the navy share: great power, war policy, a floor of 2, and war.
float Scaled(const CQZCountry& country, float size)
{
    if (country.IsGreatPower())
        size *= 1.5f;
    size *= WarPolicyFactor(country);
    size = std::max(2.0f, size);
    if (country._pDiplomacy->_bAtFullWar)
        size *= 2;
    else if (country.AmIAtWar())
        size *= 1.5f;
    return size;
}

} // namespace

void CQZCountry::AnalyseEco()
{
    _FactoryNeeds.Clear();
    _Production.Clear();
    _BoughtInputs.Clear();
    _TargetStock.Clear();
    for (int number : _OwnedProvinces) {
        const CProvince* province = ProvinceAt(number);
        if (province == nullptr || province->_pRGO == nullptr)
            continue;
        const int good = province->_pRGO->GetOutput();
        if (good > 0 && good < kPriceGoods)
            _Production._vGoods[good] += province->_pRGO->_vLastOutput;
    }
    _Capacity = _Production;
    for (const auto& state : _States) {
        for (CBuilding* factory : state->_Factories) {
            _FactoryNeeds += factory->GetNeed(this);
            if (!factory->_bLackingInput)
                _BoughtInputs += factory->_LastInput;
            const int good = factory->GetOutput();
            if (good <= 0 || good >= kPriceGoods)
                continue;
            _Production._vGoods[good] += factory->_vLastOutput;
            _Capacity._vGoods[good] += factory->_fLevel;
        }
    }
}

void CQZCountry::DetermineConstructionMode()
{
    _nConstructionMode = 2;
    if (_bNoFactorySite) {
        _bNoFactorySite = false;
        return;
    }
    const TARQConstructionPrefs& prefs = _pAI->_Construction;
    const float f = 10 * prefs._vFactoryPref;
    const float r = 10 * prefs._vRailroadPref;
    const float t = 10 * prefs._vFortressPref;
    int n = static_cast<int>(f + t + r);
    if (f + t + r < 1)
        n = 1;
    int roll = std::rand() % std::max(n, 1);
    roll = static_cast<int>(static_cast<float>(roll) - f);
    if (roll < 1) {
        _nConstructionMode = 1;
    } else {
        roll = static_cast<int>(static_cast<float>(roll) - r);
        if (roll >= 1 && static_cast<int>(static_cast<float>(roll) - t) < 1)
            _nConstructionMode = 4;
    }
    const CWorldMarket* market = gGlobal._pWorldMarket;
    if (_nConstructionMode != 1 && market != nullptr) {
        for (const char* token : {"lumber", "steel", "cement"}) {
            const int good = CGoods::FindType(token);
            if (good <= 0 || good >= kPriceGoods)
                continue;
            if (_FactoryNeeds._vGoods[good] + 0.5f > _Capacity._vGoods[good] &&
                market->_vSupply[good] < 200) {
                _nConstructionMode = 1;
                break;
            }
        }
    }
    const int cement = CBuilding::FindType("cement_factory");
    const int lumber = CBuilding::FindType("lumber_mill");
    const bool mills = (cement >= 0 && cement < kBuildingTypes && _nBuildingSize[cement] > 0) ||
                       (lumber >= 0 && lumber < kBuildingTypes && _nBuildingSize[lumber] > 0);
    if (mills && _nRailroadLevel > 0) {
        for (int number : _OwnedProvinces) {
            const CProvince* province = ProvinceAt(number);
            if (province != nullptr && province->_pState != nullptr &&
                !province->_pState->_bColony && province->_nRailroadLevel < _nRailroadLevel) {
                _nConstructionMode = 2;
                break;
            }
        }
    }
}

void CQZCountry::DetermineMode()
{
    if (!CQZGame::IsHost())
        return;
    if (_pDiplomacy->_bAtFullWar)
        _nAIMode = 3;
    else if (_nAIMode == 3)
        _nAIMode = 0;
    else if (IsThreatened())
        _nAIMode = 1;
    else if (_nAIMode != 2)
        _nAIMode = 0;
}

bool CQZCountry::IsThreatened() const
{
    const float p = _vMilitaryScore;
    const CQZCountryID self = GetNumber();
    auto threatens = [&](const CRankInfo& place) {
        const CQZCountry* other = Existing(place.country);
        if (other == nullptr || other == this || other->_vMilitaryScore <= 0.85f * p)
            return false;
        return other->_pDiplomacy->_Relations[self].GetValue() < 10 || !other->IsAI();
    };
    const CRankInfo* ranking = gGlobal._Ranks[kRankOverall];
    if (IsGreatPower()) {
        for (int place = 0; place < 8; ++place) {
            if (threatens(ranking[place]))
                return true;
        }
    }
    for (int place = 0; place < kRankEntries; ++place) {
        const int32_t other = ranking[place].country;
        if (other >= 0 && other < kCountryCount && _bNeighbour[other] && threatens(ranking[place]))
            return true;
    }
    return false;
}

void CQZCountry::SetMilneed()
{
    _DivisionNeed.Clear();
    _BrigadeNeed.Clear();
    for (int type = 0; type < kDivisionTypes; ++type) {
        const auto division = static_cast<TARQDivisionType>(type);
        if (!IsDivisionTypeAllowed(division))
            continue;
        const CDivisionTemplate* best = FindBestTemplate(division);
        const CDivisionTemplate* upgrade = FindUpgradeTemplate(division);
        if (best != nullptr && upgrade != nullptr && (best->IsLand() || _nHomePorts > 0))
            _DivisionNeed.SetMax(best->_Cost + upgrade->_Cost);
    }
    for (int type = 0; type < kBrigadeTypes; ++type) {
        if (!_bAllowedBrigade[type])
            continue;
        const auto brigade = static_cast<TARQDivisionExtra>(type);
        const CDivisionTemplate* best = FindExtra(brigade);
        const CDivisionTemplate* upgrade = FindUpgradeExtra(brigade);
        if (best != nullptr && upgrade != nullptr)
            _BrigadeNeed.SetMax(best->_Cost + upgrade->_Cost);
    }
}

float CQZCountry::CalcDesperation() const
{
    if (!AmIAtWar())
        return 0;
    const CQZOwnerArea* home = GetHomeArea();
    const CQZCountryID self = GetNumber();
    int counted = 0;
    int held = 0;
    for (int number : _NationalProvinces) {
        const CProvince* province = ProvinceAt(number);
        if (province == nullptr || province->_pOwnerArea == nullptr || home == nullptr ||
            (province->_pOwnerArea != home && !home->IsAdjacent(province->_pOwnerArea)))
            continue;
        const CQZCountry* controller = Existing(province->GetController());
        if (controller == nullptr || province->GetController() == 0)
            continue;
        if (controller == this)
            ++held;
        if (controller == this || controller->_pDiplomacy->_Relations[self]._bAtWar)
            ++counted;
    }
    // With nothing near home to count, only the capital speaks.
    float d = counted > 0 ? 1.0f - static_cast<float>(held) / static_cast<float>(counted) : 0.0f;
    const CProvince* capital = ProvinceAt(_nCapital);
    if (capital == nullptr || capital->GetController() != self)
        d += 0.2f;
    return d;
}

float CQZCountry::CalcDeficit() const
{
    const CLedger& ledger = *_pLedger;
    if ((ledger._vLastDayIncomeTotal == 0 && ledger._vLastDayExpenseTotal == 0) ||
        _vLoan < _vCash || _vLoan < 100)
        return 0;
    float w = GetTaxEfficiency() *
                  (_vRich * _vRichStrata + _vMiddle * _vMiddleStrata + _vPoor * _vPoorStrata) +
              _vBondSaleMod * _vStateBonds / 30 + _vTariffEff * _vTariffBase;
    w = std::max(w, _Averages[0]._vAverage);
    const float interest = ledger._vLastDayExpense[EXPENSE_INTEREST];
    return w > 0 ? interest / w : 1.0f;
}

int CQZCountry::CalcDesiredNavySize() const
{
    if (GetGoodPort() == 0)
        return 0;
    if (_pAI->_Military._nDesiredNavySize >= 1)
        return _pAI->_Military._nDesiredNavySize;
    const CQZOwnerArea* home = GetHomeArea();
    int h = 0;
    if (home != nullptr) {
        for (const CProvince* province : home->_Provinces)
            h += province->HasPort() ? 1 : 0;
    }
    float s = static_cast<float>((_nHomePorts - h) / 5) + 0.5f * static_cast<float>(h);
    s = std::max(1.0f, s);
    for (const CQZLandArea* area : _LandAreas) {
        if (area != home)
            s += std::max(1.0f, 0.5f * static_cast<float>(area->GetNumberOfProvinces()));
    }
    return static_cast<int>(std::lroundf(Scaled(*this, s)));
}

int CQZCountry::CalcDesiredArmySize() const
{
    if (_pAI->_Military._nDesiredArmySize >= 1)
        return _pAI->_Military._nDesiredArmySize;
    float threat = 0;
    for (int number = 0; number < kCountryCount - 1; ++number) {
        const CQZCountry* other = Existing(number);
        if (other == nullptr || other == this || !_bNeighbour[number])
            continue;
        int land = 0;
        for (CQZUnit* unit : other->_UnitList) {
            if (unit->isLandUnit())
                land += unit->GetUnitSize();
        }
        const float f = _pDiplomacy->AmIAtFullWarWith(number)
                            ? 2.0f
                            : 0.5f - _pDiplomacy->_Relations[number].GetValue() / 200;
        threat =
            std::max(threat, (static_cast<float>(land) + static_cast<float>(other->_nMobilization) *
                                                             CPriceDB::_vMobilizeSize) *
                                 f);
    }
    float s = std::max(threat, 0.25f * _vAcceptedPopulation);
    s = std::min(Scaled(*this, s), _bPrimitive ? 200.0f : 500.0f);
    return static_cast<int>(std::lroundf(s));
}

int CQZCountry::CalcCBWorth(int number) const
{
    const CProvince* q = ProvinceAt(number);
    if (q == nullptr || q->GetOwner() != 0 || q->_nClaimant == 0)
        return 0;
    const int k = q->_nClaimBuilding;
    const CQZCountryID self = GetNumber();
    int total = 0;
    int mine = 0;
    int counts[5] = {};
    bool free = false;
    bool coastal = false;
    if (q->_nArea >= 0 && q->_nArea < kAreaCount) {
        for (int member : CQZAreaDB::_Areas[q->_nArea]) {
            const CProvince* province = ProvinceAt(member);
            if (province == nullptr || province->GetOwner() != 0)
                continue;
            ++total;
            if (province->_nClaimant == self && province->_nClaimBuilding != 0) {
                ++mine;
                if (province->_nClaimBuilding >= 1 && province->_nClaimBuilding <= 4)
                    ++counts[province->_nClaimBuilding];
            }
            free = free || province->_nClaimant == 0;
            coastal = coastal || province->_bCoastal;
        }
    }
    bool complete = false;
    bool onlyGap = false;
    bool kMissing = false;
    if (mine >= total || !coastal || counts[1] != 0) {
        complete = onlyGap = true;
    } else {
        onlyGap = kMissing = k == 1;
    }
    for (int kind = 2; kind <= 4; ++kind) {
        if (counts[kind] != 0)
            continue;
        if (k == kind)
            kMissing = true;
        else
            onlyGap = false;
        complete = false;
    }
    if (free)
        onlyGap = complete = false;
    float v;
    if (q->_nClaimant == self) {
        v = complete ? 100.0f : static_cast<float>(mine) * 35;
    } else {
        if (complete)
            return 0;
        if (onlyGap)
            return 101;
        v = 100.0f / static_cast<float>(total) * static_cast<float>(mine + 1);
        if (!kMissing)
            v /= 2;
    }
    return static_cast<int>(std::lroundf(std::clamp(v, 0.0f, 100.0f)));
}
