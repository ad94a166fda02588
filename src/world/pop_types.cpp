#include "world/pop_types.h"

#include "platform/win32/stricmp.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const kReligions[12] = {"protestant", "catholic",  "orthodox",  "sunni",
                                    "shiite",     "konfucius", "theravada", "mahayana",
                                    "hindu",      "shinto",    "jewish",    "pagan"};
const char* const kIdeologies[7] = {"reactionary", "conservative", "liberal", "anarcho_liberal",
                                    "socialist",   "communist",    "fascist"};
const char* const kWorkforces[kWorkforceTypes] = {
    "aristocrats", "officers", "clergymen", "capitalists", "clerks",
    "craftsmen",   "soldiers", "farmers",   "labourers",   "slaves"};
const float kStartingCash[kWorkforceTypes] = {200, 1200, 100, 300, 50, 30, 30, 20, 20, 0};

// The number after a prefix (letter case ignored) when it is within 0 to last; else -1.
int Numbered(const char* text, const char* prefix, int last)
{
    const size_t length = std::strlen(prefix);
    if (std::strlen(text) <= length)
        return -1;
    std::string head(text, length);
    if (stricmp(head.c_str(), prefix) != 0)
        return -1;
    char* end = nullptr;
    const long value = std::strtol(text + length, &end, 10);
    if (*end != '\0' || text[length] < '0' || text[length] > '9' || value > last)
        return -1;
    return static_cast<int>(value);
}

template <size_t N>
int Find(const char* const (&names)[N], const char* text, int none)
{
    for (size_t i = 0; i < N; ++i) {
        if (stricmp(text, names[i]) == 0)
            return static_cast<int>(i);
    }
    return none;
}

} // namespace

int CQZCulture::Which(const char* name)
{
    if (name == nullptr)
        return 0;
    const int extra = Numbered(name, "culture_extra_", 99);
    return extra >= 0 ? 229 + extra : 0;
}

int CQZReligion::FindType(const CToken& token)
{
    const int extra = Numbered(token.text, "religion_extra_", 19);
    if (extra >= 0)
        return 12 + extra;
    return Find(kReligions, token.text, kNoReligion);
}

int CQZIdeology::FindType(const CToken& token)
{
    return Find(kIdeologies, token.text, kNoIdeology);
}

int CQZWorkforce::FindType(const CToken& token)
{
    return Find(kWorkforces, token.text, kWorkforceTypes);
}

float CQZWorkforce::StartingCash(int workforce)
{
    return workforce >= 0 && workforce < kWorkforceTypes ? kStartingCash[workforce] : 0;
}
