#pragma once

#include "engine/object.h"
#include "ui/video.h"

#include <cstdint>

class CQZEvent;

// The tag of one display-list registration, chosen by its owner; the list itself gives a
// meaning only to 0 (the registration that is offered events).
using CQZDrawType = int32_t;

// Something shown on the screen: offered events and asked to draw itself into the back buffer.
class CDrawable : public CQZObj, public CVideo {
public:
    CDrawable() : CQZObj("d") {}
    explicit CDrawable(const char*) {}
    ~CDrawable() override = default;

    CQZReturnType Update(CQZEvent*) override { return kNotHandled; }
    virtual int Draw(CQZDrawType) { return 0; }
};
