#pragma once

// The ministers' world with preferences of our own, fronts made by hand and wars with a
// record of war, for the garrison and the king's upkeep.

#include "ai/ai_front.h"
#include "ai/ai_garrison_minister.h"
#include "ai/ministers_world.h"
#include "military/servers.h"
#include "military/war.h"
#include "script/ai_prefs.h"

#include <memory>
#include <string>
#include <vector>

namespace ai_test {

class GarrisonWorld : public MinistersWorld {
protected:
    void SetUp() override
    {
        MinistersWorld::SetUp();
        ai_->_pAI = std::make_unique<CQZPreferences>();
        gGlobal._pUnitServer = new CQZUnitServer;
    }
    void TearDown() override
    {
        for (CQZWar* war : wars_)
            gGlobal._Wars.Delete(war);
        wars_.clear();
        gEventScheduler.ProcessAll();
        delete gGlobal._pUnitServer;
        gGlobal._pUnitServer = nullptr;
        MinistersWorld::TearDown();
    }

    // The row, with the towns where the armies stand: distances run along it.
    void Build(const std::string& row)
    {
        MinistersWorld::Build(row);
        for (int i = 1; i <= static_cast<int>(row.size()); ++i)
            P(i)._CityPoint = P(i)._UnitPoint;
    }

    CQZPreferences& Prefs() { return *ai_->_pAI; }

    // An army of ours whose divisions have identities, so that they can change army.
    CQZLandUnit& Army(int province, int divisions, int type = DIV_INFANTRY)
    {
        CQZLandUnit& army = Make<CQZLandUnit>(province, 0);
        for (int i = 0; i < divisions; ++i)
            AddDivision(army, type)._vElan = 100.0f;
        return army;
    }
    CAIGarrisonMinister& Garrison() { return *King().GetGarrisonMinister(); }
    static CAIAgent* AgentOf(const CQZUnit& unit) { return CAIAgent::GetAgent(unit._AgentID); }

    static void PriorityOf(CQZGarrisonPrefs& prefs, int province, int value)
    {
        prefs._ProvincePriorities.Append(new TARQProvinceValue{province, value});
    }

    // A war that counts as a full one between the two, with its flags set.
    void FullWar(CQZCountry& a, CQZCountry& b)
    {
        War(a, b, true);
        auto* attackers = new CQZAlliance(false);
        attackers->_Participants.Append(a.GetNumber());
        auto* defenders = new CQZAlliance(false);
        defenders->_Participants.Append(b.GetNumber());
        attackers->_bWarSide = true;
        defenders->_bWarSide = true;
        auto* war =
            new CQZWar(DynamicID(CQZID{4712, static_cast<unsigned long>(70 + wars_.size())}),
                       attackers, defenders, gpTimer->_Date);
        gGlobal._Wars.Append(war);
        wars_.push_back(war);
    }

    // A started front of the king in the area of the first province, over the provinces.
    CFront& MakeFront(const std::vector<int>& provinces)
    {
        // The king's upkeep may have made the front already.
        if (CFront* made = P(provinces.front())._pFront; made != nullptr && made->IsRunning()) {
            for (int province : provinces)
                if (!made->ContainsProvince(province)) {
                    made->Append(new CFrontProvince(province));
                    P(province)._pFront = made;
                }
            return *made;
        }
        auto* front = new CFront(King());
        front->Create(King());
        King().AddAgent(*front);
        front->Start();
        front->_pArea = P(provinces.front())._pOwnerArea->GetLandArea();
        for (int province : provinces) {
            front->Append(new CFrontProvince(province));
            P(province)._pFront = front;
        }
        King().GetFrontList()->Append(front);
        return *front;
    }

    // The divisions of the armies of ours held by the agent.
    int HeldBy(const CAIAgent& agent) const
    {
        int divisions = 0;
        for (const CQZUnit* unit : ai_->_UnitList)
            if (unit->_AgentID == agent.GetID())
                divisions += unit->GetUnitSize();
        return divisions;
    }

    std::vector<CQZWar*> wars_;
};

} // namespace ai_test
