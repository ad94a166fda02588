#pragma once

// Event classes whose records are the the six that end in a counted list (chat, options, move path, battle won, new country, peace offer).
// Each carries one record (records_variable.h) and adds only constructors: a typed one that
// stores its arguments in the record, and one that rebuilds the event from a received copy.

#include "engine/settings.h"
#include "events/event_arg_types.h"
#include "events/event_template.h"
#include "events/records_variable.h"

#include <cstdint>

class CQZPath;

// Codes 109, 111.
class CQZBattleWonEvent : public CQZEventTemplate<CQZBattleWonEventData> {
public:
    // The winning side's country gets the province and the countries of the other side.
    CQZBattleWonEvent(CQZEvtType type, const StaticID& target, int province20,
                      const CList<CQZCountryID>& others);
    uint16_t GetDataSize() const override;
    explicit CQZBattleWonEvent(CQZNetEvent* received);

private:
    // Bytes the record was allocated with; the data size never claims more, whatever
    // the count says.
    uint16_t _nRecordBytes = 0;
};

// Code 0.
class CQZChatEvent : public CQZEventTemplate<CQZChatEventData> {
public:
    // A chat line from the player of that row of the session's player table. A text too long
    // for a 16-bit record size is cut.
    CQZChatEvent(const char* text, int senderRow, const CQZID& target);
    uint16_t GetDataSize() const override;
    const char* GetText() const;
    explicit CQZChatEvent(CQZNetEvent* received);

private:
    // Bytes the record was allocated with; the data size never claims more, whatever
    // the count says.
    uint16_t _nRecordBytes = 0;
};

// Code 145.
class CQZCreateCountryEvent : public CQZEventTemplate<CQZCreateCountryEventData> {
public:
    CQZCreateCountryEvent(CQZEvtType type, CQZID target, CQZCountryID country20,
                          CQZCountryID country24, const CList<int>& provinces, bool flag28,
                          bool flag29);
    uint16_t GetDataSize() const override;
    explicit CQZCreateCountryEvent(CQZNetEvent* received);

private:
    // Bytes the record was allocated with; the data size never claims more, whatever
    // the count says.
    uint16_t _nRecordBytes = 0;
};

// Codes 194, 212.
class CQZCreatePeaceOfferEvent : public CQZEventTemplate<CQZCreatePeaceOfferEventData> {
public:
    // One term per province: the province and the country that receives it, the two lists
    // walked side by side (a longer list's extra entries are left out). The sender fills
    // the offering country at 20 and the offer's values at 48 to 83 afterwards.
    CQZCreatePeaceOfferEvent(CQZEvtType type, const CQZID& target, const DynamicID& id24,
                             const DynamicID& id32, CQZCountryID country40, CQZCountryID country44,
                             const CList<int>& provinces, const CList<CQZCountryID>& countries);
    uint16_t GetDataSize() const override;
    CQZProvinceCountryPair GetPair(int index) const;
    explicit CQZCreatePeaceOfferEvent(CQZNetEvent* received);

private:
    // Bytes the record was allocated with; the data size never claims more, whatever
    // the count says.
    uint16_t _nRecordBytes = 0;
};

// Code 277.
class CQZOptionsEvent : public CQZEventTemplate<CQZOptionsEventData> {
public:
    // One yes or no per scenario option, in list order.
    CQZOptionsEvent(const CQZID& target, const CList<CParseOption*>& options);
    uint16_t GetDataSize() const override;
    bool GetFlag(int index) const;
    explicit CQZOptionsEvent(CQZNetEvent* received);

private:
    // Bytes the record was allocated with; the data size never claims more, whatever
    // the count says.
    uint16_t _nRecordBytes = 0;
};

// Code 49.
class CQZUnitMovePathEvent : public CQZEventTemplate<CQZUnitMovePathEventData> {
public:
    // A unit's new path, addressed to the unit: the path's province numbers in path order.
    CQZUnitMovePathEvent(const DynamicID& unit, bool flag, CQZPath& path);
    uint16_t GetDataSize() const override;
    CQZID GetSender() const override;
    int GetProvince(int index) const;
    explicit CQZUnitMovePathEvent(CQZNetEvent* received);

private:
    // Bytes the record was allocated with; the data size never claims more, whatever
    // the count says.
    uint16_t _nRecordBytes = 0;
};
