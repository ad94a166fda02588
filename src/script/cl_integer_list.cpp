#include "script/cl_integer_list.h"

#include "script/parser.h"

#include <charconv>
#include <vector>

int CLIntegerList::Write(CQZParser& parser, int)
{
    // The same bytes as a token each, in one write: the header's lists run to thousands.
    constexpr size_t kWidest = 12; // "-2147483648 "
    std::vector<char> text(2 + kWidest * m_Values.size() + 2);
    char* out = text.data();
    *out++ = '{';
    *out++ = ' ';
    for (const int32_t value : m_Values) {
        out = std::to_chars(out, out + kWidest, value).ptr;
        *out++ = ' ';
    }
    *out++ = '}';
    *out++ = ' ';
    return parser.WriteRaw(text.data(), static_cast<size_t>(out - text.data()));
}
