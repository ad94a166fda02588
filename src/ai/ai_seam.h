#pragma once

#include "country/country.h"

#include <cstdint>
#include <vector>

// Stand-in for the computer opponents until they land: the computer's country.
class CQZAI : public CQZCountry {
public:
    explicit CQZAI(CQZCountryID number) : CQZCountry(number) {}
    bool IsAI() const override { return true; }
    // Frees all AI agents.
    static void TotalShutdown();
};

// The AI router's notice that a leader arrived (notification 28, with the country and the
// leader's category).
void LeaderArrivedSeam(int32_t country, int32_t category);

class CQZOwnerArea;

// Stand-in for the AI router's notices of owner-area changes until the router lands: the
// notices are kept in order for tests to read.
class CAIRouter {
public:
    enum AreaNoticeKind {
        kNeighborAdded,
        kNeighborRemoved,
        kAreaRemoved
    };
    struct AreaNotice {
        AreaNoticeKind kind;
        const CQZOwnerArea* area;
        const CQZOwnerArea* other;
    };
    static void NotifyAreaNeighborAdded(CQZOwnerArea* area, CQZOwnerArea* other);
    static void NotifyAreaNeighborRemoved(CQZOwnerArea* area, CQZOwnerArea* other);
    static void NotifyAreaRemoved(CQZOwnerArea* area);
    // Kept only while a test switches it on.
    static bool _bRecordAreaNotices;
    static std::vector<AreaNotice> _AreaNotices;
};
