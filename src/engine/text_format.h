#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

// One value for FormatText.
struct FormatArg {
    enum Kind {
        kNumber,
        kInteger,
        kText
    };
    FormatArg(double value) : kind(kNumber), number(value) {}
    FormatArg(float value) : kind(kNumber), number(value) {}
    FormatArg(int value) : kind(kInteger), integer(value) {}
    FormatArg(const char* value) : kind(kText), text(value != nullptr ? value : "") {}

    Kind kind;
    double number = 0;
    long long integer = 0;
    const char* text = "";
};

// Fills a format that comes from a data file: each conversion takes the next value when it is
// of its kind (%f %e %g a number, %d %i an integer, %s a text; flags, width and precision as in
// printf) and "%%" is one percent sign. Every other "%" and any conversion without a matching
// value stand as written, so the text can never read what the caller did not pass. The result
// is cut to the target's size; answers its length.
size_t FormatText(char* target, size_t size, const char* format,
                  std::initializer_list<FormatArg> args);

template <size_t N>
size_t FormatText(char (&target)[N], const char* format, std::initializer_list<FormatArg> args)
{
    return FormatText(target, N, format, args);
}

// Fills a text from the text table with the caller's texts: each "%s" takes the next text in
// order; every other '%' (colour codes, stray conversions, a "%s" beyond the texts) stands.
std::string FillMessageText(const char* format, std::initializer_list<const char*> texts);
