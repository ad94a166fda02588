// The pictures and texts of the help boxes, the answer dialogs and the diplomacy window.
#include "worldgen/diplomacy_art.h"

#include "worldgen/bmp_writer.h"

namespace worldgen {

// Pairs of a key and its English text. The percent marks are printf conversions, so a reworded
// text has to keep their number, order and types to fit the arguments it is formatted with; a
// literal percent sign is therefore written out as the word "percent". The table is built at the
// first call and shared afterwards, so the reference stays valid.
const std::vector<TextEntry>& DiplomacyTexts()
{
    // Spaces at the start or end of a text, as in " and " or "At war with ", and the line breaks
    // that close some texts are part of the value: such pieces are meant to be joined to others,
    // and would run together without them.
    static const std::vector<TextEntry> texts = {
        // The answer dialogs' base.
        {"INVACCEPT", "Accept"},
        {"INVDECLINE", "Decline"},
        {"POPDIPLO", "A diplomat has arrived from"},
        {"POPRESP", "What is your answer?"},
        // The help texts of the main screen.
        {"BORDER", "Border"},
        {"LEADERSHIP_IRO", "Leadership"},
        {"LEADERSHIP_DRO", "Leadership grows by %.1f a month.\n"},
        {"LEADERSHIP_CAP", "It can grow to %.0f."},
        {"MANPOWER_IRO", "Manpower"},
        {"MANPOWER_DRO", "Manpower grows by %.1f a month.\n"},
        {"MANPOWER_CAP", "It can grow to %.0f.\n"},
        {"MANPOWER_INFO_DIVS", "Divisions by culture (raised/possible):\n"},
        {"CASH_IRO", "Treasury"},
        {"CASH_DRO", "Yesterday we gained %.2f: income %.2f, expenses %.2f, imports %.2f, exports "
                     "%.2f, tariffs %s%.2f."},
        {"RESEARCH_IRO", "Research"},
        {"RESEARCH_DRO",
         "We gain %.1f research points a month, spending %.0f percent on education."},
        {"PRESTIGE_IRO", "Prestige"},
        {"PRESTIGE_DRO", "Prestige is the standing of our nation among the powers."},
        {"MONTHLY_DI", "Diplomatic influence: %.1f a year"},
        {"MINIMAP_DRO", "The map of the world. Click to move the view there."},
        {"COGWHEEL_IRO", "Works in %s, finished on %s"},
        {"RINFO", "%s"},
        {"ROWN", "Owned by %s"},
        {"ROWN2", "Owned by %s (relation %d)"},
        {"ROWNCON", "Owned by %s, controlled by %s"},
        {"RPPORT", "Port of"},
        {"RINFO_CULTURE", "Culture: %s\n"},
        {"RINFO_POP", "Population: %s\n"},
        {"RINFO_AVMIL", "Average militancy: %.2f\n"},
        {"RINFO_AVCON", "Average consciousness: %.2f\n"},
        {"RINFO_REVRISK", "Revolt risk: %.1f\n"},
        {"RINFO_RESOURCE", "Resource: %s\n"},
        {"RINFO_PRODUCED", "Produces %.2f %s\n"},
        {"RINFO_FAC", "Factories in the state: %d\n"},
        {"RINFO_UNEMPLOYED", "Unemployed pops: %d"},
        {"RINFO_CORRUPTION", "Corruption: %s"},
        {"FORT_IRO1", "Fortress level 1"},
        {"FORT_IRO2", "Fortress level 2"},
        {"FORT_IRO3", "Fortress level 3"},
        {"FORT_IRO4", "Fortress level 4"},
        {"FORT_IRO5", "Fortress level 5"},
        {"FORT_IRO6", "A mighty fortress"},
        {"TRAIN_IRO0", "no railroad"},
        {"TRAIN_IRO1", "railroad level 1"},
        {"TRAIN_IRO2", "railroad level 2"},
        {"TRAIN_IRO3", "railroad level 3"},
        {"TRAIN_IRO4", "railroad level 4"},
        {"TRAIN_IRO5", "a great railroad"},
        {"PROV_PE", "Production efficiency"},
        {"NP_OUT_OF_RANGE_IRO", "Out of our colonial range.\n"},
        {"NP_TO_LOW_LIFE_RATING", "Life rating %.0f is below our minimum of %.0f.\n"},
        {"DIGIN_MSG", " dug in %d"},
        // The diplomatic rows.
        {"DIAND", " and "},
        {"DIWAR", "At war with "},
        {"DICWAR", "At colonial war with "},
        {"DIGWAR", "In the great war with "},
        {"DIWARALONE", "At war alone"},
        {"DICWARALONE", "At colonial war alone"},
        {"DIGWARALONE", "In the great war alone"},
        {"DIAGAINST", " against "},
        {"DIPLO_ALLINFO", "Allied to %d great powers and %d other nations."},
        {"DIMIL", "Military alliance with "},
        {"DIDEFMIL", "Defensive alliance with "},
        {"DIEXCEPTION", ", except against "},
        {"WECLAIMSON", "Claims on "},
        {"CONTROLSBY", "Commanded by "},
        {"WECONTROLS", "Commands "},
        // The diplomacy window.
        {"HEAD_DIP", "Diplomacy"},
        {"MAKEVASSAL", "Release a vassal"},
        {"DIPLO_WAR", "Wars"},
        {"DIPLO_ALL", "Alliances"},
        {"DIPLO_OTH", "Other ties"},
        {"DIPLO_REL", "Great powers"},
        {"DIPLO_NOWARS", "No wars."},
        {"DIPLO_NOALLIANCES", "No alliances."},
        {"DIPLO_NOOTHER", "No other ties."},
        {"CTYPE_GREATER", "Great power"},
        {"CTYPE_PRIMITIVE", "Uncivilised nation"},
        {"CTYPE_SATELLITE", "Satellite"},
        {"CTYPE_DOMINION", "Dominion"},
        {"CTYPE_NORMAL", "Nation"},
        {"DW_OURREL", "Our relation: %s%d"},
        {"ROL_GREATER_POWER", "One of the eight great powers."},
        {"ROL_PRIMITIVE", "A nation not yet civilised."},
        {"ROL_SATELLITE", "A satellite of another nation."},
        {"ROL_DOMINION", "A dominion of another nation."},
        {"DIP_SATELLITE", "%s is a satellite of %s."},
        {"DIP_PURSATELLITE", "%s holds %s as a satellite."},
        {"DIP_DOMINION", "%s is a dominion of %s."},
        {"DIP_PURDOMINION", "%s holds %s as a dominion."},
        {"DIACCESS", "Military access in "},
        {"DIACCESS2", "Grants military access to "},
        {"DINACCESS", "Naval access in "},
        {"DINACCESS2", "Grants naval access to "},
        {"DIGUAR", "Guarantees "},
        {"DIGUAR2", "Guaranteed by "},
        {"DIEXCLUDED", "Excluded from %s since %s by %s."},
        {"DICOLSTOP", "No colonies in %s since %s, demanded by %s."},
        {"DIPEACETREATY", "Peace treaty with %s since %s."},
        // The diplomatic actions.
        {"DWMLORD", "My lord"},
        {"DWAREYOUSURE1", "Are you sure"},
        {"DWAREYOUSURE2", "you want to do this?"},
        {"AWDW1", "We declare war on %s."},
        {"DIPRESTCOST", "It costs us %d prestige."},
        {"DIPTPRESTCOST", "Breaking our truce costs us %d prestige."},
        {"GREAT_WAR_WARNING", "They fight in a great war."},
        {"CONFIRM_LEAVEALL", "We leave our alliance with %s."},
        {"DIPROL_NO_INSTANT", "No diplomat can go there yet."},
        {"DIPROL_NO_DELAYED", "No diplomat can go there before %d %s %d."},
        {"DIPROL_COST", "This needs %.1f diplomats."},
        {"DIPROL_CASH_COST", "This needs %.0f in the treasury."},
        {"DIPROL_CASH_COST2", "It costs %.0f."},
        {"DIPROL_WAR0", "Declare war on %s."},
        {"DIPROL_WAR1", "We cannot declare war on %s before %s %d."},
        {"DIPROL_WAR2", "We are allied with %s."},
        {"DIPROL_WAR3", "We are already at war with %s."},
        {"DIPROL_WAR4", "We have military access there."},
        {"DIPROL_WAR5", "%s is not civilised."},
        {"DIPROL_WAR6", "Our overlord decides our wars."},
        {"DIPROL_WAR7", "We are not civilised."},
        {"DIPROL_WAR8", "We can only fight our neighbours."},
        {"DIPROL_WAR9", "Neither of us has colonies to fight over with %s."},
        {"DIPROL_COLWAR0", "Declare a colonial war on %s."},
        {"DIPROL_SAT", "%s follows its overlord."},
        {"DIPROL_INV0", "Invite %s to our alliance."},
        {"DIPROL_INV1", "%s is already allied with us."},
        {"DIPROL_INV2", "We are at war with %s."},
        {"DIPROL_LA_0", "We share no alliance."},
        {"DIPROL_LA_1", "We cannot leave this alliance now."},
        {"DIPROL_LA_2", "Leave our alliance with %s."},
        {"DIPROL_PEACE0", "Sue for peace."},
        {"DIPROL_PEACE1", "No diplomat can go before %s %d."},
        {"DIPROL_PEACE2", "A peace offer is already on the table."},
        {"DIPROL_ASKACC", "Ask %s for military access."},
        {"DIPROL_ASKNAVACC", "Ask %s for naval access."},
        {"DIPROL_NEGOT", "Negotiate with %s."},
        {"DIPROL_IN_0", "Improve our relation with %s."},
        {"DIPROL_CANACC", "Give up our military access in %s."},
        {"DIPROL_REVACC", "Revoke the military access of %s."},
        {"DIPROL_CANNAVACC", "Give up our naval access in %s."},
        {"DIPROL_REVNAVACC", "Revoke the naval access of %s."},
        {"DIPROL_AM_0", "Take command of the armies of %s."},
        {"DIPROL_SE_0", "Send an expeditionary force to %s."},
        {"DIPROL_GUARANTEE", "Guarantee the independence of %s."},
        {"DIPROL_STOPCOL", "Demand that %s stops colonising."},
    };
    return texts;
}

// Draws five plain bitmaps in memory and writes them below the data folder, three of them with
// palette indexes and two with 24-bit colours. A failed write does not stop the ones after it; the
// result is true only when all five succeeded.
bool WriteDiplomacyArt(const std::string& dataFolder)
{
    // The three 8-bit images share this palette, so an index stands for the same colour in each of
    // them.
    const Palette palette = ScreenPalette();
    // Makes a strip of equal frames side by side, one palette index a pixel, row after row. Each
    // frame is a flat colour inside a border one pixel wide.
    const auto frames = [](int count, int frameWidth, int height, int first) {
        // The zero fill is what draws the border: the loops below touch only the inside of each
        // frame, and the edge pixels keep index 0.
        std::vector<uint8_t> pixels(size_t(count * frameWidth * height), 0);
        const int width = count * frameWidth;
        // Runs from the second row to the last but one, so for a height of 18 it fills rows 1 to
        // 16.
        for (int y = 1; y + 1 < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The column within its own frame: with frames 18 wide, x = 37 is column 1 of
                // frame 2.
                const int inFrame = x % frameWidth;
                // Skips the first and last column of each frame, so two neighbours are parted by
                // two columns of index 0. The colour index rises by 7 a frame, the product being
                // taken before the remainder: frame 10 of a strip starting at 120 gets 120 + 70 =
                // 190. A larger start or more frames must still keep the sum within 255, or the
                // cast wraps it.
                if (inFrame > 0 && inFrame + 1 < frameWidth)
                    pixels[size_t(y * width + x)] = uint8_t(first + (x / frameWidth) * 7 % 200);
            }
        // The buffer holds width times height entries, so the sizes given to the encoder have to
        // be the same count, frame width and height that were passed in here.
        return pixels;
    };
    // The slash is added here, so the data folder is expected without one at its end.
    const std::string folder = dataFolder + "/gfx/interface/";
    // A single frame of 60 by 24, filled with index 80. Its result starts the running flag that
    // the later writes are combined with.
    bool ok = WriteBinaryFile(folder + "diplopup.bmp",
                              EncodeBmp8(60, 24, frames(1, 60, 24, 80), palette));
    // Eleven frames of 18 by 18 make an image 198 wide. The write stands to the left of the flag
    // because && skips its right side when the left is false: the other way round, one failure
    // would keep this file from being written at all.
    ok = WriteBinaryFile(folder + "dipstrip.bmp",
                         EncodeBmp8(11 * 18, 18, frames(11, 18, 18, 120), palette)) &&
         ok;
    // 24-bit, so that the copy the popup writes its text into keeps every colour.
    std::vector<Rgb> popup(size_t(300 * 240), Rgb{70, 60, 50});
    // Darkens the two top and two bottom rows of the 300 by 240 picture; the left and right sides
    // keep the background colour. The row numbers 238 and 239 follow from the height and have to
    // change with it.
    for (int x = 0; x < 300; ++x)
        for (int y : {0, 1, 238, 239})
            popup[size_t(y * 300 + x)] = Rgb{20, 20, 20};
    // The size has to agree with the 72000 pixels of the buffer and with the 300 used as the row
    // length above.
    ok = WriteBinaryFile(folder + "dip_confirmpopup.bmp", EncodeBmp24(300, 240, popup)) && ok;
    // Sixteen icons of 16 by 16 in one row, so the picture is 256 wide and 16 high, 4096 pixels in
    // all.
    std::vector<Rgb> icons(size_t(16 * 16 * 16));
    // Each pixel is set exactly once, borders included, so nothing depends on the buffer's
    // starting colour.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 * 16; ++x) {
            // Whole-number division gives the icon a column belongs to: x = 37 lies in icon 2, at
            // its column 5.
            const int frame = x / 16;
            // A border one pixel wide around each icon, which makes a black line two pixels wide
            // between neighbours.
            const bool edge = x % 16 == 0 || x % 16 == 15 || y == 0 || y == 15;
            // The colour shifts evenly from icon to icon so that they can be told apart. Icon 0 is
            // (60, 200, 90) and icon 15 is (240, 65, 165), so the casts lose nothing. Red is the
            // tightest: it would pass 255 at icon 17.
            icons[size_t(y * 16 * 16 + x)] =
                edge ? Rgb{0, 0, 0}
                     : Rgb{uint8_t(60 + frame * 12), uint8_t(200 - frame * 9),
                           uint8_t(90 + frame * 5)};
        }
    // Here too the write comes before the flag, so it is tried whatever happened earlier.
    ok = WriteBinaryFile(folder + "small_diplomatic_icons_24_bit.bmp",
                         EncodeBmp24(16 * 16, 16, icons)) &&
         ok;
    // One pixel for each of the 256 palette entries, laid out as 16 rows of 16.
    std::vector<uint8_t> entries(256);
    // Pixel i holds index i, so the picture shows each entry of the palette once: entry 37 is in
    // row 2, column 5 of the buffer. The counter is an int because a byte could never reach 256
    // and the loop would not end.
    for (int i = 0; i < 256; ++i)
        entries[size_t(i)] = uint8_t(i);
    // This picture goes to the palette folder, so its path starts from the data folder and not
    // from the interface folder used above. The flag on the right brings in the outcome of the
    // four earlier writes.
    return WriteBinaryFile(dataFolder + "/gfx/palette/dipstrip_palette.bmp",
                           EncodeBmp8(16, 16, entries, palette)) &&
           ok;
}

} // namespace worldgen
