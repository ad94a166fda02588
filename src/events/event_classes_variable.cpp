/*
 * Builds and measures events whose record is a fixed part followed by a counted list. A typed
 * constructor works out the record's size from the list, allocates it, passes it to the base,
 * notes the size in _nRecordBytes and then writes the fields and elements. GetDataSize() later
 * derives the length from the stored count and limits it to the noted size. The element size used
 * for allocating, limiting, writing and measuring has to agree in each class, and the accessors
 * read back at the same positions.
 */
#include "events/event_classes_variable.h"

#include "events/record_helpers.h"
#include "military/path.h"
#include "world/province.h"

#include <algorithm>
#include <cstring>

// The size is computed in the base initializer because the record must exist before the base is
// constructed, and again in the body because that first result is not kept. Both calls need the
// same arguments, or the noted size would not match the allocation.
CQZBattleWonEvent::CQZBattleWonEvent(CQZEvtType type, const StaticID& target, int province20,
                                     const CList<CQZCountryID>& others)
    : CQZEventTemplate(AllocateRecordArray<CQZBattleWonEventData>(
                           ListRecordSize(sizeof(CQZBattleWonEventData), 4, others.GetSize())),
                       type, target)
{
    // Records that the memory came from AllocateRecordArray, which the typed constructors in this
    // file use because the length is known only at run time.
    _bDataIsArray = true;
    _nRecordBytes =
        static_cast<uint16_t>(ListRecordSize(sizeof(CQZBattleWonEventData), 4, others.GetSize()));
    CQZBattleWonEventData* r = GetRecord();
    r->province20 = province20;
    // The limit is computed from the same fixed size and the same 4-byte element as the
    // allocation, so the list is cut by the same measure.
    SetBlock(r->block24, others, MaxListCount(sizeof(CQZBattleWonEventData), 4));
}

uint16_t CQZBattleWonEvent::GetDataSize() const
{
    // Three countries add 4 * 3 + 2 = 14 bytes to the fixed struct.
    const std::size_t size = 4 * GetRecord()->block24.count + sizeof(CQZBattleWonEventData) + 2;
    // The limit is applied before narrowing to 16 bits. A count of 20000 gives over 80000 bytes,
    // which the cast alone would wrap to a small, wrong number.
    return static_cast<uint16_t>(std::min<std::size_t>(size, _nRecordBytes));
}

// The base is constructed first, then the size is taken from the same received event. Without
// this, _nRecordBytes would keep its default of 0 and GetDataSize() would return 0.
CQZBattleWonEvent::CQZBattleWonEvent(CQZNetEvent* received)
    : CQZEventTemplate(received),
      _nRecordBytes(ReceivedRecordBytes<CQZBattleWonEventData>(received))
{
}

// The count includes the closing zero: "hello" gives 6, so 5 bytes are copied and the zero goes to
// index 5.
CQZChatEvent::CQZChatEvent(const char* text, int senderRow, const CQZID& target)
    : CQZEventTemplate(AllocateRecordArray<CQZChatEventData>(kChatFixedSize + 2 + ChatCount(text)),
                       APPMSG_CHATSTRING, target)
{
    _bDataIsArray = true;
    _nRecordBytes = static_cast<uint16_t>(kChatFixedSize + 2 + ChatCount(text));
    CQZChatEventData* r = GetRecord();
    const uint16_t count = ChatCount(text);
    r->int20 = senderRow;
    r->count24 = count;
    unsigned char* bytes = reinterpret_cast<unsigned char*>(r) + kChatTextAt;
    // With a count of 1 there is only the closing zero to write, and text is not read here.
    if (count > 1)
        std::memcpy(bytes, text, count - 1u);
    // Written separately because the copy leaves out the last byte; a text that was cut short thus
    // still ends properly.
    bytes[count - 1] = '\0';
}

uint16_t CQZChatEvent::GetDataSize() const
{
    const std::size_t size = GetRecord()->count24 + kChatFixedSize + 2;
    return static_cast<uint16_t>(std::min<std::size_t>(size, _nRecordBytes));
}

const char* CQZChatEvent::GetText() const
{
    // Points into the record itself, so the text must not be used after the record is gone.
    return reinterpret_cast<const char*>(GetRecord()) + kChatTextAt;
}

CQZChatEvent::CQZChatEvent(CQZNetEvent* received)
    : CQZEventTemplate(received), _nRecordBytes(ReceivedRecordBytes<CQZChatEventData>(received))
{
}

CQZCreateCountryEvent::CQZCreateCountryEvent(CQZEvtType type, CQZID target, CQZCountryID country20,
                                             CQZCountryID country24, const CList<int>& provinces,
                                             bool flag28, bool flag29)
    : CQZEventTemplate(AllocateRecordArray<CQZCreateCountryEventData>(ListRecordSize(
                           sizeof(CQZCreateCountryEventData), 4, provinces.GetSize())),
                       type, target)
{
    _bDataIsArray = true;
    _nRecordBytes = static_cast<uint16_t>(
        ListRecordSize(sizeof(CQZCreateCountryEventData), 4, provinces.GetSize()));
    CQZCreateCountryEventData* r = GetRecord();
    r->country20 = country20;
    r->country24 = country24;
    // The two flags take one byte each, at 28 and 29, ahead of the list block at 32.
    r->flag28 = flag28 ? 1 : 0;
    r->flag29 = flag29 ? 1 : 0;
    SetBlock(r->block32, provinces, MaxListCount(sizeof(CQZCreateCountryEventData), 4));
}

uint16_t CQZCreateCountryEvent::GetDataSize() const
{
    const std::size_t size = 4 * GetRecord()->block32.count + sizeof(CQZCreateCountryEventData) + 2;
    return static_cast<uint16_t>(std::min<std::size_t>(size, _nRecordBytes));
}

CQZCreateCountryEvent::CQZCreateCountryEvent(CQZNetEvent* received)
    : CQZEventTemplate(received),
      _nRecordBytes(ReceivedRecordBytes<CQZCreateCountryEventData>(received))
{
}

// The record is sized for the shorter list, at 8 bytes a pair. Three provinces and two countries
// make two pairs, 16 bytes, and the third province is dropped.
CQZCreatePeaceOfferEvent::CQZCreatePeaceOfferEvent(CQZEvtType type, const CQZID& target,
                                                   const DynamicID& id24, const DynamicID& id32,
                                                   CQZCountryID country40, CQZCountryID country44,
                                                   const CList<int>& provinces,
                                                   const CList<CQZCountryID>& countries)
    : CQZEventTemplate(AllocateRecordArray<CQZCreatePeaceOfferEventData>(
                           ListRecordSize(sizeof(CQZCreatePeaceOfferEventData), 8,
                                          std::min(provinces.GetSize(), countries.GetSize()))),
                       type, target)
{
    _bDataIsArray = true;
    _nRecordBytes =
        static_cast<uint16_t>(ListRecordSize(sizeof(CQZCreatePeaceOfferEventData), 8,
                                             std::min(provinces.GetSize(), countries.GetSize())));
    CQZCreatePeaceOfferEventData* r = GetRecord();
    r->id24 = id24;
    r->id32 = id32;
    r->country40 = country40;
    r->country44 = country44;
    unsigned char* pairs = reinterpret_cast<unsigned char*>(r) + kPeacePairsAt;
    const int limit = MaxListCount(sizeof(CQZCreatePeaceOfferEventData), 8);
    auto country = countries.Head();
    // Stops at the end of either list or at the limit. The count doubles as the write index and
    // relies on records being allocated zero-filled.
    for (auto province = provinces.Head(); province && country && r->count84 < limit;
         ++province, ++country) {
        const CQZProvinceCountryPair pair{*province, *country};
        // The old count picks the slot before it goes up: the first pair lands at 0, the second at
        // 8. Copying bytes avoids any demand on the alignment of the list.
        std::memcpy(pairs + 8 * r->count84++, &pair, 8);
    }
}

uint16_t CQZCreatePeaceOfferEvent::GetDataSize() const
{
    const std::size_t size = 8 * GetRecord()->count84 + sizeof(CQZCreatePeaceOfferEventData) + 2;
    return static_cast<uint16_t>(std::min<std::size_t>(size, _nRecordBytes));
}

// Returns a copy of the pair. The index runs from 0 to count84 - 1 and is not checked here.
CQZProvinceCountryPair CQZCreatePeaceOfferEvent::GetPair(int index) const
{
    CQZProvinceCountryPair pair;
    std::memcpy(&pair,
                reinterpret_cast<const unsigned char*>(GetRecord()) + kPeacePairsAt + 8 * index, 8);
    return pair;
}

CQZCreatePeaceOfferEvent::CQZCreatePeaceOfferEvent(CQZNetEvent* received)
    : CQZEventTemplate(received),
      _nRecordBytes(ReceivedRecordBytes<CQZCreatePeaceOfferEventData>(received))
{
}

CQZOptionsEvent::CQZOptionsEvent(const CQZID& target, const CList<CParseOption*>& options)
    : CQZEventTemplate(AllocateRecordArray<CQZOptionsEventData>(
                           ListRecordSize(sizeof(CQZOptionsEventData), 1, options.GetSize())),
                       CQZEVT_SCENARIO_OPTIONS, target)
{
    _bDataIsArray = true;
    _nRecordBytes =
        static_cast<uint16_t>(ListRecordSize(sizeof(CQZOptionsEventData), 1, options.GetSize()));
    CQZOptionsEventData* r = GetRecord();
    unsigned char* flags = reinterpret_cast<unsigned char*>(r) + kOptionsFlagsAt;
    const int limit = MaxListCount(sizeof(CQZOptionsEventData), 1);
    for (auto it = options.Head(); it && r->count20 < limit; ++it) {
        CParseOption* option = *it;
        // A null option is stored as 0 instead of being skipped, so later flags keep their list
        // position: yes, null, no, yes becomes 1, 0, 0, 1.
        flags[r->count20++] = option != nullptr && option->GetStatus() ? 1 : 0;
    }
}

uint16_t CQZOptionsEvent::GetDataSize() const
{
    const std::size_t size = GetRecord()->count20 + sizeof(CQZOptionsEventData) + 2;
    return static_cast<uint16_t>(std::min<std::size_t>(size, _nRecordBytes));
}

bool CQZOptionsEvent::GetFlag(int index) const
{
    // Takes any nonzero byte as yes; index must be below count20.
    return reinterpret_cast<const unsigned char*>(GetRecord())[kOptionsFlagsAt + index] != 0;
}

CQZOptionsEvent::CQZOptionsEvent(CQZNetEvent* received)
    : CQZEventTemplate(received), _nRecordBytes(ReceivedRecordBytes<CQZOptionsEventData>(received))
{
}

CQZUnitMovePathEvent::CQZUnitMovePathEvent(const DynamicID& unit, bool flag, CQZPath& path)
    : CQZEventTemplate(AllocateRecordArray<CQZUnitMovePathEventData>(
                           ListRecordSize(sizeof(CQZUnitMovePathEventData), 2, path.GetSize())),
                       CQZEVT_UNITMOVEPATH, unit)
{
    _bDataIsArray = true;
    _nRecordBytes =
        static_cast<uint16_t>(ListRecordSize(sizeof(CQZUnitMovePathEventData), 2, path.GetSize()));
    CQZUnitMovePathEventData* r = GetRecord();
    r->flag28 = flag ? 1 : 0;
    unsigned char* elements = reinterpret_cast<unsigned char*>(r) + kPathProvincesAt;
    const int limit = MaxListCount(sizeof(CQZUnitMovePathEventData), 2);
    for (auto it = path.Head(); it && r->count30 < limit; ++it) {
        // Each province number gets 16 bits, so it must lie between 0 and 65535 to come back
        // unchanged.
        const uint16_t province = static_cast<uint16_t>((*it).GetNumber());
        std::memcpy(elements + 2 * r->count30++, &province, 2);
    }
}

uint16_t CQZUnitMovePathEvent::GetDataSize() const
{
    const std::size_t size = 2 * GetRecord()->count30 + sizeof(CQZUnitMovePathEventData) + 2;
    return static_cast<uint16_t>(std::min<std::size_t>(size, _nRecordBytes));
}

// Overrides the base so that the sender is UNIT_SERVER, whatever unit the path is for.
CQZID CQZUnitMovePathEvent::GetSender() const
{
    return UNIT_SERVER;
}

int CQZUnitMovePathEvent::GetProvince(int index) const
{
    uint16_t province;
    std::memcpy(&province,
                reinterpret_cast<const unsigned char*>(GetRecord()) + kPathProvincesAt + 2 * index,
                2);
    // Widens from an unsigned value, so 40000 stays 40000 and does not turn negative.
    return province;
}

CQZUnitMovePathEvent::CQZUnitMovePathEvent(CQZNetEvent* received)
    : CQZEventTemplate(received),
      _nRecordBytes(ReceivedRecordBytes<CQZUnitMovePathEventData>(received))
{
}
