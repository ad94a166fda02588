/*
 * Keeps the fixed table of policies, decides whether a party is active, and reads and writes a
 * party's identity as script. A policy is an index into the table, so the name, colour, token and
 * category look-ups share one range check and return a default for a bad index. Whether a party is
 * active depends on state held by its country and, failing that, on the game's current date.
 */
#include "world/party.h"

#include "country/country.h"
#include "engine/game.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "script/new_text.h"

namespace {

struct Policy {
    const char* token;
    const char* key;
    uint32_t color;
    int category;
};

// Row order must match the policy constants, because the value is used directly as the index:
// TP_PROTECTIONISM is 5 and finds the sixth row. FindPolicyType returns the row number in the same
// way.
const Policy kPolicies[kPolicyCount] = {
    {"laissez_faire", "EP_LAISSEZ_FAIRE", 0x000080, 0},
    {"interventionism", "EP_INTERVENTIONISM", 0x0000C0, 0},
    {"state_capitalism", "EP_STATE_CAPITALISM", 0xC00000, 0},
    {"planned_economy", "EP_PLANNED_ECONOMY", 0x800000, 0},
    {"free_trade", "TP_FREE_TRADE", 0x6464FF, 1},
    {"protectionism", "TP_PROTECTIONISM", 0xFF6464, 1},
    {"moralism", "RP_MORALISM", 0xFFFFFF, 2},
    {"pluralism", "RP_PLURALISM", 0xC0C0C0, 2},
    {"secularized", "RP_SECULARIZED", 0x808080, 2},
    {"atheism", "RP_ATHEISM", 0x404040, 2},
    {"slavery", "MP_SLAVERY", 0x0064C0, 3},
    {"residence", "MP_RESIDENCE", 0x00C064, 3},
    {"limited_citizenship", "MP_LIMITED_CITIZENSHIP", 0x00C000, 3},
    {"full_citizenship", "MP_FULL_CITIZENSHIP", 0x008000, 3},
    {"jingoism", "WP_JINGOISM", 0x800040, 4},
    {"pro_military", "WP_PRO_MILITARY", 0xC00080, 4},
    {"anti_military", "WP_ANTI_MILITARY", 0x8000C0, 4},
    {"pacifism", "WP_PACIFISM", 0x400080, 4}};

bool Valid(QZPolicy policy)
{
    return policy >= 0 && policy < kPolicyCount;
}

} // namespace

const char* CParty::GetPolicyName(QZPolicy policy)
{
    return Valid(policy) ? TextStrings.GetString(kPolicies[policy].key) : "";
}

uint32_t CParty::GetPolicyColor(QZPolicy policy)
{
    return Valid(policy) ? kPolicies[policy].color : 0xFFFFFF;
}

const char* CParty::GetPolicyToken(QZPolicy policy)
{
    return Valid(policy) ? kPolicies[policy].token : "protectionism";
}

QZPolicy CParty::FindPolicyType(const char* token)
{
    // Case is ignored, so "Free_Trade" gives 4. A caller can't tell an unknown token from
    // laissez_faire, as both give 0.
    for (int i = 0; i < kPolicyCount; ++i) {
        if (stricmp(token, kPolicies[i].token) == 0)
            return i;
    }
    return 0;
}

QZPolicy CParty::FindPolicyType(const CToken& token)
{
    return FindPolicyType(token.text);
}

int CParty::GetCategory(QZPolicy policy)
{
    return Valid(policy) ? kPolicies[policy].category : 0;
}

bool CParty::HasPolicy(QZPolicy policy) const
{
    for (QZPolicy own : _nPolicies) {
        if (own == policy)
            return true;
    }
    return false;
}

bool CParty::IsActive() const
{
    const CQZCountry* country =
        _nCountry >= 0 && _nCountry < kCountryCount ? CQZCountry::_pCountry[_nCountry] : nullptr;
    // The order of tests matters: the ruling party is active even under one-party rule, and a
    // party in both lists counts as woken. A party in neither list falls through to its years.
    if (country != nullptr) {
        if (country->_RulingParty == GetID())
            return true;
        if (country->_nPartySystem == PARTY_SYSTEM_ONE)
            return false;
        if (country->_WokenParties.Contains(GetID()))
            return true;
        if (country->_SleptParties.Contains(GetID()))
            return false;
    }
    const CDate* today = CQZGame::GetCurrentDate();
    const int year = today != nullptr ? today->year : 0;
    // The end year is excluded: with 1800 and 2000 the party is active in 1999 but not in 2000.
    // Without a date the year is 0, which fails the default first year.
    return _nFirstYear <= year && year < _nEndYear;
}

CLScript* CParty::GetScript() const
{
    auto* list = new CLSList;
    list->Append(new CLSymbol("id", GetID().GetScript()));
    return list;
}

int CParty::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        if (stricmp(parser.GetNameToken().text, "id") != 0)
            parser.ParseError("unknown lhs in party parsing");
        unsigned long number = 0;
        // A block carries its own kind, which must be the party kind; a bare integer has that kind
        // assumed.
        if (value.type == TOK_LBRACE) {
            CQZID id;
            id.ParseFields(parser);
            if (id.type != kPartyKind)
                parser.ParseError("unknown lhs in party parsing");
            number = id.number;
        } else if (value.type == TOK_NUMBER) {
            number = static_cast<unsigned long>(ScriptAtoi(value.text));
        } else {
            parser.ParseError("unknown lhs in party parsing");
        }
        // Skipped when the party already has this identity, so repeating the same id does not
        // register it again.
        if (GetID() != CQZID(kPartyKind, number))
            CIdentity::Create(kPartyKind, number);
    });
}
