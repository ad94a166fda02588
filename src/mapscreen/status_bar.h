#pragma once

#include "engine/point.h"
#include "ui/sprite.h"

#include <cstdint>

class CPalette;
class CQZUnit;

// The bar colours by morale, best first.
enum StatusBarColor : int {
    kStatusBarGreen = 0,
    kStatusBarYellowGreen = 1,
    kStatusBarYellow = 2,
    kStatusBarOrange = 3,
    kStatusBarRed = 4
};

inline constexpr int kStatusBarColors = 5;
inline constexpr int kStatusBarCountries = 297;

// The small strength bar drawn on the map under a unit or a construction marker.
class CQZStatusBar : public CSpriteWorld {
public:
    CQZStatusBar();

    // The palette indices nearest to the bar colours and to every country's colour; once the
    // palette is set.
    static void InitColors();

    void ReDraw(int value, StatusBarColor colour);
    void ReDraw(int value, int32_t country);
    // The inner rows filled to the value (0 to 100) in the colour, the rest with 255.
    void DrawBar(int value, unsigned char index);
    virtual bool IsUnitStatusBar() const { return false; }

    static CPalette* _pPalette;
    static unsigned char DefaultColorIndex[kStatusBarColors];
    static unsigned char CountryColorIndex[kStatusBarCountries];
};

// A unit's bar.
class CQZUnitStatusBar : public CQZStatusBar {
public:
    explicit CQZUnitStatusBar(const CQZUnit* unit) : _pUnit(unit) {}
    int Draw(CQZDrawType type) override
    {
        CQZStatusBar::Draw(type);
        return 0;
    }
    bool IsUnitStatusBar() const override { return true; }
    // No bar has an unload marker.
    bool IsOverUnloadBlubb(CPoint) const { return false; }

    const CQZUnit* _pUnit; // not owned
};
