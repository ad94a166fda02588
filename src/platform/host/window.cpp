/*
 * Routes events to a window's responders and ties the window to the application's key window
 * pointer, which makeKeyAndOrderFront sets and the destructor clears.
 */
#include "platform/host/window.h"

#include "platform/host/application.h"

namespace host {

Window::Window(double width, double height)
{
    frame_.width = width;
    frame_.height = height;
}

Window::~Window()
{
    // Otherwise the application would keep pointing at a destroyed window.
    if (Application* app = Application::shared(); app != nullptr && app->keyWindow() == this)
        app->setKeyWindow(nullptr);
}

void Window::sendEvent(const Event& event)
{
    Responder* target = nullptr;
    switch (event.type) {
    case EventType::KeyDown:
    case EventType::KeyUp:
    case EventType::FlagsChanged:
        // Falls back to the content view when no first responder is set; with neither, the event
        // is dropped.
        target = firstResponder();
        break;
    default:
        target = contentView_;
        break;
    }
    if (target != nullptr)
        target->dispatch(event);
}

void Window::makeKeyAndOrderFront()
{
    if (Application* app = Application::shared())
        app->setKeyWindow(this);
}

bool Window::isKeyWindow() const
{
    Application* app = Application::shared();
    return app != nullptr && app->keyWindow() == this;
}

} // namespace host
