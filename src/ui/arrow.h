#pragma once

#include "engine/list.h"
#include "engine/point.h"
#include "ui/drawable.h"

#include <cstdint>
#include <vector>

class CQZUnit;
class CSprite;

// One point of a planned path, in world pixels.
struct CQZArrowPoint {
    int x = 0;
    int y = 0;
    int pointerFrame = 0;
    bool showPointer = false;
    float tangentX = 0;
    float tangentY = 0;
};

// The planned path of a moving unit on the map: a shaded ribbon through its points with a
// shadow, direction pointers at the inner points, a growth when first shown and a second
// colour over what the unit has covered of its first leg.
class CQZArrow2 : public CDrawable {
public:
    static constexpr int kSamplesPerLeg = 16;
    static constexpr int kWorldWidth = 29952;

    struct Sample {
        int leftX, leftY, rightX, rightY, centreX, centreY;
    };

    static void Startup();
    static void Shutdown();

    explicit CQZArrow2(const CQZUnit* unit);
    ~CQZArrow2() override;
    CQZArrow2(const CQZArrow2&) = delete;
    CQZArrow2& operator=(const CQZArrow2&) = delete;

    void AddPoint(const CPoint& p, bool showPointer);
    void Calc();
    void Clear();
    void RemoveFirstPoint();
    CQZArrowPoint* GetFirstPoint() const;
    void Show(bool grow);
    void Hide();
    CQZReturnType Update(CQZEvent* event) override;
    void FastForward(int ticks);
    int Draw(CQZDrawType type) override;

    // The pointer frame, 0 (up) to 7 clockwise, of a direction with y downward.
    static int PointerFrame(float dx, float dy);
    // A horizontal difference taken the short way round the world.
    static int Wrap(int d);

    CList<CQZArrowPoint*> _Points;
    std::vector<Sample> _vSamples;
    int _nSampleCount = 0;
    int _nRevealed = 0;
    int _nTravelled = 0;
    int _nLegsAtStart = 0;
    bool _bShown = false;
    const CQZUnit* _pUnit = nullptr;

    static CSprite* _pPointer;
    static uint16_t _ColorTable[256];
    static uint16_t _ColorTable2[256];

private:
    void DrawArrow(CPoint offset);
    void DrawPointers(CQZDrawType type);
};
