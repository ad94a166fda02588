#pragma once

#include "engine/list.h"
#include "engine/object.h"
#include "ui/sprite.h"

// One named, coloured line of values, oldest first.
class CGraphLine : public CList<float>, public CQZObj {
public:
    CGraphLine(unsigned short colour, const char* name);
    // Draws the values into the back buffer across the width, scaled up from the baseline.
    void Plot(int width, float scale);

    unsigned short _nColour = 0;
    int _nX = 0;
    int _nBaseline = 0;
};

// A line graph over a background picture: the lines scaled together to the picture's height and
// spread over its width.
class CGraph : public CSprite {
public:
    explicit CGraph(const char* file);
    ~CGraph() override;

    void AddLine(unsigned short colour, const char* name);
    CGraphLine* FindLine(const char* name);
    void AddEntry(const char* name, float value);
    void CalcHeight();
    int Draw(CQZDrawType type) override;

    CList<CGraphLine*> _Lines;
    float _fMaximum = 0.0f;
};

// One slice of a pie chart.
struct CPieChartEntry {
    unsigned short colour = 0;
    float value = 0.0f;
};

// A pie of coloured slices rendered into its own picture, with an optional overlay on top.
class CPieChart : public CSprite {
public:
    CPieChart(int width, int height, const char* overlayFile);
    ~CPieChart() override;

    void Clear();
    void Generate();
    int Draw(CQZDrawType type) override;

    CList<CPieChartEntry*> _Slices;
    CSprite* _pOverlay = nullptr;
};
