/*
 * Draws nothing and loads no pictures: the window, tile and print calls each leave one text note
 * through SeamNote, so the notes show the order in which they were made.
 */
#include "ui/window_seam.h"

#include "engine/seam_recorder.h"

CWindow::CWindow(int x, int y, int width, int height, int tile)
{
    SeamNote("window " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) +
             "x" + std::to_string(height) + " tile " + std::to_string(tile));
}

CWindow::~CWindow()
{
    SeamNote("~window");
}

// The font is left out of the note, so calls that differ only in font read the same.
void PrintCentredShadowed(const char*, const std::string& text, int x, int y)
{
    SeamNote("print " + std::to_string(x) + "," + std::to_string(y) + " " + text);
}

CWindowsTiles* gpWindowsTiles16 = nullptr;
CWindowsTiles* gpWindowsTiles8 = nullptr;
CWindowsTiles* gpWindowsTiles7 = nullptr;

void CWindow::InitClass()
{
    SeamNote("window class");
}

void CWindow::ShutdownClass()
{
    SeamNote("~window class");
}

CWindowsTiles::CWindowsTiles(int size) : _nSize(size)
{
    SeamNote("tiles " + std::to_string(size));
}

CWindowsTiles::~CWindowsTiles()
{
    SeamNote("~tiles " + std::to_string(_nSize));
}
