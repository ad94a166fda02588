/*
 * Draws a province's pictures and units from a sprite set that is built on first use. The static
 * pass lays down canal overlays, railroads, markers and buildings, the other pass the units and
 * the siege picture, each as the map mode's flags allow. One sprite serves many draws, so hidden
 * flag, frame and position are set again before it is drawn. Animation runs apart from drawing:
 * events step the moving pictures, and the draw code shows whatever frame they have reached.
 */
#include "country/country.h"
#include "country/country_db.h"
#include "events/event.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/unit_view.h"
#include "ui/palette.h"
#include "ui/video.h"
#include "world/province.h"
#include "world/province_sprites.h"
#include "world/state.h"

#include <algorithm>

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
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

} // namespace

CProvinceSprites::CProvinceSprites()
{
    Load(corruption, "gfx\\interface\\map_corruption.bmp", "map_corruption_palette.bmp", 9);
    Load(fort, "gfx\\interface\\mapforts.bmp", "mapforts_palette.bmp", 7);
    Load(siege, "gfx\\interface\\under_siege.bmp", "under_siege_palette.bmp", 31);
    Load(build, "gfx\\interface\\build.bmp", "build_palette.bmp", 20);
    Load(infrastructure, "gfx\\interface\\small_infastructure.bmp", nullptr, 1);
    // The order is the claim building's number less one: building 1 shows the first picture,
    // building 4 the last.
    const char* const claimFiles[4] = {
        "gfx\\interface\\coalingstation_map.bmp", "gfx\\interface\\mission_map.bmp",
        "gfx\\interface\\fort_map.bmp", "gfx\\interface\\tradingpost_map.bmp"};
    for (int i = 0; i < 4; ++i)
        Load(claims[i], claimFiles[i], "colonisation_palette.bmp", 1);
    // Loaded twice: first as a single frame to learn the sheet's width, then cut into frames 40
    // pixels wide. A sheet 400 wide gives 10 frames, and one narrower than 40 still gives 1.
    cities.SetStrip("gfx\\interface\\cities.bmp", 1);
    cities.SetStrip("gfx\\interface\\cities.bmp", std::max(1, cities.GetWidth() / 40));
    cities.SetLocalPalette(CPalette::FindPalette("cities_palette.bmp"));
    // The overlays are placed by their top-left corner.
    Load(suez, "gfx\\map\\overlay_suez.bmp", "tile.bmp", 1);
    suez.SetOrgin(0, 0);
    Load(panama, "gfx\\map\\overlay_panama.bmp", "tile.bmp", 1);
    panama.SetOrgin(0, 0);
    Load(circle, "gfx\\interface\\map_circle.bmp", "map_circle_palette.bmp", 1);
    Load(harbour, "gfx\\map\\harbour.bmp", "harbour_palette.bmp", 4);
    // The flag is missing here because its strip is chosen while drawing, where its tick rate is
    // set as well.
    for (CSpriteWorld* animated : {&siege, &build})
        animated->_nTicksPerFrame = kTicksPerFrame;
}

CProvinceSprites& CProvince::Sprites()
{
    if (_pSprites == nullptr)
        _pSprites = std::make_unique<CProvinceSprites>();
    return *_pSprites;
}

void CProvince::AnimateSprites(CQZEvent* event)
{
    // Before the first draw there is nothing to step, and an event must not be what loads the
    // pictures.
    if (_pSprites == nullptr)
        return;
    _pSprites->build.Update(event);
    _pSprites->siege.Update(event);
    _pSprites->flag.Update(event);
}

// (No fog of war sets the provinces' viewable flag yet: every shown province draws its units,
// while its own pictures follow the flag.)
int CProvince::Draw(int type)
{
    // This one flag gates the siege picture as well as the units.
    if ((CGameMapBase::MapMode.flags & CQZMapMode::kShowUnits) == 0)
        return 0;
    if (HasPort())
        DrawUnits(_pPort->_Fleets, type, false);
    DrawUnits(_Units, type, false);
    // Strictly between the ends: 0 means no siege, and progress that reaches 1 is set back to 0
    // when the occupation completes.
    if (_vOccupation > 0 && _vOccupation < 1) {
        CSpriteWorld& siege = Sprites().siege;
        siege._bHidden = !_bViewable;
        siege.MoveTo(_UnitPoint.x, _UnitPoint.y);
        siege.Draw(type);
    }
    return 0;
}

void CProvince::DrawRailroads()
{
    CImage* target = CVideo::pBackBuffer;
    if (target == nullptr || _pNeighbors == nullptr)
        return;
    CPoint from;
    CGameMapBase::WorldToScreen(_CityPoint, from);
    // The back buffer's pen is shared with other drawing, so its colour is put back at the end.
    const uint16_t pen = target->_nPenColor;
    target->_nPenColor = 0;
    // Lines run from city to city, and only to neighbours of the same owner that have a railroad
    // of their own.
    for (int i = 0; i < _nNeighborCount; ++i) {
        const CProvince* other = GetProvince(_pNeighbors[i].province);
        if (other == nullptr || other->_nOwner != _nOwner || other->_nRailroadLevel <= 0)
            continue;
        CPoint to;
        CGameMapBase::WorldToScreen(other->_CityPoint, to);
        // At zoom level 0 the line's thickness is the mean of both levels, rounded down: levels 2
        // and 5 give 3 copies, each one pixel further right. Other zoom levels draw a single line.
        const int copies =
            CGameMapBase::nZoomLevel == 0 ? (_nRailroadLevel + other->_nRailroadLevel) / 2 : 1;
        for (int k = 0; k < copies; ++k)
            target->DrawLine16(CPoint(from.x + k, from.y), CPoint(to.x + k, to.y));
    }
    target->_nPenColor = pen;
}

void CProvince::DrawStatic(int type, const CRect&)
{
    // The order of the steps below is the stacking order: what is put later covers what was put
    // earlier at the same city point.
    CProvinceSprites& s = Sprites();
    const CQZMapMode& mode = CGameMapBase::MapMode;
    const auto put = [&](CSpriteWorld& sprite, CPoint at, int frame) {
        sprite._bHidden = !_bViewable;
        sprite.SetFrame(frame);
        sprite.MoveTo(at.x, at.y);
        sprite.Draw(type);
    };
    const auto shows = [&](uint32_t flag) { return (mode.flags & flag) != 0; };

    // The overlay shows only while _bCanal is unset, at a fixed map position instead of the
    // city's.
    if (!_bCanal && (_nNumber == kSuez || _nNumber == kPanama) && shows(CQZMapMode::kShowTiles)) {
        if (_nNumber == kSuez)
            put(s.suez, CPoint(17400, 4536), 0);
        else
            put(s.panama, CPoint(7632, 6116), 0);
        SetTexture(0);
    }
    if (shows(CQZMapMode::kShowRailroads) && _nRailroadLevel > 0)
        DrawRailroads();
    // Tied to the state's capital, so a state with factories shows the picture once and not in
    // each of its provinces.
    if (shows(CQZMapMode::kShowFactories) && _pState != nullptr &&
        _pState->GetCapital() == _nNumber && !_pState->_Factories.IsEmpty())
        put(s.infrastructure, _CityPoint, 0);
    if (shows(CQZMapMode::kShowNational) && CGameMap::_pActiveCountry != nullptr &&
        CGameMap::_pActiveCountry->_NationalProvinces.Contains(_nNumber))
        put(s.circle, _CityPoint, 0);
    // Only land without a controller shows a claim, and the range 1 to 4 keeps the index into the
    // four claim pictures valid.
    if (shows(CQZMapMode::kShowClaims) && _nController == 0 && _nClaimBuilding >= 1 &&
        _nClaimBuilding <= 4) {
        // The flag strip is loaded again only when the claimant differs from the last one drawn.
        if (s.flagCountry != _nClaimant) {
            s.flagCountry = _nClaimant;
            s.flag.SetStrip(CQZCountry::GetFlagName(_nClaimant), kFlagFrames);
            s.flag.SetLocalPalette(CPalette::FindPalette("flag palette.bmp"));
            s.flag._nTicksPerFrame = kTicksPerFrame;
        }
        // Drawn without put, which would set a frame and so break the flag's animation.
        s.flag._bHidden = !_bViewable;
        s.flag.MoveTo(_CityPoint.x, _CityPoint.y - kFlagRise);
        s.flag.Draw(type);
        put(s.claims[_nClaimBuilding - 1], _CityPoint, 0);
    }
    // Building 50 is frame 0, so 53 shows frame 3; the upper bound keeps numbers past the strip
    // from being drawn.
    if (mode.coding == kCorruptionMode && _bViewable && _nCorruption >= kFirstCorruptionBuilding &&
        _nCorruption < kFirstCorruptionBuilding + s.corruption._nTotalFrames)
        put(s.corruption, _CityPoint, _nCorruption - kFirstCorruptionBuilding);
    // A port level above 0 adds 2 and ships in port add 1: an empty port of level 0 shows frame 0,
    // a built one with ships frame 3.
    if (HasPort())
        put(s.harbour, _HarbourPoint,
            (_pPort->GetLevel() > 0 ? 2 : 0) + (_pPort->HasShips() ? 1 : 0));
    // Levels beyond the strip show its last picture.
    if (_nLandFortressLevel > 0)
        put(s.fort, _CityPoint, std::min(_nLandFortressLevel, s.fort._nTotalFrames - 1));
    // The controller decides whether the city is drawn, by its acting capital, while the picture
    // is the owner's.
    if (const CQZCountry* controller = Live(_nController);
        controller != nullptr && controller->GetActingCapital() == _nNumber)
        put(s.cities, _CityPoint, CCountryDB::Get(_nOwner)._nCapitalFrame);
    if (shows(CQZMapMode::kShowResources) && _nResource > 0 && gpPlayer != nullptr &&
        gpPlayer->_pBigResources != nullptr) {
        CSpriteWorld& resources = *gpPlayer->_pBigResources;
        // The strip belongs to the player object, so the hidden flag that put overwrites is
        // restored afterwards.
        const bool hidden = resources._bHidden;
        put(resources, _CityPoint, _nResource);
        resources._bHidden = hidden;
    }
    // Passing the current frame back keeps put from disturbing the animation.
    if (shows(CQZMapMode::kShowProjects) && _pProject != nullptr)
        put(s.build, _CityPoint, s.build._nCurrentFrame);
    if (_bViewable && mode.coding != 0)
        _Constructions.Draw(type);
}
