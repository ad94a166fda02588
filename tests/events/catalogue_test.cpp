/*
 * Pins down a table of event codes, checks a second test-side table of columns against it, and
 * checks that the factory agrees with both. The catalogue tests read names, network groups and
 * class names by code and compare them with literals. The factory tests go through Rebuild, which
 * writes a flat record by hand and passes it to HandleNetEvents, so an event takes the same form
 * as one received from another machine. ClassName then reads the dynamic type of the result for
 * comparison with the class name in the table.
 */
#include "catalogue_columns.h"
#include "events/event_catalogue.h"
#include "events/event_factory.h"
#include "events/wire_layout.h"
#include "wire_test_support.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

std::string ClassName(const CQZEvent& event)
{
    // A nonzero status means the name could not be demangled, and the raw type name is used
    // instead. The text is copied into result before free, because the demangler allocates its
    // buffer with malloc and leaves the caller to release it.
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(event).name(), nullptr, nullptr, &status);
    std::string result = status == 0 ? name : typeid(event).name();
    std::free(name);
    return result;
}

// A received copy of a base record of that code and target, padded with zeros to `size` bytes.
std::unique_ptr<CQZEvent> Rebuild(int32_t code, const CQZID& target = ALLID, uint16_t size = 20)
{
    // The vector starts zeroed, which supplies the padding. With the default size of 20 the block
    // holds 24 bytes and the length field 22. The size must not be below that of CQZEventData,
    // because the whole base record is copied in whatever size was asked for.
    std::vector<unsigned char> block(4 + size);
    auto* flat = reinterpret_cast<CQZNetEventData*>(block.data());
    flat->length = static_cast<uint16_t>(size + 2);
    CQZEventData base{};
    base.type = static_cast<CQZEvtType>(code);
    base.target = target;
    std::memcpy(flat->Record(), &base, sizeof base);
    CQZNetEvent copy(flat);
    return std::unique_ptr<CQZEvent>(HandleNetEvents(&copy));
}

std::vector<int> CodesWhere(bool (*test)(const CQZEventTypeInfo&))
{
    // Codes are collected in ascending order, so callers can compare with a sorted literal list.
    // Each entry is dereferenced unchecked: the table must have one for every code up to
    // kLastEventType, even where its name is null.
    std::vector<int> codes;
    for (int code = 0; code <= kLastEventType; ++code) {
        if (test(*GetEventTypeInfo(code)))
            codes.push_back(code);
    }
    return codes;
}

} // namespace

TEST(Catalogue, NamesAreExactBlanksIncluded)
{
    // The blanks are part of the stored text and differ between codes: 182 has one at both ends,
    // 28 only in front, 10 only behind. Trimming or evening them out would break the comparison.
    const std::map<int, std::string> names = {
        {0, " APPMSG_CHATSTRING "},
        {5, " APPSET_VICTORY "},
        {10, "_CQZEVT_SESSION_REMOVED_ "},
        {13, " _CQZEVT_MOUSEMOVE_ "},
        {21, "_CQZEVT_FRONTEND_COUNTRY_CHANGE_"},
        {24, " _CQZEVT_TIMER_MONTH_ "},
        {28, " _CQZEVT_COMBAT_CREATE_"},
        {75, "_CQZEVT_GAME_WINNER_"},
        {182, " _CQZEVT_REQ_OFFER_ANNEXATION_ "},
        {200, " _CQZEVT_EXEC_OFFER_ANNEXATION_ "},
        {229, "newdiplo"},
        {269, "_CQZEVT_TIMER_DATE_"},
    };
    for (const auto& [code, name] : names)
        EXPECT_EQ(GetEventName(code), name) << code;

    // An event answers the name of its own code.
    const auto month = Rebuild(24);
    ASSERT_NE(month, nullptr);
    EXPECT_STREQ(month->GetName(), " _CQZEVT_TIMER_MONTH_ ");
}

TEST(Catalogue, CodesWithoutNameAreFormatted)
{
    // Codes 7 and 23 lie inside the table but have no name, while 500 and -1 lie outside it. Both
    // kinds get the formatted text, so a caller of GetEventName receives a printable string in
    // either case.
    EXPECT_STREQ(GetEventName(7), "Uknown event 7");
    EXPECT_STREQ(GetEventName(23), "Uknown event 23");
    EXPECT_STREQ(GetEventName(500), "Uknown event 500");
    EXPECT_STREQ(GetEventName(-1), "Uknown event -1");
    // The entry lookup does report a code outside the table, with null, so its callers must check
    // before they dereference.
    EXPECT_EQ(GetEventTypeInfo(459), nullptr);
    EXPECT_EQ(GetEventTypeInfo(-1), nullptr);
}

TEST(Catalogue, NameTotals)
{
    std::set<std::string> distinct;
    std::vector<int> newdiplo;
    int named = 0;
    for (int code = 0; code <= kLastEventType; ++code) {
        const char* name = GetEventTypeInfo(code)->name;
        if (name == nullptr)
            continue;
        ++named;
        distinct.insert(name);
        if (std::string(name) == "newdiplo")
            newdiplo.push_back(code);
    }
    // Eight codes share the name newdiplo, which makes seven repeats: 202 - 7 = 195. The totals
    // therefore also show that no other name is used twice.
    EXPECT_EQ(named, 202);
    EXPECT_EQ(distinct.size(), 195u);
    EXPECT_EQ(newdiplo, (std::vector<int>{222, 225, 226, 229, 231, 234, 235, 236}));
}

TEST(Catalogue, RequestsAndTheirExecutions)
{
    // 182 to 199 are answered at the code plus 18, with the same words after the prefix.
    for (int request = 182; request <= 199; ++request) {
        // Searching backwards from position 0 can match only at the start, so the two assertions
        // below are prefix tests. They must hold before the prefixes, 13 and 14 characters long,
        // are cut off. For 182 and 200 both cuts leave "OFFER_ANNEXATION_ ".
        const std::string name = GetEventName(request);
        const std::string execution = GetEventName(request + 18);
        ASSERT_EQ(name.rfind(" _CQZEVT_REQ_", 0), 0u) << request;
        ASSERT_EQ(execution.rfind(" _CQZEVT_EXEC_", 0), 0u) << request + 18;
        EXPECT_EQ(name.substr(13), execution.substr(14)) << request;
    }
    // The null test has to come first, since a std::string cannot be built from a null name. The
    // search covers the whole name because some names begin with a blank.
    const std::vector<int> requests = CodesWhere([](const CQZEventTypeInfo& info) {
        return info.name != nullptr &&
               std::string(info.name).find("_CQZEVT_REQUEST_") != std::string::npos;
    });
    EXPECT_EQ(requests, (std::vector<int>{59, 60, 69, 83, 124, 125, 134, 136, 147, 148, 149, 163,
                                          178, 179, 240}));
}

TEST(Catalogue, NetworkTotals)
{
    const auto withClass =
        CodesWhere([](const CQZEventTypeInfo& i) { return i.network == EventNetwork::Class; });
    const auto noSupport = CodesWhere(
        [](const CQZEventTypeInfo& i) { return i.network == EventNetwork::NoNetworkSupport; });
    const auto unknown = CodesWhere(
        [](const CQZEventTypeInfo& i) { return i.network == EventNetwork::UnknownToFactory; });
    // The groups hold 429, 4 and 26 codes, 459 together, which is every code from 0 to 458. Moving
    // a code from one group to another therefore breaks two of these expectations.
    EXPECT_EQ(withClass.size(), 429u);
    EXPECT_EQ(noSupport, (std::vector<int>{4, 5, 391, 441}));
    EXPECT_EQ(unknown,
              (std::vector<int>{7,  12, 13, 14,  15,  16,  17,  18,  19,  20,  22,  27,  76,
                                94, 95, 97, 133, 142, 143, 157, 167, 248, 249, 266, 267, 279}));

    std::set<std::string> classes;
    std::set<std::string> records;
    // Walking just the codes with a network class keeps null class names out of the string sets.
    // There are fewer records than classes because some classes share a record layout.
    for (int code : withClass) {
        classes.insert(GetEventTypeInfo(code)->eventClass);
        records.insert(kCatalogueColumns[code].record);
    }
    // 151 classes over 146 records; the animation tick, input and question classes never travel.
    EXPECT_EQ(classes.size(), 148u);
    EXPECT_EQ(records.size(), 143u);
}

TEST(Catalogue, LocalCodesKeepTheirClass)
{
    // Codes built on one machine only: the factory does not know them, but they have a class.
    const std::map<int, std::string> local = {
        {7, "CQZGenericEvent"},   {12, "CQZInputEvent"},     {22, "CQZInputEvent"},
        {27, "CQZAnimTickEvent"}, {76, "CQZGenericEvent"},   {157, "CQZIntEvent"},
        {249, "CQZGenericEvent"}, {266, "CQZQuestionEvent"}, {267, "CQZQuestionEvent"},
    };
    for (const auto& [code, eventClass] : local)
        EXPECT_STREQ(kCatalogueColumns[code].builtAs, eventClass.c_str()) << code;
    // Sent as one class, rebuilt as another.
    EXPECT_STREQ(kCatalogueColumns[160].builtAs, "CQZGenericEvent");
    EXPECT_STREQ(GetEventTypeInfo(160)->eventClass, "CQZPauseEvent");
    // 188 and 206 are a request and its execution, 18 apart, and they name different classes.
    EXPECT_STREQ(kCatalogueColumns[188].builtAs, "CQZCreateAllianceEvent");
    EXPECT_STREQ(GetEventTypeInfo(206)->eventClass, "CQZAllianceEvent");
    EXPECT_STREQ(kCatalogueColumns[141].builtAs, "CQZProvEvent");
}

TEST(Catalogue, UsualTargets)
{
    EXPECT_STREQ(kCatalogueColumns[0].target, "ALLID or ALLFRONTENDS");
    EXPECT_STREQ(kCatalogueColumns[28].target, "the province");
    EXPECT_STREQ(kCatalogueColumns[50].target, "UNIT_SERVER");
    EXPECT_STREQ(kCatalogueColumns[264].target, "BASIC_CLIENT");
    // Code 4 belongs to the group without network support and has no usual target, which the
    // column expresses as null.
    EXPECT_EQ(kCatalogueColumns[4].target, nullptr);
}

// The factory builds the class that the catalogue names for every code.
TEST(Factory, RebuildsEveryNetworkCodeAsItsClass)
{
    for (int code = 0; code <= kLastEventType; ++code) {
        const CQZEventTypeInfo& info = *GetEventTypeInfo(code);
        std::unique_ptr<CQZEvent> event = Rebuild(code);
        if (info.network != EventNetwork::Class) {
            EXPECT_EQ(event, nullptr) << code;
            continue;
        }
        // This has to be an assertion that ends the test, because the lines below dereference the
        // event.
        ASSERT_NE(event, nullptr) << code;
        EXPECT_EQ(event->GetType(), code);
        // The class of 141 depends on the target, and this loop sends everything to ALLID, so that
        // code has its own test with two targets.
        if (code != 141) {
            EXPECT_EQ(ClassName(*event), info.eventClass) << code;
        }
    }
}

TEST(Factory, RecordSizesAgreeWithTheWireLayouts)
{
    for (int code = 0; code <= kLastEventType; ++code) {
        const WireCode& wire = GetWireCode(code);
        // The null test guards the two uses of the layout after it. Rebuild supplies 20 bytes for
        // every code, so the size compared below must come from the rebuilt class and not from the
        // length received.
        if (wire.layout == nullptr || wire.layout->list != nullptr || code == 53 || code == 141)
            continue;
        std::unique_ptr<CQZEvent> event = Rebuild(code);
        ASSERT_NE(event, nullptr) << code;
        EXPECT_EQ(event->GetDataSize(), wire.layout->recordSize)
            << code << " " << wire.layout->record;
    }
}

TEST(Factory, ColonyClaimIsRebuiltByItsTarget)
{
    // The same code and bytes give two classes, with the target alone deciding. Each temporary
    // event lives until the end of its statement, long enough for its type to be read.
    EXPECT_EQ(ClassName(*Rebuild(141, INVESTMENT_SERVER)), "CQZColonyEvent");
    EXPECT_EQ(ClassName(*Rebuild(141, CQZID(3, 12))), "CQZProvEvent");
}

TEST(Factory, DropsCodesWithoutNetworkClass)
{
    // Three sorts of code are refused: 4, 5, 391 and 441 have no network support, 7, 16 and 27 are
    // unknown to the factory, and 459, 100000 and -1 lie outside the table.
    for (int code : {4, 5, 7, 16, 27, 391, 441, 459, 100000, -1})
        EXPECT_EQ(Rebuild(code), nullptr) << code;
}

TEST(Factory, KeepsTheReceivedBytesAndZeroFillsTheRest)
{
    // A pause event received from a 20-byte generic record: the value at 20 reads zero.
    std::unique_ptr<CQZEvent> pause = Rebuild(160, ALLID, 20);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->GetDataSize(), 24);
    // Starting from -1 shows that the zero was read from the record. The four bytes at 20 to 23
    // lie past the 20 received and inside the 24 of the rebuilt record.
    int32_t value = -1;
    std::memcpy(&value, RecordBytes(*pause) + 20, 4);
    EXPECT_EQ(value, 0);
}

TEST(Catalogue, TestColumnsAgreeWithTheProgramsTable)
{
    // The loop indexes the columns by code, so a shorter table must stop the test here before it
    // is read past its end.
    ASSERT_EQ(std::size(kCatalogueColumns), static_cast<std::size_t>(kLastEventType + 1));
    for (int code = 0; code <= kLastEventType; ++code) {
        const CQZEventTypeInfo& info = *GetEventTypeInfo(code);
        const CatalogueColumns& columns = kCatalogueColumns[code];
        // A network class has a record; a code sent as another class says which.
        if (info.network == EventNetwork::Class) {
            EXPECT_NE(columns.record, nullptr) << code;
        }
        // builtAs is filled in only where it differs from the factory's class, so equal names
        // count as an error and null makes no claim.
        if (columns.builtAs != nullptr && info.eventClass != nullptr) {
            EXPECT_STRNE(columns.builtAs, info.eventClass) << code;
        }
        const WireLayout* layout = GetWireCode(code).layout;
        if (layout != nullptr && info.network == EventNetwork::Class &&
            code != CQZEVT_GOTO_FRIENDLY_PROVINCE) {
            EXPECT_STREQ(layout->record, columns.record) << code;
        }
    }
}
