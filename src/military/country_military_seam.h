#pragma once

#include "country/country_db.h"
#include "engine/list.h"
#include "engine/object_id.h"
#include "military/division_models.h"

class CDevelopment;
class CPop;
class CDivision;
class CQZCountry;
class CQZLeader;
class CQZLeaderTable;

// What the armed forces ask of a country until the country object holds it: its models and
// upgrade templates, its maintenance shares, manpower, leadership, war state, pops, provinces,
// division pool, developments, leaders and leader table. One record per country number.
// (Stand-in for the countries issue's country members.)
struct CCountryMilitarySeam {
    CCountryMilitarySeam();
    ~CCountryMilitarySeam();
    CCountryMilitarySeam(const CCountryMilitarySeam&) = delete;
    CCountryMilitarySeam& operator=(const CCountryMilitarySeam&) = delete;
    // Frees what it holds and takes the values of a new country.
    void Clear();

    CDivisionModels models;
    float landMaintenance = 1.0f;
    float navalMaintenance = 1.0f;
    float taToHit = 0.66f;
    float gaToHit = 0.66f;
    bool human = false;
    bool atWar = false;
    bool canCreateLeader = true;
    float population = 0.0f;
    float warExhaustion = 0.0f;
    float manpower = 0.0f;
    float leadership = 0.0f;
    // The owned provinces, in the country's list order.
    CList<int> provinces;
    CList<CDivision*> pool;
    CList<CDevelopment*> developments;
    // Leaders in service without a unit.
    CList<CQZLeader*> leaders;
    CQZLeaderTable* leaderTable = nullptr;
};

// The rebel identity a pop records; none until the pops keep it. (Stand-in for the pops.)
CQZID PopRebelID(const CPop& pop);
// The war between the two countries; none until the wars land, so no loss is booked to one.
// (Stand-in for the diplomacy issue's GetWarWith.)
class CQZWar;
CQZWar* GetWarWith(CQZCountryID country, CQZCountryID enemy);
// Adds to the country's entry of the war's losses.
void AddWarLosses(CQZWar* war, CQZCountryID country, float losses);

// The record of the country's number; a country outside the registry shares record 0.
CCountryMilitarySeam& CountryMilitary(const CQZCountry* country);
CCountryMilitarySeam& CountryMilitary(CQZCountryID number);
// The country of the number, or null.
CQZCountry* CountryOf(CQZCountryID number);
