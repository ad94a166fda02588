#pragma once

#include <string>

// Stand-ins for the toolkit's windows, their class and tile sets until they land.
class CWindow {
public:
    // Notes "window <x>,<y> <width>x<height> tile <tile>".
    CWindow(int x, int y, int width, int height, int tile);
    // Notes "~window".
    virtual ~CWindow();
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    // The class's shared pictures: noted "window class" and "~window class".
    static void InitClass();
    static void ShutdownClass();
};

// The window tiles of one tile size (16, 8 or 7); noted "tiles <size>" and "~tiles <size>".
class CWindowsTiles {
public:
    explicit CWindowsTiles(int size);
    ~CWindowsTiles();
    CWindowsTiles(const CWindowsTiles&) = delete;
    CWindowsTiles& operator=(const CWindowsTiles&) = delete;

    int _nSize;
};

extern CWindowsTiles* gpWindowsTiles16;
extern CWindowsTiles* gpWindowsTiles8;
extern CWindowsTiles* gpWindowsTiles7;

// Printing centred text with a drop shadow. Notes "print <x>,<y> <text>".
void PrintCentredShadowed(const char* font, const std::string& text, int x, int y);
