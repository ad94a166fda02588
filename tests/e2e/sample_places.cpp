/*
 * Loads the sample scenario into the process's global game state and works out screen points on
 * its map for a road to click. FindWarPlaces keeps a LoadedSample alive for its whole search,
 * because the finders read the global provinces and map view. QuietPointIn does the searching,
 * asking ProvinceAt what lies under a pixel and PicturePoints what to keep clear of. Its answers
 * hold only for the window, zoom and focus set at the time, so those are set before each search.
 */
#include "e2e/sample_places.h"

#include "country/country_db.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/scheduler.h"
#include "mapscreen/game_map.h"
#include "mapscreen/map_shared.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "military/unit.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "world/province.h"

#include <algorithm>
#include <cstdlib>

namespace road {

LoadedSample::LoadedSample(const std::string& localTag, bool texts)
{
    ResetGame();
    host::clock::useManual(0.0);
    Windows::initPerformanceCounter();
    CLexer::InitTokens();
    CCountryDB::Init();
    gGlobal.Init();
    // On failure both flags keep their false defaults, so Started() answers false; the destructor
    // still runs and gives the real clock back.
    if (!InitTimer(15))
        return;
    gpSettings = new CSettings;
    if (texts)
        TextStrings.Init(0);
    CQZGlobal::ClearCountryControl();
    // The local mark follows the clearing of the control table and precedes the building of the
    // game.
    if (!localTag.empty()) {
        gCountryControl[CCountryDB::TagToID(localTag.c_str())] = kControlLocal;
        SetGameView(&gPlayerView);
        mPlayerView = true;
    }
    gpGame = new CQZGame("scenarios\\sample.qzg", 0);
    gEventScheduler.ProcessAll();
    mStarted = gpGame->_isStarted;
    // FindWarPlaces dereferences the player and its capital unchecked, relying on this test.
    if (mPlayerView) {
        mStarted = mStarted && gpPlayer != nullptr && gpPlayer->GetCapitalProvince() != nullptr;
        if (mStarted) {
            CGameMap::Codec.LoadIdGrid();
            CGameMap::Codec.InitDecode();
        }
    }
}

LoadedSample::~LoadedSample()
{
    if (mPlayerView)
        SetGameView(nullptr);
    ResetGame();
    host::clock::useReal();
}

CProvince& ProvinceOf(int number)
{
    // The number must be that of an existing province, since the pointer is not checked.
    return *CProvince::GetProvince(number);
}

int ProvinceAt(int x, int y)
{
    const CPoint world = CGameMapBase::ScreenToWorld(CPoint(x, y));
    return CGameMap::GetId(world.x, world.y);
}

std::vector<CPoint> PicturePoints()
{
    std::vector<CPoint> points;
    for (int n = 1; n < kProvinceCount; ++n) {
        const CProvince& p = ProvinceOf(n);
        for (const CPoint& world : {p._UnitPoint, p._HarbourPoint, p._CityPoint}) {
            // A picture spreads around its point, so points up to 63 pixels outside the window are
            // kept as well.
            const CPoint screen = CGameMapBase::WorldToScreen(world);
            if (screen.x > -64 && screen.x < kMapWidth + 64 && screen.y > -64 &&
                screen.y < kMapHeight + 64)
                points.push_back(screen);
        }
    }
    return points;
}

std::optional<CPoint> QuietPointIn(const std::vector<int>& provinces, int left, int top, int right,
                                   int bottom)
{
    const std::vector<CPoint> pictures = PicturePoints();
    // Scans row by row in steps of 4, so the topmost hit wins, then the leftmost; right and bottom
    // are exclusive.
    for (int y = top; y < bottom; y += 4)
        for (int x = left; x < right; x += 4) {
            const int n = ProvinceAt(x, y);
            if (n == 0 || std::find(provinces.begin(), provinces.end(), n) == provinces.end())
                continue;
            bool quiet = true;
            for (int dy = -3; dy <= 3 && quiet; ++dy)
                for (int dx = -3; dx <= 3 && quiet; ++dx)
                    quiet = ProvinceAt(x + dx, y + dy) == n;
            // A picture spoils the point only when it is nearer than 28 both ways: with one at
            // (500, 400), (528, 400) passes and (524, 424) does not.
            for (const CPoint& picture : pictures)
                quiet = quiet && (std::abs(picture.x - x) >= 28 || std::abs(picture.y - y) >= 28);
            if (quiet)
                return CPoint(x, y);
        }
    return std::nullopt;
}

std::optional<MiniMapPlace> FindOnMiniMap(const std::vector<int>& provinces)
{
    CGameMapBase::SetMapWindow(CRect(0, 0, kMapWidth, kMapHeight));
    CGameMapBase::nZoomLevel = 2;
    CMiniMap miniMap;
    const int w = CMiniMap::nBitmapWidth, h = CMiniMap::nBitmapHeight;
    // Both sizes are divisors below.
    if (w <= 0 || h <= 0)
        return std::nullopt;
    for (int target : provinces) {
        const CPoint world = ProvinceOf(target)._UnitPoint;
        // Rounds to a whole mini-map pixel and back, so the focus is the one that pixel stands
        // for, not the unit point itself. Were w 260, world x 10000 would give a = 86 and a focus
        // at 9907.
        const int a = world.x * w / 29952, b = world.y * h / 11520;
        CGameMapBase::SetFocus(a * 29952 / w, b * 11520 / h);
        if (const auto click = QuietPointIn({target}, 400, 200, 1100, 800)) {
            MiniMapPlace place;
            place.miniMap = CPoint(CMiniMap::kLeft + a, CMiniMap::kTop + b);
            place.click = *click;
            place.province = target;
            return place;
        }
    }
    return std::nullopt;
}

std::optional<WarPlaces> FindWarPlaces(const std::string& tag)
{
    // The world is reset on return, so only numbers and points leave this function, no province
    // references.
    const LoadedSample sample(tag);
    if (!sample.Started())
        return std::nullopt;
    WarPlaces places;
    const CQZCountryID me = places.me = CCountryDB::TagToID(tag.c_str());
    CGameMapBase::SetMapWindow(CRect(0, 0, kMapWidth, kMapHeight));
    CGameMapBase::nZoomLevel = 2;
    const CPoint centre = CGameMap::GetCenterPoint(gpPlayer->GetCapitalProvince()->GetNumber());
    CGameMapBase::SetFocus(centre.x, centre.y);
    CGameMap::SetColorCoding(me, 0);
    gpPlayer->GenerateFogOfWar();

    // What the fog hides, and our armies' provinces with their neighbours.
    std::vector<int> fogged, armies;
    for (int n = 1; n < kProvinceCount; ++n)
        if (!ProvinceOf(n)._bViewable && ProvinceOf(n).IsLand())
            fogged.push_back(n);
    // A province may enter the list several times, which is harmless as it only serves for
    // membership.
    for (CQZUnit* unit : gpPlayer->_UnitList) {
        if (!unit->isLandUnit() || unit->_nLocation <= 0)
            continue;
        const CProvince& p = ProvinceOf(unit->_nLocation);
        armies.push_back(p._nNumber);
        for (int i = 0; i < p._nNeighborTableSize; ++i)
            if (ProvinceOf(p._pNeighbors[i].province)._bViewable)
                armies.push_back(p._pNeighbors[i].province);
    }
    // Clear of the side panel, the console and the message log.
    const auto fog = QuietPointIn(fogged, 320, 340, 1240, 980);
    // Both home points must be found before FindOnMiniMap moves the focus away from the capital.
    const auto clear = QuietPointIn(armies, 320, 340, 1240, 980);
    if (!fog || !clear)
        return std::nullopt;
    places.fogged = *fog;
    places.clear = *clear;

    // Foreign land we may declare war on, bordering ours first.
    std::vector<int> bordering, foreign;
    for (int n = 1; n < kProvinceCount; ++n) {
        const CProvince& p = ProvinceOf(n);
        const CQZCountryID owner = p.GetOwner();
        if (!p.IsLand() || owner == 0 || owner == me || !gpPlayer->CanWeDeclareWar(owner, false) ||
            gpPlayer->DoWeHaveTruce(owner))
            continue;
        bool borders = false;
        for (int i = 0; i < p._nNeighborTableSize; ++i)
            borders = borders || ProvinceOf(p._pNeighbors[i].province).GetOwner() == me;
        (borders ? bordering : foreign).push_back(n);
    }
    // FindOnMiniMap takes the first province that works, so order is preference: bordering {7, 9}
    // and foreign {2, 5} give {7, 9, 2, 5}.
    foreign.insert(foreign.begin(), bordering.begin(), bordering.end());
    const std::optional<MiniMapPlace> place = FindOnMiniMap(foreign);
    if (!place)
        return std::nullopt;
    places.miniMap = place->miniMap;
    places.click = place->click;
    places.enemy = ProvinceOf(place->province).GetOwner();
    return places;
}

} // namespace road
