#pragma once

#include "app/frame.h"
#include "app/start_up.h"
#include "engine/file.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "engine/trace_notes.h"
#include "events/event_table.h"
#include "events/input_event.h"
#include "events/scheduler.h"
#include "frontend/front_end_widgets.h"
#include "frontend/new_front_end.h"
#include "platform/host/application.h"
#include "platform/host/clock.h"
#include "platform/win32/message_queue.h"

#include "support/own_process.h"
#include "support/temp_folder.h"
#include "support/world_copy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The real start-up in this process, on a copy of the generated world, with the scripted
// backend and a manual clock: the front end opens on its main menu. Each case runs in a process
// of its own (support/own_process.h), since start-up makes the one window of the process.
class FrontEndRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (own_process::RanElsewhere()) {
            elsewhere_ = true;
            GTEST_SKIP() << "ran in a process of its own";
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        host::clock::useManual();
        SetDataPath();
        previous_ = std::filesystem::current_path();
        ASSERT_TRUE(test_support::EnterCopyOfWorld(folder_.path()))
            << "no generated world beside the test program";
    }

    void TearDown() override
    {
        if (elsewhere_)
            return;
        // What the pages posted would be taken by the next frame.
        gEventScheduler.Erase();
        gEventScheduler.EmptyInputList();
        if (gpTimer != nullptr && !isShutDown)
            ShutDownOnce();
        host::shutDown();
        // The folder goes with the fixture: the next case of this process starts where this
        // one did.
        std::filesystem::current_path(previous_);
    }

    void Start()
    {
        app_ = new host::Application;
        app_->startSdl();
        WinMain(nullptr, nullptr, const_cast<char*>(""), 0);
    }

public:
    // One input event offered to the front end as the interface offers it.
    static CQZReturnType Send(CQZEvtType type, int x = 0, int y = 0, int value = 0)
    {
        CQZInputEvent event(type, value, 0, CPoint(x, y));
        return gFrontEnd.Update(&event);
    }
    static void Click(int x, int y)
    {
        Send(CQZEVT_MOUSELBDOWN, x, y);
        Send(CQZEVT_MOUSELBUP, x, y);
    }
    static CQZReturnType Key(int code) { return Send(CQZEVT_KEYUP, 0, 0, code); }
    // Lays the list's rows out (a list places its rows as it offers them an event) and finds one
    // by its key.
    static CFrontEndEntry* Row(CFEListBox* list, const std::string& key)
    {
        CQZInputEvent tick(CQZEVT_TIMER_TICK_LOOP, 0, 0, CPoint(0, 0));
        list->Update(&tick);
        for (CNewListBoxEntry* entry : *list)
            if (key == static_cast<CFrontEndEntry*>(entry)->GetKey())
                return static_cast<CFrontEndEntry*>(entry);
        return nullptr;
    }
    static void ClickRow(CFrontEndEntry* row)
    {
        ASSERT_NE(row, nullptr);
        Click(row->_nX + 4, row->_nY + 4);
    }
    // The shield of the country at that place of the top row of shields.
    static void ClickShield(int index) { Click(296 + 64 * index + 8, 22 + 8); }
    // The events a new page swallows.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            Send(CQZEVT_TIMER_TICK_LOOP);
    }

protected:
    void Write(const std::string& relative, const std::string& text)
    {
        folder_.write(relative, text);
    }
    static std::string Sample();

    TempFolder folder_;
    std::filesystem::path previous_;
    bool elsewhere_ = false;
    host::Application* app_ = nullptr; // lives as long as the process
};

inline std::string FrontEndRun::Sample()
{
    std::ifstream in("scenarios/sample.qzg", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
