#pragma once

#include "mapscreen/message_handler.h"

#include <string>
#include <vector>

// Stand-in for the illustrated boxes of game messages until they land: each box keeps what the
// handler gave it, and InitBox notes "box <kind> <type> <banner>|<text>|<btn1>|<btn2>|<target>".
class CGameMessageBoxSeam {
public:
    CGameMessageBoxSeam(const char* kind, CQZCountryID country, MessageType type);
    virtual ~CGameMessageBoxSeam() = default;

    void InsertText(const char* text) { _szText = text; }
    void SetPart4(const char* text) { _szPart4 = text; }
    void InitBox(const char* button1);
    void InitBox(const char* button1, const char* button2, int target);

    std::string _szKind;
    CQZCountryID _nCountry;
    MessageType _nType;
    std::string _szBanner;
    std::string _szText;
    std::string _szPart4;

    // Every box made since the last reset, oldest first; owned.
    static std::vector<CGameMessageBoxSeam*>& Made();
};

class CMessageBoxNormal : public CGameMessageBoxSeam {
public:
    CMessageBoxNormal(CQZCountryID country, MessageType type)
        : CGameMessageBoxSeam("normal", country, type)
    {
    }
};

class CMessageBoxGoto : public CGameMessageBoxSeam {
public:
    CMessageBoxGoto(CQZCountryID country, MessageType type)
        : CGameMessageBoxSeam("goto", country, type)
    {
    }
};

class CMessageBoxDetail : public CGameMessageBoxSeam {
public:
    CMessageBoxDetail(CQZCountryID country, MessageType type)
        : CGameMessageBoxSeam("detail", country, type)
    {
    }
};

// The three event boxes take the event's header and its fourth text.
class CMessageBoxEvent : public CGameMessageBoxSeam {
public:
    CMessageBoxEvent(CQZCountryID country, const char* header, const char* fourth, MessageType type,
                     const char* kind = "event")
        : CGameMessageBoxSeam(kind, country, type)
    {
        _szHeader = header;
        _szPart4 = fourth;
    }
    std::string _szHeader;
};

class CMessageBoxGEvent : public CMessageBoxEvent {
public:
    CMessageBoxGEvent(CQZCountryID country, const char* header, const char* fourth,
                      MessageType type)
        : CMessageBoxEvent(country, header, fourth, type, "gevent")
    {
    }
};

class CMessageBoxDEvent : public CMessageBoxEvent {
public:
    CMessageBoxDEvent(CQZCountryID country, const char* header, const char* fourth,
                      MessageType type)
        : CMessageBoxEvent(country, header, fourth, type, "devent")
    {
    }
};
