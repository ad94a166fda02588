// Arbitrary text as an event file, or as the inside of one of its blocks (the first byte picks
// which: the file, an event, an action, a command, a trigger): a fault comes back as a fatal
// error, never as a crash, and what was read answers its questions.
#include "engine/file.h"
#include "engine/identity.h"
#include "events/scheduler.h"
#include "fuzz_support.h"
#include "history/game_event.h"
#include "history/game_event_server.h"
#include "script/lexer.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* kFile = "db/events/fuzz.txt";

// The text wrapped as the block the mode names.
std::string Wrapped(int mode, const std::string& text)
{
    switch (mode) {
    case 1:
        return "event = { " + text + " }\n";
    case 2:
        return "event = { id = 1 action_a = { " + text + " } }\n";
    case 3:
        return "event = { id = 1 action_b = { command = { " + text + " } } }\n";
    case 4:
        return "event = { id = 1 trigger = { " + text + " } }\n";
    default:
        return text;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        SetDataPath();
        fuzz::EnterScratchFolder();
        SetFatalHandler(fuzz::ThrowFatal);
        CLexer::InitTokens();
        std::filesystem::create_directories("db/events");
        std::ofstream("db/events/included.txt") << "event = { id = 2 random = yes }\n";
        return true;
    }();
    (void)ready;
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::ofstream(kFile, std::ios::binary) << Wrapped(data[0] % 5, text);
    CIdentity::TotalInit(NOID, 0);
    auto* server = new CQZGameEventServer;
    try {
        server->ReadDatabase(kFile);
    } catch (const fuzz::Fatal&) {
    }
    for (CQZGameEvent* event : server->GetEvents()) {
        event->GetTitle();
        event->GetLastDate();
        event->GetProvinceTarget();
        for (int choice = 0; choice < CQZGameEvent::kChoices; ++choice)
            event->GetButtonName(choice);
        event->IsValid();
    }
    server->HasEventHappened(1);
    delete server;
    // Reading schedules the historical checks; they must not outlive the input.
    gEventScheduler.Erase();
    CIdentity::TotalCleanup();
    return 0;
}
