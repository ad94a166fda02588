/*
 * Counts how many inventions of one technology group a country holds and hands that number to the
 * major-country graph as its data value. The factory turns a page number into the class with its
 * title and group already fixed, pages 17 to 21 giving groups 0 to 4. Only the group number is
 * kept here; the count is taken afresh from the country at each GetData call.
 */
#include "report/technology_graphs.h"

#include "country/country.h"
#include "engine/identity.h"
#include "world/technology.h"

#include <cstdio>

CQZEYRTechnologyGraph::CQZEYRTechnologyGraph(const char* titleKey, int page, int group)
    : CQZMajorCountryGraph(EYRText(titleKey)), _nGroup(group)
{
    _nPageID = page;
}

int CQZEYRTechnologyGraph::CountInventions(const CQZCountry& country, int group)
{
    if (group < 0 || group >= kTechGroups)
        return 0;
    // An invention belongs to the group that holds its area.
    const CTechnologyArea* areas = CTechnology::_TechGroups[group]._Areas;
    int count = 0;
    for (const CQZID& id : country._TechApps) {
        const CTechnologyApp* app = CTechnologyApp::Find(id);
        if (app == nullptr || app->_Area == NOID)
            continue;
        for (int i = 0; i < kTechAreas; ++i) {
            if (areas[i].GetID() == app->_Area) {
                ++count;
                break;
            }
        }
    }
    return count;
}

float CQZEYRTechnologyGraph::GetData(CQZCountry* country)
{
    return country != nullptr ? static_cast<float>(CountInventions(*country, _nGroup)) : 0.0f;
}

void CQZEYRTechnologyGraph::GetHeightInfo(char* text, int value)
{
    // The buffer behind text must have room for kEYRTextSize bytes.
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
