#pragma once

#include "platform/host/responder.h"

namespace host {

struct Rect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// A top-level window. Its standard event path sends key events to the first responder and
// mouse events to the content view.
class Window : public Responder {
public:
    Window(double width, double height);
    ~Window() override;

    virtual void sendEvent(const Event& event);

    Responder* contentView() const { return contentView_; }
    void setContentView(Responder* view) { contentView_ = view; }
    Responder* firstResponder() const { return firstResponder_ ? firstResponder_ : contentView_; }
    void setFirstResponder(Responder* responder) { firstResponder_ = responder; }

    // The content rectangle in screen coordinates.
    Rect frame() const { return frame_; }
    void setFrame(const Rect& frame) { frame_ = frame; }

    // Makes this the application's key window (the one that takes key events).
    void makeKeyAndOrderFront();
    bool isKeyWindow() const;

private:
    Responder* contentView_ = nullptr;
    Responder* firstResponder_ = nullptr;
    Rect frame_;
};

} // namespace host
