#pragma once

#include "engine/identity.h"
#include "engine/object.h"
#include "engine/object_id.h"
#include "script/scripter.h"
#include "script/token.h"

#include <cstdint>

class CQZParser;

// A policy: 0-3 economic, 4-5 trade, 6-9 religious, 10-13 citizenship, 14-17 war.
using QZPolicy = int32_t;
inline constexpr int kPolicyCount = 18;
// The policies: economic, trade, religious, citizenship and war.
enum : QZPolicy {
    EP_LAISSEZ_FAIRE = 0,
    EP_INTERVENTIONISM = 1,
    EP_STATE_CAPITALISM = 2,
    EP_PLANNED_ECONOMY = 3,
    TP_FREE_TRADE = 4,
    TP_PROTECTIONISM = 5,
    RP_MORALISM = 6,
    RP_PLURALISM = 7,
    RP_SECULARIZED = 8,
    RP_ATHEISM = 9,
    MP_SLAVERY = 10,
    MP_RESIDENCE = 11,
    MP_LIMITED_CITIZENSHIP = 12,
    MP_FULL_CITIZENSHIP = 13,
    WP_JINGOISM = 14,
    WP_PRO_MILITARY = 15,
    WP_ANTI_MILITARY = 16,
    WP_PACIFISM = 17,
};

// One political party of one country: its ideology, five policies, culture, religion and the
// years in which it exists. The party files make the parties at every game start.
class CParty : public CQZObj, public CIdentity, public CLScripter {
public:
    CParty() = default;
    ~CParty() override = default;

    CQZReturnType Update(CQZEvent* event) override { return CIdentity::Update(event); }
    // "id" with an integer or an identity block; registers the party under kind 9.
    int ParseFields(CQZParser& parser) override;
    CLScript* GetScript() const override;

    // The text of its key; empty outside 0-17.
    static const char* GetPolicyName(QZPolicy policy);
    // 0xRRGGBB; white outside 0-17.
    static uint32_t GetPolicyColor(QZPolicy policy);
    // "protectionism" outside 0-17.
    static const char* GetPolicyToken(QZPolicy policy);
    // 0 for laissez_faire and for any token that is no policy's.
    static QZPolicy FindPolicyType(const CToken& token);
    static QZPolicy FindPolicyType(const char* token);
    // 0 economic, 1 trade, 2 religious, 3 citizenship, 4 war; 0 outside 0-17.
    static int GetCategory(QZPolicy policy);

    bool HasPolicy(QZPolicy policy) const;
    // Its country decides first (ruling, one-party rule, woken and slept parties); otherwise
    // its years.
    bool IsActive() const;

    int32_t _nFirstYear = 1800;
    int32_t _nEndYear = 2000; // it exists while the year is below this
    int32_t _nIdeology = 1;   // conservative
    // Economic, trade, religious, citizenship and war policy.
    QZPolicy _nPolicies[5] = {0, 4, 6, 10, 14};
    int32_t _nCountry = 0;
    int32_t _nCulture = 0;
    int32_t _nReligion = 32; // none
};
