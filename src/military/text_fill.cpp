/*
 * Builds text in a fixed-size character buffer, filling at most one text and one number into a
 * format read character by character. Both routines start at the NUL already in the target, so
 * calls can be chained on one buffer. What does not fit is cut, and the result is terminated
 * again.
 */
#include "military/text_fill.h"

#include <cstdio>
#include <cstring>

void AppendFilled(char* target, size_t size, const char* format, const char* text, double number)
{
    if (size == 0)
        return;
    size_t length = std::strlen(target);
    // A null text counts as already used, so "%s" is then copied as it stands.
    bool textUsed = text == nullptr;
    bool numberUsed = false;
    auto put = [&](const char* piece, size_t count) {
        // One place is kept for the NUL: a size of 8 holds at most 7 characters.
        for (size_t i = 0; i < count && length + 1 < size; ++i)
            target[length++] = piece[i];
        target[length] = '\0';
    };
    for (const char* p = format != nullptr ? format : ""; *p != '\0';) {
        if (*p != '%') {
            put(p++, 1);
            continue;
        }
        char piece[64];
        if (p[1] == 's' && !textUsed) {
            put(text, std::strlen(text));
            textUsed = true;
            p += 2;
        } else if ((p[1] == 'd' || p[1] == 'i') && !numberUsed) {
            const int written = std::snprintf(piece, sizeof piece, "%d", static_cast<int>(number));
            put(piece, static_cast<size_t>(written));
            numberUsed = true;
            p += 2;
        } else if (p[1] == 'f' && !numberUsed) {
            const int written = std::snprintf(piece, sizeof piece, "%f", number);
            put(piece, static_cast<size_t>(written));
            numberUsed = true;
            p += 2;
        } else if (p[1] == '.' && p[2] >= '0' && p[2] <= '9' && p[3] == 'f' && !numberUsed) {
            const int written = std::snprintf(piece, sizeof piece, "%.*f", p[2] - '0', number);
            put(piece, static_cast<size_t>(written));
            numberUsed = true;
            p += 4;
        } else {
            // Only the "%" is copied and the next character is read afresh, so "%%d" with 5 gives
            // "%5".
            put(p++, 1);
        }
    }
}

void AppendText(char* target, size_t size, const char* text)
{
    if (size == 0 || text == nullptr)
        return;
    size_t length = std::strlen(target);
    for (; *text != '\0' && length + 1 < size; ++text)
        target[length++] = *text;
    target[length] = '\0';
}
