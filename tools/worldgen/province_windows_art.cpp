// The pictures and texts of the province windows and the state windows.
#include "worldgen/province_windows_art.h"

#include "worldgen/bmp_writer.h"

#include <algorithm>

namespace worldgen {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid and later calls hand out the same vector.
const std::vector<TextEntry>& ProvinceWindowTexts()
{
    // Keys that share a stem and end in a number are a family of cases, and the underscore counts:
    // NAVALBASE_IRO_0 to NAVALBASE_IRO_4 speak of expanding the base, while NAVALBASE_IRO0 to
    // NAVALBASE_IRO5 name its size. Rewording a text must keep its printf-style conversions, such
    // as %s and %.2f, in number, kind and order. A literal percent sign is doubled, as printf
    // needs.
    static const std::vector<TextEntry> texts = {
        // The own province window.
        {"HP_TERRAIN", "Terrain"},
        {"HP_TRANS", "Railroad"},
        {"HP_NAVALBASE", "Naval base"},
        {"HPOP_LIFE", "Life rating"},
        {"EXPANDRGO", "Expand"},
        {"ADDWORKER", "Add worker"},
        {"IMPROVE_RAILROAD", "Improve"},
        {"EXPAND_FORT", "Build fort"},
        {"PROV_INFRA", "Infrastructure"},
        {"PROV_AREA_INFRA", "Area infrastructure"},
        {"PROV_AREA_BLOCKADE", "Blockaded ports"},
        {"PROV_SEAEFF", "Sea efficiency"},
        {"NOCRIMES", "No crime organisations"},
        // The corruption buildings, by the keys the game asks: the token in capitals.
        {"SPOIL_SYSTEM", "Spoil system"},
        {"DESC_SPOIL_SYSTEM", "Offices go to the loyal, who grow quieter for it."},
        {"MACHINE_POLITICS", "Machine politics"},
        {"DESC_MACHINE_POLITICS", "A party machine trades favours for votes here."},
        {"ROTTENBOROUGHS", "Rotten boroughs"},
        {"DESC_ROTTENBOROUGHS", "A handful of voters send members to the chamber."},
        {"MAFIA", "Mafia"},
        {"DESC_MAFIA", "A secret society takes its cut: the province's infrastructure suffers."},
        {"IMMORAL_BUSINESS", "Immoral business"},
        {"DESC_IMMORAL_BUSINESS", "Vice houses thrive under the police's nose."},
        {"TRUSTS", "Trusts"},
        {"DESC_TRUSTS", "A few owners fix the prices among themselves."},
        {"ANARCHIC_BOMBTHROWERS", "Anarchic bombthrowers"},
        {"DESC_ANARCHIC_BOMBTHROWERS", "Bombs go off in the streets now and then."},
        {"TERRORIST_CELLS", "Terrorist cells"},
        {"DESC_TERRORIST_CELLS", "Armed cells plot here: the revolt risk is doubled."},
        {"CITIZEN_GUARDS", "Citizen guards"},
        {"DESC_CITIZEN_GUARDS", "Armed citizens keep an order of their own."},
        {"N_REVOLTRISK", "Revolt risk:"},
        {"HP_POPINFO", "Pop: %s%.2f\\%%"},
        {"HP_IMMINFO", "Immi: %s%.2f\\%%"},
        {"RAIL_IRO_LAISSEZ_FAIRE",
         "Our laissez-faire government leaves railroads to the capitalists.\nIt would cost %s"},
        {"RAIL_IRO_0", "Improve the railroad.\nCost: %s"},
        {"RAIL_IRO_1", "The railroad is as good as our technology allows."},
        {"RAIL_IRO_2", "We cannot afford the railroad.\nWe lack %s"},
        {"RAIL_IRO_3", "Other works are under way in this province."},
        {"RAIL_IRO_4", "The railroad in %s is finished on %s."},
        {"NAVALBASE_IRO_0", "Expand the naval base.\nCost: %s"},
        {"NAVALBASE_IRO_1", "The naval base is as large as our technology allows."},
        {"NAVALBASE_IRO_2", "We cannot afford the naval base.\nWe lack %s"},
        {"NAVALBASE_IRO_3", "Other works are under way in this province."},
        {"NAVALBASE_IRO_4", "The naval base in %s is finished on %s."},
        {"NAVALBASE_IRO0", "No naval base"},
        {"NAVALBASE_IRO1", "Naval base level 1"},
        {"NAVALBASE_IRO2", "Naval base level 2"},
        {"NAVALBASE_IRO3", "Naval base level 3"},
        {"NAVALBASE_IRO4", "Naval base level 4"},
        {"NAVALBASE_IRO5", "A great naval base"},
        {"FORT_IRO0", "No fortress"},
        {"FORT_IRO_0", "Build up the fortress.\nCost: %s"},
        {"FORT_IRO_1", "The fortress is as strong as our technology allows."},
        {"FORT_IRO_2", "We cannot afford the fortress.\nWe lack %s"},
        {"FORT_IRO_4", "The fortress in %s is finished on %s."},
        {"RGO_IRO_0", "Expand the resource gathering.\nCost: %s"},
        {"RGO_IRO_1", "The resource gathering is not working."},
        {"RGO_IRO_2", "The expansion is finished on %s."},
        {"RGO_IRO_3", "An uncivilised nation cannot expand it."},
        {"RGO_IRO_4", "We cannot afford the expansion.\nWe lack %s"},
        {"RGOW_IRO_1", "No unemployed pop of the state can work here."},
        {"RGOW_IRO_2", "No workers are taken on while it is expanded."},
        {"RGOW_IRO_3", "Every place is taken."},
        {"RGOW_IRO_4", "The resource gathering is not working."},
        {"RAIL_DRO_0", "Railroads raise the province's infrastructure, and with it the output of "
                       "its resource and the speed of armies."},
        {"NAVALBASE_DRO_0", "A naval base repairs our ships and lets larger fleets lie in port."},
        // The foreign province window.
        {"COIW_REL", "Relations"},
        {"COTIW_PRESTIGE", "Prestige"},
        {"COTIW_INDP", "Industry"},
        {"COTIW_MILP", "Military"},
        {"WAREXHAUSTION", "War exhaustion"},
        {"COTIW_WAR", "War:"},
        {"COTIW_ALLIANCE", "Allies:"},
        {"DIPLODETAIL", "Open the diplomacy window for this nation."},
        {"HPOP_RES", "Resource"},
        {"POPW_NATIONALITY", "Cultures"},
        // The unowned province window.
        {"BUILD", "Build"},
        {"CLAIM_COLONY", "Claim the area"},
        {"HP_RES", "Resource"},
        {"NATIVEUNREST", "Native unrest: %.1f"},
        {"CB_NONE", "nothing"},
        {"CB_COALING_STATION", "a coaling station"},
        {"CB_MISSION", "a mission"},
        {"CB_FORT", "a fort"},
        {"CB_TRADE_POST", "a trade post"},
        {"NP_COALING_IRO", "Coaling station"},
        {"NP_MISSION_IRO", "Mission"},
        {"NP_FORT_IRO", "Fort"},
        {"NP_TPOST_IRO", "Trade post"},
        {"NP_CLAIM_IRO", "Claim the unowned provinces of the area as our colony."},
        {"NP_COALING_DRO", "A coaling station lets our fleets reach further from home."},
        {"NP_MISSION_DRO", "A mission brings our faith to the natives and calms them."},
        {"NP_FORT_DRO", "A fort guards our claim against the natives and our rivals."},
        {"NP_TPOST_DRO", "A trade post draws the natives' trade to us."},
        {"NP_CLAIM_DRO", "Once we have claim buildings in the area, we may claim it as a colony."},
        {"COLLO_IRO_0", "Claimed with %s of %s."},
        {"COLLO_IRO_1", "Nobody claims this province."},
        {"COLLO_IRO_2", "It is finished on %s."},
        {"NP_ERROR_RO_1", "Works are already under way here.\n"},
        {"NP_ERROR_RO_2", "Only a coastal province can have a coaling station.\n"},
        {"NP_ERROR_RO_3", "Another nation controls this province.\n"},
        {"NP_ERROR_RO_4", "We cannot afford it.\nWe lack %s\n"},
        {"NP_ERROR_RO_5", "The province is within our reach.\n"},
        {"NP_ERROR_RO_6", "The province lies beyond our land and our claims.\n"},
        {"NP_TO_LOW_PRESTIGE_IRO", "Our prestige is too low to claim land here.\n"},
        {"NP_TO_MANY_COLONIZE", "We already claim land in too many areas.\n"},
        // The state list.
        {"COIW_CONVOY", "Convoys"},
        {"STATEOVERVIEW", "Our states"},
        {"ST_EFFICIENCY", "Sea eff."},
        {"ST_RUNNING", "In service"},
        {"STATEIW_FAC_IRO", "Sort the states by their factories."},
        {"STATEIW_POP_IRO", "Sort the states by their population."},
        {"STATEIW_PRO_IRO", "Sort the states by their provinces."},
        {"STATEIW_CON_IRO", "Our convoys carry the goods of our overseas provinces."},
        {"STATEIW_NOFAC", "No factories."},
        // The state window.
        {"STATEHOOD", "Grant statehood"},
        {"STATE_PROV", "Provinces"},
        {"STATE_EFF", "Efficiency: %.1f\\%%"},
        {"ROL_STATEHOOD_0", "Grant the colony statehood."},
        {"ROL_STATEHOOD_1", "We do not hold all of the state."},
        {"ROL_STATEHOOD_2", "The province belongs to no state."},
        {"ROL_STATEHOOD_3", "%s is a state already."},
        {"ROL_STATEHOOD_4", "%s lies too far from home and its people are foreign to us."},
    };
    return texts;
}

namespace {

// An index of the screen palette's colour cube, each level 0 to 5.
uint8_t Cube(int r, int g, int b)
{
    // With levels 0 to 5 the result runs from 2 for black to 2 + 180 + 30 + 5 = 217, so it cannot
    // collide with entry 0, the transparent background. Cube(4, 3, 0) gives 2 + 144 + 18 = 164.
    // Levels are not checked: a 6 would carry into the next colour, as Cube(0, 0, 6) and Cube(0,
    // 1, 0) are both 8.
    return uint8_t(2 + r * 36 + g * 6 + b);
}

// An 8-bit picture of equal frames laid side by side, held as palette indices row by row. The
// pixel buffer is sized once in the constructor, so the three dimensions must not change
// afterwards.
struct Strip {
    int frameWidth, height, frames;
    std::vector<uint8_t> pixels;

    // Every pixel starts as index 0, so whatever is not drawn later stays transparent.
    Strip(int w, int h, int n) : frameWidth(w), height(h), frames(n), pixels(size_t(w * h * n), 0)
    {
    }
    // This is also the length of a pixel row, so the drawing and the encoder must both use it and
    // not the width of one frame.
    int Width() const { return frameWidth * frames; }
    // Coordinates are relative to the frame's own top left corner. In the 7-frame strip of
    // 78-pixel frames a row is 546 long, so frame 2, x 5, y 1 lands at 546 + 156 + 5 = 707.
    void Set(int frame, int x, int y, uint8_t index)
    {
        // Points outside the frame are dropped, so a shape that is too wide cannot spill into the
        // neighbouring frame. The frame number itself is not checked and must lie between 0 and
        // frames - 1.
        if (x >= 0 && y >= 0 && x < frameWidth && y < height)
            pixels[size_t(y * Width() + frame * frameWidth + x)] = index;
    }
    // The right and bottom bounds are exclusive: 3, 3, 5, 5 colours four pixels. An empty or
    // reversed range draws nothing.
    void Fill(int frame, int left, int top, int right, int bottom, uint8_t index)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Set(frame, x, y, index);
    }
    // A framed tile of the colour with one mark per level, in the mark colour.
    void Tile(int frame, uint8_t fill, uint8_t edge, int marks, uint8_t mark)
    {
        // The edge colour goes over the whole frame first and the fill then covers all but a
        // one-pixel border, so the order of these two calls makes the frame line.
        Fill(frame, 0, 0, frameWidth, height, edge);
        Fill(frame, 1, 1, frameWidth - 1, height - 1, fill);
        // A mark is a square whose side is a third of the height or, if less, what fits when the
        // marks share the width with a one-pixel gap, but at least 2. For a 100 by 20 tile with 14
        // marks that is min(6, 96 / 14 - 1) = 5. The inner max keeps the division valid for a tile
        // without marks.
        const int size =
            std::max(2, std::min(height / 3, (frameWidth - 4) / std::max(1, marks) - 1));
        for (int i = 0; i < marks; ++i) {
            // Marks run from left to right, starting at column 3 and stepping by their size plus
            // the gap. With size 10, the first covers columns 3 to 12 and the second 14 to 23.
            const int left = 3 + i * (size + 1);
            // The marks stand on a common line near the bottom, with two rows of fill between them
            // and the border.
            Fill(frame, left, height - 3 - size, left + size, height - 3, mark);
        }
    }
    bool Write(const std::string& path, const Palette& palette) const
    {
        // The palette is only needed here, since drawing works with bare indices; it must be the
        // one whose colour cube Cube addresses.
        return WriteBinaryFile(path, EncodeBmp8(Width(), height, pixels, palette));
    }
};

} // namespace

// Draws each picture in memory and writes it at once. A failed write does not stop the others: the
// function goes on and returns false at the end.
bool WriteProvinceWindowArt(const std::string& dataFolder)
{
    const Palette palette = ScreenPalette();
    // File names are appended directly, so the closing slash is needed. One of the names below
    // also carries a subfolder, "factory/".
    const std::string folder = dataFolder + "/gfx/interface/";
    // The dark colour edges every tile and draws the ring of the cover; the light one is the mark
    // colour of the single pictures and the sort buttons.
    const uint8_t dark = Cube(1, 1, 0), light = Cube(4, 4, 3);
    bool ok = true;
    // Writes one strip in which frame f carries f marks, so frame 0 is plain and the level can be
    // read by counting. The lambda works on the palette, the folder and the result flag of the
    // enclosing function by reference.
    const auto levels = [&](const char* file, int w, int h, int frames, uint8_t fill,
                            uint8_t mark) {
        Strip strip(w, h, frames);
        for (int f = 0; f < frames; ++f)
            strip.Tile(f, fill, dark, f, mark);
        // The write stands on the left of the && so that it runs even after an earlier failure;
        // the other way round, one failure would skip all later files.
        ok = strip.Write(folder + file, palette) && ok;
    };
    // The frame count includes the level without marks: 15 frames show levels 0 to 14, and the 6
    // harbour frames show 0 to 5, the same range as the naval base texts above.
    levels("liferating.bmp", 100, 20, 15, Cube(1, 2, 1), Cube(1, 5, 1));
    levels("train.bmp", 78, 32, 7, Cube(2, 2, 2), Cube(5, 4, 1));
    levels("harbour_size.bmp", 78, 32, 6, Cube(0, 1, 3), Cube(4, 4, 5));
    levels("fortifications.bmp", 56, 40, 7, Cube(2, 2, 1), Cube(4, 3, 2));
    levels("corruption_buildings.bmp", 24, 24, 9, Cube(3, 0, 0), Cube(5, 4, 0));
    levels("flagframe_mn.bmp", 84, 120, 2, Cube(3, 3, 2), Cube(5, 4, 0));

    // Terrain: each kind its own colour.
    Strip topology(44, 44, 8);
    // The three remainders cycle at different rates, which gives the eight frames eight different
    // fills within the cube's levels. Frame 5 gets Cube(2, 3, 2), which is 2 + 72 + 18 + 2 = 94.
    for (int f = 0; f < 8; ++f)
        topology.Tile(f, Cube(1 + f % 4, 1 + f / 2 % 3, f % 3), dark, 0, 0);
    ok = topology.Write(folder + "topology.bmp", palette) && ok;
    Strip vegetation(44, 44, 6);
    // Green runs from 2 to 5 and outweighs or equals the other two levels in each frame, and no
    // two frames share a fill. Frame 4 gets Cube(1, 2, 1), which is 51.
    for (int f = 0; f < 6; ++f)
        vegetation.Tile(f, Cube(f % 3, 2 + f % 4, f / 3), dark, 0, 0);
    ok = vegetation.Write(folder + "vegetation.bmp", palette) && ok;

    // Single pictures: file, size, fill, marks.
    struct Single {
        const char* file;
        int w, h;
        uint8_t fill;
        int marks;
    };
    // Each claim building keeps its fill and its number of marks in both sizes: one for the
    // mission, two for the fort, three for the coaling station and four for the trade post. The
    // fill and marks of "cover70.bmp" are not used, because the loop below draws that picture by
    // itself.
    const Single singles[] = {
        {"pops_shadow.bmp", 32, 32, Cube(1, 1, 1), 0},
        {"divider.bmp", 244, 4, Cube(3, 2, 1), 0},
        {"letter_btn.bmp", 36, 24, Cube(5, 5, 4), 1},
        {"cover70.bmp", 70, 70, 0, 0},
        {"mission_icon.bmp", 40, 15, Cube(4, 4, 5), 1},
        {"fort_icon.bmp", 40, 15, Cube(3, 2, 1), 2},
        {"coalingstation_icon.bmp", 40, 15, Cube(1, 1, 1), 3},
        {"tradingpost_icon.bmp", 40, 15, Cube(4, 3, 0), 4},
        {"mission_small.bmp", 16, 16, Cube(4, 4, 5), 1},
        {"fort_small.bmp", 16, 16, Cube(3, 2, 1), 2},
        {"coalingstation_small.bmp", 16, 16, Cube(1, 1, 1), 3},
        {"tradingpost_small.bmp", 16, 16, Cube(4, 3, 0), 4},
        {"hammer_big.bmp", 20, 20, Cube(5, 3, 0), 1},
        {"hammer_small.bmp", 16, 16, Cube(5, 3, 0), 1},
        {"population.bmp", 40, 40, Cube(3, 1, 1), 2},
        {"factory/main_factory.bmp", 56, 40, Cube(2, 2, 3), 3},
        {"transp_icon_clipper.bmp", 24, 16, Cube(4, 4, 4), 1},
        {"transp_icon_steam.bmp", 24, 16, Cube(1, 1, 2), 2},
    };
    for (const Single& single : singles) {
        // The name is wrapped in a std::string for the test below, so that the characters are
        // compared and not two pointers.
        Strip strip(single.w, single.h, 1);
        if (std::string(single.file) == "cover70.bmp") {
            // A ring over the pie's edge; inside and outside stay transparent.
            for (int y = 0; y < 70; ++y)
                for (int x = 0; x < 70; ++x) {
                    // This is the squared distance from the point (35, 35), which spares a square
                    // root; the limits in the next test are squared to match.
                    const int d = (x - 35) * (x - 35) + (y - 35) * (y - 35);
                    // The ring covers distances from 32 up to but not including 35. On row 35,
                    // column 1 is 34 away and gets coloured, column 0 is exactly 35 away and stays
                    // clear, and column 4, at 31, belongs to the open middle.
                    if (d >= 32 * 32 && d < 35 * 35)
                        strip.Set(0, x, y, dark);
                }
        } else {
            strip.Tile(0, single.fill, dark, single.marks, light);
        }
        // WriteResearchArt draws a picture for "gfx/interface/cover70.bmp" as well, so a change to
        // the cover has to be made in both places.
        ok = strip.Write(folder + single.file, palette) && ok;
    }

    // The sort buttons: up, over, down and disabled.
    const char* const buttons[3] = {"population_button.bmp", "globe_button.bmp",
                                    "production_button.bmp"};
    for (int i = 0; i < 3; ++i) {
        // Frame order carries the button's state, so the looks must stay in the order up, over,
        // down, disabled. The number of marks, i + 1, tells the three buttons apart in every
        // state.
        Strip strip(24, 24, 4);
        const uint8_t looks[4] = {Cube(3, 3, 2), Cube(5, 5, 3), Cube(2, 2, 1), Cube(1, 1, 1)};
        for (int f = 0; f < 4; ++f)
            strip.Tile(f, looks[f], dark, i + 1, light);
        ok = strip.Write(folder + buttons[i], palette) && ok;
    }
    return ok;
}

} // namespace worldgen
