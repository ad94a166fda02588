#pragma once

#include "engine/date.h"
#include "engine/identity.h"
#include "engine/object_id.h"
#include "engine/static_object.h"
#include "military/diplomacy_server.h"
#include "military/division.h"
#include "military/leader_server.h"
#include "military/name_base.h"

#include <string>

class CQZCountry;
class CQZLandUnit;
class CQZUnit;
class CQZUnitList;
class CQZUnitServerMoveUpdateEvent;

class CProvince;
class CQZCombat;
class CQZCombatList;
class CQZEvent;

// The host's servers of the armed forces; each takes its identity and notes its making.

// The host's arbiter of battles: where they start, who joins, and what follows their end. It
// keeps nothing: a province's battles are its combat list, a unit's its battle.
class CQZCombatServer : public CQZStaticObject {
public:
    CQZCombatServer();
    ~CQZCombatServer() override;
    // Host: a battle's end (35), a stopped unit (46), a unit leaving battle (32).
    CQZReturnType Update(CQZEvent* event) override;
    // A unit stands in the province: it joins a battle there or starts one.
    virtual void NewUnitArrived(CQZUnit* unit, int province);
    // After war, peace or a break-up: battles that no longer hold end, and the country's units
    // look for new fights.
    void DiplomaticRelationChanged(CQZCountry* country);
    // The combat type joined or started, 0 for none.
    int TryToJoinCombat(CProvince& province, CQZUnit* unit);
    int TryToPickAFight(CProvince& province, CQZUnit* unit);
    void CreateCombat(CProvince& province, int type, const DynamicID& id, CQZUnit* attacker,
                      CQZUnit* defender);
    void EndCombat(CQZCombat* combat);
    // Takes the unit out of every battle of the combat's province.
    void RemoveUnit(CQZCombat* combat, CQZUnit* unit, bool attacker);
    void CollectInvalidCombats(CQZCombatList& list, CQZCountry* country);
};

class CQZUnitServer : public CQZStaticObject {
public:
    CQZUnitServer();
    ~CQZUnitServer() override;

    // --- movement (unit_server.cpp) ---
    // Host: the orders (50), the arrivals (56) and the changes of control (116).
    CQZReturnType Update(CQZEvent* event) override;
    void handleUnitAddDestination(CQZUnit* unit, int province, bool replace, CDate start);
    void ScheduleMoveUpdate(CQZUnit* unit, int from, int to, CDate start);
    void handleUnitServerMoveUpdate(CQZUnitServerMoveUpdateEvent* event);
    // Boards the army onto the fleet of the list with the most room for it; answers whether
    // one took it.
    bool LoadArmy(CQZUnitList& list, CQZLandUnit& army);
    void CancelMovements(CQZUnit* unit);
    static void RemoveScheduledUnitMoves(CQZUnit* unit);
    // A battle's winner marches on to its resume province, counting the days marched before.
    void ScheduleRestartedMove(CQZUnit* unit);
    int GetEstimatedMovementTime(CQZUnit* unit, int from, int to);
    // The event's sender may steer the unit: the host, or a player whose country owns it,
    // controls it or is the overlord of its satellite or dominion owner.
    static bool MaySteer(const CQZEvent& event, const CQZUnit& unit);

    // --- names (unit_names.cpp) ---
    // Start-up: "db\unitnames.csv" into the table.
    static void ParseUnitNames();
    // Compared without regard to letter case.
    static bool DoNameExist(const CQZCountry* country, const char* name);
    // Valid until the next call; quality 0 regulars, 1 reserves, 2 colonials, 3 natives.
    static const char* GetDivisionName(const CQZCountry* country, int type, int quality);
    // Host: a free numbered name, sent by the rename event.
    virtual void GenerateName(CQZUnit* unit);
    // The numbered name n for the unit's kind and size.
    static std::string UnitName(const CQZUnit& unit, int n);

    // Historical division names by country and division type.
    static CQZNameBase (*_DivisionNameBase)[kDivisionTypes];
};
