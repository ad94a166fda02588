// The pictures and texts of the local player's screen parts.
#include "worldgen/player_art.h"

#include "worldgen/bmp_writer.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace worldgen {

namespace {

// Draws the local player's screen pictures as palette indices in memory and encodes them as
// bitmaps, and holds the matching texts. WritePlayerArt drives the drawing: it writes a plain
// framed picture for each row of a table, then the legends' colour key, the report book, the drawn
// top bar and icons, and two palette pictures. The drawn icons reuse paths that the table has
// already written, so they have to come later. Shapes are painted on a Canvas through small inside
// tests, where index 0 means nothing drawn. A failed write does not stop the rest; it only turns
// the final result false.
struct Picture {
    // Relative to the data folder and with its extension; WritePlayerArt puts the folder and a
    // slash before it.
    const char* file;
    int frames;
    // The width of one frame, not of the file: 49 frames of 16 make a picture 784 pixels wide.
    int frameWidth;
    int height;
};

// Ten of these, the top bar and the 24 by 24 icons that WriteTopBarArt draws, are written a second
// time there, so their final size is the one set in that function and not the one in this table.
const Picture kPictures[] = {
    {"gfx/interface/topbar.bmp", 1, 780, 48},
    {"gfx/interface/header.bmp", 4, 232, 16},
    {"gfx/interface/strip.bmp", 6, 36, 36},
    {"gfx/interface/statusbarselect.bmp", 9, 24, 6},
    {"gfx/interface/select_new.bmp", 11, 24, 24},
    {"gfx/interface/select_counter.bmp", 14, 24, 24},
    {"gfx/interface/loaded_inf.bmp", 1, 16, 16},
    {"gfx/interface/small_resources.bmp", 49, 16, 16},
    {"gfx/interface/eyr/eyr_small_resources.bmp", 49, 16, 16},
    {"gfx/interface/eyr/small_forts.bmp", 7, 16, 16},
    {"gfx/interface/eyr/small_trains.bmp", 7, 16, 16},
    {"gfx/interface/big_resources.bmp", 49, 32, 32},
    {"gfx/interface/plus.bmp", 1, 8, 8},
    {"gfx/interface/arrow.bmp", 1, 8, 8},
    {"gfx/interface/cash.bmp", 1, 12, 12},
    {"gfx/interface/leadership.bmp", 1, 12, 12},
    {"gfx/interface/manpower.bmp", 1, 12, 12},
    {"gfx/interface/dip.bmp", 1, 24, 24},
    {"gfx/interface/leadership_icon.bmp", 1, 24, 24},
    {"gfx/interface/manpower_icon.bmp", 1, 24, 24},
    {"gfx/interface/cash_icon.bmp", 1, 24, 24},
    {"gfx/interface/research_icon.bmp", 1, 24, 24},
    {"gfx/interface/prestige_icon.bmp", 1, 24, 24},
    // The icons over the main screen's buttons that have no picture of their own beneath.
    {"gfx/interface/button area/states_icon.bmp", 1, 24, 24},
    {"gfx/interface/button area/country_icon.bmp", 1, 24, 24},
    {"gfx/interface/button area/military_icon.bmp", 1, 24, 24},
    {"gfx/interface/button area/mode_normal.bmp", 1, 12, 12},
    {"gfx/interface/button area/mode_political.bmp", 1, 12, 12},
    {"gfx/interface/button area/mode_d.bmp", 1, 12, 12},
    {"gfx/interface/button area/mode_e.bmp", 1, 12, 12},
    {"gfx/interface/button area/mode_f.bmp", 1, 12, 12},
    // The side panel windows' paging buttons and drawing aids.
    {"gfx/interface/forward.bmp", 4, 16, 16},
    {"gfx/interface/back.bmp", 4, 16, 16},
    {"gfx/interface/direction_arrow.bmp", 30, 12, 12},
    {"gfx/interface/pops_small.bmp", 10, 16, 16},
    {"gfx/interface/pops.bmp", 1, 200, 20},
    {"gfx/interface/balk.bmp", 1, 220, 4},
    {"gfx/interface/symbols.bmp", 7, 16, 16},
    // The markers of a move order, reachable and not.
    {"gfx/interface/moveorderanim.bmp", 21, 24, 24},
    {"gfx/interface/illegalmoveorder.bmp", 10, 24, 24},
};

// Names without folder or extension; WritePlayerArt writes the same picture of all 256 palette
// entries under both.
const char* const kPalettes[] = {"select_new", "small_resources_palette"};

// An index of the screen palette's colour cube, each level 0 to 5.
uint8_t Cube(int r, int g, int b)
{
    // The cube starts at index 2, so results run from 2 for black to 217 for white, and Cube(5, 4,
    // 0) is 2 + 180 + 24 = 206. No colour made here can be 0, which Outline relies on to tell
    // drawn pixels from empty ones. The levels are not checked: a 6 would carry over into the next
    // colour.
    return uint8_t(2 + r * 36 + g * 6 + b);
}

// A picture of one byte per pixel, stored row by row from y = 0, with each byte an index into the
// palette given to Write.
struct Canvas {
    int width, height;
    std::vector<uint8_t> pixels;

    // Both sizes must be positive, since their product is taken as an int before it becomes the
    // length of the vector.
    Canvas(int w, int h, uint8_t fill) : width(w), height(h), pixels(size_t(w * h), fill) {}
    void Set(int x, int y, uint8_t index)
    {
        // Drawing past the canvas is dropped, where an unchecked x would land in the neighbouring
        // row. The check knows nothing of frames, so a shape too wide for its frame still runs
        // into the next one.
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[size_t(y * width + x)] = index;
    }
    void Fill(int left, int top, int right, int bottom, uint8_t index)
    {
        // The right and bottom limits are exclusive: Fill(0, 0, 12, 768, ...) colours columns 0 to
        // 11.
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Set(x, y, index);
    }
    bool Write(const std::string& path, const Palette& palette) const
    {
        return WriteBinaryFile(path, EncodeBmp8(width, height, pixels, palette));
    }
};

// The report book: its page, its page arrows (four frames: up, over, down, disabled), the
// legends' check box, the graph axes and the table frame's pieces.
bool WriteReportArt(const std::string& dataFolder, const Palette& palette)
{
    const std::string folder = dataFolder + "/gfx/interface/eyr/";
    bool ok = true;

    // The four border strips below overlap at the corners, which does no harm as they share one
    // colour. They leave columns 12 to 1011 and rows 12 to 755 for the page itself.
    Canvas page(1024, 768, Cube(0, 1, 1));
    page.Fill(0, 0, 1024, 12, Cube(2, 1, 0));
    page.Fill(0, 756, 1024, 768, Cube(2, 1, 0));
    page.Fill(0, 0, 12, 768, Cube(2, 1, 0));
    page.Fill(1012, 0, 1024, 768, Cube(2, 1, 0));
    // The footer band stays inside the side borders, and the two lighter rows under it close it
    // off at row 742.
    page.Fill(12, 700, 1012, 740, Cube(0, 0, 1));
    page.Fill(12, 740, 1012, 742, Cube(3, 2, 1));
    // A rule one pixel high that keeps 40 pixels clear on both sides, as 1024 - 984 = 40.
    for (int x = 40; x < 984; ++x)
        page.Set(x, 57, Cube(3, 2, 1));
    // The write stands before "&& ok" so that it runs even after an earlier failure; the other way
    // round, the first failure would skip the remaining files.
    ok = page.Write(folder + "eyr.bmp", palette) && ok;

    // One colour for each frame, in the order up, over, down, disabled.
    const uint8_t frames[4] = {Cube(3, 3, 2), Cube(5, 5, 3), Cube(2, 2, 1), Cube(1, 1, 1)};
    for (int forward = 0; forward < 2; ++forward) {
        constexpr int kW = 40, kH = 24;
        Canvas arrow(kW * 4, kH, 0);
        for (int f = 0; f < 4; ++f)
            for (int y = 2; y < kH - 2; ++y) {
                // The arrow grows to its middle and shrinks again: half is 0 in row 2, 9 in rows
                // 11 and 12, and 0 again in row 21. A row is half * 2 + 1 pixels long, so from 1
                // to 19.
                const int half = y < kH / 2 ? y - 2 : kH - 3 - y;
                for (int k = 0; k <= half * 2; ++k) {
                    // The flat side sits at column 8 for the forward arrow and at column 31 for
                    // the back arrow, its mirror image in a frame of 40. The longest row then ends
                    // at column 26 or 13, well inside the frame.
                    const int x = forward ? 8 + k : kW - 9 - k;
                    arrow.Set(f * kW + x, y, frames[f]);
                }
            }
        ok =
            arrow.Write(folder + (forward ? "eyr_btn_forward.bmp" : "eyr_btn_back.bmp"), palette) &&
            ok;
    }

    constexpr int kBox = 14;
    Canvas check(kBox * 4, kBox, 0);
    // Frames 0 and 3 stay empty inside and differ in the colour of their edge; frames 1 and 2 get
    // a mark below.
    for (int f = 0; f < 4; ++f) {
        const uint8_t edge = f == 3 ? Cube(2, 2, 2) : Cube(5, 5, 5);
        // The box is square, so one counter can draw all four sides at once.
        for (int i = 0; i < kBox; ++i) {
            check.Set(f * kBox + i, 0, edge);
            check.Set(f * kBox + i, kBox - 1, edge);
            check.Set(f * kBox, i, edge);
            check.Set(f * kBox + kBox - 1, i, edge);
        }
        // A large mark, 8 by 8 pixels, from 3 up to but not including 11.
        if (f == 2)
            check.Fill(f * kBox + 3, 3, f * kBox + kBox - 3, kBox - 3, Cube(5, 5, 0));
        // A small grey mark, 4 by 4 pixels, from 5 up to but not including 9.
        if (f == 1)
            check.Fill(f * kBox + 5, 5, f * kBox + kBox - 5, kBox - 5, Cube(3, 3, 3));
    }
    ok = check.Write(folder + "eyr_btn_check_false.bmp", palette) && ok;

    // The axes are plain bars, 3 pixels thick: this one 470 high, the next 884 wide.
    Canvas vertical(3, 470, Cube(5, 5, 4));
    ok = vertical.Write(folder + "eyr_graph_vline.bmp", palette) && ok;
    Canvas horizontal(884, 3, Cube(5, 5, 4));
    ok = horizontal.Write(folder + "eyr_graph_hline.bmp", palette) && ok;

    const uint8_t line = Cube(4, 3, 2);
    struct Piece {
        const char* name;
        int width, height;
    };
    // Each piece is a solid block of the one line colour, so corners, joints and lines meet
    // without a visible seam.
    const Piece pieces[] = {
        {"eyr_tablet_uleft", 4, 4},  {"eyr_tablet_ucent", 4, 4},   {"eyr_tablet_uright", 4, 4},
        {"eyr_tablet_lleft", 4, 4},  {"eyr_tablet_lcenter", 4, 4}, {"eyr_tablet_lright", 4, 4},
        {"eyr_tablet_mleft", 4, 4},  {"eyr_tablet_mright", 4, 4},  {"eyr_tablet_linev", 2, 5},
        {"eyr_tablet_lineh", 20, 2}, {"eyr_tablet_center", 4, 4},
    };
    for (const Piece& piece : pieces) {
        Canvas canvas(piece.width, piece.height, line);
        ok = canvas.Write(folder + piece.name + ".bmp", palette) && ok;
    }
    return ok;
}

// A shape drawn on a square icon: filled where `inside` holds, with a black edge one pixel
// wide round it and the rest transparent, so that it reads on any ground.
template <typename Inside>
void DrawShape(Canvas& icon, uint8_t colour, Inside inside)
{
    // The test is made at the middle of each pixel, hence the 0.5. Pixels outside the shape are
    // left as they are, so several shapes can be laid over one another and the last one drawn
    // wins.
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x)
            if (inside(x + 0.5, y + 0.5))
                icon.Set(x, y, colour);
}

// Turns each empty pixel that touches a drawn one, corners included, black. Call it once, after
// all the shapes: the edge it draws counts as drawn, so a second call would widen it.
void Outline(Canvas& icon)
{
    // The neighbours are looked up in a copy. Black is index 2 and not 0, so reading from the icon
    // itself would let each new edge pixel start another and the black would spread.
    const Canvas shape = icon;
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            if (shape.pixels[size_t(y * icon.width + x)] != 0)
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // The bounds come first, so a pixel at the rim of the icon never reads outside
                    // the vector. A shape that touches the rim simply has no edge on that side.
                    near = nx >= 0 && ny >= 0 && nx < icon.width && ny < icon.height &&
                           shape.pixels[size_t(ny * icon.width + nx)] != 0;
                }
            if (near)
                icon.Set(x, y, Cube(0, 0, 0));
        }
}

// Counts how many edges lie to the right of the point on its own row; an odd number means that it
// is inside. The points may run either way round, and the last is joined to the first.
bool InPolygon(double x, double y, const std::vector<std::pair<double, double>>& points)
{
    bool in = false;
    // j trails i by one and starts at the last point, which gives the closing edge. With no points
    // the start value wraps round, but the loop does not run and the result is false.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto [xi, yi] = points[i];
        const auto [xj, yj] = points[j];
        // The first half holds only when the edge passes the row, so a level edge never reaches
        // the division by yj - yi. For the flask at (12, 5), the neck's sides are crossed at 14.5
        // and 9.5; only 14.5 lies to the right, so the point is inside.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            in = !in;
    }
    return in;
}

bool InCircle(double x, double y, double cx, double cy, double r)
{
    // Compares squares, which needs no root; a point right on the circle counts as inside.
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Ten points that alternate between the outer and the inner radius, in the order InPolygon joins
// them.
std::vector<std::pair<double, double>> Star(double cx, double cy, double outer, double inner)
{
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 10; ++i) {
        // Starts a quarter turn back, which is straight up as y grows downwards, and goes on by 36
        // degrees. Star(12, 12.5, 10, 4.2) has its first point at about (12, 2.5).
        const double angle = -1.5707963 + i * 3.14159265 / 5;
        const double r = i % 2 == 0 ? outer : inner;
        points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return points;
}

// The top bar and the pictures drawn on it and on the main screen's buttons: each a drawn sign
// of what it stands for, in colours that stand apart from the bar's dark green.
bool WriteTopBarArt(const std::string& dataFolder, const Palette& palette)
{
    const std::string folder = dataFolder + "/gfx/interface/";
    bool ok = true;

    Canvas bar(780, 48, Cube(0, 2, 0));
    // Light along the top and left and dark along the bottom and right make the bar look raised.
    bar.Fill(0, 0, 780, 2, Cube(1, 4, 1));
    bar.Fill(0, 46, 780, 48, Cube(0, 1, 0));
    for (int y = 2; y < 46; ++y) {
        bar.Set(0, y, Cube(1, 4, 1));
        bar.Set(779, y, Cube(0, 1, 0));
    }
    ok = bar.Write(folder + "topbar.bmp", palette) && ok;

    // Gives each icon an empty 24 by 24 canvas, lets the caller paint it, then outlines and writes
    // it. The drawing function must not outline by itself, and a failed write is noted in the ok
    // of the whole function.
    const auto icon = [&](const std::string& name, auto draw) {
        Canvas canvas(24, 24, 0);
        draw(canvas);
        Outline(canvas);
        ok = canvas.Write(folder + name, palette) && ok;
    };
    // Diplomats: a sealed letter.
    icon("dip.bmp", [](Canvas& c) {
        DrawShape(c, Cube(5, 5, 4),
                  [](double x, double y) { return x > 3 && x < 21 && y > 6 && y < 18; });
        // The flap's fold drops 0.7 pixels for each pixel in from the nearer side: it starts at 6
        // at the sides and reaches 6 + 9 * 0.7 = 12.3 in the middle.
        DrawShape(c, Cube(3, 3, 2), [](double x, double y) {
            return x > 3 && x < 21 && y > 6 && y < 18 &&
                   std::abs(y - 6 - (x < 12 ? x - 3 : 21 - x) * 0.7) < 0.8;
        });
        // Drawn last so that the seal covers the point where both folds meet.
        DrawShape(c, Cube(4, 0, 0),
                  [](double x, double y) { return InCircle(x, y, 12, 12.5, 2.2); });
    });
    icon("leadership_icon.bmp", [](Canvas& c) {
        const auto star = Star(12, 12.5, 10, 4.2);
        DrawShape(c, Cube(5, 4, 0), [&](double x, double y) { return InPolygon(x, y, star); });
        // A paler star of half the size round the same centre, so its points follow those of the
        // larger one.
        const auto centre = Star(12, 12.5, 5, 2.1);
        DrawShape(c, Cube(5, 5, 3), [&](double x, double y) { return InPolygon(x, y, centre); });
    });
    // Manpower: a soldier's head and shoulders.
    icon("manpower_icon.bmp", [](Canvas& c) {
        DrawShape(c, Cube(5, 4, 3), [](double x, double y) { return InCircle(x, y, 12, 7, 4); });
        DrawShape(c, Cube(2, 4, 5), [](double x, double y) {
            // The shoulders widen downwards: half their width is 3.3 at y = 12.5 and 8.7 at y =
            // 21.5.
            return y > 12 && y < 22 && std::abs(x - 12) < 3 + (y - 12) * 0.6;
        });
    });
    icon("cash_icon.bmp", [](Canvas& c) {
        DrawShape(c, Cube(5, 4, 0), [](double x, double y) { return InCircle(x, y, 12, 12, 9); });
        // Only the ring between the radii 7.6 and 9 is darkened, which leaves the coin's face as
        // it was.
        DrawShape(c, Cube(3, 2, 0), [](double x, double y) {
            return InCircle(x, y, 12, 12, 9) && !InCircle(x, y, 12, 12, 7.6);
        });
        // The strict limits leave out the middles at 10.5 and 13.5, so the bar is two pixels wide,
        // columns 11 and 12.
        DrawShape(c, Cube(3, 2, 0),
                  [](double x, double y) { return x > 10.5 && x < 13.5 && y > 6 && y < 18; });
    });
    // Research: a flask.
    icon("research_icon.bmp", [](Canvas& c) {
        const std::vector<std::pair<double, double>> flask = {{9.5, 3}, {14.5, 3}, {14.5, 9},
                                                              {20, 21}, {4, 21},   {9.5, 9}};
        DrawShape(c, Cube(5, 5, 5), [&](double x, double y) { return InPolygon(x, y, flask); });
        // The liquid is the same outline cut off above y = 13, so it follows the glass without a
        // second set of points.
        DrawShape(c, Cube(1, 4, 5),
                  [&](double x, double y) { return y > 13 && InPolygon(x, y, flask); });
    });
    // Prestige: a crown.
    icon("prestige_icon.bmp", [](Canvas& c) {
        const std::vector<std::pair<double, double>> crown = {
            {3, 19}, {3, 7}, {7.5, 12}, {12, 4}, {16.5, 12}, {21, 7}, {21, 19}};
        DrawShape(c, Cube(5, 5, 1), [&](double x, double y) { return InPolygon(x, y, crown); });
        DrawShape(c, Cube(4, 0, 1), [](double x, double y) { return InCircle(x, y, 12, 15, 1.8); });
    });
    // The main screen's buttons: states (a flag), the country (a shield), the military (two
    // crossed swords).
    const std::string buttons = "button area/";
    icon(buttons + "states_icon.bmp", [](Canvas& c) {
        DrawShape(c, Cube(4, 3, 2),
                  [](double x, double y) { return x > 5 && x < 7 && y > 2 && y < 22; });
        // The cloth starts at exactly 7, where the pole ends, so there is neither a gap nor an
        // overlap.
        DrawShape(c, Cube(5, 5, 5),
                  [](double x, double y) { return x >= 7 && x < 20 && y > 3 && y < 12; });
        DrawShape(c, Cube(5, 0, 0),
                  [](double x, double y) { return x >= 7 && x < 20 && y > 7 && y < 10; });
    });
    icon(buttons + "country_icon.bmp", [](Canvas& c) {
        DrawShape(c, Cube(5, 5, 5), [](double x, double y) {
            // Below y = 12 the shield is half an ellipse with radii 8 and 9. At y = 12 it is as
            // wide as the straight part, from 4 to 20, so the sides run on without a step, and its
            // tip is at y = 21.
            const double dx = (x - 12) / 8, dy = (y - 12) / 9;
            return x > 4 && x < 20 && y > 3 && (y < 12 || dx * dx + dy * dy <= 1);
        });
        // This quarter lies wholly in the straight part of the shield, so it needs no test against
        // the ellipse.
        DrawShape(c, Cube(1, 1, 4),
                  [](double x, double y) { return x > 4 && x < 12 && y > 3 && y < 12; });
    });
    icon(buttons + "military_icon.bmp", [](Canvas& c) {
        // The blades are bands along the two diagonals x = y and x + y = 24, which cross at (12,
        // 12); the box cuts off their ends.
        DrawShape(c, Cube(4, 4, 5), [](double x, double y) {
            return x > 3 && x < 21 && y > 3 && y < 21 &&
                   (std::abs(x - y) < 1.6 || std::abs(x + y - 24) < 1.6);
        });
        // Both hilts lie on the diagonals, at their lower ends: 5.5 + 18.5 = 24, and 18.5 = 18.5.
        DrawShape(c, Cube(4, 2, 0), [](double x, double y) {
            return (InCircle(x, y, 5.5, 18.5, 2.2) || InCircle(x, y, 18.5, 18.5, 2.2));
        });
    });
    return ok;
}

} // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Where a text holds conversions such as %s or %.0f, their number, order and kind are a
// contract with whoever formats it: ALR_WAR needs two strings, UNDEROCCUPATION a floating-point
// value.
const std::vector<TextEntry>& PlayerTexts()
{
    static const std::vector<TextEntry> texts = {
        {"AUTOSAVE", "Autosaving..."},
        {"NORMALSAVE", "Saving..."},
        {"SAVE_FAILED", "The game could not be saved as %s. An earlier file of that name is kept."},
        {"DEBUFF_BUDGET", "Your treasury is shrinking."},
        {"DEBUFF_WORLDMARKET", "Your factories lack goods."},
        {"DEBUFF_MILITARY_MOBILIZED", "Your army is demobilised."},
        {"DEBUFF_TECH", "No research is under way."},
        {"DEBUFF_REVOLT_CODING", "Some provinces may revolt."},
        {"DEBUFF_FORCEPOOL", "New forces wait to be placed."},
        {"ALR_WAR", "%s is at war with %s."},
        // "History" is the same key: the table ignores letter case.
        {"HISTORY", "History"},
        {"EVENTWINDOW_GOTO", "Go to"},
        {"NEWMON_BTN2", "Details"},
        // The year-end report: page titles, chapters, exit, totals and the sort rollover.
        {"EYR_RANKING", "World Ranking"},
        {"EYRPRESTIGE", "Prestige"},
        {"EYR_COUNTRIESCOMP", "Countries Compared"},
        {"EYR_POLITICS", "Politics"},
        {"EYR_REFORMS", "Reforms"},
        {"EYR_POPULATION_PAGE", "Population by Province"},
        {"EYR_POP", "Population"},
        {"EYR_NPOP", "National Population"},
        {"EYR_WARS", "Wars"},
        {"EYR_PROVINCE", "Provinces"},
        {"EYR_FACTORIES", "Factories"},
        {"EYR_RESOURCES", "Goods"},
        {"EYRINCOME", "Income"},
        {"EYREXPENSE", "Expenses"},
        {"EYRINCOMES", "Income over the Years"},
        {"EYREXPENSES", "Expenses over the Years"},
        {"EYR_EMIGRATION", "Emigration"},
        {"EYRLANDTECH", "Army Technology"},
        {"EYRNAVALTECH", "Navy Technology"},
        {"EYRCOMMERCETECH", "Commerce Technology"},
        {"EYRCULTURETECH", "Culture Technology"},
        {"EYRINDUSTRYTECH", "Industry Technology"},
        {"EYRARMIES", "Armies"},
        {"EYRFLEETS", "Fleets"},
        {"EYRCOMARMIES", "Armies Compared"},
        {"EYRCOMNAVIES", "Navies Compared"},
        {"EYRHISTORY", "History"},
        {"EYR_CHAPTER_GLOBAL", "Global"},
        {"EYR_CHAPTER_ECONOMY", "Economy"},
        {"EYR_CHAPTER_TECH", "Technology"},
        {"EYR_CHAPTER_MILITARY", "Military"},
        {"EYR_CHAPTER_HISTORY", "History"},
        {"EYR_EXIT", "Exit"},
        {"EYRTOTAL", "Total"},
        {"EYRSORTBY", "Sort by"},
        {"RIKTIGTERRA", "RIKTIGTERRA"},
        {"UNDEROCCUPATION", "Being occupied: %.0f in a hundred"},
        {"FULLOCCUPIED", "Held by %s"},
        // The right-click menus' entries.
        {"RCDM_LOCATEARMIES", "Locate armies"},
        {"RCDM_LOCATENAVIES", "Locate navies"},
        {"RCDM_SELECTALL", "Select all"},
        {"RCDM_CREATENEW", "Split off a new unit"},
        {"RCDM_MERGE", "Merge"},
        {"RCDM_UNLOAD", "Unload"},
        {"RCDM_VIEWSTATE", "View the state"},
        {"RCDM_VIEWFACTORY", "View the factories"},
        {"RCDM_NEWFACTORY", "Build a factory"},
        {"RCDM_ENTERPROVINCE", "Enter the province"},
        {"RCDM_BUILDTRAIN", "Build a railroad"},
        {"RCDM_BUILDFORT", "Build a fort"},
        {"RCDM_ADD_WORKER", "Add a worker"},
        {"RCDM_REM_WORKER", "Remove a worker"},
        {"RCDM_ADD_FWORKER", "Add a worker"},
        {"RCDM_REM_FWORKER", "Remove a worker"},
        {"RCDM_VIEWPROVINCE", "View the province"},
        {"RCDM_DECLAREWAR", "Declare war"},
        {"RCDM_OFFERPEACE", "Offer peace"},
        {"RCDM_SENDDIPLO", "Send a diplomat"},
        {"RCDM_DEMOB_POP", "Demobilise"},
        {"RCDM_MOB_POP", "Make soldiers"},
        {"RCDM_EDU_POP", "Make craftsmen"},
        {"RCDM_LABO_POP", "Make labourers"},
        {"RCDM_FARMER_POP", "Make farmers"},
        {"RCDM_EXPAND_FACTORY", "Expand the factory"},
        {"RCDM_CLERK_POP", "Make clerks"},
        {"RCDM_OFFICER_POP", "Make officers"},
        {"RCDM_CAPITALIST_POP", "Make capitalists"},
        {"RCDM_ARMY", "Raise an army"},
        {"RCDM_NAVY", "Build a fleet"},
        {"RCDM_REINFORCE", "Reinforce"},
        {"RCDM_EXPAND_RGO", "Expand the RGO"},
        {"RCDM_BUILD_NAVAL_BASE", "Build a naval base"},
    };
    return texts;
}

// Returns true only if every file was written; after a failure it still tries all the others.
bool WritePlayerArt(const std::string& dataFolder)
{
    // All the 8-bit pictures share this palette, so an index means the same colour in each of
    // them.
    const Palette palette = ScreenPalette();
    bool ok = true;
    for (const Picture& picture : kPictures) {
        const int width = picture.frames * picture.frameWidth;
        // Each frame a square of its own (never black) colour inside a transparent edge of one pixel.
        std::vector<uint8_t> pixels(size_t(width * picture.height), 0);
        // Skips the first and last row and, below, the first and last column of each frame, which
        // keep index 0. Frames differ by steps of 11 that wrap at 200: frame 0 gets 20, frame 18
        // gets 218 and frame 19 gets 29. The index stays between 20 and 219, so it is never the
        // transparent 0.
        for (int y = 1; y + 1 < picture.height; ++y)
            for (int x = 0; x < width; ++x) {
                const int inFrame = x % picture.frameWidth;
                if (inFrame > 0 && inFrame + 1 < picture.frameWidth)
                    pixels[size_t(y * width + x)] =
                        uint8_t(20 + (x / picture.frameWidth) * 11 % 200);
            }
        ok = WriteBinaryFile(dataFolder + "/" + picture.file,
                             EncodeBmp8(width, picture.height, pixels, palette)) &&
             ok;
    }
    // The legends' colour key: 24 bits so that it loads as a 16-bit picture, a dark edge round
    // a transparent inside that the windows fill with each entry's colour.
    {
        constexpr int kKey = 8;
        std::vector<Rgb> key(size_t(kKey * kKey), Rgb{16, 16, 16});
        // Leaves a ring one pixel wide in the dark colour and turns the 6 by 6 inside pure green.
        for (int y = 1; y + 1 < kKey; ++y)
            for (int x = 1; x + 1 < kKey; ++x)
                key[size_t(y * kKey + x)] = Rgb{0, 255, 0};
        ok = WriteBinaryFile(dataFolder + "/gfx/interface/color.bmp",
                             EncodeBmp24(kKey, kKey, key)) &&
             ok;
    }
    ok = WriteReportArt(dataFolder, palette) && ok;
    // Must follow the loop over kPictures, which writes plain squares to the same paths; run
    // earlier, the drawn icons would be replaced by those squares.
    ok = WriteTopBarArt(dataFolder, palette) && ok;
    // A 16 by 16 picture that uses each index once: entry i sits in column i % 16 of row i / 16.
    std::vector<uint8_t> entries(256);
    for (int i = 0; i < 256; ++i)
        entries[size_t(i)] = uint8_t(i);
    for (const char* name : kPalettes)
        ok = WriteBinaryFile(dataFolder + "/gfx/palette/" + name + ".bmp",
                             EncodeBmp8(16, 16, entries, palette)) &&
             ok;
    return ok;
}

} // namespace worldgen
