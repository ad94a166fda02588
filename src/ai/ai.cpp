/*
 * Adds the king's part to a plain country. Changes in money, manpower, land and units are carried
 * out by CQZCountry and reported to the king, and proposals from other countries are put to the
 * king's foreign minister, whose yes or no picks the answer sent back. The shared state is _pKing:
 * the constructor creates the king, Init() starts it, and later Cleanup() cancels it or Shutdown()
 * deletes it. Reports and answers mostly wait on KingRuns(), so a country whose king has not
 * started or is gone behaves like its base class.
 */
#include "ai/ai.h"

#include "ai/ai_foreign_minister.h"
#include "ai/ai_king.h"
#include "ai/ai_router.h"
#include "country/diplomacy_handler_helpers.h"
#include "engine/dynamic_object.h"
#include "engine/global.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "military/diplomacy.h"
#include "military/unit.h"
#include "military/war.h"
#include "world/province.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Bounds an index into _pCountry and nothing more: the slot behind a valid number can still be
// null, so a caller that needs the country tests that as well.
bool IsCountryNumber(CQZCountryID number)
{
    return number >= 0 && number < kCountryCount;
}

} // namespace

// The king exists from here on, but Start() is left to Init(), after the country itself is fully
// built.
CQZAI::CQZAI(CQZCountryID number) : CQZCountry(number), _pKing(new CAIKing(*this))
{
    _pKing->Create();
}

CQZAI::~CQZAI()
{
    // Null after Cleanup() or Shutdown(), and then this does nothing.
    delete _pKing;
}

bool CQZAI::KingRuns() const
{
    return _pKing != nullptr && _pKing->IsRunning();
}

void CQZAI::Cleanup()
{
    if (_pKing != nullptr) {
        // The member is cleared before Cancel() runs, so that code called from inside it finds no
        // king here, and the destructor does not delete a king that its kill event will delete.
        CAIKing* king = _pKing;
        _pKing = nullptr;
        king->Cancel();
    }
    // Units name their agent by id. The ids are reset so that none goes on naming an agent of the
    // cancelled king.
    for (CQZUnit* unit : _UnitList) {
        unit->_AgentID = NOID;
        unit->MarkChanged();
    }
}

int CQZAI::Init()
{
    if (_pKing != nullptr)
        _pKing->Start();
    return CQZCountry::Init();
}

// Unlike Cleanup(), deletes the king on the spot and also forgets which agents had rejected each
// unit, so no unit keeps a trace of the old agents.
int CQZAI::Shutdown()
{
    delete _pKing;
    _pKing = nullptr;
    for (CQZUnit* unit : _UnitList) {
        unit->_RejectingAgents.RemoveAll();
        unit->_AgentID = NOID;
        unit->MarkChanged();
    }
    return CQZCountry::Shutdown();
}

CAIAgent* AIKingOf(CQZCountry& country)
{
    auto* ai = dynamic_cast<CQZAI*>(&country);
    return ai != nullptr ? ai->GetKing() : nullptr;
}

bool CQZAI::TotalShutdown()
{
    CAIRouter::TotalShutdown();
    return true;
}

void CQZAI::OnGameStarted()
{
    CAIRouter::NotifyRunningWars();
}

// The first flag set decides and later ones are not looked at. Flag 0 counts as control by itself;
// for another number the country in that slot must not be a computer country, and an empty slot
// counts as control too.
bool CQZAI::IsControlled() const
{
    // Asked by every agent in every tick, and the flags are nearly always all clear: they are
    // read eight at a time up to the first one set.
    CQZCountryID number = 0;
    for (; number + 8 <= kCountryCount; number += 8) {
        // The step of eight matches the eight bytes of the word, so this holds only while a flag
        // is one byte wide. The copy avoids reading the flags through a pointer of another type.
        uint64_t word = 0;
        std::memcpy(&word, &_bControl[number], sizeof word);
        if (word != 0)
            break;
    }
    // Goes on inside the block that held a set flag, or through the numbers left after the last
    // full block. With flag 13 as the first one set, the loop above stops at 8 and this one steps
    // from 8 to 13.
    for (; number < kCountryCount; ++number) {
        if (_bControl[number] == 0)
            continue;
        if (number == 0)
            return true;
        const CQZCountry* controller = _pCountry[number];
        return controller == nullptr || !controller->IsAI();
    }
    return false;
}

int CQZAI::DeployDivision(CDivision* division, int province)
{
    // An army waiting where the division was sent takes it.
    const int sentTo = division->_nLocation;
    CProvince* place = sentTo > 0 ? CProvince::GetProvince(sentTo) : nullptr;
    if (place != nullptr) {
        for (CQZUnit* unit : place->_Units) {
            // The first fitting army in the province's list wins. The size is tested before the
            // division joins: an army of 12 still takes it, one of 13 does not.
            if (unit->isLandUnit() && unit->GetController() == GetNumber() && !unit->InCombat() &&
                !unit->_bRetreating && unit->GetUnitSize() <= 12) {
                AddDivision(unit, division);
                return 1;
            }
        }
    }
    // The id is drawn first and handed to CreateArmy(), so that the new army can be looked up by
    // it afterwards.
    const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
    CreateArmy(id, province);
    if (CQZUnit* army = GetUnit(id))
        AddDivision(army, division);
    return 1;
}

void CQZAI::ConsiderCallAllies(CQZCountryID enemy, DynamicID side, DynamicID war, bool)
{
    RequestCallAllies(enemy, side, war);
}

// Only amounts flagged for the king reach him, and always as a positive number: -25 becomes
// RemoveMoney(25). A zero amount ends before the base class is called.
void CQZAI::ChangeTreasury(float amount, bool king)
{
    if (amount == 0.0f)
        return;
    CQZCountry::ChangeTreasury(amount, king);
    if (king && KingRuns()) {
        if (amount > 0.0f)
            _pKing->AddMoney(amount);
        else
            _pKing->RemoveMoney(-amount);
    }
}

void CQZAI::AddManPower(float amount)
{
    // The king is told the real gain, not the amount asked for: if the pool goes from 10 to 14, he
    // gets 4 whatever was passed in. A fall is not reported.
    const float before = _vManpower;
    CQZCountry::AddManPower(amount);
    if (KingRuns() && _vManpower > before)
        _pKing->AddManPower(_vManpower - before);
}

void CQZAI::AddLandArea(CQZLandArea& area)
{
    if (KingRuns())
        _pKing->NotifyLandAreaAdded(area);
    CQZCountry::AddLandArea(area);
}

bool CQZAI::RemoveLandArea(CQZLandArea& area)
{
    // The king hears of the loss before the base class takes the area away.
    if (KingRuns())
        _pKing->NotifyLandAreaRemoved(area);
    return CQZCountry::RemoveLandArea(area);
}

int CQZAI::DeleteUnit(const DynamicID& id)
{
    const int result = CQZCountry::DeleteUnit(id);
    // A king that is not running is told too, since its agents' lists hold plain pointers to
    // units. The unit is looked up after the base call; if the id no longer leads to one, there is
    // nothing to detach.
    if (_pKing != nullptr) {
        if (auto* unit = dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(id))) {
            if (auto* fleet = dynamic_cast<CQZNavalUnit*>(unit))
                _pKing->DetachFleet(*fleet);
            else if (auto* army = dynamic_cast<CQZLandUnit*>(unit))
                _pKing->DetachArmy(*army);
        }
    }
    return result;
}

CQZReturnType CQZAI::handleDiplomaticEvent(CQZDiplomaticEvent* event)
{
    const CQZReturnType result = CQZCountry::handleDiplomaticEvent(event);
    const CQZDiplomaticEventData& record = *event->GetRecord();
    // The base class has already handled the event here. Only records of type 0 are answered
    // below, and those return kHandled in place of the base result.
    if (!KingRuns() || static_cast<int>(record.diplomacyType24) != 0)
        return result;
    CAIForeignMinister* minister = _pKing->GetForeignMinister();
    const CQZCountryID from = record.country28;
    CQZCountry* sender = IsCountryNumber(from) ? _pCountry[from] : nullptr;
    const QZContinent continent = record.continent40;
    switch (static_cast<int>(record.action20)) {
    case 11:
        // Accepted without asking the minister, unlike the other proposals here.
        AcceptMilitaryControl(from);
        break;
    case 20:
        if (minister != nullptr && minister->ShouldWeAcceptColonyStop(from, continent))
            AcceptColonyStop(sender, continent);
        else
            DeclineColonyStop(sender, continent);
        break;
    case 21: {
        // The answer is given a copy, so the event's own record stays as it came.
        CQZDiplomaticEventData offer = record;
        if (minister != nullptr && minister->ShouldWeAcceptTrade(*event))
            AcceptTrade(&offer);
        else
            DeclineTrade(&offer);
        break;
    }
    case 22:
        if (minister != nullptr && minister->ShouldWeAcceptExclusionAct(from, continent))
            AcceptExclusionAct(sender, continent);
        else
            DeclineExclusionAct(sender, continent);
        break;
    default:
        break;
    }
    return kHandled;
}

CQZReturnType CQZAI::handleOfferMilitaryAccess(CQZTwoCountryEvent* event)
{
    if (KingRuns()) {
        CAIForeignMinister* minister = _pKing->GetForeignMinister();
        const CQZCountryID from = event->GetRecord()->country24;
        // The flag tells the two offers apart: nonzero asks for naval access, zero for access by
        // land. Without a minister either is declined.
        if (event->GetRecord()->flag28 != 0) {
            if (minister != nullptr && minister->ShouldWeAcceptNavalAccess(from))
                AcceptNavalAccess(from);
            else
                DeclineNavalAccess(from);
        } else if (minister != nullptr && minister->ShouldWeAcceptMilitaryAccess(from)) {
            AcceptMilitaryAccess(from);
        } else {
            DeclineMilitaryAccess(from);
        }
    }
    return CQZCountry::handleOfferMilitaryAccess(event);
}

CQZReturnType CQZAI::handleOfferPeace(CQZPeaceOfferEvent* event)
{
    CQZCountry::handleOfferPeace(event);
    if (!KingRuns())
        return kHandled;
    const auto* record = event->GetRecord();
    const CQZCountryID from = record->actingCountry;
    const DynamicID offerID = record->offerOrWar;
    auto* offer = diplomacy_handlers::Find<CQZPeaceOffer>(offerID);
    // An offer that can no longer be found is still declined by its id, so the sender gets an
    // answer.
    if (offer == nullptr) {
        DeclinePeace(from, offerID);
        return kHandled;
    }
    // Set before the minister is asked, so that he judges the offer with the war against its
    // sender filled in.
    offer->_War = _pDiplomacy->GetWarID(from);
    CAIForeignMinister* minister = _pKing->GetForeignMinister();
    if (minister != nullptr && minister->ShallWeAcceptPeaceOffer(from, *offer))
        AcceptPeace(from, offerID);
    else
        DeclinePeace(from, offerID);
    return kHandled;
}

namespace {

// With acting country 5 and other country 9, country 9 gets 5 and country 5 gets 9.
CQZCountryID OtherParty(const CQZAllianceEventData& record, CQZCountryID self)
{
    return record.actingCountry != self ? record.actingCountry : record.otherCountry;
}

} // namespace

CQZReturnType CQZAI::handleInviteAlliance(CQZCreateAllianceEvent* event)
{
    if (KingRuns()) {
        const auto* record = event->GetRecord();
        const CQZCountryID from = OtherParty(*record, GetNumber());
        const DynamicID alliance = record->alliance;
        // An alliance that no longer exists gets no answer at all, neither yes nor no; the base
        // class still sees the event.
        if (diplomacy_handlers::Find<CQZAlliance>(alliance) != nullptr) {
            CAIForeignMinister* minister = _pKing->GetForeignMinister();
            if (minister != nullptr && minister->ShouldWeAcceptAlliance(from))
                JoinAlliance(alliance, from);
            else
                DeclineAlliance(alliance, from);
        }
    }
    return CQZCountry::handleInviteAlliance(event);
}

CQZReturnType CQZAI::handleAskJoinAlliance(CQZAllianceEvent* event)
{
    if (KingRuns()) {
        const auto* record = event->GetRecord();
        const CQZCountryID from = OtherParty(*record, GetNumber());
        const DynamicID alliance = record->alliance;
        if (diplomacy_handlers::Find<CQZAlliance>(alliance) != nullptr) {
            CAIForeignMinister* minister = _pKing->GetForeignMinister();
            if (minister != nullptr && minister->ShouldWeAcceptAlliance(from))
                AllowToJoinAlliance(alliance, from);
            else
                DeclineToJoinAlliance(alliance, from);
        }
    }
    return CQZCountry::handleAskJoinAlliance(event);
}

CQZReturnType CQZAI::handleRequestHonorAlliance(CQZHonorAllianceEvent* event)
{
    CQZCountry::handleRequestHonorAlliance(event);
    const auto* r = event->GetRecord();
    // The country in country52 must exist, or no answer is sent. With no minister the call is
    // refused.
    if (!KingRuns() || !IsCountryNumber(r->country52) || _pCountry[r->country52] == nullptr)
        return kHandled;
    CAIForeignMinister* minister = _pKing->GetForeignMinister();
    if (minister != nullptr && minister->ShouldWeHonorAlliance(r->id24, r->id40, r->country48))
        HonorAlliance(r->id24, r->id32, r->id40, r->country48, r->country52);
    else
        DisHonorAlliance(r->id24, r->id32, r->id40, r->country48, r->country52);
    return kHandled;
}

CQZReturnType CQZAI::handleRequestHonorGuarantee(CQZHonorAllianceEvent* event)
{
    CQZCountry::handleRequestHonorGuarantee(event);
    const auto* r = event->GetRecord();
    // The same gate as for alliances, but the minister judges a guarantee by the two countries
    // alone.
    if (!KingRuns() || !IsCountryNumber(r->country52) || _pCountry[r->country52] == nullptr)
        return kHandled;
    CAIForeignMinister* minister = _pKing->GetForeignMinister();
    if (minister != nullptr && minister->ShouldWeHonorGuarantee(r->country52, r->country48))
        HonorGuarantee(r->id24, r->id32, r->id40, r->country48, r->country52);
    else
        DisHonorGuarantee(r->id24, r->id32, r->id40, r->country48, r->country52);
    return kHandled;
}
