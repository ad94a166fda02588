#pragma once

// The sample of a road's own data folder (the working folder's) loaded in this process as the
// program loads it, to work out where the road clicks and looks, and the finders of places on
// its map that the roads share.

#include "engine/point.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CProvince;
using CQZCountryID = int32_t;

namespace road {

// Loaded while this stands; the world is reset when it goes.
class LoadedSample {
public:
    // With a tag, that nation is the local player's and the player's view stands: its fog, its
    // capital and the map's province grid are there as the program has them. With texts, the
    // text table is read first, as the program reads it.
    explicit LoadedSample(const std::string& localTag = "", bool texts = false);
    ~LoadedSample();
    LoadedSample(const LoadedSample&) = delete;
    LoadedSample& operator=(const LoadedSample&) = delete;

    // Whether the game was built and started (with a tag: with the player at its capital).
    bool Started() const { return mStarted; }

private:
    bool mStarted = false;
    bool mPlayerView = false;
};

// The map's window at 1280 x 1024, as the roads play.
constexpr int kMapWidth = 1280, kMapHeight = 1024;

CProvince& ProvinceOf(int number);
// The province under a screen point of the game's map; 0 for none.
int ProvinceAt(int x, int y);
// The screen points where pictures may stand: the unit, city and harbour points of provinces.
std::vector<CPoint> PicturePoints();
// A point of one of the provinces inside the rectangle whose 7 x 7 square is all that province
// and lies clear of every picture.
std::optional<CPoint> QuietPointIn(const std::vector<int>& provinces, int left, int top, int right,
                                   int bottom);

// The mini-map click that brings one of the provinces (tried in order) to the screen, the map
// zoomed out twice, and a quiet point of it in the screen's middle.
struct MiniMapPlace {
    CPoint miniMap, click;
    int province = 0;
};
std::optional<MiniMapPlace> FindOnMiniMap(const std::vector<int>& provinces);

// Where a road clicks and looks on the way to a war, the sample started for the nation: at home
// (the map on the capital, zoomed out twice) and after a click on the mini-map that brings a
// province of a neighbour it may declare war on to the screen.
struct WarPlaces {
    CQZCountryID me = 0;    // the player's nation
    CQZCountryID enemy = 0; // the nation the war is declared on
    CPoint fogged;          // at home, in a province two steps from everything of ours
    CPoint clear;           // at home, beside an own army
    CPoint miniMap;         // the click that moves the map to the enemy
    CPoint click;           // then, in the enemy's province
};
std::optional<WarPlaces> FindWarPlaces(const std::string& tag);

} // namespace road
