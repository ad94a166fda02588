#pragma once

#include "script/scripter.h"

#include <cstdint>

class CQZParser;

// A point on the screen or the map; saved in the interface block.
class CPoint : public CLScripter {
public:
    CPoint() = default;
    CPoint(int px, int py) : x(px), y(py) {}
    CPoint(const CPoint&) = default;
    CPoint& operator=(const CPoint&) = default;

    // Script form { x = 10 y = 20 }: ParseFields reads the fields up to and including the
    // closing brace (other keys are ignored), GetScript builds the list of the two statements.
    virtual int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;

    int32_t x = 0;
    int32_t y = 0;
};
