/*
 * Checks event objects on their own, without the scheduler: the defaults of a fresh event, record
 * sizes and byte layout, ordering by date, and the flat network copy. An outgoing copy is built
 * from a typed event and puts a length in front of its record; an incoming copy is built from such
 * received data, and a typed event is then rebuilt from it. Process on a copy passes it to the
 * session when one is connected. The last test covers UpdateList, which offers an event to a list
 * of objects until one gives an answer.
 */
#include "support/event_world.h"

#include "events/event_classes_military.h"
#include "events/event_classes_province.h"
#include "events/event_template.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/net_event.h"
#include "events/timer_event.h"
#include "wire_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <vector>

using namespace event_world;

namespace {

using EventObjectTest = EventTest;

// Type and target are the same for each event made here, so two of them can differ in the due date
// alone.
std::unique_ptr<CQZGenericEvent> Dated(const CDate& date)
{
    auto event = std::make_unique<CQZGenericEvent>(CQZEVT_GAME_END, ALLID);
    event->SetDueDate(date);
    return event;
}

TEST_F(EventObjectTest, AFreshEventIsUndatedStaysHereAndComesFromNobody)
{
    CQZIntEvent event(CQZEVT_TIMER_DATE, BASIC_CLIENT, 3);
    EXPECT_EQ(event.GetType(), CQZEVT_TIMER_DATE);
    EXPECT_EQ(event.GetTarget(), BASIC_CLIENT);
    EXPECT_EQ(event.GetDueDate(), CDate(0, 0, 0));
    EXPECT_EQ(event.GetData()->dueDate.GetDayNumber(), 0);
    EXPECT_FALSE(event._bSendToNetwork);
    EXPECT_TRUE(event._bProcessLocally);
    EXPECT_FALSE(event._bDataIsArray);
    EXPECT_EQ(event.GetSender(), NOID);
    EXPECT_EQ(event.GetValue(), 3);
}

TEST_F(EventObjectTest, RecordsHaveTheSizesOfTheWire)
{
    // The base record takes 20 bytes; an integer adds 4 to make 24, and a date adds its 8-byte
    // slot to make 28.
    EXPECT_EQ(CQZGenericEvent(CQZEVT_GAME_END, ALLID).GetDataSize(), 20);
    EXPECT_EQ(CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1).GetDataSize(), 24);
    EXPECT_EQ(CQZTimerEvent(CQZEVT_TIMER_DAY, ALLID, CDate(1, 2, 1850)).GetDataSize(), 28);

    // The date sits in the last four bytes of its 8-byte slot.
    CQZGenericEvent event(CQZEVT_GAME_END, CQZID(3, 12));
    event.SetDueDate(CDate(29, 11, 1836));
    const auto* bytes = reinterpret_cast<const unsigned char*>(event.GetData());
    // Low byte first: the code 74 fills bytes 0 to 3, the date slot bytes 4 to 11 with 1836 as
    // 0x2C 0x07, then the target's kind 3 and its number 12. Bytes 14 and 15 are padding between
    // the 16-bit kind and the 32-bit number, and are expected to be zero as well.
    const unsigned char expected[20] = {74,   0,    0, 0, 0, 0, 0,  0, 29, 11,
                                        0x2C, 0x07, 3, 0, 0, 0, 12, 0, 0,  0};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;
}

TEST_F(EventObjectTest, EventsCompareByDueDateOnly)
{
    struct Case {
        CDate a, b;
        bool less, lessOrEqual;
    };
    // The year outranks the month and the month the day, so 5/3/1840 comes before 4/4/1840
    // although its day is higher. Days and months count from zero here: 0/0/1836 is a real date
    // that follows 29/11/1835. Equal dates are the one case where < and <= must differ.
    const Case cases[] = {
        {CDate(0, 0, 1836), CDate(0, 0, 1836), false, true},
        {CDate(29, 11, 1835), CDate(0, 0, 1836), true, true},
        {CDate(0, 0, 1836), CDate(29, 11, 1835), false, false},
        {CDate(5, 3, 1840), CDate(4, 4, 1840), true, true},
        {CDate(5, 3, 1840), CDate(6, 3, 1840), true, true},
        {CDate(0, 0, 0), CDate(1, 0, 0), true, true},
    };
    for (const Case& c : cases) {
        auto a = Dated(c.a);
        auto b = Dated(c.b);
        EXPECT_EQ(*a < *b, c.less) << int(c.a.day) << "/" << int(c.a.month) << "/" << c.a.year;
        EXPECT_EQ(*a <= *b, c.lessOrEqual);
    }
    // Type and target take no part.
    CQZIntEvent other(CQZEVT_PING, CQZID(3, 1), 0);
    other.SetDueDate(CDate(0, 0, 1836));
    EXPECT_FALSE(other < *Dated(CDate(0, 0, 1836)));
    EXPECT_TRUE(other <= *Dated(CDate(0, 0, 1836)));
}

TEST_F(EventObjectTest, ANetCopyOfTheBaseRecordHasLength22AndTheSameFields)
{
    CQZGenericEvent event(CQZEVT_GAME_END, CQZID(3, 12));
    event.SetDueDate(CDate(29, 11, 1836));
    CQZNetEvent copy(&event);

    // The length counts its own two bytes, so a 20-byte record gives 22 and the 24-byte integer
    // record below gives 26.
    EXPECT_EQ(copy.GetNetData()->length, 22);
    EXPECT_EQ(copy.GetDataSize(), 20);
    EXPECT_EQ(copy.GetType(), event.GetType());
    EXPECT_EQ(copy.GetDueDate(), CDate(29, 11, 1836));
    EXPECT_EQ(copy.GetTarget(), CQZID(3, 12));
    EXPECT_FALSE(copy._bSendToNetwork);
    EXPECT_TRUE(copy._bProcessLocally);
    EXPECT_EQ(std::memcmp(copy.GetNetData()->Record(), event.GetData(), 20), 0);

    CQZIntEvent dayAdvance(CQZEVT_TIMER_DATE, BASIC_CLIENT, 7);
    EXPECT_EQ(CQZNetEvent(&dayAdvance).GetNetData()->length, 26);
}

// An identity made in memory that held `fill` before, as one made on a used stack would be.
class CIdentityOver {
public:
    // The fill goes in before the constructor runs. Padding that the constructor leaves alone
    // would keep the fill and show up later in the comparison of bytes.
    CIdentityOver(unsigned char fill, uint16_t kind, uint32_t number)
    {
        std::memset(bytes_, fill, sizeof bytes_);
        id_ = ::new (bytes_) CQZID(kind, number);
    }
    // The reference points into this object's own buffer. The cases below use it within the one
    // expression that builds the event, while the temporary is still alive. A copied CIdentityOver
    // would still point into the buffer of its source.
    const CQZID& operator*() const { return *id_; }

private:
    alignas(CQZID) unsigned char bytes_[sizeof(CQZID)];
    CQZID* id_;
};

// The flat copy that goes to the transport, byte for byte.
Bytes FlatCopy(CQZEvent& event)
{
    // The copy dies with this function, so its header and record are duplicated into the returned
    // Bytes.
    CQZNetEvent copy(&event);
    const auto* bytes = reinterpret_cast<const unsigned char*>(copy.GetNetData());
    return Bytes(bytes, bytes + sizeof(CQZNetEventData) + copy.GetDataSize());
}

TEST_F(EventObjectTest, RecordsBuiltFromTheSameValuesHaveTheSameBytesWhateverMemoryHeld)
{
    using Build = std::function<std::unique_ptr<CQZEvent>(unsigned char fill)>;
    // Each builder takes the fill as a parameter, so the same values can be built over differently
    // used memory. The records mix identities with a bool, an enumeration or a number, which
    // leaves various gaps between fields.
    const struct {
        const char* name;
        Build build;
    } cases[] = {
        {"start project",
         [](unsigned char fill) {
             return std::make_unique<CQZStartProjectEvent>(
                 CQZEVT_START_PROJECT, *CIdentityOver(fill, kServerKind, 6),
                 *CIdentityOver(fill, kCountryKind, 12), *CIdentityOver(fill, kTechnologyKind, 40),
                 *CIdentityOver(fill, 4713, 9), true);
         }},
        {"convert one pop",
         [](unsigned char fill) {
             return std::make_unique<CQZConvertSpecificPopEvent>(
                 CQZEVT_CONVERT_SPECIFIC_POP, *CIdentityOver(fill, kServerKind, 6),
                 *CIdentityOver(fill, kCountryKind, 12), *CIdentityOver(fill, 4712, 77),
                 static_cast<QZWorkforceType>(3), false);
         }},
        {"unit move update",
         [](unsigned char fill) {
             return std::make_unique<CQZUnitServerMoveUpdateEvent>(*CIdentityOver(fill, 4714, 5),
                                                                   300);
         }},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<CQZEvent> clean = c.build(0x00);
        const std::unique_ptr<CQZEvent> dirty = c.build(0xAB);
        // The flat form includes the padding, so a stray 0xAB there fails here, even where the
        // packed form, which goes field by field, would hide it.
        EXPECT_EQ(FlatCopy(*dirty), FlatCopy(*clean)) << c.name;
        EXPECT_EQ(Pack(*dirty), Pack(*clean)) << c.name;
        // Two empty results would compare equal, so this makes sure the comparison above had
        // something to compare.
        EXPECT_FALSE(Pack(*clean).empty()) << c.name;
    }
}

TEST_F(EventObjectTest, ANetCopyWithoutAConnectedSessionSendsNothing)
{
    CQZGenericEvent event(CQZEVT_GAME_END, ALLID);
    CQZNetEvent copy(&event);
    // Process returns 0 in all three situations, sent or not, so the session's list of sent copies
    // is what tells them apart.
    EXPECT_EQ(copy.Process(), 0); // no session object at all

    CFakeSession session(false, true);
    EXPECT_EQ(copy.Process(), 0);
    EXPECT_TRUE(session.sent.empty());

    session._bConnected = true;
    EXPECT_EQ(copy.Process(), 0);
    ASSERT_EQ(session.sent.size(), 1u);
    EXPECT_EQ(session.sent[0].type, CQZEVT_GAME_END);
    EXPECT_EQ(session.sent[0].length, 22);
}

TEST_F(EventObjectTest, AReceivedCopyRebuildsATypedEventWithZerosForWhatWasMissing)
{
    // A generic record received as an integer event (as a pause-like code would be).
    CQZGenericEvent sent(CQZEVT_TIMER_DATE, BASIC_CLIENT);
    sent.SetDueDate(CDate(3, 4, 1850));
    CQZNetEvent outgoing(&sent);
    // The received side is built from the sender's raw data alone and has to derive the record
    // size from the length: 22 - 2 = 20.
    CQZNetEvent incoming(outgoing.GetNetData());
    EXPECT_EQ(incoming.GetDataSize(), 20);

    CQZIntEvent rebuilt(&incoming);
    EXPECT_TRUE(rebuilt._bDataIsArray);
    EXPECT_EQ(rebuilt.GetType(), CQZEVT_TIMER_DATE);
    EXPECT_EQ(rebuilt.GetTarget(), BASIC_CLIENT);
    EXPECT_EQ(rebuilt.GetDueDate(), CDate(3, 4, 1850));
    // The integer event needs 24 bytes but 20 arrived, so the last four, which hold the value,
    // must be filled with zeros.
    EXPECT_EQ(rebuilt.GetValue(), 0);
    EXPECT_EQ(rebuilt.GetDataSize(), 24);
}

TEST_F(EventObjectTest, AReceivedLengthBelowTwoIsAnEmptyRecordNotAHugeOne)
{
    // Taking 2 from a length of 0 in 16 unsigned bits would give 65534. Lengths 0 and 1 must
    // therefore end up like 2, the length of an empty record.
    for (uint16_t length : {uint16_t{0}, uint16_t{1}, uint16_t{2}}) {
        // What the unpacker hands over: the length, then (here) nothing useful.
        std::vector<unsigned char> block(4 + 100, 0xAB);
        auto* received = reinterpret_cast<CQZNetEventData*>(block.data());
        received->length = length;
        CQZNetEvent incoming(received);
        EXPECT_EQ(incoming.GetDataSize(), 0) << length;
        EXPECT_EQ(incoming.GetNetData()->length, 2);
        // The base fields read as zero instead of past the block.
        EXPECT_EQ(incoming.GetType(), 0);
        EXPECT_EQ(incoming.GetTarget(), NOID);

        CQZIntEvent rebuilt(&incoming);
        EXPECT_EQ(rebuilt.GetValue(), 0);
    }
}

class CAnswering : public CQZObj {
public:
    // The counter is held by reference and belongs to the test, so it must outlive the object.
    CAnswering(CQZReturnType answer, int& asked) : answer_(answer), asked_(asked) {}
    CQZReturnType Update(CQZEvent*) override
    {
        ++asked_;
        return answer_;
    }

private:
    CQZReturnType answer_;
    int& asked_;
};

TEST_F(EventObjectTest, UpdateListStopsAtTheFirstAnswer)
{
    CQZGenericEvent event(CQZEVT_GAME_END, ALLID);
    CList<CQZObj*> empty;
    EXPECT_EQ(UpdateList(empty, &event), 0);

    int asked[3] = {};
    // The first object's 0 means no answer and the search goes on; the second answers 2, which
    // becomes the result, so the third must not be asked at all.
    CAnswering a(0, asked[0]), b(2, asked[1]), c(3, asked[2]);
    CList<CQZObj*> list;
    list.Append(&a);
    list.Append(&b);
    list.Append(&c);
    EXPECT_EQ(UpdateList(list, &event), 2);
    EXPECT_EQ(asked[0], 1);
    EXPECT_EQ(asked[1], 1);
    EXPECT_EQ(asked[2], 0);

    CAnswering d(0, asked[0]);
    CList<CQZObj*> silent;
    silent.Append(&d);
    // When the whole list has been asked without an answer, the result is 0, the same as for an
    // empty list.
    EXPECT_EQ(UpdateList(silent, &event), 0);
}

} // namespace
