// The domestic and military commands: the one event each builds, its target, how it is posted
// and what its record carries.
#include "country/country.h"
#include "engine/reset.h"
#include "events/event.h"
#include "events/net_event.h"
#include "events/scheduler.h"
#include "military/development.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "world/province.h"
#include "world/province_project.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// What left this machine: one record per copy, byte for byte.
class CaptureSession : public CDirectPlay {
public:
    // The bytes go into a vector of their own because the caller may pass a short-lived copy: Run
    // hands over a local net event that is destroyed at the end of its loop step.
    void SendEvent(CQZNetEvent* copy) override
    {
        const unsigned char* record = copy->GetNetData()->Record();
        sent.emplace_back(record, record + copy->GetDataSize());
    }
    std::vector<std::vector<unsigned char>> sent;
};

// One sent event taken apart. Offsets count from the start of the record: the code lies at 0 and
// the target's eight bytes at 12, so a command's own data begins at 20.
struct Posted {
    int code = -1;
    CQZID target = NOID;
    std::string how;
    std::vector<unsigned char> record;

    // Copies the bytes instead of casting the pointer, since an offset need not be aligned for the
    // type. A value that does not fit whole reads as 0: in a record of 24 bytes Int(20) is the
    // last one read.
    int32_t Int(size_t offset) const
    {
        int32_t value = 0;
        if (offset + sizeof value <= record.size())
            std::memcpy(&value, record.data() + offset, sizeof value);
        return value;
    }
    float Float(size_t offset) const
    {
        float value = 0;
        if (offset + sizeof value <= record.size())
            std::memcpy(&value, record.data() + offset, sizeof value);
        return value;
    }
    // No byte can be -1, so a check that expects 0 also shows that the record reaches this far.
    int Byte(size_t offset) const { return offset < record.size() ? record[offset] : -1; }
    // An ID takes eight bytes, the type first and the number four bytes later. Both parts are read
    // or neither; past the end the ID stays as its constructor made it.
    CQZID Id(size_t offset) const
    {
        CQZID id;
        if (offset + 8 <= record.size()) {
            std::memcpy(&id.type, record.data() + offset, sizeof id.type);
            std::memcpy(&id.number, record.data() + offset + 4, sizeof id.number);
        }
        return id;
    }
};

// Puts country 5 and a capturing session into the game's global tables. Both objects are members
// of the fixture, so the globals only borrow them and must let go before the fixture is destroyed.
class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        CNetwork::pDP = &session;
        session._bConnected = true;
        session._nPlayers = 2;
        CQZCountry::_pCountry[5] = &country;
        // The pool deployment test expects this capital in its record.
        country._nCapital = 77;
    }
    void TearDown() override
    {
        // Drops what a failed test may have left in the queue, before the session and the country
        // are taken away.
        gEventScheduler.Erase();
        CNetwork::pDP = nullptr;
        CQZCountry::_pCountry[5] = nullptr;
        ResetGame();
    }

    // Everything that the command posted: the posting function is told by the flags the host
    // gives the event, the record by a client's copy.
    std::vector<Posted> Run(const std::function<void(CQZCountry&)>& command)
    {
        // The command runs twice, first as host and then as client, so it must post the same
        // events both times. IDs it creates may differ between the runs; the record returned is
        // the client's.
        session._bHost = true;
        session.sent.clear();
        command(country);
        std::vector<std::string> hows;
        while (CQZEvent* queued =
                   gEventScheduler.IsQueueEmpty() ? nullptr : gEventScheduler.Pop()) {
            hows.push_back(queued->_bSendToNetwork ? "PostGlobal" : "PostToHost");
            delete queued;
        }
        // Counted before the list is emptied. Events in this list were processed at once and also
        // go to the other machines, which is what tells ProcessGlobal from ProcessToHost below.
        const int globals = gEventScheduler.GetExternalCount();
        gEventScheduler.EmptyExternalList();

        // From here on only the client's records count, so whatever the host run sent is cleared
        // again.
        session._bHost = false;
        session.sent.clear();
        command(country);
        while (CQZEvent* queued =
                   gEventScheduler.IsQueueEmpty() ? nullptr : gEventScheduler.Pop()) {
            // An event still in the client's queue has not reached the session, so its network
            // copy is made here by hand to get a record for it too.
            CQZNetEvent copy(queued);
            session.SendEvent(&copy);
            delete queued;
        }
        gEventScheduler.EmptyExternalList();

        std::vector<Posted> posted;
        // Records and flags are matched by position, which holds while all events of one command
        // go the same way. A merge of three units queues nothing on the host and adds no globals:
        // both records have i - 0 < 0 false and become ProcessToHost.
        for (size_t i = 0; i < session.sent.size(); ++i) {
            Posted one;
            one.record = session.sent[i];
            one.code = one.Int(0);
            one.target = one.Id(12);
            if (i < hows.size())
                one.how = hows[i];
            else
                one.how =
                    static_cast<int>(i - hows.size()) < globals ? "ProcessGlobal" : "ProcessToHost";
            posted.push_back(one);
        }
        return posted;
    }

    CaptureSession session;
    CQZCountry country{5};
};

// The target of the commands that the country itself carries out; the others are aimed at a
// server.
const CQZID kSelf{kCountryKind, 5};

TEST_F(CommandsTest, EachCommandPostsItsOneEvent)
{
    // Captured by reference in the statehood case, so it has to outlive the loop that runs the
    // table.
    CProvince province;
    province._nNumber = 12;
    const struct {
        const char* name;
        std::function<void(CQZCountry&)> command;
        int code;
        CQZID target;
        const char* how;
        // Checks the command's own data from offset 20 on; nullptr where the code, target and way
        // of posting are enough.
        std::function<void(const Posted&)> record;
    } cases[] = {
        {"voting rights", [](CQZCountry& c) { c.ReformVotingRights(REFVotingRights(2)); }, 369,
         kSelf, "ProcessGlobal",
         [](const Posted& p) {
             EXPECT_EQ(p.Int(20), 2);
             EXPECT_EQ(p.Byte(24), 0);
         }},
        {"public meetings", [](CQZCountry& c) { c.ReformPublicMeetings(true); }, 373, kSelf,
         "ProcessGlobal", [](const Posted& p) { EXPECT_EQ(p.Int(20), 1); }},
        {"ban party", [](CQZCountry& c) { c.BanParty(CQZID(kPartyKind, 44)); }, 380, kSelf,
         "ProcessGlobal", [](const Posted& p) { EXPECT_EQ(p.Int(20), 44); }},
        {"hold election", [](CQZCountry& c) { c.HoldElection(); }, 395, kSelf, "ProcessToHost",
         nullptr},
        {"god mode off", [](CQZCountry& c) { c.SetGodMode(false); }, 156, kSelf, "ProcessGlobal",
         nullptr},
        {"tax", [](CQZCountry& c) { c.ChangeTax(0.1f, 0.2f, 0.3f); }, 291, INVESTMENT_SERVER,
         "ProcessToHost",
         [](const Posted& p) {
             // The country's number comes first, then the three rates in argument order at 24, 28
             // and 32.
             EXPECT_EQ(p.Int(20), 5);
             EXPECT_FLOAT_EQ(p.Float(24), 0.1f);
             EXPECT_FLOAT_EQ(p.Float(32), 0.3f);
         }},
        {"pay loan", [](CQZCountry& c) { c.PayLoan(); }, 296, INVESTMENT_SERVER, "ProcessToHost",
         [](const Posted& p) { EXPECT_FLOAT_EQ(p.Float(24), 100); }},
        {"production", [](CQZCountry& c) { c.ChangeProduction(0.1f, 0.2f, 0.3f, 0.4f); }, 136,
         INVESTMENT_SERVER, "PostToHost",
         [](const Posted& p) { EXPECT_FLOAT_EQ(p.Float(36), 0.4f); }},
        {"maintenance", [](CQZCountry& c) { c.ChangeMaintenance(0.5f, 0.7f); }, 163,
         INVESTMENT_SERVER, "PostToHost",
         [](const Posted& p) { EXPECT_FLOAT_EQ(p.Float(28), 0.7f); }},
        {"railroad project", [](CQZCountry& c) { c.StartProvinceProject(PP_RAILROAD, 12, true); },
         293, INVESTMENT_SERVER, "ProcessToHost",
         [](const Posted& p) {
             // A railroad has an event of its own, 293, that names the province by its plain
             // number. Other project kinds, such as the fort below, share a general layout.
             EXPECT_EQ(p.Int(20), 12);
             EXPECT_EQ(p.Byte(24), 0);
             EXPECT_EQ(p.Byte(25), 0);
         }},
        {"fort project", [](CQZCountry& c) { c.StartProvinceProject(PP_FORT, 12, true); }, 106,
         INVESTMENT_SERVER, "ProcessToHost",
         [](const Posted& p) {
             // The kind at 20, the province's ID at 24 to 31, the country at 32 and the flag
             // argument at 36.
             EXPECT_EQ(p.Int(20), PP_FORT);
             EXPECT_EQ(p.Id(24), CQZID(kProvinceKind, 12));
             EXPECT_EQ(p.Int(32), 5);
             EXPECT_EQ(p.Byte(36), 1);
         }},
        {"statehood", [&](CQZCountry& c) { c.GrantStatehood(province); }, 416, INVESTMENT_SERVER,
         "PostGlobal", [](const Posted& p) { EXPECT_EQ(p.Int(20), 12); }},
        {"start project", [](CQZCountry& c) { c.StartProject(CQZID(kTechnologyKind, 9), true); },
         431, INVESTMENT_SERVER, "ProcessToHost",
         [](const Posted& p) {
             EXPECT_EQ(p.Id(20), kSelf);
             EXPECT_EQ(p.Id(28), CQZID(kTechnologyKind, 9));
             // The country, the technology and a new ID follow each other in steps of eight bytes.
             // The new ID differs from run to run, so it only has to be set.
             EXPECT_NE(p.Id(36), NOID);
             EXPECT_EQ(p.Byte(44), 1);
         }},
        {"mobilise", [](CQZCountry& c) { c.Mobilize(); }, 362, INVESTMENT_SERVER, "ProcessToHost",
         [](const Posted& p) {
             EXPECT_EQ(p.Int(20), 5);
             EXPECT_EQ(p.Byte(24), 1);
         }},
        {"leader", [](CQZCountry& c) { c.CreateLeader(true); }, 121, LEADER_SERVER, "ProcessToHost",
         nullptr},
        {"cancel construction", [](CQZCountry& c) { c.CancelConstruction(CQZID(4712, 3)); }, 240,
         ALLSERVER, "ProcessGlobal", [](const Posted& p) { EXPECT_EQ(p.Id(20), CQZID(4712, 3)); }},
        {"army", [](CQZCountry& c) { c.CreateArmy(DynamicID(CQZID(4712, 8)), 12); }, 96, kSelf,
         "ProcessGlobal",
         [](const Posted& p) {
             EXPECT_EQ(p.Int(20), 12);
             EXPECT_EQ(p.Id(52), CQZID(4712, 8));
             // The army needs two IDs: the one passed in, and a fresh one that must not repeat it.
             EXPECT_NE(p.Id(60), NOID);
             EXPECT_NE(p.Id(60), CQZID(4712, 8));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Posted> posted = Run(c.command);
        // An ASSERT, because posted[0] is read next; a failure ends the test and skips the
        // remaining cases.
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].code, c.code);
        EXPECT_EQ(posted[0].target, c.target);
        EXPECT_EQ(posted[0].how, c.how);
        if (c.record)
            c.record(posted[0]);
    }
}

TEST_F(CommandsTest, UnitsLeadersAndDevelopments)
{
    // A leader in command stays; one without a unit is killed on every machine.
    CQZLeader leader;
    leader.Create(DynamicID(CQZID(4712, 60)));
    leader._nCountry = 5;
    CQZUnit unit;
    unit.Create(DynamicID(CQZID(4712, 61)));
    // The unit makes the leader one in command; taking it away below is the only change between
    // the refused and the accepted dismissal.
    leader.SetUnit(&unit);
    EXPECT_TRUE(Run([&](CQZCountry& c) { c.DismissLeader(&leader); }).empty());
    leader.SetUnit(nullptr);
    std::vector<Posted> posted = Run([&](CQZCountry& c) { c.DismissLeader(&leader); });
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].code, 126);
    EXPECT_EQ(posted[0].target, kSelf);
    EXPECT_EQ(posted[0].how, "PostGlobal");
    // Another country's idle leader is not the country's to dismiss, not even the host's.
    leader._nCountry = 6;
    EXPECT_TRUE(Run([&](CQZCountry& c) { c.DismissLeader(&leader); }).empty());
    leader._nCountry = 5;

    // A merge keeps the first unit and asks once for each other one, in order.
    CQZUnit second;
    second.Create(DynamicID(CQZID(4712, 62)));
    CQZUnit third;
    third.Create(DynamicID(CQZID(4712, 63)));
    CQZSelectedUnitList selection;
    selection.Append(&unit);
    selection.Append(&second);
    selection.Append(&third);
    posted = Run([&](CQZCountry& c) { c.Merge(&selection); });
    selection.RemoveAll();
    ASSERT_EQ(posted.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(posted[i].code, 69);
        EXPECT_EQ(posted[i].target, ALLSERVER);
        EXPECT_EQ(posted[i].how, "ProcessToHost");
        // The unit that stays is named first in both records: 61 with 62, then 61 with 63.
        EXPECT_EQ(posted[i].Id(20), unit.GetID());
    }
    EXPECT_EQ(posted[0].Id(28), second.GetID());
    EXPECT_EQ(posted[1].Id(28), third.GetID());

    // To the pool: no unit, the capital.
    CDevelopment development;
    development.Create(DynamicID(CQZID(4712, 64)));
    posted = Run([&](CQZCountry& c) { c.DeployToPool(&development); });
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].code, 284);
    // A deployment holds the development at 28, the unit at 44 and the province at 52; the two
    // ways of deploying differ in the last two.
    EXPECT_EQ(posted[0].Id(28), development.GetID());
    EXPECT_EQ(posted[0].Id(44), NOID);
    EXPECT_EQ(posted[0].Int(52), 77);
    // Deployed without a unit, it gets a new one.
    posted = Run([&](CQZCountry& c) { c.DeployDevelopment(&development, 12, nullptr); });
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_NE(posted[0].Id(44), NOID);
    EXPECT_EQ(posted[0].Int(52), 12);

    // Nothing to send about nothing.
    EXPECT_TRUE(Run([](CQZCountry& c) {
                    // All four calls share one run, so a single event from any of them makes the
                    // result non-empty.
                    c.DismissLeader(nullptr);
                    c.KillDivision(nullptr, true);
                    c.DemobilizeUnit(nullptr);
                    c.ExpandFactory(nullptr);
                }).empty());
}

} // namespace
