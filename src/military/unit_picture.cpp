/*
 * Works out how a unit looks on the map and tells GameView about its arrows. GetMapPoint finds the
 * point where the unit stands, SetStack shifts it for combat or movement, and SetMovementSprite
 * turns the next step of the path into a heading before SetCorrectSprite sets nationality and
 * counter frame. A flag change sets _FlagFile and counts up _nFlagLoads, and arrows are made or
 * added only while the unit is selected.
 */
#include "country/country.h"
#include "engine/game_view.h"
#include "engine/player_session.h"
#include "military/country_relations.h"
#include "military/division.h"
#include "military/unit.h"
#include "world/province.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Maps a direction to its frame as (direction + 6) modulo 8, so direction 2, due east, is frame 0.
const int CQZUnit::DirIndex[8] = {6, 7, 0, 1, 2, 3, 4, 5};

namespace {

constexpr int kCounterFrames = 25;
// The world map's width in world pixels.
constexpr int kWorldWidth = 29952;
constexpr const char* kRetreatFlag = "gfx\\map\\flags\\flag_retreat.bmp";

// Each machine counts its own: the pictures are its own too.
uint64_t gUnitSerials = 0;

bool FleetInLandProvince(const CQZUnit& unit)
{
    const CProvince* province = unit.GetProvince();
    return unit.isNavalUnit() && province != nullptr && province->IsLand();
}

// A counter strip keeps its frame when asked for one it does not have.
void SetCounterFrame(int& current, int frame)
{
    if (frame >= 0 && frame < kCounterFrames)
        current = frame;
}

} // namespace

CQZUnit::CQZUnit() : _nSerial(++gUnitSerials)
{
    _BuiltInLeader.SetPictureName("noname");
}

int CQZUnit::GetDirection(CPoint from, CPoint to)
{
    float angle = std::atan2(static_cast<float>(from.y - to.y), static_cast<float>(to.x - from.x));
    if (angle < 0)
        angle += 2 * 3.14159265f;
    // The factor is 16 divided by two pi, so v runs from 0 to 16 and each direction spans two
    // units. A target straight above gives a quarter turn, v = 4 and direction 0; one straight to
    // the left gives v = 8 and direction 6.
    const float v = angle * 2.546479f;
    constexpr struct {
        float low, high;
        int direction;
    } kSectors[] = {{1, 3, 1},  {3, 5, 0},   {5, 7, 7},  {7, 9, 6},
                    {9, 11, 5}, {11, 13, 4}, {13, 15, 3}};
    for (const auto& sector : kSectors) {
        if (v >= sector.low && v <= sector.high)
            return sector.direction;
    }
    // East lies on both sides of zero, below 1 and above 15, so no single sector holds it. Two
    // equal points also end here, as their angle is 0.
    return 2;
}

// An army aboard takes its fleet's place, and a fleet in a land province stands at the port if
// there is one. A unit in no province gets (0, 0).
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

void CQZUnit::SetStack(int position)
{
    _nStackPosition = position;
    const CProvince* province = GetProvince();
    CPoint at(0, 0);
    const bool fleet = isNavalUnit();
    const bool portPoint =
        FleetInLandProvince(*this) && province != nullptr && province->_pPort != nullptr;
    // The two sides of a battle shift to opposite corners, and fleets use the other diagonal from
    // armies. Around (100, 200) an attacking army stands at (84, 216) and a defending one at (116,
    // 184), while an attacking fleet stands at (84, 184). A position not listed gives (0, 0).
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
        if (!portPoint) {
            at.x -= 12;
            at.y += 12;
        }
        break;
    default:
        break;
    }
    _MapPosition = at;
}

void CQZUnit::SetMovementSprite()
{
    if (!_Path.IsEmpty()) {
        const CPoint from = GetMapPoint();
        const CProvince* next = CProvince::GetProvince(GetNextProv());
        CPoint to = next != nullptr ? next->_UnitPoint : from;
        // Across the map's seam the next province lies a world's width away.
        if (std::abs(to.x - from.x) > 15000)
            to.x += to.x < from.x ? kWorldWidth : -kWorldWidth;
        // For a step over the seam from x 100 to x 29900, the target has become -52 by now, so the
        // unit faces the short way, west.
        _nDirection = GetDirection(from, to);
        _nAction = 1;
        _nDirectionFrame = DirIndex[_nDirection & 7];
    } else if (!InCombat()) {
        // Reached only outside combat: a unit that fights without a path keeps the action and
        // heading it had.
        _nAction = 0;
        _nDirection = 10;
    }
    SetCorrectSprite();
}

int CQZUnit::GetMoraleColor(float morale)
{
    // A bound belongs to the band below it: exactly 0.8 gives 1, and 0.2 or less gives 4.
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
    // Strength 2000 fills the bar, and elan is scaled down by a hundred to suit GetMoraleColor.
    // Strength 500 with elan 70 gives length 25 and colour 1.
    _nBarLength = std::min(100, static_cast<int>(GetTotalStrength() / 20));
    _nBarColor = GetMoraleColor(GetAverageElan() * 0.01f);
}

void CQZUnit::ShowRegularFlag()
{
    const char* file = CQZCountry::GetFlagName(GetController());
    if (!_bRetreatFlag && _FlagFile == file)
        return;
    _bRetreatFlag = false;
    _FlagFile = file;
    ++_nFlagLoads;
}

void CQZUnit::ShowRetreatFlag()
{
    _bRetreatFlag = true;
    _FlagFile = kRetreatFlag;
    ++_nFlagLoads;
}

void CQZUnit::Retreat(int)
{
    if (!_bRetreating)
        ShowRetreatFlag();
    _bRetreating = true;
    MarkChanged();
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
    GameView().UnitArrowsHidden(*this);
    // A lent unit leaves the selection of the country it serves.
    const int32_t controller = GetController();
    if (controller != _nOwner && controller == GetLocalPlayerCountry()) {
        if (CQZCountry* country = CountryByNumber(controller))
            country->DeselectUnit(this);
    }
}

void CQZUnit::CreateArrows()
{
    if (!_bSelected)
        return;
    GameView().UnitArrowsMade(*this);
}

void CQZUnit::AddArrows(const CList<int>& provinces)
{
    if (!_bSelected)
        return;
    GameView().UnitArrowsAdded(*this, provinces);
}

void CQZUnit::HideCurrentArrow()
{
    GameView().UnitArrowStepped(*this);
}

void CQZUnit::DestroyArrows()
{
    GameView().UnitArrowsCleared(*this);
}

// --- armies and fleets ---

// Whether a picture exists for the keys is the map's to know: it falls back where it has none.
void CQZLandUnit::SetCorrectSprite()
{
    int32_t nationality = 195;
    if (const CQZCountry* controller = CountryByNumber(GetController()))
        nationality = controller->GetUnitNationality();
    _nNationality = nationality;
    // The first division sets the frame, and an army without divisions shows frame 0.
    // SetCounterFrame ignores a type of 25 or more.
    const int type = _Divisions.IsEmpty() ? 0 : (*_Divisions.Head())->_nType;
    SetCounterFrame(_nCounterFrame, type);
    _nPictureLevel = 1;
    _nPictureType = 0;
}

void CQZNavalUnit::SetCorrectSprite()
{
    int32_t nationality = 195;
    if (const CQZCountry* owner = CountryByNumber(_nOwner))
        nationality = owner->GetUnitNationality();
    _nNationality = nationality;
    int type = 12;
    int frame = 11;
    if (!_Divisions.IsEmpty()) {
        // A fleet is pictured by its last division, unlike an army. A last division of type 17
        // gives picture type 4 and frame 17; a fleet with none keeps 12 and 11.
        const int last = (*_Divisions.Tail())->_nType;
        frame = last;
        static const int kTypes[25] = {12, 12, 12, 12, 1, 1, 1, 2, 2, 2,  2,  2, 2,
                                       1,  1,  1,  3,  4, 5, 6, 8, 9, 10, 11, 12};
        if (last >= 0 && last < 25)
            type = kTypes[last];
    }
    _nPictureType = type;
    SetCounterFrame(_nCounterFrame, frame);
}

// --- the lists ---

CQZReturnType CQZUnitList::Update(CQZEvent* event)
{
    GameView().UnitsAnimated(*this, event);
    return 0;
}
