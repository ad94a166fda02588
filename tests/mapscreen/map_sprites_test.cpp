/*
 * Exercises the pictures drawn over the map: unit sprites, status and score bars, province sprites
 * and construction markers, and at the end the notice given when a unit is destroyed. Unit
 * pictures come from the static table CUnitSprite::_pHashTable, which the first sprite made after
 * ShutDown fills from the sprite folder, so files must be written before that sprite exists.
 * Setting a sprite's keys looks up a prototype there and takes over its picture. Drawing tests
 * fill an image with a known colour, draw, and read pixels back. Palette, map mode, province boxes
 * and date are shared, so fixtures and tests set them up themselves.
 */
#include "mapscreen/screen_fixture.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game_view.h"
#include "engine/program_state.h"
#include "engine/settings.h"
#include "events/anim_tick_event.h"
#include "events/event_type.h"
#include "events/scheduler.h"
#include "mapscreen/construction_view.h"
#include "mapscreen/game_map.h"
#include "mapscreen/map_shared.h"
#include "mapscreen/province_sprite.h"
#include "mapscreen/score_bar.h"
#include "mapscreen/status_bar.h"
#include "mapscreen/unit_sprite.h"
#include "mapscreen/unit_view.h"
#include "military/unit.h"
#include "script/lexer.h"
#include "support/forces.h"
#include "support/province_records.h"
#include "ui/display_list.h"
#include "ui/image.h"
#include "ui/palette.h"
#include "ui/sprite.h"
#include "world/construction.h"
#include "worldgen/ui_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The generated sprite folder, read afresh by the first unit picture of each test.
class MapSprites : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        CLexer::InitTokens(); // the scripts' keywords
        // Drops a table that an earlier test may have left, which would hide the files of this
        // one.
        CUnitSprite::ShutDown();
        CGameMapBase::SetMapWindow(CRect(0, 0, 1024, 768));
        // This is half of 1024 by 768, so at this zoom level a world position is also its pixel in
        // the back buffer. Later tests read pixels at the very point they moved a sprite to.
        CGameMapBase::SetFocus(512, 384); // world (0, 0) at the window's top-left
        CGameMapBase::SetZoomLevel(0);
    }
    void TearDown() override
    {
        CUnitSprite::ShutDown();
        ScreenTest::TearDown();
    }

    static std::string Picture(const CUnitSprite& sprite)
    {
        return sprite.GetPicture().GetFileName();
    }
    static std::string Strip(const std::string& file) { return "gfx\\map\\units\\bmp\\" + file; }
    // An unknown name fails the test, but ADD_FAILURE does not leave the function, so the first
    // file is returned to have a valid reference.
    static const worldgen::UnitSpriteFile& File(const std::string& name)
    {
        for (const worldgen::UnitSpriteFile& file : worldgen::UnitSpriteFiles())
            if (file.name == name)
                return file;
        ADD_FAILURE() << name;
        return worldgen::UnitSpriteFiles().front();
    }
    static void WriteText(const std::string& path, const std::string& text)
    {
        // Binary mode keeps the line ends exactly as the caller wrote them.
        std::ofstream(path, std::ios::binary) << text;
    }
};

TEST_F(MapSprites, TheKeysComeFromTheFileName)
{
    CUnitSprite sprite;
    const struct {
        const char* name;
        UnitSpriteDescriptor keys; // type, nationality, action, direction, level
    } cases[] = {
        {"t-army a-walk d-ne l-2.spr", {0, 0, 1, 1, 2}},
        {"c-eng t-monitor d-sw.spr", {4, CCountryDB::TagToID("ENG"), 4, 5, 1}},
        {"C-ENG T-Steamer_Transport A-Die D-R.SPR", {11, CCountryDB::TagToID("ENG"), 3, 9, 1}},
        {"c-qqq t-army.spr", {0, 0, 4, 10, 1}}, // an unknown tag is nobody's
        {"t-frigate l-3.spr", {8, 0, 4, 10, 3}},
        {"t-frigate l-x.spr", {8, 0, 4, 10, 1}},
        {"t-tank a-run d-up.spr", {13, 0, 4, 10, 1}},
        {"default.spr", {13, 0, 4, 10, 1}},
    };
    // One sprite takes all the names in turn, so a key that a name leaves out must fall back to
    // its default (13, 0, 4, 10, 1) and not keep the previous value. "t-frigate l-3.spr", for
    // instance, ends with nationality 0 although earlier names set one. Unknown words such as
    // "run" and "up", and a level that is no number, count as left out.
    for (const auto& c : cases) {
        sprite.SetKeysFromName(c.name);
        EXPECT_EQ(sprite.GetKeys(), c.keys) << c.name;
    }
    // The extension is compared without regard to case and must end the name, with something
    // before it. A "@" or "#" in third place also rules a file out.
    const struct {
        const char* name;
        bool read;
    } names[] = {
        {"t-army.spr", true},   {"t-army.SPR", true}, {"a.spr", true},       {"t-@army.spr", false},
        {"t-#army.spr", false}, {".spr", false},      {"t-army.bmp", false}, {"t-army.sprx", false},
    };
    for (const auto& n : names)
        EXPECT_EQ(CUnitSprite::IsSpriteFileName(n.name), n.read) << n.name;
}

TEST_F(MapSprites, TheFolderGivesOnePrototypePerSpriteFile)
{
    // Making this sprite scans the folder, so it has to come before the table is looked at.
    CUnitSprite sprite;
    ASSERT_NE(CUnitSprite::_pHashTable, nullptr);
    // The name with "@" third and the folder "x.spr" are passed over.
    EXPECT_EQ(CUnitSprite::_pHashTable->GetSize(), int(worldgen::UnitSpriteFiles().size()));
    // The file without keys is stored under the default action 4 and not under action 0, so the
    // same type standing finds nothing.
    EXPECT_EQ(CUnitSprite::_pHashTable->Find({13, 0, 0, 10, 1}), nullptr);

    // The key-less file is every new picture's.
    const worldgen::UnitSpriteFile& fallback = File("default.spr");
    EXPECT_EQ(Picture(sprite), Strip(fallback.bitmap));
    EXPECT_EQ(sprite.GetPicture()._nTotalFrames, fallback.frames);
    EXPECT_EQ(sprite.GetPicture()._nTicksPerFrame, fallback.speed);

    const int min = CCountryDB::TagToID("MIN");
    // SetAll takes the nationality first and the type second, while UnitSpriteDescriptor starts
    // with the type. Here type 0 walks (1) to the east (2).
    sprite.SetAll(min, 0, 1, 2, 1);
    const worldgen::UnitSpriteFile& walk = File("c-min t-army a-walk d-e.spr");
    EXPECT_EQ(Picture(sprite), Strip(walk.bitmap));
    EXPECT_EQ(sprite.GetPicture()._nTotalFrames, 4);
    EXPECT_EQ(sprite.GetPicture()._nTicksPerFrame, walk.speed);
    EXPECT_EQ(sprite.GetPicture()._nOriginX, 8);
    EXPECT_EQ(sprite.GetPicture()._nOriginY, 8);

    // A key with no file keeps the picture but stores the key.
    sprite.SetDirection(9);
    EXPECT_FALSE(sprite.HasDesired());
    EXPECT_EQ(sprite._nDirection, 9);
    EXPECT_EQ(Picture(sprite), Strip(walk.bitmap));
    // Direction 9 is still set, so this key has no file either and the walking picture stays.
    sprite.SetAction(0);
    EXPECT_EQ(Picture(sprite), Strip(walk.bitmap));
    // The standing file names no direction and is therefore stored under 10. Only now do all the
    // keys match it, because the lookup wants every key equal.
    sprite.SetDirection(10);
    EXPECT_EQ(Picture(sprite), Strip(File("c-min t-army a-stand.spr").bitmap));
    sprite.SetType(8);
    EXPECT_EQ(Picture(sprite), Strip(File("c-min t-frigate a-stand.spr").bitmap));
}

TEST_F(MapSprites, TheTableHashesTheKeysAndFindsTheNewestEqualPrototype)
{
    const UnitSpriteDescriptor keys[] = {{0, 0, 0, 0, 1}, {8, 195, 1, 7, 1}, {13, 296, 4, 10, 9}};
    for (const UnitSpriteDescriptor& k : keys) {
        // The weights are 1, 8, 32, 128 and 512. The second set of keys gives 8 + 1560 + 32 + 896
        // + 512 = 3008, which is 453 modulo 511. The key ranges overlap, so different keys can
        // share a value and Find must still compare them.
        const unsigned sum = unsigned(k.type) + unsigned(k.nationality) * 8 +
                             unsigned(k.action) * 32 + unsigned(k.direction) * 128 +
                             unsigned(k.level) * 512;
        EXPECT_EQ(k.GetHashValue(511), sum % 511);
    }
    CUnitSprite sprite;
    CUnitSprite* first = CUnitSprite::_pHashTable->Find({13, 0, 4, 10, 1});
    ASSERT_NE(first, nullptr);
    auto* second = new CUnitSprite; // the default keys again
    CUnitSprite::_pHashTable->Add(second);
    EXPECT_EQ(CUnitSprite::_pHashTable->Find({13, 0, 4, 10, 1}), second);
    // The table holds a plain pointer, so the sprite has to be taken out before it is deleted. The
    // older prototype with equal keys is then found again.
    CUnitSprite::_pHashTable->Remove(second);
    delete second;
    EXPECT_EQ(CUnitSprite::_pHashTable->Find({13, 0, 4, 10, 1}), first);
}

TEST_F(MapSprites, AMoveFacesItsWay)
{
    // Directions run clockwise in eighths from 0 at the top, and y grows downwards, so (100, 200)
    // lies below the start and gives 4. A move to the same point has no direction and gives 2.
    const struct {
        CPoint to;
        UnitDirection facing;
    } cases[] = {{{100, 200}, 4}, {{0, 100}, 6}, {{200, 0}, 1},   {{200, 100}, 2},
                 {{100, 0}, 0},   {{0, 200}, 5}, {{100, 100}, 2}, {{0, 0}, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(CUnitSprite::GetDirection(CPoint(100, 100), c.to), c.facing)
            << c.to.x << "," << c.to.y;
}

TEST_F(MapSprites, TheScanSurvivesAMissingFolderABadScriptAndALongName)
{
    // A script that does not parse and a name too long for the path are skipped.
    WriteText("gfx/map/units/c-min t-army a-fire.spr", "nonsense\r\n");
    // The name has 251 characters, which common file systems still accept, but with its folder the
    // path comes to 265.
    const std::string longName = "t-army " + std::string(240, 'x') + ".spr";
    WriteText("gfx/map/units/" + longName, "sprite = { bitmap = \"default.bmp\" }\r\n");
    {
        // The inner block ends this sprite's life before ShutDown takes the table away.
        CUnitSprite sprite;
        EXPECT_EQ(CUnitSprite::_pHashTable->GetSize(), int(worldgen::UnitSpriteFiles().size()));
        // These are the keys the badly written file would have had, with 2 for "fire". The count
        // alone would not show which file was passed over.
        EXPECT_EQ(CUnitSprite::_pHashTable->Find({0, CCountryDB::TagToID("MIN"), 2, 10, 1}),
                  nullptr);
    }
    CUnitSprite::ShutDown();

    std::filesystem::remove_all("gfx/map/units");
    // The table was dropped above, so this sprite scans again and now finds no folder. It still
    // gets a table, only an empty one.
    CUnitSprite sprite;
    ASSERT_NE(CUnitSprite::_pHashTable, nullptr);
    EXPECT_EQ(CUnitSprite::_pHashTable->GetSize(), 0);
    EXPECT_FALSE(sprite.HasDesired());
    // Without any prototype the sprite still keeps its keys and position, and drawing it returns 0
    // without a picture.
    sprite.SetAll(195, 0, 1, 2, 1);
    EXPECT_EQ(sprite._nType, 0);
    sprite.MoveTo(40, 50);
    EXPECT_EQ(sprite.GetPosition().x, 40);
    EXPECT_EQ(sprite.GetPosition().y, 50);
    EXPECT_EQ(sprite.Draw(0), 0);
}

// --- the bars ---

class Bars : public MapSprites {
protected:
    void SetUp() override
    {
        MapSprites::SetUp();
        // InitColors looks up its colours in this palette, so the palette must be set first.
        CQZStatusBar::_pPalette = CPalette::FindPalette("statusbar.act");
        CQZStatusBar::InitColors();
    }
    void TearDown() override
    {
        CQZStatusBar::_pPalette = nullptr;
        MapSprites::TearDown();
    }
};

TEST_F(Bars, TheColoursAreTheNearestPaletteEntries)
{
    const CPalette& palette = *CQZStatusBar::_pPalette;
    const int expected[kStatusBarColors] = {32, 250, 212, 252, 182};
    const int rgb[kStatusBarColors][3] = {
        {0, 255, 0}, {128, 255, 0}, {255, 255, 0}, {255, 160, 0}, {255, 0, 0}};
    for (int i = 0; i < kStatusBarColors; ++i) {
        EXPECT_EQ(CQZStatusBar::DefaultColorIndex[i], expected[i]) << i;
        EXPECT_EQ(CQZStatusBar::DefaultColorIndex[i],
                  palette.FindClosestColor(rgb[i][0], rgb[i][1], rgb[i][2]));
    }
    for (int n : {0, 1, 195, 296}) {
        // The country colour is packed with red in the lowest byte, then green, then blue.
        const uint32_t c = CQZCountry::GetCountryColor(n);
        EXPECT_EQ(CQZStatusBar::CountryColorIndex[n],
                  palette.FindClosestColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff))
            << n;
    }
}

TEST_F(Bars, TheBarFillsItsInnerRowsToTheValue)
{
    const int black = CQZStatusBar::_pPalette->FindClosestColor(0, 0, 0);
    ASSERT_NE(black, 1); // the shadow entry would draw it half bright
    // The fill is value * 40 / 100 columns, so 25 gives 10. It is at least 2 columns, even for 0
    // or a negative value, and stops at 40 for anything over 100.
    const struct {
        int value;
        int length;
    } cases[] = {{25, 10}, {100, 40}, {50, 20}, {0, 2}, {-7, 2}, {150, 40}};
    for (const auto& c : cases) {
        CQZStatusBar bar;
        ASSERT_EQ(bar.GetWidth(), 44);
        ASSERT_EQ(bar.GetHeight(), 7);
        EXPECT_TRUE(bar._bRectangleHit);
        bar.DrawBar(c.value, 77);
        CImage& image = *bar._pImage;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 44; ++x) {
                // Of the 44 by 7 image the outer two pixels on each side are the black frame,
                // which leaves 40 columns and 3 rows for the value.
                const bool inner = y >= 2 && y <= 4 && x >= 2 && x <= 41;
                const int wanted = !inner ? black : x < 2 + c.length ? 77 : 255;
                ASSERT_EQ(Index(image, x, y), wanted) << c.value << " at " << x << "," << y;
            }
        image.Unlock();
    }
    // A unit's bar takes its morale colour, a marker's its country's.
    CQZUnitStatusBar unitBar(nullptr);
    unitBar.ReDraw(50, kStatusBarOrange);
    // Half of 40 columns is 20, so the fill covers columns 2 to 21 and column 22 is the first
    // empty one.
    EXPECT_EQ(Index(*unitBar._pImage, 21, 3), CQZStatusBar::DefaultColorIndex[3]);
    EXPECT_EQ(Index(*unitBar._pImage, 22, 3), 255);
    unitBar._pImage->Unlock();
    EXPECT_TRUE(unitBar.IsUnitStatusBar());
    EXPECT_FALSE(unitBar.IsOverUnloadBlubb(CPoint(0, 0)));
    CQZStatusBar marker;
    // The cast picks the ReDraw that takes a country number, in place of the one that takes a
    // morale colour.
    marker.ReDraw(100, int32_t(5));
    EXPECT_EQ(Index(*marker._pImage, 41, 4), CQZStatusBar::CountryColorIndex[5]);
    marker._pImage->Unlock();
}

class ScoreBars : public Bars {
protected:
    static constexpr uint16_t kFill = 0x1234;
    void SetUp() override
    {
        Bars::SetUp();
        target = std::make_unique<CImage>(1024, 40, 16, IMAGE_SYSTEM);
        target->Fill16Bit(kFill);
    }
    // The bar only borrows the target, so the fixture's image must outlive it. The colour at the
    // full end is red 26, green 101, blue 0, and the tests' expected values are computed from
    // these.
    std::unique_ptr<CScoreBar> Bar(unsigned width, int percent, int value, bool border = false)
    {
        auto bar = std::make_unique<CScoreBar>(100, width, 26, 101, 0);
        bar->_pTarget = target.get();
        bar->_nPercent = percent;
        bar->_nValue = value;
        bar->_nY = 10;
        bar->_nHeight = 12;
        bar->_bBorder = border;
        bar->_bNumber = 0;
        return bar;
    }
    // Counts the pixels that no longer have the fill colour; one drawn in exactly that colour
    // would be missed.
    int Changed()
    {
        int changed = 0;
        for (int y = 0; y < target->GetHeight(); ++y)
            for (int x = 0; x < target->GetWidth(); ++x)
                changed += Pixel(*target, x, y) != kFill;
        target->Unlock();
        return changed;
    }
    std::unique_ptr<CImage> target;
};

TEST_F(ScoreBars, TheFullBarRunsFromBlackToItsColour)
{
    auto bar = Bar(1024, 100, 100);
    EXPECT_EQ(bar->Update(nullptr), 0);
    bar->Draw(0);
    EXPECT_EQ(Pixel(*target, 0, 10), CVideo::TrueToHigh(0, 0, 0));
    // Each channel is column * full / width, rounded down: 1000 * 26 / 1024 is 25 and 1000 * 101 /
    // 1024 is 98.
    EXPECT_EQ(Pixel(*target, 1000, 10), CVideo::TrueToHigh(25, 98, 0));
    // Past the 32-bit products' wrap, the colour still grows with the column.
    EXPECT_EQ(Pixel(*target, 700, 22), CVideo::TrueToHigh(700 * 26 / 1024, 700 * 101 / 1024, 0));
    EXPECT_EQ(Pixel(*target, 1023, 16), CVideo::TrueToHigh(25, 100, 0));
    // A height of 12 covers rows 10 to 22, both included. Rows 9 and 23 are just outside and must
    // be untouched.
    EXPECT_EQ(Pixel(*target, 500, 9), kFill);
    EXPECT_EQ(Pixel(*target, 500, 23), kFill);
    target->Unlock();
    EXPECT_EQ(Changed(), 1024 * 13); // the 1025th column lies outside the back buffer
}

TEST_F(ScoreBars, TheMendsAreATableOfCases)
{
    // Both ends of a bar are drawn, so a width of 150 changes 151 columns and half of it 76, each
    // 13 rows high. Starting at 1000 leaves 24 columns before the right edge, and starting at -100
    // leaves columns 0 to 50, which is 51.
    const struct {
        const char* name;
        unsigned width;
        int percent;
        int value;
        int x;
        int changed;
    } cases[] = {
        {"value 0 draws nothing", 150, 50, 0, 0, 0},
        {"percent 0 draws nothing", 150, 0, 10, 0, 0},
        {"a negative percent is 0", 150, -20, 10, 0, 0},
        {"a percent over 100 is 100", 150, 250, 10, 0, 151 * 13},
        {"a bar without width has no colours", 0, 100, 10, 0, 0},
        {"half of 150", 150, 50, 10, 0, 76 * 13},
        {"cut at the right edge", 150, 100, 10, 1000, 24 * 13},
        {"cut at the left edge", 150, 100, 10, -100, 51 * 13},
    };
    for (const auto& c : cases) {
        // All cases share the target, so it is filled again or the last bar would be counted too.
        target->Fill16Bit(kFill);
        auto bar = Bar(c.width, c.percent, c.value);
        bar->_nX = c.x;
        bar->Draw(0);
        EXPECT_EQ(Changed(), c.changed) << c.name;
    }
}

TEST_F(ScoreBars, TheBorderHalvesTheRectangleAndDrawsTheBevel)
{
    target->Fill16Bit(0xffff);
    // Percent and value are 0, so no bar is drawn and only the border and the darkened inside can
    // change pixels.
    auto bar = Bar(100, 0, 0, true);
    bar->_nX = 10;
    bar->Draw(0);
    const uint16_t light = CVideo::TrueToHigh(172, 172, 172);
    const uint16_t dark = CVideo::TrueToHigh(65, 65, 65);
    // Shifting a whole pixel right halves all channels at once, but the lowest bit of one slides
    // into the next. The mask clears those bits, and its value depends on whether green has six
    // bits or five.
    const uint16_t half = uint16_t((0xffff >> 1) & (CVideo::_RGBFormat == 0 ? 0x7BEF : 0x3DEF));
    const int x = 10, y = 10, w = 100, h = 12;
    // On each side a light line has a dark one a pixel further right or down. At the top and left
    // the light line is therefore the outer one, at the bottom and right the inner one. The last
    // two points lie beyond the bevel and stay white.
    const struct {
        int x, y;
        uint16_t colour;
    } pixels[] = {
        {x - 2, y - 2, light},     {x + w + 1, y - 2, light},  {x + 50, y - 1, dark},
        {x + w + 1, y + 5, light}, {x + w + 2, y + 5, dark},   {x + 50, y + h + 1, light},
        {x + 50, y + h + 2, dark}, {x - 2, y + 5, light},      {x - 1, y + 5, dark},
        {x + 10, y + 5, half},     {x + w + 4, y + 5, 0xffff}, {x - 4, y + 5, 0xffff},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(Pixel(*target, p.x, p.y), p.colour) << p.x << "," << p.y;
    target->Unlock();

    // At the back buffer's corner the lines outside it are clipped, not moved in.
    target->Fill16Bit(kFill);
    auto corner = Bar(1024, 0, 0, true);
    corner->_nX = 0;
    corner->_nY = 0;
    corner->_nHeight = 38;
    corner->Draw(0);
    // The left lines would be at columns -2 and -1. Column 0 must be merely halved, which shows
    // that they were dropped and not pushed to the edge.
    EXPECT_EQ(Pixel(*target, 0, 20), (kFill >> 1) & (CVideo::_RGBFormat == 0 ? 0x7BEF : 0x3DEF));
    target->Unlock();
}

// --- the province sprites ---

class ProvinceSprites : public MapSprites {
protected:
    void SetUp() override
    {
        MapSprites::SetUp();
        records = std::make_unique<test_support::ProvinceRecords>();
        (*records)[kProvince]._bViewable = true;
        // A sprite is drawn only if its province's box is on the screen, and this one surrounds
        // the point (350, 350) where the tests put their sprites.
        CGameMap::_Boxes[kProvince] = {300, 300, 400, 400};
        CGameMapBase::MapMode.flags = CQZMapMode::kShowUnits;
        CDrawable::pBackBuffer->Fill16Bit(kFill);
    }
    void TearDown() override
    {
        // The boxes, the map mode and the front-end flag are static and outlive the fixture, so
        // they are put back for the tests that follow.
        CGameMap::_Boxes[kProvince] = {};
        CGameMapBase::MapMode.flags = 0;
        gFrontEndActive = false;
        records.reset();
        MapSprites::TearDown();
    }
    // An army's standing picture in the province.
    template <class Sprite>
    void Dress(Sprite& sprite)
    {
        sprite.SetAll(CCountryDB::TagToID("MIN"), 0, 0, 10, 1);
        sprite.SetPalette(CPalette::FindPalette("pol.bmp"));
        sprite.MoveTo(350, 350);
    }
    uint16_t Centre() { return Pixel(*CDrawable::pBackBuffer, 350, 350); }

    static constexpr int kProvince = 12;
    static constexpr uint16_t kFill = 0x0841;
    std::unique_ptr<test_support::ProvinceRecords> records;
};

TEST_F(ProvinceSprites, AFadingSpriteGoesOverItsTicks)
{
    CFadingProvinceSprite fading(kProvince, 180);
    // Each tick brings 45 of the 180 the sprite lasts, a quarter of its life. Opacity falls evenly
    // with the time gone, by 8 for each quarter: 24, then 16, and 0 at the end.
    CQZAnimTickEvent tick(CQZEVT_TICK_ANIMATIONS, 45);
    EXPECT_EQ(fading.Update(&tick), 0);
    EXPECT_EQ(fading.GetPicture()._nOpacity, 24);
    EXPECT_EQ(fading.Update(&tick), 0);
    EXPECT_EQ(fading.GetPicture()._nOpacity, 16);
    EXPECT_EQ(fading.Update(&tick), 0);
    // Update only reports that the sprite is finished; removing it is left to the caller, so this
    // local object can still be read afterwards.
    EXPECT_EQ(fading.Update(&tick), kRemoveMe);
    EXPECT_EQ(fading.GetPicture()._nOpacity, 0);
    EXPECT_EQ(fading._nElapsed, 180);
}

TEST_F(ProvinceSprites, OutOfSightAFadingSpriteHidesAndAPlainOneDarkens)
{
    CProvinceSprite plain(kProvince);
    Dress(plain);
    plain.Draw(0);
    const uint16_t bright = Centre();
    EXPECT_NE(bright, kFill);
    // The buffer is filled again between draws, or pixels of the last sprite would pass for those
    // of the next.
    CDrawable::pBackBuffer->Fill16Bit(kFill);

    (*records)[kProvince]._bViewable = false;
    plain.Draw(0);
    const uint16_t darkened = Centre();
    EXPECT_NE(darkened, kFill);
    EXPECT_NE(darkened, bright);
    // The darkening comes from a second variant of the palette and not from the opacity, which is
    // why the pixel still differs from the background.
    EXPECT_EQ(plain.GetPicture()._nPaletteVariant, 1);
    CDrawable::pBackBuffer->Fill16Bit(kFill);

    CFadingProvinceSprite fading(kProvince, 180);
    Dress(fading);
    fading.Draw(0);
    EXPECT_EQ(Centre(), kFill);
    (*records)[kProvince]._bViewable = true;
    fading.Draw(0);
    // No tick has reached this sprite yet, so it is still at full strength and draws the same
    // pixel as the plain one.
    EXPECT_EQ(Centre(), bright);
    CDrawable::pBackBuffer->Unlock();
}

TEST_F(ProvinceSprites, AMapModeWithoutUnitsOrTheFrontEndTakesThemAway)
{
    CProvinceSprite plain(kProvince);
    Dress(plain);
    CGameMapBase::MapMode.flags = 0;
    plain.Draw(0);
    EXPECT_EQ(Centre(), kFill);
    // The sprite itself stays at (350, 350), well inside the window. Moving only the box shows
    // that the box decides whether it is drawn.
    CGameMap::_Boxes[kProvince] = {-9000, -9000, -8000, -8000}; // off the screen
    CGameMapBase::MapMode.flags = CQZMapMode::kShowUnits;
    plain.Draw(0);
    EXPECT_EQ(Centre(), kFill);
    CDrawable::pBackBuffer->Unlock();

    CQZAnimTickEvent tick(CQZEVT_TICK_ANIMATIONS, 1);
    EXPECT_EQ(plain.Update(&tick), 0);
    gFrontEndActive = true;
    EXPECT_EQ(plain.Update(&tick), kRemoveMe);
    CFadingProvinceSprite fading(kProvince, 180);
    // This one has had none of its 180 ticks, yet the front end removes it at once.
    EXPECT_EQ(fading.Update(&tick), kRemoveMe);
    gFrontEndActive = false;
    CTerrainSprite terrain;
    terrain.SetType(3, 1);
    terrain.SetPosition(30, 40);
    EXPECT_EQ(terrain.GetPosition().x, 30);
    EXPECT_EQ(terrain.GetPosition().y, 40);
    EXPECT_FALSE(plain.IsStraits());
}

TEST_F(ProvinceSprites, ADestroyedUnitLeavesItsPictureFading)
{
    gpDisplayList = new CDisplayList;
    gpSettings = new CSettings;
    CQZLandUnit army;
    army._nLocation = kProvince;
    army._MapPosition = CPoint(350, 350);
    army._nNationality = CCountryDB::TagToID("MIN");
    army._nPictureType = 0;
    army._nAction = 1;
    army._nDirection = 3;
    army._nPictureLevel = 1;
    // The display list takes the sprite over, so this pointer is only borrowed and is good until
    // the list goes.
    CFadingProvinceSprite* fading = LeaveFadingUnit(army);
    ASSERT_NE(fading, nullptr);
    EXPECT_EQ(fading->GetKeys(), (UnitSpriteDescriptor{0, army._nNationality, 1, 3, 1}));
    EXPECT_EQ(fading->_nProvince, kProvince);
    EXPECT_EQ(fading->_nDuration, 180);
    EXPECT_EQ(fading->GetPosition().x, 350);
    EXPECT_EQ(fading->GetPosition().y, 350);
    // With 0 ticks per frame the picture no longer animates, so the walk is held on one frame
    // while it fades.
    EXPECT_EQ(fading->GetPicture()._nTicksPerFrame, 0);
    EXPECT_EQ(Picture(*fading), Strip(File("c-min t-army a-walk d-se.spr").bitmap));
    ASSERT_EQ(gpDisplayList->GetSize(), 1);
    EXPECT_EQ((*gpDisplayList->Head())->priority, 401);

    // The counters setting shows no figures, and so no fading one.
    gpSettings->GetRecord().unitCounters = 1;
    EXPECT_EQ(LeaveFadingUnit(army), nullptr);
    // The count is still 1: the refused call added nothing, and the figure left earlier stays.
    EXPECT_EQ(gpDisplayList->GetSize(), 1);
    ForgetUnitView(army);
    // Those left fading when the game goes are deleted with it.
    ResetGame();
    EXPECT_EQ(gpDisplayList, nullptr);
}

} // namespace

namespace {

// --- the construction markers ---

class ConstructionMarkers : public Bars {};

TEST_F(ConstructionMarkers, AWorkShowsItsProgressAndTimeLeft)
{
    const CDate start = gpTimer->_Date;
    CQZConstruction work;
    // A new work takes the timer's current date as its start, so only the end has to be set.
    EXPECT_EQ(work._StartDate, start);
    work._EndDate = start;
    work._EndDate.AddDays(100);
    work._nCountry = 5;
    gpTimer->_Date.AddDays(50);
    // 50 of 100 days are gone, so the bar stands at 50 percent.
    CConstructionView::UpdateProgress(work);
    CQZStatusBar& bar = CConstructionView::Bar(work);
    EXPECT_EQ(Index(*bar._pImage, 21, 3), CQZStatusBar::CountryColorIndex[5]); // 20 of 40
    EXPECT_EQ(Index(*bar._pImage, 22, 3), 255);
    // Redrawn only when the share changes: a mark on the bar stays until then.
    Index(*bar._pImage, 40, 3) = 9;
    CConstructionView::UpdateProgress(work);
    EXPECT_EQ(Index(*bar._pImage, 40, 3), 9);
    gpTimer->_Date.AddDays(1);
    CConstructionView::UpdateProgress(work);
    // At 51 percent the fill is still 20 columns, 51 * 40 / 100 rounded down, so the bar looks the
    // same. The mark is gone all the same, because the changed percentage caused a redraw.
    EXPECT_EQ(Index(*bar._pImage, 40, 3), 255);
    bar._pImage->Unlock();
    // Work that ends on the day it starts is done.
    CQZConstruction instant;
    instant._StartDate = instant._EndDate = start;
    // Start and end are equal, so there is no length to divide by and the answer has to be a
    // special case.
    EXPECT_EQ(instant.GetProgress(), 100);

    // The tooltip: under a month left, or the whole months; at a screen point on the bar.
    SetText("CONSTRUCTIONREMAIN2", "CONSTRUCTIONREMAIN2");
    SetText("CONSTRUCTIONREMAIN", "left %d");
    work.MoveTo(100, 200);
    EXPECT_EQ(CConstructionView::GetInstantRollover(work, 0, 0), nullptr);
    // The tooltip belongs to the bar and not to the marker. The bar's position is read after
    // MoveTo, since it moves along with the work.
    const CPoint onBar = CGameMapBase::WorldToScreen(CConstructionView::Bar(work).GetPosition());
    gpTimer->_Date = work._EndDate;
    gpTimer->_Date.AddDays(-20);
    // The tooltip buffer is shared between calls and is emptied before each one, so that text from
    // an earlier call cannot satisfy the check.
    GetToolTipBuffer()[0] = '\0';
    EXPECT_STREQ(CConstructionView::GetInstantRollover(work, onBar.x, onBar.y),
                 "CONSTRUCTIONREMAIN2");
    gpTimer->_Date.AddDays(-75);
    GetToolTipBuffer()[0] = '\0';
    // 20 + 75 days are left, and 95 days hold three whole months.
    EXPECT_STREQ(CConstructionView::GetInstantRollover(work, onBar.x, onBar.y), "left 3");

    // Outside the map modes of its mask it draws nothing, yet its tooltip answers.
    CDrawable::pBackBuffer->Fill16Bit(0x0841);
    // Bit n of the mask stands for map mode n, so this work is drawn in mode 3 and not in mode 2.
    work._nMapModes = 1 << 3;
    gCurrentMapMode = 2;
    CConstructionView::Draw(work, 0);
    EXPECT_EQ(Pixel(*CDrawable::pBackBuffer, onBar.x, onBar.y), 0x0841);
    GetToolTipBuffer()[0] = '\0';
    EXPECT_NE(CConstructionView::GetInstantRollover(work, onBar.x, onBar.y), nullptr);
    gCurrentMapMode = 3;
    CConstructionView::Draw(work, 0);
    EXPECT_NE(Pixel(*CDrawable::pBackBuffer, onBar.x, onBar.y), 0x0841);
    const CPoint marker = CGameMapBase::WorldToScreen(work.GetPosition());
    EXPECT_NE(Pixel(*CDrawable::pBackBuffer, marker.x, marker.y - 3), 0x0841); // the default
    CDrawable::pBackBuffer->Unlock();
    EXPECT_EQ(Picture(CConstructionView::Marker(work)), Strip(File("default.spr").bitmap));
    // The current map mode is global and goes back to 0 for later tests.
    gCurrentMapMode = 0;
}

} // namespace

namespace {

// The model tells the screen of a unit destroyed, never of one removed silently.
class DestroyedUnits : public forces_test::Forces {
protected:
    // Keeps the ids and not the units, because a unit told of here is about to go.
    struct CDestroyedView : public CGameView {
        void UnitDestroyed(const CQZUnit& unit) override { told.push_back(unit.GetID()); }
        std::vector<DynamicID> told;
    };
    void SetUp() override
    {
        Forces::SetUp();
        SetGameView(&view);
    }
    void TearDown() override
    {
        // The view is a member of the fixture, so the global pointer to it must be cleared before
        // the fixture is destroyed.
        SetGameView(nullptr);
        Forces::TearDown();
    }
    CDestroyedView view;
};

TEST_F(DestroyedUnits, OnlyAUnitNotSilentlyRemovedIsTold)
{
    for (const bool removed : {false, true}) {
        view.told.clear();
        CQZLandUnit& army = Build<CQZLandUnit>();
        army._bRemoved = removed;
        // The id is read beforehand, since the army must not be used once it has been deleted.
        const DynamicID id = army.GetID();
        us_->DeleteUnit(id);
        // The scheduler is run to the end before the view is read, so a deletion or notice still
        // waiting there is counted.
        gEventScheduler.ProcessAll();
        EXPECT_EQ(view.told, removed ? std::vector<DynamicID>{} : std::vector<DynamicID>{id})
            << removed;
    }
}

} // namespace
