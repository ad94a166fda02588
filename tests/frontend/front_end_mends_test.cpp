// What the front end takes from files and other machines, checked before use; and the small
// rules of the controller and the chosen-nation panel.

#include "events/event_catalogue.h"
#include "frontend/front_end_single_player.h"
#include "frontend/frontend_info.h"
#include "frontend/new_front_end.h"
#include "infowin/information_window.h"
#include "script/new_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(FrontEndMends, OutsideTextsAreCheckedBeforeUse)
{
    // Each half is 100 characters against the 64-byte buffers below, so the last case must come
    // back as 63 characters and a terminator on both sides.
    const std::string longText = std::string(100, 'c') + " : " + std::string(100, 'p');
    const struct {
        const char* text;
        bool split;
        std::string country, player;
    } names[] = {
        {"England : Player", true, "England", "Player"},
        {"England", false, "", ""},   // no colon
        {"England :", false, "", ""}, // ends right after it
        {" : Player", false, "", ""},
        {"", false, "", ""},
        {longText.c_str(), true, std::string(63, 'c'), std::string(63, 'p')},
    };
    for (const auto& c : names) {
        char country[64], player[64];
        EXPECT_EQ(CFrontEndSinglePlayer::SplitPlayerName(c.text, country, player), c.split)
            << c.text;
        // The buffers start uninitialised, so they are read only after a successful split.
        if (c.split) {
            EXPECT_EQ(country, c.country);
            EXPECT_EQ(player, c.player);
        }
    }

    const struct {
        const char* name;
        bool read;
    } optionFiles[] = {
        {"scenarios\\save games\\mine.qzg.cfg", true},
        {"mine.cfg", true},
        {"/etc/passwd", false},
        {"\\etc\\passwd", false},
        {"..\\outside.cfg", false},
        {"scenarios/../../outside.cfg", false},
        {"C:\\outside.cfg", false},
        {"", false},
    };
    // Both kinds of slash count as separators. A relative name passes, while a leading slash, a
    // drive letter, a ".." step or an empty name is refused.
    for (const auto& c : optionFiles)
        EXPECT_EQ(CFrontEndSinglePlayer::IsDataFolderName(c.name), c.read) << c.name;

    // Only the host changes a lobby's shields.
    ASSERT_NE(GetEventTypeInfo(21), nullptr);
    EXPECT_EQ(GetEventTypeInfo(21)->sender, EventSender::HostOnly);
}

TEST(FrontEndMends, SeedsAndTheGreatPowerFrame)
{
    const struct {
        Windows::SYSTEMTIME time;
        int32_t seed;
    } seeds[] = {
        {{2026, 12, 4, 17, 6, 30, 15, 0}, 0},
        {{2026, 12, 4, 17, 6, 30, 0, 999}, 0},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 40320},
        // The product wraps as a 32-bit integer.
        {{65535, 65535, 6, 31, 23, 59, 59, 999},
         int32_t(65535u * 65535u * 6u * 31u * 23u * 59u * 59u * 999u)},
    };
    // The seed is the product of all eight fields: 1 to 8 multiply to 40320, and a single zero
    // field, such as 0 seconds, makes the whole seed 0.
    for (const auto& c : seeds)
        EXPECT_EQ(CNewFrontEnd::SeedFromTime(c.time), c.seed);

    // Rows count from 0 and ranks from 1, so row 7 is the last one that takes frame 0.
    EXPECT_EQ(CFrontendInfo::FrameForRow(0), 0);
    EXPECT_EQ(CFrontendInfo::FrameForRow(7), 0) << "rank 8";
    EXPECT_EQ(CFrontendInfo::FrameForRow(8), 1) << "rank 9";
}

TEST(FrontEndMends, RankNamesTakeTheSuffixOfTheirLastDigitsWithElevenToThirteenTheirOwn)
{
    for (const char* key : {"0TH", "1ST", "2ND", "3RD", "4TH", "5TH", "6TH", "7TH", "8TH", "9TH",
                            "1TH", "2TH", "3TH"}) {
        // The table keeps a heap array for each key: the old one is freed by hand here, and the
        // new one stays with the table after the loop.
        char* text = new char[std::strlen(key) + 1];
        std::strcpy(text, key);
        delete[] TextStrings.Get(key);
        TextStrings.Add(key, text);
    }
    const struct {
        int rank;
        const char* text;
    } ranks[] = {{0, "00TH"},     {1, "11ST"},     {2, "22ND"},     {3, "33RD"},    {8, "88TH"},
                 {11, "111TH"},   {12, "122TH"},   {13, "133TH"},   {21, "211ST"},  {22, "222ND"},
                 {111, "1111TH"}, {112, "1122TH"}, {113, "1133TH"}, {121, "1211ST"}};
    // Each key's text is the key itself, so the result shows the number and the chosen key side by
    // side: 21 gives "21" and "1ST", while 111 ends in 11 and gives "111" and "1TH".
    for (const auto& c : ranks) {
        char out[64];
        CInformationWindow::GetRankName(c.rank, out);
        EXPECT_STREQ(out, c.text) << c.rank;
    }
}
