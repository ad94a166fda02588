#pragma once

#include "ui/button.h"
#include "ui/sprite.h"

// Frame sprites: a rectangle drawn once at construction, with an optional caption set into a
// gap of the top edge.
class CQZFrame : public CSprite {
public:
    CQZFrame(int width, int height, const char* caption);
};

class CQZBlackFrame : public CSprite {
public:
    CQZBlackFrame(int width, int height, const char* caption);
};

// -1 for a colour takes the frame's usual line or fill colour.
class CQZSolidFrame : public CSprite {
public:
    CQZSolidFrame(int width, int height, const char* caption, int lineColour, int fillColour);
};

// A four-frame button whose looks are outlined frames.
class CQZClickableFrame : public CQZBtn {
public:
    CQZClickableFrame(int width, int height, const char* caption);
};

// Draws the outline (and the caption in the caption colour) of one width x height frame whose
// left edge is at x0 of the image. The top and left edges take `light`, right and bottom
// `dark`.
void DrawFrameOutline(CImage* image, int x0, int width, int height, const char* caption,
                      unsigned short light, unsigned short dark, unsigned short captionColour);
