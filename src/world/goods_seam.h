#pragma once

// The goods: 0 none, 1 cotton to 48 radio. (Stand-in until the goods land: their tokens.)
class CGoods {
public:
    static constexpr int kGoods = 49;
    // Case-blind; 0 for an unknown token.
    static int FindType(const char* token);
    // "none" outside 1-48.
    static const char* GetToken(int good);
    // Start-up's goods table; noted "goods db".
    static void InitDB();
};
