/*
 * Checks when a country may offer peace in a war: not without a war, not to an ally, not while its
 * diplomat is away, and not while an offer of the same shape is pending. The shape is who offers
 * to whom and whether each stands alone or for its whole side. Pending puts offers straight into
 * the global list, and the test takes each one out again.
 */
#include "country/country.h"
#include "engine/global.h"
#include "military/war.h"
#include "support/diplomacy_server_world.h"

#include <gtest/gtest.h>

using namespace diplomacy_server;

namespace {

// The list gets a plain pointer, so the caller must remove the offer and delete it.
CQZPeaceOffer* Pending(const CQZWar& war, CQZCountryID from, CQZCountryID to, bool separateFrom,
                       bool separateTo)
{
    auto* offer = new CQZPeaceOffer;
    offer->_War = war.GetID();
    offer->_nFrom = from;
    offer->_nTo = to;
    offer->_bSeparateFrom = separateFrom;
    offer->_bSeparateTo = separateTo;
    gGlobal._PeaceOffers.Append(offer);
    return offer;
}

TEST_F(DiplomacyServer, PeaceMayBeOfferedInAWarWithNoOfferOfItsShapePending)
{
    EXPECT_FALSE(A().CanWeOfferPeace(kB)) << "no war";
    EXPECT_FALSE(A().CanWeOfferPeace(0));
    CQZWar* war = War({kA, 7}, {kB, 6});
    EXPECT_TRUE(A().CanWeOfferPeace(kB));
    EXPECT_TRUE(B().CanWeOfferPeace(kA)) << "from the other side";
    EXPECT_FALSE(A().CanWeOfferPeace(7)) << "an ally";

    // The diplomat still away.
    A()._DiplomaticDates[kB] = CDate(5, 2, 1850);
    EXPECT_FALSE(A().CanWeOfferPeace(kB));
    A()._DiplomaticDates[kB] = CDate();

    struct Case {
        const char* what;
        CQZCountryID from, to;
        bool separateFrom, separateTo, pending;
    };
    // The first four shapes block a new offer from kA to kB, whichever of the two sent them; one
    // between 7 and 6 does not.
    const Case cases[] = {
        {"the two of us alone", kA, kB, true, true, true},
        {"our side's leader to theirs", kA, kB, false, false, true},
        {"theirs to ours", kB, kA, false, false, true},
        {"the enemy alone to our side", kB, kA, true, false, true},
        {"between two others", 7, 6, true, true, false},
    };
    for (const Case& c : cases) {
        CQZPeaceOffer* offer = Pending(*war, c.from, c.to, c.separateFrom, c.separateTo);
        EXPECT_EQ(A().IsPeaceOfferBetween(kA, kB, war->_pAttackers, war->_pDefenders, war->GetID()),
                  c.pending)
            << c.what;
        EXPECT_EQ(A().CanWeOfferPeace(kB), !c.pending) << c.what;
        // Removed before it is deleted, so the list never holds a dead pointer and the next case
        // starts without this offer.
        gGlobal._PeaceOffers.Remove(offer);
        delete offer;
    }
    // An offer in another's name, or for a side we do not lead, is never ours to make.
    EXPECT_TRUE(A().IsPeaceOfferBetween(7, kB, war->_pAttackers, war->_pDefenders, war->GetID()));
    // No offer is pending here, so true means refused. A 0 stands for the whole side: kA leads the
    // attackers but not the defenders.
    EXPECT_TRUE(A().IsPeaceOfferBetween(0, kB, war->_pDefenders, war->_pAttackers, war->GetID()));
    EXPECT_FALSE(A().IsPeaceOfferBetween(0, kB, war->_pAttackers, war->_pDefenders, war->GetID()));
    // A whole-side offer goes to the other side's leader.
    EXPECT_TRUE(A().CanOfferPeace(0, 0, war->_pAttackers, war->_pDefenders, war->GetID()));
    A()._DiplomaticDates[kB] = CDate(5, 2, 1850);
    // No receiver is named, yet the date set for kB blocks the offer.
    EXPECT_FALSE(A().CanOfferPeace(0, 0, war->_pAttackers, war->_pDefenders, war->GetID()));
}

} // namespace
