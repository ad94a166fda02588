#pragma once

#include "engine/identity.h"
#include "engine/object.h"
#include "script/token.h"

#include <cstdint>

// A political party. Stand-in until the parties land: the values its table row sets.
class CParty : public CIdentity, public CQZObj {
public:
    CQZReturnType Update(CQZEvent* event) override { return CIdentity::Update(event); }

    // The policy of a keyword: 0 laissez_faire to 17 pacifism; 0 for any other token.
    static int FindPolicyType(const CToken& token);
    // The keyword of a policy; "none" outside 0-17.
    static const char* GetPolicyToken(int policy);

    int32_t _nFirstYear = 0;
    int32_t _nEndYear = 0;
    int32_t _nIdeology = 0;
    int32_t _nPolicies[5] = {};
    int32_t _nCountry = 0;
    int32_t _nCulture = 0;
    int32_t _nReligion = 0;
};
