#pragma once

class CFont;
class CQZBtn;

// Stand-in for the front-end page base until the front end lands, with its button labelling.
class CFrontEndPageBase {
public:
    // Lets go of the page's pictures before the video mode is set again; nothing to do yet.
    static void Destroy() {}
    // Paints the key's text onto each of the button's four frames; a null font (or -1) is
    // "gfx\fonts\proformaB12.bmp". The button should own its picture first.
    static void DrawTextOnButton(const char* key, CQZBtn* button, CFont* font);
};
