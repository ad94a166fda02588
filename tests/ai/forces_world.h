#pragma once

// The king's world with the investment server replaced by a recorder, division models at
// hand and the country's forces made to measure: for the ministers that build, deploy and
// reinforce.

#include "ai/ai_armament_minister.h"
#include "ai/ai_king.h"
#include "ai/king_world.h"
#include "engine/global.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_classes_province.h"
#include "military/development.h"
#include "military/division_template.h"
#include "script/ai_prefs.h"
#include "world/investment_server.h"
#include "world/pop.h"
#include "world/price.h"

#include <memory>
#include <vector>

namespace ai_test {

// One request that reached the investment server.
struct Investment {
    int code = 0;
    int divisionType = -1; // 280
    int extra = -1;        // 280
    int province = 0;      // 280: the location; 281, 284: the province
    CQZID id = NOID;       // 280, 281, 284: the development; 105: the division; 427: the order
    CQZID unit = NOID;     // 281: the unit it goes into
    int days = 0;          // 280: days from today to completion
};

inline std::vector<Investment>& Investments()
{
    static std::vector<Investment> seen;
    return seen;
}

inline std::vector<Investment> InvestmentsOf(int code)
{
    std::vector<Investment> found;
    for (const Investment& request : Investments())
        if (request.code == code)
            found.push_back(request);
    return found;
}

class CInvestmentRecorder : public CQZInvestmentServer {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        Investment seen;
        seen.code = static_cast<int>(event->GetType());
        switch (seen.code) {
        case 280: {
            const auto* r = static_cast<CQZDevelopmentEvent*>(event)->GetRecord();
            seen.divisionType = r->divisionType36;
            seen.extra = r->divisionExtra40;
            seen.province = r->int44;
            seen.id = r->id28;
            seen.days = r->date56.Get().GetDayNumber() - gpTimer->_Date.GetDayNumber();
            break;
        }
        case 281:
        case 284: {
            const auto* r = static_cast<CQZDeployDevelopmentEvent*>(event)->GetRecord();
            seen.id = r->id28;
            seen.unit = r->id44;
            seen.province = r->int52;
            break;
        }
        case 105:
            seen.id = static_cast<CQZReinforceDivisionEvent*>(event)->GetRecord()->division;
            break;
        case 427:
            seen.id = static_cast<CQZIdentityEvent*>(event)->GetRecord()->id20;
            break;
        default:
            break;
        }
        Investments().push_back(seen);
        return kHandled;
    }
};

class ForcesWorld : public KingWorld {
protected:
    void SetUp() override
    {
        KingWorld::SetUp();
        gGlobal._pInvestmentServer = new CInvestmentRecorder;
        Investments().clear();
        mobilizeSize_ = CPriceDB::_vMobilizeSize;
        mobMax_ = CPriceDB::_vMobMax;
        ai_->_vLandMaintenance = 1.0f;
        ai_->_vNavalMaintenance = 1.0f;
        // An income that keeps whatever the tests order.
        ai_->_pLedger->_vLastDayIncomeTotal = 1e6f;
    }
    void TearDown() override
    {
        CPriceDB::_vMobilizeSize = mobilizeSize_;
        CPriceDB::_vMobMax = mobMax_;
        delete gGlobal._pInvestmentServer;
        gGlobal._pInvestmentServer = nullptr;
        KingWorld::TearDown();
        for (auto& list : gGlobal._DivisionTemplates)
            DeleteAll(list);
        for (auto& list : gGlobal._BrigadeTemplates)
            DeleteAll(list);
    }

    // The world's model 0 of the type, allowed to the country, with its build days and price.
    CDivisionTemplate& Model(int type, int days = 10, float cash = 0, float manpower = 0)
    {
        CDivisionTemplate* model = CDivision::IsLand(static_cast<TARQDivisionType>(type))
                                       ? static_cast<CDivisionTemplate*>(new CLandDivisionTemplate)
                                       : new CNavalDivisionTemplate;
        model->_nType = type;
        model->_nBuildTime = days;
        model->_Cost._vCash = cash;
        model->_Cost._vManpower = manpower;
        gGlobal._DivisionTemplates[type].Append(model);
        ai_->AddNewDivisionModel(static_cast<TARQDivisionType>(type), 0);
        ai_->_bAllowedDivision[type] = 1;
        return *model;
    }

    // A division of ours of the type into the unit.
    CDivision& AddDivision(CQZUnit& unit, int type, float strength = 100)
    {
        CDivision* division = unit.isNavalUnit() ? static_cast<CDivision*>(new CNavalDivision)
                                                 : new CLandDivision;
        division->Create(DynamicID(CQZID{5001, static_cast<unsigned long>(++divisions_)}));
        division->_nType = static_cast<TARQDivisionType>(type);
        division->_vStrength = strength;
        division->_pUnit = &unit;
        division->SetCountry(ai_);
        unit._Divisions.Append(division);
        return *division;
    }

    // A development of ours, finished on the day given (days from today).
    CDevelopment& AddDevelopment(int type, int readyIn = 0, int location = 0)
    {
        auto development = std::make_unique<CDevelopment>();
        development->Create(DynamicID(CQZID{5002, static_cast<unsigned long>(++divisions_)}));
        development->_nType = static_cast<TARQDivisionType>(type);
        development->_nLocation = location;
        development->_pCountry = ai_;
        development->_Date = gpTimer->_Date;
        development->_Date.AddDays(readyIn);
        ai_->_Developments.push_back(std::move(development));
        return *ai_->_Developments.back();
    }

    // A pop of that size in the province.
    void AddPop(int province, float size)
    {
        auto* pop = new CPop(kSoldiersWorkforce);
        pop->_vSize = size;
        P(province)._Pops.Append(pop);
    }

    CAIArmamentMinister& Armament() { return *King().GetArmamentMinister(); }

    int divisions_ = 0;

private:
    float mobilizeSize_ = 0;
    float mobMax_ = 0;
};

} // namespace ai_test
