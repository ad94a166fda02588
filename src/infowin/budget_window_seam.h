#pragma once

// The budget window. (Stand-in until the information windows land: the one call the countries
// make.)
class CBudgetWindow {
public:
    // Unlocks the knobs of the tax, spending and tariff sliders; notes "budget unlock all".
    static void UnlockAll();
};
