// The host's script of timed events, read from a file.

#include "platform/host/application.h"
#include "platform/host/clock.h"
#include "platform/host/script_file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records what the application hands on: the quit request reaches the delegate.
class QuitCounter : public host::ApplicationDelegate {
public:
    bool applicationQuitRequested() override
    {
        ++quits;
        return true;
    }
    int quits = 0;
};

TEST(TimedScript, EventsComeWhenDueCountedFromTheStartOfTheLoop)
{
    TempFolder folder;
    const std::string path = folder.write("script.txt", "# comment\r\n"
                                                        "\r\n"
                                                        "10 move 40 30\r\n"
                                                        "20 down 41 31\n"
                                                        "20 up 41 31\n"
                                                        "50 close\n");
    ASSERT_TRUE(host::script::loadTimedScript(path));
    EXPECT_EQ(host::script::pendingTimedEvents(), 4);

    host::clock::useManual(0.0);
    host::Application app;
    QuitCounter delegate;
    app.setDelegate(&delegate);
    host::Event event;
    host::clock::advanceMs(100);
    EXPECT_FALSE(app.nextEvent(event)) << "nothing before the loop starts";

    host::script::startTimedScript();
    host::clock::advanceMs(15);
    ASSERT_TRUE(app.nextEvent(event));
    EXPECT_EQ(event.type, host::EventType::MouseMoved);
    EXPECT_EQ(event.x, 40);
    EXPECT_EQ(event.y, 30);
    EXPECT_FALSE(app.nextEvent(event));

    host::clock::advanceMs(10);
    std::vector<host::EventType> types;
    while (app.nextEvent(event))
        types.push_back(event.type);
    EXPECT_EQ(types, (std::vector<host::EventType>{host::EventType::LeftMouseDown,
                                                   host::EventType::LeftMouseUp}));

    host::clock::advanceMs(30);
    ASSERT_TRUE(app.nextEvent(event));
    app.sendEvent(event);
    EXPECT_EQ(delegate.quits, 1) << "the close asks the delegate, which takes it";
    EXPECT_EQ(host::script::pendingTimedEvents(), 0);
    host::clock::useReal();
}

TEST(TimedScript, AFileWithALineNotUnderstoodIsRefusedWhole)
{
    TempFolder folder;
    ASSERT_TRUE(host::script::loadTimedScript(folder.write("good.txt", "5 close\n")));
    for (const char* text :
         {"5 jump 1 2\n", "x move 1 2\n", "5 move 1\n", "-1 close\n", "5 frame\n"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(host::script::loadTimedScript(folder.write("bad.txt", text)));
        EXPECT_EQ(host::script::pendingTimedEvents(), 1) << "the previous script stays";
    }
    EXPECT_FALSE(host::script::loadTimedScript(folder / "missing.txt"));
    ASSERT_TRUE(host::script::loadTimedScript(folder.write("empty.txt", "")));
    EXPECT_EQ(host::script::pendingTimedEvents(), 0);
}

} // namespace
