// Two real programs on 127.0.0.1: the host's nation declares war on the client's through the
// diplomacy window; the client sues for a white peace; the offer's icon comes into the host's
// popup column, opens into its dialog with the white peace's text, and Accept ends the war on
// both machines.
#include "e2e/two_programs.h"

#include "support/file_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using road::Picture;

namespace {

constexpr int kWidth = road::kMapWidth;
// The side panel: the top picture's 40 rows, then one history entry of 16.
constexpr int kWindowTop = 40 + 16;
constexpr int kActionsTop = kWindowTop + 384;
const CPoint kActionRow(120, kActionsTop + 8);
// The declaration's confirmation popup and its OK button.
constexpr int kPopupX = 244 - 150, kPopupY = kWindowTop + 344 - 120;
const CPoint kOK(kPopupX + 196 + 20, kPopupY + 211 + 10);
// The peace window stands one history entry lower than the diplomacy window.
constexpr int kPeaceTop = kWindowTop + 16;
const CPoint kWhitePeace(40 + 24, kPeaceTop + 190 + 16);
// The first icon of the popup column.
const CPoint kIcon(kWidth - 64, 68);
// The tooltip's text is black.
constexpr uint32_t kTooltipInk = 0x000000;
// The days both machines meet on, counted from the start, each after one machine's steps: on a
// quiet machine the steps take those days, a loaded one's days are slower than its steps. Later
// days before the offer would fill the popup column with other icons; after the acceptance,
// more days only wait longer.
constexpr int kWarDay = 12, kOfferDay = 30, kPeaceDay = 70;
// The zoom-out button below the mini-map.
const CPoint kZoomOut(14, 746);
// The white peace's dialog drawn 256 rows high (whole tiles of 16 out of the 256 to 271 its
// parts ask for); its Accept button's centre 254 columns from its left and 26 rows above its
// bottom.
constexpr int kDialogDrawn = 256, kDialogAskedLeast = 256, kDialogAskedMost = 271;
constexpr int kAcceptX = 254, kAcceptUp = 26;

// Where the opened dialog's Accept button may be, for each place the windows' cascade may give
// it: the first at (600, 100), then from (310, 100) on in steps of 8 both ways; a dialog reaching
// below row 500 is lifted to end there. Taken from the right, a click that misses lands beside
// the button or on the map, never on Decline, which stands 196 columns left of Accept.
std::vector<CPoint> AcceptCandidates()
{
    std::vector<CPoint> places{CPoint(600, 100)};
    for (int x = 310, y = 100; x <= 600; x += 8, y += 8)
        places.push_back(CPoint(x, y));
    std::stable_sort(places.begin(), places.end(),
                     [](const CPoint& a, const CPoint& b) { return a.x > b.x; });
    std::vector<CPoint> candidates;
    for (const CPoint& at : places) {
        if (at.y + kDialogAskedLeast <= 500)
            candidates.push_back(CPoint(at.x + kAcceptX, at.y + kDialogDrawn - kAcceptUp));
        if (at.y + kDialogAskedMost > 500)
            for (int asked : {kDialogAskedMost - 4, kDialogAskedLeast + 4})
                candidates.push_back(
                    CPoint(at.x + kAcceptX, 500 - asked + kDialogDrawn - kAcceptUp));
    }
    return candidates;
}

// The player has every message kept out of boxes: answers wait as icons in the popup
// column, the rest goes to the log. Nothing the computer's countries do meanwhile opens over the
// map where the road clicks. "config.qz" as the program writes its defaults, the three flags of
// each message type (log, box, pause) set so.
void MessagesOutOfBoxes(const fs::path& data)
{
    std::string record;
    auto word = [&record](int32_t value) {
        for (int i = 0; i < 4; ++i)
            record += char(uint32_t(value) >> (8 * i) & 0xFF);
    };
    constexpr int kTypes = 154;
    for (int32_t value : {256, 692, kTypes, 0})
        word(value);
    record += std::string(kTypes, '\1') + std::string(kTypes, '\0') + std::string(kTypes, '\0');
    std::string name = "Player";
    name.resize(64, '\0');
    record += name + std::string(32, '\0') + std::string(2, '\0');
    // Aggressiveness, difficulty, speed, fog, both volumes, autosave, hints, next hint,
    // counters, the five automations of pops, convoys and trade, then of leaders.
    for (int32_t value : {1, 2, 2, 1, 100, 100, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0})
        word(value);
    record += std::string(49, '\1') + std::string(3, '\0');
    ASSERT_EQ(record.size(), 692u);
    std::ofstream(data / "config.qz", std::ios::binary) << record;
}

// The first language's text of a key in the data folder's text files.
std::string TextOf(const fs::path& data, const std::string& key)
{
    for (const auto& entry : fs::directory_iterator(data / "config")) {
        if (entry.path().extension() != ".csv")
            continue;
        for (const std::string& line : Lines(entry.path()))
            if (line.compare(0, key.size() + 1, key + ";") == 0)
                return line.substr(key.size() + 1, line.find(';', key.size() + 1) - key.size() - 1);
    }
    return "";
}

} // namespace

TEST(TwoMachinePeaceRoad, AClientsWhitePeaceIsAcceptedFromTheHostsPopupColumn)
{
    // The first nation and the last: the sample allies the first two.
    road::TwoRoad two(0, 3);
    road::TwoPrograms& game = two.game;
    road::Machine &host = two.host, &client = two.client;
    const std::string &hostTag = two.hostTag, &clientTag = two.tag;
    ASSERT_FALSE(hostTag.empty());
    ASSERT_FALSE(clientTag.empty());
    MessagesOutOfBoxes(host.data);
    MessagesOutOfBoxes(client.data);
    const auto atClient = road::FindForeignPlace(hostTag, clientTag);
    const auto atHost = road::FindForeignPlace(clientTag, hostTag);
    ASSERT_TRUE(atClient) << "no province of " << clientTag << " to click";
    ASSERT_TRUE(atHost) << "no province of " << hostTag << " to click";

    // The host declares the war.
    int ms = road::TwoPrograms::kRunningMs;
    road::HostScript& h = *host.script;
    road::HostScript& c = *client.script;
    for (road::HostScript* script : {&h, &c}) {
        script->Click(ms, kZoomOut);
        script->Click(ms + 1000, kZoomOut);
    }
    ms += 2000;
    // An invention's note may stand over the map: Return closes it (and nothing else on the map).
    h.At(ms - 500, "key 13");
    h.Click(ms, atClient->miniMap);
    h.At(ms + 500, "move 600 100");
    h.Click(ms + 2000, atClient->click, true);
    h.Click(ms + 3500, road::DiplomatRow(atClient->click));
    h.Click(ms + 5500, kActionRow);
    h.Click(ms + 6500, kOK);
    h.At(ms + 7000, "move 600 100");
    h.At(ms + 7500, "move 700 4");
    // The question whether to call the allies comes first into the column: opened, Return
    // accepts it. An event's note that came up meanwhile takes every click and key while it
    // stands; Return takes its one choice first.
    h.Frame(ms + 9000, "declared");
    h.At(ms + 9300, "key 13");
    h.Click(ms + 9500, CPoint(kIcon.x + 30, kIcon.y + 12));
    h.At(ms + 10000, "move 700 4");
    h.Frame(ms + 11000, "allies");
    h.At(ms + 11500, "key 13");
    h.Frame(ms + 13000, "answered");
    // The clock runs: once both machines have the day, the war has reached the client.
    two.MeetOn(ms + 14000, kWarDay);

    // The client sues for the white peace.
    ms += 14000;
    c.Save(ms, "atwar");
    ms += 8000;
    c.At(ms - 1000, "key 13");
    c.At(ms - 500, "key 13");
    c.Click(ms, atHost->miniMap);
    c.At(ms + 500, "move 600 100");
    c.Click(ms + 2000, atHost->click, true);
    c.Click(ms + 3500, road::DiplomatRow(atHost->click));
    c.At(ms + 4000, "move 600 100");
    c.Frame(ms + 6000, "diplomacy");
    c.Click(ms + 6500, kActionRow);
    c.At(ms + 7000, "move 600 100");
    c.Frame(ms + 9000, "peacewindow");
    c.Click(ms + 9500, kWhitePeace);
    c.At(ms + 10000, "move 600 100");
    c.Frame(ms + 12000, "sent");
    two.MeetOn(ms + 13000, kOfferDay);

    // The offer's icon in the host's column: the pointer rests on it, its tooltip names the
    // offer, and a click opens its dialog; Accept. Return first closes an event's note that may
    // have come up over the map (an invention's, say), which would take the click; the offer
    // has no Return key. Once more a moment later, in case a note came in between: with the
    // offer open, the second click falls on the map.
    ms += 14000;
    const CPoint icon(kIcon.x + 30, kIcon.y + 12);
    h.At(ms - 1000, "key 13");
    h.At(ms - 500, "move " + std::to_string(icon.x) + " " + std::to_string(icon.y));
    h.Frame(ms, "column");
    h.At(ms + 300, "key 13");
    h.Click(ms + 500, icon);
    h.At(ms + 1000, "move 700 4");
    h.At(ms + 1300, "key 13");
    h.Click(ms + 1500, icon);
    h.At(ms + 2000, "move 700 4");
    h.Frame(ms + 3000, "dialog");
    ms += 3500;
    // Quick, without waiting for frames between: the days to the next meeting are few.
    for (const CPoint& at : AcceptCandidates()) {
        h.Press(ms, at);
        ms += 250;
    }
    h.At(ms, "move 700 4");
    h.Frame(ms + 2000, "accepted");
    two.MeetOn(ms + 3000, kPeaceDay);
    h.Save(ms + 3500, "peace");
    c.Save(ms + 3500, "peace");
    ASSERT_TRUE(game.Play(ms + 10000));

    const Picture declared = host.Frame("declared"), column = host.Frame("column");
    const Picture dialog = host.Frame("dialog"), accepted = host.Frame("accepted");
    for (const Picture* picture : {&declared, &column, &dialog, &accepted})
        ASSERT_EQ(picture->width, kWidth);
    EXPECT_TRUE(road::AtWarInSave(client.Save("atwar"), hostTag, clientTag));

    // The icon under the pointer is the offer's: its tooltip's first line names the offer and
    // the client's country (the province under the icon follows on a line of its own).
    const std::string roll = TextOf(host.data, "PEACE_ROLL");
    const size_t blank = roll.find("%s");
    ASSERT_NE(blank, std::string::npos);
    ASSERT_GT(blank, 1u);
    // Its first letter may read otherwise where its shadow meets the box's edge.
    const std::string offer =
        road::WithoutSpaces(roll.substr(1, blank - 1) + TextOf(host.data, clientTag));
    const fs::path plain = host.data / "gfx" / "fonts" / "proforma12.bmp";
    std::vector<std::string> lines;
    for (const road::ReadText& run : road::ReadTexts(column, plain, kTooltipInk, kIcon.x - 340,
                                                     kIcon.y, kWidth, kIcon.y + 120, true))
        lines.push_back(run.text);
    const auto named = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.size() >= offer.size() &&
               line.compare(line.size() - offer.size(), offer.size(), offer) == 0;
    });
    EXPECT_NE(named, lines.end()) << offer << " in " << ::testing::PrintToString(lines);

    // The icon came into the column's first place and gave way to the opened dialog.
    const Picture answered = host.Frame("answered");
    ASSERT_EQ(answered.width, kWidth);
    EXPECT_GT(road::Differing(answered, column, kIcon.x, kIcon.y, kIcon.x + 60, kIcon.y + 24), 300)
        << "the offer's icon";
    EXPECT_GT(road::Differing(column, dialog, kIcon.x, kIcon.y, kIcon.x + 60, kIcon.y + 24), 300)
        << "opened, the icon goes";
    // Its part 5 in the bold font, white, reads the white peace's text.
    const std::string white = road::WithoutSpaces(TextOf(host.data, "ANSWERPEACEWHI"));
    ASSERT_FALSE(white.empty());
    const fs::path bold = host.data / "gfx" / "fonts" / "proformaB12.bmp";
    std::string shown;
    for (const road::ReadText& run : road::ReadTexts(dialog, bold, 0xFFFFFF, 300, 90, 940, 520))
        shown += run.text;
    EXPECT_NE(shown.find(white), std::string::npos) << shown;
    shown.clear();
    for (const road::ReadText& run : road::ReadTexts(accepted, bold, 0xFFFFFF, 300, 90, 940, 520))
        shown += run.text;
    EXPECT_EQ(shown.find(white), std::string::npos) << "Accept closed the dialog";

    // Accepted: the war is over on both machines.
    EXPECT_FALSE(road::AtWarInSave(host.Save("peace"), hostTag, clientTag));
    EXPECT_FALSE(road::AtWarInSave(client.Save("peace"), hostTag, clientTag));
}
