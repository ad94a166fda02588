#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace worldgen {

// Names of a nation's people and places, made of the name parts of its culture. They come from
// a stream of their own, so the rest of the world keeps its draws, and no name is handed out
// twice.
class CultureNames {
public:
    explicit CultureNames(uint32_t seed) : random_(seed) {}

    // A person's full name, in the culture's order of given and family name.
    std::string Person(const std::string& tag);
    // The name of a place, as a state is called.
    std::string Place(const std::string& tag);

    // What the nation's forces call themselves ("British"); empty for a tag of no known culture.
    static std::string Adjective(const std::string& tag);
    // "1st", "2nd", "11th" ...
    static std::string Ordinal(int number);

private:
    std::string Pick(const std::vector<const char*>& parts);
    std::string Unique(std::string name);

    std::mt19937 random_;
    std::set<std::string> given_;
};

} // namespace worldgen
