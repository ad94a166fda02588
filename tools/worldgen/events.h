#pragma once

#include "worldgen/ui_files.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace worldgen {

// The event files under "db\events", by path below the data folder, with their contents: the
// two that the scenarios name, and the one the first of them includes.
const std::vector<std::pair<std::string, std::string>>& EventFiles();

// The highest model that the event files' grants name, by division type token. The unit files
// must define it, or a save made after the grant would not load.
std::map<std::string, int> GrantedModels();

// The scenarios' "event" statements, one line each.
std::string EventStatements();

// The texts the events and their history lines show.
const std::vector<TextEntry>& EventTexts();

// The formats of the commands' effect lines, with the names they put in.
const std::vector<TextEntry>& EffectTexts();

} // namespace worldgen
