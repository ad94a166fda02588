#include "mapscreen/map_seam.h"

#include "engine/reset.h"
#include "engine/seam_recorder.h"

#include <string>

namespace {

const CResetRegistration kResetMapProvinces(ResetStage::kObjects, "map provinces", [] {
    delete gpConsole;
    gpConsole = nullptr;
});

} // namespace

CPalette* CQZArrow::_pPalette = nullptr;
CPalette* CQZStatusBar::_pPalette = nullptr;

void CQZStatusBar::InitColors()
{
    SeamNote("status bar colours");
}

void CQZStatusBar::ReDraw(int value, int32_t country)
{
    SeamNote("status bar redraw " + std::to_string(value) + " " + std::to_string(country));
}

void CQZStatusBar::Draw()
{
    SeamNote("status bar draw");
}

void CQZStatusBar::MoveTo(int x, int y)
{
    _nX = x;
    _nY = y;
}

bool CQZStatusBar::Within(int x, int y) const
{
    return x >= _nX && x < _nX + _nWidth && y >= _nY && y < _nY + _nHeight;
}

int gCurrentMapMode = 0;

char* GetToolTipBuffer()
{
    static char buffer[kToolTipSize];
    return buffer;
}

void CPlayerInfoList::Init()
{
    SeamNote("player list");
}

void CPlayerInfoList::Kill()
{
    SeamNote("~player list");
}
