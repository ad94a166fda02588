#pragma once

#include "worldgen/bmp_writer.h"
#include "worldgen/ui_files.h"

#include <string>
#include <vector>

// The window toolkit's data files of the sample world: the frame tiles with their palette, the
// scroll, drop-down and slider art, the older list's thumb, and the texts its boxes show.
namespace worldgen {

// The colours of the window tiles in "gfx\palette\dialogue.act": corners, edges and centre.
inline constexpr Rgb kWindowCorner = {60, 50, 45};
inline constexpr Rgb kWindowEdge = {116, 101, 94};
inline constexpr Rgb kWindowCentre = {168, 148, 137};

// The 27 tiles "win_*" (16 x 16), "win8_*" and "tt11" to "tt33" (8 x 8) under
// "gfx\interface", the palette "gfx\palette\dialogue.act", the four-frame buttons
// "btn_pil_up", "btn_pil_down", "btn_slider" (16 x 16 a frame) and their "_noshadow" forms,
// "btn_dropdown" and "btn_dropdown_dark" (16 x 16 a frame), the cap marks "mincap" and
// "maxcap" (4 x 12) and "menu\scrollbar_bar" (8 x 8 a frame).
bool WriteWindowArt(const std::string& dataFolder);

// The keys the windows and boxes show; the question "QUESTION_LEAVE" has an empty second line.
const std::vector<TextEntry>& WindowTexts();

} // namespace worldgen
