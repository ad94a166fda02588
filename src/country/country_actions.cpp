/*
 * Turns the adding or removing of a worker into an event for the host instead of a direct change:
 * both methods pass through one helper, which sends the two IDs and does nothing when either
 * pointer is null.
 */
#include "country/country.h"
#include "engine/object_id.h"
#include "events/event_classes_province.h"
#include "events/posting.h"
#include "world/building.h"
#include "world/pop.h"

namespace {

void SendWorkerEvent(CQZEvtType type, const CBuilding* building, const CPop* pop)
{
    if (building == nullptr || pop == nullptr)
        return;
    ProcessToHostEvent(new CQZPopEvent(type, INVESTMENT_SERVER, building->GetID(), pop->GetID()));
}

} // namespace

void CQZCountry::AddWorker(const CBuilding* building, const CPop* pop)
{
    SendWorkerEvent(CQZEVT_ADD_WORKER, building, pop);
}

void CQZCountry::RemoveWorker(const CBuilding* building, const CPop* pop)
{
    SendWorkerEvent(CQZEVT_REMOVE_WORKER, building, pop);
}
