/*
 * Shows numbers as charts: a line graph drawn over a background picture, and a pie rendered into a
 * picture of its own. For the graph, AddEntry finds a line by name, appends the value and raises
 * the shared maximum; Draw turns that maximum into one scale and places each line before Plot
 * draws it to the back buffer. The pie works in two steps: Generate renders the current slices,
 * and Draw merely shows the result.
 */
#include "ui/graph.h"

#include "platform/win32/stricmp.h"
#include "ui/image.h"
#include "ui/input.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kTwoPi = 6.28318f;

} // namespace

CGraphLine::CGraphLine(unsigned short colour, const char* name)
    : CQZObj(name != nullptr ? name : ""), _nColour(colour)
{
}

// Relies on _nX and _nBaseline, which CGraph::Draw sets just before the call. Values are spread
// evenly: five of them over a width of 100 make four segments of 25.
void CGraphLine::Plot(int width, float scale)
{
    CImage* screen = CVideo::pBackBuffer;
    const int count = GetSize();
    // One segment needs two values; a single one would also make the step below divide by zero.
    if (count < 2 || screen == nullptr)
        return;
    const int segments = count - 1;
    const float step = float(width) / float(segments);
    screen->_nPenColor = _nColour;
    // Keeps the line at least one row above the baseline. With baseline 99 a value of 0 would land
    // on row 99 and is lifted to 98, as are negative ones.
    const int floor = _nBaseline - 1;
    float x = float(_nX);
    auto it = Head();
    float previous = *it;
    for (++it; it; ++it) {
        const float next = *it;
        const int x0 = int(x);
        // The position is kept as a float and cut only for drawing, so fractions are not lost and
        // each segment starts in the column where the last one ended.
        x += step;
        const int x1 = int(x);
        const int y0 = std::min(int(float(_nBaseline) - scale * previous), floor);
        const int y1 = std::min(int(float(_nBaseline) - scale * next), floor);
        screen->DrawLine16(CPoint(x0, y0), CPoint(x1, y1));
        previous = next;
    }
}

CGraph::CGraph(const char* file) : CSprite(file) {}

CGraph::~CGraph()
{
    DeleteAll(_Lines);
}

// Duplicate names are not refused, but FindLine stops at the first match, so AddEntry feeds only
// that line.
void CGraph::AddLine(unsigned short colour, const char* name)
{
    _Lines.Append(new CGraphLine(colour, name));
}

// Case does not matter, and a null name is looked up as the empty name, just as the CGraphLine
// constructor stores it.
CGraphLine* CGraph::FindLine(const char* name)
{
    for (CGraphLine* line : _Lines)
        if (stricmp(line->GetName(), name != nullptr ? name : "") == 0)
            return line;
    return nullptr;
}

void CGraph::AddEntry(const char* name, float value)
{
    CGraphLine* line = FindLine(name);
    if (line == nullptr)
        return;
    line->Append(value);
    // This only ever grows: when the oldest value drops out below, the scale stays until
    // CalcHeight measures the lines again.
    _fMaximum = std::max(_fMaximum, value);
    // At most one value per pixel column is kept. Values arrive one at a time, so removing one is
    // enough.
    if (line->GetSize() > GetWidth())
        line->RemoveHead();
}

void CGraph::CalcHeight()
{
    _fMaximum = 0.0f;
    for (CGraphLine* line : _Lines)
        for (float value : *line)
            _fMaximum = std::max(_fMaximum, value);
}

int CGraph::Draw(CQZDrawType type)
{
    CSprite::Draw(type);
    const int height = GetHeight();
    // Leaves a margin at the top. At height 104 and maximum 50 the scale is 2, so the highest
    // value rises 100 rows above a baseline at row 103 and lands on row 3. With no positive
    // maximum the scale is 1, which avoids dividing by zero.
    const float scale = _fMaximum > 0.0f ? float(height - 4) / _fMaximum : 1.0f;
    const CPoint at = GetPosition();
    for (CGraphLine* line : _Lines) {
        line->_nX = at.x + 1;
        line->_nBaseline = at.y + height - 1;
        line->Plot(GetWidth() - 2, scale);
    }
    return 0;
}

CPieChart::CPieChart(int width, int height, const char* overlayFile)
    : CSprite(std::max(width, 1), std::max(height, 1), 16)
{
    if (overlayFile != nullptr) {
        _pOverlay = new CSprite(overlayFile);
        _pOverlay->SetDestinationImage(_pImage);
    }
}

CPieChart::~CPieChart()
{
    Clear();
    delete _pOverlay;
}

// Drops the slices only; the picture keeps the old pie until Generate runs.
void CPieChart::Clear()
{
    DeleteAll(_Slices);
}

void CPieChart::Generate()
{
    CImage* image = _pImage;
    if (image == nullptr)
        return;
    image->Clear();
    image->_bHasTransparency = true;
    const int w = image->GetWidth(), h = image->GetHeight();
    float total = 0.0f;
    for (CPieChartEntry* slice : _Slices)
        total += slice->value;
    const int cx = w / 2, cy = h / 2;
    // The full width rather than half of it: in a 100 by 100 picture the spokes start at 50 and
    // aim 100 away, past the border. The slices therefore fill the rectangle, with the black
    // border holding the fills in.
    const float radius = float(w);
    image->_nPenColor = 0;
    image->DrawLine16(CPoint(0, 0), CPoint(w - 1, 0));
    image->DrawLine16(CPoint(0, 0), CPoint(0, h - 1));
    image->DrawLine16(CPoint(0, h - 1), CPoint(w - 1, h - 1));
    image->DrawLine16(CPoint(w - 1, 0), CPoint(w - 1, h - 1));
    // A single slice has no second spoke to bound it, so the whole inside takes its colour,
    // whatever its value.
    if (_Slices.GetSize() == 1) {
        image->FloodFill(cx, cy, (*_Slices.Head())->colour);
    } else if (total > 0.0f) {
        struct Fill {
            CPoint at;
            unsigned short colour;
        };
        // Fills wait until every spoke is drawn; filling earlier would spill into slices whose
        // edges do not exist yet.
        std::vector<Fill> fills;
        float s = 0.0f;
        // Angle zero points straight down, and growing angles turn towards the right edge first.
        CPoint previous(cx, cy + int(radius));
        for (CPieChartEntry* slice : _Slices) {
            const float f = slice->value / total;
            s += f;
            const float a = s * kTwoPi;
            const CPoint b(cx + int(std::sin(a) * radius), cy + int(std::cos(a) * radius));
            image->_nPenColor = slice->colour;
            image->DrawLine16(CPoint(cx, cy), b);
            // The middle of the triangle between the centre and both spoke ends lies inside a
            // slice of less than half the pie.
            CPoint p((b.x + previous.x + cx) / 3, (b.y + previous.y + cy) / 3);
            // Beyond half, that triangle lies in the rest of the pie, so the point is mirrored
            // through the centre.
            if (f > 0.502f) {
                p = CPoint(2 * cx - p.x, 2 * cy - p.y);
            } else if (f > 0.49f) {
                // Near half the triangle is almost flat and its middle falls on the spokes. The
                // direction halfway through the slice is used instead: a first slice of 0.5 gives
                // a quarter turn, pointing right.
                const float m = (s - 0.5f * f) * kTwoPi;
                p = CPoint(cx + int(std::sin(m) * radius * 0.5f),
                           cy + int(std::cos(m) * radius * 0.5f));
            }
            // Keeps the starting point off the border lines; at width 100 the range is 2 to 97.
            p.x = std::clamp(p.x, 2, std::max(w - 3, 2));
            p.y = std::clamp(p.y, 2, std::max(h - 3, 2));
            fills.push_back({p, slice->colour});
            previous = b;
        }
        if (!CInput::_isShift)
            for (const Fill& fill : fills)
                image->FloodFill(fill.at.x, fill.at.y, fill.colour);
    }
    if (_pOverlay != nullptr) {
        _pOverlay->MoveTo(-2, 0);
        _pOverlay->Draw(0);
    }
}

// Changed slices do not show until Generate has been called again.
int CPieChart::Draw(CQZDrawType type)
{
    return CSprite::Draw(type);
}
