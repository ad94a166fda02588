/*
 * Keeps the temporary markers of the main screen: arrows that point at something, and countdowns
 * with a text. The list registers itself for display, hands events and drawing on to its markers,
 * and deletes a marker once its Update answers kRemoveMe. An arrow settles its target, position
 * and angle in Update, and Draw paints the image anew when the angle has changed, so an Update
 * should come before the first Draw. Dates and ticks come from the global timer and button presses
 * from the global player; while either is null, a default date or 0 is used.
 */
#include "mapscreen/player_info.h"

#include "engine/math_tables.h"
#include "engine/timer.h"
#include "events/event.h"
#include "mapscreen/game_map.h"
#include "mapscreen/map_shared.h"
#include "mapscreen/player.h"
#include "ui/button_db.h"
#include "ui/display_list.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/interface.h"
#include "ui/sprite.h"
#include "ui/video.h"
#include "ui/window.h"

#include <cmath>

CPlayerInfoList* gpPlayerInfo = nullptr;

namespace {

constexpr const char* kArrowFont = "gfx\\fonts\\proforma12.bmp";
// Clear of the side panel on screens wider than the design's 800 pixels.
constexpr int kSidePanelClearance = 244;

CDate Today()
{
    return gpTimer != nullptr ? gpTimer->_Date : CDate();
}

int32_t Ticks()
{
    return gpTimer != nullptr ? gpTimer->_nRealTicks : 0;
}

CQZInterfaceBaseBtn* MainScreenButton(int id)
{
    if (gpPlayer == nullptr || gpPlayer->_pButtonDB == nullptr)
        return nullptr;
    return gpPlayer->_pButtonDB->GetButton(id);
}

int ButtonPresses()
{
    return gpPlayer != nullptr ? gpPlayer->_nButtonPresses : 0;
}

} // namespace

CPlayerInfo::CPlayerInfo(CDate duration)
{
    // A duration whose day is 0 is counted from today; any other gets one fixed date, whatever
    // today is.
    if (duration.day != 0)
        _Expiry = CDate(19, 10, 1971);
    else
        _Expiry = Today() + duration;
}

CPlayerInfoArrow::CPlayerInfoArrow(CDate duration, int province, int value)
    : CPlayerInfo(duration), _nProvince(province), _nValue(value)
{
    SetName("info-arrow");
    MakeSprite();
}

CPlayerInfoArrow::CPlayerInfoArrow(int province, int value, CDate duration)
    : CPlayerInfoArrow(duration, province, value)
{
    // These are world coordinates; the first Update replaces them with screen ones through
    // UpdateMapArrow.
    _Target = CGameMap::GetCenterPoint(province);
    _Position = _Target;
}

CPlayerInfoArrow::CPlayerInfoArrow(CPoint point, const char* text) : CPlayerInfoArrow(CDate(), 0, 0)
{
    _ScreenPoint = point;
    _Target = point;
    _Position = ScreenStand(point, CVideo::GetBackBufferWidth());
    if (text == nullptr || *text == '\0')
        return;
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont(kArrowFont) : nullptr;
    if (font == nullptr)
        return;
    CPoint at(_Position.x + 8, _Position.y - 64);
    // The 32 extra pixels leave about 16 on each side of the centred text.
    _pTextWindow = new CWindow(&at, CPoint(font->Length(text) + 32, font->GetCellHeight()), 16);
    font->PrintCenter(text, _pTextWindow->GetWidth() / 2, 0, _pTextWindow->GetSurface(),
                      CVideo::TrueToHigh(255, 255, 255));
    // Taken off the interface because the arrow draws the window in its own Draw and deletes it in
    // its destructor.
    if (gpInterface != nullptr)
        gpInterface->RemoveWindow(_pTextWindow);
}

// The press count is stored before the first placing, so presses made earlier don't remove the
// arrow. If the button can't be found, the arrow is still returned and goes at its first Update
// unless the button exists by then. The caller receives the new object and has to hand it to an
// owner.
CPlayerInfoArrow* CPlayerInfoArrow::ForButton(int button, CDate duration)
{
    auto* arrow = new CPlayerInfoArrow(duration, 0, 0);
    arrow->_nButton = button;
    arrow->_nLastPressed = ButtonPresses();
    arrow->UpdateButtonArrow();
    return arrow;
}

CPlayerInfoArrow::~CPlayerInfoArrow()
{
    delete _pSprite;
    delete _pTextWindow;
}

void CPlayerInfoArrow::MakeSprite()
{
    _pSprite = new CSprite(kSize, kSize, 8);
    // With the origin at the centre, MoveTo places the same point that DrawArrow turns the corners
    // round.
    _pSprite->SetOrgin(kSize / 2, kSize / 2);
    _pSprite->SetLocalPalette(CQZArrow::_pPalette);
}

// The stand is up and to the right of the point, flipped on an axis where it would leave the
// screen. With width 800, the point (780, 20) first gives (812, -12) and then (748, 52).
CPoint CPlayerInfoArrow::ScreenStand(CPoint point, int width)
{
    CPoint stand(point.x + 32, point.y - 32);
    if (stand.y < 0)
        stand.y = point.y + 32;
    if (stand.x > width)
        stand.x = point.x - 32;
    return stand;
}

// 0 is straight up, 90 right, 180 down and 270 left. The arcsine covers just the right half, so a
// target to the left is mirrored through 180. From (132, 68) to (100, 100) the sine term is about
// 0.5, which gives 180 - 45 + 90, about 225: down and to the left.
int CPlayerInfoArrow::AngleTo(CPoint position, CPoint target)
{
    const double dx = double(target.x) - position.x, dy = double(target.y) - position.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // A target on the position has no direction: the sine term is then 0.
    const double s =
        distance > 0 ? std::asin(std::clamp(dy / distance, -1.0, 1.0)) / (M_PI / 2) : 0.0;
    const int angle = target.x >= position.x ? int(s * 90) : int(180 - s * 90);
    return angle + 90;
}

void CPlayerInfoArrow::PlaceText(int x, int y)
{
    if (_pTextWindow == nullptr)
        return;
    _pTextWindow->_nX = x;
    _pTextWindow->_nY = y;
}

bool CPlayerInfoArrow::UpdateButtonArrow()
{
    CQZInterfaceBaseBtn* button = MainScreenButton(_nButton);
    if (button == nullptr)
        return false;
    // A changed count means some button was pressed; the arrow goes if the latest was its own.
    // After a press of another button the count is stored below and the arrow stays. gpPlayer
    // can't be null here, since the button was found through it.
    if (ButtonPresses() != _nLastPressed && gpPlayer->_nLastPressedButton == _nButton)
        return false;
    _nLastPressed = ButtonPresses();
    const CPoint corner = button->GetPosition();
    const int w = button->GetWidth(), h = button->GetHeight();
    _Target = CPoint(corner.x + w / 2, corner.y + h / 2);
    _Position = CPoint(corner.x + w, corner.y - h);
    if (_Position.y < 0)
        _Position.y = corner.y + h;
    if (_Position.x > CVideo::GetBackBufferWidth())
        _Position.x = corner.x - 32;
    return true;
}

// The angle runs from the centre of the map view to the province, so the arrow points outward. A
// province near enough gets the arrow 32 pixels off its centre; a farther one leaves the arrow on
// the province's screen point, which the clamps then pull back to the edge of the view.
void CPlayerInfoArrow::UpdateMapArrow()
{
    const CRect& view = CGameMapBase::MapWindow;
    const int w = view.right - view.left, h = view.bottom - view.top;
    CPoint screen;
    CGameMapBase::WorldToScreen(CGameMap::GetCenterPoint(_nProvince), screen);
    _Target = screen;
    const CPoint centre(view.left + w / 2, view.top + h / 2);
    _nAngle = AngleTo(centre, screen);
    const double dx = double(screen.x) - centre.x, dy = double(screen.y) - centre.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    CPoint at = screen;
    CPoint text = screen;
    if (distance < w / 2 + 100) {
        CMath::Calc2DRotation(&at.x, &at.y, 0, -32, short(_nAngle + 270), screen.x, screen.y);
        CMath::Calc2DRotation(&text.x, &text.y, 0, -132, short(_nAngle + 180), screen.x, screen.y);
        if (_pTextWindow != nullptr) {
            text.x -= _pTextWindow->GetWidth() / 2;
            text.y -= _pTextWindow->GetHeight() / 2;
        }
    }
    // The inner max keeps the upper bound from falling below the lower one in a tiny view, which
    // std::clamp doesn't allow.
    at.x = std::clamp(at.x, 32, std::max(32, w - 48));
    at.y = std::clamp(at.y, 32, std::max(32, h - 112));
    const int width = CVideo::GetBackBufferWidth();
    // On a screen 1024 wide, an x above 780 is pulled back to 780 while y is under 600.
    if (width > 800 && at.x > width - kSidePanelClearance && at.y < 600)
        at.x = width - kSidePanelClearance;
    _Position = at;
    if (_pTextWindow != nullptr) {
        text.x = std::clamp(text.x, 48, std::max(48, w - _pTextWindow->GetWidth() - 48));
        text.y = std::min(text.y, h - _pTextWindow->GetHeight() - 112);
        if (text.y < 48)
            text.y = 64;
        PlaceText(text.x, text.y);
    }
}

CQZReturnType CPlayerInfoArrow::Update(CQZEvent* event)
{
    // The expiry day itself still counts: the arrow goes on the day after it.
    if ((event != nullptr && event->GetType() == CQZEVT_REMOVE_ARROWS) || Today() > _Expiry ||
        _pSprite == nullptr)
        return kRemoveMe;
    if (_nButton != 0) {
        if (!UpdateButtonArrow())
            return kRemoveMe;
        _nAngle = AngleTo(_Position, _Target);
    } else if (_ScreenPoint.x != -1 || _ScreenPoint.y != -1) {
        _Target = _ScreenPoint;
        _Position = ScreenStand(_ScreenPoint, CVideo::GetBackBufferWidth());
        _nAngle = AngleTo(_Position, _Target);
        PlaceText(_Position.x + 32, _Position.y - 32);
    } else {
        UpdateMapArrow();
    }
    _pSprite->MoveTo(_Position.x, _Position.y);
    return _pSprite->Update(event);
}

void CPlayerInfoArrow::DrawArrow(short angle)
{
    if (_pSprite == nullptr || _pSprite->_pImage == nullptr)
        return;
    const int c = kSize / 2;
    CPoint p[4];
    // Offsets from the centre for an arrow pointing up, angle 0. The notch makes the outline
    // concave, so it is filled as two triangles that share the line from tip to notch.
    const CPoint corners[4] = {{0, -24}, {-16, 24}, {16, 24}, {0, 12}};
    for (int i = 0; i < 4; ++i)
        CMath::Calc2DRotation(&p[i].x, &p[i].y, corners[i].x, corners[i].y, angle, c, c);
    CImage* image = _pSprite->_pImage;
    image->Clear();
    const CPoint& tip = p[0];
    const CPoint& left = p[1];
    const CPoint& right = p[2];
    const CPoint& notch = p[3];
    // The copy shifted by 5 pixels goes first, so the arrow proper covers it.
    for (int shift : {5, 0}) {
        const unsigned char colour = shift != 0 ? 1 : 5;
        image->FlatTriangle(tip.x + shift, tip.y + shift, left.x + shift, left.y + shift,
                            notch.x + shift, notch.y + shift, colour);
        image->FlatTriangle(tip.x + shift, tip.y + shift, notch.x + shift, notch.y + shift,
                            right.x + shift, right.y + shift, colour);
    }
    _nDrawnAngle = angle;
}

int CPlayerInfoArrow::Draw(CQZDrawType type)
{
    if (_pSprite == nullptr)
        return 0;
    // The drawn angle starts at -1, which AngleTo can't return, so the first Draw paints the
    // image.
    if (_nDrawnAngle != _nAngle)
        DrawArrow(short(_nAngle));
    _pSprite->MoveTo(_Position.x, _Position.y);
    _pSprite->Draw(type);
    if (_pTextWindow != nullptr)
        _pTextWindow->Draw(type);
    return 0;
}

// Ten seconds from tick 1000 end at tick 1700. The base class's expiry date plays no part, as
// Update looks at ticks alone.
CPlayerInfoTimer::CPlayerInfoTimer(int seconds, const char* text)
    : CPlayerInfo(CDate()), _sText(text != nullptr ? text : ""),
      _nEnd(Ticks() + kTicksPerSecond * seconds)
{
}

CQZReturnType CPlayerInfoTimer::Update(CQZEvent*)
{
    return IsExpired() ? kRemoveMe : kNotHandled;
}

bool CPlayerInfoTimer::IsExpired() const
{
    return Ticks() >= _nEnd;
}

int CPlayerInfoTimer::GetSecondsLeft() const
{
    // Whole seconds, cut toward zero: with 631 ticks left it gives 9, and in the last 69 ticks 0
    // although the timer still runs.
    return (_nEnd - Ticks()) / kTicksPerSecond;
}

CPlayerInfoList::CPlayerInfoList()
{
    if (gpDisplayList != nullptr)
        gpDisplayList->Add(this, kPriority, 0);
}

CPlayerInfoList::~CPlayerInfoList()
{
    if (gpDisplayList != nullptr)
        gpDisplayList->RemoveThis(this);
    // The list leaves the display list first, so it can't be drawn with deleted markers.
    DeleteAll(*static_cast<CList<CPlayerInfo*>*>(this));
}

void CPlayerInfoList::Init()
{
    delete gpPlayerInfo;
    gpPlayerInfo = new CPlayerInfoList;
}

void CPlayerInfoList::Kill()
{
    delete gpPlayerInfo;
    gpPlayerInfo = nullptr;
}

CQZReturnType CPlayerInfoList::Update(CQZEvent* event)
{
    for (auto it = Head(); it;) {
        CPlayerInfo* marker = *it;
        // The iterator moves on before the marker is removed, because removal would take away the
        // node it stands on.
        auto here = it++;
        if (marker->Update(event) == kRemoveMe) {
            Remove(here);
            delete marker;
        }
    }
    return kNotHandled;
}

int CPlayerInfoList::Draw(CQZDrawType type)
{
    for (CPlayerInfo* marker : *this)
        marker->Draw(type);
    return 0;
}
