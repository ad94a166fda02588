/*
 * Checks leaders from their data to their entry into service. Blocks, trait tables and name lists
 * are read from sample or replaced files, with bad data ending in an error that names its source.
 * The leader server then answers a country's request, either from its table of historical leaders
 * or by making a random one, and posts events that create the leader, announce him and charge the
 * country. The last test checks that host and client give the same leaders the same identities and
 * dates. Name lists, trait rows and the event queue are shared state, so tests reset or restore
 * what they use.
 */
#include "events/event_classes_country.h"
#include "events/event_classes_general.h"
#include "events/posting.h"
#include "military/leader.h"
#include "military/leader_server.h"
#include "military/name_base.h"
#include "military_world.h"
#include "net/network.h"
#include "support/event_world.h"
#include "support/text_keys.h"
#include "world/price.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace military_test;
using event_world::CFakeSession;

namespace {

// Fixture for the leader tests, with helpers to read a leader from text and to drain the event
// queue.
class LeaderTest : public MilitaryTest {
protected:
    void SetUp() override
    {
        MilitaryTest::SetUp();
        // The country table must be ready first, because the name rows give their country by tag.
        CCountryDB::Init();
        // The names are read once per program run; each test starts from the sample's.
        delete[] CQZLeaderServer::_NameBase;
        CQZLeaderServer::_NameBase = new CQZNameBase[kCountryCount];
        CQZLeaderServer::ParseRandomLeaderNames();
    }

    // A leader read from a block; the test owns it.
    std::unique_ptr<CQZLeader> Leader(const std::string& body)
    {
        auto leader = std::make_unique<CQZLeader>();
        // The body starts after the opening brace and includes the closing one. Read returns the
        // parser's message, so an empty string means success.
        EXPECT_EQ(Read(*leader, body), "") << body;
        return leader;
    }

    // The types of the queued events, in queue order; the queue is emptied.
    static std::vector<int> Queued()
    {
        std::vector<int> types;
        // Pop hands over the event, which the caller must delete, and returns null once the queue
        // is empty.
        while (CQZEvent* event = gEventScheduler.Pop()) {
            types.push_back(event->GetType());
            delete event;
        }
        return types;
    }
};

// Covers what reading a block fills in or corrects, that writing and reading again gives the same
// text, and the message for each kind of bad field.
TEST_F(LeaderTest, BlocksReadTheirKeysAndMendTheirDates)
{
    auto late = Leader("name = \"Late\" date = { year = 1900 month = june day = 3 } "
                       "deathdate = { year = 1880 month = march day = 4 } }");
    // A start after the death is moved to the year before it, keeping day and month: 3 June 1900
    // with a death in 1880 becomes 3 June 1879. Months count from 0, so June is 5.
    EXPECT_EQ(late->_StartDate, CDate(3, 5, 1879));
    EXPECT_EQ(late->GetID().type, kFirstDynamicKind);
    // Without a picture of its own, a leader gets one of 22 generic ones chosen by its identity,
    // so the choice needs no random draw.
    EXPECT_STREQ(late->_pPicture, ("generic" + std::to_string(late->GetID().number % 22)).c_str());

    auto violet = Leader("name = \"V\" category = admiral personality = shringing_violet "
                         "picture = \"own\" }");
    // The data spells the personality differently from its text key. Writing has to keep the
    // data's spelling, or the saved block could not be read back.
    EXPECT_EQ(std::string(CQZLeader::GetPersonalityKey(violet->_nPersonality)),
              "PERS_SHRINKING_VIOLET");
    const std::string written = Write("leader", violet->GetScript());
    EXPECT_NE(written.find("personality = shringing_violet"), std::string::npos) << written;
    EXPECT_NE(written.find("picture = \"own\""), std::string::npos);
    auto back = std::make_unique<CQZLeader>();
    const size_t brace = written.find('{');
    violet.reset(); // its identity is the copy's now
    // Reading starts after the opening brace, so the text up to and including it is skipped.
    ASSERT_EQ(Read(*back, written.substr(brace + 1)), "");
    EXPECT_EQ(back->_nCategory, kAdmiral);
    EXPECT_EQ(Write("leader", back->GetScript()), written);

    const std::string longName(80, 'n');
    auto cut = Leader("name = \"" + longName + "\" }");
    // A name that is too long is cut, not refused: 63 of the 80 characters remain.
    EXPECT_EQ(std::string(cut->GetName()), longName.substr(0, 63));

    struct Case {
        const char* body;
        const char* message;
    };
    for (const Case c : {Case{"category = monarch }", "unknown leader type"},
                         Case{"personality = brave }", "Unknown leader personality 'brave'"},
                         Case{"background = sailor }", "Unknown leader background 'sailor'"},
                         Case{"date = 1836 }", "no left curly"},
                         Case{"rank = 3 }", "Leader : unexpected field"}}) {
        CQZLeader leader;
        const std::string message = Read(leader, c.body);
        // The reason stands in parentheses within a longer message, so it is searched for and not
        // compared whole.
        EXPECT_NE(message.find(std::string("(") + c.message + ")"), std::string::npos) << message;
    }
}

// A leader's modifier is the sum of its personality's row and its background's row. The test
// checks this for an untouched leader, for two different rows and for the description built from
// the totals.
TEST_F(LeaderTest, TraitsAddUpTheirRows)
{
    CQZLeader builtIn;
    for (int i = 0; i < kLeaderModifiers; ++i)
        EXPECT_EQ(builtIn.Mod(i),
                  CQZLeader::_PersonalityMod[0][i] + CQZLeader::_BackgroundMod[0][i]);
    EXPECT_EQ(builtIn.GetCompareScore(), 0.0f); // row 0 of the sample adds nothing
    CQZLeader traited;
    // Different row numbers for the two traits, so that reading one table with the other's index
    // would show.
    traited._nPersonality = 7;
    traited._nBackground = 9;
    EXPECT_EQ(traited.GetFireModifier(),
              CQZLeader::_PersonalityMod[7][MOD_FIRE] + CQZLeader::_BackgroundMod[9][MOD_FIRE]);

    // The description fills each non-zero modifier's text with its sign and value; a "%" the
    // text holds otherwise stays as it is.
    auto text = [](const char* key, const char* wording) {
        // Frees the text stored under the key before replacing it. The new copy is made with new[]
        // to match the delete[] used on these texts.
        delete[] TextStrings.Get(key);
        char* copy = new char[std::strlen(wording) + 1];
        std::strcpy(copy, wording);
        TextStrings.Add(key, copy);
    };
    text("LMTT_SHOCK", "Shock %s%d\n");
    text("LMTT_TORPEDO", "Torpedo %s%d %%\n");
    text("LMTT_EXP", "Exp %s%d\n");
    float kept[kLeaderModifiers];
    // Saves the shared personality row, which is put back before the test ends.
    std::copy(std::begin(CQZLeader::_PersonalityMod[2]), std::end(CQZLeader::_PersonalityMod[2]),
              kept);
    std::fill(std::begin(CQZLeader::_PersonalityMod[2]), std::end(CQZLeader::_PersonalityMod[2]),
              0.0f);
    CQZLeader::_PersonalityMod[2][MOD_SHOCK] = 3.0f;
    CQZLeader::_PersonalityMod[2][MOD_EXPERIENCE] = -2.0f;
    CQZLeader described;
    described._nPersonality = 2;
    EXPECT_STREQ(described.GetModifierDescription(), "Shock +3\nExp -2\n");
    // The same modifier is worded as torpedo for an admiral and as shock otherwise; the value, 3,
    // does not change.
    described._nCategory = kAdmiral;
    EXPECT_STREQ(described.GetModifierDescription(), "Torpedo +3 %%\nExp -2\n");
    std::copy(std::begin(kept), std::end(kept), CQZLeader::_PersonalityMod[2]);
    ClearTexts();
}

TEST_F(LeaderTest, AShortTraitTableIsADataErrorNamingIt)
{
    DataCopy copy({"db"});
    // One data row is fewer than the table needs: the traits test alone uses background row 9. The
    // file goes into a copy of the data folder, which leaves the sample as it was.
    copy.Put("db/leaders/background_effects.csv", "NAME;A\r\nnone;0;0;0;0;0;0;0;0;0;0\r\n");
    // While this object lives, a fatal error arrives as an exception the test can catch.
    game_test::CatchFatal fatal;
    try {
        CQZLeader::InitDB();
        FAIL() << "read";
    } catch (const game_test::Fatal& error) {
        // The message gives the path with backslashes, as the reading code writes it, though the
        // file was put there with forward slashes.
        EXPECT_NE(error.message.find("db\\leaders\\background_effects.csv"), std::string::npos)
            << error.message;
    }
}

// A country draws its leaders' names from the country its data points to, which may be another
// one. Covers the choice of a name, the fallback when there are none and the limit on how many
// fit.
TEST_F(LeaderTest, NamesComeFromTheNameSourceCountry)
{
    const CQZCountryID england = CCountryDB::TagToID("ENG");
    const CQZCountryID source = CCountryDB::Get(england)._nLeaderNames;
    ASSERT_EQ(CQZLeaderServer::_NameBase[source].GetCount(), 5);
    // The number wraps round the count of names: 7 with 5 names picks index 2.
    EXPECT_STREQ(CQZLeaderServer::GetRandomLeaderName(england, 7),
                 CQZLeaderServer::_NameBase[source].Get(2));
    // A country whose source has no names is named after itself.
    CQZCountry& lonely = Country(150);
    lonely.SetName("Lonely");
    // The fallback applies only where the source has no names, so the check depends on the
    // sample's list.
    if (CQZLeaderServer::_NameBase[CCountryDB::Get(150)._nLeaderNames].GetCount() == 0)
        EXPECT_STREQ(CQZLeaderServer::GetRandomLeaderName(150, 3), "Lonely");

    DataCopy copy({"db"});
    std::string rows;
    // 401 names for one country are more than its list takes, and reading must stop with an error.
    for (int i = 0; i < 401; ++i)
        rows += "FRA;Name " + std::to_string(i) + "\r\n";
    copy.Put("db/randomleaders.csv", rows);
    game_test::CatchFatal fatal;
    try {
        CQZLeaderServer::ParseRandomLeaderNames();
        FAIL() << "read";
    } catch (const game_test::Fatal& error) {
        // The message uses the country's name, looked up from the tag in the rows.
        EXPECT_EQ(error.message, std::string(CCountryDB::IDToName(CCountryDB::TagToID("FRA"))) +
                                     " has too many names in randomleaders.csv.");
    }
}

// The server picks the first leader in the table who fits the request, moves him to the country
// and posts his arrival and his cost. The later blocks check who may ask.
TEST_F(LeaderTest, TheServerTakesAStartedHistoricalLeaderOfTheAskedCategory)
{
    CQZCountry& country = Country(1);
    country._vLeadership = CPriceDB::_vOfficerCost;
    CQZLeaderTable& table = *country._pLeaderTable;
    // The order matters: a general of the wrong category and an admiral whose date is not yet
    // reached both stand before the one who fits, so the server has to pass over each.
    for (const char* body :
         {"name = \"G\" category = general deathdate = { year = 1900 } }",
          "name = \"Soon\" category = admiral date = { year = 1836 month = january day = 1 } "
          "deathdate = { year = 1900 } }",
          "name = \"A\" category = admiral deathdate = { year = 1900 } }"}) {
        auto* leader = new CQZLeader;
        ASSERT_EQ(Read(*leader, body), "");
        table.Append(leader);
    }
    // Two steps from the head is the third leader. The pointer is taken now because the server
    // removes him from the table.
    CQZLeader* admiral = *(++(++table.Head()));
    CQZLeaderServer server;
    CQZCountryEvent ask(CQZEVT_ASK_NEW_LEADER, LEADER_SERVER, 1, false);
    EXPECT_EQ(server.Update(&ask), 0);
    EXPECT_EQ(table.GetSize(), 2);
    EXPECT_FALSE(table.Contains(admiral));
    // The same object changes owner: it leaves the table and is held by the country's list,
    // without a copy being made.
    ASSERT_EQ(country._Leaders.size(), 1u);
    EXPECT_EQ(country._Leaders[0].get(), admiral);
    // No creation event is posted, because a historical leader already exists. His arrival comes
    // first, then the charge.
    EXPECT_EQ(Queued(), (std::vector<int>{CQZEVT_ARRIVE_LEADER, CQZEVT_ADD_LEADERSHIP}));

    // A client's server does nothing; nor does a request for a country that another player
    // plays.
    {
        CFakeSession client(true, false);
        EXPECT_EQ(server.Update(&ask), 0);
        EXPECT_TRUE(Queued().empty());
    }
    {
        CFakeSession host(true, true);
        // This asks for a general, and the general is still in the table, so the empty queue is
        // due to the player who asked and not to a lack of leaders.
        CQZCountryEvent remote(CQZEVT_ASK_NEW_LEADER, LEADER_SERVER, 1, true);
        remote._nOriginPlayer = 3;
        EXPECT_EQ(server.Update(&remote), 0);
        EXPECT_TRUE(Queued().empty());

        // A replacement kills the named leader everywhere, asked by the host's player only.
        gEventScheduler.EmptyExternalList();
        CQZRequestReplacementLeaderEvent replace(LEADER_SERVER, 1, DynamicID(NOID),
                                                 admiral->GetID());
        // The same request is refused from player 3 and carried out for the local player; only the
        // origin changes between the two calls.
        replace._nOriginPlayer = 3;
        EXPECT_EQ(server.Update(&replace), 0);
        EXPECT_EQ(gEventScheduler.GetExternalCount(), 0);
        replace._nOriginPlayer = CNetwork::GetLocalPlayer();
        EXPECT_EQ(server.Update(&replace), 0);
        // Emptying the external list is what passes events to the session's record, so the record
        // is cleared first and then holds the kill event alone.
        host.sent.clear();
        gEventScheduler.EmptyExternalList();
        ASSERT_EQ(host.sent.size(), 1u);
        EXPECT_EQ(host.sent[0].type, CQZEVT_KILL_LEADER);
    }
}

// Follows a random leader step by step: the server posts the events, the country builds the leader
// from the first, and the server answers the arrival with an activation.
TEST_F(LeaderTest, ARandomLeaderIsCreatedEverywhereThenArrives)
{
    CQZCountry& country = Country(1);
    CFakeSession host(true, true);
    CQZLeaderServer server;
    // Short of the officer cost, the country gets no leader of either kind.
    country._vLeadership = CPriceDB::_vOfficerCost - 1.0f;
    server.CreateNewLeader(1, true);
    server.CreateNewLeader(1, false);
    EXPECT_EQ(gEventScheduler.Pop(), nullptr);
    country._vLeadership = CPriceDB::_vOfficerCost;
    server.CreateNewLeader(1, true);
    std::vector<CQZEvent*> events;
    // The events are kept, not deleted, because their records are read and two of them are
    // delivered by hand below. The test frees them at the end.
    while (CQZEvent* event = gEventScheduler.Pop())
        events.push_back(event);
    ASSERT_EQ(events.size(), 3u);
    // Creation has to come before arrival, which refers to the leader by identity only.
    EXPECT_EQ(events[0]->GetType(), CQZEVT_CREATE_LEADER);
    EXPECT_EQ(events[1]->GetType(), CQZEVT_ARRIVE_LEADER);
    EXPECT_EQ(events[2]->GetType(), CQZEVT_ADD_LEADERSHIP);
    const auto* create = static_cast<CQZCreateLeaderEvent*>(events[0])->GetRecord();
    // Row 0 is the untouched leader's, so a random leader is expected to have a real personality
    // and background.
    EXPECT_NE(create->personality, 0);
    EXPECT_NE(create->background, 0);
    EXPECT_EQ(create->category, kGeneral);
    // The cost travels as a negative amount in an event of its own.
    EXPECT_EQ(static_cast<CQZResourceEvent*>(events[2])->GetRecord()->amount,
              -CPriceDB::_vOfficerCost);

    // Every machine builds the leader from the record in the country's handler.
    CQZCountry::_pCountry[1]->Update(events[0]);
    // Looking the leader up by the identity in the arrival event shows that both events speak of
    // the same one.
    const CQZLeader* leader =
        CQZLeader::GetLeader(static_cast<CQZLeaderEvent*>(events[1])->GetRecord()->id20);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->_nCountry, 1);
    // Sends whatever is still waiting before the arrival is handled, so that the record checked
    // below holds only the activation.
    gEventScheduler.EmptyExternalList();
    EXPECT_EQ(server.Update(events[1]), 0);
    // The activation went to every machine at once.
    host.sent.clear();
    gEventScheduler.EmptyExternalList();
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].type, CQZEVT_ACTIVATE_LEADER);
    EXPECT_EQ(host.sent[0].target, CQZID(kCountryKind, 1));
    for (CQZEvent* event : events)
        delete event;
}

// Each machine reads the leader files for itself, so identities must not depend on how many others
// it has handed out, and anything varied at random must come from the identity.
TEST_F(LeaderTest, HostAndClientNumberTheSampleLeadersAlike)
{
    // What must agree between the machines: the identities and the days and months of death, in
    // file order.
    struct Read {
        std::vector<CQZID> ids;
        std::vector<int> days, months;
        bool operator==(const Read&) const = default;
    };
    auto read = [](bool host) {
        // Starts the identities afresh for each run, with a different number for host and client,
        // so that neither run continues the other's count.
        CIdentity::TotalInit(NOID, host ? 0 : 1);
        CFakeSession session(true, host);
        if (host) {
            // The host's own counter runs ahead with its servers and agents.
            for (int i = 0; i < 5; ++i)
                CIdentity::GetRandomID();
        }
        Read result;
        CQZLeaderTable table;
        CQZParser parser("db\\leaders\\leaders.ENG", "r");
        table.ParseFields(parser);
        for (CQZLeader* leader : table) {
            result.ids.push_back(leader->GetID());
            result.days.push_back(leader->_DeathDate.day);
            result.months.push_back(leader->_DeathDate.month);
        }
        return result;
    };
    const Read host = read(true);
    const Read client = read(false);
    ASSERT_EQ(host.ids.size(), 2u);
    EXPECT_EQ(host, client);
    // The general's 1 January took its day and month from its identity; the 4 March stayed.
    const uint32_t n = host.ids[0].number;
    // For example, an identity number of 100 gives day 10, from 100 % 30, and month 3, from 100 /
    // 30 = 3. The same number gives the same date on every machine.
    EXPECT_EQ(host.days[0], static_cast<int>(n % 30));
    EXPECT_EQ(host.months[0], static_cast<int>((n / 30) % 12));
    EXPECT_EQ(host.days[1], 4);
    // Months count from 0, so March is 2.
    EXPECT_EQ(host.months[1], 2);
}

} // namespace
