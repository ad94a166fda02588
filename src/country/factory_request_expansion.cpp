// The expansion's factory order: its last flag lets the host build it free (a capitalist's
// own factory).

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/object_id.h"
#include "events/event_classes_province.h"
#include "events/posting.h"

void CQZCountry::BuildFactory(QZBuildingType type, int province, bool flag)
{
    ProcessToHostEvent(new CQZBuildingEvent(CQZEVT_BUILD_FACTORY, INVESTMENT_SERVER,
                                            CQZDynamicObject::GetUniqueDynamicID(), type, province,
                                            flag));
}
