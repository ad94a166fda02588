#pragma once

#include "report/report_graph.h"

// A technology chapter graph: per playable country, the number of inventions made in one of the
// five technology groups.
class CQZEYRTechnologyGraph : public CQZMajorCountryGraph {
public:
    CQZEYRTechnologyGraph(const char* titleKey, int page, int group);
    float GetData(CQZCountry* country) override;
    void GetHeightInfo(char* text, int value) override;

    // The country's inventions of the group, each counted once.
    static int CountInventions(const CQZCountry& country, int group);

    int _nGroup = 0;
};

class CQZEYRLandGraph : public CQZEYRTechnologyGraph {
public:
    CQZEYRLandGraph() : CQZEYRTechnologyGraph("EYRLANDTECH", 17, 0) {}
};

class CQZEYRNavalGraph : public CQZEYRTechnologyGraph {
public:
    CQZEYRNavalGraph() : CQZEYRTechnologyGraph("EYRNAVALTECH", 18, 1) {}
};

class CQZEYRCommerceGraph : public CQZEYRTechnologyGraph {
public:
    CQZEYRCommerceGraph() : CQZEYRTechnologyGraph("EYRCOMMERCETECH", 19, 2) {}
};

class CQZEYRCultureGraph : public CQZEYRTechnologyGraph {
public:
    CQZEYRCultureGraph() : CQZEYRTechnologyGraph("EYRCULTURETECH", 20, 3) {}
};

class CQZEYRIndustryGraph : public CQZEYRTechnologyGraph {
public:
    CQZEYRIndustryGraph() : CQZEYRTechnologyGraph("EYRINDUSTRYTECH", 21, 4) {}
};

// The technology page of that number (17 to 21); null for any other.
CQZPage* NewTechnologyGraph(int page);
