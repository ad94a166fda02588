// One country folds another into itself, or a country without provinces dissolves.

#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "military/development.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/war.h"
#include "world/province.h"

#include <vector>

bool CQZCountry::inannex = false;

namespace {

constexpr CQZCountryID kRebels = 296;

CQZCountry* CountryNumbered(int32_t number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

std::vector<int> Copy(const CList<int>& list)
{
    std::vector<int> copy;
    for (int value : list)
        copy.push_back(value);
    return copy;
}

bool Allied(const CQZCountry& a, CQZCountryID b)
{
    return a._pDiplomacy != nullptr && a.IsAllied(b);
}

CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

} // namespace

void CQZCountry::Annex(CQZCountryID target, bool flag)
{
    const CQZCountryID self = GetNumber();
    if (self == kRebels || inannex)
        return;
    // (The selection, the active country and the scenario's country list follow the main
    // screen.)
    CQZCountry* r = CountryNumbered(target);
    if (r != nullptr) {
        const bool alone = r == this;
        const std::vector<int> owned = Copy(r->_OwnedProvinces);
        if (!alone) {
            AddPrestige(static_cast<float>(owned.size()) * (r->_bPrimitive ? 5.0f : 30.0f));
            for (int claimed : r->_NationalProvinces) {
                if (!_NationalProvinces.Contains(claimed))
                    _NationalProvinces.Append(claimed);
            }
        }
        const bool reunion = r->_nCivilWar == self || _nCivilWar == target;
        inannex = true;
        for (CQZCountry* country : CQZCountry::_pCountry) {
            if (country == nullptr)
                continue;
            for (CQZUnit* unit : country->_UnitList) {
                if (unit->_nController == target)
                    unit->_nController = kNoController;
            }
        }
        if (!alone)
            _vBadboy += static_cast<float>(owned.size());
        for (const int number : owned) {
            CProvince* province = CProvince::GetProvince(number);
            if (province == nullptr)
                continue;
            const CQZCountryID controller = province->GetController();
            CQZCountryID recipient = controller == target ? self : controller;
            if (!flag) {
                for (int other = 1; other < kCountryCount; ++other) {
                    const CQZCountry* ally = CountryNumbered(other);
                    if (ally != nullptr && other != self && Allied(*this, other) &&
                        ally->_NationalProvinces.Contains(number)) {
                        recipient = other;
                        break;
                    }
                }
            }
            if (IsRealCountry(controller) && CountryNumbered(controller) != nullptr) {
                const bool allied = Allied(*this, controller);
                if (controller == target || allied) {
                    if (allied) {
                        province->Conquer(recipient);
                    } else {
                        province->SetController(recipient);
                        province->Conquer(recipient);
                    }
                } else {
                    // An occupier outside the alliance keeps what it holds.
                    province->Conquer(controller);
                }
            } else {
                province->Conquer(self);
            }
            if (province->GetOwner() == target && province->GetController() != self &&
                !IsEnemy(province->GetController()))
                province->SetController(self);
            if (province->GetOwner() == self && flag) {
                CDate backdated = Today();
                backdated.AddYears(-3);
                province->_NationalismDate = backdated;
            }
        }
        const std::vector<int> held = Copy(r->_ControlledProvinces);
        for (const int number : held) {
            CProvince* province = CProvince::GetProvince(number);
            if (province != nullptr && province->GetOwner() != target)
                province->SetController(province->GetOwner());
        }
        if (r->_nCivilWar == self) {
            _nCapital = r->_nCapital;
            r->_nCivilWar = 0;
        }
        r->Cleanup();
        if (r->_pLeaderTable != nullptr) {
            for (CQZLeader* leader : *r->_pLeaderTable)
                delete leader;
            r->_pLeaderTable->RemoveAll();
        }
        // The fleets' ally: the first other member of R's first alliance.
        CQZCountryID ally = 0;
        for (CQZObj* object : gGlobal._Alliances) {
            auto* alliance = dynamic_cast<CQZAlliance*>(object);
            if (alliance == nullptr || !alliance->IsParticipant(target))
                continue;
            for (const CQZCountryID member : alliance->_Participants) {
                if (member != target && CountryNumbered(member) != nullptr) {
                    ally = member;
                    break;
                }
            }
            break;
        }
        std::vector<CQZUnit*> units;
        for (CQZUnit* unit : r->_UnitList)
            units.push_back(unit);
        for (CQZUnit* unit : units) {
            if (unit->_pCommander != nullptr) {
                unit->_pCommander->SetUnit(nullptr);
                unit->_pCommander = nullptr;
            }
            // Every machine runs the annexation, so each makes these changes itself.
            if ((reunion || flag) && !alone) {
                ProcessLocalEvent(
                    new CQZUnitEvent(CQZEVT_SWITCH_ALLEGIANCE, GetID(), unit->GetID(), true));
            } else if (unit->isNavalUnit() && ally != 0) {
                ProcessLocalEvent(new CQZUnitEvent(
                    CQZEVT_SWITCH_ALLEGIANCE, CQZID(kCountryKind, static_cast<unsigned long>(ally)),
                    unit->GetID(), false));
            } else {
                // (It leaves its battle when the battles land.)
                if (CQZUnitList* list = unit->GetProvinceUnitList())
                    list->Remove(unit);
                unit->_nLocation = 0;
            }
        }
        r->_Leaders.clear();
        if ((reunion || flag) && !alone) {
            for (auto& division : r->_Divisions) {
                division->SetCountry(this);
                _Divisions.push_back(std::move(division));
            }
            r->_Divisions.clear();
            for (auto& development : r->_Developments) {
                development->_pCountry = this;
                _Developments.push_back(std::move(development));
            }
            r->_Developments.clear();
            AddManPower(r->_vManpower);
            AddLeadership(r->_vLeadership);
        }
        for (auto& leader : _Leaders)
            leader->SetCountry(this);
        // (Alliances and treaties with R are dissolved when the diplomacy's dissolution lands.)
        for (int other = 1; other < kCountryCount; ++other) {
            CQZCountry* country = CountryNumbered(other);
            if (country != nullptr && other != target && country->IsEnemy(target))
                country->SetAtPeace(target);
            if (country != nullptr && country->_pDiplomacy != nullptr) {
                if (country->_pDiplomacy->_nSatellite == target)
                    country->_pDiplomacy->_nSatellite = 0;
                if (country->_pDiplomacy->_nDominion == target)
                    country->_pDiplomacy->_nDominion = 0;
            }
        }
        // (The game's end for the local player comes with the main screen.)
        if (gCountryControl[target] != 1) {
            if (!alone) {
                for (const int number : Copy(r->_OwnedProvinces))
                    CProvince::GetProvince(number)->Conquer(self);
            }
            CQZCountry::_pCountry[target] = nullptr;
            delete r;
            // A country that dissolved itself is gone: nothing of it is left to refresh.
            if (alone) {
                inannex = false;
                return;
            }
        }
    }
    // (The countries' peace clean-up runs when it lands.)
    inannex = false;
    if (r == nullptr || CountryNumbered(target) != this) {
        RefreshKnowledge();
        RefreshFogOfWar();
    }
}
