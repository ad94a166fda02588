// The platform's services that the model needs, in a program that links them alone: no window,
// no GL, no sound library may come with them.

#include "platform/host/clock.h"
#include "platform/win32/critical_section.h"
#include "platform/win32/message_dispatch.h"
#include "platform/win32/message_queue.h"
#include "platform/win32/paths.h"
#include "platform/win32/threads.h"
#include "platform/win32/win_time.h"
#include "support/loaded_libraries.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using namespace Windows;

namespace {

TEST(SimPlatform, NoDrawingOrSoundLibraryIsLoaded)
{
    const std::string loaded = loaded_libraries::Maps();
    ASSERT_NE(loaded.find("libc.so"), std::string::npos);
    for (const char* name : loaded_libraries::kPresentation)
        EXPECT_EQ(loaded.find(name), std::string::npos) << name << " is loaded:\n" << loaded;
}

struct Shared {
    CRITICAL_SECTION section;
    int total = 0;
    std::atomic<int> done{0};
};

DWORD AddUnderTheSection(LPVOID argument)
{
    auto* shared = static_cast<Shared*>(argument);
    for (int i = 0; i < 1000; ++i) {
        EnterCriticalSection(&shared->section);
        shared->total += 1;
        LeaveCriticalSection(&shared->section);
    }
    ++shared->done;
    return 0;
}

TEST(SimPlatform, ThreadsCountUnderACriticalSectionWhileTheClockSleeps)
{
    host::clock::useManual(0.0);
    initPerformanceCounter();
    // The workers are never joined: what they share outlives the test until all are done, so
    // that a worker late past a failure never writes into a later test's memory.
    auto* shared = new Shared;
    InitializeCriticalSection(&shared->section);
    constexpr int kWorkers = 3;
    for (int i = 0; i < kWorkers; ++i)
        ASSERT_NE(CreateThread(nullptr, 0, AddUnderTheSection, shared, 0, nullptr), nullptr);
    // Each sleep of the driving thread moves the manual clock by exactly its length. A manual
    // sleep takes no real time, so the workers are waited for by their own count: a wait bounded
    // by the manual clock ends before a loaded machine has run them. A hang is the test
    // program's time limit's to catch.
    DWORD slept = 0;
    while (shared->done < kWorkers) {
        Sleep(5);
        slept += 5;
        EXPECT_EQ(GetTickCount(), slept);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    Sleep(0);
    EXPECT_EQ(GetTickCount(), slept);
    EnterCriticalSection(&shared->section);
    EXPECT_EQ(shared->total, kWorkers * 1000);
    LeaveCriticalSection(&shared->section);
    DeleteCriticalSection(&shared->section);
    delete shared;
    host::clock::useReal();
}

TEST(SimPlatform, GamePathsFindTheirFilesWithoutRegardToLetterCase)
{
    TempFolder root;
    const std::string file = root.write("Data Files/Db/Province.csv", "1;2\n");
    std::string gamePath = root.path() + "\\data files\\DB\\province.CSV";
    ConvertBackslashToSlash(gamePath.data());
    EXPECT_EQ(std::string(GetFileSystemSuitablePath(gamePath.c_str())), file);
}

TEST(SimPlatform, WithoutAScreenDispatchedMessagesAreDroppedInOrder)
{
    clearWindowMessages();
    PostMessageA(nullptr, WM_CHAR, 97, 0);
    PostMessageA(nullptr, WM_KEYUP, 65, 0);
    tagMSG message{};
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(DispatchMessageA(&message), 0);
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.wParam, 65u);
    EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
}

} // namespace
