/*
 * Builds a game state in the global tables before each test, runs the exporter on it and clears it
 * again afterwards. A test may change the world, tables_ or path_ after SetUp; Export then hands
 * them to a new exporter, which does its whole work in the constructor and stays in exporter_ for
 * inspection. Faults gather in reports_. As the world lives in globals, a second one within a test
 * needs TearDown and then SetUp. Those two renew the world and the tables but leave path_,
 * reports_ and withPops_ as they are.
 */
#pragma once

// A small world for the exporter: three countries (England 69, Germany 30, France 5), eight
// provinces, one war (England on Germany), two alliances, armies and fleets of each kind; the
// five tables as bytes, and a generator that counts up.

#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "export/zovy2tarq.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/war.h"
#include "script/lexer.h"
#include "support/countries.h"
#include "support/province_records.h"
#include "support/text_keys.h"
#include "world/pop.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace export_test {

// The ids are indexes into the country tables. Their order, 5, 30, 69, is the reverse of the ranks
// 11, 1, 0 given in SetUp, so a test can tell whether a list follows ids or ranks.
constexpr int kEngland = 69;
constexpr int kGermany = 30;
constexpr int kFrance = 5;

// Each draw one more than the last, so every remainder comes round.
class Counting : public CExportRandom {
public:
    explicit Counting(int start = 1) : next_(start) {}
    // Gives the current number and then moves on: 1, 2, 3 and so forth. The mask keeps the result
    // between 0 and 32767, with 0 following 32767.
    int Next() override { return next_++ & 0x7FFF; }

private:
    int next_;
};

// Joins table rows into bytes and ends each with a carriage return and line feed, the last one
// too. Rows({"a;5;"}) gives "a;5;\r\n".
inline std::string Rows(std::initializer_list<std::string> rows)
{
    std::string text;
    for (const std::string& row : rows)
        text += row + "\r\n";
    return text;
}

class ExportWorld : public ::testing::Test {
protected:
    // The order matters: the province records exist before P is used, the countries before Own,
    // Pop and Unit use them, and wars and alliances before the relation flags are set.
    void SetUp() override
    {
        ResetGame();
        CLexer::InitTokens();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        AddTextsNamedByTheirKeys({"EXPORT",
                                  "zt_national_arsenal",
                                  "zt_arsenal",
                                  "zt_national_small_arms",
                                  "zt_small_arms",
                                  "zt_motors",
                                  "zt_tanks",
                                  "zt_guns",
                                  "zt_engineering",
                                  "zt_naval_engineering",
                                  "zt_dock_yards",
                                  "zt_naval_yards",
                                  "zt_aircraft_company",
                                  "zt_aeronautics",
                                  "zt_aircraft",
                                  "zt_heavy_engineering",
                                  "zt_oil",
                                  "zt_general",
                                  "zt_General",
                                  "zt_field_marshall",
                                  "zt_commodore",
                                  "zt_rear_admiral",
                                  "zt_admiral",
                                  "zt_wing_commander",
                                  "zt_squadron_leader"});
        tables_[0] = Rows({"1000;10001;10002;", "901;9011;", "10001658;", "flg_Firepower;90001;"});
        tables_[1] = Rows({"P0;2609;;", "P1;1;;", "P2;2;;", "P3;3;103;203;;", "P4;4;;", "P5;5;;",
                           "P6;6;;", "P7;7;;", "P8;8;;"});
        tables_[2] = Rows({"ENG;ENG;", "GER;GER;", "FRA;FRA;"});
        // After the tag come pairs of a team's name and its picture, closed by "x".
        tables_[3] = Rows({"ENG;Royal Arsenal;unknown;Staff College;t99;x"});
        tables_[4] = Rows({"dead;16000;16001;"});

        Country(kEngland, "ENG", 0)._nGovernment = QZGovernment(0);
        Country(kGermany, "GER", 1)._nGovernment = QZGovernment(3);
        Country(kFrance, "FRA", 11)._nGovernment = QZGovernment(1);
        // Makes France the player. At rank 11 it lies outside the ten best, so the header has to
        // give it a place of its own.
        gCountryControl[kFrance] = kControlLocal;
        for (int p : {1, 2, 3})
            Own(p, kEngland);
        for (int p : {4, 5})
            Own(p, kGermany);
        Own(6, kFrance);
        // Province 7 has a claimant but no owner, and gets the same topology as the owned
        // provinces. It is the case for a claimed province without IC.
        P(7).SetClaimant(kFrance);
        P(7)._nTopology = 3;
        P(8)._nTopology = 5;
        P(1)._bCoastal = true;
        P(2).SetLandFortressLevel(1);
        P(2)._nRailroadLevel = 6;
        P(4)._nRailroadLevel = 1;
        C(kEngland)._nCapital = 1;
        C(kGermany)._nCapital = 4;
        C(kFrance)._nCapital = 6;
        for (int p : {1, 2, 3, 4, 5, 6}) {
            // Without pops the world's population and industrial score are 0, which tests the
            // divisions by them.
            if (!withPops_)
                break;
            // The three pops add up to 100 in each province. England with three provinces has 300
            // of 600, half the world.
            Pop(p, 4, 10);
            Pop(p, 5, 30);
            Pop(p, 0, 60);
        }
        // Province 4 is Germany's. As a national province of England it makes Germany a combat
        // target in England's block.
        C(kEngland)._NationalProvinces.Append(4);

        // England at war with Germany; England with France, Germany with France.
        auto* war = new CQZWar(CQZDynamicObject::GetUniqueDynamicID(), new CQZAlliance(true),
                               new CQZAlliance(true), CDate());
        war->_pAttackers->_Participants.Append(kEngland);
        war->_pDefenders->_Participants.Append(kGermany);
        gGlobal._Wars.Append(war);
        for (auto members :
             {std::vector<int>{kEngland, kFrance}, std::vector<int>{kGermany, kFrance}}) {
            auto* alliance = new CQZAlliance(false);
            for (int member : members)
                alliance->_Participants.Append(member);
            gGlobal._Alliances.Append(alliance);
        }
        // Takes no arguments and is called once the war and both alliances stand in gGlobal.
        CQZDipRelation::SetFlags();

        CQZUnit& army = Unit<CQZLandUnit>(kEngland, 2, "1st Army");
        Division(army, "Guards", 0, 12);
        Division(army, "Fighters", 0, 9);
        CQZUnit& fleet = Unit<CQZNavalUnit>(kEngland, 1, "Home Fleet");
        Division(fleet, "Ark", 14, 0);
        CQZUnit& old = Unit<CQZNavalUnit>(kEngland, 1, "Old Fleet");
        Division(old, "Monitor", 17, 0);
        CQZUnit& invaders = Unit<CQZLandUnit>(kGermany, 3, "Invaders");
        Division(invaders, "Panzer", 0, 1);
        Division(invaders, "Bombers", 0, 10);
        // Unit sets a location but does not enter the unit in the province. Only this army is
        // entered, which lets the exporter find Germany standing in England's province 3.
        P(3)._Units.Append(&invaders);
    }
    void TearDown() override
    {
        // The provinces hold plain pointers to units, so their lists are emptied before the units
        // are deleted.
        for (int p = 0; p < kProvinceCount; ++p)
            P(p)._Units.RemoveAll();
        for (CQZCountry* country : CQZCountry::_pCountry) {
            // Deleting a unit has to take it off its country's list, or this loop would not end.
            while (country != nullptr && !country->_UnitList.IsEmpty())
                delete *country->_UnitList.Head();
        }
        test_support::DeleteDiplomacy();
        test_support::DeleteCountries();
        std::fill(std::begin(gCountryControl), std::end(gCountryControl), 0);
        ClearTexts();
        records_.reset();
        ResetGame();
    }

    // Makes a country and enters it under its id, replacing the pointer that stood there. The tag
    // is copied without a length check and has to fit _szTag. A negative rank leaves the country
    // unranked.
    CQZCountry& Country(int id, const char* tag, int rank)
    {
        auto* country = new CQZCountry(id);
        CQZCountry::_pCountry[id] = country;
        std::strcpy(country->_szTag, tag);
        country->SetName(tag);
        country->_vLiteracy = 0.5f;
        // Each relation is told its country, so that its index and its _nCountry agree.
        for (int i = 0; i < kCountryCount; ++i)
            country->_pDiplomacy->_Relations[i]._nCountry = i;
        if (rank >= 0)
            Rank(id, rank);
        return *country;
    }
    // Gives a country one place in each rank table. Its old places are set to 0 first, so it does
    // not stand twice; whoever held the new place is overwritten and loses that rank.
    static void Rank(int id, int rank)
    {
        for (auto& table : gGlobal._Ranks) {
            for (auto& entry : table) {
                if (entry.country == id)
                    entry.country = 0;
            }
            table[rank].country = id;
        }
    }
    // The country goes with its units.
    void Remove(int id)
    {
        // The units leave the provinces before they are deleted, as in TearDown.
        for (int p = 0; p < kProvinceCount; ++p) {
            for (CQZUnit* unit : C(id)._UnitList)
                P(p)._Units.Remove(unit);
        }
        while (!C(id)._UnitList.IsEmpty())
            delete *C(id)._UnitList.Head();
        delete CQZCountry::_pCountry[id];
        // An empty slot means that there is no such country. C must not be called with this id
        // afterwards.
        CQZCountry::_pCountry[id] = nullptr;
    }
    static CQZCountry& C(int id) { return *CQZCountry::_pCountry[id]; }
    CProvince& P(int number) { return (*records_)[number]; }
    // Adds the province to the country's three lists with owner and controller the same. It does
    // not take it from an earlier owner, so each province is given once.
    void Own(int p, int id)
    {
        P(p).SetOwner(id);
        P(p).InitController(id);
        P(p)._nTopology = 3;
        C(id)._OwnedProvinces.Append(p);
        C(id)._ControlledProvinces.Append(p);
        C(id)._NationalProvinces.Append(p);
    }
    void Pop(int p, int workforce, float size)
    {
        auto* pop = new CPop(workforce);
        pop->SetSize(size);
        pop->SetCulture(1);
        pop->Create();
        P(p).AddPop(pop);
    }
    // Makes a unit of the given kind, owned through its country's list. The country has to exist
    // already.
    template <class Kind>
    CQZUnit& Unit(int owner, int location, const char* name)
    {
        auto* unit = new Kind;
        unit->_nOwner = owner;
        unit->_nLocation = location;
        unit->SetName(name);
        C(owner)._UnitList.Append(unit);
        return *unit;
    }
    static CDivision& Division(CQZUnit& unit, const char* name, int type, int extra)
    {
        // Types from 4 up make a naval division, lower ones a land division. Air units have no
        // class here: they are land divisions told apart by their extra.
        CDivision* division = type >= 4 ? static_cast<CDivision*>(new CNavalDivision)
                                        : static_cast<CDivision*>(new CLandDivision);
        division->SetName(name);
        division->_nType = TARQDivisionType(type);
        division->_nExtra = TARQDivisionExtra(extra);
        division->_nModel = 3;
        division->_vStrength = 80;
        division->_vOrganisation = 40;
        division->_vExperience = 5;
        unit._Divisions.Append(division);
        return *division;
    }

    // Runs the export into a file of the temporary folder; answers what it wrote.
    std::string Export(CExportRandom* random = nullptr)
    {
        Counting counting;
        CZovy2Tarq::Inputs inputs;
        inputs.tables = tables_;
        inputs.random = random != nullptr ? random : &counting;
        inputs.report = [this](const std::string& text) { reports_.push_back(text); };
        exporter_ = std::make_unique<CZovy2Tarq>(path_.c_str(), inputs);
        return exporter_->Output();
    }

    bool withPops_ = true;
    std::unique_ptr<test_support::ProvinceRecords> records_;
    // By index: technologies, provinces, countries, technology teams, dead teams.
    std::string tables_[5];
    std::string path_ = "export_test.qzg";
    std::vector<std::string> reports_;
    std::unique_ptr<CZovy2Tarq> exporter_;
};

} // namespace export_test
