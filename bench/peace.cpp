// A peace carried out: of 200 countries, an attacker and its ally take 50 provinces from the
// defending side of three, with access and indemnity terms, and the war ends for all.
#include "country/country.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_variable.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "military/war.h"
#include "support/countries.h"
#include "support/province_records.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Only the processing of the accept event is timed. World builds the lasting part once: the timer,
// the province records and the countries. Prepare runs untimed before each acceptance and builds a
// new war, province ownership and offer, since the previous peace has used up the old ones. The
// offer itself is made through events, created under an id chosen beforehand, looked up by that id
// and then presented to the defender.
constexpr int kCountries = 200;
constexpr int kProvinces = 50;
constexpr CQZCountryID kAttacker = 1;
constexpr CQZCountryID kAlly = 2;
constexpr CQZCountryID kDefender = 3;

CQZID Id(CQZCountryID number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

struct World {
    World()
    {
        ResetGame();
        records = std::make_unique<test_support::ProvinceRecords>();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1850);
        // Countries are stored under their own number, starting at 1, so slot 0 is not filled
        // here.
        for (CQZCountryID number = 1; number <= kCountries; ++number) {
            auto* country = new CQZCountry(number);
            CQZCountry::_pCountry[number] = country;
            country->_pDiplomacy->Init();
        }
    }
    ~World()
    {
        test_support::DeleteDiplomacy();
        test_support::DeleteCountries();
        gEventScheduler.Erase();
        delete gpTimer;
        gpTimer = nullptr;
        // Released by hand because a member would otherwise be destroyed only after the
        // destructor's body, and so after ResetGame.
        records.reset();
        ResetGame();
    }

    // The war, the defenders' provinces and the offer, shown to the defenders' leader.
    CQZPeaceOffer* Prepare()
    {
        for (CQZObjectList* list : {&gGlobal._Wars, &gGlobal._Treaties})
            for (auto it = list->Head(); it;) {
                // The iterator moves on before the entry is deleted, so it never stands on a
                // removed one.
                CQZObj* object = *it++;
                list->Delete(object);
            }
        auto* war =
            new CQZWar(CQZDynamicObject::GetUniqueDynamicID(),
                       new CQZAlliance(CQZDynamicObject::GetUniqueDynamicID(), true),
                       new CQZAlliance(CQZDynamicObject::GetUniqueDynamicID(), true), CDate());
        for (CQZCountryID c : {kAttacker, kAlly})
            war->_pAttackers->_Participants.Append(c);
        for (CQZCountryID c : {kDefender, CQZCountryID{4}, CQZCountryID{5}})
            war->_pDefenders->_Participants.Append(c);
        gGlobal._Wars.Append(war);
        // Called only once the war is in the global list with both sides filled in.
        CQZDipRelation::SetFlags();
        CList<int> provinces;
        CList<CQZCountryID> owners;
        for (int i = 0; i < kProvinces; ++i) {
            const int number = 100 + i;
            // Provinces 100 to 149 go back to the defender, both owner and controller, so that
            // every round starts from the same position.
            CProvince::GetProvince(number)->SetOwner(kDefender);
            CProvince::GetProvince(number)->InitController(kDefender);
            provinces.Append(number);
            // The two lists run in parallel, one owner entry for each province. For i = 0, 5, 10
            // up to 45 the entry names the ally, which makes ten provinces; the other forty carry
            // 0.
            owners.Append(i % 5 == 0 ? kAlly : 0);
        }
        const CQZID id = CQZDynamicObject::GetUniqueDynamicID();
        auto* create = new CQZCreatePeaceOfferEvent(CQZEVT_EXEC_CREATE_PEACE_OFFER, Id(kAttacker),
                                                    DynamicID(id), war->GetID(), kAttacker,
                                                    kDefender, provinces, owners);
        // The record must be complete before the event is processed below.
        create->GetRecord()->flag58 = 1;
        create->GetRecord()->flags76[4] = 1;
        create->GetRecord()->flags76[5] = 1;
        ProcessLocalEvent(create);
        auto* offer =
            dynamic_cast<CQZPeaceOffer*>(CQZDynamicObject::GetObjectFromID(DynamicID(id)));
        ProcessLocalEvent(
            new CQZPeaceOfferEvent(CQZEVT_OFFER_PEACE, Id(kDefender), offer->GetID(), kAttacker));
        return offer;
    }

    std::unique_ptr<test_support::ProvinceRecords> records;
};

void PeaceOfFiftyProvinces(benchmark::State& state)
{
    World world;
    for (auto _ : state) {
        state.PauseTiming();
        CQZPeaceOffer* offer = world.Prepare();
        if (offer == nullptr) {
            state.SkipWithError("no offer was made");
            break;
        }
        // The accept event is built while the clock is stopped, so its construction is not
        // measured.
        auto* accept = new CQZPeaceOfferEvent(CQZEVT_EXEC_ACCEPT_PEACE, Id(kAttacker),
                                              offer->GetID(), kDefender);
        accept->GetRecord()->otherCountry = kAttacker;
        state.ResumeTiming();
        ProcessLocalEvent(accept);
        state.PauseTiming();
        // Events left by the peace are cleared off the clock, before they can pile up into the
        // next round.
        gEventScheduler.Erase();
        state.ResumeTiming();
    }
}
BENCHMARK(PeaceOfFiftyProvinces)->Unit(benchmark::kMicrosecond);

} // namespace
