/*
 * Keeps the icon widths, and their reset, but draws nothing, so a price row can still be measured
 * and laid out without a player, fonts or a screen.
 */
#include "mapscreen/price_icons_seam.h"

#include "engine/reset.h"

namespace {

int gWidths[5] = {};

const CResetRegistration kResetPriceIcons(ResetStage::kValues, "price icons", [] {
    for (int& width : gWidths)
        width = 0;
});

} // namespace

int CPriceIcons::GetWidth(Icon icon)
{
    return gWidths[icon];
}

void CPriceIcons::SetWidth(Icon icon, int width)
{
    gWidths[icon] = width;
}

void CPriceIcons::Draw(Icon, int, int, int) {}

void CPriceIcons::Print(const char*, int, int, int, bool) {}
