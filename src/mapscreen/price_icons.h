#pragma once

// The local player's shared price icons: the goods strip (one frame per good), the separator,
// the cash, leadership and manpower icons, and the amounts printed in "gfx\fonts\proforma12.bmp"
// in red or the normal text colour. The pictures are the local player's; the widths are set by
// whoever loads the art.
class CPriceIcons {
public:
    enum Icon {
        kGoods,
        kSeparator,
        kCash,
        kLeadership,
        kManpower
    };

    static int GetWidth(Icon icon);
    static void SetWidth(Icon icon, int width);
    // The icon, for goods the good's frame, at (x, y).
    static void Draw(Icon icon, int frame, int x, int y);
    // A text, centred on the width when it is positive, else left-aligned at x.
    static void Print(const char* text, int x, int y, int width, bool red);
};
