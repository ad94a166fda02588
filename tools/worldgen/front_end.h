#pragma once

#include "worldgen/ui_files.h"

#include <cstdint>
#include <string>
#include <vector>

// The front end's part of the sample world: the page backgrounds and buttons, the options box,
// the shield border and flag frame, the small map's frame, the change-country plate, the
// labelled buttons' frames, the texts of the pages, and the tutorial chapters.
namespace worldgen {

// The keys the front-end pages show, the names of the full-size scenario's countries and the
// descriptions of the nations a player may choose.
const std::vector<TextEntry>& FrontEndTexts();

// The pictures under "gfx\interface\frontend", "gfx\interface" and "gfx\settings".
bool WriteFrontEndPictures(const std::string& dataFolder);
// The four frames, up, hover, pressed and disabled, of a w x h button the game prints a label
// into, as screen palette indexes.
std::vector<uint8_t> ButtonFrames(int w, int h);

// One playable nation of the sample scenario, for the header's lists.
struct FrontEndNation {
    int number;
    int capital;
    std::vector<int> provinces;
};

// The number the game's fixed tag table gives one of the sample nations' tags; 0 for others.
int SampleNationNumber(const std::string& tag);

// The header statements "total", "military", "industry", "prestige", "capital" and "province"
// of the sample scenario, each on a line of its own, indented.
std::string FrontEndHeaderLists(const std::vector<FrontEndNation>& nations);

// Tutorial chapter n ("Tutorial\Chapter<n>.qzg"): the sample scenario under its own name, a
// tutorial, chapter 1 with a script of its own; the tutorial pages make country 30 (GER) the
// player's.
std::string TutorialChapter(const std::string& scenario, int chapter);

// The tutorial scripts, semicolon tables of 23 cells a row in CR LF lines: the one every
// chapter without its own reads ("db\tutorial.csv") and chapter 1's ("db\tutorial1.csv"), a
// message, an arrow on the capital (`capital`), three scroll steps, a press of the terrain
// map-mode button while the political one is disabled, and the end.
inline constexpr const char* kChapterOneScript = "db/tutorial1.csv";
std::string TutorialScript();
std::string ChapterOneScript(int capital);

} // namespace worldgen
