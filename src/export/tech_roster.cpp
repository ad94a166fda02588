// The research teams of an exported country: 35 slots, each taking its draws whether or not the
// country gets the team, so that the indices of later slots never move.

#include "country/country.h"
#include "export/export_records.h"
#include "military/leader.h"
#include "military/leader_server.h"
#include "script/ai_prefs.h"
#include "script/new_text.h"
#include "world/building.h"
#include "world/province.h"
#include "world/state.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Building type numbers in the sense of CBuilding::_nType. nF uses them directly as indexes into
// factories_, so a new value has to stay between 0 and 63.
enum Factory {
    kSteel = 20,
    kCement = 21,
    kFuelRefinery = 23,
    kAmmunition = 24,
    kSmallArms = 25,
    kArtillery = 26,
    kBarrel = 27,
    kExplosives = 29,
    kSteamerShipyard = 32,
    kMachineParts = 33,
    kAutomobile = 34,
    kAeroplane = 35,
    kElectricGear = 36,
    kTelephone = 37,
    kCannedFood = 40,
    kRadio = 48,
};

// Builds the roster of one country. The constructor takes its counts once, and Build then works
// through the slots, each made of a Start, a skill, some types, a name and an End. types_, name_
// and picture_ hold the slot in progress, so two slots cannot be interleaved. The country and the
// generator are held by reference and must outlive the object.
class Roster {
public:
    Roster(const CQZCountry& country, CExportRandom& random) : c_(country), random_(random)
    {
        literacy_ = country._vLiteracy;
        R_ = country.GetCurrentRank();
        IR_ = country.GetCurrentIndustrialRank();
        S_ = GetNumberOfShips(country);
        // Slots 10 and 29 test this sum, so one unit of any of the three types is enough to open
        // them.
        C_ = GetNumberOfType(country, 15) + GetNumberOfType(country, 14) +
             GetNumberOfType(country, 13);
        Sub_ = GetNumberOfType(country, 22);
        // Slots 13 and 33 test Fi_ and slots 12 and 34 test Bo_, each for more than 5, as a way in
        // for countries outside the top ranks.
        Fi_ = GetNumberOfExtra(country, 9);
        Bo_ = GetNumberOfExtra(country, 10);
        for (const auto& state : country._States) {
            for (const CBuilding* factory : state->_Factories) {
                // A type outside the array is left uncounted instead of being written past its
                // end.
                if (factory->_nType >= 0 && factory->_nType < 64)
                    ++factories_[factory->_nType];
            }
        }
    }

    std::vector<CTechTeam> Build();

private:
    // Each call advances the generator the caller passed in. Adding, removing or reordering a call
    // therefore changes every draw after it, in this roster and in whatever uses the generator
    // next.
    int r() { return random_.Next(); }
    int nF(int type) const { return factories_[type]; }
    // Inventions are found by an id pair, with 7 as the type and n as the number.
    bool Inv(int n) const
    {
        return c_._Inventions.Contains(CQZID(7, static_cast<unsigned long>(n)));
    }
    // A country without an AI object has no flags at all, and a flag stored as zero or less counts
    // as unset.
    bool Flag(const char* name) const
    {
        return c_._pAI != nullptr && c_._pAI->_Flags.GetFlag(name) > 0;
    }
    static int B(bool condition) { return condition ? 1 : 0; }

    // A3, A5 and A7 each take one draw and turn its remainder into a skill offset. The offsets
    // lean upwards: over the three remainders here they are 0, 1.5 and -0.5.
    float A3()
    {
        switch (r() % 3) {
        case 1:
            return 1.5f;
        case 2:
            return -0.5f;
        default:
            return 0.0f;
        }
    }
    float A5()
    {
        switch (r() % 5) {
        case 1:
            return 1.5f;
        case 2:
            return 2.5f;
        case 3:
            return -0.5f;
        case 4:
            return -1.5f;
        default:
            return 0.0f;
        }
    }
    float A7()
    {
        switch (r() % 7) {
        case 1:
            return 1.5f;
        case 2:
            return 2.5f;
        case 3:
            return 3.5f;
        case 4:
            return -0.5f;
        case 5:
            return -1.5f;
        case 6:
            return -2.5f;
        default:
            return 0.0f;
        }
    }
    // The cast cuts towards zero before the lower limit applies, so 4.9 gives 4, while 0.5 and
    // -1.5 both give 1.
    static int Floor1(float v) { return std::max(1, static_cast<int>(v)); }
    // The offset is added before the cut, so its half points matter. With a literacy of 0.5 and f
    // = 5, an offset of 1.5 gives 4.0 and so 4, and an offset of 0 gives 2.5 and so 2. Slot
    // bonuses come on top afterwards, which keeps every skill at 1 or more.
    int Base(float f, float a) const { return Floor1(f * literacy_ + a); }

    void Add(const char* type) { types_.emplace_back(type); }
    bool Has(const std::string& type) const
    {
        return std::find(types_.begin(), types_.end(), type) != types_.end();
    }
    // x/n: a three-way draw with an invention.
    void WithInvention(const char* type, int invention)
    {
        // Remainders 0 to 2 add the type outright, 3 to 7 need the invention, and 8 and 9 add
        // nothing. The draw comes before the invention test, so a country uses up one draw
        // whatever it has invented.
        const int d = r() % 10;
        if (d <= 2 || (d <= 7 && Inv(invention)))
            Add(type);
    }
    // x/R: a three-way draw with the rank.
    void WithRank(const char* type)
    {
        // Remainders 0 to 2 add the type outright, 3 to 5 need rank 8 or better, and 6 to 9 add
        // nothing.
        const int d = r() % 10;
        if (d <= 2 || (d <= 5 && R_ <= 8))
            Add(type);
    }
    // True for exactly percent of the hundred remainders: 75 accepts 0 to 74.
    bool Percent(int percent) { return r() % 100 <= percent - 1; }
    // The entry for the remainder of one draw; the list is ordered by remainder.
    void OneOf(std::initializer_list<const char*> byRemainder)
    {
        // The size is the divisor, so the list must not be empty. Changing its length or order
        // changes which entry a given draw picks. Types the slot already has are not filtered out
        // here; that is what Distinct does.
        const int m = static_cast<int>(byRemainder.size());
        Add(byRemainder.begin()[r() % m]);
    }
    // Adds k types the slot does not have yet, drawing again whenever an entry is already there,
    // so the number of draws varies. The list must hold at least k entries that are new to the
    // slot, or the loop does not end. With k = 0 nothing is drawn.
    void Distinct(int k, std::initializer_list<const char*> byRemainder)
    {
        const int m = static_cast<int>(byRemainder.size());
        int picked = 0;
        while (picked < k) {
            const char* type = byRemainder.begin()[r() % m];
            if (!Has(type)) {
                Add(type);
                ++picked;
            }
        }
    }
    bool Odd() { return (r() & 1) != 0; }

    static std::string Text(const char* key) { return TextStrings.GetString(key); }
    std::string Leader()
    {
        int draw = r();
        // Index 0 asks the leader names for a draw of their own, from the simulation's generator.
        while (draw == 0)
            draw = r();
        // The draw has been taken by this point, so a missing name base changes the name but not
        // the draws that follow.
        if (CQZLeaderServer::_NameBase == nullptr)
            return c_.GetName();
        return CQZLeaderServer::GetRandomLeaderName(c_.GetNumber(), draw);
    }
    // Names the slot after a state with a factory of this type. The search does not stop at the
    // first hit, so the last matching state wins. Without a match name_ is untouched, which lets a
    // caller set a default before the call or use PR after it.
    void ST(int type, const char* key)
    {
        for (const auto& state : c_._States) {
            for (const CBuilding* factory : state->_Factories) {
                if (factory->_nType == type)
                    name_ = std::string(state->GetName()) + Text(key);
            }
        }
    }
    std::string OwnedProvinceName()
    {
        // The count is used as a divisor, so callers check first that the country owns a province.
        // The draw picks a position, which is then reached by walking the container.
        const int owned = c_._OwnedProvinces.GetSize();
        const int at = r() % owned;
        int i = 0;
        for (int number : c_._OwnedProvinces) {
            if (i++ == at) {
                const CProvince* province = CProvince::GetProvince(number);
                return province != nullptr ? province->GetName() : "";
            }
        }
        return "";
    }
    // The fallback after ST: it acts, and takes its draw, just when name_ is still empty. With
    // literal set, key itself is appended instead of the text looked up under it.
    void PR(const char* key, bool literal = false)
    {
        if (name_.empty() && c_._OwnedProvinces.GetSize() > 0)
            name_ = OwnedProvinceName() + (literal ? std::string(key) : Text(key));
    }
    // Unlike PR this replaces whatever name_ holds, and it takes a draw whenever the country owns
    // a province.
    void RP(const char* key)
    {
        if (c_._OwnedProvinces.GetSize() > 0)
            name_ = OwnedProvinceName() + Text(key);
    }
    void MF(const char* key)
    {
        const CState* best = nullptr;
        for (const auto& state : c_._States) {
            // The comparison lets a later state replace an equal one: with 3, 5 and 5 factories
            // the third state gives the name. The null test lets the first state in even when it
            // has no factories.
            if (best == nullptr || state->_Factories.GetSize() >= best->_Factories.GetSize())
                best = state.get();
        }
        if (best != nullptr)
            name_ = std::string(best->GetName()) + Text(key);
    }

    // name_ is deliberately outside this reset: a slot that relies on PR has to clear it itself,
    // since PR leaves a filled name alone.
    void Start(const char* picture)
    {
        types_.clear();
        picture_ = picture;
    }
    void End(bool created, int skill)
    {
        // Either branch constructs a CTechTeam. The refused slot's team is dropped at once, and
        // the statement is there for that construction alone, so it must not be removed as dead
        // code.
        if (created)
            teams_.emplace_back(name_, skill, types_, picture_);
        else
            static_cast<void>(CTechTeam());
    }

    const CQZCountry& c_;
    CExportRandom& random_;
    float literacy_ = 0;
    // R_ and IR_ are ranks, where a smaller number is better; the others are counts of the
    // country's forces.
    int R_ = 0, IR_ = 0, S_ = 0, C_ = 0, Sub_ = 0, Fi_ = 0, Bo_ = 0;
    int factories_[64] = {};
    // The types in the order they were added; that order is passed on to the team.
    std::vector<std::string> types_;
    std::string name_;
    std::string picture_;
    std::vector<CTechTeam> teams_;
};

// Runs the slots in a fixed order. Within a slot the skill's offset is drawn first, then the
// types, then the name, and a refused slot goes through these steps too, because the condition is
// not looked at before End. Keep new code in the same order, as moving one draw shifts the later
// ones.
std::vector<CTechTeam> Roster::Build()
{
    const bool top = R_ <= 8;
    // 1
    Start("t1912");
    // The two tests on one factory type add up. With a literacy of 0.5 and an offset of 1.5 the
    // base is 3; three small arms factories add 2 and one ammunition factory adds 1, which makes
    // 6.
    int skill = Base(3, A5()) + B(nF(kSmallArms) > 0) + B(nF(kSmallArms) > 2) +
                B(nF(kAmmunition) > 0) + B(nF(kAmmunition) > 2);
    // This is the default, which ST replaces when some state has an ammunition factory.
    name_ = Text("zt_national_arsenal");
    ST(kAmmunition, "zt_arsenal");
    Add("artillery");
    Add("general_equipment");
    WithInvention("mechanics", 171);
    WithInvention("electronics", 559);
    WithInvention("training", 165);
    End(true, skill);
    // 2
    Start("t11");
    skill = Base(6, A3()) + B(top) + B(Inv(170));
    Add("management");
    Add("general_equipment");
    WithRank("centralized_execution");
    WithRank("large_unit_tactics");
    if (r() % 10 <= 3)
        Add("mathematics");
    // The first leader in the country's list is taken without a draw; a name is drawn just for a
    // country that has no leaders.
    name_ = !c_._Leaders.empty() ? std::string(c_._Leaders.front()->GetName()) : Leader();
    End(true, skill);
    // 3
    Start("t2906");
    skill = Base(5, A5()) + B(nF(kSmallArms) > 2) + B(nF(kAmmunition) > 2);
    for (const char* type : {"mechanics", "electronics", "training", "artillery"})
        Add(type);
    WithInvention("general_equipment", 559);
    name_ = c_.GetName() + Text("zt_national_small_arms");
    ST(kSmallArms, "zt_small_arms");
    End(top, skill);
    // 4
    Start("t316");
    skill = Base(3, A5()) + B(nF(kBarrel) > 0) + B(nF(kMachineParts) > 2) + B(nF(kAutomobile) > 0) +
            B(nF(kBarrel) > 2);
    Add("mechanics");
    Add("artillery");
    WithInvention("electronics", 557);
    WithInvention("technical_efficiency", 560);
    // Cleared so that PR can tell whether ST found a factory; the name left from the slot before
    // would otherwise be kept.
    name_.clear();
    ST(kAutomobile, "zt_motors");
    PR("motors", true);
    End(true, skill);
    // 5
    Start("t1410");
    skill = Base(5, A5()) + B(nF(kAutomobile) > 2) + B(nF(kBarrel) > 2);
    for (const char* type : {"mechanics", "artillery", "electronics"})
        Add(type);
    WithInvention("technical_efficiency", 560);
    name_.clear();
    ST(kBarrel, "zt_tanks");
    PR("zt_tanks");
    // A top country gets this team outright. Others need both a factory of the type and the
    // invention; slot 6 follows the same pattern.
    End(top || (nF(kBarrel) > 0 && Inv(172)), skill);
    // 6
    Start("t3701");
    skill = Base(5, A5()) + B(nF(kExplosives) > 2) + B(nF(kArtillery) > 2);
    for (const char* type : {"artillery", "training", "chemistry"})
        Add(type);
    WithInvention("electronics", 563);
    WithInvention("mechanics", 557);
    name_.clear();
    ST(kArtillery, "zt_guns");
    PR("zt_guns");
    End(top || (nF(kArtillery) > 0 && Inv(178)), skill);
    // 7
    Start("t13");
    skill = Base(5, A5()) + B(nF(kExplosives) > 2) + B(nF(kArtillery) > 2);
    for (const char* type : {"artillery", "mechanics", "technical_efficiency"})
        Add(type);
    WithInvention("electronics", 557);
    WithInvention("chemistry", 561);
    name_.clear();
    ST(kExplosives, "zt_guns");
    PR("zt_engineering");
    End(top, skill);
    // 8
    Start("t3003");
    skill = Base(3, A5()) + B(nF(kSteamerShipyard) > 0) + B(nF(kSteamerShipyard) > 2) +
            B(S_ >= 26) + B(S_ >= 51);
    Add("naval_engineering");
    Add("naval_artillery");
    WithInvention("electronics", 591);
    WithInvention("technical_efficiency", 590);
    name_.clear();
    ST(kSteamerShipyard, "zt_naval_engineering");
    PR("zt_naval_engineering");
    End(true, skill);
    // 9
    Start("t3711");
    skill = Base(3, A5()) + B(nF(kSteamerShipyard) > 2) + B(S_ >= 51);
    for (const char* type : {"naval_engineering", "naval_artillery", "technical_efficiency"})
        Add(type);
    WithInvention("electronics", 591);
    WithInvention("general_equipment", 592);
    name_ = c_.GetName() + Text("zt_dock_yards");
    End(top || S_ > 25, skill);
    // 10
    Start("t307");
    skill = Base(3, A5()) + B(C_ >= 2) + B(C_ >= 3) + B(C_ >= 4) + B(top);
    for (const char* type : {"naval_engineering", "aeronautics", "technical_efficiency"})
        Add(type);
    WithInvention("electronics", 591);
    RP("zt_naval_yards");
    End(C_ > 0, skill);
    // 11
    Start("t1409");
    skill = Base(3, A5()) + B(nF(kAeroplane) > 0) + B(nF(kAeroplane) > 2) +
            B(nF(kElectricGear) > 0) + B(nF(kMachineParts) > 0);
    Add("aeronautics");
    Add("electronics");
    WithInvention("chemistry", 180);
    WithInvention("artillery", 182);
    WithInvention("technical_efficiency", 562);
    name_.clear();
    ST(kAeroplane, "zt_aircraft_company");
    PR("zt_aircraft_company");
    End(true, skill);
    // 12
    Start("t100");
    skill = Base(5, A5()) + B(nF(kAeroplane) > 2) + B(top);
    for (const char* type : {"aeronautics", "electronics", "chemistry"})
        Add(type);
    WithInvention("technical_efficiency", 562);
    RP("zt_aeronautics");
    End(top || (Bo_ > 5 && Inv(180)), skill);
    // 13
    Start("t102");
    skill = Base(5, A5()) + B(top) + B(nF(kAeroplane) > 2);
    for (const char* type : {"aeronautics", "electronics", "artillery"})
        Add(type);
    WithInvention("technical_efficiency", 562);
    RP("zt_aircraft");
    End(top || (Fi_ > 5 && Inv(182)), skill);
    // 14
    Start("t703");
    skill = Base(3, A5()) + B(nF(kFuelRefinery) > 0) + B(nF(kSteel) > 4) + B(nF(kCannedFood) > 3) +
            B(nF(kCement) > 0);
    Add("industrial_engineering");
    Add("mechanics");
    WithInvention("chemistry", 562);
    WithInvention("management", 388);
    // The choice among the three takes a second draw, made just when the first one succeeds.
    if (r() % 10 <= 2)
        OneOf({"general_equipment", "aeronautics", "naval_engineering"});
    MF("zt_heavy_engineering");
    End(true, skill);
    // 15
    Start("t113");
    skill = Base(3, A5()) + B(nF(kTelephone) > 0) + B(nF(kRadio) > 0) + B(nF(kRadio) > 2) +
            B(nF(kElectricGear) > 0);
    Add("electronics");
    Add("mechanics");
    if (r() % 10 <= 4)
        Add("mathematics");
    // These two types depend on the invention alone and take no draw.
    if (Inv(475)) {
        Add("nuclear_engineering");
        Add("nuclear_physics");
    }
    name_ = Leader();
    End(!top, skill);
    // 16
    Start("t300");
    skill = Base(5, A5()) + B(nF(kTelephone) > 2) + B(nF(kRadio) > 2);
    for (const char* type : {"electronics", "mechanics", "mathematics"})
        Add(type);
    if (r() % 10 <= 4)
        OneOf({"chemistry", "management", "training"});
    name_ = Leader();
    End(R_ <= 7, skill);
    // 17
    Start("t114");
    skill = Base(5, A7()) + B(Inv(475));
    Add("nuclear_engineering");
    Add("nuclear_physics");
    {
        const int q = r() % 100;
        // q from 50 up gives one extra type, 25 to 49 gives two and 0 to 24 gives three; q = 30,
        // for example, is 2 + 0.
        const int k = q > 49 ? 1 : 2 + B(q < 25);
        Distinct(k, {"mathematics", "chemistry", "management", "electronics", "naval_training",
                     "naval_engineering"});
    }
    name_ = Leader();
    End(top, skill);
    // 18
    Start("t17");
    skill = Base(4, A7()) + B(nF(kAeroplane) > 2) + B(nF(kAeroplane) > 4);
    Add("rocketry");
    Add("aeronautics");
    if (Percent(75))
        Add("technical_efficiency");
    if (r() % 10 <= 4)
        OneOf({"electronics", "mechanics", "management"});
    name_ = Leader();
    End(R_ <= 7, skill);
    // 19
    Start("t2202");
    skill = Base(6, A7());
    Add("industrial_engineering");
    Add("chemistry");
    WithInvention("management", 388);
    {
        const int q = r() % 100;
        // The two tests add up to the count: q = 10 gives two types, q = 50 gives one and q = 90
        // gives none.
        Distinct(B(q <= 74) + B(q <= 24), {"aeronautics", "mechanics", "technical_efficiency",
                                           "general_equipment", "naval_engineering"});
    }
    name_.clear();
    ST(kFuelRefinery, "zt_oil");
    PR("zt_aircraft_company");
    End(top && nF(kFuelRefinery) > 2, skill);
    // 20
    Start("t3007");
    skill = Base(5, A7()) + B(top);
    Add("training");
    {
        const int q = r() % 100;
        // Each quarter of the range gives one type more: 75 and up gives one, 50 to 74 two, 25 to
        // 49 three and 0 to 24 four.
        const int k = q > 74 ? 1 : 2 + B(q < 50) + B(q <= 24);
        Distinct(k, {"decentralized_execution", "infantry_focus", "large_unit_tactics",
                     "individual_courage", "centralized_execution", "technical_efficiency",
                     "combined_arms_focus", "small_unit_tactics"});
    }
    name_ = "Colonel " + Leader();
    End(true, skill);
    // 21 to 26: the doctrine flags.
    const auto doctrine = [&](const char* picture, std::initializer_list<const char*> fixed,
                              bool threeWay, std::initializer_list<const char*> list,
                              const char* key, const char* flag) {
        Start(picture);
        const int teamSkill = Base(5, A7()) + B(top);
        for (const char* type : fixed)
            Add(type);
        const int q = r() % 100;
        // With threeWay, q from 75 up gives one type, 50 to 74 two and below 50 three. Without it,
        // q up to 74 gives two and the rest one.
        const int k = threeWay ? (q > 74 ? 1 : 2 + B(q < 50)) : (q <= 74 ? 2 : 1);
        Distinct(k, list);
        name_ = Text(key) + Leader();
        End(Flag(flag), teamSkill);
    };
    doctrine("t1423", {"training", "infantry_focus"}, true,
             {"decentralized_execution", "large_unit_tactics", "individual_courage",
              "centralized_execution", "technical_efficiency", "combined_arms_focus",
              "small_unit_tactics"},
             "zt_general", "flg_Firepower");
    doctrine("t317", {"training", "infantry_focus", "large_unit_tactics"}, false,
             {"small_unit_tactics", "centralized_execution", "individual_courage",
              "technical_efficiency", "combined_arms_focus"},
             "zt_field_marshall", "flg_Grandbattle");
    doctrine("t123", {"training", "infantry_focus", "small_unit_tactics"}, false,
             {"decentralized_execution", "centralized_execution", "individual_courage",
              "technical_efficiency", "combined_arms_focus"},
             "zt_field_marshall", "flg_Superiorfire");
    doctrine("t8302", {"training", "combined_arms_focus"}, true,
             {"infantry_focus", "small_unit_tactics", "centralized_execution", "individual_courage",
              "technical_efficiency", "decentralized_execution", "large_unit_tactics"},
             "zt_General", "flg_mobility");
    doctrine("t3707", {"training", "combined_arms_focus", "infantry_focus"}, false,
             {"decentralized_execution", "centralized_execution", "individual_courage",
              "large_unit_tactics", "small_unit_tactics"},
             "zt_field_marshall", "flg_Humanwave");
    doctrine("t3707", {"training", "combined_arms_focus", "small_unit_tactics"}, false,
             {"decentralized_execution", "centralized_execution", "individual_courage",
              "large_unit_tactics", "technical_efficiency"},
             "zt_field_marshall", "flg_Spearhead");
    // 27
    Start("t22");
    skill = Base(5, A7()) + B(top);
    for (const char* type : {"small_taskforce_tactics", "decentralized_execution", "seamanship"})
        Add(type);
    if (Percent(50))
        OneOf({"naval_engineering", "naval_artillery", "naval_training"});
    name_ = Text("zt_commodore") + Leader();
    End(true, skill);
    // 28
    Start("t14602");
    skill = Base(5, A7()) + B(top);
    for (const char* type : {"large_taskforce_tactics", "centralized_execution", "naval_training"})
        Add(type);
    if (Percent(50))
        OneOf({"naval_engineering", "naval_artillery", "seamanship"});
    name_ = Text("zt_rear_admiral") + Leader();
    End(top || S_ > 25, skill);
    // 29 and 30: the carrier and submarine admirals.
    const auto admiral = [&](const char* picture, int extra,
                             std::initializer_list<const char*> fixed, const char* pair,
                             bool created) {
        Start(picture);
        const int teamSkill = Base(5, A5()) + B(top) + extra;
        for (const char* type : fixed)
            Add(type);
        const int q = r() % 100;
        // A quarter of the range adds both types and a quarter adds neither. The half between adds
        // one of them, at the price of one more draw to choose which.
        if (q <= 24) {
            Add(pair);
            Add("naval_engineering");
        } else if (q <= 74) {
            Add(Odd() ? pair : "naval_engineering");
        }
        name_ = Text("zt_admiral") + Leader();
        End(created, teamSkill);
    };
    admiral("t124", B(C_ >= 3), {"carrier_tactics", "large_taskforce_tactics", "naval_training"},
            "small_taskforce_tactics", C_ > 0);
    admiral("t1916", B(Sub_ >= 21), {"submarine_tactics", "seamanship", "centralized_execution"},
            "management", Sub_ > 10);
    // 31
    Start("t25");
    skill = Base(5, A7()) + B(top);
    Add("fighter_tactics");
    Add("aircraft_testing");
    if (Percent(75))
        Add("piloting");
    if (Percent(25))
        OneOf({"large_unit_tactics", "centralized_execution", "decentralized_execution"});
    // The rank is tested first, so a country past industrial rank 10 takes no draw here.
    if (IR_ <= 10 && Percent(25))
        Add(Odd() ? "electronics" : "aeronautics");
    name_ = Text("zt_wing_commander") + Leader();
    End(true, skill);
    // 32
    Start("t122");
    skill = Base(5, A7()) + B(top);
    Add("bomber_tactics");
    Add("aircraft_testing");
    if (Percent(75))
        Add("piloting");
    if (Percent(25))
        OneOf({"combined_arms_focus", "centralized_execution", "decentralized_execution"});
    if (IR_ <= 10 && Percent(25))
        OneOf({"general_equipment", "electronics", "aeronautics", "mechanics", "chemistry"});
    name_ = Text("zt_wing_commander") + Leader();
    End(true, skill);
    // 33 to 35: the squadron leaders share one base value.
    Start("t21");
    // Kept as an uncut float because the next slot adds a second offset to it. With v = 2.5 this
    // slot's base is 2, and a further 1.5 gives the next one 4.0 and so 4; starting from the cut
    // value would give 3.
    const float v = 5 * literacy_ + A7();
    skill = Floor1(v) + B(top);
    for (const char* type : {"fighter_tactics", "aircraft_testing", "piloting"})
        Add(type);
    if (Percent(50))
        OneOf({"combined_arms_focus", "centralized_execution", "decentralized_execution"});
    if (IR_ <= 10 && Percent(25))
        OneOf({"mechanics", "electronics", "aeronautics"});
    name_ = Text("zt_squadron_leader") + Leader();
    End(top || Fi_ > 5, skill);
    if (top || Bo_ > 5) {
        // One draw picks which of the last two slots is built. It sets the picture here and the
        // choice lists below, whose lengths differ, so the same later draw can pick different
        // types.
        const bool first = Odd();
        Start(first ? "t3716" : "t319");
        skill = Floor1(v + A7()) + B(top);
        for (const char* type : {"bomber_tactics", "aircraft_testing", "piloting"})
            Add(type);
        if (Percent(50)) {
            if (first)
                OneOf({"combined_arms_focus", "centralized_execution", "decentralized_execution"});
            else
                OneOf({"combined_arms_focus", "centralized_execution", "fighter_tactics"});
        }
        if (IR_ <= 10 && Percent(25)) {
            if (first)
                OneOf({"chemistry", "electronics", "aeronautics", "mechanics"});
            else
                OneOf({"chemistry", "electronics", "aeronautics", "mechanics", "artillery",
                       "training"});
        }
        name_ = Text("zt_squadron_leader") + Leader();
        End(true, skill);
    }
    // teams_ is a member, so without the move it would be copied. Build can therefore run just
    // once per Roster.
    return std::move(teams_);
}

} // namespace

// The temporary Roster lives for this one call, which fits its single use; the generator stays
// advanced for the caller.
std::vector<CTechTeam> BuildTechRoster(const CQZCountry& country, CExportRandom& random)
{
    return Roster(country, random).Build();
}
