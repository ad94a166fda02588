#include "frontend/victory_page.h"

// The expansion has no victory page.
CQZBtn* MakeVictoryButton()
{
    return nullptr;
}

CDrawable* OpenVictoryPage()
{
    return nullptr;
}
