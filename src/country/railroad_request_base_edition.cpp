// The base edition's railroad request: one flag, the expansion's second (limits and cost do not
// count).

#include "country/country.h"
#include "engine/object_id.h"
#include "events/event_classes_general.h"

CQZEvent* CQZCountry::NewRailroadRequest(int province, bool, bool second)
{
    return new CQZIntBoolEvent(CQZEVT_EXPAND_RAILROAD, INVESTMENT_SERVER, province, second);
}
