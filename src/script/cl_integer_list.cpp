#include "script/cl_integer_list.h"

#include "script/parser.h"

#include <charconv>
#include <memory>

int CLIntegerList::Write(CQZParser& parser, int)
{
    // The same bytes as a token each, in one write: the header's lists run to thousands, and
    // most of their numbers are single digits.
    constexpr size_t kWidest = 12; // "-2147483648 "
    const size_t size = 2 + kWidest * m_Values.size() + 2;
    std::unique_ptr<char[]> text(new char[size]);
    char* out = text.get();
    *out++ = '{';
    *out++ = ' ';
    for (const int32_t value : m_Values) {
        if (value >= 0 && value <= 9)
            *out++ = static_cast<char>('0' + value);
        else
            out = std::to_chars(out, out + kWidest, value).ptr;
        *out++ = ' ';
    }
    *out++ = '}';
    *out++ = ' ';
    return parser.WriteRaw(text.get(), static_cast<size_t>(out - text.get()));
}
