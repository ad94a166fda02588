// The expansion's railroad request: both flags.

#include "country/country.h"
#include "engine/object_id.h"
#include "events/event_classes_general.h"

// The event is only built here; the caller has to post it. The order of the flags matters.
CQZEvent* CQZCountry::NewRailroadRequest(int province, bool first, bool second)
{
    return new CQZIntBoolBoolEvent(CQZEVT_EXPAND_RAILROAD, INVESTMENT_SERVER, province, first,
                                   second);
}
