#pragma once

#include "engine/game.h"
#include "engine/timer.h"
#include "events/event_classes_general.h"
#include "events/scheduler.h"
#include "game/game_test_util.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "support/text_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine_game {

using game_test::WorldTest;

inline std::vector<std::string>& Seen()
{
    static std::vector<std::string> seen;
    return seen;
}

inline CQZReturnType Note(const std::string& who, CQZEvent* event, CQZReturnType answer = 0)
{
    Seen().push_back(who + " " + std::to_string(event->GetType()));
    return answer;
}

// A session with a player table: row n plays country countries[n].
class CSession : public CDirectPlay {
public:
    CSession(int local, std::vector<int32_t> countries, bool host = true)
    {
        _bConnected = true;
        _bHost = host;
        _nLocalPlayer = local;
        _nPlayers = static_cast<int>(countries.size());
        for (size_t row = 0; row < countries.size(); ++row) {
            _Players[static_cast<int>(row)].country = countries[row];
            _Players[static_cast<int>(row)].name = "player";
        }
        CNetwork::pDP = this;
    }
    ~CSession() override { CNetwork::pDP = nullptr; }
};

// A game on a clock that is not installed.
class EngineTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        gEventScheduler.Erase();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1840);
        gpGame = new CQZGame;
        CQZGame::_inGame = true;
        MakePlayer();
        AddTextsNamedByTheirKeys({"PAUSE", "NOPAUSE", "PAUSEREMOVAL", "PAUSETIMEOUT"});
        Seen().clear();
    }
    void TearDown() override
    {
        gEventScheduler.Erase();
        gEventScheduler.EmptyExternalList();
        DropPlayer();
        CQZGame::_inGame = false;
        delete gpGame;
        gpGame = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
        WorldTest::TearDown();
    }

    // The pause's fixture makes and drops the local player here; the routers' has none.
    virtual void MakePlayer() {}
    virtual void DropPlayer() {}

    static CQZPauseEvent PauseFrom(int player) { return CQZPauseEvent(CQZEVT_PAUSE, player); }

    // The types of the events waiting in the immediate queue, taken off it.
    static std::vector<int> Queued()
    {
        std::vector<int> types;
        while (!gEventScheduler.IsQueueEmpty()) {
            CQZEvent* event = gEventScheduler.Pop();
            types.push_back(event->GetType());
            delete event;
        }
        return types;
    }
};

} // namespace engine_game
