/*
 * Builds wars, alliances and peace offers between four countries and feeds the events about them
 * to ProcessLocalEvent, so that a test sees what the diplomatic handlers do. War and Alliance put
 * their objects straight into the game's global lists, while Offer, Shown, Answer and Diplomatic
 * each make an event and process it at once. MakePeace chains three of these: the offer is
 * created, shown to its addressee, then accepted. SetUp must have built the world first, since the
 * helpers work on global state that TearDown takes down again.
 */
#pragma once

// Countries 5, 9, 6 and 7 at the diplomacy world, and the events by which the tests of the
// diplomatic handlers make wars, alliances and offers between them.

#include "country/country.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_variable.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "military/war.h"
#include "script/new_text.h"
#include "support/diplomacy_world.h"
#include "support/text_keys.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace diplomacy_test {

constexpr CQZCountryID kA = 5;
constexpr CQZCountryID kB = 9;
constexpr CQZCountryID kC = 6;
constexpr CQZCountryID kD = 7;

// Puts a heap copy of the text under the key. The entry it replaces is released with delete[], so
// it must have come from new[], and a pointer taken from the table earlier dangles afterwards.
inline void SetText(const char* key, const char* text)
{
    delete[] TextStrings.Get(key);
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    TextStrings.Add(key, copy);
}

// Countries 5, 9, 6 and 7 of no rank, the host's servers, a date and the province records.
class DiplomacyHandlers : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::StartDiplomacyWorld(CDate(1, 1, 1850));
        AddTextsNamedByTheirKeys(
            {"INVAND", "PEACETERM_QUO", "PEACETERM_ACCESS", "PEACETERM_SATELLITE", "SUCC_HARDLY"});
        for (CQZCountryID number : {kA, kB, kC, kD})
            Make(number);
        // Gives provinces 1 to 399 their own index as number, so that code reading the number from
        // the record finds the right province.
        for (int number = 1; number < 400; ++number)
            CProvince::GetProvince(number)->_nNumber = number;
    }
    void TearDown() override
    {
        // Waiting events and outgoing copies go first, while the countries, wars and offers they
        // name still exist.
        gEventScheduler.Erase();
        gEventScheduler.EmptyExternalList();
        test_support::EndDiplomacyWorld();
    }

    static CQZCountry& Make(CQZCountryID number)
    {
        // Whatever country held the slot is deleted, so references to it from an earlier Make or C
        // go stale.
        delete CQZCountry::_pCountry[number];
        auto* country = new CQZCountry(number);
        CQZCountry::_pCountry[number] = country;
        country->_pDiplomacy->Init();
        return *country;
    }
    static CQZCountry& C(CQZCountryID number) { return *CQZCountry::_pCountry[number]; }
    static CQZID Id(CQZCountryID number)
    {
        return CQZID(kCountryKind, static_cast<unsigned long>(number));
    }
    // Owned and held, in the owner's lists too.
    static void Own(CQZCountryID country, int province)
    {
        CProvince::GetProvince(province)->Conquer(country);
    }
    static CQZID NewID() { return CQZID(CIdentity::GetRandomID()); }

    static CQZWar* War(std::initializer_list<CQZCountryID> attackers,
                       std::initializer_list<CQZCountryID> defenders)
    {
        // Each side of a war is an alliance of its own, made with true where Alliance below passes
        // false, and it is not put into the global list of alliances.
        auto* war = new CQZWar(DynamicID(NewID()), new CQZAlliance(DynamicID(NewID()), true),
                               new CQZAlliance(DynamicID(NewID()), true), CDate());
        for (CQZCountryID country : attackers)
            war->_pAttackers->_Participants.Append(country);
        for (CQZCountryID country : defenders)
            war->_pDefenders->_Participants.Append(country);
        gGlobal._Wars.Append(war);
        // SetFlags is handed no war, so the war must already be in the global list with both sides
        // filled. The same order holds in Alliance.
        CQZDipRelation::SetFlags();
        return war;
    }
    static CQZAlliance* Alliance(std::initializer_list<CQZCountryID> members)
    {
        auto* alliance = new CQZAlliance(DynamicID(NewID()), false);
        for (CQZCountryID country : members)
            alliance->_Participants.Append(country);
        gGlobal._Alliances.Append(alliance);
        CQZDipRelation::SetFlags();
        return alliance;
    }

    // As they stand, the defaults make a demand without access, satellite or provinces. Each pair
    // in provinces is a province and then its owner.
    struct Terms {
        bool demanding = true;
        bool access = false;
        bool satellite = false;
        std::vector<std::pair<int, CQZCountryID>> provinces;
    };
    // The offer as every machine makes it from the host's event 212.
    static CQZPeaceOffer* Offer(CQZWar* war, CQZCountryID from, CQZCountryID to, const Terms& terms)
    {
        CList<int> provinces;
        CList<CQZCountryID> owners;
        // The event wants two parallel lists: {{100, 9}, {200, 9}} becomes provinces 100, 200 and
        // owners 9, 9, matched by position.
        for (auto [province, owner] : terms.provinces) {
            provinces.Append(province);
            owners.Append(owner);
        }
        // The ID is picked before the event is made, so that the finished offer can be looked up
        // by it below.
        const CQZID id = NewID();
        auto* event =
            new CQZCreatePeaceOfferEvent(CQZEVT_EXEC_CREATE_PEACE_OFFER, Id(from), DynamicID(id),
                                         war->GetID(), from, to, provinces, owners);
        // The constructor does not take these three terms, so they are written into the record
        // before the event is processed.
        event->GetRecord()->flag58 = terms.demanding;
        event->GetRecord()->flags76[3] = terms.satellite;
        event->GetRecord()->flags76[5] = terms.access;
        ProcessLocalEvent(event);
        // The cast gives null when the lookup yields nothing or an object of another type;
        // MakePeace checks for that.
        return dynamic_cast<CQZPeaceOffer*>(CQZDynamicObject::GetObjectFromID(DynamicID(id)));
    }
    static void Shown(const CQZPeaceOffer& offer, CQZCountryID to)
    {
        ProcessLocalEvent(
            new CQZPeaceOfferEvent(CQZEVT_OFFER_PEACE, Id(to), offer.GetID(), offer._nFrom));
    }
    static void Answer(const CQZPeaceOffer& offer, CQZCountryID by, bool accept)
    {
        // The answer is addressed to the country that made the offer. When 9 accepts an offer from
        // 5, the target and otherCountry are 5 and the answering country is 9.
        auto* answer =
            new CQZPeaceOfferEvent(accept ? CQZEVT_EXEC_ACCEPT_PEACE : CQZEVT_EXEC_DECLINE_PEACE,
                                   Id(offer._nFrom), offer.GetID(), by);
        answer->GetRecord()->otherCountry = offer._nFrom;
        ProcessLocalEvent(answer);
    }
    // The offer made, shown to the one it is made to and accepted.
    static void MakePeace(CQZWar* war, CQZCountryID from, CQZCountryID to, const Terms& terms)
    {
        CQZPeaceOffer* offer = Offer(war, from, to, terms);
        // A failed ASSERT leaves MakePeace alone, not the test that called it, which runs on
        // without a peace.
        ASSERT_NE(offer, nullptr);
        Shown(*offer, to);
        Answer(*offer, to, true);
    }
    static void Diplomatic(int action, int answer, CQZCountryID acting, CQZCountryID addressed,
                           int value)
    {
        ProcessLocalEvent(new CQZDiplomaticEvent(
            CQZEVT_DIPLOMATIC_ACTION, Id(addressed), static_cast<TARQDiplomacyAction>(action),
            static_cast<TARQDiplomacyType>(answer), acting, addressed, value, QZContinent{}));
    }
    static CQZHonorAllianceEvent* Honour(CQZEvtType type, CQZCountryID answering,
                                         const DynamicID& alliance, CQZWar* war, CQZCountryID enemy,
                                         CQZCountryID caller)
    {
        // Without a war both the defenders' ID and the war's ID are NOID. The event is returned
        // unprocessed, so the caller can still change its record and has to pass it on.
        auto* event = new CQZHonorAllianceEvent(
            type, Id(answering), alliance, war != nullptr ? war->_pDefenders->GetID() : NOID,
            war != nullptr ? war->GetID() : NOID, enemy, caller);
        event->GetRecord()->value20 = answering;
        return event;
    }
};

} // namespace diplomacy_test
