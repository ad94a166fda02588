#include "report/technology_graphs.h"

#include "country/country.h"
#include "engine/identity.h"
#include "world/technology.h"

#include <cstdio>

namespace {

// The group whose areas hold the area; -1 for none.
int GroupOfArea(const CIdentity* area)
{
    for (int group = 0; group < kTechGroups; ++group) {
        const CTechnologyArea* first = &CTechnology::_TechGroups[group]._Areas[0];
        for (int i = 0; i < kTechAreas; ++i)
            if (static_cast<const CIdentity*>(first + i) == area)
                return group;
    }
    return -1;
}

} // namespace

CQZEYRTechnologyGraph::CQZEYRTechnologyGraph(const char* titleKey, int page, int group)
    : CQZMajorCountryGraph(EYRText(titleKey)), _nGroup(group)
{
    _nPageID = page;
}

int CQZEYRTechnologyGraph::CountInventions(const CQZCountry& country, int group)
{
    int count = 0;
    for (const CQZID& id : country._TechApps) {
        const CTechnologyApp* app = CTechnologyApp::Find(id);
        if (app == nullptr)
            continue;
        if (GroupOfArea(CIdentity::GetObjectFromID(app->_Area)) == group)
            ++count;
    }
    return count;
}

float CQZEYRTechnologyGraph::GetData(CQZCountry* country)
{
    return country != nullptr ? static_cast<float>(CountInventions(*country, _nGroup)) : 0.0f;
}

void CQZEYRTechnologyGraph::GetHeightInfo(char* text, int value)
{
    std::snprintf(text, kEYRTextSize, "%d", value);
}

CQZPage* NewTechnologyGraph(int page)
{
    switch (page) {
    case 17:
        return new CQZEYRLandGraph;
    case 18:
        return new CQZEYRNavalGraph;
    case 19:
        return new CQZEYRCommerceGraph;
    case 20:
        return new CQZEYRCultureGraph;
    case 21:
        return new CQZEYRIndustryGraph;
    default:
        return nullptr;
    }
}
