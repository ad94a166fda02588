#pragma once

class CPrice;

// A price shown as a row of icons with their amounts, in the local player's eyes.
class CPriceView {
public:
    // The row of icons: centred, compact (overlapping goods, no manpower in the width),
    // compare (red where the local player lacks it), wrap (lines of 203 pixels, 35 apart).
    // Answers the x after the last entry.
    static int Show(const CPrice& price, int x, int y, bool centred, bool compact, bool compare,
                    bool wrap);
    static int GetWidth(const CPrice& price, bool compact);
    // The text of the entry under the mouse; null for none.
    static const char* GetToolTip(const CPrice& price, int mouseX, int mouseY, int x, int y,
                                  bool centred, bool compact, bool wrap);
};
