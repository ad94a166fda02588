#pragma once

// Small lookups that the diplomacy, war and revolt code and its event handlers share.

#include "country/country.h"
#include "country/country_db.h"
#include "engine/date.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/player_session.h"
#include "military/diplomacy.h"

#include <algorithm>
#include <string>
#include <vector>

namespace diplomacy_handlers {

inline CQZCountry* Live(CQZCountryID number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

inline bool IsProvinceNumber(int number)
{
    return number >= 1 && number <= kLastProvinceNumber;
}

inline CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

// A list's values, to walk while the list changes.
template <class T>
std::vector<T> Copy(const CList<T>& list)
{
    std::vector<T> values;
    values.reserve(static_cast<size_t>(list.GetSize()));
    for (T value : list)
        values.push_back(value);
    return values;
}

template <class Object>
Object* Find(const CQZID& id)
{
    return dynamic_cast<Object*>(CQZDynamicObject::GetObjectFromID(DynamicID(id)));
}

inline const char* Name(CQZCountryID number)
{
    return CCountryDB::IDToName(number);
}

inline int CapitalOf(CQZCountryID number)
{
    const CQZCountry* country = Live(number);
    return country != nullptr ? country->_nCapital : 0;
}

inline bool IsLocalCountry(CQZCountryID number)
{
    return number == GetLocalPlayerCountry();
}

// Influence spent on an action, kept within 0 to 10, and its money booked.
inline void PayFor(CQZCountry& payer, TARQDiplomacyAction action, TARQDiplomacyType type,
                   CQZCountryID other)
{
    CQZCountry* them = Live(other);
    payer._vInfluence = std::clamp(
        payer._vInfluence - static_cast<float>(CQZDiplomacy::GetDiploCost(action, type, them)),
        0.0f, 10.0f);
    if (const float money = payer._pDiplomacy->GetDiploMoneyCost(action, type, them); money != 0)
        payer.AddExpense(EXPENSE_DIPLOMACY, money);
}

// The diplomacy map mode shows the new state.
inline void RecolourDiplomacyMap()
{
    GameView().MapChanged(CGameView::kMapDiplomacy);
}

// On the host: asks its server to end every alliance the country is in.
void DissolveAlliancesOf(CQZCountry& country);

// The names of the countries, ", " between them and "INVAND" before the last.
std::string CountryNames(const std::vector<CQZCountryID>& members);

} // namespace diplomacy_handlers
