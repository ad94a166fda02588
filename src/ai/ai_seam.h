#pragma once

// Stand-in for the computer opponents until they land.
class CQZAI {
public:
    // Frees all AI agents.
    static void TotalShutdown();
};
