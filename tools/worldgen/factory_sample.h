#pragma once

#include "worldgen/country_blocks.h"

#include <string>
#include <vector>

namespace worldgen {

// The nation whose capital state shows every kind of factory: its ruling party lets it build.
inline constexpr int kFactoryNation = 2;

// Keeps a type's input and construction blocks as the economy writes them.
void NoteFactoryTables(int type, const std::string& input, const std::string& construction);

// The capital state made a state (not a colony) with, beside its open factory, a closed one, one
// being expanded and one whose inputs the nation lacks.
void AddFactoryShowcase(std::vector<SampleState>& states);

// The country block: the showcase's factory types and a few more allowed, its stock of the
// working factories' inputs and of the construction goods filled, the lacking one's emptied.
void StockFactoryShowcase(std::string& block);

// Small craftsmen of the capital, more than the factories take at the start: some stay free to
// be hired.
std::string FactoryShowcasePops(const char* culture, const char* religion);

} // namespace worldgen
