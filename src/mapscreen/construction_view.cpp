/*
 * Shows construction works on the map. Each work has a marker, made of a sprite and a progress
 * bar, kept in a table under the work's serial. MarkerOf makes the marker on first use and brings
 * its keys and place up to date on each request, so drawing, hit tests and rollover texts follow
 * the work's current state. UpdateAll redraws the bars whose progress changed, and Animate passes
 * events on to the sprites.
 */
#include "mapscreen/construction_view.h"

#include "engine/game.h"
#include "engine/text_format.h"
#include "mapscreen/map_shared.h"
#include "mapscreen/status_bar.h"
#include "mapscreen/unit_sprite.h"
#include "script/new_text.h"
#include "world/construction.h"
#include "world/province.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

// The marker of one work and the bar under it.
struct CMarker {
    CUnitSprite sprite;
    CQZStatusBar bar;
    int action = 0;
    int level = 0;
    // False until the first keys are set. Without it a work with action 0 and level 0 would match
    // the defaults, and its sprite would never be given them.
    bool keyed = false;
};

// Keyed by the work's serial, so that a work made where another was freed starts afresh.
// Never freed: the markers of works that went stay till the end.
std::map<uint64_t, std::unique_ptr<CMarker>>& Markers()
{
    static auto* markers = new std::map<uint64_t, std::unique_ptr<CMarker>>;
    return *markers;
}

// The marker following the work: its keys, and the bar under its centre.
CMarker& MarkerOf(const CQZConstruction& work)
{
    // Indexing adds an empty slot for a serial not seen before, which is filled right after.
    std::unique_ptr<CMarker>& marker = Markers()[work._nSerial];
    if (marker == nullptr)
        marker = std::make_unique<CMarker>();
    // Each key change restarts the animation: only a changed key is set.
    if (!marker->keyed || marker->action != work._nAction) {
        marker->sprite.SetAction(work._nAction);
        marker->action = work._nAction;
    }
    if (!marker->keyed || marker->level != work._nLevel) {
        marker->sprite.SetLevel(work._nLevel);
        marker->level = work._nLevel;
    }
    marker->keyed = true;
    const CPoint at = work.GetPosition();
    marker->sprite.MoveTo(at.x, at.y);
    // The picture height is read after the keys are set. At y 200 with a picture 40 high, the bar
    // goes to 220.
    marker->bar.MoveTo(at.x, at.y + marker->sprite.GetPicture().GetHeight() / 2);
    return *marker;
}

} // namespace

CUnitSprite& CConstructionView::Marker(const CQZConstruction& work)
{
    return MarkerOf(work).sprite;
}

CQZStatusBar& CConstructionView::Bar(const CQZConstruction& work)
{
    return MarkerOf(work).bar;
}

void CConstructionView::UpdateProgress(CQZConstruction& work)
{
    const int progress = work.GetProgress();
    // The bar is not redrawn while the value stands still; the last value drawn is kept in the
    // work itself.
    if (progress == work._nLastProgress)
        return;
    MarkerOf(work).bar.ReDraw(progress, work._nCountry);
    work._nLastProgress = progress;
}

void CConstructionView::UpdateAll()
{
    for (int n = 0; n < kProvinceCount; ++n) {
        if (CProvince* province = CProvince::GetProvince(n)) {
            for (CQZConstruction* work : province->_Constructions)
                UpdateProgress(*work);
        }
    }
}

void CConstructionView::Animate(CQZEvent* event)
{
    for (const auto& [serial, marker] : Markers())
        marker->sprite.Update(event);
}

int CConstructionView::Draw(CQZConstruction& work, int drawType)
{
    // Bit n of _nMapModes allows map mode n, so mode 3 tests the value 8. The & 31 keeps the shift
    // within 0 to 31.
    if ((work._nMapModes & (1 << (gCurrentMapMode & 31))) == 0)
        return 0;
    CMarker& marker = MarkerOf(work);
    marker.sprite.Draw(drawType);
    marker.bar.Draw(drawType);
    return 0;
}

void CConstructionView::Draw(CQZConstructionList& works, int drawType)
{
    for (CQZConstruction* work : works)
        Draw(*work, drawType);
}

bool CConstructionView::Within(const CQZConstruction& work, int x, int y)
{
    CMarker& marker = MarkerOf(work);
    return marker.bar.Within(x, y) || marker.sprite.Within(x, y);
}

const char* CConstructionView::GetInstantRollover(const CQZConstruction& work, int x, int y)
{
    if (!Within(work, x, y))
        return nullptr;
    char* buffer = GetToolTipBuffer();
    const CDate* today = CQZGame::GetCurrentDate();
    if (today != nullptr && work._EndDate > *today) {
        const CDate left = work._EndDate - *today;
        // 2 years and 3 months give 27. Under one month a text without a number is used.
        const int months = left.year * 12 + left.month;
        char text[256];
        if (months < 1)
            FormatText(text, TextStrings.GetString("CONSTRUCTIONREMAIN2"), {});
        else
            FormatText(text, TextStrings.GetString("CONSTRUCTIONREMAIN"), {months});
        // The text goes after whatever the shared buffer already holds, and the room left bounds
        // the copy.
        const size_t used = std::strlen(buffer);
        std::snprintf(buffer + used, kToolTipSize - used, "%s", text);
    }
    return buffer;
}

const char* CConstructionView::GetInstantRollover(const CQZConstructionList& works, int x, int y)
{
    // Null means the point misses that work, so the first work in the list that is hit answers.
    for (const CQZConstruction* work : works) {
        if (const char* text = GetInstantRollover(*work, x, y))
            return text;
    }
    return nullptr;
}
