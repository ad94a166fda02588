// The base edition's factory order: never free.

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/object_id.h"
#include "events/event_classes_province.h"
#include "events/posting.h"

// The flag is unnamed because it is ignored: the event carries false whatever the caller passes,
// and a newly drawn dynamic id for the building.
void CQZCountry::BuildFactory(QZBuildingType type, int province, bool)
{
    ProcessToHostEvent(new CQZBuildingEvent(CQZEVT_BUILD_FACTORY, INVESTMENT_SERVER,
                                            CQZDynamicObject::GetUniqueDynamicID(), type, province,
                                            false));
}
