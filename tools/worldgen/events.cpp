#include "worldgen/events.h"

namespace worldgen {

namespace {

// France's reform debate early in the first year, an election campaign and the inventions.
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
    }
    action_a = {
        name = "EVENTACT5001A"
        command = { type = prestige value = 5 }
    }
    action_b = {
        name = "EVENTACT5001B"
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

include = "db\events\sample_inventions.txt"
)";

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

const std::vector<std::pair<std::string, std::string>>& EventFiles()
{
    static const std::vector<std::pair<std::string, std::string>> files = {
        {"db/events/sample_history.txt", kHistory},
        {"db/events/sample_inventions.txt", kInventions},
        {"db/events/sample_random.txt", kRandom},
    };
    return files;
}

std::string EventStatements()
{
    return "event = \"db\\events\\sample_history.txt\"\n"
           "event = \"db\\events\\sample_random.txt\"\n";
}

const std::vector<TextEntry>& EventTexts()
{
    // The history line gets the date, the button's text and the title; the campaign's title
    // the area's name.
    static const std::vector<TextEntry> texts = {
        {"EVENT_SELECTION", "%s : We chose \"%s\" (%s)"},
        {"EVENT_SIMPLE", "%s : %s"},
        {"EVENTNAME5001", "The charter debated"},
        {"EVENTDESC5001", "The chambers of France quarrel over the charter of the kingdom."},
        {"EVENTACT5001A", "Uphold the charter"},
        {"EVENTACT5001B", "Sell offices to the loyal"},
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
    return texts;
}

} // namespace worldgen
