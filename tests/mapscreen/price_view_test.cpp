#include "mapscreen/price_icons.h"
#include "mapscreen/price_view.h"
#include "script/new_text.h"
#include "support/economy_world.h"
#include "world/price.h"

#include <gtest/gtest.h>

#include <string>

namespace world_test {
namespace {

TEST_F(Economy, PriceRowShowsNegativeGoodsRedWithAbsoluteValueAndLeavesCompactManpowerOut)
{
    CPriceIcons::SetWidth(CPriceIcons::kGoods, 30);
    CPriceIcons::SetWidth(CPriceIcons::kSeparator, 4);
    CPriceIcons::SetWidth(CPriceIcons::kCash, 20);
    CPriceIcons::SetWidth(CPriceIcons::kManpower, 20);
    CPrice price;
    price._vGoods[kCoal] = -2;
    price._vGoods[kCoal + 1] = 1;
    price._vCash = 5;
    price._vManpower = 3;
    EXPECT_EQ(CPriceView::GetWidth(price, false), 30 + 4 + 30 + 4 + 20 + 4 + 20);
    EXPECT_EQ(CPriceView::GetWidth(price, true), 24 + 24 + 20);
    EXPECT_EQ(CPriceView::Show(price, 0, 0, false, false, false, false), 112);
    EXPECT_EQ(std::string(CPriceView::GetToolTip(price, 100, 10, 0, 0, false, false, false)),
              TextStrings.GetString("MANPOWER"));
    EXPECT_EQ(CPriceView::GetToolTip(price, 100, 10, 0, 0, false, true, false), nullptr);
    // Wrapping: the seventh entry ends beyond 203 and closes its line; the eighth starts the
    // next one after its separator.
    CPrice many;
    for (int good = 1; good <= 8; ++good)
        many._vGoods[good] = 1;
    EXPECT_EQ(CPriceView::Show(many, 0, 0, false, false, false, true), 4 + 30);
    many._vGoods[8] = 0;
    EXPECT_EQ(CPriceView::Show(many, 0, 0, false, false, false, true), 0); // the line start
    // Only cash counts when told not to count it: nothing else is asked.
    CPrice cash;
    cash._vCash = 1e9f;
    EXPECT_TRUE(cash.CanAfford(country_.get(), false));
}

} // namespace
} // namespace world_test
