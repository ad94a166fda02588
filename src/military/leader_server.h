#pragma once

#include "country/country_db.h"
#include "engine/identity.h"
#include "engine/object_id.h"

class CQZLeader;
class CQZNameBase;

// The host's authority for new leaders, and the random leader names of every country.
class CQZLeaderServer : public CIdentity {
public:
    CQZLeaderServer();
    ~CQZLeaderServer() override;

    // On the host: requests for new and replacement leaders and arrivals; answers 0.
    CQZReturnType Update(CQZEvent* event) override;

    // Reads "db\randomleaders.csv" once at program start.
    static void ParseRandomLeaderNames();
    // The names live until program exit.
    static void DeleteRandomLeaderNames() {}
    // Index 0: a random name; any other index a fixed one, the same on every machine.
    static const char* GetRandomLeaderName(CQZCountryID country, int index);
    // A historical leader read into a table; answers 1.
    static int AddLeader(CQZLeader* leader);

    void CreateNewLeader(CQZCountryID country, bool general);
    static void ActivateLeader(CQZLeader* leader, const DynamicID& unit);
    void handleArrive(const CQZID& leader);
    void handleRequestReplacement(CQZCountryID country, const DynamicID& unit, const CQZID& leader);

    // By country number.
    static CQZNameBase* _NameBase;
};
