#pragma once

// What an object answers when it is offered an event: 0 not handled here, 1 remove (and delete)
// me, 2 move me to the back of the object list, 3 handled.
using CQZReturnType = int;
