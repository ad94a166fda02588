/*
 * Lays out a price as a row of icons with amounts, draws it and finds the tooltip under the mouse.
 * Layout walks the non-zero entries in a fixed order, goods, cash, leadership, manpower, and hands
 * each one to a visitor. Show and GetToolTip both go through it, so what is drawn and what is hit
 * share the same positions. GetWidth measures the row for centring and for the tooltip's outer
 * bounds. The widths come from CPriceIcons and must be set before any of this is useful.
 */
#include "mapscreen/price_view.h"

#include "country/country.h"
#include "mapscreen/player.h"
#include "mapscreen/price_icons.h"
#include "script/new_text.h"
#include "world/goods.h"
#include "world/price.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// A screen x, not a distance from the start of the row.
constexpr int kLineEnd = 203;
constexpr int kLineHeight = 35;
constexpr int kCompactOverlap = 6;

// One entry of the row as Show places it.
struct Entry {
    CPriceIcons::Icon icon;
    int good;    // for goods entries
    float value; // the amount
    int x, y, width;
};

// Lays the row out from its line start, handing each entry to the visitor; answers the x after
// the last one.
int Layout(const CPrice& price, int start, int y, bool compact, bool wrap,
           const std::function<void(const Entry&)>& visit)
{
    int x = start;
    bool any = false;
    auto place = [&](CPriceIcons::Icon icon, int good, float value, int width) {
        // The separator is just a gap before every entry but the first. With goods 30 wide, a
        // separator of 8 and a start of 10, the second good goes to 48.
        if (any && !compact)
            x += CPriceIcons::GetWidth(CPriceIcons::kSeparator);
        visit(Entry{icon, good, value, x, y, width});
        any = true;
        x += width;
        // Tested after the entry is placed, so one that crosses the line end stays on its line and
        // the next one moves down.
        if (x > kLineEnd && wrap) {
            y += kLineHeight;
            x = start;
        }
    };
    for (int good = 0; good < kPriceGoods; ++good) {
        // An amount of exactly 0 takes no room; a negative one is placed like a positive one.
        if (price._vGoods[good] == 0)
            continue;
        int width = CPriceIcons::GetWidth(CPriceIcons::kGoods);
        // Compact goods overlap: a width of 30 advances x by 24.
        if (compact)
            width -= kCompactOverlap;
        place(CPriceIcons::kGoods, good, price._vGoods[good], width);
    }
    if (price._vCash != 0)
        place(CPriceIcons::kCash, 0, price._vCash, CPriceIcons::GetWidth(CPriceIcons::kCash));
    if (price._vLeadership != 0)
        place(CPriceIcons::kLeadership, 0, price._vLeadership,
              CPriceIcons::GetWidth(CPriceIcons::kLeadership));
    if (price._vManpower != 0)
        place(CPriceIcons::kManpower, 0, price._vManpower,
              CPriceIcons::GetWidth(CPriceIcons::kManpower));
    return x;
}

// Accepts number 0, and gives null for a number outside the country table, which callers must
// allow for.
CQZCountry* LocalCountry()
{
    const int number = GetLocalPlayerCountry();
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

} // namespace

// Measures the row as a single line, whatever the wrapping. Two goods of 30 and cash of 20 with a
// separator of 8 come to 96, or 68 when compact. A change to the spacing in Layout has to be made
// here as well.
int CPriceView::GetWidth(const CPrice& price, bool compact)
{
    int width = 0;
    bool any = false;
    auto add = [&](int icon) {
        if (any && !compact)
            width += CPriceIcons::GetWidth(CPriceIcons::kSeparator);
        width += icon;
        any = true;
    };
    for (float amount : price._vGoods) {
        if (amount != 0)
            add(CPriceIcons::GetWidth(CPriceIcons::kGoods) - (compact ? kCompactOverlap : 0));
    }
    if (price._vCash != 0)
        add(CPriceIcons::GetWidth(CPriceIcons::kCash));
    if (price._vLeadership != 0)
        add(CPriceIcons::GetWidth(CPriceIcons::kLeadership));
    if (price._vManpower != 0 && !compact)
        add(CPriceIcons::GetWidth(CPriceIcons::kManpower));
    return width;
}

int CPriceView::Show(const CPrice& price, int x, int y, bool centred, bool compact, bool compare,
                     bool wrap)
{
    // A row 96 wide centred on 200 starts at 152.
    if (centred)
        x -= GetWidth(price, compact) / 2;
    const CQZCountry* mine = LocalCountry();
    return Layout(price, x, y, compact, wrap, [&](const Entry& entry) {
        char text[64];
        if (entry.icon == CPriceIcons::kGoods) {
            // Without a local country the stock counts as 0, so in a comparison a positive amount
            // shows red.
            const float stock = mine != nullptr ? mine->_vResources[entry.good] : 0.0f;
            // When comparing, red means more than the country has; otherwise it marks a negative
            // amount. The text below drops the sign, so -2.5 appears as 2.5 in red.
            const bool red = compare ? entry.value > stock : entry.value < 0;
            CPriceIcons::Draw(entry.icon, entry.good, entry.x, entry.y);
            std::snprintf(text, sizeof text, "%.1f", static_cast<double>(std::fabs(entry.value)));
            CPriceIcons::Print(text, entry.x, entry.y + 22, entry.width, red);
            return;
        }
        float held = 0;
        if (mine != nullptr) {
            held = mine->_vCash;
            if (entry.icon == CPriceIcons::kLeadership)
                held = mine->_vLeadership;
            else if (entry.icon == CPriceIcons::kManpower)
                held = mine->_vManpower;
        }
        // Unlike goods, these amounts keep their minus sign, and turn red in a comparison alone.
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(entry.value));
        // Width 0 makes Print start the text at the icon's left edge instead of centring it.
        CPriceIcons::Print(text, entry.x, entry.y + 22, 0, compare && entry.value > held);
        CPriceIcons::Draw(entry.icon, 0, entry.x,
                          entry.y + (entry.icon == CPriceIcons::kCash ? 1 : 0));
    });
}

// The position and flags must be those given to Show, or the areas tested will not match the
// picture. Gives null when the mouse is on no entry.
const char* CPriceView::GetToolTip(const CPrice& price, int mouseX, int mouseY, int x, int y,
                                   bool centred, bool compact, bool wrap)
{
    if (centred)
        x -= GetWidth(price, compact) / 2;
    if (mouseX < x || mouseX > x + GetWidth(price, compact) || mouseY < y ||
        mouseY > y + (wrap ? 99 : 64))
        return nullptr;
    const char* text = nullptr;
    Layout(price, x, y, compact, wrap, [&](const Entry& entry) {
        // The first match wins. The right edge is excluded, so neighbours never both claim a
        // pixel, and a separator gap belongs to neither.
        if (text != nullptr || mouseX < entry.x || mouseX >= entry.x + entry.width)
            return;
        // Wrapped lines share the same x range, so the height decides between them: from y 100 the
        // first covers 100 to 134 and the second starts at 135.
        if (wrap && (mouseY < entry.y || mouseY >= entry.y + kLineHeight))
            return;
        switch (entry.icon) {
        case CPriceIcons::kGoods:
            text = CGoods::GetInformation(LocalCountry(), entry.good);
            break;
        case CPriceIcons::kCash:
            text = TextStrings.GetString("CASH");
            break;
        case CPriceIcons::kLeadership:
            text = TextStrings.GetString("LEADERSHIP");
            break;
        case CPriceIcons::kManpower:
            if (!compact)
                text = TextStrings.GetString("MANPOWER");
            break;
        default:
            break;
        }
    });
    return text;
}
