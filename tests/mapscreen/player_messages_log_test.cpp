// The message handler logs the messages of the local country's day through the screen's view.
#include "mapscreen/message_handler.h"
#include "mapscreen/message_log.h"
#include "mapscreen/player_view.h"
#include "script/new_text.h"
#include "support/player_messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace player_messages_test;

TEST_F(PlayerMessages, TheMessageHandlerLogsTheSameMessagesThroughTheScreensView)
{
    gpLogHistory = new CMessageHistoryList;
    const std::pair<MessageType, const char*> types[] = {
        {kBankruptOther, "BANKRUPT_OTHER"}, {kDeclareWar, "DECLARE_WAR"}, {kTechFinished, "TECH"}};
    for (const auto& [type, key] : types) {
        CMessageHandler::_MessType[type].log = 1;
        CMessageHandler::_MessType[type].box = 0;
        const std::string name = std::string(CMessageHandler::_MessType[type].key) + "_LOG";
        const std::string text = std::string(key) + " %s";
        delete[] TextStrings.Get(name.c_str());
        char* copy = new char[text.size() + 1];
        std::memcpy(copy, text.c_str(), text.size() + 1);
        TextStrings.Add(name.c_str(), copy);
    }
    SetGameView(&gPlayerView);
    Play();
    std::vector<std::string> lines;
    for (CHistoryLog* record : *gpLogHistory) {
        const std::string& text = record->_szText;
        lines.push_back(text.substr(text.find(" : ") + 3) + " @" +
                        std::to_string(record->_nProvince));
    }
    const std::string them = CCountryDB::IDToName(kThem);
    // A message of one text is logged as its line reads; the others fill in all but the first.
    EXPECT_EQ(lines, (std::vector<std::string>{"BANKRUPT_OTHER %s @-1",
                                               "DECLARE_WAR " + them + " @7", "TECH %s @-1"}));
    DeleteAll(*gpLogHistory);
    delete gpLogHistory;
    gpLogHistory = nullptr;
    CMessageHandler::ResetTable();
}

} // namespace
