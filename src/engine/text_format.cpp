/*
 * Builds texts from formats the program does not control. FormatText parses each conversion
 * itself, checks it against the kind of the next value, and hands snprintf a conversion rebuilt to
 * suit the type it passes. The result grows in a string and is cut to the target at the end.
 * FillMessageText is the simpler form: it knows plain "%s" and nothing else, so flags and widths
 * stand as text.
 */
#include "engine/text_format.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Widths and precisions beyond this are no conversion: a data file cannot ask for megabytes.
constexpr int kMaxField = 64;

// Reads the digits at text; -1 when there are none, kMaxField + 1 when too many.
int Digits(const char*& text)
{
    if (!std::isdigit(static_cast<unsigned char>(*text)))
        return -1;
    int value = 0;
    while (std::isdigit(static_cast<unsigned char>(*text))) {
        // The value stops growing once past the limit, so a long run of digits cannot overflow:
        // 99999 stays at 99, while the loop still skips every digit.
        if (value <= kMaxField)
            value = value * 10 + (*text - '0');
        ++text;
    }
    return value;
}

} // namespace

size_t FormatText(char* target, size_t size, const char* format,
                  std::initializer_list<FormatArg> args)
{
    std::string out;
    const FormatArg* next = args.begin();
    const char* p = format != nullptr ? format : "";
    while (*p != '\0') {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        const char* start = p;
        const char* q = p + 1;
        while (*q != '\0' && std::strchr("-+ #0", *q) != nullptr)
            ++q;
        const int width = Digits(q);
        int precision = -1;
        if (*q == '.') {
            ++q;
            precision = Digits(q);
            // A point without digits means precision 0, as in printf.
            if (precision < 0)
                precision = 0;
        }
        while (*q == 'l' || *q == 'h')
            ++q;
        const char conversion = *q;
        const bool numeric = conversion != '\0' && std::strchr("feEgG", conversion) != nullptr;
        const bool integral = conversion == 'd' || conversion == 'i';
        const bool text = conversion == 's';
        const bool fits = width <= kMaxField && precision <= kMaxField;
        const bool have = next != args.end();
        const bool matches = have && ((numeric && next->kind != FormatArg::kText) ||
                                      (integral && next->kind == FormatArg::kInteger) ||
                                      (text && next->kind == FormatArg::kText));
        // Just the percent sign is copied and the scan resumes right after it. The value is not
        // used up: "%d %s" with the single text "x" gives "%d x".
        if (!fits || !matches) {
            out += *p++;
            continue;
        }
        // The conversion as written, without length modifiers, then the one we pass.
        std::string conversionText;
        for (const char* c = start; c < q; ++c) {
            // Length modifiers would describe the caller's type, but the value passed below is a
            // double or a long long.
            if (*c != 'l' && *c != 'h')
                conversionText += *c;
        }
        char piece[256];
        int length = 0;
        if (numeric) {
            conversionText += conversion;
            const double value = next->kind == FormatArg::kNumber
                                     ? next->number
                                     : static_cast<double>(next->integer);
            length = std::snprintf(piece, sizeof piece, conversionText.c_str(), value);
        } else if (integral) {
            // Turns "%5ld" or "%5d" into "%5lld", which matches the long long in the argument.
            conversionText += "lld";
            length = std::snprintf(piece, sizeof piece, conversionText.c_str(), next->integer);
        } else {
            conversionText += 's';
            length = std::snprintf(piece, sizeof piece, conversionText.c_str(), "");
            // A text is never cut by the piece buffer: pad around it ourselves.
            std::string value = next->text;
            if (precision >= 0 && value.size() > static_cast<size_t>(precision))
                value.resize(static_cast<size_t>(precision));
            const bool left = conversionText.find('-') != std::string::npos;
            // Width 5 and "abc" give two spaces. Comparing first keeps the unsigned subtraction
            // from wrapping when the text is longer than the width.
            const size_t pad =
                width > 0 && static_cast<size_t>(width) > value.size() ? width - value.size() : 0;
            out += left ? value + std::string(pad, ' ') : std::string(pad, ' ') + value;
            length = 0;
        }
        // snprintf answers the length it wanted, not what it stored: 1e300 with "%f" needs over
        // 300 characters, of which piece holds 255.
        if (length > 0)
            out.append(piece, std::min(static_cast<size_t>(length), sizeof piece - 1));
        ++next;
        p = q + 1;
    }
    if (size == 0)
        return 0;
    const size_t n = std::min(out.size(), size - 1);
    std::memcpy(target, out.data(), n);
    target[n] = '\0';
    return n;
}

std::string FillMessageText(const char* format, std::initializer_list<const char*> texts)
{
    std::string out;
    if (format == nullptr)
        return out;
    auto next = texts.begin();
    for (const char* p = format; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's' && next != texts.end()) {
            // A null text still uses up its "%s" and adds nothing.
            out += *next != nullptr ? *next : "";
            ++next;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}
