// The ruling-party handler's messages through the message handler: ours, ours by election, and
// another country's.
#include "screen_fixture.h"

#include "country/country.h"
#include "engine/global.h"
#include "events/event_classes_general.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/message_log.h"
#include "mapscreen/player_view.h"
#include "world/party.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs ruling-party events through real countries and reads the outcome from the message history.
// Each test text starts with its own key, so a logged line shows which message was chosen and that
// the party's name comes before the country's.
class RulingPartyMessages : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        SetGameView(&gPlayerView);
        gpLogHistory = new CMessageHistoryList;
        gpTimer->_Date = CDate(0, 0, 1850);
        for (const char* key : {"OURRPARTY", "OURELECTRPARTY", "FOREIGNRPARTY"})
            SetText(std::string(key) + "_LOG", std::string(key) + " %s|%s");
        // Log on and box off, so these three message types leave a history entry for LastLine to
        // read.
        for (MessageType type : {67, 68, 69}) {
            CMessageHandler::_MessType[type].log = 1;
            CMessageHandler::_MessType[type].box = 0;
        }
    }
    void TearDown() override
    {
        countries_.clear();
        parties_.clear();
        SetGameView(nullptr);
        ScreenTest::TearDown();
    }

    CQZCountry& Country(int number, int32_t control)
    {
        // The vector owns the country, while the global table gets only a raw pointer for lookups
        // by number.
        countries_.push_back(std::make_unique<CQZCountry>(number));
        CQZCountry::_pCountry[number] = countries_.back().get();
        gCountryControl[number] = control;
        return *countries_.back();
    }
    void Party(int number, int country, const char* name)
    {
        // The owning country must have been made first, because its party list is reached through
        // the country table.
        parties_.push_back(std::make_unique<CParty>());
        CParty& party = *parties_.back();
        party.Create(CQZID(kPartyKind, number));
        party._nCountry = country;
        party.SetName(name);
        CQZCountry::_pCountry[country]->_Parties.Append(party.GetID());
    }
    static std::string LastLine()
    {
        const std::string& text = (*gpLogHistory->Tail())->_szText;
        // Cuts everything up to and including the first " : ". A text without that separator would
        // lose its first two characters, since npos + 3 wraps round to 2.
        return text.substr(text.find(" : ") + 3);
    }

    std::vector<std::unique_ptr<CQZCountry>> countries_;
    std::vector<std::unique_ptr<CParty>> parties_;
};

TEST_F(RulingPartyMessages, ByViewpointAndElection)
{
    CQZCountry& ours = Country(5, kControlLocal);
    CQZCountry& theirs = Country(6, kControlComputer);
    Party(1, 5, "Whigs");
    Party(2, 5, "Tories");
    Party(3, 6, "Greens");
    const std::string ourName = CCountryDB::IDToName(5);
    const std::string theirName = CCountryDB::IDToName(6);

    // The number is the party's and the flag tells an election from an order, so false here must
    // give the plain message.
    CQZIntBoolEvent ordered(CQZEVT_SET_RULING_PARTY, ours.GetID(), 1, false);
    ours.Update(&ordered);
    EXPECT_EQ(LastLine(), "OURRPARTY Whigs|" + ourName);

    ours._LastCampaignStart = CDate(0, 0, 1849); // 270 days ago: an election result
    gpTimer->_Date = CDate(0, 9, 1849);
    CQZIntBoolEvent elected(CQZEVT_SET_RULING_PARTY, ours.GetID(), 2, true);
    ours.Update(&elected);
    EXPECT_EQ(LastLine(), "OURELECTRPARTY Tories|" + ourName);

    CQZIntBoolEvent foreign(CQZEVT_SET_RULING_PARTY, theirs.GetID(), 3, true);
    theirs.Update(&foreign);
    EXPECT_EQ(LastLine(), "FOREIGNRPARTY Greens|" + theirName);

    // A party of another country is refused without a word.
    const int lines = gpLogHistory->GetSize();
    // Party 3 belongs to country 6. The history's size is compared because its last line would
    // read the same whether or not the event was refused.
    CQZIntBoolEvent stolen(CQZEVT_SET_RULING_PARTY, ours.GetID(), 3, true);
    ours.Update(&stolen);
    EXPECT_EQ(gpLogHistory->GetSize(), lines);
}

} // namespace
