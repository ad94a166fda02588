/*
 * Draws a route on the map as a curved ribbon that can grow from its start and changes colour as
 * the unit travels. AddPoint collects points and their tangents, Calc turns them into samples, and
 * Show puts the arrow on the display list. Animation ticks then raise _nRevealed through Update,
 * and Draw paints the revealed samples. Calc must run after the last AddPoint and before Show, or
 * the ribbon uses old samples. The colour ramps and pointer sprite are shared by the arrows and
 * set up by Startup.
 */
#include "ui/arrow.h"

#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/anim_tick_event.h"
#include "mapscreen/map_base.h"
#include "military/unit.h"
#include "ui/display_list.h"
#include "ui/image.h"
#include "ui/sprite.h"
#include "ui/video.h"

#include <algorithm>
#include <cmath>

CSprite* CQZArrow2::_pPointer = nullptr;
uint16_t CQZArrow2::_ColorTable[256];
uint16_t CQZArrow2::_ColorTable2[256];

namespace {

const CResetRegistration kReset(ResetStage::kObjects, "arrow pointer",
                                [] { CQZArrow2::Shutdown(); });

// Unclamped: a ribbon running off the screen keeps its shape up to the edge.
CPoint Screen(int x, int y)
{
    CPoint out;
    CGameMapBase::WorldToScreen(CPoint(x, y), out);
    return out;
}

} // namespace

void CQZArrow2::Startup()
{
    delete _pPointer;
    _pPointer = new CSprite("gfx\\map\\T-MAP_ARROWS.bmp");
    _pPointer->SetTotalFrames(8);
    for (int i = 0; i < 256; ++i) {
        // Half a sine wave: 0 at index 0, 31 at index 128 and back to 0 near 255. DrawArrow gives
        // the ribbon's edges 0 and 255, so it is brightest along the middle and dark at both
        // sides.
        const int v = int(std::sin(float(i) * 3.1415927f * 0.00390625f) * 31.0f + 0.5f);
        if (CVideo::_RGBFormat == 0) {
            _ColorTable[i] = uint16_t(v << 11);
            _ColorTable2[i] = uint16_t(v);
        } else {
            _ColorTable[i] = uint16_t(v << 10);
            _ColorTable2[i] = uint16_t(v << 5);
        }
    }
}

void CQZArrow2::Shutdown()
{
    delete _pPointer;
    _pPointer = nullptr;
}

CQZArrow2::CQZArrow2(const CQZUnit* unit) : CDrawable("arrow"), _pUnit(unit) {}

CQZArrow2::~CQZArrow2()
{
    // Hide comes first, so the display list drops its pointer to this arrow before the points are
    // freed.
    Hide();
    Clear();
}

// Gives the shorter way round a world that joins up in x. From x = 10 to x = kWorldWidth - 10 the
// plain difference is kWorldWidth - 20, which becomes -20.
int CQZArrow2::Wrap(int d)
{
    if (d > kWorldWidth / 2)
        return d - kWorldWidth;
    if (d < -kWorldWidth / 2)
        return d + kWorldWidth;
    return d;
}

int CQZArrow2::PointerFrame(float dx, float dy)
{
    const float a = std::atan2(dy, dx);
    // The limits are odd multiples of pi/8, so each frame covers 45 degrees. A step straight along
    // +x has angle 0, first falls below 0.3926991 and gets frame 2. The sector around -x is split
    // by the jump from pi to -pi, which is why both the first entry and the final return give 6.
    static constexpr float kLimits[8] = {-2.7488937f, -1.9634955f, -1.1780972f, -0.3926991f,
                                         0.3926991f,  1.1780972f,  1.9634955f,  2.7488937f};
    static constexpr int kFrames[8] = {6, 7, 0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 8; ++i) {
        if (a < kLimits[i])
            return kFrames[i];
    }
    return 6;
}

void CQZArrow2::AddPoint(const CPoint& p, bool showPointer)
{
    CQZArrowPoint* last = _Points.IsEmpty() ? nullptr : *_Points.Tail();
    CQZArrowPoint* beforeLast = nullptr;
    if (_Points.GetSize() >= 2) {
        auto it = _Points.Tail();
        it--;
        beforeLast = *it;
    }
    auto* point = new CQZArrowPoint;
    point->x = p.x;
    point->y = p.y;
    point->showPointer = showPointer;
    _Points.Append(point);
    if (last == nullptr)
        return;
    const float dx = float(Wrap(p.x - last->x));
    const float dy = float(p.y - last->y);
    // The previous point's tangent can be settled only now that its successor is known. An inner
    // point takes half the step between its neighbours: for x = 0, 10, 30 the middle one gets 15.
    // The first point takes the step itself, and so does the new point until another one follows
    // it.
    if (beforeLast == nullptr) {
        last->tangentX = dx;
        last->tangentY = dy;
    } else {
        last->tangentX = float(Wrap(p.x - beforeLast->x)) * 0.5f;
        last->tangentY = float(p.y - beforeLast->y) * 0.5f;
    }
    last->pointerFrame = PointerFrame(dx, dy);
    point->tangentX = dx;
    point->tangentY = dy;
}

void CQZArrow2::Calc()
{
    const int points = _Points.GetSize();
    // Taken from the first calculation with a leg and kept until Clear, so RemoveFirstPoint does
    // not lower it.
    if (_nLegsAtStart == 0)
        _nLegsAtStart = std::max(points - 1, 0);
    _vSamples.clear();
    if (points < 2) {
        _nSampleCount = 0;
        return;
    }
    _nSampleCount = kSamplesPerLeg * (points - 1);
    _vSamples.reserve(size_t(_nSampleCount));
    auto it = _Points.Head();
    CQZArrowPoint* p0 = *it++;
    for (; it; p0 = *it++) {
        const CQZArrowPoint* p1 = *it;
        const float x0 = float(p0->x), y0 = float(p0->y);
        const float dx = float(Wrap(p1->x - p0->x)), dy = float(p1->y - p0->y);
        // Coefficients of a cubic that starts at p0, ends at p1 and has their tangents there. The
        // terms c and d are zero at t = 0 and t = 1, so they bend the leg without moving its ends.
        // Neighbouring legs share a tangent and join smoothly.
        const float cx = dx - p0->tangentX, cy = dy - p0->tangentY;
        const float ax = p0->tangentX + p1->tangentX - 2 * dx;
        const float ay = p0->tangentY + p1->tangentY - 2 * dy;
        float prevX = x0, prevY = y0;
        // Starting at t = 0 would put the first sample on p0 itself, a step of length zero with no
        // direction for the edges.
        float t = 0.1f;
        for (int s = 0; s < kSamplesPerLeg; ++s, t += 0.0625f) {
            const float c = t * (t - 1), d = t * t * (t - 1);
            const float nx = x0 + dx * t + cx * c + ax * d;
            const float ny = y0 + dy * t + cy * c + ay * d;
            const float ex = nx - prevX, ey = ny - prevY;
            const float length = std::sqrt(ex * ex + ey * ey);
            Sample sample;
            if (length > 0) {
                // Sets the edges 6 world units to each side of the previous position, at right
                // angles to the step. A step of (3, 4) has length 5 and k = 1.2, so the left edge
                // is offset by (-4.8, 3.6) and the right by the opposite. The edges thus lie one
                // step behind the centre stored in the same sample.
                const float k = 6 / length;
                sample.leftX = int(prevX - k * ey);
                sample.leftY = int(prevY + k * ex);
                sample.rightX = int(prevX + k * ey);
                sample.rightY = int(prevY - k * ex);
            } else if (!_vSamples.empty()) {
                // No direction to take the edges from: the previous edges stand.
                sample = _vSamples.back();
            } else {
                sample.leftX = sample.rightX = int(prevX);
                sample.leftY = sample.rightY = int(prevY);
            }
            sample.centreX = int(nx);
            sample.centreY = int(ny);
            _vSamples.push_back(sample);
            prevX = nx;
            prevY = ny;
        }
    }
}

void CQZArrow2::Clear()
{
    for (CQZArrowPoint* point : _Points)
        delete point;
    _Points.RemoveAll();
    _vSamples.clear();
    _nSampleCount = 0;
    _nRevealed = 0;
    _nTravelled = 0;
    _nLegsAtStart = 0;
}

void CQZArrow2::RemoveFirstPoint()
{
    if (_Points.IsEmpty())
        return;
    delete *_Points.Head();
    _Points.RemoveHead();
    // One leg of samples disappears from the front, so the revealed count drops by as much and the
    // tip stays in place. The remaining points keep their tangents, so the rest of the curve keeps
    // its shape.
    _nRevealed = std::max(_nRevealed - kSamplesPerLeg, 1);
    Calc();
}

CQZArrowPoint* CQZArrow2::GetFirstPoint() const
{
    return _Points.IsEmpty() ? nullptr : *_Points.Head();
}

void CQZArrow2::Show(bool grow)
{
    if (_bShown)
        return;
    // A growing arrow starts at 1, which Draw treats as nothing to show yet; each tick then
    // reveals one more sample.
    _nRevealed = grow ? 1 : _nSampleCount;
    _bShown = true;
    if (gpDisplayList != nullptr)
        gpDisplayList->Add(this, 350, 0);
}

void CQZArrow2::Hide()
{
    if (!_bShown)
        return;
    _bShown = false;
    if (gpDisplayList != nullptr)
        gpDisplayList->RemoveThis(this);
}

CQZReturnType CQZArrow2::Update(CQZEvent* event)
{
    if (event != nullptr && event->GetType() == CQZEVT_TICK_ANIMATIONS)
        FastForward(static_cast<CQZAnimTickEvent*>(event)->GetTicks());
    return kNotHandled;
}

void CQZArrow2::FastForward(int ticks)
{
    _nRevealed = std::min(_nRevealed + ticks, _nSampleCount);
    CDate start, end;
    if (_pUnit != nullptr && !_pUnit->_Path.IsEmpty()) {
        start = _pUnit->_DepartureDate;
        end = _pUnit->_ArrivalDate;
    }
    // Without a unit, or with an empty path, both dates keep their default and the span comes out
    // as zero, so nothing counts as travelled. The same holds when the later start passes the end.
    if (gGlobal._StartDate > start)
        start = gGlobal._StartDate;
    if (start > end)
        end = start;
    const int legs = _nLegsAtStart;
    const double span = double(end.ConvertToTicks() - start.ConvertToTicks()) * legs;
    if (span == 0 || gpTimer == nullptr) {
        _nTravelled = 0;
        return;
    }
    const double now =
        double(gpTimer->_Date.ConvertToTicks()) +
        double(std::clamp(gpTimer->_fDayFraction, 0.0f, 1.0f)) * gpTimer->GetTicksPerDay();
    // The leg count cancels out, so the time from start to end covers one leg's samples. With 3
    // legs, 240 ticks between the dates and 60 elapsed, 60 / 720 * 3 * kSamplesPerLeg is a quarter
    // of a leg. The clamp covers times before the start or well past the end.
    const double covered = (now - start.ConvertToTicks()) / span * (kSamplesPerLeg * legs);
    _nTravelled = std::clamp(int(covered), 0, kSamplesPerLeg * legs);
}

int CQZArrow2::Draw(CQZDrawType type)
{
    if (_vSamples.empty() || _nRevealed <= 1)
        return 0;
    const int zoom = CGameMapBase::nZoomLevel;
    // The offset pass goes first, so the pass at (0, 0) is painted after it and the pointers last.
    // The offset shrinks with zoom: (4, 6), (2, 3), (1, 1).
    DrawArrow(CPoint(4 >> zoom, 6 >> zoom));
    DrawArrow(CPoint(0, 0));
    DrawPointers(type);
    return 0;
}

void CQZArrow2::DrawArrow(CPoint offset)
{
    // Zero ticks reveal nothing new but bring _nTravelled up to the present game time before the
    // colours are chosen.
    FastForward(0);
    CImage* screen = CVideo::pBackBuffer;
    if (screen == nullptr)
        return;
    const int revealed = std::min(_nRevealed, _nSampleCount);
    CPoint l0 = Screen(_vSamples[0].leftX, _vSamples[0].leftY);
    CPoint r0 = Screen(_vSamples[0].rightX, _vSamples[0].rightY);
    int k = 1;
    bool stopped = false;
    auto it = _Points.Head();
    CQZArrowPoint* from = *it++;
    for (; it && k < revealed && !stopped; from = *it++) {
        const CQZArrowPoint* to = *it;
        // A leg with no pointer at either end is left out. k moves on by a whole leg, and l0 and
        // r0 restart at sample k - 1, the next leg's first, so no quad bridges the gap.
        if (!from->showPointer && !to->showPointer) {
            k += kSamplesPerLeg;
            if (k > _nSampleCount) {
                stopped = true;
                break;
            }
            l0 = Screen(_vSamples[size_t(k - 1)].leftX, _vSamples[size_t(k - 1)].leftY);
            r0 = Screen(_vSamples[size_t(k - 1)].rightX, _vSamples[size_t(k - 1)].rightY);
            continue;
        }
        for (int s = 0; s < kSamplesPerLeg && k < revealed; ++s, ++k) {
            const Sample& sample = _vSamples[size_t(k)];
            CPoint l = Screen(sample.leftX, sample.leftY);
            CPoint r = Screen(sample.rightX, sample.rightY);
            uint16_t* ramp = k < _nTravelled ? _ColorTable2 : _ColorTable;
            // Two triangles fill the piece between samples k - 1 and k. The left corners take ramp
            // index 0 and the right ones 255.
            screen->DrawGouraudTriangle(l0, l, r0, 0, 0, 255, ramp, offset);
            screen->DrawGouraudTriangle(r, r0, l, 255, 255, 0, ramp, offset);
            l0 = l;
            r0 = r;
        }
    }
    if (revealed >= 2) {
        const Sample& a = _vSamples[size_t(revealed - 2)];
        const Sample& b = _vSamples[size_t(revealed - 1)];
        // The tip runs from the last edge pair to the newest centre. Index 128 at h0 keeps the
        // bright middle line going, fading to 0 at the point.
        CPoint h0 = Screen(a.centreX, a.centreY);
        CPoint h1 = Screen(b.centreX, b.centreY);
        screen->DrawGouraudTriangle(l0, h1, h0, 0, 0, 128, _ColorTable, offset);
        screen->DrawGouraudTriangle(r0, h0, h1, 0, 128, 0, _ColorTable, offset);
    }
}

void CQZArrow2::DrawPointers(CQZDrawType type)
{
    if (_pPointer == nullptr || _Points.GetSize() < 3)
        return;
    auto last = _Points.Tail();
    auto it = _Points.Head();
    // The first and last points get no pointer, hence the need for three points. The sprite is
    // shared, so its frame and position are set again before each draw.
    for (++it; it && it != last; ++it) {
        const CQZArrowPoint* point = *it;
        if (!point->showPointer)
            continue;
        _pPointer->SetFrame(point->pointerFrame);
        const CPoint at = Screen(point->x, point->y);
        _pPointer->MoveTo(at.x - _pPointer->GetWidth() / 2, at.y - _pPointer->GetHeight() / 2);
        _pPointer->Draw(type);
    }
}
