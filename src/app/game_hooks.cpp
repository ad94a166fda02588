// The game's side of the shell's hooks. Alone in its file: the shell's tests bring their own.

#include "platform/shell/game_hooks.h"
#include "app/start_up.h"

bool gameSystemInits()
{
    return true;
}

void gameMainEntryPoint()
{
    WinMain(nullptr, nullptr, const_cast<char*>(""), 0);
}

void gameMainShutdown() {}
