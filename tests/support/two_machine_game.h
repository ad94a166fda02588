#pragma once

// What every two-machine game test does alike on each machine: the player's entry into the
// started game, a save that the other machine may be writing too, and the teardown.

#include "engine/file.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/event_classes_general.h"
#include "events/posting.h"
#include "net/network.h"
#include "script/script_test_util.h"

#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace test_support {

// Once the game has started: the host enters its own player, a client announces its player to
// every machine.
inline void EnterPlayer(bool host)
{
    if (host)
        PostLocalEvent(new CQZBootUpEvent(CQZEVT_PLAYER_START, CNetwork::GetLocalPlayer()));
    else
        PostGlobalEvent(new CQZBootUpEvent(CQZEVT_PLAYER_START, CNetwork::GetLocalPlayer()));
}

// The game saved as `file` and read back. Both machines share the data folder and may save
// under the same name: each holds a lock on the file while it writes and reads it.
inline std::string LockedSave(const std::string& file)
{
    const std::string path = GetFixedFileName(file.c_str());
    const int lock = open((path + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock < 0)
        return "";
    std::string save;
    if (flock(lock, LOCK_EX) == 0) {
        if (gpGame != nullptr && gpGame->SaveAs(file.c_str()))
            save = script_test::ReadFile(path);
        flock(lock, LOCK_UN);
    }
    close(lock);
    return save;
}

// Takes the machine's game, timer and settings down again.
inline void EndMachine()
{
    SetGameView(nullptr);
    delete gpGame;
    gpGame = nullptr;
    KillTimer();
    delete gpSettings;
    gpSettings = nullptr;
    ResetGame();
}

} // namespace test_support
