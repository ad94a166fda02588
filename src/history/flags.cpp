#include "history/flags.h"

#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/parser.h"

#include <cctype>
#include <cstdlib>

CFlags::Flag* CFlags::Find(const char* name)
{
    for (Flag& flag : m_Flags) {
        if (stricmp(flag.name.c_str(), name) == 0)
            return &flag;
    }
    return nullptr;
}

void CFlags::SetFlag(const char* name, int16_t value)
{
    if (Flag* flag = Find(name))
        flag->value = value;
    else
        m_Flags.push_back({name, value});
}

void CFlags::IncFlag(const char* name, int16_t amount)
{
    if (Flag* flag = Find(name))
        flag->value = static_cast<int16_t>(flag->value + amount);
    else
        m_Flags.push_back({name, amount});
}

int16_t CFlags::GetFlag(const char* name) const
{
    for (const Flag& flag : m_Flags) {
        if (stricmp(flag.name.c_str(), name) == 0)
            return flag.value;
    }
    return 0;
}

int CFlags::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken&) {
        const CToken& value = parser.GetValueToken();
        if (value.type == TOK_LBRACE)
            parser.ParseError("flags : Unexpected block");
        int16_t number;
        if (stricmp(value.text, "yes") == 0)
            number = 1;
        else if (stricmp(value.text, "no") == 0)
            number = 0;
        else
            number = static_cast<int16_t>(std::strtol(value.text, nullptr, 10));
        // A name that would not read back as one word is dropped.
        const char* name = parser.GetNameToken().text;
        bool word = name[0] != '\0';
        for (const char* c = name; *c != '\0' && word; ++c)
            word = std::isalnum(static_cast<unsigned char>(*c)) || *c == '_' || *c == '.';
        if (word)
            SetFlag(name, number);
    });
}

CLScript* CFlags::GetScript() const
{
    auto* list = new CLSList;
    for (const Flag& flag : m_Flags)
        list->Append(new CLSymbol(flag.name.c_str(), new CLInteger(flag.value)));
    return list;
}
