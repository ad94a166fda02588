/*
 * Translates between workforce tokens and their numbers and gives a number's starting cash; both
 * tables share one index, so a row added to one needs its partner at the same place in the other.
 */
#include "world/pop_types.h"

#include "platform/win32/stricmp.h"

namespace {

const char* const kWorkforces[kWorkforceTypes] = {
    "aristocrats", "officers", "clergymen", "capitalists", "clerks",
    "craftsmen",   "soldiers", "farmers",   "labourers",   "slaves"};
const float kStartingCash[kWorkforceTypes] = {200, 1200, 100, 300, 50, 30, 30, 20, 20, 0};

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

int CQZWorkforce::FindType(const CToken& token)
{
    // The table's length is the miss value, so an unknown token gives 10, one past slaves.
    return Find(kWorkforces, token.text, kWorkforceTypes);
}

const char* CQZWorkforce::GetToken(int workforce)
{
    return workforce >= 0 && workforce < kWorkforceTypes ? kWorkforces[workforce] : nullptr;
}

float CQZWorkforce::StartingCash(int workforce)
{
    return workforce >= 0 && workforce < kWorkforceTypes ? kStartingCash[workforce] : 0;
}
