#pragma once

#include "engine/return_type.h"

#include <cstdint>
#include <string>

class CQZEvent;
using CQZDrawType = int32_t;

// Stand-ins for the chat of a multiplayer game until the front end lands: the chat input line
// that the player's keys open (answers 1 once closed), and the display of received lines.
class CChat {
public:
    CChat(int x, int y) : _nX(x), _nY(y) {}
    virtual ~CChat() = default;
    virtual CQZReturnType Update(CQZEvent*) { return _bClosed ? 1 : 0; }
    virtual int Draw(CQZDrawType) { return 0; }

    int _nX;
    int _nY;
    bool _bClosed = false;
    bool _bEntered = false;
    std::string _szText;
};

class CChatShowText {
public:
    virtual ~CChatShowText() = default;
    virtual CQZReturnType Update(CQZEvent*) { return 0; }
    virtual int Draw(CQZDrawType) { return 0; }
};
