/*
 * Recomputes which provinces this player can see, depending on the map mode. The no-fog cheat and
 * map modes without fog show everything; the own-country mode shows the player's provinces and
 * their neighbours. The fogged modes hide everything and then uncover provinces in two passes,
 * first by province and then by unit. After the reset flags are only switched on, so no later step
 * can hide what an earlier one showed.
 */
#include "mapscreen/cheats.h"
#include "mapscreen/map_base.h"
#include "mapscreen/player.h"
#include "military/diplomacy.h"
#include "military/unit.h"
#include "world/construction.h"
#include "world/province.h"

// What this machine's player sees. The flags are this machine's alone: nothing of the game
// reads them, and no save carries them.

namespace {

constexpr int kPoliticalCoding = 0;
constexpr int kOwnCountryCoding = 10;

void SetAll(bool viewable)
{
    for (int n = 0; n < kProvinceCount; ++n)
        CProvince::GetProvince(n)->SetViewable(viewable);
}

void Reveal(int number)
{
    // Neighbour tables supply these numbers, so one outside the province array is ignored instead
    // of being looked up.
    if (number >= 0 && number < kProvinceCount)
        CProvince::GetProvince(number)->SetViewable(true);
}

void RevealWithNeighbours(const CProvince& province)
{
    Reveal(province._nNumber);
    if (province._pNeighbors == nullptr)
        return;
    for (int i = 0; i < province._nNeighborTableSize; ++i)
        Reveal(province._pNeighbors[i].province);
}

bool UsesFog(int coding)
{
    return coding == kPoliticalCoding || coding == 1 || coding == 4 || coding == 11;
}

} // namespace

void CQZPlayer::GenerateFogOfWar()
{
    // Cleared before the early returns, so each of them also counts as a finished update.
    _bFogDirty = false;
    // Before the map's records are made there is nothing to see.
    if (CProvince::GetProvince(0) == nullptr)
        return;
    if (CQZCheats::_isNoFOW) {
        SetAll(true);
        return;
    }
    const int coding = CGameMapBase::MapMode.coding;
    const CQZCountryID me = GetNumber();
    // Either role is enough: an own province under occupation stays visible, and so does a foreign
    // one the player occupies.
    const auto mine = [me](const CProvince& p) {
        return p.GetOwner() == me || p.GetController() == me;
    };
    // Must come before the UsesFog test, which is false for this coding and would uncover the
    // whole map.
    if (coding == kOwnCountryCoding) {
        SetAll(false);
        for (int n = 1; n < kProvinceCount; ++n)
            if (const CProvince& p = *CProvince::GetProvince(n); mine(p))
                RevealWithNeighbours(p);
        return;
    }
    if (!UsesFog(coding)) {
        SetAll(true);
        return;
    }

    SetAll(false);
    // Country 0 and numbers out of range give null, so unowned provinces match neither allies nor
    // lenders.
    const auto live = [](CQZCountryID n) {
        return n > 0 && n < kCountryCount ? CQZCountry::_pCountry[n] : nullptr;
    };
    // Countries that have handed us the command of their units.
    const auto lends = [&](CQZCountryID n) {
        const CQZCountry* country = live(n);
        return country != nullptr && country->_bControl[me] != 0;
    };
    const auto allied = [&](CQZCountryID n) {
        return live(n) != nullptr && _pDiplomacy->AreWeAllied(n);
    };
    for (int n = 1; n < kProvinceCount; ++n) {
        CProvince& p = *CProvince::GetProvince(n);
        if (mine(p)) {
            // Own provinces also show what lies next to them, while those of allies and lenders
            // show only themselves.
            RevealWithNeighbours(p);
        } else if (allied(p.GetOwner()) || allied(p.GetController()) || lends(p.GetController())) {
            p.SetViewable(true);
        } else {
            // In any other province, one unit that is under this player's control or belongs to a
            // lender is enough.
            for (const CQZUnit* unit : p._Units)
                if (unit->GetController() == me || lends(unit->_nOwner)) {
                    p.SetViewable(true);
                    break;
                }
        }
        // Checked for all provinces, so a construction of the player's uncovers foreign ground as
        // well.
        for (const CQZConstruction* marker : p._Constructions)
            if (marker->_nCountry == me) {
                p.SetViewable(true);
                break;
            }
    }
    for (CQZCountryID n = 0; n < kCountryCount; ++n) {
        CQZCountry* country = CQZCountry::_pCountry[n];
        if (country == nullptr)
            continue;
        // Units of the player, of lenders and of co-belligerents see further than provinces of
        // allies do: an army in province 50 next to 51 and 52 uncovers all three. The test for the
        // player himself comes first, so it does not depend on what his own entries hold.
        if (country != this && country->_bControl[me] == 0 &&
            !_pDiplomacy->_Relations[n]._bCoBelligerent)
            continue;
        for (const CQZUnit* unit : country->_UnitList)
            if (unit->_nLocation > 0 && unit->_nLocation < kProvinceCount)
                RevealWithNeighbours(*CProvince::GetProvince(unit->_nLocation));
    }
}
