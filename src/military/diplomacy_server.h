#pragma once

#include "country/country_db.h"
#include "engine/return_type.h"

#include <cstdint>
#include <map>
#include <utility>

class CQZEvent;

// The host's arbiter of diplomatic requests: a request that passes its checks is answered with
// its execute event to every machine; any other is dropped without an answer.
class CQZDiplomacyServer {
public:
    CQZDiplomacyServer();
    virtual ~CQZDiplomacyServer();
    CQZDiplomacyServer(const CQZDiplomacyServer&) = delete;
    CQZDiplomacyServer& operator=(const CQZDiplomacyServer&) = delete;

    // Acts on the host only; always 0.
    virtual CQZReturnType Update(CQZEvent* event);

    // Brings one of two newly allied countries into the other's war.
    void JoinAllWars(CQZCountryID a, CQZCountryID b, bool);

    // Requests dropped because their acting country was not the sender's to act for.
    static int _nRefused;

    // The deal of a trade proposal, as the request carries it.
    struct TradeTerms {
        float amounts[2];
        int32_t lists[6][5];
    };
    // The last proposal forwarded from each proposer to each country: an acceptance must carry
    // exactly that deal, or a client could accept terms never offered.
    using Trades = std::map<std::pair<CQZCountryID, CQZCountryID>, TradeTerms>;

private:
    Trades _ForwardedTrades;
};
