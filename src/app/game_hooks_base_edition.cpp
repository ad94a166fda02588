// The base edition's further hooks of the shell.

#include "platform/shell/game_hooks.h"

#include <cstdlib>

bool gameQuitRequested(bool alreadyTerminating)
{
    defaultGameQuitHandler(alreadyTerminating);
}

void defaultGameQuitHandler(bool)
{
    std::_Exit(1);
}

void gameSystemCleanup() {}
