#pragma once

#include <string>
#include <string_view>

namespace installer {

// The text of a rich-text document for a terminal: control words, groups of fonts, colours,
// styles and pictures dropped; paragraphs and line breaks as new lines, tabs as tabs, escaped
// characters as UTF-8.
std::string plainTextFromRtf(std::string_view rtf);

} // namespace installer
