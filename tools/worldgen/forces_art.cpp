// The pictures and texts of the windows of the armed forces.
#include "worldgen/forces_art.h"

#include "worldgen/bmp_writer.h"

namespace worldgen {

namespace {

// A sheet of equal frames side by side in one row: frameWidth and height measure a single frame,
// so the sheet is frames * frameWidth wide. The file name is relative to the interface folder and
// may carry a subfolder.
struct Picture {
    const char* file;
    int frames;
    int frameWidth;
    int height;
};

// The counts and sizes fix each sheet's measures: units.bmp comes to 25 * 40 = 1000 by 40 pixels.
// In icon_bar.bmp the six zones of 21 take 126 of a frame's 150 pixels and leave 24 for the first.
// A new row here is enough to get a new picture, as WriteForcesArt walks the whole table.
const Picture kPictures[] = {
    {"army_strength.bmp", 1, 16, 16},
    {"army_morale.bmp", 1, 16, 16},
    // The battle windows' division rows, one frame a division type.
    {"units_small.bmp", 25, 16, 16},
    {"orders.bmp", 3, 16, 16},
    {"attrition.bmp", 1, 16, 16},
    {"load.bmp", 1, 16, 16},
    // Six value zones of 21 pixels after the army's first.
    {"icon_bar.bmp", 2, 150, 18},
    {"units.bmp", 25, 40, 40},
    {"attachments.bmp", 16, 16, 16},
    {"bground_unitvalues.bmp", 2, 140, 18},
    {"armesymboler_few.bmp", 1, 16, 120},
    {"navysymbols_vertical.bmp", 1, 16, 160},
    {"navy_army.bmp", 2, 16, 16},
    {"generals.bmp", 1, 44, 40},
    {"trupp_knapp_2.bmp", 4, 60, 16},
    {"hand.bmp", 1, 12, 12},
    {"units_frame.bmp", 1, 44, 44},
    {"units_frame_raster.bmp", 1, 44, 44},
    {"build_cancel.bmp", 4, 16, 16},
    {"button area/btn_plus_small.bmp", 4, 12, 12},
    {"button area/btn_minus_small.bmp", 4, 12, 12},
};

} // namespace

// The table is built on the first call and kept until the program ends, so a caller may hold on to
// the reference. %d, %s and %.0f mark places for values: a rewording has to keep their kind and
// order, as in IWIMOB_IRO_0, where a count comes first and a string follows on a new line.
const std::vector<TextEntry>& ForcesTexts()
{
    static const std::vector<TextEntry> texts = {
        // The unit window.
        {"IWUNIT_REORG", "Reorganise"},
        {"IWUNIT_UNLOAD", "Unload troops"},
        {"IWUNIT_RETURN", "Return control"},
        {"UNITNOORDER", "No orders"},
        {"TASK_MOVE", "Moving"},
        {"TASK_FEINT", "Feint"},
        {"UIW_ATTRITION2", "Average attrition"},
        {"UIW_L_NAVAL", "Transport capacity used"},
        {"UIW_L_LAND", "Transport weight"},
        {"UIW_REORG", "Reorganise the unit"},
        {"UIW_REORG_DIS", "A unit of one division cannot be reorganised"},
        {"UIW_MERGE_MOVING", "Units under way cannot merge or be reorganised: stop them first"},
        {"UIW_MERGE_DIS", "Units on board, carrying troops or lent to another cannot merge"},
        {"UIW_REORG_DESC", "Split the unit or move divisions between units in the province."},
        {"UIW_REINFORE", "Reinforce"},
        {"UIW_RE_DRO", "Reinforcing needs %.0f men and %.0f supplies."},
        {"UIW_TSTRENGTH", "Total strength"},
        {"UIW_TSTRENGTH_DESC", "The strength of every division of the unit together."},
        {"UIW_LEADERBUTTON", "Click to choose the commander."},
        {"UIW_STRENGTH", "Strength"},
        {"UIW_ORG", "Organisation"},
        {"UIW_ELAN", "Elan"},
        {"UIW_FIRE", "Fire attack"},
        {"UIW_SHOCK", "Shock attack"},
        {"UIW_GUN", "Gun attack"},
        {"UIW_TORPEDO", "Torpedo attack"},
        {"UIW_DEFENCE", "Defence"},
        {"UIW_STRENGTH_DESC", "How many men or ships are fit to fight."},
        {"UIW_ORG_DESC", "How well the division holds together."},
        {"UIW_ELAN_DESC", "The will to fight on."},
        {"UIW_FIRE_DESC", "The harm done by fire."},
        {"UIW_SHOCK_DESC", "The harm done by assault."},
        {"UIW_GUN_DESC", "The harm done by the guns."},
        {"UIW_TORPEDO_DESC", "The harm done by torpedoes."},
        {"UIW_DEFENCE_DESC", "How well the division stands its ground."},
        // The military overview.
        {"MIL_ARMYNAVY", "Armies and fleets"},
        {"IWBUILD_LEADERSB", "Leaders"},
        {"IWBUILD_RESERVESB", "Reserves"},
        {"IWBUILD_RECRUIT", "Recruitment"},
        {"IWBUILD_MOBILIZE", "Mobilise"},
        {"IWBUILD_DMOBILIZE", "Demobilise"},
        {"IWBUILD_INCREASEM", "Increase"},
        {"IWBUILD_DECREASEM", "Decrease"},
        {"IWBUILD_ARMY", "Build army"},
        {"IWBUILD_NAVY", "Build navy"},
        {"IWBUILD_RESERVES", "Reserves: %d"},
        {"IWBUILD_RESMOB", "Mobilisation pool: %d"},
        {"IWBUILD_DRESMOB", "Mobilised: %d"},
        {"IWIMOB_IRO_0", "Adds %d divisions to the pool for\n%s"},
        {"IWIMOB_IRO_1", "The pool cannot change again before %s."},
        {"IWIMOB_IRO_2", "We cannot pay %s."},
        {"IWIMOB_IRO_3", "The pool cannot grow now."},
        {"IWIMOB_IRO_4", "The pool can hold at most %d divisions."},
        {"IWIMOB_WP_JINGOISM_", "Our jingoist policy allows a pool of %d."},
        {"IWIMOB_WP_PRO_MILITARY_", "Our pro-military policy allows a pool of %d."},
        {"IWIMOB_WP_ANTI_MILITARY_", "Our anti-military policy allows a pool of %d."},
        {"IWIMOB_WP_PACIFISM_", "Our pacifist policy allows a pool of %d."},
        {"IWMOB_IRO", "Call the reserves to arms."},
        {"IWMOB_IRO_X", "We have no reserves to call."},
        {"IWDMOB_IRO", "Shrink the mobilisation pool."},
        {"BUIW_ARMY_IRO", "Raise land divisions."},
        {"BUIW_NAVY_IRO", "Build ships."},
        {"BUIW_LEADER_IRO", "Our generals and admirals."},
        // The build windows.
        {"DEVA_HEADER", "Build army"},
        {"DEVN_HEADER", "Build navy"},
        {"DEV_TYPE", "Type"},
        {"DEV_EXTR", "Brigade"},
        {"DEV_CULT", "Culture"},
        {"DEV_QUAL", "Quality"},
        {"DEV_HOME", "Home"},
        {"DEV_COST", "Cost"},
        {"QUALITY_REGULAR", "Regular"},
        {"QUALITY_RESERVE", "Reserve"},
        {"QUALITY_COLONIAL", "Colonial"},
        {"QUALITY_NATIVE", "Native"},
        {"BINFO_STRENGTH", "Strength"},
        {"BINFO_ORG", "Organisation"},
        {"BINFO_ELAN", "Elan"},
        {"BINFO_REL", "Reliability"},
        {"BINFO_FA", "Fire attack"},
        {"BINFO_SA", "Shock attack"},
        {"BINFO_DD", "Defence"},
        {"BINFO_GA", "Gun attack"},
        {"BINFO_TA", "Torpedo attack"},
        {"BINFO_SHOR", "Shore bombardment"},
        {"BINFO_SD", "Defence"},
        {"BINFO_MS", "Speed"},
        {"BINFO_SU", "Upkeep"},
        {"BINFO_RANGE", "Range"},
        {"BINFO_SDC", "Detection"},
        {"BINFO_VIS", "Visibility"},
        // Deployment, the reserves and the recruit overview.
        {"DEPL_HEADER", "Deployment"},
        {"MUW_DIV", "%d div."},
        {"UNITLEDBY", "Led by %s"},
        {"DEPLY_ALL", "Deploy all"},
        {"DEV_READY", "Ready on%s"},
        {"DEV_DEPLOY_IRO", "Place the division on the map."},
        {"DEV_FULL_SPEED", "Built at full speed"},
        {"DEV_SPEED", "Built at %.0f percent speed"},
        {"DEV_NO_SPEED", "Not being built"},
        {"ROV_HEAD", "Recruitment"},
        {"ROV_UNITS", "Divisions under construction"},
    };
    return texts;
}

// Paints every picture as plain boxes, one a frame, in colours that tell the frames apart, and
// writes it as an 8-bit BMP. The result is true only if each file was written, but one that fails
// does not keep the later ones from being tried.
bool WriteForcesArt(const std::string& dataFolder)
{
    const Palette palette = ScreenPalette();
    bool ok = true;
    for (const Picture& picture : kPictures) {
        const int width = picture.frames * picture.frameWidth;
        // All pixels begin at index 0, and the loops below pass over the outermost pixels of each
        // frame. A rim of 0 one pixel wide therefore stays round every box, and two neighbouring
        // boxes are parted by two such columns.
        std::vector<uint8_t> pixels(size_t(width * picture.height), 0);
        // The first and last rows are left out: a height of 12 fills rows 1 to 10.
        for (int y = 1; y + 1 < picture.height; ++y)
            for (int x = 0; x < width; ++x) {
                // The column within the frame: with frames of 16, x = 35 is column 3 of frame 2.
                // Columns 0 and 15 of each frame keep index 0.
                const int inFrame = x % picture.frameWidth;
                // The colour climbs by 13 a frame and wraps at 190 before 30 is added, so it stays
                // within 30 to 219 and fits a byte. Frame 14 gets 30 + 182 = 212, frame 15 gets 30
                // + 195 % 190 = 35. Since 13 and 190 share no factor, the 25 frames of the longest
                // sheets all differ.
                if (inFrame > 0 && inFrame + 1 < picture.frameWidth)
                    pixels[size_t(y * width + x)] =
                        uint8_t(30 + (x / picture.frameWidth) * 13 % 190);
            }
        // The write stands before "&& ok" so that it runs even after an earlier failure; with ok
        // in front, the short circuit would skip the rest of the table.
        ok = WriteBinaryFile(dataFolder + "/gfx/interface/" + picture.file,
                             EncodeBmp8(width, picture.height, pixels, palette)) &&
             ok;
    }
    return ok;
}

} // namespace worldgen
