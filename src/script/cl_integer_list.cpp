#include "script/cl_integer_list.h"

#include "script/parser.h"

#include <charconv>

int CLIntegerList::Write(CQZParser& parser, int)
{
    // The same bytes as a token each, a buffer at a time: the header's lists run to thousands,
    // and most of their numbers are single digits.
    constexpr size_t kWidest = 12; // "-2147483648 "
    char text[4096];
    char* out = text;
    *out++ = '{';
    *out++ = ' ';
    for (const int32_t value : m_Values) {
        if (out + kWidest > text + sizeof text) {
            if (int result = parser.WriteRaw(text, static_cast<size_t>(out - text)); result != 0)
                return result;
            out = text;
        }
        if (value >= 0 && value <= 9)
            *out++ = static_cast<char>('0' + value);
        else
            out = std::to_chars(out, out + kWidest, value).ptr;
        *out++ = ' ';
    }
    if (out + 2 > text + sizeof text) {
        if (int result = parser.WriteRaw(text, static_cast<size_t>(out - text)); result != 0)
            return result;
        out = text;
    }
    *out++ = '}';
    *out++ = ' ';
    return parser.WriteRaw(text, static_cast<size_t>(out - text));
}
