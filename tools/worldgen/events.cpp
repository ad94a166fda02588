/*
 * Supplies the sample world's events in two halves: the scripts, held as raw string literals, and
 * the texts shown for them, held as tables of key and text. EventFiles is the one place that pairs
 * each script with its path, and GrantedModels searches those same scripts, so the models it
 * reports follow from the commands themselves. EventStatements names the scripts to be read, and
 * one of them pulls in the inventions with an include of its own. The halves are tied together by
 * event number alone: an event added to a script needs its entries in EventTexts under the same
 * number. The script tables and the text tables are built on first use and shared from then on,
 * while GrantedModels searches the scripts afresh on each call.
 */
#include "worldgen/events.h"

#include <algorithm>
#include <regex>

namespace worldgen {

namespace {

// France answers a Swedish insult early in the first year (in the sample alone: its war would
// weigh on the full world's years), an election campaign, the chambers'
// later quarrels and the inventions. The events after the first year hold between them a
// command of every kind, so that each kind's effect line has its text.
constexpr char kHistory[] = R"(# The sample world's historical events.
event = {
    id = 5001
    country = FRA
    name = "EVENTNAME5001"
    desc = "EVENTDESC5001"
    date = { year = 1836 month = january day = 2 }
    deathdate = { year = 1837 month = january day = 2 }
    offset = 0
    trigger = {
        exists = FRA
        year = 1836
        flag = { name = sample_started value = 0 }
    }
    action_a = {
        name = "EVENTACT5001A"
        command = { type = treasury value = 50 }
        command = { type = relation which = ENG value = 20 }
        command = { type = war which = SWE }
        command = { type = add_division which = infantry where = -1 }
    }
    action_b = {
        name = "EVENTACT5001B"
        command = { type = prestige value = -5 }
        command = { type = treasury value = 100 }
    }
}

# The title names the area of the province the campaign visits.
event = {
    id = 4001
    campaign = yes
    name = "EVENTNAME4001"
    desc = "EVENTDESC4001"
    date = { year = 1836 month = january day = 0 }
    trigger = { year = 1836 }
    action_a = {
        ai_chance = 70
        command = { type = prestige value = 1 }
    }
    action_b = {
        ai_chance = 30
        command = { type = treasury value = 10 }
    }
}

# The chambers rewrite the charter.
event = {
    id = 5002
    country = FRA
    date = { year = 1838 month = march day = 0 }
    trigger = { exists = FRA }
    action_a = {
        command = { type = constitution which = 1 }
        command = { type = executive_designation which = 1 }
        command = { type = party_system which = 1 }
        command = { type = national_value which = 1 }
        command = { type = voting_rights which = 1 }
        command = { type = press_rights which = 1 }
        command = { type = political_parties which = 1 }
        command = { type = trade_unions which = 1 }
        command = { type = establishment which = 1 }
        command = { type = public_meetings value = yes }
        command = { type = civilized value = yes }
        command = { type = social_anthropology value = yes }
        command = { type = vote_on_ideology value = yes }
        command = { type = national_trauma value = yes }
        command = { type = separatism value = yes }
        command = { type = revanchism value = yes }
        command = { type = set_slavery value = yes }
        command = { type = hold_election }
        command = { type = force_ruling_party which = 2 }
        command = { type = plurality value = 0.05 }
    }
    action_b = {
        command = { type = public_meetings value = no }
        command = { type = civilized value = no }
        command = { type = social_anthropology value = no }
        command = { type = vote_on_ideology value = no }
        command = { type = national_trauma value = no }
        command = { type = separatism value = no }
        command = { type = revanchism value = no }
        command = { type = set_slavery value = no }
        command = { type = set_ruling_party which = 1 }
        command = { type = set_party_ideology which = 1 value = 2 }
        command = { type = set_party_policy which = 1 value = 3 }
        command = { type = ban_party which = 2 }
        command = { type = allow_party which = 2 }
        command = { type = sleep_party which = 3 }
        command = { type = wake_party which = 3 }
        command = { type = add_countryculture which = 2 }
        command = { type = remove_countryculture which = 3 }
        command = { type = set_religion which = 1 }
        command = { type = civil_war }
    }
}

# The silk workers of Lyon rise.
event = {
    id = 5003
    country = FRA
    date = { year = 1839 month = april day = 8 }
    trigger = { exists = FRA }
    action_a = {
        command = { type = maximum_workhours which = 12 }
        command = { type = minimum_wages which = 1 }
        command = { type = safety_regulations which = 1 }
        command = { type = health_care which = 1 }
        command = { type = unemployment_subsidies which = 1 }
        command = { type = pension_funds which = 1 }
        command = { type = strata_income_mod which = low value = 0.05 }
        command = { type = strata_income_mod which = middle value = 0.02 }
        command = { type = strata_income_mod which = rich value = -0.02 }
        command = { type = add_pop which = cultural_majority value = 2000 where = -1 }
        command = { type = pop_militancy which = cultural_minority value = -1 where = -1 }
        command = { type = pop_consciousness which = religious_majority value = 1 where = -1 }
        command = { type = pop_cash which = religious_minority value = 10 where = -1 }
        command = { type = pop_ideology which = cultural_majority value = 2 where = -1 }
        command = { type = pop_dominant_issue which = cultural_majority value = 3 where = -1 }
        command = { type = convert_pop_type which = 1 value = 2 when = 10 where = -1 }
        command = { type = pop_research_mod which = 1 value = 0.1 }
        command = { type = pop_change_income value = 0.1 }
        command = { type = education_modifier value = 0.1 }
        command = { type = literacy value = 0.02 }
    }
    action_b = {
        command = { type = add_pop which = cultural_minority value = -500 where = -1 }
        command = { type = pop_militancy which = 20 value = 2 where = -1 }
        command = { type = pop_consciousness which = 20 value = 1 where = -1 }
        command = { type = pop_cash which = 20 value = -5 where = -1 }
        command = { type = pop_ideology which = 20 value = 4 where = -1 }
        command = { type = pop_dominant_issue which = 20 value = 5 where = -1 }
        command = { type = unit_revolt which = -2 value = 2 }
        command = { type = unit_revolt which = -2 value = 1 where = 1 }
        command = { type = army_revolt which = -2 value = 1 }
        command = { type = rebel_spawn_rate which = 1 value = 0.1 }
        command = { type = life_sustainability which = -1 value = 1 }
        command = { type = life_sustainability which = -1 value = -1 when = 1 }
        command = { type = revoltrisk value = 2 which = 6 }
        command = { type = province_revoltrisk which = -1 value = 1 }
        command = { type = revolt where = -1 }
    }
}

# The kingdom's accounts.
event = {
    id = 5004
    country = FRA
    date = { year = 1840 month = may day = 0 }
    trigger = { exists = FRA }
    action_a = {
        command = { type = tax_eff value = 0.05 }
        command = { type = tariff_eff value = 0.05 }
        command = { type = bond_sale_mod value = 0.1 }
        command = { type = loan_interest_rate value = -0.01 }
        command = { type = loan_repayment_eff value = 0.1 }
        command = { type = capacity_cost_mod value = -0.1 }
        command = { type = factory_cost_mod value = -0.1 }
        command = { type = capitalist_bonus value = 0.1 }
        command = { type = aristocrat_bonus value = 0.1 }
        command = { type = work_hour_eff value = 0.05 }
        command = { type = railroad_cost_mod value = -0.1 }
        command = { type = social_reform_cost_mod value = -0.1 }
        command = { type = political_reform_cost_mod value = -0.1 }
        command = { type = diplomatic_efficiency value = 0.1 }
        command = { type = pop_growth_mod value = 0.01 }
        command = { type = may_inc_capacity }
        command = { type = may_dec_capacity }
        command = { type = account_eff which = 1 value = -0.1 }
        command = { type = production_modifier which = 20 value = 10 }
        command = { type = activate_building_type which = 20 }
        command = { type = gain_building which = -1 value = -2 }
        command = { type = gain_building which = -2 value = 59 }
        command = { type = resource which = 1 value = 100 }
        command = { type = resource_perc which = 2 value = 10 }
        command = { type = resource_type which = 3 where = -1 }
        command = { type = resource_value which = 1 value = 0.5 where = -1 }
        command = { type = increase_minimum_colonization_life_rating value = 1 }
    }
    action_b = {
        command = { type = treasury value = -100 }
        command = { type = terminate_loans }
        command = { type = remove_building which = -1 }
        command = { type = remove_corruption which = -1 }
        command = { type = crime_fighting_eff value = 5 }
        command = { type = fort_level value = 2 }
        command = { type = railroad_level value = 1 }
        command = { type = minority_emigration value = 1 }
        command = { type = prestige_mod value = 1 }
        command = { type = colonial_migration value = 1 }
        command = { type = colony_creation_prestige_mod value = 1 }
        command = { type = same_culture_prov_prestige_mod value = 1 }
        command = { type = defense_spending_prestige_mod value = 1 }
        command = { type = tech_prestige }
        command = { type = research_points value = 5 }
        command = { type = badboy value = -1 }
    }
}

# The army of Africa.
event = {
    id = 5005
    country = FRA
    date = { year = 1841 month = june day = 0 }
    trigger = { exists = FRA }
    action_a = {
        command = { type = manpowerpool value = 10 }
        command = { type = leadership value = 2 }
        command = { type = build_division which = cavalry }
        command = { type = add_division which = frigate }
        command = { type = new_model which = infantry value = 2 }
        command = { type = activate_division_type which = dragoon }
        command = { type = deactivate_division_type which = irregular }
        command = { type = activate_torpedo_attack }
        command = { type = gas_attack }
        command = { type = gas_protection }
        command = { type = shock_attack which = infantry value = 1 when = now }
        command = { type = fire_attack which = artillery value = 1 when = on_upgrade }
        command = { type = defense which = infantry value = 1 }
        command = { type = manpower which = cavalry value = -1 }
        command = { type = max_organization which = infantry value = 5 }
        command = { type = supplyconsumption which = infantry value = -5 }
        command = { type = max_elan which = dragoon value = 5 }
        command = { type = build_cost which = infantry value = -1 }
        command = { type = build_time which = infantry value = -5 }
        command = { type = speed which = cavalry value = 0.5 }
        command = { type = TA_to_hit value = 0.05 }
        command = { type = GA_to_hit value = 0.05 }
        command = { type = barrel_exploits value = 0.1 }
        command = { type = infantry_exploits value = 0.1 }
        command = { type = attrition_mod value = -0.1 }
    }
    action_b = {
        command = { type = gun_attack which = frigate value = 1 }
        command = { type = torpedo_attack which = commerce_raider value = 1 }
        command = { type = shore_bombardment which = manowar value = 1 }
        command = { type = range which = frigate value = 1 }
        command = { type = visibility which = frigate value = 1 }
        command = { type = detection which = frigate value = 0.5 }
        command = { type = transport_capacity which = clipper_transport value = 1 }
        command = { type = reliability which = steamer_transport value = 0.1 }
        command = { type = minesweeper which = frigate }
        command = { type = minelayer which = frigate }
        command = { type = set_leader_skill which = -1 value = 3 }
        command = { type = sleepleader which = -1 }
        command = { type = switch_allegiance which = SWE value = -1 }
        command = { type = delete_unit which = -1 }
        command = { type = convoy which = -2 value = -3 when = 31 }
        command = { type = vp value = 5 }
        command = { type = province_manpower which = -2 value = 1 }
        command = { type = mine which = -2 value = 1 }
        command = { type = population which = -2 value = 1000 }
    }
}

# The eastern question.
event = {
    id = 5006
    country = FRA
    date = { year = 1842 month = july day = 0 }
    trigger = { exists = FRA }
    action_a = {
        command = { type = alliance which = SWE value = 1 }
        command = { type = guarantee which = GER }
        command = { type = access which = GER }
        command = { type = make_satellite which = SWE }
        command = { type = make_dominion which = GER }
        command = { type = make_colony which = SWE }
        command = { type = coup_nation which = GER }
        command = { type = independence which = DAN }
        command = { type = relation which = -2 value = 10 }
        command = { type = relation which = -3 value = 5 }
        command = { type = addcore which = -1 }
        command = { type = capital which = -2 }
        command = { type = removecore which = -3 }
        command = { type = railroad which = -1 value = 1 }
        command = { type = land_fort which = -1 value = 1 }
        command = { type = canal where = -2 }
        command = { type = construct which = 0 where = -1 }
        command = { type = construct which = 1 where = -1 }
        command = { type = construct which = 2 where = -1 }
        command = { type = construct which = 3 where = -1 }
        command = { type = construct which = 4 where = -1 }
        command = { type = receiveprovince which = -3 }
        command = { type = receivestate which = -3 }
        command = { type = prov_owner_war which = -3 }
    }
    action_b = {
        command = { type = leave_alliance which = ENG }
        command = { type = leave_alliance }
        command = { type = break_guarantee which = GER }
        command = { type = end_access which = GER }
        command = { type = peace which = SWE value = 1 }
        command = { type = end_satellite }
        command = { type = end_dominion }
        command = { type = end_satellite_mastery which = SWE }
        command = { type = end_dominion_mastery which = GER }
        command = { type = neutrality }
        command = { type = country which = DAN }
        command = { type = inherit which = SWE }
        command = { type = surrender which = ENG }
        command = { type = secedeprovince which = ENG value = -2 }
        command = { type = secedestate which = ENG value = -2 }
        command = { type = control which = ENG value = -2 }
        command = { type = controlstate which = ENG value = -2 }
    }
}

# The academies and the court.
event = {
    id = 5007
    country = FRA
    date = { year = 1843 month = august day = 0 }
    trigger = { exists = FRA }
    action_a = {
        command = { type = trigger which = 5003 }
        command = { type = sleepevent which = 3001 }
        command = { type = event_chance which = 3001 value = 10 }
        command = { type = gain_tech which = -1 }
        command = { type = start_research which = 3002 }
        command = { type = prio_research which = 3002 }
        command = { type = deactivate which = 1002 }
        command = { type = research_cost value = -5 }
        command = { type = research_time value = -5 }
        command = { type = research_pos_offset which = 1 value = 0.1 }
        command = { type = research_neg_offset which = 1 value = -0.1 }
        command = { type = setflag which = charter_kept value = 1 }
        command = { type = incflag which = charter_kept }
        command = { type = local_setflag which = royal_favour value = 3 }
        command = { type = local_incflag which = royal_favour }
    }
    action_b = {
        command = { type = clrflag which = charter_kept }
        command = { type = local_clrflag which = royal_favour }
        command = { type = flagname which = _republic }
        command = { type = ai which = "ai\FRA.ai" }
        command = { type = change_ai_chance }
        command = { type = leader which = 1 }
        command = { type = wakeleader which = 1 }
        command = { type = resistance }
    }
}

include = "db\events\sample_inventions.txt"
)";

// The two inventions share the same date and the same trigger, so only their numbers set them
// apart: 1201 falls above the bound of 1000 that the script's first lines speak of, and 901 below
// it. Renumbering either across that bound would leave one of the two cases without a sample. The
// literal is raw, so its quotes and line breaks are taken as they stand, and it ends at the first
// closing parenthesis directly followed by a double quote. That pair must therefore not occur
// inside the script.
constexpr char kInventions[] =
    R"(# Inventions: those numbered above 1000 come as soon as their trigger holds, the others by
# the age of their date.
event = {
    id = 1201
    invention = yes
    date = { year = 1836 month = january day = 0 }
    trigger = { year = 1836 }
    action_a = {
        command = { type = prestige value = 1 }
    }
}

event = {
    id = 901
    invention = yes
    date = { year = 1836 month = january day = 0 }
    trigger = { year = 1836 }
    action_a = {
        command = { type = research_points value = 5 }
    }
}
)";

// A random event, and the four events that a country's month fires by number.
constexpr char kRandom[] = R"(# Random events.
event = {
    id = 3001
    random = yes
    trigger = { year = 1836 }
    action_a = {
        command = { type = prestige value = 2 }
    }
    action_b = {
        command = { type = prestige value = -2 }
    }
}

# Immoral business.
event = {
    id = 23000
    random = yes
    trigger = { year = 1836 }
    action_a = {
        command = { type = prestige value = -1 }
    }
}

# Anarchic bombthrowers: fired without a look at its trigger.
event = {
    id = 22023
    random = yes
    action_a = {
        command = { type = prestige value = -2 }
    }
}

# Citizen guards.
event = {
    id = 22024
    random = yes
    trigger = { year = 1836 }
    action_a = {
        command = { type = prestige value = 1 }
    }
}

# The state and the market: rarer the more the state runs the economy.
event = {
    id = 23071
    random = yes
    trigger = { year = 1836 }
    action_a = {
        command = { type = treasury value = 20 }
    }
    action_b = {
        command = { type = prestige value = 1 }
    }
}
)";

} // namespace

// Pairs each script's path with its whole text, path first. The scripts depend on one another by
// number, so they belong together: event 5007 in the history puts event 3001 to sleep and changes
// its chance, and that event stands in the random script. Removing or renumbering an event here
// means looking for its number in the commands of the other scripts too. GrantedModels walks this
// list, so a script added here is searched for model grants without further change.
const std::vector<std::pair<std::string, std::string>>& EventFiles()
{
    // Built once, on the first call, when each character array is copied into a string of its own.
    // The paths are written with forward slashes, while the scripts and EventStatements name the
    // same files with backslashes. The two spellings have to stay in step by hand: renaming the
    // inventions' file, for instance, takes a change here and another in the include line that
    // ends the history script.
    static const std::vector<std::pair<std::string, std::string>> files = {
        {"db/events/sample_history.txt", kHistory},
        {"db/events/sample_inventions.txt", kInventions},
        {"db/events/sample_random.txt", kRandom},
    };
    // The reference stays good for the rest of the program, because the list is a static that is
    // never changed after it is built. GrantedModels relies on this: its matches point into these
    // strings rather than into copies.
    return files;
}

// Finds, for each division type, the highest model that a new_model command in the scripts gives.
// It cuts every script into its command blocks, keeps those of type new_model, and takes the type
// from "which" and the model from "value". The search goes by text alone, so the event's date and
// trigger play no part, and action_a and action_b count alike. With the present scripts the one
// such command is in event 5005, "which = infantry value = 2", so the result is a single entry,
// infantry with 2.
std::map<std::string, int> GrantedModels()
{
    // Matches one whole command and captures what stands between its braces. For the grant in
    // event 5005 the capture is " type = new_model which = infantry value = 2 ", with the blanks
    // at both ends. The capture stops at the first closing brace, so a command must hold no inner
    // braces, or its later fields would be cut off. The single blanks around the equals sign are
    // part of the pattern: a command written as "command={" would not be found. The patterns are
    // static because compiling a regex is costly next to using it.
    static const std::regex command(R"(command = \{([^}]*)\})");
    // The word boundary at the end keeps out longer type names that merely begin the same way. An
    // underscore counts as a word character, so a type such as new_model_cost would not match,
    // while new_model followed by a blank does.
    static const std::regex grant(R"(type = new_model\b)");
    // Takes a plain word of letters, digits and underscores, so names such as clipper_transport
    // come out whole. A minus sign or a quote is not a word character: "which = -1" gives no match
    // at all, and a grant written that way would be passed over rather than entered under a wrong
    // name.
    static const std::regex which(R"(which = (\w+))");
    // Takes a whole number with an optional minus sign. A fraction is cut at its point, so "value
    // = 0.5" would be read as 0. Model numbers therefore have to be written as whole numbers, as
    // they are in event 5005.
    static const std::regex value(R"(value = (-?\d+))");
    // Keyed by the division type as the script spells it, in lower case, and not by a text key
    // such as NAME_INFANTRY. Two spellings of one type would make two entries.
    std::map<std::string, int> highest;
    // One map serves all the scripts, so a grant in a later file can raise what an earlier one
    // set, and the order of the files has no bearing on the result. The inventions and the random
    // events are searched as well, though at present neither holds a grant.
    for (const auto& [path, text] : EventFiles()) {
        // A default-constructed iterator marks the end, so a script without commands ends the loop
        // at once. The iterator goes from left to right and resumes behind the last match, so each
        // command is seen once. It keeps pointers to both the text and the pattern, and both must
        // outlive the loop. They do, since the list of files and the regex are static.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), command);
             it != std::sregex_iterator(); ++it) {
            // Confining the later searches to one command keeps its fields from being mixed with a
            // neighbour's. Searched in the whole script, a grant without a value would pick up the
            // value of some other command. The copy also needs a name: the match results below
            // point into this string, so it has to live as long as they do, and regex_search
            // refuses to fill match results from a temporary string.
            const std::string fields = (*it)[1];
            // Both hold positions inside the fields string and no text of their own, so they are
            // of use only within this turn of the loop. In each, element 0 is the whole match,
            // such as "which = infantry", and element 1 the captured part, "infantry".
            std::smatch type, model;
            // The test for the type comes first because most commands fail it, and the other two
            // searches are then skipped. The fields are looked for separately, so "value" may
            // stand before "which" without changing the result. A grant that lacks either one, or
            // writes it in a form the patterns do not take, is left out silently. Past this test
            // both captures are certain to be filled, which the two lines below need.
            if (!std::regex_search(fields, grant) || !std::regex_search(fields, type, which) ||
                !std::regex_search(fields, model, value))
                continue;
            // Enters the type with 0 at its first grant and leaves an existing entry alone, so
            // that a second grant compares with the first instead of wiping it out. The reference
            // points at the number inside the map and stays valid when other types are added
            // later. Since the count starts at 0, a type whose grants were all negative would
            // still appear, with 0.
            int& most = highest.try_emplace(type[1], 0).first->second;
            // Keeps the larger number whatever the order of the grants. For infantry the entry
            // starts at 0 and the grant of 2 raises it to 2; a further grant of 1 would leave it
            // at 2, and one of 4 would raise it to 4. The pattern has already made sure that there
            // are digits to convert, so the one way for stoi to throw is a number too large for an
            // int.
            most = std::max(most, std::stoi(model[1]));
        }
    }
    // A type that no command grants is missing from the map, which is not the same as an entry of
    // 0, so a caller has to allow for a name that is not found. The map is the caller's own and
    // may be changed freely without touching the scripts or a later call's result.
    return highest;
}

// Names two of the three scripts that EventFiles lists. The inventions are left out on purpose,
// since the history script ends with an include of their file and a statement here would name it a
// second time. A new script therefore needs an entry in EventFiles and, besides that, either a
// statement here or an include in a script that is already named.
std::string EventStatements()
{
    // Each doubled backslash stands for a single one in the result, so the first line reads event
    // = "db\events\sample_history.txt". The raw literals above write the same kind of path with
    // one backslash, because nothing is escaped there. Both lines end in a line break, the last
    // one too, so text put after them starts on a line of its own.
    return "event = \"db\\events\\sample_history.txt\"\n"
           "event = \"db\\events\\sample_random.txt\"\n";
}

// Gives the titles, descriptions and button texts, with keys made of a fixed word and the event's
// number: EVENTNAME, EVENTDESC and EVENTACT, the last followed by A or B for the action. Events
// 5001 and 4001 spell out their title and description keys in the script, and 5001 its button keys
// too. Events 5002 to 5007 give no keys at all, so the number in the key is all that links them to
// these entries. The first two entries belong to no single event and are formats whose %s places
// are filled in order.
const std::vector<TextEntry>& EventTexts()
{
    // The history line gets the date, the button's text and the title; the campaign's title
    // the area's name.
    static const std::vector<TextEntry> texts = {
        {"EVENT_SELECTION", "%s : We chose \"%s\" (%s)"},
        {"EVENT_SIMPLE", "%s : %s"},
        {"EVENTNAME5001", "An insult from Stockholm"},
        {"EVENTDESC5001", "Sweden's envoy has mocked the King before the chambers."},
        {"EVENTACT5001A", "Demand satisfaction by arms"},
        {"EVENTACT5001B", "Let it pass"},
        {"EVENTNAME5002", "The charter revised"},
        {"EVENTDESC5002", "The chambers of France quarrel over the charter of the kingdom."},
        {"EVENTACT5002A", "Open the chambers"},
        {"EVENTACT5002B", "Close the ranks"},
        {"EVENTNAME5003", "The silk workers of Lyon"},
        {"EVENTDESC5003", "The weavers of Lyon have downed their looms and taken to the streets."},
        {"EVENTACT5003A", "Hear their grievances"},
        {"EVENTACT5003B", "Send in the troops"},
        {"EVENTNAME5004", "The kingdom's accounts"},
        {"EVENTDESC5004", "The minister of finance lays the budget before the chambers."},
        {"EVENTACT5004A", "Spend to grow rich"},
        {"EVENTACT5004B", "Balance the books"},
        {"EVENTNAME5005", "The army of Africa"},
        {"EVENTDESC5005", "The marshals ask for new regiments and the admirals for new ships."},
        {"EVENTACT5005A", "Strengthen the army"},
        {"EVENTACT5005B", "Strengthen the fleet"},
        {"EVENTNAME5006", "The eastern question"},
        {"EVENTDESC5006", "The powers of Europe take sides, and Paris must choose its friends."},
        {"EVENTACT5006A", "Seek friends abroad"},
        {"EVENTACT5006B", "Stand alone"},
        {"EVENTNAME5007", "The academies and the court"},
        {"EVENTDESC5007", "Savants and courtiers both seek the King's favour."},
        {"EVENTACT5007A", "Favour the savants"},
        {"EVENTACT5007B", "Favour the court"},
        {"EVENTNAME4001", "Campaigning in %s"},
        {"EVENTDESC4001", "The candidates tour the country, promising much."},
        {"EVENTACT4001A", "Speak of glory"},
        {"EVENTACT4001B", "Speak of thrift"},
        {"EVENTNAME1201", "The steam press"},
        {"EVENTDESC1201", "A press driven by steam prints faster than ever."},
        {"EVENTACT1201A", "Splendid"},
        {"EVENTNAME901", "A better plough"},
        {"EVENTDESC901", "Our farmers try a plough of iron."},
        {"EVENTACT901A", "Splendid"},
        {"EVENTNAME3001", "A comet"},
        {"EVENTDESC3001", "A comet is seen over the capital, and the people take it for an omen."},
        {"EVENTACT3001A", "A sign of greatness"},
        {"EVENTACT3001B", "A sign of ruin"},
        {"EVENTNAME23000", "Immoral business"},
        {"EVENTDESC23000", "Gambling dens and worse flourish in our cities."},
        {"EVENTACT23000A", "Shameful"},
        {"EVENTNAME22023", "Bombthrowers"},
        {"EVENTDESC22023", "Anarchists have thrown a bomb at a minister's carriage."},
        {"EVENTACT22023A", "Hunt them down"},
        {"EVENTNAME22024", "Citizen guards"},
        {"EVENTDESC22024", "Citizens patrol the streets to keep the peace."},
        {"EVENTACT22024A", "Well done"},
        {"EVENTNAME23071", "The state and the market"},
        {"EVENTDESC23071", "Merchants ask that the state keep out of their affairs."},
        {"EVENTACT23071A", "Let them trade"},
        {"EVENTACT23071B", "The state knows best"},
    };
    // Each event in the three scripts has its title, its description and one button text for each
    // action it offers. Event 23071 has action_a and action_b and so four entries, while event
    // 22023 has action_a alone and so three. Giving an event a second action calls for a button
    // text ending in B here. A percent sign in these texts marks a place to be filled, as in the
    // campaign's title, so it should not be used as an ordinary character in them.
    return texts;
}

// Holds the lines that describe what a command does, together with the words put into them. In the
// formats, the number, order and kind of the places are fixed by the code that fills them, while
// the words around them are free. "%s goes to %s" can be reworded, but its two names cannot change
// places, and a %d cannot become a %s. A percent sign that is to be shown is written twice:
// "Literacy: %s%.1f%%" filled with "+" and 2.0 reads "Literacy: +2.0%".
const std::vector<TextEntry>& EffectTexts()
{
    // Each format is filled in the order its command's description gives: "%s%d" is a sign and
    // a whole number, "%s" a name, "%.1f" a number with its fraction.
    static const std::vector<TextEntry> texts = {
        {"EE_MANPOWER", "Manpower: %s%d"},
        {"EE_VP", "Victory points: %s%d"},
        {"EE_PRESTIGE", "Prestige: %s%d"},
        {"EE_LEADERSHIP", "Leadership: %s%d"},
        {"EE_CASH", "Treasury: %s%d"},
        {"EE_POP", "Population of %s: %s%d"},
        {"EE_P_MAN", "Manpower of %s: %s%d"},
        {"EE_P_MINE", "Mines of %s: %s%d"},
        {"EE_P_RR", "Revolt risk in %s: %s%d"},
        {"EE_TAG", "We become %s"},
        {"EE_WAR", "War with %s"},
        {"EE_INDY", "%s becomes independent"},
        {"EE_PEACE", "Peace with %s"},
        {"EE_ACCESS", "Military access through %s"},
        {"EE_MAKE_SATELLITE", "%s becomes our satellite"},
        {"EE_MAKE_DOMINION", "%s becomes our dominion"},
        {"EE_COUP_NATION", "A coup in %s"},
        {"EE_BREAK_GUARANTEE", "We no longer guarantee %s"},
        {"EE_MAKE_COLONY", "%s becomes our colony"},
        {"EE_GUARANTEE_INDEPENDENCE", "We guarantee the independence of %s"},
        {"EE_END_SATELLITE_MASTERY", "%s is no longer our satellite"},
        {"EE_END_DOMINION_MASTERY", "%s is no longer our dominion"},
        {"EE_END_ACCESS", "%s no longer grants us military access"},
        {"EE_LEAVE_ALLIANCE", "We leave our alliance with %s"},
        {"EE_ALL", "An alliance with %s"},
        {"EE_INHERIT", "We inherit %s"},
        {"EE_SURRENDER", "We submit to %s"},
        {"EE_CIVIL_WAR", "Civil war breaks out"},
        {"EE_ELECTION", "Elections are held"},
        {"EE_NEUTRALITY", "We declare our neutrality"},
        {"EE_ACTIVATE_TORPEDO_ATTACK", "Our ships may fire torpedoes"},
        {"EE_GAS_ATTACK", "Our armies may attack with gas"},
        {"EE_GAS_PROTECTION", "Our armies are protected against gas"},
        {"EE_MAY_INC_CAPACITY", "Factories may grow"},
        {"EE_MAY_DEC_CAPACITY", "Factories may shrink"},
        {"EE_TERMINATE_LOANS", "Our loans are annulled"},
        {"EE_END_SATELLITE", "We are no longer a satellite"},
        {"EE_END_DOMINION", "We are no longer a dominion"},
        {"EE_LEAVE_ALLIANCES", "We leave all our alliances"},
        {"EE_NO_EFFECT", "No effect"},
        {"EE_SET_CIVILIZED_YES", "We count among the civilized nations"},
        {"EE_SET_CIVILIZED_NO", "We no longer count among the civilized nations"},
        {"EE_PUBLIC_MEETINGS_YES", "Public meetings are allowed"},
        {"EE_PUBLIC_MEETINGS_NO", "Public meetings are forbidden"},
        {"EE_SOCIAL_ANTHROPOLOGY_DEC", "Social anthropology: assimilation slows"},
        {"EE_SOCIAL_ANTHROPOLOGY_INC", "Social anthropology: assimilation quickens"},
        {"EE_VOTE_ON_IDEOLOGY", "Voters choose by ideology"},
        {"EE_VOTE_ON_DOMINANT_ISSUE", "Voters choose by their dominant issue"},
        {"EE_NATIONAL_TRAUMA_ON", "The nation suffers a trauma"},
        {"EE_NATIONAL_TRAUMA_OFF", "The nation's trauma heals"},
        {"EE_SEPARATISM_ON", "Separatism stirs"},
        {"EE_SEPARATISM_OFF", "Separatism fades"},
        {"EE_REVANCHISM_ON", "The nation longs for revenge"},
        {"EE_REVANCHISM_OFF", "The nation forgets its revenge"},
        {"EE_SET_SLAVERY_YES", "Slavery is allowed"},
        {"EE_SET_SLAVERY_NO", "Slavery is abolished"},
        {"EE_RAILROAD_COST_MOD", "Railroad cost: %s%d"},
        {"EE_TA_TO_HIT", "Torpedo hits: %s%d"},
        {"EE_GA_TO_HIT", "Gun hits: %s%d"},
        {"EE_WORK_HOUR_EFF", "Working hours' efficiency: %s%d"},
        {"EE_BARREL_EXPLOITS2", "Barrel exploits: %s%d"},
        {"EE_INFANTRY_EXPLOITS", "Infantry exploits: %s%d"},
        {"EE_BOND_SALE_MOD", "Bond sales: %s%d"},
        {"EE_TAX_EFF", "Tax efficiency: %s%d"},
        {"EE_TARIFF_EFF", "Tariff efficiency: %s%d"},
        {"EE_LOAN_INTEREST_RATE", "Loan interest: %s%d"},
        {"EE_LOAN_REPAYMENT_EFF", "Loan repayment: %s%d"},
        {"EE_CAPACITY_COST_MOD", "Capacity cost: %s%d"},
        {"EE_BUILDING_COST_MOD", "Factory cost: %s%d"},
        {"EE_CAPITALIST_BONUS", "Capitalists' bonus: %s%d"},
        {"EE_ARISTOCRAT_BONUS", "Aristocrats' bonus: %s%d"},
        {"EE_EDUCATION_MOD", "Education: %s%d"},
        {"EE_SOCIAL_REFORM_COST_MOD", "Social reform cost: %s%d"},
        {"EE_POLITICAL_REFORM_COST_MOD", "Political reform cost: %s%d"},
        {"EE_PLURALITY", "Plurality: %s%d"},
        {"EE_DIPLOMATIC_EFFICIENCY", "Diplomatic efficiency: %s%d"},
        {"EE_POP_GROWTH_MOD", "Population growth: %s%.2f"},
        {"EE_ATTRITION_MOD", "Attrition: %s%.2f"},
        {"EE_CRIME_FIGHTING_EFF", "Crime fighting: %d"},
        {"EE_FORT_LEVEL", "Fort level: %d"},
        {"EE_RAILROAD_LEVEL", "Railroad level: %d"},
        {"EE_MINORITY_EMIGRATION", "Minority emigration: %d"},
        {"EE_PRESTIGE_MOD", "Prestige gains: %d"},
        {"EE_COLONIAL_MIGRATION", "Colonial migration: %d"},
        {"EE_COLONY_CREATION_PRESTIGE_MOD", "Prestige from new colonies: %d"},
        {"EE_SAME_CULTURE_PROV_PRESTIGE_MOD", "Prestige from provinces of our culture: %d"},
        {"EE_DEFENSE_SPENDING_PRESTIGE_MOD", "Prestige from defence spending: %d"},
        {"EE_TECH_PRESTIGE", "Prestige: %d"},
        {"EE_RESEARCH_POINTS", "Research points: %d"},
        {"EE_BADBOY", "Infamy: %d"},
        {"EE_LIFE_RATING", "Colonies need a life rating of %.1f"},
        {"EE_BASE", "Pop income: %.2f"},
        {"EE_INTELLECTUAL_ESTABLISHMENT", "Intellectual establishment: %s"},
        {"EE_GOVERNMENT", "Government: %s"},
        {"EE_EXECUTIVE_DESIGNATION", "Executive: %s"},
        {"EE_PARTY_SYSTEM", "Party system: %s"},
        {"EE_NATIONAL_VALUE", "National value: %s"},
        {"EE_VOTING_RIGHTS", "Voting rights: %s"},
        {"EE_PRESS_RIGHTS", "Press rights: %s"},
        {"EE_POLITICAL_PARTIES", "Political parties: %s"},
        {"EE_TRADE_UNIONS", "Trade unions: %s"},
        {"EE_MAX_WORKHOURS", "Working hours: %s"},
        {"EE_MIN_WAGES", "Minimum wages: %s"},
        {"EE_SAFETY_REGULATIONS", "Safety regulations: %s"},
        {"EE_HEALTH_CARE", "Health care: %s"},
        {"EE_UNEMPLOYMENT_SUBSIDIES", "Unemployment subsidies: %s"},
        {"EE_PENSION_FUNDS", "Pension funds: %s"},
        {"EE_ADD_CULTURE", "%s becomes an accepted culture"},
        {"EE_REMOVE_CULTURE", "%s is no longer an accepted culture"},
        {"EE_SET_RELIGION", "Our religion becomes %s"},
        {"EE_ACTIVATE_BUILDING", "We may build the %s"},
        {"EE_BUILD_DIVISION", "A division of %s is raised"},
        {"EE_N_REVOLT", "A revolt in %s"},
        {"EE_CAPITAL", "%s becomes our capital"},
        {"EE_ADDCORE", "%s becomes a core province"},
        {"EE_REMCORE", "%s is no longer a core province"},
        {"EE_CANAL", "A canal is dug in %s"},
        {"EE_SLEADER", "%s retires"},
        {"EE_LEADER_SKILL", "%s: skill %d"},
        {"EE_SET_RULING_PARTY", "%s comes to power"},
        {"EE_SET_PARTY_IDEOLOGY", "%s turns %s"},
        {"EE_SET_PARTY_POLICY", "%s adopts %s"},
        {"EE_BAN_PARTY", "%s is banned"},
        {"EE_ALLOW_PARTY", "%s is allowed"},
        {"EE_SLEEP_PARTY", "%s falls silent"},
        {"EE_WAKE_PARTY", "%s speaks again"},
        {"EE_GAIN_TECH", "We learn %s"},
        {"EE_START_RESEARCH", "We start to research %s"},
        {"EE_PRIO_RESEARCH", "The research of %s comes first"},
        {"EE_EVENT_CHANCE", "Chance of %s: %s%d"},
        {"EE_SHOCK_ATTACK", "shock attack"},
        {"EE_FIRE_ATTACK", "fire attack"},
        {"EE_DEFENSE", "defence"},
        {"EE_REQ_MANPOWER", "manpower needed"},
        {"EE_GUN_ATTACK", "gun attack"},
        {"EE_TORPEDO_ATTACK", "torpedo attack"},
        {"EE_SHORE_BOMBARDMENT", "shore bombardment"},
        {"EE_RANGE", "range"},
        {"EE_VISIBILITY", "visibility"},
        {"EE_TRANSPORT_CAPACITY", "transport capacity"},
        {"EE_MAX_ORG", "organisation"},
        {"BINFO_SU", "supply consumption"},
        {"EE_MAX_ELAN", "elan"},
        {"EE_BUILD_COST", "building cost"},
        {"EE_BUILD_TIME", "building time"},
        {"EE_SPEED", "speed"},
        {"EE_RELIABILITY", "reliability"},
        {"EE_SURFACE_DETECTION", "surface detection"},
        {"EE_MINE_SWEEPER", "Sweeps mines"},
        {"EE_MINE_LAYER", "Lays mines"},
        {"EE_ACTIVATE_UNIT_TYPE", "May be raised"},
        {"EE_DEACTIVATE_UNIT_TYPE", "May no longer be raised"},
        {"T_IC", "IC"},
        {"T_DAYS", "days"},
        {"TE_NOW", "at once"},
        {"TE_ON_UPGRADE", "on upgrade"},
        {"EE_RESEARCH_COST", "Research cost"},
        {"EE_RESEARCH_TIME", "Research time"},
        {"EE_DEACTIVATE_TECH", "No longer available"},
        {"EE_RRISK", "Revolt risk: %s%d for %d months"},
        {"EE_RELATION", "Relations with %s: %s%d"},
        {"EE_REL_DEPS", "our satellites and dominions"},
        {"EE_REL_GPS", "the great powers"},
        {"EE_TRIGGER", "Leads to %s."},
        {"EE_SECEDE", "%s goes to %s"},
        {"EE_GIVE_CONTROL", "%s is placed under the control of %s"},
        {"EE_RECEIVE_PROVINCE", "We receive %s from %s"},
        {"EE_SECEDE_STATE", "%s is ceded to %s"},
        {"EE_INFRA", "Infrastructure of %s: %d"},
        {"EE_LAND_FORT", "Land fort of %s: %d"},
        {"EE_N_CONVOY", "A convoy of %s from %s to %s"},
        {"RESOURCE_OIL", "oil"},
        {"RESOURCE_STEEL", "steel"},
        {"RESOURCE_COAL", "coal"},
        {"RESOURCE_RUBBER", "rubber"},
        {"RESOURCE_SUPPLIES", "supplies"},
        {"EE_ADD_POP", "%.0f %s settle in %s"},
        {"EE_REMOVE_POP", "%.0f %s leave %s"},
        {"CULTURAL_MAJORITY", "people of the majority culture"},
        {"CULTURAL_MINORITY", "people of minority cultures"},
        {"RELIGIOUS_MAJORITY", "people of the majority religion"},
        {"RELIGIOUS_MINORITY", "people of minority religions"},
        {"EE_SWITCH_ALLEGIANCE", "%s goes over to %s"},
        {"EE_DELETE_UNIT", "%s is disbanded"},
        {"EE_GAIN_BUILDING", "Corruption: a %s in %s"},
        {"EE_GAIN_BUILDING2", "A %s is built in %s"},
        {"EE_REMOVE_BUILDING2", "The %s of %s closes"},
        {"EE_REMOVE_BUILDING", "The %s of %s is swept away"},
        {"EE_RESOURCE", "Stockpile: %s%d %s"},
        {"EE_RTYPE", "%s now yields %s"},
        {"EE_RVAL", "Output of %s: %s%.1f in %s"},
        {"EE_ARMY_REVOLT", "The army rises in %s: %d"},
        {"EE_PRODUCTION_MODIFIER", "Output of the %s: %d"},
        {"EE_ACCOUNT_EFF", "%s: %s%d"},
        {"INC_TAX_POOR", "the poor"},
        {"INC_TAX_MIDDLE", "the middle classes"},
        {"INC_TAX_RICH", "the rich"},
        {"EE_STRATA_INCOME_MOD", "Income of %s: %s%d"},
        {"EE_CONVERT_POP_TYPE", "%d%% of the %s in %s become %s"},
        {"EE_MILITANCY", "Militancy of %s in %s: %s%d"},
        {"EE_MILITANCY_PERC", "Militancy of %d%% of the people in %s: %s%d"},
        {"EE_CONCIOUS", "Consciousness of %s in %s: %s%d"},
        {"EE_CONCIOUS_PERC", "Consciousness of %d%% of the people in %s: %s%d"},
        {"EE_POP_CASH", "Savings of %s in %s: %s%d"},
        {"EE_POP_CASH_PERC", "Savings of %d%% of the people in %s: %s%d"},
        {"EE_POP_IDEOLOGY", "%s in %s turn %s"},
        {"EE_POP_IDEOLOGY_PERC", "%d%% of the people in %s turn %s"},
        {"EE_DOMINANT_ISSUE", "%s in %s care most for %s"},
        {"EE_DOMINANT_ISSUE_PERC", "%d%% of the people in %s care most for %s"},
        {"EE_LITERACY", "Literacy: %s%.1f%%"},
        {"EE_UNIT_REVOLT_CULTURE", "%s rebels (%d) rise in %s"},
        {"EE_UNIT_REVOLT", "Rebels (%d) rise in %s"},
        {"EE_LIFE_SUST3", "Life in %s: %s%d"},
        {"EE_LIFE_SUST2", "Life in %s, for a while: %s%d"},
        {"EE_POP_RESEARCH_MOD", "Research by %s: %d"},
        {"EE_REBEL_SPAWN_RATE", "Rebels of %s: %s%d"},
        {"EE_BUILD_IMPROVEMENT2", "%s in %s"},
        {"HPROV_COALING_STATION", "A coaling station"},
        {"HPROV_MISSION", "A mission"},
        {"HPROV_FORT", "A fort"},
        {"HPROV_TRADE_POST", "A trading post"},
        {"EYR_T_RAILROAD", "A railroad"},
        {"EE_ADD_DIVISION2", "A new division of %s in %s"},
        {"EE_ADD_DIVISION", "A new division of %s"},
        // The names of the division types and extras the lines give.
        {"NAME_INFANTRY", "infantry"},
        {"NAME_CAVALRY", "cavalry"},
        {"NAME_DRAGOON", "dragoons"},
        {"NAME_IRREGULAR", "irregulars"},
        {"NAME_BATTLESHIP", "battleships"},
        {"NAME_EARLY_BATTLESHIP", "early battleships"},
        {"NAME_LATE_BATTLESHIP", "late battleships"},
        {"NAME_BATTLECRUISER", "battlecruisers"},
        {"NAME_LATE_BATTLECRUISER", "late battlecruisers"},
        {"NAME_EARLY_CRUISER", "early cruisers"},
        {"NAME_LATE_CRUISER", "late cruisers"},
        {"NAME_CRUISER", "cruisers"},
        {"NAME_MODERN_CRUISER", "modern cruisers"},
        {"NAME_GREATWAR_CARRIER", "carriers of the great war"},
        {"NAME_EARLY_CARRIER", "early carriers"},
        {"NAME_LATE_CARRIER", "late carriers"},
        {"NAME_DREADNOUGHT", "dreadnoughts"},
        {"NAME_MONITOR", "monitors"},
        {"NAME_IRONCLAD", "ironclads"},
        {"NAME_MANOWAR", "men-of-war"},
        {"NAME_FRIGATE", "frigates"},
        {"NAME_COMMERCE_RAIDER", "commerce raiders"},
        {"NAME_SUBMARINE", "submarines"},
        {"NAME_STEAMER_TRANSPORT", "steam transports"},
        {"NAME_CLIPPER_TRANSPORT", "clipper transports"},
        {"NAME_BARREL", "barrels"},
        {"NAME_ARTILLERY", "artillery"},
        {"NAME_REGULAR", "regulars"},
        {"NAME_CUIRASSIER", "cuirassiers"},
        {"NAME_HUSSAR", "hussars"},
        {"NAME_HQ", "headquarters"},
        {"NAME_GUARD", "guards"},
        {"NAME_ENGINEER", "engineers"},
        {"NAME_FIGHTER", "fighters"},
        {"NAME_BOMBER", "bombers"},
        {"NAME_TORPEDO_BOAT", "torpedo boats"},
        {"NAME_DESTROYER", "destroyers"},
        {"NAME_CORVETTE", "corvettes"},
        {"NAME_MINELAYER", "minelayers"},
        {"NAME_MINESWEEPER", "minesweepers"},
        {"SNAME_BARREL", "Bar"},
        {"SNAME_ARTILLERY", "Art"},
        {"SNAME_REGULAR", "Reg"},
        {"SNAME_CUIRASSIER", "Cui"},
        {"SNAME_HUSSAR", "Hus"},
        {"SNAME_HQ", "HQ"},
        {"SNAME_GUARD", "Gua"},
        {"SNAME_ENGINEER", "Eng"},
        {"SNAME_FIGHTER", "Fig"},
        {"SNAME_BOMBER", "Bom"},
        {"SNAME_TORPEDO_BOAT", "TB"},
        {"SNAME_DESTROYER", "DD"},
        {"SNAME_CORVETTE", "CO"},
        {"SNAME_MINELAYER", "ML"},
        {"SNAME_MINESWEEPER", "MS"},
    };
    // Some keys come in pairs whose formats are not interchangeable. EE_MILITANCY begins with a
    // name, while EE_MILITANCY_PERC begins with a whole number and a percent sign: filled with 20,
    // "Lyon", "+" and 2 it reads "Militancy of 20% of the people in Lyon: +2". Entries without any
    // place, such as "shock attack" or "infantry", are mostly in lower case so that they can stand
    // in the middle of a line. Each SNAME_ key gives a short form of three letters at most and has
    // a NAME_ key with the full name beside it, but the reverse does not hold: infantry, cavalry
    // and the frigates have the full name alone.
    return texts;
}

} // namespace worldgen
