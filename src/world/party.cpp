#include "world/party.h"

#include "platform/win32/stricmp.h"

namespace {

const char* const kPolicies[18] = {
    "laissez_faire",       "interventionism",  "state_capitalism", "planned_economy",
    "free_trade",          "protectionism",    "moralism",         "pluralism",
    "secularized",         "atheism",          "slavery",          "residence",
    "limited_citizenship", "full_citizenship", "jingoism",         "pro_military",
    "anti_military",       "pacifism"};

} // namespace

int CParty::FindPolicyType(const CToken& token)
{
    for (int i = 0; i < 18; ++i) {
        if (stricmp(token.text, kPolicies[i]) == 0)
            return i;
    }
    return 0;
}

const char* CParty::GetPolicyToken(int policy)
{
    return policy >= 0 && policy < 18 ? kPolicies[policy] : "none";
}
