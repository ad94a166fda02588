/*
 * Answers the unlock call by writing one note to the seam recorder.
 */
#include "infowin/budget_window_seam.h"

#include "engine/seam_recorder.h"

void CBudgetWindow::UnlockAll()
{
    SeamNote("budget unlock all");
}
