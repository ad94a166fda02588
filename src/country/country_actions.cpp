#include "country/country.h"
#include "engine/object_id.h"
#include "events/event_classes_province.h"
#include "events/posting.h"
#include "world/building.h"
#include "world/pop.h"

namespace {

constexpr auto kEventAddWorker = static_cast<CQZEvtType>(286);
constexpr auto kEventRemoveWorker = static_cast<CQZEvtType>(287);

void SendWorkerEvent(CQZEvtType type, const CBuilding* building, const CPop* pop)
{
    if (building == nullptr || pop == nullptr)
        return;
    ProcessToHostEvent(new CQZPopEvent(type, INVESTMENT_SERVER, building->GetID(), pop->GetID()));
}

} // namespace

void CQZCountry::AddWorker(const CBuilding* building, const CPop* pop)
{
    SendWorkerEvent(kEventAddWorker, building, pop);
}

void CQZCountry::RemoveWorker(const CBuilding* building, const CPop* pop)
{
    SendWorkerEvent(kEventRemoveWorker, building, pop);
}
