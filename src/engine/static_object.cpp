/*
 * Gives a fixed object its identity and finds it again by kind and number, through the server
 * pointer or the country registry.
 */
#include "engine/static_object.h"

#include "country/country.h"
#include "engine/server.h"

#include <iterator>

CQZStaticObject::~CQZStaticObject()
{
    // The qualified name shows that no derived override runs here: that part of the object is
    // already gone.
    CQZStaticObject::Destroy();
}

bool CQZStaticObject::Create(const StaticID& id)
{
    _ID = id;
    return true;
}

bool CQZStaticObject::Destroy()
{
    _ID = StaticID(NOID);
    return true;
}

CQZReturnType CQZStaticObject::Update(CQZEvent*)
{
    return kNotHandled;
}

CQZStaticObject* CQZStaticObject::GetObjectFromID(const StaticID& id)
{
    if (id.type == kServerKind)
        return gpServer;
    if (id.type == kCountryKind) {
        // Identities come from saves and the network: only numbers inside the registry.
        if (id.number >= std::size(CQZCountry::_pCountry))
            return nullptr;
        return CQZCountry::_pCountry[id.number];
    }
    return nullptr;
}
