#pragma once

// What an object answers when it is offered an event.
using CQZReturnType = int;

inline constexpr CQZReturnType kNotHandled = 0; // not handled here: offer it on
inline constexpr CQZReturnType kRemoveMe = 1;   // remove (and delete) me
inline constexpr CQZReturnType kMoveMeBack = 2; // move me to the back of the object list
inline constexpr CQZReturnType kHandled = 3;    // handled
