/*
 * Places units on the map and draws them. SetStack turns a unit's role in its province into a
 * sprite position, and the drawing code reads that position back to set flags, counters, status
 * bars and the start of arrows around it. A unit list draws one stack position at a time, either
 * as sprites with bars or as counters, and leaves out units the local player may not see. The same
 * bar positions later serve the selection markers and the search for the unit under a point.
 */
#include "country/country.h"
#include "engine/settings.h"
#include "mapscreen/country_view.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/unit_status_bar_seam.h"
#include "military/country_relations.h"
#include "military/division.h"
#include "military/unit.h"
#include "ui/arrow.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/palette.h"
#include "ui/sprite.h"
#include "ui/video.h"
#include "world/province.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Turns a direction into a frame of the direction strip, which starts two steps later: direction 2
// is frame 0, and direction 0 is frame 6.
const int CQZUnit::DirIndex[8] = {6, 7, 0, 1, 2, 3, 4, 5};

namespace {

constexpr int kCounterFrames = 25;
constexpr int kDirectionFrames = 8;
constexpr int kSizeFrames = 3;
// The most units whose flags a stack shows.
constexpr int kMostFlags = 9;
constexpr const char* kRetreatFlag = "gfx\\map\\flags\\flag_retreat.bmp";

// The picture as a strip of frames showing the first. Unlike SetTotalFrames it draws nothing
// from the shared generator, so making units leaves every machine's draws alone.
void LoadStrip(CSpriteWorld& sprite, const char* file, int frames)
{
    // The picture must be loaded first, since the frame width is taken from it: 250 pixels in 25
    // frames make 10 each. A missing picture gives a width of 0.
    sprite.AllocateBitmap(file);
    sprite._nTotalFrames = frames;
    sprite._nFrameWidth = sprite._pImage != nullptr ? sprite._pImage->GetWidth() / frames : 0;
    sprite.SetFrame(0);
}

bool FleetInLandProvince(const CQZUnit& unit)
{
    const CProvince* province = unit.GetProvince();
    return unit.isNavalUnit() && province != nullptr && province->IsLand();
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
    std::vector<CQZUnit*> units;
    for (auto it = list.Tail(); it; --it) {
        if ((*it)->_nStackPosition == position)
            units.push_back(*it);
    }
    return units;
}

} // namespace

// The raw pointers refer to parts owned by _pMapParts, so they must not be deleted, and that
// member has to be declared ahead of them in the class. The flag gets no picture here;
// ShowRegularFlag or ShowRetreatFlag loads it.
CQZUnit::CQZUnit()
    : _pMapParts(std::make_unique<MapParts>(this)), _pSprite(&_pMapParts->sprite),
      _pStatusBar(&_pMapParts->bar), _pFlag(&_pMapParts->flag), _pCounter(&_pMapParts->counter),
      _pDirectionCounter(&_pMapParts->direction), _pSizeCounter(&_pMapParts->size)
{
    LoadStrip(*_pCounter, "gfx\\map\\counter_strip.bmp", kCounterFrames);
    LoadStrip(*_pDirectionCounter, "gfx\\map\\direction_counter.bmp", kDirectionFrames);
    LoadStrip(*_pSizeCounter, "gfx\\map\\counter_size.bmp", kSizeFrames);
    _BuiltInLeader.SetPictureName("noname");
}

// An army aboard a fleet stands where the fleet stands. A fleet in a land province uses the port's
// position if there is one; a unit with no province gets (0, 0).
CPoint CQZUnit::GetMapPoint() const
{
    const CQZUnit* standing = this;
    if (isLandUnit()) {
        if (const CQZNavalUnit* fleet = static_cast<const CQZLandUnit*>(this)->_pFleet)
            standing = fleet;
    }
    const CProvince* province = standing->GetProvince();
    if (province == nullptr)
        return CPoint(0, 0);
    if (FleetInLandProvince(*standing) && province->_pPort != nullptr)
        return province->_pPort->_Position;
    return province->_UnitPoint;
}

// Attackers go left and defenders right, with the vertical shift turned round for fleets. From a
// map point of (100, 200) an attacking army goes to (84, 216) and a defending one to (116, 184),
// while an attacking fleet goes to (84, 184). A position not listed puts the sprite at (0, 0).
void CQZUnit::SetStack(int position)
{
    _nStackPosition = position;
    const CProvince* province = GetProvince();
    CPoint at(0, 0);
    const bool fleet = isNavalUnit();
    const bool portPoint =
        FleetInLandProvince(*this) && province != nullptr && province->_pPort != nullptr;
    switch (position) {
    case kStackStanding:
        at = GetMapPoint();
        break;
    case kStackAttacker:
        at = GetMapPoint();
        at.x -= 16;
        at.y += fleet ? -16 : 16;
        break;
    case kStackDefender:
        at = GetMapPoint();
        at.x += 16;
        at.y += fleet ? 16 : -16;
        break;
    case kStackMoving:
        at = GetMapPoint();
        // A moving fleet at a port stays exactly on the port's position.
        if (!portPoint) {
            at.x -= 12;
            at.y += 12;
        }
        break;
    default:
        break;
    }
    _pSprite->MoveTo(at.x, at.y);
}

void CQZUnit::SetMovementSprite()
{
    if (!_Path.IsEmpty()) {
        const CPoint from = GetMapPoint();
        const CProvince* next = CProvince::GetProvince(GetNextProv());
        CPoint to = next != nullptr ? next->_UnitPoint : from;
        // Across the map's seam the next province lies a world's width away.
        if (std::abs(to.x - from.x) > 15000)
            to.x += to.x < from.x ? CGameMapBase::kWorldWidth : -CGameMapBase::kWorldWidth;
        _nDirection = CUnitSprite::GetDirection(from, to);
        _pSprite->SetDirection(_nDirection);
        _pSprite->SetAction(1);
        // The mask keeps the index within the eight entries of the table.
        _pDirectionCounter->SetFrame(DirIndex[_nDirection & 7]);
    } else if (!InCombat()) {
        _pSprite->SetAction(0);
        _nDirection = 10;
        _pSprite->SetDirection(10);
    }
    SetCorrectSprite();
}

// Takes morale as a fraction. The bounds belong to the lower band: exactly 0.8 gives 1, and 0.2 or
// less gives 4.
int CQZUnit::GetMoraleColor(float morale)
{
    if (morale > 0.8f)
        return 0;
    if (morale > 0.6f)
        return 1;
    if (morale > 0.4f)
        return 2;
    if (morale > 0.2f)
        return 3;
    return 4;
}

void CQZUnit::RefreshStatusBar()
{
    // A strength of 1500 gives a length of 75, and from 2000 up the bar stays at 100. Elan is
    // scaled to the fraction GetMoraleColor expects: 65 becomes 0.65, which is colour 1.
    const int length = std::min(100, static_cast<int>(GetTotalStrength() / 20));
    _pStatusBar->ReDraw(length, GetMoraleColor(GetAverageElan() * 0.01f));
}

void CQZUnit::ShowRegularFlag()
{
    const char* file = CQZCountry::GetFlagName(GetController());
    // The picture is loaded again only if the file differs or the retreat flag is showing, so this
    // is cheap to call often.
    if (!_bRetreatFlag && _FlagFile == file)
        return;
    _bRetreatFlag = false;
    _FlagFile = file;
    LoadStrip(*_pFlag, file, kFlagFrames);
}

void CQZUnit::ShowRetreatFlag()
{
    _bRetreatFlag = true;
    _FlagFile = kRetreatFlag;
    LoadStrip(*_pFlag, kRetreatFlag, kFlagFrames);
}

void CQZUnit::Retreat(int)
{
    // Only the first call of a retreat loads the flag. The state lasts until DailyUpdate ends the
    // retreat.
    if (!_bRetreating)
        ShowRetreatFlag();
    _bRetreating = true;
}

void CQZUnit::Selected()
{
    _bSelected = true;
    if (!_Path.IsEmpty())
        CreateArrows();
}

void CQZUnit::Deselected()
{
    _bSelected = false;
    // The arrows are hidden but kept, and CreateArrows fills them anew at the next selection.
    if (_pArrows != nullptr)
        _pArrows->Hide();
    // A lent unit leaves the selection of the country it serves.
    const int32_t controller = GetController();
    if (controller != _nOwner && controller == Viewer()) {
        if (CQZCountry* country = CountryByNumber(controller))
            country->DeselectUnit(this);
    }
}

void CQZUnit::CreateArrows()
{
    if (!_bSelected)
        return;
    if (_pArrows == nullptr)
        _pArrows = std::make_unique<CQZArrow2>(this);
    // The old points are cleared first, so calling this again replaces the arrows and does not
    // lengthen them. The line starts at the sprite and not at the province's point, so it includes
    // the shift made by SetStack.
    _pArrows->Hide();
    _pArrows->Clear();
    const CPoint start = _pSprite->GetPosition();
    _pArrows->AddPoint(start, false);
    AddArrows(_Path);
}

// Adds to the points already there, so CreateArrows must have set the start. Provinces that cannot
// be found are left out, and the arrows are calculated once all the points are in.
void CQZUnit::AddArrows(const CList<int>& provinces)
{
    if (_pArrows == nullptr || !_bSelected)
        return;
    const bool fleet = isNavalUnit();
    for (int number : provinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        const bool port = fleet && province->IsLand() && province->_pPort != nullptr;
        _pArrows->AddPoint(port ? province->_pPort->_Position : province->_UnitPoint, true);
    }
    _pArrows->Calc();
    _pArrows->Show(true);
}

void CQZUnit::HideCurrentArrow()
{
    if (_pArrows != nullptr)
        _pArrows->RemoveFirstPoint();
}

void CQZUnit::DestroyArrows()
{
    if (_pArrows == nullptr)
        return;
    _pArrows->Hide();
    _pArrows->Clear();
}

// --- armies and fleets ---

void CQZLandUnit::SetCorrectSprite()
{
    // 195 is the fallback nationality: it serves when the controller is not found, and again below
    // when the sprite has nothing for the chosen nationality, level and type.
    int32_t nationality = 195;
    if (const CQZCountry* controller = CountryByNumber(GetController()))
        nationality = controller->GetUnitNationality();
    _nNationality = nationality;
    _pSprite->SetNationality(nationality);
    // The first division in the list decides an army's counter; for a fleet it is the last.
    const int type = _Divisions.IsEmpty() ? 0 : (*_Divisions.Head())->_nType;
    _pCounter->SetFrame(type);
    _pSprite->SetLevel(1);
    _pSprite->SetType(0);
    if (!_pSprite->HasDesired()) {
        _nNationality = 195;
        _pSprite->SetNationality(195);
    }
}

void CQZNavalUnit::SetCorrectSprite()
{
    int32_t nationality = 195;
    // A fleet keeps its owner's nationality even when another country controls it, unlike an army.
    if (const CQZCountry* owner = CountryByNumber(_nOwner))
        nationality = owner->GetUnitNationality();
    _nNationality = nationality;
    _pSprite->SetNationality(nationality);
    int type = 12;
    int frame = 11;
    if (!_Divisions.IsEmpty()) {
        const int last = (*_Divisions.Tail())->_nType;
        frame = last;
        // Maps a division type to a sprite type: type 7 gives 2, for instance. A number outside
        // the table leaves the sprite type at 12, while the counter still gets the raw number as
        // its frame.
        static const int kTypes[25] = {12, 12, 12, 12, 1, 1, 1, 2, 2, 2,  2,  2, 2,
                                       1,  1,  1,  3,  4, 5, 6, 8, 9, 10, 11, 12};
        if (last >= 0 && last < 25)
            type = kTypes[last];
    }
    _pSprite->SetType(type);
    _pCounter->SetFrame(frame);
    // The fallback has two steps: first level 1 with the same nationality, and only if that is
    // missing too, nationality 195.
    if (!_pSprite->HasDesired()) {
        _pSprite->SetLevel(1);
        if (!_pSprite->HasDesired()) {
            _nNationality = 195;
            _pSprite->SetNationality(195);
        }
    }
}

// --- the lists ---

int CQZUnitList::DrawFlags(int position, bool highlight, bool flagsOnly)
{
    const std::vector<CQZUnit*> units = InPosition(*this, position);
    int n = static_cast<int>(units.size());
    int drawn = 0;
    bool retreatShown = false;
    // This looks at the whole list and not just at one position, so a selected unit anywhere in it
    // makes DrawStack show the bars.
    for (CQZUnit* unit : *this) {
        if (Selected(*unit))
            _nSelectedPresent = 1;
    }
    for (CQZUnit* unit : units) {
        // As n starts at the full count, a stack of ten or more draws no flags at all. Units that
        // are not seen count as well.
        if (n > kMostFlags)
            break;
        // However many units of the stack retreat, one retreat flag is drawn for them.
        if (Sees(*unit) && !(unit->_bRetreatFlag && retreatShown)) {
            retreatShown = retreatShown || unit->_bRetreatFlag;
            const CPoint at = unit->_pSprite->GetPosition();
            // The flags fan out to both sides of x + 6 as n counts down: 5 gives -6, 4 gives 18, 3
            // gives 0, 2 gives 12 and 1 gives 6. A unit that is skipped leaves its place empty.
            int dx = n % 2 != 0 ? 6 - 6 * (n / 2) : 6 + 6 * (n / 2);
            int dy = flagsOnly ? 32 : 38;
            if (highlight) {
                dx -= 15;
                dy += 25;
            }
            if (unit->_bPortFlag)
                dy /= 2;
            unit->_pFlag->MoveTo(at.x + dx, at.y - dy);
            // The palettes are the drawing's: looked up only when a flag is drawn.
            unit->_pFlag->SetLocalPalette(CPalette::FindPalette(
                unit->_bRetreatFlag ? "flag_palette.bmp" : "flag palette.bmp"));
            unit->_pFlag->Draw(0);
            ++drawn;
        }
        --n;
    }
    return drawn;
}

int CQZUnitList::DrawStack(int position, bool highlight, bool flagsOnly)
{
    // This has to be cleared before DrawFlags, which only ever sets it, and it is read further
    // down for the status bars.
    _nSelectedPresent = 0;
    DrawFlags(position, highlight, flagsOnly);
    const std::vector<CQZUnit*> units = InPosition(*this, position);
    CQZUnit* shown = nullptr;
    for (CQZUnit* unit : units) {
        if (!Sees(*unit))
            continue;
        // One sprite stands for the whole stack: the first visible unit from the tail, unless a
        // selected one follows, which then takes its place.
        if (shown == nullptr || (!Selected(*shown) && Selected(*unit)))
            shown = unit;
    }
    if (shown == nullptr)
        return 0;
    CPoint at = shown->_pSprite->GetPosition();
    if (!flagsOnly) {
        if (highlight) {
            shown->_pSprite->MoveTo(at.x - 15, at.y - 25);
            shown->_pSprite->Draw();
            // The sprite is put back after the shifted drawing, because its position is what
            // flags, counters and arrows are placed by.
            shown->_pSprite->MoveTo(at.x, at.y);
        } else {
            shown->_pSprite->Draw();
        }
        CFont* font = gpPlayer != nullptr ? gpPlayer->_pTextFont : nullptr;
        if (CGameMapBase::nZoomLevel == 0 && !highlight && font != nullptr &&
            CDrawable::pBackBuffer != nullptr) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", GetGraphicalSize(position));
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
        // The first visible unit decides where the column of bars starts: 8 below the sprite for
        // an army, and for a fleet 5 in a province with a port or 18 elsewhere.
        if (first && unit->isNavalUnit()) {
            const CProvince* province = unit->GetProvince();
            y = at.y + (province != nullptr && province->HasPort() ? 5 : 18);
        }
        first = false;
        // The bar is moved even when it is not drawn, since DrawSelected places its marker by the
        // bar's position.
        unit->_pStatusBar->MoveTo(at.x, y);
        if (_nSelectedPresent != 0) {
            unit->_pStatusBar->Draw();
            if (Selected(*unit) && gpPlayer != nullptr && gpPlayer->_pSelectionMarker != nullptr) {
                gpPlayer->_pSelectionMarker->MoveTo(at.x, y);
                gpPlayer->_pSelectionMarker->Draw(0);
            }
        }
        y += unit->_pStatusBar->_nHeight + 1;
    }
    return 0;
}

int CQZUnitList::DrawStackCounters(int position, bool, bool selectedOnly)
{
    int offset = 0;
    int drawn = 0;
    for (CQZUnit* unit : InPosition(*this, position)) {
        if (!Sees(*unit) || (selectedOnly && !Selected(*unit)))
            continue;
        const CPoint at = unit->_pSprite->GetPosition();
        const int x = at.x - offset;
        const int y = at.y - offset;
        // Each counter drawn lies 4 pixels further left and up than the one before, so the third
        // is shifted by 8. Skipped units take no step.
        offset += 4;
        const CQZCountry* owner = CountryByNumber(unit->_nOwner);
        unit->_pCounter->SetLocalPalette(owner != nullptr ? CCountryView::GetCounterPalette(*owner)
                                                          : nullptr);
        unit->_pCounter->MoveTo(x, y);
        unit->_pCounter->Draw(0);
        // A unit with a path that has not yet departed shows no direction. The frame itself was
        // chosen in SetMovementSprite.
        if (unit->isReallyMoving()) {
            unit->_pDirectionCounter->MoveTo(x, y);
            unit->_pDirectionCounter->Draw(0);
        }
        if (!unit->_Divisions.IsEmpty()) {
            const int size = unit->_Divisions.GetSize();
            // One division gives frame 0, two or three give 1, and four or more give 2.
            unit->_pSizeCounter->SetFrame(size <= 1 ? 0 : size <= 3 ? 1 : 2);
            unit->_pSizeCounter->SetLocalPalette(CPalette::FindPalette("counter.bmp"));
            unit->_pSizeCounter->MoveTo(x, y - 3);
            unit->_pSizeCounter->Draw(0);
        }
        if (unit->isNavalUnit() && static_cast<CQZNavalUnit*>(unit)->HasTroopsOn() &&
            gpPlayer != nullptr && gpPlayer->_pLoadedMarker != nullptr) {
            gpPlayer->_pLoadedMarker->MoveTo(x, y);
            gpPlayer->_pLoadedMarker->Draw(0);
        }
        ++drawn;
    }
    return drawn;
}

int CQZUnitList::Draw(CQZDrawType, bool flagsOnly)
{
    const bool counters = gpSettings != nullptr && gpSettings->GetRecord().unitCounters != 0;
    // Later positions are drawn over earlier ones, so attackers come out on top. With counters on,
    // flagsOnly is passed as selectedOnly and limits the drawing to selected units.
    for (int position : {kStackStanding, kStackMoving, kStackDefender, kStackAttacker}) {
        if (counters)
            DrawStackCounters(position, false, flagsOnly);
        else
            DrawStack(position, false, flagsOnly);
    }
    return 0;
}

CQZReturnType CQZUnitList::Update(CQZEvent* event)
{
    for (auto it = Tail(); it; --it) {
        CQZUnit* unit = *it;
        unit->_pFlag->Update(event);
        unit->_pSprite->Update(event);
        if (unit->isNavalUnit()) {
            // Armies aboard are updated through the fleet's own list, so their flags and sprites
            // keep up while they are carried.
            for (CQZUnit* army : *static_cast<CQZNavalUnit*>(unit)->_pArmies) {
                army->_pFlag->Update(event);
                army->_pSprite->Update(event);
            }
        }
    }
    return 0;
}

int CQZUnitList::GetGraphicalSize(int position) const
{
    int size = 0;
    for (CQZUnit* unit : *this) {
        if (unit->_nStackPosition != position)
            continue;
        const CProvince* province = unit->GetProvince();
        // Units out of sight are left out of the number only at sea; on land they are counted.
        if (province != nullptr && !province->IsLand() && !Sees(*unit))
            continue;
        size += unit->GetUnitSize();
    }
    return size;
}

void CQZUnitList::DrawSelected(CQZDrawType, CQZSelectedUnitList& selection, CSpriteWorld* marker)
{
    if (marker == nullptr)
        return;
    for (CQZUnit* unit : *this) {
        if (!selection.Contains(unit) || !Sees(*unit) ||
            !CGameMap::IsProvinceShown(unit->_nLocation))
            continue;
        // The marker goes where DrawStack last put the status bar, so the stack has to be drawn
        // first.
        marker->MoveTo(unit->_pStatusBar->_nX, unit->_pStatusBar->_nY);
        marker->Draw(0);
    }
}

CQZUnit* CQZUnitList::GetStatusBarAt(CPoint point) const
{
    for (CQZUnit* unit : *this) {
        if (unit->_pStatusBar->Within(point.x, point.y))
            return unit;
    }
    return nullptr;
}

CQZUnit* CQZUnitList::CheckUnloadPlupps(CPoint point) const
{
    for (CQZUnit* unit : *this) {
        if (unit->isNavalUnit() && unit->_pStatusBar->IsOverUnloadBlubb(point))
            return unit;
    }
    return nullptr;
}

void CQZSelectedUnitList::DrawSelected(CQZDrawType type, CQZSelectedUnitList& selection,
                                       CSpriteWorld* marker)
{
    for (CQZUnit* unit : *this) {
        CQZUnitList* list = unit->GetProvinceUnitList();
        // The province's list is searched for selected units; where there is none or it is empty,
        // the selection itself is walked.
        if (list != nullptr && !list->IsEmpty())
            list->DrawSelected(type, selection, marker);
        else
            CQZUnitList::DrawSelected(type, selection, marker);
    }
}

CQZUnit* CQZSelectedUnitList::GetStatusBarAt(CPoint point) const
{
    for (CQZUnit* unit : *this) {
        const CProvince* province = unit->GetProvince();
        if (province == nullptr)
            continue;
        // The search covers all units in the province of each selected unit, so the one found need
        // not be selected. Fleets in port are kept in the port's own list, which is tried next.
        if (CQZUnit* found = province->_Units.GetStatusBarAt(point))
            return found;
        if (unit->isNavalUnit() && province->_pPort != nullptr) {
            if (CQZUnit* found = province->_pPort->_Fleets.GetStatusBarAt(point))
                return found;
        }
    }
    return nullptr;
}

CQZUnit* CQZSelectedUnitList::CheckUnloadPlupps(CPoint point) const
{
    for (CQZUnit* unit : *this) {
        if (unit->isNavalUnit() && unit->_pStatusBar->IsOverUnloadBlubb(point))
            return unit;
    }
    return nullptr;
}

bool CQZSelectedUnitList::CanSelect(const CQZUnit* unit) const
{
    if (unit == nullptr)
        return false;
    const int32_t player = Viewer();
    const CQZCountry* owner = CountryByNumber(unit->_nOwner);
    // The player may select units it owns, units it controls, and those of a country whose
    // _bControl entry for the player is set. The check for a player above 0 comes before that
    // number is used as an index.
    const bool mine = unit->_nOwner == player || unit->GetController() == player ||
                      (owner != nullptr && player > 0 && owner->_bControl[player] != 0);
    if (!mine)
        return false;
    const bool adding = CInput::_isShift || (gpPlayer != nullptr && gpPlayer->IsTrulyDragBoxing());
    if (IsEmpty() || !adding)
        return true;
    // Armies and fleets are not mixed: with an army selected, a fleet is refused while shift is
    // held or a box is dragged. The first unit stands for the kind of the whole selection.
    return (*Head())->isLandUnit() == unit->isLandUnit();
}
