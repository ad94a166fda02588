// One country folds another into itself, or a country without provinces dissolves.

#include "country/country.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "military/development.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/war.h"
#include "script/scenario_info.h"
#include "world/province.h"

#include <algorithm>
#include <vector>

// True while Annex does its work and read at its start, so an annexation set off from inside
// another one returns without effect. The exits after that point have to clear it, or no country
// could annex again.
bool CQZCountry::inannex = false;

namespace {

// The annexed countries not yet freed.
std::vector<CQZCountry*> gAnnexed;

constexpr CQZCountryID kRebels = 296;

CQZCountry* CountryNumbered(int32_t number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// A snapshot of a province list. Annex changes owners and controllers while it walks, and the
// country's own lists may change under a direct walk.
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

// Every country but the annexed one.
void AfterWarPeaceOfAll(const CQZCountry* annexed)
{
    for (CQZCountry* country : CQZCountry::_pCountry)
        if (country != nullptr && country != annexed)
            country->AfterWarPeace();
}

} // namespace

// With target equal to this country's own number it dissolves itself, which alone marks. Without
// flag, allies may receive provinces they claim; with it, they get none that way, the units and
// divisions come over as in a reunion, and the nationalism dates are moved back. When no such
// country is registered, the province and army steps are skipped.
void CQZCountry::Annex(CQZCountryID target, bool flag)
{
    const CQZCountryID self = GetNumber();
    if (self == kRebels || inannex)
        return;
    CQZCountry* r = CountryNumbered(target);
    if (r != nullptr)
        GameView().CountryAnnexed(r);
    if (gGlobal._pScenarioInfo != nullptr)
        gGlobal._pScenarioInfo->_Selectable.Remove(target);
    if (r != nullptr) {
        const bool alone = r == this;
        const std::vector<int> owned = Copy(r->_OwnedProvinces);
        if (!alone) {
            // Thirty prestige for a province, or five when the annexed country is primitive: four
            // provinces bring 120 or 20. The count comes from the snapshot, taken before ownership
            // changes.
            AddPrestige(static_cast<float>(owned.size()) * (r->_bPrimitive ? 5.0f : 30.0f));
            for (int claimed : r->_NationalProvinces) {
                if (!_NationalProvinces.Contains(claimed))
                    _NationalProvinces.Append(claimed);
            }
        }
        // Worked out now because r's civil war number may be cleared further down, while the
        // answer is still needed there for the units, the divisions and the pools.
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
            // The annexer gets what the target itself held; elsewhere the occupier is the first
            // choice. The loop below may replace either with the lowest-numbered other ally that
            // has the province among its national provinces.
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
        // Taken after the loop above, so it holds what the target controls now. Land of other
        // owners goes back to them; land the target still owns is passed over.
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
            // The search stops at the first alliance that includes the target even if no other
            // registered member turned up; ally is then 0, and fleets that do not change sides
            // leave the map like the armies.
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
                // In a reunion or with flag set, land and sea units alike come to this country;
                // otherwise fleets alone go to the ally and the rest leave the map.
                ProcessLocalEvent(
                    new CQZUnitEvent(CQZEVT_SWITCH_ALLEGIANCE, GetID(), unit->GetID(), true));
            } else if (unit->isNavalUnit() && ally != 0) {
                ProcessLocalEvent(new CQZUnitEvent(
                    CQZEVT_SWITCH_ALLEGIANCE, CQZID(kCountryKind, static_cast<unsigned long>(ally)),
                    unit->GetID(), false));
            } else {
                // (It leaves its battle when it is freed with its country.)
                if (CQZUnitList* list = unit->GetProvinceUnitList())
                    list->Remove(unit);
                // Cleared after the removal from the province's list, so that list does not go on
                // holding a unit without a location.
                unit->_nLocation = 0;
                unit->MarkChanged();
            }
        }
        r->_Leaders.clear();
        if ((reunion || flag) && !alone) {
            // The test for alone matters here: a dissolving country would append to the very list
            // it walks. Each division gets its new country before it is moved, and the emptied
            // entries are cleared before r can be freed.
            for (auto& division : r->_Divisions) {
                division->SetCountry(this);
                _Divisions.push_back(std::move(division));
            }
            r->_Divisions.clear();
            r->MarkPoolChanged();
            MarkPoolChanged();
            for (auto& development : r->_Developments) {
                development->_pCountry = this;
                _Developments.push_back(std::move(development));
            }
            r->_Developments.clear();
            MarkDevelopmentsChanged();
            r->MarkDevelopmentsChanged();
            AddManPower(r->_vManpower);
            AddLeadership(r->_vLeadership);
        }
        for (auto& leader : _Leaders)
            leader->SetCountry(this);
        // Has to follow the search for the fleets' ally, which reads alliances that this call may
        // dissolve.
        LeaveDiplomacy(target);
        if (target != GetLocalPlayerCountry()) {
            CQZCountry::_FromCountry = r->GetID();
            CQZCountry::_ToCountry = GetID();
            gEventScheduler.ForEach(ReDirectEvents);
        }
        GameView().RefreshWindows();
        for (int other = 1; other < kCountryCount; ++other) {
            CQZCountry* country = CountryNumbered(other);
            if (country == nullptr || country->_pDiplomacy == nullptr)
                continue;
            CQZDiplomacy& diplomacy = *country->_pDiplomacy;
            // A tie to the target is ended, not handed to the annexer: the number becomes 0 and
            // the guarantee date is reset. Countries without such a tie are passed over, guarantee
            // included.
            if (diplomacy._nSatellite != target && diplomacy._nDominion != target)
                continue;
            if (diplomacy._nSatellite == target)
                diplomacy._nSatellite = 0;
            if (diplomacy._nDominion == target)
                diplomacy._nDominion = 0;
            diplomacy._Relations[target]._Guaranteed = CDate();
        }
        // When the local player's country is annexed, the winner event is run and the country
        // keeps its registry slot; it is neither marked as annexed nor queued for freeing.
        if (target == GetLocalPlayerCountry()) {
            ProcessLocalEvent(new CQZWinnerEvent(self));
        } else {
            if (!alone) {
                for (const int number : Copy(r->_OwnedProvinces))
                    CProvince::GetProvince(number)->Conquer(self);
                for (const int number : Copy(r->_ControlledProvinces))
                    CProvince::GetProvince(number)->SetController(self);
            }
            // The annexed country may be the one whose handler runs, or stand in a walk of the
            // game's objects: it leaves the registry now and is freed once no event runs.
            CQZCountry::_pCountry[target] = nullptr;
            r->_bAnnexed = true;
            gAnnexed.push_back(r);
            // A country that dissolved itself is gone: nothing of it is left to refresh.
            if (alone) {
                AfterWarPeaceOfAll(r);
                inannex = false;
                RunAfterOutermostEvent(FreeAnnexed);
                return;
            }
        }
    }
    AfterWarPeaceOfAll(r);
    inannex = false;
    // Skipped when a country dissolved itself and is still registered, which happens if it is the
    // local player's. An absorbed country's slot is null here and so differs from this.
    if (r == nullptr || CountryNumbered(target) != this) {
        RefreshKnowledge();
        CQZDipRelation::SetFlags();
        RefreshFogOfWar();
    }
    RunAfterOutermostEvent(FreeAnnexed);
}

void CQZCountry::FreeAnnexed()
{
    // A country is popped before its delete, so the list does not hold a freed pointer, and the
    // list is read afresh on each turn, which lets a delete shorten it.
    while (!gAnnexed.empty()) {
        CQZCountry* country = gAnnexed.back();
        gAnnexed.pop_back();
        if (gpGameQ != nullptr)
            gpGameQ->Remove(country);
        delete country;
    }
}

// Drops the pointer without deleting, for a country freed by other means; FreeAnnexed would
// otherwise delete it a second time. A country not in the list changes nothing.
void CQZCountry::ForgetAnnexed(const CQZCountry* country)
{
    gAnnexed.erase(std::remove(gAnnexed.begin(), gAnnexed.end(), country), gAnnexed.end());
}

// R's alliances, treaties and wars end with it.
void CQZCountry::LeaveDiplomacy(CQZCountryID r)
{
    // IDs are gathered first and the dissolving is done after the walk, which could otherwise run
    // over a list that is being changed.
    std::vector<DynamicID> alliances;
    for (CQZObj* object : gGlobal._Alliances) {
        auto* alliance = static_cast<CQZAlliance*>(object);
        if (alliance->_nException == r)
            alliance->_nException = 0;
        if (alliance->IsParticipant(r))
            alliances.push_back(alliance->GetID());
    }
    // Every machine annexes; the host alone asks its server, once.
    if (CQZGame::IsHost()) {
        for (const DynamicID& alliance : alliances)
            DissolveAlliance(alliance, true);
    }
    std::vector<CQZObj*> ended;
    for (CQZObj* object : gGlobal._Wars) {
        auto* war = static_cast<CQZWar*>(object);
        CQZAlliance* side = war->GetSideOf(r);
        CQZAlliance* enemies = war->GetOtherSide(r);
        if (side == nullptr || enemies == nullptr)
            continue;
        side->_Participants.Remove(r);
        for (const CQZCountryID enemy : enemies->_Participants) {
            if (CQZCountry* country = CountryNumbered(enemy))
                country->SetAtPeace(r);
        }
        // A war lasts while both sides have a member: if the target fought beside an ally it goes
        // on, if it fought alone it ends. Deleting waits until the walk is over.
        if (side->_Participants.IsEmpty() || enemies->_Participants.IsEmpty())
            ended.push_back(war);
    }
    for (CQZObj* war : ended)
        gGlobal._Wars.Delete(war);
    // After the peace, whose treaties with R would outlive it otherwise.
    std::vector<CQZObj*> treaties;
    for (CQZObj* object : gGlobal._Treaties) {
        const auto* treaty = static_cast<const CQZTreaty*>(object);
        if (treaty->_nFirst == r || treaty->_nSecond == r)
            treaties.push_back(object);
    }
    for (CQZObj* treaty : treaties)
        gGlobal._Treaties.Delete(treaty);
}
