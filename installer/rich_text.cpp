#include "rich_text.h"

#include <cctype>
#include <cstdint>
#include <vector>

namespace installer {

namespace {

// Picks the length by the size of the code: 0xE9 becomes the two bytes C3 A9, and 0x20AC the three
// bytes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Groups whose words are no text.
bool isHiddenDestination(std::string_view word)
{
    static const char* const hidden[] = {
        "fonttbl", "colortbl", "stylesheet",       "info",      "pict",
        "header",  "footer",   "expandedcolortbl", "listtable", "listoverridetable"};
    for (const char* name : hidden)
        if (word == name)
            return true;
    return false;
}

struct Group {
    bool hidden = false;
    int unicodeSkip = 1;
};

} // namespace

std::string plainTextFromRtf(std::string_view rtf)
{
    std::string out;
    std::vector<Group> groups{Group{}};
    // Set just after "{": the group's first word may make it a hidden one.
    bool groupStart = false;
    int skipFallback = 0;

    // Each call stands for one character of the document, so a whole escape such as \'e9 uses up
    // one fallback. Fallbacks are counted down before the hidden test.
    auto emit = [&](auto&& append) {
        if (skipFallback > 0) {
            --skipFallback;
            return;
        }
        if (!groups.back().hidden)
            append();
    };

    std::size_t i = 0;
    while (i < rtf.size()) {
        const char c = rtf[i];
        if (c == '{') {
            // The copy makes an inner group inherit both settings, so everything nested in a
            // hidden group stays hidden. Changes inside are dropped again at the closing brace.
            groups.push_back(groups.back());
            groupStart = true;
            skipFallback = 0;
            ++i;
            continue;
        }
        if (c == '}') {
            // The bottom entry stays even when there are too many closing braces, since
            // groups.back() is used throughout.
            if (groups.size() > 1)
                groups.pop_back();
            groupStart = false;
            skipFallback = 0;
            ++i;
            continue;
        }
        // Bare line ends are only layout of the source. They leave groupStart set, so a group's
        // first word may stand on the next line.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            groupStart = false;
            emit([&] { out += c; });
            ++i;
            continue;
        }
        // A control word or symbol.
        ++i;
        if (i >= rtf.size())
            break;
        const char next = rtf[i];
        if (!std::isalpha(static_cast<unsigned char>(next))) {
            ++i;
            const bool wasStart = groupStart;
            groupStart = false;
            // "\*" at the start of a group marks a destination that readers may ignore, and the
            // whole group is hidden here.
            if (next == '*' && wasStart) {
                groups.back().hidden = true;
            } else if (next == '\\' || next == '{' || next == '}') {
                emit([&] { out += next; });
            } else if (next == '~') {
                emit([&] { out += ' '; });
            } else if (next == '\'') {
                const int high = i < rtf.size() ? hexValue(rtf[i]) : -1;
                const int low = i + 1 < rtf.size() ? hexValue(rtf[i + 1]) : -1;
                if (high >= 0 && low >= 0) {
                    i += 2;
                    // The byte is used directly as the code point, so \'e9 gives U+00E9. Without
                    // two hex digits nothing is written, and the characters after the quote are
                    // read as ordinary text.
                    const std::uint32_t code = static_cast<std::uint32_t>(high * 16 + low);
                    emit([&] { appendUtf8(out, code); });
                }
            } else if (next == '\n' || next == '\r') {
                emit([&] { out += '\n'; });
            }
            continue;
        }
        std::size_t wordStart = i;
        while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i])))
            ++i;
        const std::string_view word = rtf.substr(wordStart, i - wordStart);
        bool negative = false;
        bool hasNumber = false;
        long number = 0;
        if (i < rtf.size() && rtf[i] == '-') {
            negative = true;
            ++i;
        }
        while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i]))) {
            hasNumber = true;
            // Stops the value from growing past seven digits, so it cannot overflow; the remaining
            // digits are still consumed.
            if (number < 1000000)
                number = number * 10 + (rtf[i] - '0');
            ++i;
        }
        if (negative)
            number = -number;
        // One space after a control word only ends the word; a second one is text.
        if (i < rtf.size() && rtf[i] == ' ')
            ++i;

        const bool wasStart = groupStart;
        groupStart = false;
        if (wasStart && isHiddenDestination(word)) {
            groups.back().hidden = true;
        } else if (word == "par" || word == "line") {
            emit([&] { out += '\n'; });
        } else if (word == "tab") {
            emit([&] { out += '\t'; });
        } else if (word == "uc" && hasNumber) {
            groups.back().unicodeSkip = number < 0 ? 0 : static_cast<int>(number);
        } else if (word == "u" && hasNumber) {
            const long code = number < 0 ? number + 65536 : number;
            if (!groups.back().hidden && code > 0 && code <= 0x10FFFF)
                appendUtf8(out, static_cast<std::uint32_t>(code));
            skipFallback = groups.back().unicodeSkip;
        }
    }
    return out;
}

} // namespace installer
