#pragma once

// What a button owner is told of its buttons' presses; the base ignores them.
class CButtonHandler {
public:
    virtual ~CButtonHandler() = default;
    virtual void HandleButtonPressed(int) {}
};
