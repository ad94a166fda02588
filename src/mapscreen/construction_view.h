#pragma once

class CQZConstruction;
class CQZConstructionList;

// What the player sees of work under way in a province: the marker with a bar under it that
// fills from the start date to the end date, and a tooltip with the months left.
class CConstructionView {
public:
    // The bar follows the share done, redrawn only when the share changes.
    static void UpdateProgress(CQZConstruction& work);
    // Every province's works, at the tick loop.
    static void UpdateAll();
    // Only in the map modes of its mask; answers 0.
    static int Draw(CQZConstruction& work, int drawType);
    static void Draw(CQZConstructionList& works, int drawType);
    static bool Within(const CQZConstruction& work, int x, int y);
    // Null unless the point is on the marker; else the shared tooltip buffer with the time
    // left appended.
    static const char* GetInstantRollover(const CQZConstruction& work, int x, int y);
    static const char* GetInstantRollover(const CQZConstructionList& works, int x, int y);
};
