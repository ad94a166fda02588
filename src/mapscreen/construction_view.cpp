#include "mapscreen/construction_view.h"

#include "engine/game.h"
#include "engine/text_format.h"
#include "engine/ui_seams.h"
#include "mapscreen/map_seam.h"
#include "script/new_text.h"
#include "world/construction.h"
#include "world/province.h"

#include <cstdio>
#include <cstring>

namespace {

// The bar stands under the marker's centre.
CQZStatusBar BarOf(const CQZConstruction& work)
{
    CQZStatusBar bar;
    const CPoint at = work._pSprite->GetPosition();
    bar.MoveTo(at.x, at.y + work._pSprite->_nHeight / 2);
    return bar;
}

} // namespace

void CConstructionView::UpdateProgress(CQZConstruction& work)
{
    const int progress = work.GetProgress();
    if (progress == work._nLastProgress)
        return;
    BarOf(work).ReDraw(progress, work._nCountry);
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

int CConstructionView::Draw(CQZConstruction& work, int)
{
    if ((work._nMapModes & (1 << (gCurrentMapMode & 31))) == 0)
        return 0;
    work._pSprite->Draw();
    BarOf(work).Draw();
    return 0;
}

void CConstructionView::Draw(CQZConstructionList& works, int drawType)
{
    for (CQZConstruction* work : works)
        Draw(*work, drawType);
}

bool CConstructionView::Within(const CQZConstruction& work, int x, int y)
{
    return BarOf(work).Within(x, y) || work._pSprite->Within(x, y);
}

const char* CConstructionView::GetInstantRollover(const CQZConstruction& work, int x, int y)
{
    if (!Within(work, x, y))
        return nullptr;
    char* buffer = GetToolTipBuffer();
    const CDate* today = CQZGame::GetCurrentDate();
    if (today != nullptr && work._EndDate > *today) {
        const CDate left = work._EndDate - *today;
        const int months = left.year * 12 + left.month;
        char text[256];
        if (months < 1)
            FormatText(text, TextStrings.GetString("CONSTRUCTIONREMAIN2"), {});
        else
            FormatText(text, TextStrings.GetString("CONSTRUCTIONREMAIN"), {months});
        const size_t used = std::strlen(buffer);
        std::snprintf(buffer + used, kToolTipSize - used, "%s", text);
    }
    return buffer;
}

const char* CConstructionView::GetInstantRollover(const CQZConstructionList& works, int x, int y)
{
    for (const CQZConstruction* work : works) {
        if (const char* text = GetInstantRollover(*work, x, y))
            return text;
    }
    return nullptr;
}
