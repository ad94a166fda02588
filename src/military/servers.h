#pragma once

#include "engine/identity.h"
#include "engine/static_object.h"
#include "military/diplomacy_server.h"
#include "military/leader_server.h"

class CQZUnit;

// The host's servers of the armed forces. Stand-ins until the armed forces land: each takes its
// identity, notes its making and answers no request; tests derive from them.
class CQZCombatServer : public CQZStaticObject {
public:
    CQZCombatServer();
    ~CQZCombatServer() override;
    // A unit stands in the province: a battle may begin there.
    virtual void NewUnitArrived(CQZUnit*, int) {}
};

class CQZUnitServer : public CQZStaticObject {
public:
    CQZUnitServer();
    ~CQZUnitServer() override;
    // Gives a unit a new name.
    virtual void GenerateName(CQZUnit*) {}
    // Start-up's unit names; noted "unit names".
    static void ParseUnitNames();
};


// Setting up and freeing the combat state of a game.
class CQZCombat {
public:
    static void InitCombat();
    static void CleanupCombat();
};
