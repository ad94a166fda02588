/*
 * Fills the country slots with listeners that write down what the events tell them, so that a test
 * can check what reached which country. Some handlers count the call and then run the real
 * country's handler; others record the event and stop there, so the action or offer goes no
 * further through that country. All listeners share the global gHeard, and gComputer picks the one
 * that counts as computer-run. SetUp builds the world, then the countries, and empties the record
 * last.
 */
#pragma once

#include "country/country.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_classes_variable.h"
#include "events/scheduler.h"
#include "military/war.h"
#include "support/diplomacy_world.h"
#include "support/text_keys.h"
#include "world/province.h"
#include "world/state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace diplomacy_server {

constexpr CQZCountryID kA = 5;
constexpr CQZCountryID kB = 9;

// A country that keeps what it is told of diplomatic actions, peace offers and new nations.
struct Heard {
    // Records are kept as copies, so they can be read after their events are gone.
    std::vector<CQZDiplomaticEventData> actions;
    std::vector<CQZCreatePeaceOfferEventData> offers;
    std::vector<int> offeredPeace;
    std::vector<std::vector<int>> newNations;
    std::vector<CQZCountryID> callingAllies;
    // How often each handler below ran for each country.
    std::map<std::pair<int, CQZCountryID>, uint32_t> handled;
};
inline Heard gHeard;

// Looks the pair up with find, because the map's operator[] would add an entry for a country that
// was merely asked about. A handler that has not run answers 0.
inline uint32_t Calls(int slot, CQZCountryID country)
{
    const auto found = gHeard.handled.find({slot, country});
    return found == gHeard.handled.end() ? 0 : found->second;
}

// The number of the country that IsAI answers true for. 0 matches none of the fixture's countries
// 5, 9, 6 and 7.
inline CQZCountryID gComputer = 0;

class CListener : public CQZCountry {
public:
    using CQZCountry::CQZCountry;
    // Compared afresh at each call, so a test may set gComputer after the countries are made.
    bool IsAI() const override { return GetNumber() == gComputer; }
    // Notes who was asked and does not call the base, so no ally is called from here.
    void ConsiderCallAllies(CQZCountryID, DynamicID, DynamicID, bool) override
    {
        gHeard.callingAllies.push_back(GetNumber());
    }
// Overrides one handler to count the call and then do the real work. Two HonorAlliance events
// reaching country 5 make Calls(kHandleHonorAlliance, 5) answer 2, whatever the base handler
// returns.
#define QZ_COUNTED(name, eventClass)                                                               \
    CQZReturnType handle##name(eventClass* event) override                                         \
    {                                                                                              \
        ++gHeard.handled[{kHandle##name, GetNumber()}];                                            \
        return CQZCountry::handle##name(event);                                                    \
    }
    QZ_COUNTED(RequestHonorGuarantee, CQZHonorAllianceEvent)
    QZ_COUNTED(HonorAlliance, CQZHonorAllianceEvent)
    QZ_COUNTED(InviteAlliance, CQZCreateAllianceEvent)
    QZ_COUNTED(AllianceAddOffer, CQZAllianceEvent)
    QZ_COUNTED(AllianceSubOffer, CQZAllianceEvent)
    QZ_COUNTED(DestroyAlliance, CQZAllianceEvent)
#undef QZ_COUNTED
    CQZReturnType handleDiplomaticEvent(CQZDiplomaticEvent* event) override
    {
        gHeard.actions.push_back(*event->GetRecord());
        return kHandled;
    }
    CQZReturnType handleCreatePeaceOffer(CQZCreatePeaceOfferEvent* event) override
    {
        gHeard.offers.push_back(*event->GetRecord());
        return kHandled;
    }
    CQZReturnType handleOfferPeace(CQZPeaceOfferEvent*) override
    {
        // Keeps the number of the country that was offered peace, not the offer itself.
        gHeard.offeredPeace.push_back(GetNumber());
        return kHandled;
    }
    CQZReturnType handleCreateCountryEvent(CQZCreateCountryEvent* event) override
    {
        const auto* record = event->GetRecord();
        std::vector<int> provinces;
        for (int i = 0; i < record->block32.count; ++i)
            provinces.push_back(record->block32.Get(i));
        // One entry for each listener that hears the event, so the same nation may appear several
        // times.
        gHeard.newNations.push_back(provinces);
        // The new nation comes into being, as its handler will make it.
        if (CQZCountry::_pCountry[record->country20] == nullptr) {
            // Made just while the slot is empty: when several listeners hear the same event, the
            // first makes the nation and the others leave it alone.
            auto* nation = new CListener(record->country20);
            CQZCountry::_pCountry[record->country20] = nation;
            nation->_pDiplomacy->Init();
        }
        return kHandled;
    }
};

// Countries of equal prestige, the host's servers and today's date.
class DiplomacyServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::StartDiplomacyWorld(CDate(4, 2, 1850));
        ShowOnScreen();
        AddTextsNamedByTheirKeys(
            {"INVAND", "MESS_BADWORDS1", "MESS_BADWORDS2", "MESS_BADWORDS3", "MESS_BADWORDS4"});
        ClearMessageTable();
        for (CQZCountryID number : {kA, kB, 6, 7})
            Make(number);
        A()._nGovernment = GOVERNMENT_CONSTITUTIONAL_MONARCHY;
        A()._vPrestige = B()._vPrestige = 40;
        // gHeard and gComputer are globals that outlive a test, so both are set back here, after
        // the countries are made.
        gHeard = Heard();
        gComputer = 0;
    }
    void TearDown() override
    {
        // The provinces are global but colony_ dies with the fixture, so their pointers to it are
        // cleared before it goes.
        for (CProvince* province : colony_)
            province->_pState = nullptr;
        colony_.RemoveAll();
        gEventScheduler.Erase();
        SetGameView(nullptr);
        test_support::EndDiplomacyWorld();
    }

    // The screen's fixture shows the messages on the player's view and clears its handler's
    // table; the model's leaves the default view.
    virtual void ShowOnScreen() {}
    virtual void ClearMessageTable() {}

    static CQZCountry& Make(CQZCountryID number)
    {
        delete CQZCountry::_pCountry[number];
        auto* country = new CListener(number);
        CQZCountry::_pCountry[number] = country;
        country->_pDiplomacy->Init();
        return *country;
    }
    // Provinces 100 and 200 lie in a colonial state.
    void MarkColonies()
    {
        colony_._bColony = true;
        for (int number : {100, 200}) {
            CProvince::GetProvince(number)->_pState = &colony_;
            // The link runs both ways, from province to state and from state to province. The
            // check keeps a second call from listing a province twice.
            if (!colony_.Contains(CProvince::GetProvince(number)))
                colony_.Append(CProvince::GetProvince(number));
        }
    }
    CState colony_;

    static CQZCountry& A() { return *CQZCountry::_pCountry[kA]; }
    static CQZCountry& B() { return *CQZCountry::_pCountry[kB]; }
    // A running war of the attackers against the defenders.
    static CQZWar* War(std::initializer_list<CQZCountryID> attackers,
                       std::initializer_list<CQZCountryID> defenders)
    {
        auto* war =
            new CQZWar(CQZDynamicObject::GetUniqueDynamicID(),
                       new CQZAlliance(CQZDynamicObject::GetUniqueDynamicID(), true),
                       new CQZAlliance(CQZDynamicObject::GetUniqueDynamicID(), true), CDate());
        for (CQZCountryID country : attackers)
            war->_pAttackers->_Participants.Append(country);
        for (CQZCountryID country : defenders)
            war->_pDefenders->_Participants.Append(country);
        gGlobal._Wars.Append(war);
        // Comes last because SetFlags gets no argument and must find the war in the global list
        // with its participants.
        CQZDipRelation::SetFlags();
        return war;
    }
    static void Own(CQZCountryID country, int province)
    {
        // Owner and controller are set to the same country, so the province does not count as held
        // by another.
        CProvince::GetProvince(province)->SetOwner(country);
        CProvince::GetProvince(province)->InitController(country);
    }
    static CQZWar* OnlyWar()
    {
        // Null stands for no war as well as for two or more, so a test that gets a war also knows
        // that it is the single one.
        return gGlobal._Wars.GetSize() == 1 ? static_cast<CQZWar*>(*gGlobal._Wars.begin())
                                            : nullptr;
    }
};

} // namespace diplomacy_server
