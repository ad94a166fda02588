/*
 * Turns each loading picture call into a text note through SeamNote.
 */
#include "ui/toolkit_seams.h"

#include "engine/seam_recorder.h"

#include <string>

void CLoadingPicture::Show(const char* path)
{
    SeamNote(std::string("picture ") + path);
}

void CLoadingPicture::Present()
{
    SeamNote("present");
}
