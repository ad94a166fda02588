/*
 * Draws the provinces' map pictures from their game state. A province's set of sprites is built on
 * the first request and kept in shared tables, which the object reset empties. Draw paints the
 * units and the siege mark, DrawStatic paints the decorations in a fixed order so that later ones
 * lie over earlier ones, and Animate passes the tick to the sets that exist. The sprites are
 * reused from pass to pass, so their position and visibility are set again before they are drawn.
 */
#include "mapscreen/province_view.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/edition.h"
#include "engine/reset.h"
#include "events/event.h"
#include "mapscreen/construction_view.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/province_sprites.h"
#include "mapscreen/unit_view.h"
#include "ui/palette.h"
#include "ui/video.h"
#include "world/province.h"
#include "world/state.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

// Drawing reads the province and changes nothing of the game: what a machine draws never
// decides what happens on it.

namespace {

constexpr int kSuez = 1002;
constexpr int kPanama = 1723;
constexpr int kCorruptionMode = 11;
constexpr int kFirstCorruptionBuilding = 50;
// The animated pictures step a frame every tenth tick, as the player's flag does.
constexpr int kTicksPerFrame = 10;
// The claimant's flag stands this far above the city.
constexpr int kFlagRise = 20;

void Load(CSpriteWorld& sprite, const char* file, const char* palette, int frames)
{
    sprite.SetStrip(file, frames);
    if (palette != nullptr)
        sprite.SetLocalPalette(CPalette::FindPalette(palette));
}

CQZCountry* Live(int32_t number)
{
    // The range is tested before the array is read, so a number such as -1 gives null instead of
    // an access outside the array.
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// The pictures of each province record; of a province outside the records by its address.
struct SpriteTables {
    std::unique_ptr<CProvinceSprites> records[CProvince::kRecords];
    std::map<const CProvince*, std::unique_ptr<CProvinceSprites>> loose;
};

// Never destroyed at the program's end, as the province records are not: the sprites' images
// may be gone by then.
SpriteTables& Tables()
{
    static SpriteTables* const tables = new SpriteTables;
    return *tables;
}

// They go with the province records.
const CResetRegistration kResetProvinceSprites(ResetStage::kObjects, "province sprites", [] {
    // The sets are found by record index or by address, so a new province in the same place would
    // otherwise be drawn with the pictures made for the old one.
    for (std::unique_ptr<CProvinceSprites>& sprites : Tables().records)
        sprites.reset();
    Tables().loose.clear();
});

std::unique_ptr<CProvinceSprites>& Slot(const CProvince& province)
{
    // std::less and std::less_equal order pointers even when they point into different arrays,
    // where the built-in comparison promises nothing. The subtraction is reached only for a
    // province inside the records and so gives its index. For any other address the map makes an
    // empty slot on first use, which the caller fills.
    const CProvince* records = CProvince::_pRecords;
    if (records != nullptr && std::less_equal<const CProvince*>()(records, &province) &&
        std::less<const CProvince*>()(&province, records + CProvince::kRecords))
        return Tables().records[&province - records];
    return Tables().loose[&province];
}

} // namespace

CProvinceSprites::CProvinceSprites(const CProvince& province)
{
    Load(corruption, "gfx\\interface\\map_corruption.bmp", "map_corruption_palette.bmp", 9);
    Load(fort, "gfx\\interface\\mapforts.bmp", "mapforts_palette.bmp", 7);
    Load(siege, "gfx\\interface\\under_siege.bmp", "under_siege_palette.bmp", 31);
    Load(build, "gfx\\interface\\build.bmp", "build_palette.bmp", 20);
    Load(infrastructure, "gfx\\interface\\small_infastructure.bmp", nullptr, 1);
    const char* const claimFiles[4] = {
        "gfx\\interface\\coalingstation_map.bmp", "gfx\\interface\\mission_map.bmp",
        "gfx\\interface\\fort_map.bmp", "gfx\\interface\\tradingpost_map.bmp"};
    for (int i = 0; i < 4; ++i)
        Load(claims[i], claimFiles[i], "colonisation_palette.bmp", 1);
    // The frame count is derived from the picture itself. Loaded as a single frame, the sprite's
    // width is that of the whole strip, which is then divided by 40: a strip 200 pixels wide gives
    // 5 frames, and one narrower than 40 still gives 1.
    cities.SetStrip("gfx\\interface\\cities.bmp", 1);
    cities.SetStrip("gfx\\interface\\cities.bmp", std::max(1, cities.GetWidth() / 40));
    cities.SetLocalPalette(CPalette::FindPalette("cities_palette.bmp"));
    // The overlays are placed by their top-left corner.
    Load(suez, "gfx\\map\\overlay_suez.bmp", "tile.bmp", 1);
    suez.SetOrgin(0, 0);
    Load(panama, "gfx\\map\\overlay_panama.bmp", "tile.bmp", 1);
    panama.SetOrgin(0, 0);
    Load(circle, "gfx\\interface\\map_circle.bmp", "map_circle_palette.bmp", 1);
    Load(harbour, "gfx\\map\\harbour.bmp", edition::kHarbourPalette, edition::kHarbourFrames);
    for (CSpriteWorld* animated : {&siege, &build})
        animated->_nTicksPerFrame = kTicksPerFrame;
    // The province's count must stay within the four terrain slots of the set.
    for (int i = 0; i < province._nTerrainCount; ++i) {
        const CProvince::Decoration& decoration = province._Terrain[i];
        if (province._nTopology != 3)
            terrain[i].SetType(province._nTopology, decoration.type);
        terrain[i].SetPosition(decoration.x, decoration.y);
    }
}

CProvinceSprites& CProvinceView::Sprites(const CProvince& province)
{
    // This is a reference into the table, so assigning to it stores the new set there; later calls
    // get the same object until the reset.
    std::unique_ptr<CProvinceSprites>& sprites = Slot(province);
    if (sprites == nullptr)
        sprites = std::make_unique<CProvinceSprites>(province);
    return *sprites;
}

void CProvinceView::Animate(CQZEvent* event)
{
    // An empty slot belongs to a province whose pictures nobody has asked for yet. Skipping it
    // keeps the tick from building them.
    const auto animate = [event](CProvinceSprites* sprites) {
        if (sprites == nullptr)
            return;
        sprites->build.Update(event);
        sprites->siege.Update(event);
        sprites->flag.Update(event);
    };
    for (const std::unique_ptr<CProvinceSprites>& sprites : Tables().records)
        animate(sprites.get());
    for (const auto& [province, sprites] : Tables().loose)
        animate(sprites.get());
    CConstructionView::Animate(event);
    AnimateUnitViews(event);
}

// A province under the fog hides its units.
int CProvinceView::Draw(CProvince& province, int type)
{
    CProvince& p = province;
    // This return comes before the siege mark too, so the mark needs both sight of the province
    // and the units flag of the map mode.
    if (!p._bViewable || (CGameMapBase::MapMode.flags & CQZMapMode::kShowUnits) == 0)
        return 0;
    if (p.HasPort())
        DrawUnits(p._pPort->_Fleets, type, false);
    DrawUnits(p._Units, type, false);
    // Both bounds are excluded: an occupation of 0.4 shows the mark, while 0 and 1, not begun and
    // complete, show none.
    if (p._vOccupation > 0 && p._vOccupation < 1) {
        CSpriteWorld& siege = Sprites(p).siege;
        siege._bHidden = !p._bViewable;
        siege.MoveTo(p._UnitPoint.x, p._UnitPoint.y);
        siege.Draw(type);
    }
    return 0;
}

void CProvinceView::DrawRailroads(const CProvince& province)
{
    const CProvince& p = province;
    CImage* target = CVideo::pBackBuffer;
    if (target == nullptr || p._pNeighbors == nullptr)
        return;
    CPoint from;
    CGameMapBase::WorldToScreen(p._CityPoint, from);
    // The pen colour is part of the back buffer that other drawing uses, so it is saved here and
    // put back after the last line.
    const uint16_t pen = target->_nPenColor;
    target->_nPenColor = 0;
    for (int i = 0; i < p._nNeighborCount; ++i) {
        const CProvince* other = CProvince::GetProvince(p._pNeighbors[i].province);
        // A line needs the same owner at both ends and a railroad in the neighbour as well;
        // DrawStatic has already checked this province's own level.
        if (other == nullptr || other->_nOwner != p._nOwner || other->_nRailroadLevel <= 0)
            continue;
        CPoint to;
        CGameMapBase::WorldToScreen(other->_CityPoint, to);
        // At zoom level 0 the average level sets the thickness, made by repeating the line one
        // pixel further right: levels 2 and 3 give 5 / 2 = 2 copies. Both levels are at least 1
        // here, so there is at least one copy. Other zoom levels draw a single line.
        const int copies =
            CGameMapBase::nZoomLevel == 0 ? (p._nRailroadLevel + other->_nRailroadLevel) / 2 : 1;
        for (int k = 0; k < copies; ++k)
            target->DrawLine16(CPoint(from.x + k, from.y), CPoint(to.x + k, to.y));
    }
    target->_nPenColor = pen;
}

void CProvinceView::DrawStatic(CProvince& province, int type, const CRect&)
{
    CProvince& p = province;
    CProvinceSprites& s = Sprites(p);
    const CQZMapMode& mode = CGameMapBase::MapMode;
    // A province out of sight marks the sprite hidden here, so the callers below need not test for
    // it. The frame is set on every call, which matters for the animated sprites.
    const auto put = [&](CSpriteWorld& sprite, CPoint at, int frame) {
        sprite._bHidden = !p._bViewable;
        sprite.SetFrame(frame);
        sprite.MoveTo(at.x, at.y);
        sprite.Draw(type);
    };
    const auto shows = [&](uint32_t flag) { return (mode.flags & flag) != 0; };

    if (!p._bCanal && (p._nNumber == kSuez || p._nNumber == kPanama) &&
        shows(CQZMapMode::kShowTiles)) {
        if (p._nNumber == kSuez)
            put(s.suez, CPoint(17400, 4536), 0);
        else
            put(s.panama, CPoint(7632, 6116), 0);
        p.SetTexture(0);
    }
    if (shows(CQZMapMode::kShowRailroads) && p._nRailroadLevel > 0)
        DrawRailroads(p);
    // The mark appears once for a state: only its capital province carries it, and only when the
    // state has a factory.
    if (shows(CQZMapMode::kShowFactories) && p._pState != nullptr &&
        p._pState->GetCapital() == p._nNumber && !p._pState->_Factories.IsEmpty())
        put(s.infrastructure, p._CityPoint, 0);
    if (shows(CQZMapMode::kShowNational) && CGameMap::_pActiveCountry != nullptr &&
        CGameMap::_pActiveCountry->_NationalProvinces.Contains(p._nNumber))
        put(s.circle, p._CityPoint, 0);
    if (shows(CQZMapMode::kShowClaims) && p._nController == 0 && p._nClaimBuilding >= 1 &&
        p._nClaimBuilding <= 4) {
        // The strip and palette are set only when the claimant differs from the one last shown,
        // not at every draw. As flagCountry starts at -1, a claimant numbered 0 or more always
        // loads at the first draw.
        if (s.flagCountry != p.GetClaimant()) {
            s.flagCountry = p.GetClaimant();
            s.flag.SetStrip(CQZCountry::GetFlagName(p.GetClaimant()), kFlagFrames);
            s.flag.SetLocalPalette(CPalette::FindPalette("flag palette.bmp"));
            s.flag._nTicksPerFrame = kTicksPerFrame;
        }
        // The flag does not go through put, because setting a frame there would undo the one its
        // animation has reached.
        s.flag._bHidden = !p._bViewable;
        s.flag.MoveTo(p._CityPoint.x, p._CityPoint.y - kFlagRise);
        s.flag.Draw(type);
        put(s.claims[p._nClaimBuilding - 1], p._CityPoint, 0);
    }
    // Building numbers from 50 up map to frames from 0 up: with the strip's 9 frames, 50 to 58 are
    // drawn as 0 to 8, and numbers outside that range draw nothing.
    if (mode.coding == kCorruptionMode && p._bViewable &&
        p._nCorruption >= kFirstCorruptionBuilding &&
        p._nCorruption < kFirstCorruptionBuilding + s.corruption._nTotalFrames)
        put(s.corruption, p._CityPoint, p._nCorruption - kFirstCorruptionBuilding);
    // The frame combines two facts: 2 for a port that has a level, plus 1 for ships in it. A level
    // 1 port with ships shows frame 3, and an empty port of level 0 shows frame 0.
    if (p.HasPort())
        put(s.harbour, p._HarbourPoint,
            (p._pPort->GetLevel() > 0 ? 2 : 0) + (p._pPort->HasShips() ? 1 : 0));
    // Levels beyond the strip show its last picture.
    if (p._nLandFortressLevel > 0)
        put(s.fort, p._CityPoint, std::min(p._nLandFortressLevel, s.fort._nTotalFrames - 1));
    if (const CQZCountry* controller = Live(p._nController);
        controller != nullptr && controller->GetActingCapital() == p._nNumber)
        put(s.cities, p._CityPoint, CCountryDB::Get(p._nOwner)._nCapitalFrame);
    if (shows(CQZMapMode::kShowResources) && p._nResource > 0 && gpPlayer != nullptr &&
        gpPlayer->_pBigResources != nullptr) {
        // This sprite belongs to the player's view and not to the province's set, so the hidden
        // state that put overwrites is restored afterwards. Its position and frame stay as the
        // last province left them.
        CSpriteWorld& resources = *gpPlayer->_pBigResources;
        const bool hidden = resources._bHidden;
        put(resources, p._CityPoint, p._nResource);
        resources._bHidden = hidden;
    }
    // Passing the sprite's own current frame makes the SetFrame in put harmless, so the building
    // animation goes on from where the tick left it.
    if (shows(CQZMapMode::kShowProjects) && p._pProject != nullptr)
        put(s.build, p._CityPoint, s.build._nCurrentFrame);
    if (p._bViewable && mode.coding != 0)
        CConstructionView::Draw(p._Constructions, type);
}
