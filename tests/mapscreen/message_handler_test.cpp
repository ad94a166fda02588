/*
 * Runs the message handler and compares what it leaves behind: lines in the history list, open
 * boxes, played sounds and the flags in the static type table. The fixture puts a new history list
 * and a sound recorder behind the global pointers before a case starts. A case then defines the
 * texts of a type, calls ShowMessage, and reads the results back as strings through Lines and
 * NotesStartingWith, so one comparison covers type, banner, text, buttons and target. The later
 * cases test title insertion, the copying of flags between table and settings record, and the
 * filling of placeholders.
 */
#include "screen_fixture.h"

#include "country/country.h"
#include "engine/global.h"
#include "engine/settings.h"
#include "mapscreen/message_boxes.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/message_log.h"
#include "support/played_sounds.h"
#include "ui/button.h"
#include "worldgen/countries.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

class MessageHandlerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The boxes show the country's shield.
        ASSERT_TRUE(worldgen::WriteCountries("."));
        gpLogHistory = new CMessageHistoryList;
        gpSound = &sound;
    }
    void TearDown() override
    {
        // The recorder is a member of the fixture, so the global pointer is cleared before the
        // object behind it is destroyed with the test.
        gpSound = nullptr;
        ScreenTest::TearDown();
    }

    // The texts of a type: a log line and a box of header and two parts.
    static void TypeTexts(const std::string& key)
    {
        // The placeholders outnumber the texts in some calls on purpose: those left over stay
        // visible as "%s" and show how many texts arrived.
        SetText(key + "_LOG", "log %s|%s|%s");
        SetText(key + "_HEADER", "head %s");
        SetText(key + "_1", "one %s");
        SetText(key + "_2", "two %s|%s");
        // Empty, so the box text stops after part two; the expected strings in the cases depend on
        // that.
        SetText(key + "_3", "");
        SetText(key + "_BTN1", "close");
        SetText(key + "_BTN2", "go");
    }

    static std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        // A stored line has a prefix that ends in " : ", and + 3 steps over that separator.
        // Without a separator, find would give npos, npos + 3 would wrap round to 2, and the line
        // would just lose its first two characters.
        for (CHistoryLog* record : *gpLogHistory)
            lines.push_back(record->_szText.substr(record->_szText.find(" : ") + 3));
        return lines;
    }

    // Each open box as "box <kind> <type> <banner>|<text>|<buttons>|<target>", with the kind
    // filter at its start.
    static std::vector<std::string> NotesStartingWith(const std::string& start)
    {
        std::vector<std::string> found;
        for (CGameMessageBox* box : CGameMessageBox::Live()) {
            // The first cast that succeeds names the kind; a box that matches none of the three
            // counts as "normal".
            const char* kind = dynamic_cast<CMessageBoxGoto*>(box) != nullptr     ? "goto"
                               : dynamic_cast<CMessageBoxDetail*>(box) != nullptr ? "detail"
                               : dynamic_cast<CMessageBoxEvent*>(box) != nullptr  ? "event"
                                                                                  : "normal";
            std::string note = std::string("box ") + kind + " " + std::to_string(box->_nType) +
                               " " + box->_szBanner + "|" + box->_sText;
            // A box may lack some of the buttons, so null pointers are skipped. The order is fixed
            // as close, goto, detail, which is why "close" stands before "go" in the expected
            // notes.
            for (CQZGenericButton* button : {box->_pClose, box->_pGoto, box->_pDetail})
                if (button != nullptr)
                    note += std::string("|") + button->GetName();
            if (box->_pGoto != nullptr)
                note += "|" + std::to_string(box->_nProvince);
            if (box->_pDetail != nullptr)
                note += "|" + std::to_string(box->_nState);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: "box" takes each box, "box detail" just the detail ones.
            if (note.rfind(start, 0) == 0)
                found.push_back(note);
        }
        return found;
    }

    // The list must hold at least one record, because the tail position is dereferenced without a
    // check.
    static CHistoryLog* LastRecord() { return *gpLogHistory->Tail(); }

    // Writes the current flags only; the default and saved flags of the type keep their values.
    static void SetFlags(MessageType type, int log, int box, int pause)
    {
        CMessageHandler::_MessType[type].log = uint8_t(log);
        CMessageHandler::_MessType[type].box = uint8_t(box);
        CMessageHandler::_MessType[type].pause = uint8_t(pause);
    }

    CPlayedSounds sound;
};

TEST_F(MessageHandlerTest, TheTableGivesEachTypeItsKindBannerAndSound)
{
    const struct {
        MessageType type;
        const char* key;
        int kind;
        const char* banner;
        int sound;
    } cases[] = {
        {1, "TUTORIAL", MESSAGE_NORMAL, "tut", 23},
        {24, "CALLALLIES", MESSAGE_ANSWER, "dip", 18},
        {119, "LEADERDIES", MESSAGE_GOTO, "mil", -1},
        {153, "DEMOTED", MESSAGE_NORMAL, "mon", 15},
    };
    for (const auto& c : cases) {
        // The type number is also the index into the table, so a row out of place would fail the
        // first check below.
        const SMessType& entry = CMessageHandler::_MessType[c.type];
        EXPECT_EQ(entry.type, c.type);
        EXPECT_STREQ(entry.key, c.key);
        EXPECT_EQ(entry.kind, c.kind) << c.key;
        EXPECT_STREQ(entry.banner, c.banner) << c.key;
        EXPECT_EQ(CMessageHandler::GetSound(c.type), c.sound) << c.key;
    }
    // Defaults: log only, switched off, box and log.
    EXPECT_EQ(CMessageHandler::_MessType[2].box, 0);
    EXPECT_EQ(CMessageHandler::_MessType[2].log, 1);
    EXPECT_EQ(CMessageHandler::_MessType[22].log, 0);
    EXPECT_EQ(CMessageHandler::_MessType[5].box, 1);
    // Current and default pause flags are added together, so a sum of zero means that no type
    // pauses, neither now nor after a return to its defaults.
    int pausing = 0;
    for (const SMessType& entry : CMessageHandler::_MessType)
        pausing += entry.pause + entry.defaultPause;
    EXPECT_EQ(pausing, 0);
}

TEST_F(MessageHandlerTest, ATypeWithItsLogFlagClearShowsNothingWhateverItsOtherFlags)
{
    TypeTexts("EXPANDFIN");
    for (int box = 0; box < 2; ++box)
        for (int pause = 0; pause < 2; ++pause) {
            // The two loops give the four combinations of box and pause while log stays 0, so the
            // log flag alone must be what silences the type.
            SetFlags(5, 0, box, pause);
            gMessageHandler.ShowMessage(5, 1, "a", "b", 12);
            // The marker text shows that a refused format leaves the caller's string alone instead
            // of clearing it.
            std::string out = "untouched";
            EXPECT_FALSE(gMessageHandler.FormatMessageA(5, out));
            EXPECT_EQ(out, "untouched");
        }
    // Checked once after the loops: a line, box or sound from one of the four rounds would still
    // be there.
    EXPECT_TRUE(gpLogHistory->IsEmpty());
    EXPECT_TRUE(NotesStartingWith("box").empty());
    EXPECT_TRUE(sound.played.empty());
}

TEST_F(MessageHandlerTest, ABoxTypeLogsOnceWithoutTheFirstTextAndShowsOneBoxWithAll)
{
    TypeTexts("EXPANDFIN");
    gMessageHandler.ShowMessage(5, 1, "A", "B", "C", 77);
    // The log line starts with the second text. With A left out, B and C fill two of the three
    // placeholders and the third stays as "%s".
    EXPECT_EQ(Lines(), std::vector<std::string>{"log B|C|%s"});
    EXPECT_EQ(LastRecord()->_nProvince, 77);
    EXPECT_EQ(LastRecord()->_nState, NO_PLAYER_STATE);
    // Here the texts run on through the parts: A goes into the header, B into part one, C into the
    // first placeholder of part two. The second one has no text left. The trailing 77 is the
    // province the goto button leads to.
    EXPECT_EQ(NotesStartingWith("box"),
              std::vector<std::string>{"box goto 5 mon|head A;one B;two C|%s|close|go|77"});
    EXPECT_EQ(sound.played, std::vector<int>{18});
    // The box flag is back as it was.
    EXPECT_EQ(CMessageHandler::_MessType[5].box, 1);

    // The detail form keeps the state in its log entry.
    TypeTexts("UFIN");
    // The argument's type picks the form: wrapped in CQZPlayerState the number is stored as a
    // state, while the bare 77 above was stored as a province.
    gMessageHandler.ShowMessage(9, 1, "A", "B", CQZPlayerState(12));
    EXPECT_EQ(LastRecord()->_nState, 12);
    EXPECT_EQ(LastRecord()->_nProvince, -1);
    // The goto box of the first half is still open, so the filter asks for detail boxes only.
    EXPECT_EQ(NotesStartingWith("box detail"),
              std::vector<std::string>{"box detail 9 mon|head A;one B;two %s|%s|close|go|12"});
}

TEST_F(MessageHandlerTest, ALogTypeFormatsItsLogLineAndTheOneTextFormLeavesItAsItStands)
{
    TypeTexts("NEWMONOTHER");
    gMessageHandler.ShowMessage(2, 1, "A", "B", "C", "D");
    gMessageHandler.ShowMessage(2, 1, "A");
    // With four texts, B, C and D fill the line. With one, nothing remains once the first text is
    // left out, so the format itself is logged.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"log B|C|D", "log %s|%s|%s"}));
    EXPECT_TRUE(NotesStartingWith("box").empty());
}

TEST_F(MessageHandlerTest, TheyComLogLinesSwapTheirTextsAndTheBoxKeepsTheCallOrder)
{
    TypeTexts("THEYSNCOM");
    // Replaces the three-placeholder line from TypeTexts, so that both texts fit and their order
    // can be read off.
    SetText("THEYSNCOM_LOG", "log %s then %s");
    gMessageHandler.ShowMessage(kMessageTheySnCom, 1, "A", "B", "C", 5);
    EXPECT_EQ(Lines(), std::vector<std::string>{"log C then B"});
    EXPECT_EQ(NotesStartingWith("box"),
              std::vector<std::string>{"box goto 146 mil|head A;one B;two C|%s|close|go|5"});
}

TEST_F(MessageHandlerTest, AnAnswerTypeWithItsBoxFlagPlaysItsSoundShowsNoBoxAndIsATab)
{
    TypeTexts("CALLALLIES");
    SetFlags(24, 1, 1, 0);
    EXPECT_TRUE(gMessageHandler.IsTab(24));
    gMessageHandler.ShowMessage(24, 1, "A", "B");
    // The box flag still leads to the sound, although no box opens for this kind; the log line is
    // written as usual.
    EXPECT_EQ(sound.played, std::vector<int>{18});
    EXPECT_TRUE(NotesStartingWith("box").empty());
    EXPECT_EQ(Lines().size(), 1u);
    SetFlags(24, 1, 0, 0);
    EXPECT_FALSE(gMessageHandler.IsTab(24));
    EXPECT_FALSE(gMessageHandler.IsTab(5)); // a box type of another kind
}

TEST_F(MessageHandlerTest, TheTitleFollowsTheLocalPlayersVictoryPoints)
{
    // Six titles are defined, T1 to T6, so the number in the result tells which one was chosen.
    for (int i = 1; i <= 6; ++i)
        SetText("MESS_MASTERCALL" + std::to_string(i), "T" + std::to_string(i));
    auto* country = new CQZCountry;
    CQZCountry::_pCountry[3] = country;
    // Country 3 becomes the local player's, which makes its points the ones that decide the title.
    gCountryControl[3] = kControlLocal;
    // The expected titles fit one step per hundred points: 99.9 is still T1, 100 is T2 and 450 is
    // T5. The values 600 and -250 lie outside the six steps and are held at T6 and T1.
    const struct {
        float vp;
        const char* title;
    } cases[] = {{99.9f, "T1"}, {100.0f, "T2"}, {600.0f, "T6"}, {-250.0f, "T1"}, {450.0f, "T5"}};
    for (const auto& c : cases) {
        country->_vVP = c.vp;
        // Two marks in one text, because each of them has to be replaced, not just the first.
        std::string text = "Hail %t, %t!";
        CMessageHandler::InsertTitle(text);
        EXPECT_EQ(text, std::string("Hail ") + c.title + ", " + c.title + "!") << c.vp;
    }
    std::string plain = "no title";
    CMessageHandler::InsertTitle(plain);
    EXPECT_EQ(plain, "no title");
    // A title that itself holds "%t" is not scanned again.
    SetText("MESS_MASTERCALL1", "%t");
    country->_vVP = 0;
    std::string once = "%t";
    CMessageHandler::InsertTitle(once);
    EXPECT_EQ(once, "%t");
    // The slot is emptied before the delete, so the static table never points to a freed country.
    CQZCountry::_pCountry[3] = nullptr;
    delete country;
}

TEST_F(MessageHandlerTest, AnEmptyThirdPartEndsTheBoxTextAfterTheSecond)
{
    TypeTexts("FACFIN");
    SetText("FACFIN_2", "two");
    SetText("FACFIN_3", "");
    // Set only to prove that it is not reached: the empty part three ends the text before it.
    SetText("FACFIN_4", "four");
    std::string out;
    ASSERT_TRUE(gMessageHandler.FormatMessageA(6, out));
    // The parts are joined by semicolons and the placeholders are still in them, since this call
    // is given no texts to fill in.
    EXPECT_EQ(out, "head %s;one %s;two");
    // An empty header still leaves its separator.
    SetText("FACFIN_HEADER", "");
    ASSERT_TRUE(gMessageHandler.FormatMessageA(6, out));
    EXPECT_EQ(out, ";one %s;two");
}

TEST_F(MessageHandlerTest, SettingsMoveExactlyTheThreeFlagArrays)
{
    // The arrays start 154 bytes apart (170 - 16 and 324 - 170). A field added before or between
    // them would shift the record's layout and fail here.
    EXPECT_EQ(offsetof(CSettingsRecord, messageLog), 16u);
    EXPECT_EQ(offsetof(CSettingsRecord, messageBox), 170u);
    EXPECT_EQ(offsetof(CSettingsRecord, messagePause), 324u);
    CSettingsRecord record{};
    for (int t = 0; t < kMessageTypes; ++t) {
        // Each array gets a different pattern, so a mix-up between them shows. Type 3 has log 1,
        // box 1, pause 0; type 5 has log 1, box 0, pause 1.
        record.messageLog[t] = uint8_t(t % 2);
        record.messageBox[t] = uint8_t(t % 3 == 0);
        record.messagePause[t] = uint8_t(t % 5 == 0);
    }
    // A copy taken before loading, against which the default and saved flags are compared
    // afterwards.
    SMessType before[kMessageTypes];
    std::memcpy(before, CMessageHandler::_MessType, sizeof before);
    CMessageHandler::InitMessages(record);
    for (int t = 0; t < kMessageTypes; ++t) {
        const SMessType& now = CMessageHandler::_MessType[t];
        EXPECT_EQ(now.log, t % 2);
        EXPECT_EQ(now.box, t % 3 == 0);
        EXPECT_EQ(now.pause, t % 5 == 0);
        EXPECT_EQ(now.defaultLog, before[t].defaultLog);
        EXPECT_EQ(now.defaultBox, before[t].defaultBox);
        EXPECT_EQ(now.savedLog, before[t].savedLog);
        EXPECT_EQ(now.savedBox, before[t].savedBox);
        EXPECT_EQ(now.savedPause, before[t].savedPause);
    }
    EXPECT_TRUE(IsPausingMessageType(0));
    EXPECT_FALSE(IsPausingMessageType(1));
    EXPECT_FALSE(IsPausingMessageType(154));

    CSettingsRecord out{};
    // The record is filled with a byte that is not a flag value, so a write outside the three
    // arrays would show in the two other fields read at the end.
    std::memset(&out, 0xAB, sizeof out);
    CMessageHandler::UpdateSettings(out);
    EXPECT_EQ(std::memcmp(out.messageLog, record.messageLog, sizeof out.messageLog), 0);
    EXPECT_EQ(std::memcmp(out.messageBox, record.messageBox, sizeof out.messageBox), 0);
    EXPECT_EQ(std::memcmp(out.messagePause, record.messagePause, sizeof out.messagePause), 0);
    EXPECT_EQ(out.reserved, int32_t(0xABABABAB));
    EXPECT_EQ(out.playerName[0], char(0xAB));
}

TEST(MessageFormatter, FillsOnlyTheTextsPassedAndLeavesEveryOtherPercent)
{
    // Only a percent sign directly followed by "s" takes a text; "%5s", "%d", "%%" and the "%077"
    // in front of "ships" stay. An inserted text is not scanned again, so "%s%d%n" comes out as it
    // went in.
    const struct {
        const char* format;
        std::vector<const char*> texts;
        const char* expected;
    } cases[] = {
        {"%s and %s", {"a", "b"}, "a and b"},   {"%077red %s", {"x"}, "%077red x"},
        {"%077ships %s", {"x"}, "%077ships x"}, {"%d men in %s", {"Oslo"}, "%d men in Oslo"},
        {"%s, %s, %s", {"one"}, "one, %s, %s"}, {"100%% %s", {"sure"}, "100%% sure"},
        {"%s", {"%s%d%n"}, "%s%d%n"},           {"trailing %", {}, "trailing %"},
        {"%5s|%-3s", {"a"}, "%5s|%-3s"},
    };
    for (const auto& c : cases) {
        std::string got;
        // The texts are passed as a braced list, whose length is fixed in the source, so the
        // number of texts has to choose the call. The default branch reads two texts, the largest
        // number in the table.
        switch (c.texts.size()) {
        case 0:
            got = FillMessageText(c.format, {});
            break;
        case 1:
            got = FillMessageText(c.format, {c.texts[0]});
            break;
        default:
            got = FillMessageText(c.format, {c.texts[0], c.texts[1]});
            break;
        }
        EXPECT_EQ(got, c.expected) << c.format;
    }
}

} // namespace
