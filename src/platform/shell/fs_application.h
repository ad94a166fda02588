#pragma once

#include "platform/host/application.h"

// The game's application object: once the game runs, mouse buttons in full screen and
// Command keys go straight to the game view instead of the standard path.
class FSApplication : public host::Application {
public:
    void sendEvent(const host::Event& event) override;

private:
    bool passesThrough(const host::Event& event);
};
