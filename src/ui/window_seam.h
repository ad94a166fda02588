#pragma once

#include <string>

// Stand-ins for the toolkit's windows until they land.
class CWindow {
public:
    // Notes "window <x>,<y> <width>x<height> tile <tile>".
    CWindow(int x, int y, int width, int height, int tile);
    // Notes "~window".
    virtual ~CWindow();
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;
};

// Printing centred text with a drop shadow. Notes "print <x>,<y> <text>".
void PrintCentredShadowed(const char* font, const std::string& text, int x, int y);
