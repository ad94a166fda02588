#pragma once

#include "engine/point.h"

// Stand-in for the message property window until the message settings land: notes
// "message prop <type>".
class CMessageProp {
public:
    CMessageProp(int type, CPoint at);
};
