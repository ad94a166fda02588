/*
 * Fills the records of general events: game setup, player rows, options, file pieces and small
 * value carriers. The constructors let the CQZEventTemplate base take type and target, then write
 * the record. Some take both from the caller, while others fix the type, the target or both; those
 * that concern the whole game pass ALLID as target. Flags are stored as 1 or 0, and text and raw
 * bytes are limited by the size of their record field. Most constructors only store values, but
 * CQZSetOptionsEvent takes its values from the global settings.
 */
#include "events/event_classes_general.h"

#include "engine/settings.h"
#include "events/record_helpers.h"

#include <algorithm>
#include <cstring>

// Uses the same record type as CQZPeaceEvent but writes only the country; flag24 stays as the base
// left it.
CQZAccessEvent::CQZAccessEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20)
    : CQZEventTemplate(type, target)
{
    CQZCountryIDEventData* r = GetRecord();
    r->country20 = country20;
}

CQZBoolEvent::CQZBoolEvent(CQZEvtType type, const CQZID& target, bool flag20)
    : CQZEventTemplate(type, target)
{
    CQZBoolData* r = GetRecord();
    r->flag20 = flag20 ? 1 : 0;
}

CQZBootUpEvent::CQZBootUpEvent(CQZEvtType type, unsigned long value20)
    : CQZEventTemplate(type, ALLID)
{
    CQZBootUpEventData* r = GetRecord();
    // Where unsigned long is 64 bits wide, the cast keeps only the low 32 bits, so 4294967297
    // would be stored as 1.
    r->value20 = static_cast<uint32_t>(value20);
}

CQZCountryEvent::CQZCountryEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20,
                                 bool flag24)
    : CQZEventTemplate(type, target)
{
    CQZCountryEventData* r = GetRecord();
    r->country20 = country20;
    r->flag24 = flag24 ? 1 : 0;
}

CQZFloatEvent::CQZFloatEvent(CQZEvtType type, const CQZID& target, float float20)
    : CQZEventTemplate(type, target)
{
    CQZFloatEventData* r = GetRecord();
    r->float20 = float20;
}

CQZGameEventEvent::CQZGameEventEvent(CQZEvtType type, const CQZID& target, const CQZID& id20,
                                     const StaticID& id28, int int36)
    : CQZEventTemplate(type, target)
{
    CQZGameEventEventData* r = GetRecord();
    r->id20 = id20;
    r->id28 = id28;
    r->int36 = static_cast<int32_t>(int36);
}

CQZIdentityEvent::CQZIdentityEvent(CQZEvtType type, const CQZID& target, const CQZID& id20)
    : CQZEventTemplate(type, target)
{
    CQZIdentityEventData* r = GetRecord();
    r->id20 = id20;
}

// Both values are plain int, so swapped arguments would compile: the first becomes playerRow and
// the second fileSize.
CQZInitPacketEvent::CQZInitPacketEvent(CQZEvtType type, const CQZID& target, int value20,
                                       int value24)
    : CQZEventTemplate(type, target)
{
    CQZInitPacketData* r = GetRecord();
    r->playerRow = static_cast<int32_t>(value20);
    r->fileSize = static_cast<int32_t>(value24);
}

CQZIntBoolBoolEvent::CQZIntBoolBoolEvent(CQZEvtType type, const CQZID& target, int int20,
                                         bool flag24, bool flag25)
    : CQZEventTemplate(type, target)
{
    CQZIntBoolBoolData* r = GetRecord();
    r->int20 = static_cast<int32_t>(int20);
    r->flag24 = flag24 ? 1 : 0;
    r->flag25 = flag25 ? 1 : 0;
}

CQZIntBoolEvent::CQZIntBoolEvent(CQZEvtType type, const CQZID& target, int int20, bool flag24)
    : CQZEventTemplate(type, target)
{
    CQZIntBoolData* r = GetRecord();
    r->int20 = static_cast<int32_t>(int20);
    r->flag24 = flag24 ? 1 : 0;
}

CQZIntFloatEvent::CQZIntFloatEvent(CQZEvtType type, const CQZID& target, int int20, float float24,
                                   bool flag28)
    : CQZEventTemplate(type, target)
{
    CQZIntFloatEventData* r = GetRecord();
    r->int20 = static_cast<int32_t>(int20);
    r->float24 = float24;
    r->flag28 = flag28 ? 1 : 0;
}

// Carries at most one chunk. A caller with more bytes than the chunk field holds has to split them
// over several events, since the excess is not stored.
CQZPacketEvent::CQZPacketEvent(CQZEvtType type, const CQZID& target, const char* bytes, int row,
                               int length)
    : CQZEventTemplate(type, target)
{
    CQZPacketData* r = GetRecord();
    // Limits the count to what can be copied: a null pointer or a length of -5 gives 0, and a
    // length above the chunk size gives the chunk size. The cast is needed because std::clamp
    // wants all three arguments to be of one type.
    const int used =
        bytes == nullptr ? 0 : std::clamp(length, 0, static_cast<int>(sizeof r->chunk));
    // Skipping the copy for a count of 0 also keeps a null pointer away from memcpy, which must
    // not be given one even for zero bytes.
    if (used > 0)
        std::memcpy(r->chunk, bytes, used);
    r->playerRow = row;
    // Stores the number of bytes copied, not the length asked for, so a reader of the record does
    // not go past the valid part of the chunk.
    r->bytesUsed = used;
}

CQZPauseEvent::CQZPauseEvent(CQZEvtType type, int value20) : CQZEventTemplate(type, ALLID)
{
    CQZPauseEventData* r = GetRecord();
    r->player = static_cast<int32_t>(value20);
}

CQZPeaceEvent::CQZPeaceEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20,
                             bool flag24)
    : CQZEventTemplate(type, target)
{
    CQZCountryIDEventData* r = GetRecord();
    r->country20 = country20;
    r->flag24 = flag24 ? 1 : 0;
}

CQZProvEvent::CQZProvEvent(CQZEvtType type, const CQZID& target, int province20)
    : CQZEventTemplate(type, target)
{
    CQZProvEventData* r = GetRecord();
    r->province20 = static_cast<int32_t>(province20);
}

CQZQuestionEvent::CQZQuestionEvent(CQZEvtType type, const CQZID& target, int int20)
    : CQZEventTemplate(type, target)
{
    CQZQuestionData* r = GetRecord();
    r->int20 = static_cast<int32_t>(int20);
}

// Takes a player row apart field by field, so the record layout does not depend on that of
// DPPLAYERSend. A field added to the row is not sent until it is also copied here.
CQZSendPlayerEvent::CQZSendPlayerEvent(CQZEvtType type, const DPPLAYERSend& row)
    : CQZEventTemplate(type, ALLID)
{
    CQZSendPlayerEventData* r = GetRecord();
    r->value20 = row.index;
    r->value24 = static_cast<int32_t>(row.dpid);
    r->value28 = static_cast<int32_t>(row.playerWord);
    // The field size goes along with the pointer so that the copy can be bounded. The sizeof gives
    // that size only while playerName is an array, not a pointer.
    CopyRecordText(r->playerName, sizeof r->playerName, row.name);
    r->value96 = static_cast<int32_t>(row.flags);
    r->country100 = row.country;
    r->value104 = row.playerCount;
}

CQZSetAllowedToSendDateEvent::CQZSetAllowedToSendDateEvent(CQZEvtType type, CQZID target,
                                                           CQZCountryID country20,
                                                           const CDate& date24)
    : CQZEventTemplate(type, target)
{
    CQZSetAllowedToSendDateEventData* r = GetRecord();
    r->country20 = country20;
    r->date24.Set(date24);
}

CQZSetCountryEvent::CQZSetCountryEvent(unsigned long value20, CQZCountryID country24, bool flag28)
    : CQZEventTemplate(APPMSG_COUNTRY, ALLID)
{
    CQZSetCountryEventData* r = GetRecord();
    r->value20 = static_cast<uint32_t>(value20);
    r->country24 = country24;
    // Stored under another name than the parameter: flag28 tells whether the choice came from the
    // host.
    r->fromHost = flag28 ? 1 : 0;
}

CQZSetOptionsEvent::CQZSetOptionsEvent() : CQZEventTemplate(APPSET_OPTIONS, ALLID)
{
    // Without settings the event still has its type and target, but its record stays as the base
    // left it. Callers get no sign of this.
    if (gpSettings == nullptr)
        return;
    const CSettingsRecord& settings = gpSettings->GetRecord();
    // Position is the only label a value has in the record: aiAggressiveness is at 0, autosave at
    // 6 and autoAssignLeaders at 15. Reordering the list changes what each index means to a
    // reader. A 17th entry would not compile, while a missing one would leave a 0 at the end.
    const int32_t values[16] = {
        settings.aiAggressiveness,  settings.difficulty,          settings.gameSpeed,
        settings.fogOfWar,          settings.effectsVolume,       settings.musicVolume,
        settings.autosave,          settings.showHints,           settings.nextHint,
        settings.unitCounters,      settings.autoPopsToResources, settings.autoPopsToFactories,
        settings.autoConvoys,       settings.autoTrade,           settings.autoCreateLeaders,
        settings.autoAssignLeaders,
    };
    CQZSetOptionsEventData* r = GetRecord();
    for (int i = 0; i < 16; ++i)
        r->values20[i] = static_cast<uint32_t>(values[i]);
    // Checked at compile time so that the copy below neither reads past autoTradeGood nor leaves
    // part of bytes84 unfilled if one of the two changes size.
    static_assert(sizeof r->bytes84 == sizeof settings.autoTradeGood);
    std::memcpy(r->bytes84, settings.autoTradeGood, sizeof r->bytes84);
}

// Three of the four arguments are int: value20 becomes randomSeed, value156 becomes checksum, and
// value152 keeps its plain name.
CQZSetScenarioEvent::CQZSetScenarioEvent(int value20, const char* name24, int value152,
                                         int value156)
    : CQZEventTemplate(APPMSG_SCENARIO, ALLID)
{
    CQZSetScenarioEventData* r = GetRecord();
    r->randomSeed = static_cast<int32_t>(value20);
    CopyRecordText(r->fileName, sizeof r->fileName, name24);
    r->value152 = static_cast<int32_t>(value152);
    r->checksum = static_cast<int32_t>(value156);
}

// The type is fixed, so a caller chooses only the target, the task and its number.
CQZTaskEvent::CQZTaskEvent(const CQZID& target, TARQTask task20, int int24)
    : CQZEventTemplate(CQZEVT_UNIT_TASK, target)
{
    CQZTaskEventData* r = GetRecord();
    r->task20 = task20;
    r->int24 = static_cast<int32_t>(int24);
}

CQZTickResourceEvent::CQZTickResourceEvent(const CQZID& target, AIResourceType resource20)
    : CQZEventTemplate(CQZEVT_TICK_RESOURCE, target)
{
    CQZTickResourceEventData* r = GetRecord();
    r->resource20 = resource20;
}

CQZTwoCountryEvent::CQZTwoCountryEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20,
                                       CQZCountryID country24, bool flag28, bool flag29)
    : CQZEventTemplate(type, target)
{
    CQZTwoCountryEventData* r = GetRecord();
    r->country20 = country20;
    r->country24 = country24;
    r->flag28 = flag28 ? 1 : 0;
    r->flag29 = flag29 ? 1 : 0;
}

// The source comes before the amount in the call. As the type is always CQZEVT_ADD_BASE_VP, only
// target, source and amount can vary.
CQZVpEvent::CQZVpEvent(const CQZID& target, BaseVPSource source24, float float20)
    : CQZEventTemplate(CQZEVT_ADD_BASE_VP, target)
{
    CQZVpData* r = GetRecord();
    r->source24 = source24;
    r->float20 = float20;
}

// Type and target are both fixed, which leaves the winning country as the one thing to pass.
CQZWinnerEvent::CQZWinnerEvent(CQZCountryID country20) : CQZEventTemplate(CQZEVT_GAME_WINNER, ALLID)
{
    CQZWinnerEventData* r = GetRecord();
    r->winner = country20;
}
