/*
 * Ties agents to their king and plans to the root of their plan tree. Create fixes the root, and
 * from then on priority and unit rejections are read through it, so a whole tree acts on one set
 * of both. Requests sit in per-resource slots of each plan and are withdrawn in Kill and marked
 * cancelled again on destruction. A running plan also cancels itself when an agent under it is
 * cancelled, unless a subclass overrides that.
 */
#include "ai/ai_plan.h"

#include "ai/ai.h"
#include "ai/ai_king.h"
#include "engine/game.h"

#include <iterator>

CAIPeon::CAIPeon(CAIKing& king) : CAIAgent(king.GetCountry()), _pKing(&king) {}

bool CAIPeon::Create(CAIAgent& parent)
{
    return CAIAgent::Create(parent);
}

CAIAgent* CAIPeon::GetKing()
{
    return _pKing;
}

// A plan is its own root until Create finds a plan above it, so _pRootPlan is never null and
// GetPriority works from the start.
CAIPlan::CAIPlan(CAIKing& king) : CAIPeon(king), _pRootPlan(this) {}

CAIPlan::~CAIPlan()
{
    // Requests still in a slot are only marked cancelled, not deleted, so a slot must not keep a
    // pointer to a request that is already gone.
    for (CAIRequest* request : _pRequests)
        if (request != nullptr)
            request->SetCanceled();
}

bool CAIPlan::Create(CAIAgent& parent)
{
    CAIPlan* plan = parent.GetPlan();
    // Taking the parent's root rather than the parent keeps the chain flat: if A creates B and B
    // creates C, C points straight at A. The pointer is not refreshed later, so the root must
    // outlive the plans below it. A parent that is no plan leaves this one as root.
    _pRootPlan = plan != nullptr ? &plan->GetRootPlan() : this;
    return CAIPeon::Create(parent);
}

void CAIPlan::Kill()
{
    _pKing->CancelMyRequests(*this);
    CAIPeon::Kill();
}

void CAIPlan::Start()
{
    // With no current date the start date keeps its previous value.
    if (const CDate* today = CQZGame::GetCurrentDate())
        _StartDate = *today;
    CAIPeon::Start();
}

void CAIPlan::NotifyAgentCanceled(CAIAgent& agent)
{
    CAIPeon::NotifyAgentCanceled(agent);
    // Tested after the base has handled the notice, so a plan that is not running is not cancelled
    // on its account.
    if (IsRunning())
        Cancel();
}

float CAIPlan::Compare(CAIPlan& other)
{
    // The comparison is strict: equal priorities give 0 in both directions, and so do two plans of
    // one tree, since both report their root's priority.
    return GetPriority() > other.GetPriority() ? 1.0f : 0.0f;
}

const char* CAIPlan::GetName() const
{
    return GetPlanTypeName(GetPlanType());
}

void CAIPlan::RejectUnit(CQZUnit& unit)
{
    // The root has to call the base version here; forwarding to itself would recurse without end.
    // The other rejection methods follow the same pattern, so a unit rejected by one sub-plan
    // counts as rejected for its siblings too.
    if (_pRootPlan == this)
        CAIPeon::RejectUnit(unit);
    else
        _pRootPlan->RejectUnit(unit);
}

void CAIPlan::ClearRejectionList()
{
    if (_pRootPlan == this)
        CAIPeon::ClearRejectionList();
    else
        _pRootPlan->ClearRejectionList();
}

bool CAIPlan::HasRejectedUnit(CQZUnit& unit)
{
    return _pRootPlan == this ? CAIPeon::HasRejectedUnit(unit) : _pRootPlan->HasRejectedUnit(unit);
}

void CAIPlan::RemoveRejection(CQZUnit& unit)
{
    if (_pRootPlan == this)
        CAIPeon::RemoveRejection(unit);
    else
        _pRootPlan->RemoveRejection(unit);
}

void CAIPlan::AddRejection(CQZUnit& unit)
{
    if (_pRootPlan == this)
        CAIPeon::AddRejection(unit);
    else
        _pRootPlan->AddRejection(unit);
}

const char* CAIPlan::GetPlanTypeName(int kind)
{
    // The position in the table is the plan kind, so 12 gives the defend name and 17 the garrison
    // name. A new name must go in at the index its GetPlanType returns.
    static constexpr const char* kNames[] = {
        "_CAI_PLAN_GATHERARMIES_",
        "_CAI_PLAN_GATHERFLEETS_",
        "_CAI_PLAN_LANDATTACK_",
        "_CAI_PLAN_NAVALATTACK_",
        "_CAI_PLAN_MOVEARMY_",
        "_CAI_PLAN_MOVEFLEET_",
        "_CAI_PLAN_TRANSPORT_",
        "_CAI_PLAN_BUILDARMY_",
        "_CAI_PLAN_BUILDFLEET_",
        "_CAI_PLAN_LANDCOMBAT_",
        "_CAI_PLAN_NAVALCOMBAT_",
        "_CAI_PLAN_CONQUER_",
        "_CAI_PLAN_DEFEND_",
        "_CAI_PLAN_NAVALDEFEND_",
        "_CAI_PLAN_BREAKBLOCKADE_",
        "_CAI_PLAN_BLOCKADE_",
        "_CAI_PLAN_INVASION_",
        "_CAI_PLAN_GARRISON_",
        "_CAI_PLAN_BOOST_STABILITY_",
        "_CAI_PLAN_BOOST_TRADE_",
        "_CAI_PLAN_BOOST_PRODUCTION_",
        "_CAI_PLAN_BOOST_LANDTECH_",
        "_CAI_PLAN_BOOST_NAVALTECH_",
        "_CAI_PLAN_SEND_COLONIST_",
        "_CAI_PLAN_SEND_MERCHANT_",
        "_CAI_PLAN_SEND_TRADER_",
        "_CAI_PLAN_BUILD_MANUFACTORY_",
        "_CAI_PLAN_DECLARE_WAR_",
        "_CAI_PLAN_OFFER_ROYAL_MARRIAGE_",
        "_CAI_PLAN_OFFER_VASSALIZATION_",
        "_CAI_PLAN_CANCEL_ROYAL_MARRIAGE_",
        "_CAI_PLAN_CANCEL_VASSALIZATION_",
        "_CAI_PLAN_OFFER_ANNEXATION_",
        "_CAI_PLAN_EXCHANGE_DISCOVERIES_",
        "_CAI_PLAN_REFUSE_TRADE_",
        "_CAI_PLAN_ALLOW_TRADE_",
        "_CAI_PLAN_ASK_FOR_LOAN_",
        "_CAI_PLAN_ASK_REFUSE_TRADE_",
        "_CAI_PLAN_ASK_OFFER_PEACE_",
        "_CAI_PLAN_ASK_LEAVE_NATION_",
        "_CAI_PLAN_ASK_DECLARE_WAR_",
        "_CAI_PLAN_INVITE_ALLIANCE_",
        "_CAI_PLAN_JOIN_ALLIANCE_",
        "_CAI_PLAN_LEAVE_ALLIANCE_",
        "_CAI_PLAN_BAN_ALLIANCE_",
        "_CAI_PLAN_ASK_LEAVE_AREA_",
        "_CAI_PLAN_ASK_HOLD_AREA_",
        "_CAI_PLAN_SEND_ECONOMIC_AID_",
        "_CAI_PLAN_OFFER_PEACE_",
        "_CAI_PLAN_ALLY_AGAINST_",
        "_CAI_PLAN_EXPLORE_SEAZONE_",
        "_CAI_PLAN_EXPLORE_PROVINCE_",
        "_CAI_PLAN_GENOCIDE_",
        "_CAI_PLAN_BUILD_BAILIFF_",
        "_CAI_PLAN_BUILD_CITYRIGHTS_",
        "_CAI_PLAN_BUILD_COURTHOUSE_",
        "_CAI_PLAN_BUILD_FORTRESS_",
        "_CAI_PLAN_BUILD_BARRACK_",
        "_CAI_PLAN_BUILD_SHIPYARD_",
        "_CAI_PLAN_MISSIONARY_",
        "_CAI_PLAN_INSULT_",
        "_CAI_PLAN_CLAIM_THRONE_",
        "_CAI_PLAN_OFFER_AGREEMENT_",
        "_CAI_PLAN_CANCEL_AGREEMENT_",
        "_CAI_PLAN_MILITARY_ACCESS_",
        "_CAI_PLAN_REVOKE_ACCESS_",
        "_CAI_PLAN_CANCEL_ACCESS_",
        "_CAI_PLAN_GUARANTEE_",
        "_CAI_PLAN_WARNING_",
    };
    // This catches an added or dropped name, but not two names swapped.
    static_assert(std::size(kNames) == 69);
    // Kinds 0 to 68 have names; -1 and 69 both get the undefined one. The size is cast to int so
    // that the comparison stays signed.
    if (kind < 0 || kind >= static_cast<int>(std::size(kNames)))
        return "_CAI_PLAN_UNDEFINED_";
    return kNames[kind];
}
