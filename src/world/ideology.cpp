/*
 * Looks up an ideology's token, display name, colour and nearest relative in one constant table
 * indexed by ideology number. The lookups by number go through Valid first, so 7, the number for
 * none, never indexes the table. FindType runs the other way, from token to number, and answers 7
 * when nothing matches.
 */
#include "world/ideology.h"

#include "platform/win32/stricmp.h"
#include "script/new_text.h"

namespace {

struct Ideology {
    const char* token;
    const char* key;
    uint32_t color;
    int match;
};

const Ideology kIdeologies[kIdeologyCount] = {
    {"reactionary", "ID_REACTIONARY", 0x000080, 1},
    {"conservative", "ID_CONSERVATIVE", 0x0000FF, 0},
    {"liberal", "ID_LIBERAL", 0xFFFF00, 3},
    {"anarcho_liberal", "ID_ANARCHO_LIBERAL", 0x808000, 2},
    {"socialist", "ID_SOCIALIST", 0xFF0000, 5},
    {"communist", "ID_COMMUNIST", 0x000080, 4},
    {"fascist", "ID_FASCIST", 0x202020, kNoIdeology}};

bool Valid(int ideology)
{
    return ideology >= 0 && ideology < kIdeologyCount;
}

} // namespace

const char* CQZIdeology::GetToken(int ideology)
{
    return Valid(ideology) ? kIdeologies[ideology].token : nullptr;
}

int CQZIdeology::FindType(const char* token)
{
    if (token == nullptr)
        return kNoIdeology;
    for (int i = 0; i < kIdeologyCount; ++i) {
        if (stricmp(kIdeologies[i].token, token) == 0)
            return i;
    }
    return kNoIdeology;
}

int CQZIdeology::FindType(const CToken& token)
{
    return FindType(token.text);
}

// The table holds a text key, which is looked up in TextStrings on every call.
const char* CQZIdeology::GetName(int ideology)
{
    return Valid(ideology) ? TextStrings.GetString(kIdeologies[ideology].key) : nullptr;
}

uint32_t CQZIdeology::GetColor(int ideology)
{
    return Valid(ideology) ? kIdeologies[ideology].color : 0;
}

bool CQZIdeology::IsCloseMatch(int a, int b)
{
    // The table pairs neighbours both ways, such as 4 with 5 and 5 with 4. Fascist has 7 as its
    // match, but Valid(b) rejects 7, so it matches nothing.
    return Valid(a) && Valid(b) && kIdeologies[a].match == b;
}
