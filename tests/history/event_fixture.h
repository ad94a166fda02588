#pragma once

// A small world for the scripted events: a clock, the identity registry, an event server, a
// few countries (the local player's, the computer's) and province records, with a view that
// notes what the events show.

#include "ai/ai.h"
#include "country/country.h"
#include "engine/file.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/log.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/event_classes_general.h"
#include "events/posting.h"
#include "events/records_general.h"
#include "events/scheduler.h"
#include "history/game_event.h"
#include "history/game_event_server.h"
#include "script/lexer.h"
#include "support/province_records.h"
#include "support/recording_view.h"
#include "support/temp_folder.h"
#include "support/text_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace history_test {

inline constexpr CQZCountryID kPlayer = 10;
inline constexpr CQZCountryID kComputer = 20;
inline constexpr CQZCountryID kOther = 30;

// A trigger node of a fixed answer.
class CFixedTrigger : public CTrigger {
public:
    explicit CFixedTrigger(bool answer) : _bAnswer(answer) {}
    bool Evaluate(CQZCountry*) override { return _bAnswer; }
    bool _bAnswer;
};

// What the events showed the player, besides the messages.
class CEventView : public CRecordingView {
public:
    void OpenEventWindow(CQZGameEvent* event) override { windows.push_back(event); }
    void EventLogged(const char* line) override { lines.emplace_back(line); }
    void EventFeedBack(const char* line) override { feedback.emplace_back(line); }
    std::vector<CQZGameEvent*> windows;
    std::vector<std::string> lines;
    std::vector<std::string> feedback;
};

// A scheduled or queued game event as the scheduler holds it.
struct Pending {
    int type;
    CQZID target;
    CQZID event;
    CQZID country;
    int number;
    int days; // from today
};

inline void SetText(const char* key, const char* text)
{
    delete[] TextStrings.Get(key);
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    TextStrings.Add(key, copy);
}

inline std::vector<Pending>& Collected()
{
    static std::vector<Pending> collected;
    return collected;
}

class EventWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        CLexer::InitTokens();
        CIdentity::TotalInit(NOID, 0);
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1850);
        records_ = std::make_unique<test_support::ProvinceRecords>();
        server_ = new CQZGameEventServer;
        gGlobal._pGameEventServer = server_;
        gCountryControl[kPlayer] = kControlLocal;
        MakeCountry(kPlayer, false);
        MakeCountry(kComputer, true);
        MakeCountry(kOther, false);
        gCountryControl[kOther] = kControlRemote;
        SetGameView(&view_);
        // The files' own move into a data folder comes first, then ours into the test's.
        GetFixedFileName("events.txt");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
    }
    void TearDown() override
    {
        std::filesystem::current_path(previous_);
        SetGameView(nullptr);
        gEventScheduler.Erase();
        gGlobal._pGameEventServer = nullptr;
        delete server_;
        for (CQZCountryID number : {kPlayer, kComputer, kOther}) {
            delete CQZCountry::_pCountry[number];
            CQZCountry::_pCountry[number] = nullptr;
        }
        records_.reset();
        delete gpTimer;
        gpTimer = nullptr;
        ClearTexts();
        ResetGame();
    }

    CQZCountry* MakeCountry(CQZCountryID number, bool computer)
    {
        gCountryControl[number] = computer ? kControlComputer : kControlLocal;
        CQZCountry* country = computer ? new CQZAI(number) : new CQZCountry(number);
        CQZCountry::_pCountry[number] = country;
        return country;
    }
    CQZCountry* Country(CQZCountryID number) { return CQZCountry::_pCountry[number]; }

    // Gives the country `count` provinces from `first` on, owned and controlled by it.
    void Own(CQZCountryID number, int first, int count)
    {
        for (int p = first; p < first + count; ++p) {
            (*records_)[p].SetOwner(number);
            (*records_)[p].InitController(number);
            Country(number)->_OwnedProvinces.Append(p);
        }
    }

    // An event made as the server would read it, owned by the server.
    CQZGameEvent* AddEvent(int id, const std::string& kind = "", bool trigger = true)
    {
        auto* event = new CQZGameEvent;
        event->Init(id);
        event->_bRandom = kind == "random";
        event->_bInvention = kind == "invention";
        event->_bCampaign = kind == "campaign";
        event->_Trigger.Append(new CFixedTrigger(trigger));
        server_->AddEvent(event);
        return event;
    }

    static CQZCommand* Command(const char* keyword, int which = 0, int where = 0)
    {
        auto* command = new CQZCommand;
        command->_nType = CQZCommand::GetCommandType(keyword);
        command->_nWhich = command->_nWhichRead = which;
        command->_nWhere = command->_nWhereRead = where;
        return command;
    }

    // Everything queued or scheduled, taken out of the scheduler.
    static std::vector<Pending> TakeScheduled()
    {
        Collected().clear();
        gEventScheduler.ForEach([](CQZEvent* e) {
            Pending p{e->GetType(), e->GetTarget(), NOID, NOID, 0, 0};
            if (e->GetDataSize() >= sizeof(CQZGameEventEventData)) {
                const auto* r = static_cast<const CQZGameEventEventData*>(e->GetData());
                p.event = r->id20;
                p.country = r->id28;
                p.number = r->int36;
            }
            p.days = e->GetDueDate().GetDayNumber() > 0
                         ? e->GetDueDate().GetDayNumber() - gpTimer->_Date.GetDayNumber()
                         : 0;
            Collected().push_back(p);
        });
        gEventScheduler.Erase();
        return Collected();
    }

    // Runs the event for the country now with the seed, as a 144 from the host does.
    static void Execute(CQZGameEvent& event, CQZCountryID country, int seed = 1)
    {
        CQZGameEventEvent run(CQZEVT_EXECUTE_EVENT, event.GetID(), event.GetID(),
                              CQZID(kCountryKind, static_cast<unsigned long>(country)), seed);
        event.Update(&run);
    }
    static void Select(CQZGameEvent& event, CQZCountryID country, int choice)
    {
        CQZGameEventEvent select(CQZEVT_EVENT_SELECTION, event.GetID(), event.GetID(),
                                 CQZID(kCountryKind, static_cast<unsigned long>(country)), choice);
        event.Update(&select);
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        folder_.write(name, text);
        return name;
    }

    // The fatal error that the call ended with, or "".
    template <class F>
    static std::string FatalOf(F&& call)
    {
        struct Fatal {
            std::string message;
        };
        const FatalHandler previous =
            SetFatalHandler([](const char* message) -> void { throw Fatal{message}; });
        std::string message;
        try {
            call();
        } catch (const Fatal& fatal) {
            message = fatal.message;
        }
        SetFatalHandler(previous);
        return message;
    }

    CQZGameEventServer* server_ = nullptr;
    CEventView view_;
    std::unique_ptr<test_support::ProvinceRecords> records_;
    TempFolder folder_;
    std::filesystem::path previous_;
};

} // namespace history_test
