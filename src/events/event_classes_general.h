#pragma once

// Event classes whose records are the session, calendar and general-purpose records.
// Each carries one record (records_general.h) and adds only constructors: a typed one that
// stores its arguments in the record, and one that rebuilds the event from a received copy.

#include "engine/point.h"
#include "events/event_arg_types.h"
#include "events/event_template.h"
#include "events/records_general.h"

#include <cstdint>

// Code 415.
class CQZAccessEvent : public CQZEventTemplate<CQZCountryIDEventData> {
public:
    CQZAccessEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20);
    explicit CQZAccessEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 358, 359, 402, 403, 443 to 445.
class CQZBoolEvent : public CQZEventTemplate<CQZBoolData> {
public:
    CQZBoolEvent(CQZEvtType type, const CQZID& target, bool flag20);
    explicit CQZBoolEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 11, 263.
class CQZBootUpEvent : public CQZEventTemplate<CQZBootUpEventData> {
public:
    CQZBootUpEvent(CQZEvtType type, unsigned long value20);
    explicit CQZBootUpEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 121, 238, 360 to 363, 435 to 438, 452.
class CQZCountryEvent : public CQZEventTemplate<CQZCountryEventData> {
public:
    CQZCountryEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20, bool flag24);
    explicit CQZCountryEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 299, 300, 303 to 318, 323 to 330, 339 to 345, 387, 447 to 449, 451, 455.
class CQZFloatEvent : public CQZEventTemplate<CQZFloatEventData> {
public:
    CQZFloatEvent(CQZEvtType type, const CQZID& target, float float20);
    explicit CQZFloatEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 114, 144.
class CQZGameEventEvent : public CQZEventTemplate<CQZGameEventEventData> {
public:
    CQZGameEventEvent(CQZEvtType type, const CQZID& target, const CQZID& id20, const StaticID& id28,
                      int int36);
    explicit CQZGameEventEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 62, 150 to 152, 158, 220, 221, 240, 241, 282, 427, 432.
class CQZIdentityEvent : public CQZEventTemplate<CQZIdentityEventData> {
public:
    CQZIdentityEvent(CQZEvtType type, const CQZID& target, const CQZID& id20);
    explicit CQZIdentityEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 272.
class CQZInitPacketEvent : public CQZEventTemplate<CQZInitPacketData> {
public:
    CQZInitPacketEvent(CQZEvtType type, const CQZID& target, int value20, int value24);
    explicit CQZInitPacketEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 293.
class CQZIntBoolBoolEvent : public CQZEventTemplate<CQZIntBoolBoolData> {
public:
    CQZIntBoolBoolEvent(CQZEvtType type, const CQZID& target, int int20, bool flag24, bool flag25);
    explicit CQZIntBoolBoolEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 294, 369 to 379, 399.
class CQZIntBoolEvent : public CQZEventTemplate<CQZIntBoolData> {
public:
    CQZIntBoolEvent(CQZEvtType type, const CQZID& target, int int20, bool flag24);
    explicit CQZIntBoolEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 338, 355, 384, 385, 400, 401, 454.
class CQZIntFloatEvent : public CQZEventTemplate<CQZIntFloatEventData> {
public:
    CQZIntFloatEvent(CQZEvtType type, const CQZID& target, int int20, float float24, bool flag28);
    explicit CQZIntFloatEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 273.
class CQZPacketEvent : public CQZEventTemplate<CQZPacketData> {
public:
    // One chunk of a file transfer: at most 2048 bytes (a longer chunk is cut, a negative
    // length taken as none), for the player of that row.
    CQZPacketEvent(CQZEvtType type, const CQZID& target, const char* bytes, int row, int length);
    explicit CQZPacketEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 159 to 161.
class CQZPauseEvent : public CQZEventTemplate<CQZPauseEventData> {
public:
    CQZPauseEvent(CQZEvtType type, int value20);
    explicit CQZPauseEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 414.
class CQZPeaceEvent : public CQZEventTemplate<CQZCountryIDEventData> {
public:
    CQZPeaceEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20, bool flag24);
    explicit CQZPeaceEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 54, 57, 58, 85, 107, 108, 113, 141, 147 to 149, 247, 253, 254.
class CQZProvEvent : public CQZEventTemplate<CQZProvEventData> {
public:
    CQZProvEvent(CQZEvtType type, const CQZID& target, int province20);
    explicit CQZProvEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 266, 267. Never leaves this machine.
class CQZQuestionEvent : public CQZEventTemplate<CQZQuestionData> {
public:
    CQZQuestionEvent(CQZEvtType type, const CQZID& target, int int20);
};

// Code 9. Only ever rebuilt from a received event.
class CQZRemovePlayerEvent : public CQZEventTemplate<CQZRemovePlayerEventData> {
public:
    explicit CQZRemovePlayerEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 8.
class CQZSendPlayerEvent : public CQZEventTemplate<CQZSendPlayerEventData> {
public:
    // A row of the session's player table, for every machine.
    CQZSendPlayerEvent(CQZEvtType type, const DPPLAYERSend& row);
    explicit CQZSendPlayerEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 153.
class CQZSetAllowedToSendDateEvent : public CQZEventTemplate<CQZSetAllowedToSendDateEventData> {
public:
    CQZSetAllowedToSendDateEvent(CQZEvtType type, CQZID target, CQZCountryID country20,
                                 const CDate& date24);
    explicit CQZSetAllowedToSendDateEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 3.
class CQZSetCountryEvent : public CQZEventTemplate<CQZSetCountryEventData> {
public:
    CQZSetCountryEvent(unsigned long value20, CQZCountryID country24, bool flag28);
    explicit CQZSetCountryEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 6.
class CQZSetOptionsEvent : public CQZEventTemplate<CQZSetOptionsEventData> {
public:
    // The game options of the user settings (the last 116 bytes of their record).
    CQZSetOptionsEvent();
    explicit CQZSetOptionsEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 2.
class CQZSetScenarioEvent : public CQZEventTemplate<CQZSetScenarioEventData> {
public:
    CQZSetScenarioEvent(int value20, const char* name24, int value152, int value156);
    explicit CQZSetScenarioEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 404. Only ever rebuilt from a received event.
class CQZStealTechEvent : public CQZEventTemplate<CQZCountryIDEventData> {
public:
    explicit CQZStealTechEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 115.
class CQZTaskEvent : public CQZEventTemplate<CQZTaskEventData> {
public:
    CQZTaskEvent(const CQZID& target, TARQTask task20, int int24);
    explicit CQZTaskEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 169.
class CQZTickResourceEvent : public CQZEventTemplate<CQZTickResourceEventData> {
public:
    CQZTickResourceEvent(const CQZID& target, AIResourceType resource20);
    explicit CQZTickResourceEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 21, 222 to 226, 229 to 237.
class CQZTwoCountryEvent : public CQZEventTemplate<CQZTwoCountryEventData> {
public:
    CQZTwoCountryEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20,
                       CQZCountryID country24, bool flag28, bool flag29);
    explicit CQZTwoCountryEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 275.
class CQZVpEvent : public CQZEventTemplate<CQZVpData> {
public:
    CQZVpEvent(const CQZID& target, BaseVPSource source24, float float20);
    explicit CQZVpEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 75.
class CQZWinnerEvent : public CQZEventTemplate<CQZWinnerEventData> {
public:
    CQZWinnerEvent(CQZCountryID country20);
    explicit CQZWinnerEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};
