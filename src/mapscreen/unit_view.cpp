/*
 * Keeps one set of map pictures per unit in a table keyed by serial number, and draws, animates
 * and hit-tests them. UnitView makes an entry on first use and has Follow copy the unit's present
 * state into it, while the flag, figure and rectangle tests only look an entry up. Drawing starts
 * in DrawUnits, which takes the four stack positions in turn and shows either figures with flags
 * and bars, or counters, as the settings say. Drawing also leaves flags, bars and counters where
 * the later hit tests look for them, so those tests answer for the last drawing.
 */
#include "mapscreen/unit_view.h"

#include "country/country.h"
#include "engine/settings.h"
#include "mapscreen/country_view.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/province_sprite.h"
#include "military/country_relations.h"
#include "military/division.h"
#include "military/unit.h"
#include "ui/display_list.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/palette.h"
#include "ui/video.h"
#include "world/province.h"

#include <cstdio>
#include <unordered_map>
#include <vector>

namespace {

// These counts must match the number of pictures side by side in the strip files, because
// LoadStrip divides the image width by them.
constexpr int kCounterFrames = 25;
constexpr int kDirectionFrames = 8;
constexpr int kSizeFrames = 3;
// The most units whose flags a stack shows.
constexpr int kMostFlags = 9;
constexpr int kNotDrawnY = -(1 << 20);

// The picture as a strip of frames showing the first. Unlike SetTotalFrames it draws nothing
// from the shared generator, so making units leaves every machine's draws alone.
void LoadStrip(CSpriteWorld& sprite, const char* file, int frames)
{
    sprite.AllocateBitmap(file);
    sprite._nTotalFrames = frames;
    // Integer division: a strip 100 wide with 8 frames gives 12 per frame and leaves 4 columns
    // over. An image that did not load gives width 0, and the hit tests check _pImage before they
    // ask such a sprite.
    sprite._nFrameWidth = sprite._pImage != nullptr ? sprite._pImage->GetWidth() / frames : 0;
    sprite.SetFrame(0);
}

int32_t Viewer()
{
    return GetLocalPlayerCountry();
}

bool Sees(const CQZUnit& unit)
{
    return unit.ShowFor(Viewer());
}

bool Selected(const CQZUnit& unit)
{
    return unit._bSelected;
}

// The units of the list in that position, tail first.
std::vector<CQZUnit*> InPosition(const CQZUnitList& list, int position)
{
    // The order matters to the drawing: the list's head comes last in the result, so it is painted
    // over the others.
    std::vector<CQZUnit*> units;
    for (auto it = list.Tail(); it; --it) {
        if ((*it)->_nStackPosition == position)
            units.push_back(*it);
    }
    return units;
}

} // namespace

CUnitView::CUnitView(const CQZUnit& unit)
    : _Bar(&unit), _pLargeCounter(std::make_unique<CSpriteWorld>(
                       unit.isNavalUnit() ? "gfx\\navy.bmp" : "gfx\\army.bmp"))
{
    LoadStrip(_Counter, "gfx\\map\\counter_strip.bmp", kCounterFrames);
    LoadStrip(_DirectionCounter, "gfx\\map\\direction_counter.bmp", kDirectionFrames);
    LoadStrip(_SizeCounter, "gfx\\map\\counter_size.bmp", kSizeFrames);
    // Far above the world until they are first drawn, so that nothing picks them.
    _Flag.MoveTo(0, kNotDrawnY);
    // The direction and size strips can stay where they are, since no hit test reads their
    // position.
    _Counter.MoveTo(0, kNotDrawnY);
}

void CUnitView::Follow(const CQZUnit& unit)
{
    _Sprite.MoveTo(unit._MapPosition.x, unit._MapPosition.y);
    CPalette* palette = nullptr;
    if (const CQZCountry* country = CountryByNumber(unit._nPaletteCountry))
        palette = CCountryView::GetCounterPalette(*country);
    const UnitSpriteDescriptor wanted{unit._nPictureType, unit._nNationality, unit._nAction,
                                      unit._nDirection, unit._nPictureLevel};
    // _Keys holds what the unit asked for, not what the fallbacks below settled on. If nationality
    // 7 has no picture and ends as 195, the next call still compares 7 with 7 and leaves the
    // running animation alone. The starting keys of -1 make the first call differ for a real unit.
    if (!(wanted == _Keys) || palette != _pKeyedPalette) {
        _Keys = wanted;
        _pKeyedPalette = palette;
        _Sprite.SetPalette(palette);
        _Sprite.SetAll(wanted.nationality, wanted.type, wanted.action, wanted.direction,
                       wanted.level);
        // Keys without a picture fall back: a fleet to the first level, then both to the
        // neutral nationality.
        if (unit.isNavalUnit() && !_Sprite.HasDesired())
            _Sprite.SetLevel(1);
        // This asks again after the level change above, so a fleet keeps its nationality if the
        // first level has a picture and loses it only when that fails too.
        if (!_Sprite.HasDesired())
            _Sprite.SetNationality(195);
    } else if (palette != nullptr) {
        // The picture's palette lies on the image it shares with other units.
        _Sprite.SetPalette(palette);
    }
    _Counter.SetFrame(unit._nCounterFrame);
    _DirectionCounter.SetFrame(unit._nDirectionFrame);
    if (unit._nBarLength != _nBarLength || unit._nBarColor != _nBarColor) {
        _nBarLength = unit._nBarLength;
        _nBarColor = unit._nBarColor;
        _Bar.ReDraw(unit._nBarLength, static_cast<StatusBarColor>(unit._nBarColor));
    }
    // The unit's load count is compared, not the file name, so a change of flag shows only if the
    // count changes with it. A unit whose count is still 0 has no flag image yet.
    if (_nFlagLoads != unit._nFlagLoads) {
        _nFlagLoads = unit._nFlagLoads;
        LoadStrip(_Flag, unit._FlagFile.c_str(), kFlagFrames);
    }
}

namespace {

// Keyed by the unit's serial, so that a unit made where another was freed starts afresh.
// Never freed: pictures of units that went while no view listened stay till the end.
std::unordered_map<uint64_t, std::unique_ptr<CUnitView>>& Views()
{
    static auto* views = new std::unordered_map<uint64_t, std::unique_ptr<CUnitView>>;
    return *views;
}

// Unlike UnitView this neither makes an entry nor brings it up to date, so callers get null for a
// unit that was never shown and otherwise the state of the last Follow.
CUnitView* FindView(const CQZUnit& unit)
{
    auto it = Views().find(unit._nSerial);
    return it != Views().end() ? it->second.get() : nullptr;
}

} // namespace

CUnitView& UnitView(const CQZUnit& unit)
{
    // The table holds pointers, so the returned reference stays good while other units' entries
    // are added. DrawUnitStack relies on this when it keeps one sprite and asks for more views.
    // ForgetUnitView for the same unit ends it.
    std::unique_ptr<CUnitView>& view = Views()[unit._nSerial];
    if (view == nullptr)
        view = std::make_unique<CUnitView>(unit);
    view->Follow(unit);
    return *view;
}

void ForgetUnitView(const CQZUnit& unit)
{
    Views().erase(unit._nSerial);
}

bool UnitFlagHit(const CQZUnit& unit, CPoint screen)
{
    CUnitView* view = FindView(unit);
    return view != nullptr && view->_Flag._pImage != nullptr &&
           view->_Flag.Within(screen.x, screen.y);
}

bool UnitFigureHit(const CQZUnit& unit, CPoint screen, bool counters)
{
    CUnitView* view = FindView(unit);
    if (view == nullptr)
        return false;
    // The counter is tested where DrawUnitStackCounters last put it, which includes the stack
    // offset.
    if (counters)
        return view->_Counter._pImage != nullptr && view->_Counter.Within(screen.x, screen.y);
    // The figure is first moved to the unit's present point, because the unit may have moved since
    // the last Follow.
    view->_Sprite.MoveTo(unit._MapPosition.x, unit._MapPosition.y);
    return view->_Sprite.Within(screen.x, screen.y);
}

bool UnitIntersects(const CQZUnit& unit, const CRect& screen, bool counters)
{
    CUnitView* view = FindView(unit);
    if (view == nullptr)
        return false;
    if (counters)
        return view->_Counter._pImage != nullptr &&
               view->_Counter.Intersecting(screen.left, screen.top, screen.right, screen.bottom);
    CSpriteWorld& picture = view->_Sprite.GetPicture();
    picture.MoveTo(unit._MapPosition.x, unit._MapPosition.y);
    return picture._pImage != nullptr &&
           picture.Intersecting(screen.left, screen.top, screen.right, screen.bottom);
}

CFadingProvinceSprite* LeaveFadingUnit(const CQZUnit& unit)
{
    constexpr int kFadeTicks = 180;
    constexpr int kFadePriority = 401;
    if (gpDisplayList == nullptr ||
        (gpSettings != nullptr && gpSettings->GetRecord().unitCounters != 0))
        return nullptr;
    // UnitView rather than FindView: it brings the figure up to date and makes one if the unit was
    // never drawn. The keys copied below are those left after Follow's fallbacks, so the fading
    // picture matches the one the map showed.
    const CUnitSprite& figure = UnitView(unit)._Sprite;
    auto* fading = new CFadingProvinceSprite(unit._nLocation, kFadeTicks);
    fading->SetPalette(figure._pPalette);
    fading->SetAll(figure._nNationality, figure._nType, figure._nAction, figure._nDirection,
                   figure._nLevel);
    const CPoint at = figure.GetPosition();
    fading->MoveTo(at.x, at.y);
    fading->GetPicture()._nTicksPerFrame = 0;
    gpDisplayList->Add(fading, kFadePriority, 0);
    return fading;
}

// --- the path arrows ---

void MakeUnitArrows(const CQZUnit& unit)
{
    CUnitView& view = UnitView(unit);
    if (view._pArrows == nullptr)
        view._pArrows = std::make_unique<CQZArrow2>(&unit);
    // The old path must go before the new start point is added, since AddPoint appends. For a unit
    // that is not selected, AddUnitArrows returns early, which leaves a hidden arrow holding only
    // the start.
    view._pArrows->Hide();
    view._pArrows->Clear();
    const CPoint start = view._Sprite.GetPosition();
    view._pArrows->AddPoint(start, false);
    AddUnitArrows(unit, unit._Path);
}

void AddUnitArrows(const CQZUnit& unit, const CList<int>& provinces)
{
    CUnitView* view = FindView(unit);
    // Points are appended to whatever the arrow already holds, so a path can be extended by
    // further calls, but only after MakeUnitArrows has made the arrow.
    if (view == nullptr || view->_pArrows == nullptr || !unit._bSelected)
        return;
    const bool fleet = unit.isNavalUnit();
    for (int number : provinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        // A fleet bound for a land province ends at its port; an army going to the same province
        // is led to the unit point.
        const bool port = fleet && province->IsLand() && province->_pPort != nullptr;
        view->_pArrows->AddPoint(port ? province->_pPort->_Position : province->_UnitPoint, true);
    }
    view->_pArrows->Calc();
    view->_pArrows->Show(true);
}

void HideCurrentUnitArrow(const CQZUnit& unit)
{
    if (CUnitView* view = FindView(unit); view != nullptr && view->_pArrows != nullptr)
        view->_pArrows->RemoveFirstPoint();
}

void DestroyUnitArrows(const CQZUnit& unit)
{
    CUnitView* view = FindView(unit);
    if (view == nullptr || view->_pArrows == nullptr)
        return;
    // The arrow object itself is kept, and the next MakeUnitArrows fills it again.
    view->_pArrows->Hide();
    view->_pArrows->Clear();
}

void HideUnitArrows(const CQZUnit& unit)
{
    if (CUnitView* view = FindView(unit); view != nullptr && view->_pArrows != nullptr)
        view->_pArrows->Hide();
}

// --- the lists ---

int DrawUnitFlags(const CQZUnitList& list, int position, bool highlight, bool flagsOnly,
                  bool* selectedPresent)
{
    const std::vector<CQZUnit*> units = InPosition(list, position);
    // Starts at the full number of units in the position and falls by one per unit, so it serves
    // both as the limit check and as the slot that places each flag.
    int n = static_cast<int>(units.size());
    int drawn = 0;
    bool retreatShown = false;
    // The whole list is searched, not just this position. The caller's flag is only ever set to
    // true, so it must start as false.
    for (CQZUnit* unit : list) {
        if (Selected(*unit) && selectedPresent != nullptr)
            *selectedPresent = true;
    }
    for (CQZUnit* unit : units) {
        // Only the first pass can meet this, as n falls afterwards: a position with ten units
        // shows no flags at all, not the first nine.
        if (n > kMostFlags)
            break;
        if (Sees(*unit) && !(unit->_bRetreatFlag && retreatShown)) {
            retreatShown = retreatShown || unit->_bRetreatFlag;
            CUnitView& view = UnitView(*unit);
            const CPoint at = view._Sprite.GetPosition();
            // Slots fan out to both sides of 6: n = 1, 2, 3, 4, 5 give 6, 12, 0, 18, -6. The last
            // unit handled has n = 1 and so lies in the middle, on top.
            int dx = n % 2 != 0 ? 6 - 6 * (n / 2) : 6 + 6 * (n / 2);
            int dy = flagsOnly ? 32 : 38;
            // The same shift of 15 left and 25 up that DrawUnitStack gives a highlighted figure;
            // the two must change together.
            if (highlight) {
                dx -= 15;
                dy += 25;
            }
            // Halved after the highlight is added, so a highlighted port flag is raised (38 + 25)
            // / 2 = 31 and a plain one 19.
            if (unit->_bPortFlag)
                dy /= 2;
            view._Flag.MoveTo(at.x + dx, at.y - dy);
            // The palettes are the drawing's: looked up only when a flag is drawn.
            view._Flag.SetLocalPalette(CPalette::FindPalette(
                unit->_bRetreatFlag ? "flag_palette.bmp" : "flag palette.bmp"));
            view._Flag.Draw(0);
            ++drawn;
        }
        // Counts down for units that were skipped as well, so an unseen unit leaves its slot empty
        // and the others keep their places.
        --n;
    }
    return drawn;
}

int DrawUnitStack(const CQZUnitList& list, int position, bool highlight, bool flagsOnly)
{
    bool selectedPresent = false;
    // Flags go first so that the figure is painted over them. The call also reports a selection
    // anywhere in the list, which decides below whether bars are drawn.
    DrawUnitFlags(list, position, highlight, flagsOnly, &selectedPresent);
    const std::vector<CQZUnit*> units = InPosition(list, position);
    CQZUnit* shown = nullptr;
    for (CQZUnit* unit : units) {
        if (!Sees(*unit))
            continue;
        // Takes the first visible unit from the tail, then gives way once to the first selected
        // one; later selected units do not replace it.
        if (shown == nullptr || (!Selected(*shown) && Selected(*unit)))
            shown = unit;
    }
    if (shown == nullptr)
        return 0;
    CUnitSprite& sprite = UnitView(*shown)._Sprite;
    CPoint at = sprite.GetPosition();
    if (!flagsOnly) {
        if (highlight) {
            sprite.MoveTo(at.x - 15, at.y - 25);
            sprite.Draw(0);
            // Put back at once, because the sprite's position is the unit's place for flags,
            // arrows and hit tests.
            sprite.MoveTo(at.x, at.y);
        } else {
            sprite.Draw(0);
        }
        CFont* font = gpPlayer != nullptr ? gpPlayer->_pTextFont : nullptr;
        if (CGameMapBase::nZoomLevel == 0 && !highlight && font != nullptr &&
            CDrawable::pBackBuffer != nullptr) {
            char text[16];
            // The number covers the whole position, not just the unit whose figure is shown.
            std::snprintf(text, sizeof text, "%d", UnitGraphicalSize(list, position));
            const CPoint screen = CGameMapBase::WorldToScreen(CPoint(at.x + 6, at.y - 6));
            CRect box(screen.x - 1, screen.y, screen.x + font->Length(text) + 1,
                      screen.y + font->GetCellHeight());
            CDrawable::pBackBuffer->HalfIntensity(&box);
            font->Print(text, screen.x, screen.y, CDrawable::pBackBuffer, 0xFFFF);
        }
    }
    int y = at.y + 8;
    bool first = true;
    for (CQZUnit* unit : units) {
        if (!Sees(*unit))
            continue;
        if (first && unit->isNavalUnit()) {
            const CProvince* province = unit->GetProvince();
            // The first visible unit sets the start height for all bars of the stack: 5 below the
            // point for a fleet in a province with a port, 18 for one without, and 8 for armies.
            y = at.y + (province != nullptr && province->HasPort() ? 5 : 18);
        }
        first = false;
        CQZUnitStatusBar& bar = UnitView(*unit)._Bar;
        // The bar is placed even when nothing is selected and it is not drawn, since
        // UnitStatusBarAt and DrawSelectedUnits read its position.
        bar.MoveTo(at.x, y);
        if (selectedPresent) {
            bar.Draw(0);
            if (Selected(*unit) && gpPlayer != nullptr && gpPlayer->_pSelectionMarker != nullptr) {
                gpPlayer->_pSelectionMarker->MoveTo(at.x, y);
                gpPlayer->_pSelectionMarker->Draw(0);
            }
        }
        y += bar.GetHeight() + 1;
    }
    return 0;
}

int DrawUnitStackCounters(const CQZUnitList& list, int position, bool, bool selectedOnly)
{
    int offset = 0;
    int drawn = 0;
    for (CQZUnit* unit : InPosition(list, position)) {
        if (!Sees(*unit) || (selectedOnly && !Selected(*unit)))
            continue;
        CUnitView& view = UnitView(*unit);
        const CPoint at = view._Sprite.GetPosition();
        const int x = at.x - offset;
        const int y = at.y - offset;
        // Grows only for counters that are drawn, so hidden units leave no gap: three visible ones
        // lie at 0, -4 and -8 on both axes.
        offset += 4;
        const CQZCountry* owner = CountryByNumber(unit->_nOwner);
        view._Counter.SetLocalPalette(owner != nullptr ? CCountryView::GetCounterPalette(*owner)
                                                       : nullptr);
        view._Counter.MoveTo(x, y);
        view._Counter.Draw(0);
        if (unit->isReallyMoving()) {
            view._DirectionCounter.MoveTo(x, y);
            view._DirectionCounter.Draw(0);
        }
        if (!unit->_Divisions.IsEmpty()) {
            const int size = unit->_Divisions.GetSize();
            // One division gives frame 0, two or three give frame 1, four or more give frame 2,
            // the last that kSizeFrames allows.
            view._SizeCounter.SetFrame(size <= 1 ? 0 : size <= 3 ? 1 : 2);
            view._SizeCounter.SetLocalPalette(CPalette::FindPalette("counter.bmp"));
            view._SizeCounter.MoveTo(x, y - 3);
            view._SizeCounter.Draw(0);
        }
        // The cast holds only because isNavalUnit is tested first in the same condition.
        if (unit->isNavalUnit() && static_cast<CQZNavalUnit*>(unit)->HasTroopsOn() &&
            gpPlayer != nullptr && gpPlayer->_pLoadedMarker != nullptr) {
            gpPlayer->_pLoadedMarker->MoveTo(x, y);
            gpPlayer->_pLoadedMarker->Draw(0);
        }
        ++drawn;
    }
    return drawn;
}

int DrawUnits(const CQZUnitList& list, CQZDrawType, bool flagsOnly)
{
    const bool counters = gpSettings != nullptr && gpSettings->GetRecord().unitCounters != 0;
    // Later positions are painted over earlier ones, so attackers end on top. With counters on,
    // flagsOnly is passed as selectedOnly and limits the drawing to selected units.
    for (int position : {kStackStanding, kStackMoving, kStackDefender, kStackAttacker}) {
        if (counters)
            DrawUnitStackCounters(list, position, false, flagsOnly);
        else
            DrawUnitStack(list, position, false, flagsOnly);
    }
    return 0;
}

void AnimateUnits(const CQZUnitList& list, CQZEvent* event)
{
    for (auto it = list.Tail(); it; --it) {
        CQZUnit* unit = *it;
        CUnitView& view = UnitView(*unit);
        view._Flag.Update(event);
        view._Sprite.Update(event);
        if (unit->isNavalUnit()) {
            // Armies aboard are kept in the fleet's own list and not in the province's, so the
            // outer loop would miss them.
            for (CQZUnit* army : *static_cast<CQZNavalUnit*>(unit)->_pArmies) {
                CUnitView& aboard = UnitView(*army);
                aboard._Flag.Update(event);
                aboard._Sprite.Update(event);
            }
        }
    }
}

void AnimateUnitViews(CQZEvent* event)
{
    // Works on the table without the units, so nothing is followed here. Adding an entry while
    // this runs could invalidate the loop, so an Update must not lead to UnitView for a new unit
    // or to ForgetUnitView.
    for (const auto& [serial, view] : Views()) {
        view->_Flag.Update(event);
        view->_Sprite.Update(event);
    }
}

int UnitGraphicalSize(const CQZUnitList& list, int position)
{
    int size = 0;
    for (CQZUnit* unit : list) {
        if (unit->_nStackPosition != position)
            continue;
        const CProvince* province = unit->GetProvince();
        // On land an unseen unit still counts, so the number printed there can be larger than the
        // visible units add up to.
        if (province != nullptr && !province->IsLand() && !Sees(*unit))
            continue;
        size += unit->GetUnitSize();
    }
    return size;
}

void DrawSelectedUnits(const CQZUnitList& list, CQZDrawType, CQZSelectedUnitList& selection,
                       CSpriteWorld* marker)
{
    if (marker == nullptr)
        return;
    for (CQZUnit* unit : list) {
        if (!selection.Contains(unit) || !Sees(*unit) ||
            !CGameMap::IsProvinceShown(unit->_nLocation))
            continue;
        CQZUnitStatusBar& bar = UnitView(*unit)._Bar;
        // Follow never moves the bar, so this is the place DrawUnitStack last gave it.
        const CPoint at = bar.GetPosition();
        marker->MoveTo(at.x, at.y);
        marker->Draw(0);
    }
}

CQZUnit* UnitStatusBarAt(const CQZUnitList& list, CPoint point)
{
    for (CQZUnit* unit : list) {
        if (UnitView(*unit)._Bar.Within(point.x, point.y))
            return unit;
    }
    return nullptr;
}

CQZUnit* UnitUnloadPluppAt(const CQZUnitList& list, CPoint point)
{
    for (CQZUnit* unit : list) {
        if (unit->isNavalUnit() && UnitView(*unit)._Bar.IsOverUnloadBlubb(point))
            return unit;
    }
    return nullptr;
}

void DrawSelectedUnits(const CQZSelectedUnitList& list, CQZDrawType type,
                       CQZSelectedUnitList& selection, CSpriteWorld* marker)
{
    for (CQZUnit* unit : list) {
        CQZUnitList* place = unit->GetProvinceUnitList();
        // Without the cast in the second branch the call would pick this same overload and never
        // end. Two selected units in one place mark that place's list twice, at the same points.
        if (place != nullptr && !place->IsEmpty())
            DrawSelectedUnits(*place, type, selection, marker);
        else
            DrawSelectedUnits(static_cast<const CQZUnitList&>(list), type, selection, marker);
    }
}

CQZUnit* UnitStatusBarAt(const CQZSelectedUnitList& list, CPoint point)
{
    for (CQZUnit* unit : list) {
        const CProvince* province = unit->GetProvince();
        if (province == nullptr)
            continue;
        if (CQZUnit* found = UnitStatusBarAt(province->_Units, point))
            return found;
        // Fleets in port are held in the port's list, apart from the province's units, and need a
        // search of their own.
        if (unit->isNavalUnit() && province->_pPort != nullptr) {
            if (CQZUnit* found = UnitStatusBarAt(province->_pPort->_Fleets, point))
                return found;
        }
    }
    return nullptr;
}
