#include "ui_fixture.h"

#include "engine/game.h"
#include "engine/settings.h"
#include "events/event_holders.h"
#include "events/input_event.h"
#include "events/scheduler.h"
#include "frontend/chat.h"
#include "frontend/options_menu.h"
#include "mapscreen/console.h"
#include "mapscreen/game_map.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "ui/screen_parts.h"

#include <string>
#include <vector>

namespace {

// The one list all recorders write to. It outlives a test, so the fixture empties it in SetUp, and
// a test that checks in stages clears it between them.
std::vector<std::string>& Seen()
{
    static std::vector<std::string> seen;
    return seen;
}

TEST(InputKeys, KeyDownsBecomeTheGameKeyCodes)
{
    struct Case {
        int virtualKey;
        bool shift;
        bool makesKey;
        int code;
    };
    // Plain function keys count down from 255 and shifted ones up from 256: 121 is nine past 112,
    // giving 255 - 9 = 246 or 256 + 9 = 265. Different keys may share a code, as 9 and shifted 123
    // do with 267.
    const Case cases[] = {
        {112, false, true, 255}, {121, false, true, 246}, {112, true, true, 256},
        {121, true, true, 265},  {220, false, true, -89}, {123, false, false, 0},
        {123, true, true, 267},  {9, false, true, 267},   {33, false, true, 260},
        {116, true, true, 260},  {27, false, true, 14},   {65, false, false, 0},
    };
    for (const Case& c : cases) {
        int code = 0;
        EXPECT_EQ(CInput::SpecialKeyCode(c.virtualKey, c.shift, &code), c.makesKey) << c.virtualKey;
        // A key that makes no code has nothing to compare, so only the returned flag counts for
        // it.
        if (c.makesKey)
            EXPECT_EQ(code, c.code) << c.virtualKey << " shift " << c.shift;
    }
}

class InterfaceTest : public VideoTest {
protected:
    void SetUp() override
    {
        VideoTest::SetUp();
        Seen().clear();
        gpInterface = new CInterface;
        previousMap_ = gpMap;
        gpMap = &map_;
        // The player's holder declines every event, so that it can travel on to the receivers
        // under test.
        gEventHolders.player = [](CQZEvent*) { return kNotHandled; };
        CQZGame::_inGame = true;
    }
    void TearDown() override
    {
        CQZGame::_inGame = false;
        // The recording map is a member of the fixture and dies with it, so the global must stop
        // pointing at it here.
        gpMap = previousMap_;
        VideoTest::TearDown();
    }

    // The map, last to be offered input: notes "map" and takes it.
    class MapRecorder : public CGameMap {
    public:
        int HandleInput(CQZInputEvent*) override
        {
            Seen().push_back("map");
            return kHandled;
        }
    };
    MapRecorder map_;
    CGameMap* previousMap_ = nullptr;

    static CQZReturnType Click(int x, int y)
    {
        CQZInputEvent event(CQZEVT_MOUSELBDOWN, 0, 0, CPoint(x, y));
        return gpInterface->HandleInput(&event);
    }
};

// A window that takes the clicks inside its rectangle.
class CWindowStandIn : public CDrawable {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        auto* input = static_cast<CQZInputEvent*>(event);
        const int x = input->GetRecord()->x;
        // The range is half open, 100 to 199, and the height is ignored.
        if (event->GetType() == CQZEVT_MOUSELBDOWN && x >= 100 && x < 200) {
            Seen().push_back("window");
            return kHandled;
        }
        return kNotHandled;
    }
};

class CInputableStandIn : public CInputable {
public:
    explicit CInputableStandIn(int answer) : answer_(answer) {}
    int HandleInput(CQZInputEvent*) override
    {
        Seen().push_back("inputable " + std::to_string(answer_));
        return answer_;
    }

private:
    int answer_;
};

TEST_F(InterfaceTest, AWindowOverTheMapTakesTheClick)
{
    gpInterface->AddWindow(new CWindowStandIn);
    EXPECT_EQ(Click(150, 10), kHandled);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"window"}));
    Seen().clear();
    EXPECT_EQ(Click(250, 10), kHandled);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"map"}));
}

TEST_F(InterfaceTest, TheLastInputablesAnswerStandsAndTheMapGetsNothing)
{
    CInputableStandIn first(1);
    CInputableStandIn last(1);
    // Both live on the stack, so they have to be removed again before the test returns. The second
    // is called even though the first has already answered 1.
    gpInterface->AddInputable(&first);
    gpInterface->AddInputable(&last);
    EXPECT_EQ(Click(5, 5), 1);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"inputable 1", "inputable 1"}));
    gpInterface->RemoveInputable(&first);
    gpInterface->RemoveInputable(&last);
}

TEST_F(InterfaceTest, TheOptionsPageTakesWhatTheConsoleLeaves)
{
    struct CRecordingConsole : CConsole {
        CQZReturnType Update(CQZEvent* event) override
        {
            Seen().push_back("console");
            // Declining everything but key releases lets one console show both ways: the click
            // passes on to the options page, the key stops here.
            return event->GetType() == CQZEVT_KEYUP ? kHandled : kNotHandled;
        }
    } console;
    gpConsole = &console;
    struct CRecordingMenu : COptMain {
        int HandleInput(CQZInputEvent*) override
        {
            Seen().push_back("options");
            return 5;
        }
    };
    gpOptions = new CRecordingMenu;
    // The page's 5 comes back unchanged, not turned into one of the named results.
    EXPECT_EQ(Click(5, 5), 5);
    CQZInputEvent key(CQZEVT_KEYUP, 'a', 0, CPoint());
    EXPECT_EQ(gpInterface->HandleInput(&key), kHandled);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"console", "options", "console"}));
    delete gpOptions;
    // Deleting the page also clears the global, so nothing has to be reset by hand.
    EXPECT_EQ(gpOptions, nullptr);
    gpConsole = nullptr;
}

TEST_F(InterfaceTest, SpeedKeysMoveTheGameSpeedOnTheHostOnly)
{
    gpSettings = new CSettings;
    gpSettings->GetRecord().gameSpeed = 6;
    CConsole console; // open, it takes the key too
    console._bOpen = true;
    gpConsole = &console;
    CQZInputEvent faster(CQZEVT_KEYUP, '.', 0, CPoint());
    EXPECT_EQ(gpInterface->HandleInput(&faster), kHandled);
    EXPECT_EQ(gpSettings->GetRecord().gameSpeed, 7);
    EXPECT_EQ(gpInterface->HandleInput(&faster), kHandled);
    EXPECT_EQ(gpSettings->GetRecord().gameSpeed, 7); // at the end: taken, no effect
    // While a chat line exists, the comma is still taken but must not lower the speed from 7.
    auto* chat = new CChat(252, 728);
    CQZInputEvent typed(CQZEVT_KEYUP, ',', 0, CPoint());
    EXPECT_EQ(gpInterface->HandleInput(&typed), kHandled);
    delete chat;
    EXPECT_EQ(gpSettings->GetRecord().gameSpeed, 7); // typed into the chat line
    EXPECT_TRUE(Seen().empty());
    gpConsole = nullptr;
    delete gpSettings;
    gpSettings = nullptr;
}

TEST_F(InterfaceTest, KeyMessagesReachTheInterfaceAsKeyEvents)
{
    struct CRecorder : CInterface {
        CQZReturnType HandleInput(CQZInputEvent* event) override
        {
            Seen().push_back(std::to_string(event->GetRecord()->value));
            return kHandled;
        }
    };
    // SetUp has already made an interface, which must go before the recorder takes its place.
    delete gpInterface;
    gpInterface = new CRecorder;
    CInput::SetSpecialKeys(112, 0);
    // Key 16 sends no event of its own but shifts the next one, so 121 arrives as 265 and not 246.
    // Its release below ends that.
    CInput::SetSpecialKeys(16, 0);
    CInput::SetSpecialKeys(121, 0);
    CInput::SetUpKeys(0, 16);
    CInput::SetSpecialKeys(220, 0);
    CInput::GenerateKeyboardEvent('a', 0);
    CInput::GenerateKeyboardEvent(17, 0);
    // The list is compared after the scheduler has handed the input on. Seven calls leave four
    // events, as 16 going down, its release and the character 17 give none.
    gEventScheduler.ProcessInput();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"255", "265", "-89", "97"}));
}

} // namespace
