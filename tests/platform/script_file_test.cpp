// The host's script of timed events, read from a file.

#include "platform/host/application.h"
#include "platform/host/clock.h"
#include "platform/host/script_file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the application hands on: the quit request reaches the delegate.
class QuitCounter : public host::ApplicationDelegate {
public:
    // Counts a quit request and agrees to it; the first test reads the count to see that a
    // scripted close got as far as the delegate.
    bool applicationQuitRequested() override
    {
        ++quits;
        return true;
    }
    int quits = 0;
};

// The characters of the key presses the application hands on until it has none left.
std::string TypedKeys(host::Application& app)
{
    std::string typed;
    host::Event event;
    // Draining until nextEvent answers false takes whatever is due at the present clock time, so a
    // second call without an advance shows what something other than time released. Events of
    // other types are taken and dropped, and the cast to char suits plain ASCII keys.
    while (app.nextEvent(event))
        if (event.type == host::EventType::KeyDown && !event.characters.empty())
            typed += static_cast<char>(event.characters[0]);
    return typed;
}

// Loading leaves a script silent; startTimedScript sets the zero from which its lines are timed.
// The start here falls at clock 100, so the lines at 10, 20 and 50 are due at 110, 120 and 150.
TEST(TimedScript, EventsComeWhenDueCountedFromTheStartOfTheLoop)
{
    TempFolder folder;
    // A script started before leaves nothing of its start to the next one.
    host::clock::useManual(0.0);
    // Were this start kept, the 100 ms advanced below would make the second script due at once,
    // and the check before its own start would fail.
    ASSERT_TRUE(host::script::loadTimedScript(folder.write("earlier.txt", "0 close\n")));
    host::script::startTimedScript();
    // The comment and the blank line yield no event, which leaves four. Lines ending in CRLF stand
    // beside lines ending in LF, and both must parse.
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
    // Clock 115 is 15 ms into the script: the move at 10 is due, the press at 20 is not.
    host::clock::advanceMs(15);
    ASSERT_TRUE(app.nextEvent(event));
    EXPECT_EQ(event.type, host::EventType::MouseMoved);
    EXPECT_EQ(event.x, 40);
    EXPECT_EQ(event.y, 30);
    EXPECT_FALSE(app.nextEvent(event));

    // At 25 ms both lines of time 20 are due together and must come in the order of the file, the
    // press before its release.
    host::clock::advanceMs(10);
    std::vector<host::EventType> types;
    while (app.nextEvent(event))
        types.push_back(event.type);
    EXPECT_EQ(types, (std::vector<host::EventType>{host::EventType::LeftMouseDown,
                                                   host::EventType::LeftMouseUp}));

    // At 55 ms the close at 50 is due. It has to be sent on through the application for the
    // delegate to count it.
    host::clock::advanceMs(30);
    ASSERT_TRUE(app.nextEvent(event));
    app.sendEvent(event);
    EXPECT_EQ(delegate.quits, 1) << "the close asks the delegate, which takes it";
    EXPECT_EQ(host::script::pendingTimedEvents(), 0);
    // The clock is shared by the whole process, so the real one is put back for the tests that
    // follow.
    host::clock::useReal();
}

// A refused load answers false and leaves the script loaded before in place: the one close of
// good.txt is what the pending count of 1 stands for.
TEST(TimedScript, AFileWithALineNotUnderstoodIsRefusedWhole)
{
    TempFolder folder;
    ASSERT_TRUE(host::script::loadTimedScript(folder.write("good.txt", "5 close\n")));
    // Among the refused are an unknown event, a bad or negative time, a missing coordinate, a
    // repeat without its end, an end without a repeat, a period of 0, month 13, April 31st, a date
    // without a day, a wait or a repeat inside a repeat, and a file condition without a path, even
    // when blanks follow the word.
    for (const char* text :
         {"5 jump 1 2\n", "x move 1 2\n", "5 move 1\n", "-1 close\n", "5 frame\n",
          "5 repeat 100 until 1836.4.1\n0 key a\n", "5 repeat 0 until 1836.4.1\nend\n",
          "5 repeat 100 till 1836.4.1\nend\n", "5 repeat 100 until 1836.13.1\nend\n",
          "5 repeat 100 until 1836.4.31\nend\n", "5 repeat 100 until 1836.4\nend\n",
          "5 repeat 100 until 1836.4.1\n0 repeat 10 until 1837.1.1\nend\nend\n", "end\n",
          "5 wait\n", "5 wait   \n", "5 repeat 100 until file\nend\n",
          "5 repeat 100 until file a\n0 wait b\nend\n"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(host::script::loadTimedScript(folder.write("bad.txt", text)));
        EXPECT_EQ(host::script::pendingTimedEvents(), 1) << "the previous script stays";
    }
    EXPECT_FALSE(host::script::loadTimedScript(folder / "missing.txt"));
    // An empty file is a valid script of no events, so it does replace the old one and the count
    // falls from 1 to 0.
    ASSERT_TRUE(host::script::loadTimedScript(folder.write("empty.txt", "")));
    EXPECT_EQ(host::script::pendingTimedEvents(), 0);
}

// Times inside a repeat count from the start of each round, and the script's own clock stands at
// the repeat's time until the repeat is over.
TEST(TimedScript, ARepeatComesAgainUntilTheGamesDateAndTheClockWaitsForIt)
{
    TempFolder folder;
    const std::string path = folder.write("script.txt", "10 key a\n"
                                                        "20 repeat 100 until 1836.4.1\n"
                                                        "0 key b\n"
                                                        "50 key c\n"
                                                        "end\n"
                                                        "30 key d\n");
    ASSERT_TRUE(host::script::loadTimedScript(path));
    // The repeat counts as one entry with its whole block, so the three are key a, the repeat and
    // key d.
    EXPECT_EQ(host::script::pendingTimedEvents(), 3);

    host::clock::useManual(0.0);
    host::Application app;
    // The noted date outlives a test. -1 lies before the date in the script, so the repeat cannot
    // end at once.
    host::script::noteGameDate(-1);
    host::script::startTimedScript();
    // Key a was due at 10, and the first round began at 20 with its b at offset 0.
    host::clock::advanceMs(25);
    EXPECT_EQ(TypedKeys(app), "ab");
    // Clock 75 is past 20 + 50, when c is due.
    host::clock::advanceMs(50);
    EXPECT_EQ(TypedKeys(app), "c");
    // However long the game takes, the round goes on, and a stall plays no round late.
    host::clock::advanceMs(50);
    EXPECT_EQ(TypedKeys(app), "b");
    // At 1125 the round under way is the one begun at 1120, so just its b comes. The c due at 170
    // and the rounds begun from 220 to 1020 are skipped.
    host::clock::advanceMs(1000);
    EXPECT_EQ(TypedKeys(app), "b");
    // March 30th is not yet April.
    host::script::noteGameDate((1836 * 12 + 2) * 30 + 29);
    host::clock::advanceMs(60);
    EXPECT_EQ(TypedKeys(app), "c");
    // The c just taken closed its round, so the repeat can end at this look, at clock 1185,
    // without another b.
    host::script::noteGameDate((1836 * 12 + 3) * 30);
    EXPECT_EQ(TypedKeys(app), "");
    EXPECT_EQ(host::script::pendingTimedEvents(), 1);
    // The line after the repeat keeps its time from the repeat's.
    host::clock::advanceMs(5);
    EXPECT_EQ(TypedKeys(app), "");
    host::clock::advanceMs(10);
    EXPECT_EQ(TypedKeys(app), "d");
    EXPECT_EQ(host::script::pendingTimedEvents(), 0);
    host::script::noteGameDate(-1);
    host::clock::useReal();
}

// A sync holds the lines after it until two frames were presented since it was reached, however
// late; they keep their times from the sync's end.
TEST(TimedScript, ASyncWaitsForTwoPresentsAndTheLinesAfterKeepTheirSpacing)
{
    TempFolder folder;
    // Key b bears the sync's own time and so comes the moment the sync ends; c follows 30 ms
    // later. The sync itself counts as a pending entry.
    const std::string path = folder.write("script.txt", "10 key a\n"
                                                        "20 sync\n"
                                                        "20 key b\n"
                                                        "50 key c\n");
    ASSERT_TRUE(host::script::loadTimedScript(path));
    EXPECT_EQ(host::script::pendingTimedEvents(), 4);

    host::clock::useManual(0.0);
    host::Application app;
    host::script::notePresent(); // before the sync is reached: not counted
    host::script::startTimedScript();
    host::clock::advanceMs(25);
    EXPECT_EQ(TypedKeys(app), "a");
    // Time alone does not end the sync, however much of it passes.
    host::clock::advanceMs(1000);
    EXPECT_EQ(TypedKeys(app), "") << "no frame yet";
    host::script::notePresent();
    EXPECT_EQ(TypedKeys(app), "") << "one frame";
    // The second present comes at clock 1525, which ends the sync and puts c at 1555, not at the
    // 50 written in the file.
    host::clock::advanceMs(500);
    host::script::notePresent();
    EXPECT_EQ(TypedKeys(app), "b") << "the second frame";
    host::clock::advanceMs(29);
    EXPECT_EQ(TypedKeys(app), "");
    host::clock::advanceMs(1);
    EXPECT_EQ(TypedKeys(app), "c");
    EXPECT_EQ(host::script::pendingTimedEvents(), 0);
    host::clock::useReal();
}

// Another process says with a file when the script may go on: a wait holds the lines after it,
// however long, and a repeat may come until the file does.
TEST(TimedScript, AWaitAndARepeatStandTheClockUntilTheirFileExists)
{
    TempFolder folder;
    // The blank in the name shows that a path runs to the end of its line.
    const std::string mark = folder / "a mark";
    const std::string other = folder / "another";
    const std::string path = folder.write("script.txt", "10 key a\n"
                                                        "20 wait " + mark + "\n"
                                                        "20 key b\n"
                                                        "50 repeat 100 until file " + other + "\n"
                                                        "0 key p\n"
                                                        "50 key r\n"
                                                        "end\n"
                                                        "60 key c\n");
    ASSERT_TRUE(host::script::loadTimedScript(path));
    EXPECT_EQ(host::script::pendingTimedEvents(), 5);

    host::clock::useManual(0.0);
    host::Application app;
    host::script::startTimedScript();
    host::clock::advanceMs(25);
    EXPECT_EQ(TypedKeys(app), "a");
    host::clock::advanceMs(5000);
    EXPECT_EQ(TypedKeys(app), "") << "no file yet";
    // The file is empty: that it exists is enough. The wait ends at clock 5025, which now stands
    // for script time 20, so the repeat at 50 begins at 5055.
    folder.write("a mark");
    EXPECT_EQ(TypedKeys(app), "b") << "the line of the wait's time comes at once";
    host::clock::advanceMs(29);
    EXPECT_EQ(TypedKeys(app), "");
    host::clock::advanceMs(1);
    EXPECT_EQ(TypedKeys(app), "p");
    host::clock::advanceMs(50);
    EXPECT_EQ(TypedKeys(app), "r");
    host::clock::advanceMs(50);
    EXPECT_EQ(TypedKeys(app), "p") << "the round comes again while there is no file";
    // The file comes between the press and its release: the round is played out.
    folder.write("another");
    EXPECT_EQ(TypedKeys(app), "");
    // The release comes at 5205 and ends the repeat. Key c, 10 ms after the repeat's time, is then
    // due at 5215.
    host::clock::advanceMs(50);
    EXPECT_EQ(TypedKeys(app), "r");
    EXPECT_EQ(TypedKeys(app), "");
    host::clock::advanceMs(9);
    EXPECT_EQ(TypedKeys(app), "");
    host::clock::advanceMs(1);
    EXPECT_EQ(TypedKeys(app), "c");
    EXPECT_EQ(host::script::pendingTimedEvents(), 0);
    host::clock::useReal();
}

// A repeat tests its condition between rounds, so a press is not left without its release when the
// date comes in the middle.
TEST(TimedScript, ARepeatReachingItsDayMidRoundPlaysTheRoundOut)
{
    TempFolder folder;
    const std::string path = folder.write("script.txt", "0 repeat 100 until 1836.1.2\n"
                                                        "0 key p\n"
                                                        "50 key r\n"
                                                        "end\n"
                                                        "60 key s\n");
    ASSERT_TRUE(host::script::loadTimedScript(path));
    host::clock::useManual(0.0);
    host::Application app;
    host::script::noteGameDate(-1);
    host::script::startTimedScript();
    host::clock::advanceMs(10);
    EXPECT_EQ(TypedKeys(app), "p");
    // The day comes between the press and its release: the release still comes first.
    host::script::noteGameDate(1836 * 12 * 30 + 1);
    EXPECT_EQ(TypedKeys(app), "");
    host::clock::advanceMs(50);
    EXPECT_EQ(TypedKeys(app), "r");
    EXPECT_EQ(TypedKeys(app), "");
    // The script's clock stood at the repeat's time until the round ended.
    host::clock::advanceMs(59);
    EXPECT_EQ(TypedKeys(app), "");
    host::clock::advanceMs(2);
    EXPECT_EQ(TypedKeys(app), "s");
    host::script::noteGameDate(-1);
    host::clock::useReal();
}

} // namespace
