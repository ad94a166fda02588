#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

struct PropertyEntry;

// One value of a property list. Scalars (string, integer, real, true, false, date, data) keep
// their text; arrays their items; dictionaries their entries in file order.
struct PropertyList {
    enum class Kind {
        String,
        Integer,
        Real,
        Boolean,
        Array,
        Dictionary
    };

    Kind kind = Kind::String;
    std::string text;
    std::vector<PropertyList> items;
    std::vector<PropertyEntry> entries;

    // The value stored under `key` in a dictionary (the last one when a key repeats), or null.
    const PropertyList* find(const std::string& key) const;
    bool isScalar() const { return kind != Kind::Array && kind != Kind::Dictionary; }
};

// A pair would need the list complete where it is still being declared.
struct PropertyEntry {
    std::string first;
    PropertyList second;
};

// Reads the XML form of a property list: dict, array, string, integer, real, true, false,
// date and data, with comments and character references. Answers nothing for a text that is
// not such a list.
std::optional<PropertyList> parsePropertyList(const std::string& text);

// Reads the property list in the file at `path`; nothing when it is missing, unreadable,
// larger than a mebibyte or not a property list.
std::optional<PropertyList> readPropertyList(const std::string& path);

} // namespace host
