/*
 * Builds the "country = { ... }" text of one nation for a scenario or saved game. CountryBlock
 * gathers the statements in a tree of Node and Item, with small makers for numbers, flags, dates
 * and lists, and Write turns the finished tree into text. The AI part is made apart, by replacing
 * passages of a fixed template. Varied values come from the caller's roll function, so the number
 * and order of its calls are part of the result: one call more or less shifts the values drawn
 * after it. Identities are mostly the capital's number plus an offset for the kind of object.
 */
#include "country_blocks.h"

#include "culture_names.h"
#include "technology.h"
#include "tokens.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace worldgen {

namespace {

// The AI preferences as the writer gives "ai\default.ai" back; "@WAR@" takes its war value.
const char* const kAIBlock = R"ai({ 
        max_front_ratio = 4.000 
        max_garrison_prop = 0.200 
        min_garrison_prop = 0.100 
        neutrality = 0.000 
        war = @WAR@ 
        combat = { } 
        protect = { } 
        befriend = { } 
        target = { } 
        admiral = { target = { } } 
        invasion = { 
            base = 1.000 
            random = 1.000 
            coastal = 1.000 
            beach = 1.000 
            distance = 1.000 
            pocket = 1.000 
            island = 1.000 
            enemy = 1.000 
            adjacentenemy = 1.000 
            target = { } 
            } 
        garrison = { 
            capital = 100 
            human_border = 30 
            war_target = 100 
            claim_threat = 15 
            war_zone_odds = 2.000 
            home_multiplier = 0.250 
            militancy_multiplier = 5.000 
            overseas_multiplier = 0.150 
            home_peace_cap = 10000 
            country_priorities = { } 
            province_priorities = { } 
            area_multiplier = { } 
            } 
        military = { 
            relative_build_scheme = yes 
            desired_army_size = -1 
            desired_navy_size = -1 
            mob_inf_perc = 75.000 
            infantry = 60.000 
            cavalry = 30.000 
            dragoon = 10.000 
            irregular = 0.000 
            line = 10.000 
            fast = 30.000 
            submarine = 0.000 
            transport = 60.000 
            barrel = 0.000 
            artillery = 20.000 
            regular = 0.000 
            cuirassier = 0.000 
            hussar = 0.000 
            hq = 5.000 
            guard = 5.000 
            engineer = 5.000 
            fighter = 5.000 
            bomber = 5.000 
            torpedo_boat = 10.000 
            destroyer = 10.000 
            corvette = 10.000 
            minelayer = 0.000 
            minesweeper = 0.000 
            } 
        front = { 
            recklessness = 1 
            enemy_reinf_days = 6 
            reserve_prop = 0.200 
            panic_ratio_vs_ai = 1.500 
            panic_ratio_vs_human = 1.000 
            base_attack_odds = 2.500 
            min_attack_odds = 1.000 
            max_attack_odds = 3.000 
            reinforce_odds = 1.000 
            withdraw_odds = 0.500 
            distrib_vs_ai = defensive 
            distrib_vs_human = defensive 
            enemy_handicap = { } 
            state_multiplier = { } 
            } 
        construction = { 
            fortress_pref = 1.000 
            railroad_pref = 10.000 
            colonize_pref = 2.000 
            factory_pref = 7.000 
            fort_borders = { } 
            fortress = { } 
            } 
        technology = { 
            preference = { } 
            army = 1.000 
            navy = 1.000 
            commerce = 1.000 
            culture = 1.000 
            industry = 1.000 
            } 
        factory = { 
            cotton_plantation = 1.000 
            dye_plantation = 1.000 
            tobacco_plantation = 1.000 
            tea_plantation = 1.000 
            coffee_plantation = 1.000 
            opium_plantation = 1.000 
            sheep_ranch = 1.000 
            silkworm_ranch = 1.000 
            cattle_ranch = 1.000 
            fishing_wharf = 1.000 
            orchard = 1.000 
            grain_farm = 1.000 
            coal_mine = 1.000 
            sulphur_mine = 1.000 
            iron_mine = 1.000 
            precious_metal_mine = 1.000 
            timber_lodge = 1.000 
            tropical_wood_lodge = 1.000 
            rubber_lodge = 1.000 
            oil_rig = 1.000 
            steel_factory = 1.000 
            cement_factory = 1.000 
            glass_factory = 1.000 
            fuel_refinery = 1.000 
            ammunition_factory = 1.000 
            small_arms_factory = 1.000 
            artillery_factory = 1.000 
            barrel_factory = 1.000 
            fertilizer_factory = 1.000 
            explosives_factory = 1.000 
            dye_factory = 1.000 
            clipper_shipyard = 1.000 
            steamer_shipyard = 1.000 
            machine_parts_factory = 1.000 
            automobile_factory = 1.000 
            aeroplane_factory = 1.000 
            electric_gear_factory = 1.000 
            telephone_factory = 1.000 
            winery = 1.000 
            liquor_distillery = 1.000 
            canned_food_factory = 1.000 
            fabric_factory = 1.000 
            regular_clothes_factory = 1.000 
            luxury_clothes_factory = 1.000 
            lumber_mill = 1.000 
            paper_mill = 1.000 
            furniture_factory = 1.000 
            luxury_furniture_factory = 1.000 
            radio_factory = 1.000 
            synthetic_oil_factory = 1.000 
            } 
        railroad = { max = 5 target = { } } 
        reform = { 
            voting_rights = { 1.000 1.000 1.000 1.000 1.000 } 
            press_rights = { 1.000 1.000 1.000 1.000 1.000 } 
            political_parties = { 1.000 1.000 1.000 1.000 1.000 } 
            trade_unions = { 1.000 1.000 1.000 1.000 1.000 } 
            public_meetings = { 1.000 1.000 1.000 1.000 1.000 } 
            maximum_workhours = { 1.000 1.000 1.000 1.000 1.000 } 
            minimum_wages = { 1.000 1.000 1.000 1.000 1.000 } 
            safety_regulations = { 1.000 1.000 1.000 1.000 1.000 } 
            health_care = { 1.000 1.000 1.000 1.000 1.000 } 
            unemployment_subsidies = { 1.000 1.000 1.000 1.000 1.000 } 
            pension_funds = { 1.000 1.000 1.000 1.000 1.000 } 
            } 
        colony = { size = 0.000 primary = { } secondary = { } } 
        peace = { ferocity = 1.000 quiet_factor = 1.000 } 
        flags = { } 
        } )ai";

// Declared ahead because the two types hold each other: a Node has a vector of Items, and an Item
// has a Node by value. For the same reason Node::Add is defined only after both are complete.
struct Item;

// A value of the block: a literal, a quoted text, a list of values, or statements.
struct Node {
    std::string text; // a literal as written, quotes included
    // A vector and not a map: statements are written in the order they were added, and a key may
    // come several times, as "landunit" and "province" do.
    std::vector<Item> items;
    // Tells Write which member counts: the items when true, the text when false. An empty list is
    // thus still written as "{ }" and not as an empty literal.
    bool list = false;
    void Add(std::string key, Node value);
};

// One entry of a list: a statement, or a bare value when the key is empty.
struct Item {
    // Write leaves out the key and the equals sign when this is empty.
    std::string first;
    Node second;
};

void Node::Add(std::string key, Node value)
{
    items.push_back(Item{std::move(key), std::move(value)});
}

Node Lit(std::string text)
{
    Node node;
    node.text = std::move(text);
    return node;
}

// Three decimals, as in the AI template, whose numbers are found by their exact text. Finer values
// are rounded: 0.3f is written as 0.300.
Node Num(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return Lit(text);
}

Node Int(int value)
{
    return Lit(std::to_string(value));
}

Node Flag(bool value)
{
    return Lit(value ? "yes" : "no");
}

// The text is put between the quotes unchanged, with no escapes, so a name must not contain a
// double quote itself.
Node Quote(const std::string& text)
{
    return Lit("\"" + text + "\"");
}

// A braced body kept as it stands ("{" body "} ").
Node Raw(std::string body)
{
    // Adds the braces but no spaces inside them, so the body has to bring its own at both ends: "
    // type = 17 id = 5 " becomes "{ type = 17 id = 5 }".
    Node node;
    node.text = "{" + std::move(body) + "}";
    return node;
}

Node List()
{
    Node node;
    node.list = true;
    return node;
}

// The items get empty keys, and by that Write knows to keep a list of values on one line however
// long it is.
Node Values(const std::vector<Node>& values)
{
    Node node = List();
    for (const Node& value : values)
        node.Add("", value);
    return node;
}

Node Numbers(const std::vector<int>& values)
{
    std::vector<Node> nodes;
    for (int value : values)
        nodes.push_back(Int(value));
    return Values(nodes);
}

Node Date(int year, const char* month, int day)
{
    Node node = List();
    node.Add("year", Int(year));
    node.Add("month", Lit(month));
    node.Add("day", Int(day));
    return node;
}

// As the game's writer lays a list out: statements of a list of more than three, up to the
// third level, one to a line.
void Write(const Node& node, int depth, std::string& out)
{
    // Literals and closing braces both end in a space, so neighbours are separated without Write
    // having to know whether something follows.
    if (!node.list) {
        out += node.text + " ";
        return;
    }
    // Looks at the first key only, so a list should not mix bare values with statements. Depth
    // starts at 0 for the country's own list: there and on the two levels below, four statements
    // go on separate lines while three stay together.
    const bool lines = depth <= 2 && node.items.size() > 3 && !node.items.front().first.empty();
    auto newline = [&] {
        // Indents by one step more than the list's own depth. It also runs after the last item, so
        // the closing brace stands level with the statements and not with the key that opened the
        // list.
        out += "\n";
        for (int i = 0; i < depth + 1; ++i)
            out += "    ";
    };
    out += "{ ";
    if (lines)
        newline();
    for (const auto& [key, value] : node.items) {
        if (!key.empty())
            out += key + " = ";
        Write(value, depth + 1, out);
        if (lines)
            newline();
    }
    out += "} ";
}

// CountryBlock indexes this list and the next with roll(0, 4), so both need exactly five entries.
const char* const kGovernments[5] = {"democracy", "constitutional_monarchy", "monarchy",
                                     "presidential_dictatorship", "proletarian_dictatorship"};
const char* const kLevels[5] = {"none", "trinkets", "low", "acceptable", "good"};

} // namespace

// Identities that every machine gives alike start here (the game's shared counter).
constexpr int kSharedBase = 0x40000000;

// An infantry division at the capital, every key as the writer gives it.
// The nation's forces call themselves by its people's name ("1st British Army").
std::string Of(const CountryBlockInput& input)
{
    const std::string people = CultureNames::Adjective(input.tag);
    // Brings its own trailing space, or nothing at all, so that "1st " + Of(input) + "Army" gives
    // "1st British Army" with a people's name and "1st Army" without one, not a double space.
    return people.empty() ? "" : people + " ";
}

Node LandDivision(const CountryBlockInput& input, int id, const std::string& name)
{
    // The caller chooses the number and has to keep it unique among the divisions, naval ones
    // included, which use the same type 5297. Units carry type 4712, so an army may share its
    // number with its division.
    Node division = List();
    division.Add("id", Raw(" type = 5297 id = " + std::to_string(id) + " "));
    division.Add("name", Quote(name));
    division.Add("type", Lit("infantry"));
    division.Add("model", Int(0));
    // Fifth statement of the list. LaterPoolDivision inserts its date right after it by position,
    // so a statement added or removed above here would move that date.
    division.Add("location", Int(input.capital));
    division.Add("extra", Lit("artillery"));
    division.Add("strength", Num(60));
    division.Add("elan", Num(10));
    division.Add("max_elan", Num(10));
    division.Add("defaultorganisation", Num(30));
    division.Add("experience", Num(0));
    division.Add("culture", Lit(input.culture));
    division.Add("home", Int(input.capital));
    division.Add("quality", Lit("regular"));
    division.Add("reliability", Num(50));
    division.Add("maxspeed", Num(4));
    division.Add("supplyconsumption", Num(1));
    division.Add("defense", Num(3));
    division.Add("shock_attack", Num(2));
    division.Add("fire_attack", Num(3));
    division.Add("transportweight", Num(1));
    return division;
}

// A division waiting in the pool at the capital.
Node PoolDivision(const CountryBlockInput& input)
{
    // The plain capital number, without an offset, belongs to this division; the country's other
    // divisions add 5000 or more.
    return LandDivision(input, input.capital, "1st " + Of(input) + "Division");
}

// A division of the pool that is ready only in June.
Node LaterPoolDivision(const CountryBlockInput& input)
{
    Node division = LandDivision(input, input.capital + 9100, "8th " + Of(input) + "Division");
    // Index 5 lies behind id, name, type, model and location, and so puts the date before "extra".
    // Adding it at the end would break the order of keys.
    division.items.insert(division.items.begin() + 5, {"date", Date(1836, "june", 1)});
    return division;
}

// The army at the capital with one division, every key as the writer gives it.
Node Army(const CountryBlockInput& input)
{
    Node army = List();
    // The offset 5000 is shared by the army and its one division; the differing type numbers keep
    // the two identities apart.
    army.Add("id", Raw(" type = 4712 id = " + std::to_string(input.capital + 5000) + " "));
    army.Add("name", Quote("1st " + Of(input) + "Army"));
    army.Add("location", Int(input.capital));
    army.Add("task", Int(0));
    army.Add("taskprov", Int(0));
    army.Add("date", Date(1836, "january", 0));
    army.Add("development", Flag(false));
    army.Add("morale", Num(0.5));
    army.Add("division",
             LandDivision(input, input.capital + 5000, "3rd " + Of(input) + "Division"));
    army.Add("dig_in", Num(0));
    return army;
}

// A unit's common keys up to its divisions, every key as the writer gives it.
Node UnitHead(int id, const std::string& name, int location, bool developing)
{
    // Callers add what is particular to their unit after these keys: movement, control, divisions
    // or port. MovingArmy also inserts one by position, so the first three statements have to stay
    // where they are.
    Node unit = List();
    unit.Add("id", Raw(" type = 4712 id = " + std::to_string(id) + " "));
    unit.Add("name", Quote(name));
    unit.Add("location", Int(location));
    unit.Add("task", Int(0));
    unit.Add("taskprov", Int(0));
    // The date and the flag go together: a unit still being raised gets April 9, a finished one
    // the same January 0 as Army uses.
    unit.Add("date", Date(1836, developing ? "april" : "january", developing ? 9 : 0));
    unit.Add("development", Flag(developing));
    unit.Add("morale", Num(0.5));
    return unit;
}

// An army on its way from the capital through the country's second province to its third,
// half way through the first step.
Node MovingArmy(const CountryBlockInput& input)
{
    // Reads provinces up to index 3, so the country must have at least four; CountryBlock checks
    // that before the call.
    Node army = UnitHead(input.capital + 6000, "2nd " + Of(input) + "Army", input.capital, false);
    // Index 3 puts the previous province straight after the location. It is the fourth province,
    // which is neither the start nor on the path ahead.
    army.items.insert(army.items.begin() + 3, {"prevprov", Int(input.provinces[3])});
    army.Add("movetime", Date(1836, "january", 4));
    // The path lists the provinces still to be entered, in order, without the one the army stands
    // in.
    army.Add("movement", Numbers({input.provinces[1], input.provinces[2]}));
    army.Add("division",
             LandDivision(input, input.capital + 6000, "4th " + Of(input) + "Division"));
    army.Add("dig_in", Num(0));
    return army;
}

// An army falling back from the second province to the capital.
Node RetreatingArmy(const CountryBlockInput& input)
{
    Node army =
        UnitHead(input.capital + 7000, "3rd " + Of(input) + "Army", input.provinces[1], false);
    army.Add("movetime", Date(1836, "january", 2));
    // The path is the capital alone, one step from where the army stands. The retreat flag marks
    // the move as a withdrawal, which MovingArmy's plain march does not have.
    army.Add("movement", Numbers({input.capital}));
    army.Add("retreat", Flag(true));
    army.Add("division",
             LandDivision(input, input.capital + 7000, "5th " + Of(input) + "Division"));
    army.Add("dig_in", Num(0));
    return army;
}

// Two armies side by side in a province of their own, to be merged and reorganised.
Node PairedArmy(const CountryBlockInput& input, int which)
{
    // With which 0 this is the 7th Army with the 10th Division, with which 1 the 8th Army with the
    // 11th. The "th" ending suits these four numbers but not, say, a which of 11, which would make
    // "21th".
    const int id = input.capital + 9300 + which;
    Node army = UnitHead(id, std::to_string(7 + which) + "th " + Of(input) + "Army",
                         input.provinces[3], false);
    army.Add("division",
             LandDivision(input, id, std::to_string(10 + which) + "th " + Of(input) + "Division"));
    army.Add("dig_in", Num(0));
    return army;
}

// An army at the capital that the neighbour commands.
Node LentArmy(const CountryBlockInput& input)
{
    Node army = UnitHead(input.capital + 9000, "6th " + Of(input) + "Army", input.capital, false);
    // The army still belongs to this country and stands in its block; the quoted tag names who
    // commands it. The caller makes sure the neighbour is not empty.
    army.Add("control", Quote(input.neighbour));
    army.Add("division",
             LandDivision(input, input.capital + 9000, "9th " + Of(input) + "Division"));
    army.Add("dig_in", Num(0));
    return army;
}

// A transport squadron, every key as the writer gives it.
Node NavalDivision(const CountryBlockInput& input, int id, const std::string& name)
{
    // Has no location, unlike a land division: the place comes from the fleet around it. The
    // attack values are all 0, while the transport capability is 4.
    Node division = List();
    division.Add("id", Raw(" type = 5297 id = " + std::to_string(id) + " "));
    division.Add("name", Quote(name));
    division.Add("type", Lit("steamer_transport"));
    division.Add("model", Int(0));
    division.Add("extra", Lit("none"));
    division.Add("strength", Num(100));
    division.Add("elan", Num(10));
    division.Add("max_elan", Num(10));
    division.Add("defaultorganisation", Num(30));
    division.Add("experience", Num(0));
    division.Add("culture", Lit(input.culture));
    division.Add("home", Int(input.capital));
    division.Add("quality", Lit("regular"));
    division.Add("reliability", Num(50));
    division.Add("maxspeed", Num(6));
    division.Add("supplyconsumption", Num(1));
    division.Add("detection", Num(1));
    division.Add("visibility", Num(1));
    division.Add("defense", Num(1));
    division.Add("gun_attack", Num(0));
    division.Add("torpedo_attack", Num(0));
    division.Add("shorebombardment", Num(0));
    division.Add("transportcapability", Num(4));
    division.Add("range", Num(10));
    division.Add("travelled", Num(0));
    return division;
}

// A fleet at sea beside the country with two armies aboard: one ready, one still being raised
// (aboard, it keeps its development; a country clears that of the armies it places itself).
Node Fleet(const CountryBlockInput& input)
{
    // The fleet lies in input.sea, where 0 means the country has no sea; CountryBlock then leaves
    // the fleet out.
    Node fleet = UnitHead(input.capital + 8000, "1st " + Of(input) + "Fleet", input.sea, false);
    fleet.Add("division",
              NavalDivision(input, input.capital + 8000, "1st " + Of(input) + "Squadron"));
    fleet.Add("port", Int(0));
    // Armies aboard have location 0, since they are nested in the fleet's own list and travel with
    // it. Their offsets 8100 and 8200 keep them clear of the fleet's 8000.
    Node aboard = UnitHead(input.capital + 8100, "4th " + Of(input) + "Army", 0, false);
    aboard.Add("division",
               LandDivision(input, input.capital + 8100, "6th " + Of(input) + "Division"));
    aboard.Add("dig_in", Num(0));
    // Add takes the army by value, so it must be complete by now; a statement added to it later
    // would not reach the fleet.
    fleet.Add("landunit", aboard);
    Node raised = UnitHead(input.capital + 8200, "5th " + Of(input) + "Army", 0, true);
    raised.Add("division",
               LandDivision(input, input.capital + 8200, "7th " + Of(input) + "Division"));
    raised.Add("dig_in", Num(0));
    fleet.Add("landunit", raised);
    return fleet;
}

// A cavalry division on order, ready in March.
Node Development(const CountryBlockInput& input)
{
    Node development = List();
    // Uses the shared counter's range instead of a plain capital offset. Orders take 3000 and 3100
    // above the base, the table's general the base itself, and the idle generals 10000 and more.
    development.Add(
        "id", Raw(" type = 4712 id = " + std::to_string(kSharedBase + 3000 + input.capital) + " "));
    development.Add("name", Quote("2nd " + Of(input) + "Division"));
    development.Add("type", Lit("cavalry"));
    development.Add("extra", Lit("none"));
    development.Add("progress", Num(0));
    development.Add("location", Int(input.capital));
    development.Add("model", Int(0));
    Node cost = List();
    cost.Add("cash", Num(120));
    cost.Add("manpower", Num(3));
    development.Add("cost", cost);
    development.Add("date", Date(1836, "march", 14));
    development.Add("culture", Lit(input.culture));
    development.Add("quality", Lit("reserve"));
    return development;
}

// An infantry division on order that was ready before the game began.
Node FinishedDevelopment(const CountryBlockInput& input)
{
    // Starts as a copy of the cavalry order and replaces five values by key, in place. The order
    // of the keys therefore stays that of Development, and cost, location and culture are shared
    // with it.
    Node development = Development(input);
    for (auto& item : development.items) {
        if (item.first == "id")
            item.second = Raw(
                " type = 4712 id = " + std::to_string(kSharedBase + 3100 + input.capital) + " ");
        else if (item.first == "name")
            item.second = Quote("12th " + Of(input) + "Division");
        else if (item.first == "type")
            item.second = Lit("infantry");
        else if (item.first == "date")
            item.second = Date(1835, "december", 20);
        else if (item.first == "quality")
            item.second = Lit("regular");
    }
    return development;
}

// Fills the nation's own values into a copy of the template. Each value is found by its default
// text, so a default changed in the template must be changed in the search text here as well.
std::string AIBlockBody(const SampleAI& ai, int war)
{
    std::string text = kAIBlock;
    auto set = [&text](const std::string& from, const std::string& to) {
        // Replaces the first match and does nothing at all when there is none. The search texts
        // therefore have to be exact, trailing space included, and long enough not to hit an
        // earlier passage.
        const size_t at = text.find(from);
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    };
    // The same three decimals as the template, which lets it make both the text to look for and
    // the one to put in.
    auto num = [](double value) { return Num(value).text; };
    set("@WAR@", std::to_string(war));
    const char* const land[4] = {"infantry", "cavalry", "dragoon", "irregular"};
    const char* const naval[4] = {"line", "fast", "submarine", "transport"};
    // These repeat the template's defaults. The search text is built from them, so infantry is
    // looked for as " infantry = 60.000 "; if the two differed, the nation's share would be
    // dropped without a word.
    const int landDefault[4] = {60, 30, 10, 0}, navalDefault[4] = {10, 30, 0, 60};
    // The leading space in the search keeps a key from matching the tail of a longer one.
    for (int i = 0; i < 4; ++i) {
        set(std::string(" ") + land[i] + " = " + num(landDefault[i]) + " ",
            std::string(" ") + land[i] + " = " + num(ai.land[i]) + " ");
        set(std::string(" ") + naval[i] + " = " + num(navalDefault[i]) + " ",
            std::string(" ") + naval[i] + " = " + num(ai.naval[i]) + " ");
    }
    set(" artillery = 20.000 ", " artillery = " + num(ai.artillery) + " ");
    set("desired_army_size = -1 ", "desired_army_size = " + std::to_string(ai.desiredArmy) + " ");
    set("fortress_pref = 1.000 ", "fortress_pref = " + num(ai.fortress) + " ");
    set("railroad_pref = 10.000 ", "railroad_pref = " + num(ai.railroad) + " ");
    set("colonize_pref = 2.000 ", "colonize_pref = " + num(ai.colonize) + " ");
    set("factory_pref = 7.000 ", "factory_pref = " + num(ai.factory) + " ");
    std::string targets = "{ } ";
    // Province 0 means no target and keeps the list empty. A target of 300 with weight 2 gives "{
    // 300 = 2.000 }".
    if (ai.railroadTarget != 0)
        targets = "{ " + std::to_string(ai.railroadTarget) + " = " + num(ai.railroadWeight) + " } ";
    set("railroad = { max = 5 target = { } } ",
        "railroad = { max = " + std::to_string(ai.railroadMax) + " target = " + targets + "} ");
    // Quoted when present, because it is a name and not a number; an empty name leaves an empty
    // list.
    const std::string primary = ai.colonyArea.empty() ? "{ } " : "{ \"" + ai.colonyArea + "\" } ";
    set("colony = { size = 0.000 primary = { } secondary = { } } ",
        "colony = { size = " + num(ai.colonySize) + " primary = " + primary + "secondary = { } } ");
    // With 0 the template's empty preference list stays as it is.
    if (ai.techPreference != 0)
        set("preference = { } ", "preference = { " + std::to_string(ai.techPreference) + " = " +
                                     num(ai.techWeight) + " } ");
    const char* const groups[5] = {"army", "navy", "commerce", "culture", "industry"};
    for (int i = 0; i < 5; ++i)
        set(std::string(" ") + groups[i] + " = 1.000 ",
            std::string(" ") + groups[i] + " = " + num(ai.techGroups[i]) + " ");
    // Puts five weights in place of the template's five ones. The key is part of the search text,
    // since the row of ones is the same for every reform.
    auto reform = [&](const char* key, const double(&weights)[5]) {
        std::string values = "{ ";
        for (double weight : weights)
            values += num(weight) + " ";
        set(std::string(key) + " = { 1.000 1.000 1.000 1.000 1.000 } ",
            std::string(key) + " = " + values + "} ");
    };
    // Only these three reforms take the nation's weights; the others keep 1.000 throughout.
    reform("voting_rights", ai.votingRights);
    reform("trade_unions", ai.tradeUnions);
    reform("health_care", ai.healthCare);
    // Doubles one factory's weight. The name must be a key of the template's list, written the
    // same way; another name matches nothing and changes nothing.
    if (!ai.favouredFactory.empty())
        set(" " + ai.favouredFactory + " = 1.000 ", " " + ai.favouredFactory + " = 2.000 ");
    // Goes in as it stands, so it must already be written as statements.
    if (!ai.localFlags.empty())
        set("flags = { } ", "flags = { " + ai.localFlags + " } ");
    // Writes a list of tags and whole numbers into an empty list of the template. An empty input
    // puts the same empty braces back, so no separate test is needed.
    auto countries = [&](const char* key, const std::vector<std::pair<std::string, int>>& list) {
        std::string values = "{ ";
        for (const auto& [tag, value] : list)
            values += tag + " = " + std::to_string(value) + " ";
        set(std::string(" ") + key + " = { } ", std::string(" ") + key + " = " + values + "} ");
    };
    countries("combat", ai.combat);
    countries("protect", ai.protect);
    countries("befriend", ai.befriend);
    std::string provinces = "{ ";
    for (const auto& [province, value] : ai.targets)
        provinces += std::to_string(province) + " = " + std::to_string(value) + " ";
    // The country's own list, not the admiral's or the invasion's.
    set("\n        target = { } ", "\n        target = " + provinces + "} ");
    // Returns the braces with the closing space, so the callers below add nothing after it when
    // the list ends a statement.
    auto values = [](const std::vector<std::pair<int, int>>& list) {
        std::string text = "{ ";
        for (const auto& [province, value] : list)
            text += std::to_string(province) + " = " + std::to_string(value) + " ";
        return text + "} ";
    };
    // Named with its outer key, because "target = { }" occurs several times in the template and
    // the bare words would hit the wrong one.
    if (!ai.admiralTargets.empty())
        set("admiral = { target = { } } ",
            "admiral = { target = " + values(ai.admiralTargets) + "} ");
    // Told apart by the indentation: twelve spaces after the line break for the invasion's list,
    // eight for the country's own. Reindenting the template would break both searches.
    if (!ai.invasionTargets.empty())
        set("\n            target = { } ", "\n            target = " + values(ai.invasionTargets));
    set("distrib_vs_ai = defensive ", "distrib_vs_ai = " + ai.distribVsAI + " ");
    set("distrib_vs_human = defensive ", "distrib_vs_human = " + ai.distribVsHuman + " ");
    countries("enemy_handicap", ai.enemyHandicaps);
    // Takes numbers with decimals, which the whole-number helper above cannot write.
    std::string stateValues = "{ ";
    for (const auto& [province, value] : ai.stateMultipliers)
        stateValues += std::to_string(province) + " = " + num(value) + " ";
    set(" state_multiplier = { } ", " state_multiplier = " + stateValues + "} ");
    std::string threats = "{ ";
    for (const auto& [tag, value] : ai.garrisonCountries)
        threats += tag + " = " + std::to_string(value) + " ";
    set("country_priorities = { } ", "country_priorities = " + threats + "} ");
    set("province_priorities = { } ", "province_priorities = " + values(ai.garrisonProvinces));
    std::string multipliers = "{ ";
    for (const auto& [province, value] : ai.areaMultipliers)
        multipliers += std::to_string(province) + " = " + num(value) + " ";
    set("area_multiplier = { } ", "area_multiplier = " + multipliers + "} ");
    set("peace = { ferocity = 1.000 quiet_factor = 1.000 } ",
        "peace = { ferocity = " + num(ai.ferocity) + " quiet_factor = " + num(ai.quietFactor) +
            " } ");
    // Cuts the opening brace and the closing "} ", three characters in all, because Raw puts the
    // braces back around the body and Write the space after it.
    return text.substr(1, text.size() - 3);
}

// Returns the whole block as text. The roll function must include both its bounds and stay within
// them, as several results are used directly as an index: roll(0, 4) picks one of five. Keep the
// statements in order; moving one that draws changes the country made from a given seed.
std::string CountryBlock(const CountryBlockInput& input, const std::function<int(int, int)>& roll)
{
    // Quarters are exact in a float, so every number reads back as written.
    auto quarters = [&](int low, int high) { return roll(low * 4, high * 4) / 4.0; };
    Node block = List();
    auto add = [&](const char* key, Node value) { block.Add(key, std::move(value)); };

    add("tag", Lit(input.tag));
    // The AI text goes in as one finished literal, so Write copies its line breaks unchanged
    // instead of laying it out again.
    add("ai", Raw(AIBlockBody(input.ai, input.aiWar)));
    add("religion", Lit(input.religion));
    Node culture = List();
    culture.Add("type", Quote(input.culture));
    add("culture", culture);
    // A treasury that carries the country through its first years with nobody at the helm.
    add("cash", Num(quarters(10000, 40000)));
    // The amount is drawn only when the first draw is 1, so a country without this entry uses one
    // draw less from here on.
    if (roll(0, 1) == 1)
        add("badboy", Num(quarters(1, 20)));
    add("war", Date(0, "january", 0));
    add("lastpeace", Date(1836, "january", 0));
    add("combatlosses", List());
    add("attritionlosses", List());
    add("disbandlosses", List());
    add("revolt", Num(0));
    add("revoltrisk", Int(roll(0, 5)));
    add("revoltriskdate", Date(0, "january", 0));
    // A few points in hand, some months' worth.
    add("research_points", Num(quarters(0, 10)));
    // Whole hundredths from 0.01 to 0.40, which three decimals hold exactly.
    add("literacy", Num(roll(1, 40) / 100.0));
    add("revanchism", Flag(false));
    add("separatism", Flag(false));
    add("national_trauma", Flag(roll(0, 3) == 0));
    add("mobilization", Int(0));
    add("mobilization_date", Date(0, "january", 0));
    add("establishment", Lit("traditional_academic"));
    // Drawn even when the input names a government, so that naming one does not shift the draws
    // that follow.
    const char* government = kGovernments[roll(0, 4)];
    add("government", Lit(input.government.empty() ? government : input.government.c_str()));
    add("executive_designation", Lit("hms_government"));
    add("party_system", Lit("two_party"));
    add("national_value", Lit("order"));
    add("voting_rights", Lit(input.votingRights.empty() ? "landed" : input.votingRights.c_str()));
    add("press_rights", Lit("censorship"));
    add("political_parties", Lit("right_to_ban"));
    add("trade_unions", Lit("none"));
    add("public_meetings", Flag(roll(0, 1) == 1));
    const int hours[5] = {0, 14, 12, 10, 8};
    add("maximum_workhours", Int(hours[roll(0, 4)]));
    // One draw for each reform, in this order; a reform added in the middle would change the
    // levels after it.
    for (const char* reform : {"minimum_wages", "safety_regulations", "health_care",
                               "unemployment_subsidies", "pension_funds"})
        add(reform, Lit(kLevels[roll(0, 4)]));
    add("minimum_colonization_life_rating", Num(0.3f));
    add("last_campaign_start", Date(1835, input.campaignMonth.c_str(), 1));
    add("minority_emigration", Num(input.minorityEmigration));
    for (const char* modifier :
         {"prestige_mod", "research_mod", "colonial_migration", "colony_creation_prestige_mod",
          "same_culture_prov_prestige_mod", "defense_spending_prestige_mod"})
        add(modifier, Num(1));
    add("social_anthropology", Flag(false));
    add("vote_on_ideology", Flag(true));
    Node research = List();
    // The drawn 0 to 4 is passed to PopResearchMod with the workforce's number; the key comes from
    // the same place in kWorkforceTokens, whose first ten entries must match that numbering.
    for (int w = 0; w < 10; ++w)
        research.Add(kWorkforceTokens[w], Num(PopResearchMod(w, roll(0, 4))));
    add("pop_research_mod", research);
    Node accounts = List();
    for (const char* account : {"education", "police", "social", "defense"})
        accounts.Add(account, Num(1));
    add("account_eff", accounts);
    Node chances = List();
    // The key is itself drawn, a number from 22000 to 22999; the chance is fixed at 1.5.
    chances.Add(std::to_string(roll(22000, 22999)), Num(1.5));
    add("event_chance", chances);
    add("rich", Num(0));
    add("middle", Num(0));
    add("poor", Num(0));
    Node deal = List();
    std::vector<Node> amounts;
    std::vector<int> sells;
    for (int good = 0; good < 49; ++good) {
        // The input's trade deal counts only if both lists have exactly 49 entries. Otherwise the
        // two are ignored together and every good gets an amount of 1000 and a sell mark of 1,
        // which also keeps the indexing below within bounds.
        const bool given = input.dealAmounts.size() == 49 && input.dealSell.size() == 49;
        amounts.push_back(Num(given ? input.dealAmounts[good] : 1000));
        sells.push_back(given ? input.dealSell[good] : 1);
    }
    deal.Add("amount", Values(amounts));
    deal.Add("sell", Numbers(sells));
    add("tradedeal", deal);
    // A loan of hundreds, as loans are repaid, and the ledger's interest on it: last year's 360
    // days of it, none booked in the new year or today yet.
    constexpr int kInterest = 10;
    constexpr double kLoanRate = 0.2;
    // A loan of 0, 900, 1800 or 2700. At a rate of 0.2 over 360 days, 900 costs 0.5 a day, and so
    // 180 for last year's entry in the ledger.
    const double loan = roll(0, 3) * 900;
    const double dayInterest = loan * kLoanRate / 360;
    Node ledger = List();
    // Makes one table of the ledger. The interest replaces entry 10 only in tables longer than
    // that: those of 13 hold expenses, while those of 8 hold income and ignore the argument.
    auto table = [&](int size, double interest) {
        std::vector<Node> values;
        for (int i = 0; i < size; ++i) {
            // Drawn before the interest takes its place, so each table uses as many draws as it
            // has entries.
            const double value = quarters(0, 500);
            values.push_back(Num(size > kInterest && i == kInterest ? interest : value));
        }
        return Values(values);
    };
    ledger.Add("income", table(8, 0));
    ledger.Add("expense", table(13, 0));
    ledger.Add("thismonthincome", table(8, 0));
    ledger.Add("thismonthexpense", table(13, 0));
    ledger.Add("lastyearincome", table(8, 0));
    // The one table with interest in it: 360 times the day's share. The other expense tables pass
    // 0 and thus clear the drawn value.
    ledger.Add("lastyearexpense", table(13, 360 * dayInterest));
    ledger.Add("lastmonthincome", Num(quarters(0, 500)));
    ledger.Add("lastmonthexpense", Num(quarters(0, 500)));
    add("ledger", ledger);
    add("loan", Num(loan));
    // Steps of 0.05 from 0 to 0.20.
    add("tariff", Num(roll(0, 4) / 20.0));
    for (const char* tax : {"richtax", "middletax", "poortax"})
        add(tax, Num(roll(1, 4) / 4.0));
    // Defence keeps its draw: the manpower a newcomer's first batch of divisions needs follows it.
    for (const char* share : {"education", "police", "social", "defense"}) {
        // The draw is made in either case and only then perhaps dropped, so a fixed spending
        // leaves later draws alone. A negative spending means that the input sets none.
        const double drawn = roll(0, 4) / 4.0;
        const bool set = input.spending >= 0 && std::string(share) != "defense";
        add(share, Num(set ? input.spending : drawn));
    }
    add("landmaintenance", Num(1));
    add("navalmaintenance", Num(1));
    add("railroad_level", Int(roll(0, 2)));
    add("fort_level", Int(1));
    add("railroad_cost_mod", Num(1));
    add("TA_to_hit", Num(0.66f));
    add("GA_to_hit", Num(0.66f));
    add("pop_growth_mod", Num(1));
    add("attrition_mod", Num(1));
    add("work_hour_eff", Num(1));
    add("poorstrata", Num(1));
    add("middlestrata", Num(1));
    add("richstrata", Num(1));
    add("bond_sale_mod", Num(1));
    add("tax_eff", Num(0.15f));
    add("tariff_eff", Num(0.27f));
    add("loan_interest_rate", Num(kLoanRate));
    for (const char* modifier : {"loan_repayment_eff", "capacity_cost_mod", "factory_cost_mod",
                                 "capitalist_bonus", "aristocrat_bonus"})
        add(modifier, Num(1));
    add("barrel_exploits", Num(0));
    add("infantry_exploits", Num(0));
    add("may_inc_capacity", Flag(true));
    add("may_dec_capacity", Flag(true));
    add("torpedo_attack", Flag(false));
    const double plurality = roll(0, 40) / 100.0; // a share: the day keeps it within 0 to 1
    // A negative value in the input asks for the drawn one; 0 is a real setting and is kept.
    add("plurality", Num(input.plurality < 0 ? plurality : input.plurality));
    add("state_bonds", Num(0));
    for (const char* modifier :
         {"education_modifier", "social_reform_cost_mod", "political_reform_cost_mod",
          "diplomatic_efficiency", "crime_fighting_eff"})
        add(modifier, Num(1));
    add("war_exhaustion", Num(0));
    for (const char* modifier :
         {"research_cost_app", "research_cost_theo", "research_time_app", "research_time_theo"})
        add(modifier, Num(1));
    add("capital", Int(input.landless ? 399 : input.capital));
    add("primitive", Flag(false));
    if (!input.satellite.empty())
        add("satellite", Quote(input.satellite));
    if (!input.dominion.empty())
        add("dominion", Quote(input.dominion));
    add("defeated", List());
    // Two idle generals whose names differ only in case, for the leader window's order.
    if (input.tag == "ENG") {
        const char* const names[2] = {"Arthur Vane", "ARTHUR VANE"};
        for (int i = 0; i < 2; ++i) {
            Node leader = List();
            // The two generals get numbers 3000 apart, at 10000 and 13000 above the shared base
            // plus the capital's number.
            leader.Add("id",
                       Raw(" type = 4712 id = " +
                           std::to_string(kSharedBase + 10000 + 3000 * i + input.capital) + " "));
            leader.Add("name", Quote(names[i]));
            // Picture numbers wrap at 22, and the + 1 keeps both off the portrait of the general
            // in the leader table: capital 300 gives that one 14 and these two 15 and 16.
            leader.Add("picture", Quote("generic" + std::to_string((input.capital + i + 1) % 22)));
            leader.Add("category", Lit("general"));
            leader.Add("personality", Lit("aggressive"));
            leader.Add("background", Lit("war_college"));
            leader.Add("date", Date(1836, "january", 0));
            leader.Add("deathdate", Date(1880, "march", 4));
            add("leader", leader);
        }
    }
    add("manpower", Num(quarters(0, 2000)));
    add("leadership", Num(quarters(0, 100)));
    add("clipper_convoy", Num(roll(0, 10)));
    add("steamer_convoy", Num(0));
    Node resources = List();
    // Goods are numbered from 1, so there is one slot more than goods and slot 0 stays unused.
    std::vector<double> stock(size_t(kGoodCount) + 1, 0);
    // If no good draws a stock, good 1 stays the largest and gets the 1000 added below.
    int largest = 1;
    for (int good = 1; good <= kGoodCount; ++good) {
        // One good in four has a stock on average, and its amount is drawn only then. Radio takes
        // part in the draws but cannot become the largest, as it is not written out and the raised
        // stock would be lost.
        stock[size_t(good)] = roll(0, 3) == 0 ? quarters(0, 900) : 0;
        if (good != kRadio && stock[size_t(good)] > stock[size_t(largest)])
            largest = good;
    }
    // The game starts each standing order at the stock: the largest stock stands above what
    // the market window's slider reaches.
    stock[size_t(largest)] += 1000;
    // A second pass, because the largest stock is known only after the last draw.
    for (int good = 1; good <= kGoodCount; ++good) {
        // No radio in a price block, which the base edition would stop on; drawn all the same.
        if (good != kRadio)
            resources.Add(kGoodTokens[good], Num(stock[size_t(good)]));
    }
    add("resources", resources);
    add("consumer", Num(0.4f));
    add("supply", Num(0.2f));
    add("research", Num(0.2f));
    add("production", Num(0.2f));
    add("transports", Num(roll(0, 20)));
    // Every type and brigade has its upgrade template; the infantry's adds defence.
    Node upgrade = List();
    for (const char* type : kDivisionTokens) {
        Node model = List();
        model.Add("cost", List());
        // A landless country gets the infantry template without the added defence; its cost list
        // is empty like the others.
        if (!input.landless && std::string(type) == "infantry")
            model.Add("defense", Num(1));
        upgrade.Add(type, model);
    }
    for (const char* brigade : kBrigadeTokens) {
        Node model = List();
        model.Add("cost", List());
        upgrade.Add(brigade, model);
    }
    add("upgrade", upgrade);
    Node models = List();
    for (const char* brigade : kBrigadeTokens)
        models.Add(brigade, Int(0));
    // A division type takes a list of models, here the single model 0, where a brigade above takes
    // a plain number.
    for (const char* division : kDivisionTokens)
        models.Add(division, Numbers({0}));
    add("models", models);
    // The types of the age. The draw once made for each ship type is still made, so that the
    // rest of the country stays as the seed made it.
    Node divisions = List();
    for (int type = 0; type < 25; ++type) {
        // The result is dropped on purpose; only the draw counts. Types 0 to 3 never had one.
        if (type >= 4)
            roll(0, 3);
        divisions.Add(kDivisionTokens[type], Flag(IsDivisionTypeOf1836(type)));
    }
    add("allowed_divisions", divisions);
    Node brigades = List();
    // The first three brigade tokens are allowed, so the order of kBrigadeTokens decides which
    // they are.
    for (int type = 0; type < 16; ++type)
        brigades.Add(kBrigadeTokens[type], Flag(type < 3));
    add("allowed_brigades", brigades);
    Node buildings = List();
    // Types below kProducerCount are allowed whatever the input says; a later type needs both the
    // input's flag and a place among the factories of 1836.
    for (int type = 0; type < 59; ++type)
        buildings.Add(
            kBuildingTokens[type],
            Flag(type < kProducerCount || (input.factoriesOf1836 && IsFactoryOf1836(type))));
    add("allowed_buildings", buildings);
    Node efficiencies = List();
    for (int type = 0; type < kBuildingCount; ++type)
        efficiencies.Add(kBuildingTokens[type], Num(1));
    add("building_efficiencies", efficiencies);
    Node spawn = List();
    for (const char* ideology : kIdeologyTokens)
        spawn.Add(ideology, Num(roll(0, 4) / 4.0));
    add("rebel_spawn_rate", spawn);
    add("prestige", Num(quarters(0, 200)));
    add("influence", Num(2));
    Node diplomacy = List();
    // Without a neighbour the list is still written, but empty, and the draw for the relation is
    // not made.
    if (!input.neighbour.empty()) {
        Node relation = List();
        relation.Add("tag", Lit(input.neighbour));
        // From -100 to 100 in steps of 2.5.
        relation.Add("value", Num(roll(-40, 40) * 2.5));
        relation.Add("frustration", Num(0));
        relation.Add("access", Flag(true));
        // Naval access and the guarantee are written only when they apply; a year of 0 or less
        // means no guarantee.
        if (input.neighbourNavalAccess)
            relation.Add("naval_access", Flag(true));
        if (input.guaranteedYear > 0)
            relation.Add("guaranteed", Date(input.guaranteedYear, "june", 0));
        diplomacy.Add("relation", relation);
    }
    add("diplomacy", diplomacy);
    // The first party in the input rules, or 0 if there is none. It also stays in the dormant list
    // on the next line, which is written whole.
    add("ruling_party", Int(input.parties.empty() ? 0 : input.parties.front()));
    add("dormant_parties", Numbers(input.parties));
    add("banned_parties", Numbers(input.bannedParties));
    for (const char* parties : {"slept_parties", "woken_parties", "double_voting_parties"})
        add(parties, List());
    add("ownedprovinces", Numbers(input.provinces));
    // Without a list of its own for control, the country controls just what it owns; an empty list
    // that is given is kept and means that it controls nothing.
    add("controlledprovinces", Numbers(input.controlled.value_or(input.provinces)));
    add("nationalprovinces", Numbers(input.provinces));
    add("techapps", Numbers(input.techapps));
    add("inventions", List());
    add("deactivate", List());
    // One "application" statement for each project, repeated under the same key. The number of the
    // project and that of its technology are separate identities, of types 4712 and 17.
    for (const SampleProject& project : input.projects) {
        Node node = List();
        node.Add("id", Raw(" type = 4712 id = " + std::to_string(project.id) + " "));
        node.Add("project", Raw(" type = 17 id = " + std::to_string(project.technology) + " "));
        node.Add("date", Date(project.year, project.month, 0));
        node.Add("cost", Int(project.cost));
        node.Add("progress", Num(project.progress));
        node.Add("status", Quote(project.ongoing ? "ongoing" : "halted"));
        add("application", node);
    }
    // A country without land gets no states, general, units, pool or orders, as these are tied to
    // its capital or provinces.
    if (!input.landless) {
        auto building = [](const SampleBuilding& b) {
            Node node = List();
            node.Add("type", Lit(b.type));
            node.Add("level", Int(b.level));
            node.Add("id", Raw(" type = 4712 id = " + std::to_string(b.id) + " "));
            node.Add("date", Date(b.year, b.month, 0));
            // Written only when true, so a running building has no such key at all.
            if (b.frozen)
                node.Add("frozen", Flag(true));
            node.Add("location", Int(b.location));
            return node;
        };
        for (const SampleState& state : input.states) {
            Node node = List();
            node.Add("name", Quote(state.name));
            node.Add("colony", Flag(state.colony));
            // The key is repeated for each province instead of holding a list, and the buildings
            // of the state do the same.
            for (int province : state.provinces)
                node.Add("province", Int(province));
            for (const SampleBuilding& factory : state.factories)
                node.Add("factory", building(factory));
            for (const SampleBuilding& rgo : state.rgos)
                node.Add("rgo", building(rgo));
            add("state", node);
        }
        Node leader = List();
        leader.Add("id",
                   Raw(" type = 4712 id = " + std::to_string(kSharedBase + input.capital) + " "));
        // Falls back to the tag, as in "SWE General", when the input names no general.
        leader.Add("name", Quote(input.general.empty() ? input.tag + " General" : input.general));
        leader.Add("picture", Quote("generic" + std::to_string(input.capital % 22)));
        leader.Add("category", Lit("general"));
        leader.Add("personality", Lit("aggressive"));
        leader.Add("background", Lit("war_college"));
        leader.Add("date", Date(1836, "january", 0));
        leader.Add("deathdate", Date(1870, "march", 4));
        Node table = List();
        table.Add("historicalleader", leader);
        add("leadertable", table);
        add("landunit", Army(input));
        // MovingArmy and RetreatingArmy index into the provinces, the first as far as the fourth
        // one; with fewer they would read past the end.
        if (input.provinces.size() >= 4) {
            add("landunit", MovingArmy(input));
            add("landunit", RetreatingArmy(input));
        }
        // One lent army in the sample: Germany's, under Sweden's command.
        if (input.tag == "GER" && !input.neighbour.empty())
            add("landunit", LentArmy(input));
        // Both armies stand in the fourth province, which needs the same test of the size again.
        if (input.tag == "ENG" && input.provinces.size() >= 4)
            for (int which = 0; which < 2; ++which)
                add("landunit", PairedArmy(input, which));
        if (input.sea != 0)
            add("navalunit", Fleet(input));
        add("landdivision", PoolDivision(input));
        add("landdivision", LaterPoolDivision(input));
        add("development", Development(input));
        add("development", FinishedDevelopment(input));
    } else {
        // The key is written even without a leader, so that landless countries have it too.
        add("leadertable", List());
    }
    add("diplomaticdates", List());
    add("wardates", List());

    std::string text = "country = ";
    // Nothing is written before this point, so the statements above may still be changed; the text
    // ends in "} " without a line break.
    Write(block, 0, text);
    return text;
}

} // namespace worldgen
