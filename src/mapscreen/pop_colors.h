#pragma once

#include <cstdint>

// The pops' colours as 16-bit pixels in the screen's format, made where they are drawn: the
// format is each machine's own.
class CPopColors {
public:
    // Made from the culture's number.
    static uint16_t GetCultureColor(int culture);
    // The type's colour; 0 outside 0-9.
    static uint16_t GetWorkforceColor(int type);
};
