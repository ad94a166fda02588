/*
 * Copies, checks, parses and formats short texts. The copying helpers rest on CopyText, while the
 * date is built piece by piece through TextWriter, which drops what does not fit.
 * ConvertToLocaleDate walks dateorder one character at a time, so the letters M, D and Y cannot
 * appear there as literal text.
 */
#include "engine/text_helpers.h"

#include "engine/reset.h"
#include "engine/text_copy.h"
#include "script/new_text.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

char dateorder[256] = "M D, Y";

const char* const pMonthIDs[12] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                   "MAY",       "JUNE",     "JULY",     "AUGUST",
                                   "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};

namespace {

// Appends to a NUL-terminated text as much as fits.
class TextWriter {
public:
    TextWriter(char* target, size_t size) : target_(target), size_(size)
    {
        if (size_ > 0)
            target_[0] = '\0';
    }

    void Put(char c)
    {
        // Keeps one byte for the NUL: a size of 4 takes three characters. Adding to used_ instead
        // of subtracting from size_ also holds for size 0, where the subtraction would wrap.
        if (used_ + 1 < size_) {
            target_[used_++] = c;
            target_[used_] = '\0';
        }
    }

    void Put(const char* text)
    {
        for (; *text != '\0'; ++text)
            Put(*text);
    }

private:
    char* target_;
    size_t size_;
    size_t used_ = 0;
};

char* gAtofEnd = nullptr;

const CResetRegistration kResetTextHelpers(ResetStage::kValues, "text helpers", [] {
    std::snprintf(dateorder, sizeof dateorder, "%s", "M D, Y");
    gAtofEnd = nullptr;
});

} // namespace

void toupperstring(const char* source, char* target, size_t size)
{
    CopyText(target, size, source);
    // With no room CopyText writes nothing, not even a NUL, so the loop below would have no end to
    // find.
    if (size == 0)
        return;
    // toupper is undefined for negative values, which a plain char above 127 can be; hence the
    // cast to unsigned char.
    for (char* c = target; *c != '\0'; ++c)
        *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
}

void ConvertToUnicode(const char* source, char* target, size_t size)
{
    CopyText(target, size, source);
}

void ConvertFromUnicode(const char* source, char* target, size_t size)
{
    CopyText(target, size, source);
}

bool IsPlainFileName(const char* name)
{
    if (name == nullptr || name[0] == '\0' || std::strcmp(name, ".") == 0 ||
        std::strcmp(name, "..") == 0)
        return false;
    // The colon is refused along with both slashes because "C:name" selects a drive without any
    // slash.
    return std::strpbrk(name, "/\\:") == nullptr;
}

float qsk_atof(const char* text)
{
    if (text == nullptr)
        return 0.0f;
    const double value = std::strtod(text, &gAtofEnd);
    // Beyond the range of a float the narrowing itself would be undefined: give the infinity
    // that it rounds to.
    if (value > FLT_MAX)
        return HUGE_VALF;
    if (value < -FLT_MAX)
        return -HUGE_VALF;
    return static_cast<float>(value);
}

void ConvertToLocaleDate(char* target, size_t size, const CDate& date)
{
    TextWriter out(target, size);
    char number[16];
    for (const char* layout = dateorder; *layout != '\0'; ++layout) {
        switch (*layout) {
        case 'M':
            // The double remainder brings any month into 0 to 11, negative ones too: -1 gives 11,
            // December, and 12 gives 0, January.
            out.Put(TextStrings.GetString(pMonthIDs[((date.month % 12) + 12) % 12]));
            break;
        case 'Y':
            std::snprintf(number, sizeof number, "%d", date.year);
            out.Put(number);
            break;
        case 'D':
            std::snprintf(number, sizeof number, "%d", date.GetJulianDays() + 1);
            out.Put(number);
            break;
        default:
            out.Put(*layout);
            break;
        }
    }
}
