#pragma once

// The forces' world with paths that cost a day a province, ports where asked, a third country
// and wars to order: for the admiral, the generals and the colonial warfare minister.

#include "ai/ai_admiral.h"
#include "ai/ai_colonial_warfare_minister.h"
#include "ai/ai_general.h"
#include "ai/forces_world.h"
#include "events/scheduler.h"
#include "military/diplomacy.h"
#include "military/war_flags.h"
#include "world/port.h"
#include "world/terrain.h"

#include <memory>
#include <vector>

namespace ai_test {

constexpr CQZCountryID kThird = 3;

class MinistersWorld : public ForcesWorld {
protected:
    void SetUp() override
    {
        ForcesWorld::SetUp();
        for (int i = 0; i < 8; ++i)
            topology_[i] = CTerrain::TopologyMoveCost[i];
        for (int i = 0; i < 6; ++i)
            vegetation_[i] = CTerrain::VegetationMoveCost[i];
        for (double& cost : CTerrain::TopologyMoveCost)
            cost = 1.0 / 15;
        for (double& cost : CTerrain::VegetationMoveCost)
            cost = 0;
        third_ = new CQZCountry(kThird);
        CQZCountry::_pCountry[kThird] = third_;
        third_->_pDiplomacy->Init();
    }
    void TearDown() override
    {
        gEventScheduler.Erase();
        for (CProvince* p : ports_)
            p->_pPort.reset();
        ForcesWorld::TearDown();
        delete third_;
        CQZCountry::_pCountry[kThird] = nullptr;
        for (int i = 0; i < 8; ++i)
            CTerrain::TopologyMoveCost[i] = topology_[i];
        for (int i = 0; i < 6; ++i)
            CTerrain::VegetationMoveCost[i] = vegetation_[i];
    }

    // A harbour in the land province opening on the sea province.
    void Port(int land, int sea)
    {
        auto port = std::make_unique<CQZPort>(1);
        port->_nSeaProvince = sea;
        P(land)._pPort = std::move(port);
        P(land)._bCoastal = true;
        ports_.push_back(&P(land));
    }

    static void War(CQZCountry& a, CQZCountry& b, bool full = true)
    {
        for (auto [x, y] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
            x->_pDiplomacy->_Relations[y->GetNumber()]._bAtWar = true;
            x->_pDiplomacy->_bAtWar = true;
            x->_pDiplomacy->_bAtFullWar = x->_pDiplomacy->_bAtFullWar || full;
        }
        NoteWarFlagsChanged();
    }

    // A fleet of the country with ships of those types, each registered so that it can change
    // fleet.
    CQZNavalUnit& Ships(int province, const std::vector<int>& types, CQZCountry* owner = nullptr)
    {
        CQZNavalUnit& fleet = Make<CQZNavalUnit>(province, 0);
        for (int type : types) {
            CDivision& ship = AddDivision(fleet, type);
            ship._vElan = 100.0f;
            ship._vMaxElan = 100.0f;
        }
        if (owner != nullptr) {
            ai_->_UnitList.Remove(&fleet);
            fleet._nOwner = owner->GetNumber();
            fleet._nController = owner->GetNumber();
            owner->_UnitList.Append(&fleet);
        }
        return fleet;
    }

    CAIAdmiral& Admiral() { return *King().GetAdmiral(); }

    CQZCountry* third_ = nullptr;

private:
    double topology_[8] = {};
    double vegetation_[6] = {};
    std::vector<CProvince*> ports_;
};

} // namespace ai_test
