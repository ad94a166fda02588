/*
 * Draws no pixels: each call records the bar's current state instead.
 */
#include "ui/loading_bar_seam.h"

#include "engine/seam_recorder.h"

void CLoadingBar::Draw()
{
    SeamNote("loading bar " + std::to_string(_nValue) + " " + _Text);
}
