#include "script/cl_integer_list.h"

#include "script/parser.h"

#include <charconv>
#include <string>

int CLIntegerList::Write(CQZParser& parser, int)
{
    // The same bytes as a token each, in one write: the header's lists run to thousands.
    std::string text = "{ ";
    text.reserve(2 + 12 * m_Values.size() + 2);
    char number[16];
    for (const int32_t value : m_Values) {
        const auto end = std::to_chars(number, number + sizeof number, value).ptr;
        text.append(number, end);
        text += ' ';
    }
    text += "} ";
    return parser.WriteRaw(text.data(), text.size());
}
