#pragma once

class CQZConstruction;
class CQZStatusBar;
class CUnitSprite;
class CQZEvent;
class CQZConstructionList;

// What the player sees of work under way in a province: the marker with a bar under it that
// fills from the start date to the end date, and a tooltip with the months left.
class CConstructionView {
public:
    // The bar follows the share done, redrawn only when the share changes.
    static void UpdateProgress(CQZConstruction& work);
    // Every province's works, at the tick loop.
    static void UpdateAll();
    // The markers' animation.
    static void Animate(CQZEvent* event);
    // Only in the map modes of its mask; answers 0.
    static int Draw(CQZConstruction& work, int drawType);
    static void Draw(CQZConstructionList& works, int drawType);
    // The work's marker and bar, made on first use and following its keys and point.
    static CUnitSprite& Marker(const CQZConstruction& work);
    static CQZStatusBar& Bar(const CQZConstruction& work);
    // At a screen point: the bar or the marker.
    static bool Within(const CQZConstruction& work, int x, int y);
    // Null unless the point is on the marker; else the shared tooltip buffer with the time
    // left appended.
    static const char* GetInstantRollover(const CQZConstruction& work, int x, int y);
    static const char* GetInstantRollover(const CQZConstructionList& works, int x, int y);
};
