#pragma once

// The ministers' world with a unit server, full wars to order, a computer-played enemy and
// fronts made by hand: for the fronts, their offensives and the king's fronts upkeep.

#include "ai/ai_front.h"
#include "ai/ai_king.h"
#include "ai/ministers_world.h"
#include "military/combat.h"
#include "military/servers.h"
#include "military/war.h"
#include "script/ai_prefs.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace ai_test {

constexpr CQZCountryID kComputer = 4;

class FrontsWorld : public MinistersWorld {
protected:
    void SetUp() override
    {
        MinistersWorld::SetUp();
        gGlobal._pUnitServer = new CQZUnitServer;
        gGlobal._pCombatServer = new CQZCombatServer;
        computer_ = new CQZAI(kComputer);
        CQZCountry::_pCountry[kComputer] = computer_;
        computer_->_pDiplomacy->Init();
        ai_->_pAI = std::make_unique<CQZPreferences>();
        std::srand(7);
    }
    void TearDown() override
    {
        gEventScheduler.Erase();
        for (int n = 0; n < kProvinceCount; ++n)
            P(n).DeleteCombats();
        DeleteAll(gGlobal._Wars);
        MinistersWorld::TearDown();
        CQZCountry::_pCountry[kComputer] = nullptr;
        delete computer_;
        delete gGlobal._pUnitServer;
        gGlobal._pUnitServer = nullptr;
        delete gGlobal._pCombatServer;
        gGlobal._pCombatServer = nullptr;
    }

    TARQFrontPrefs& Prefs() { return ai_->_pAI->_Front; }

    // A war between the two, full unless colonial, with the relation flags on both sides.
    void FullWar(CQZCountry& a, CQZCountry& b, bool colonial = false)
    {
        auto* attackers = new CQZAlliance(true);
        attackers->_Participants.Append(a.GetNumber());
        auto* defenders = new CQZAlliance(true);
        defenders->_Participants.Append(b.GetNumber());
        auto* war = new CQZWar(CQZDynamicObject::GetUniqueDynamicID(), attackers, defenders,
                               gpTimer->_Date);
        war->_bColonial = colonial;
        gGlobal._Wars.Append(war);
        War(a, b, !colonial);
    }

    // The provinces pass to the country, owner and controller.
    void Hand(std::initializer_list<int> provinces, CQZCountry& to)
    {
        for (int n : provinces) {
            P(n).SetOwner(to.GetNumber());
            P(n).InitController(to.GetNumber());
        }
    }

    // A land area of the provinces, for countries the row gives none.
    CQZLandArea& Area(std::initializer_list<int> provinces)
    {
        auto* area = new CQZLandArea;
        areas_.push_back(area);
        for (int n : provinces) {
            area->_Provinces.Append(&P(n));
            P(n)._pOwnerArea = area;
        }
        return *area;
    }

    // An army of the country with divisions of that strength and morale.
    CQZLandUnit& Army(int province, int divisions, CQZCountry* owner = nullptr,
                      float strength = 100, float elan = 100)
    {
        CQZLandUnit& army = Make<CQZLandUnit>(province, 0);
        for (int i = 0; i < divisions; ++i) {
            CDivision& division = AddDivision(army, 0, strength);
            division._vElan = elan;
            division._vMaxElan = elan;
        }
        if (owner != nullptr && owner != ai_) {
            ai_->_UnitList.Remove(&army);
            army._nOwner = owner->GetNumber();
            army._nController = owner->GetNumber();
            owner->_UnitList.Append(&army);
            for (CDivision* division : army._Divisions)
                division->SetCountry(owner);
        }
        return army;
    }

    // A started front of the king over the provinces, in that order.
    CFront& Front(std::initializer_list<int> provinces)
    {
        auto* front = new CFront(King());
        front->Create(King());
        King().AddAgent(*front);
        front->Start();
        King().GetFrontList()->Append(front);
        for (int n : provinces) {
            front->Append(new CFrontProvince(n));
            P(n)._pFront = front;
        }
        if (!front->IsEmpty())
            front->_pArea = front->GetLandArea();
        return *front;
    }

    // Starts the king at peace and hands every army to the front.
    void Give(CFront& front, std::initializer_list<CQZLandUnit*> armies)
    {
        for (CQZLandUnit* army : armies)
            front.AssignArmy(*army);
    }

    CFrontProvince* EnemyRecord(CFront& front, int province)
    {
        for (CFrontProvince* record : front._EnemyFrontProvinces)
            if (record->_nProvince == province)
                return record;
        return nullptr;
    }

    CQZAI* computer_ = nullptr;
};

} // namespace ai_test
