/*
 * Carries a province through the game's events and through changes of owner, controller, battles
 * and units. Update is the entry point: it makes a missing resource building where needed, then
 * sends the day to DailyStep, the month to the pop and capitalist steps, and handles the smaller
 * events in place. Ownership and control are each recorded twice, as a number here and as a list
 * in the country, and ChangeOwner and ChangeController keep the two in step. Several steps run on
 * every machine alike, while orders to build and revolt checks are left to the host and messages
 * to the local player's machine.
 */
#include "ai/ai_router.h"
#include "country/country.h"
#include "engine/edition.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "events/anim_tick_event.h"
#include "events/event_classes_country.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_classes_province.h"
#include "events/event_type.h"
#include "events/posting.h"
#include "military/combat.h"
#include "military/unit.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/owner_area.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/province.h"
#include "world/state.h"
#include "world/workforce.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr MessageType kMessageExpandFinished = 5;
constexpr MessageType kMessageCapitalistBuilds = 7;
constexpr int kExpandSound = 27;
// Claim buildings are numbered one above the project kinds, so this matches PP_TRADE_POST, as
// CBtoPP maps it.
constexpr int kTradePost = 4;

// Turns a country number into its object, or null when the number is out of range or the slot is
// empty. Number 0 is not filtered out, so callers that treat it as "nobody" test for it
// themselves.
CQZCountry* Live(int32_t number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

bool IsLocalCountry(const CQZCountry* country)
{
    return country != nullptr && country->IsLocal();
}

// The day and the month go through the records in order, each reading fields all over its own:
// the lines of the record two on are asked for now, to arrive while this one works.
void AskForALaterRecord(const CProvince* province)
{
    const auto at = reinterpret_cast<uintptr_t>(province);
    const auto first = reinterpret_cast<uintptr_t>(CProvince::_pRecords);
    constexpr uintptr_t kAhead = 2 * sizeof(CProvince);
    // The addresses are compared as integers, so a province outside the record array, or one of
    // the last two records, simply asks for nothing.
    if (first == 0 || at < first || at + kAhead >= first + kProvinceCount * sizeof(CProvince))
        return;
    const char* later = reinterpret_cast<const char*>(at + kAhead);
    for (size_t offset = 0; offset < sizeof(CProvince); offset += 64)
        __builtin_prefetch(later + offset);
}

// Where each record's resource building type and pop values lay when it last ran its day.
// The day asks for them some records ahead from here, without waiting on that record's own
// lines, which are still on their way. Only requests: a stale entry asks for a line nobody
// reads, and no result depends on it.
struct LaterLines {
    const void* rgoType = nullptr;
    const void* values = nullptr;
    uint32_t valueLines = 0;
};
// Indexed by the record's place in the array. The stored pointers may be stale, so they must only
// be prefetched and never read through.
LaterLines gLaterLines[kProvinceCount];
constexpr ptrdiff_t kRGOsAhead = 3;

// The first building kind whose output is the good, -1 for none. Most owned provinces without
// a resource building ask every day, so the answers are kept while the output table stays as
// it was when they were made.
int FirstMakerOf(int good)
{
    static int32_t seen[kBuildingKinds];
    static int first[CGoods::kGoods];
    static bool known = false;
    // The copy of the output table doubles as the cache key: any change in the table makes the
    // comparison fail and the answers are rebuilt.
    if (!known || std::memcmp(seen, CBuilding::_Output, sizeof seen) != 0) {
        std::memcpy(seen, CBuilding::_Output, sizeof seen);
        std::fill(std::begin(first), std::end(first), -1);
        // Going downwards lets the lowest kind win: if kinds 3 and 7 both put out good 5, 7 is
        // written first and then replaced by 3.
        for (int t = kBuildingKinds - 1; t >= 0; --t)
            if (seen[t] >= 0 && seen[t] < CGoods::kGoods)
                first[seen[t]] = t;
        known = true;
    }
    if (good >= 0 && good < CGoods::kGoods)
        return first[good];
    // A number outside the goods range has no cached slot, so the copied table is searched
    // directly, again lowest kind first.
    for (int t = 0; t < kBuildingKinds; ++t)
        if (seen[t] == good)
            return t;
    return -1;
}

} // namespace

// --- the event table ---

CQZReturnType CProvince::Update(CQZEvent* event)
{
    const int type = static_cast<int>(event->GetType());
    if (type == CQZEVT_TIMER_DAY || type == CQZEVT_TIMER_MONTH)
        AskForALaterRecord(this);
    if (type == CQZEVT_TIMER_DAY)
        AskForLaterLines();
    // The tick loop and the animation tick are each machine's own: an RGO made there would take
    // an identity that other machines give to another building.
    if ((type == CQZEVT_TIMER_DAY || type == CQZEVT_GAME_STARTED) && _nOwner != 0 &&
        _pRGO == nullptr)
        CreateRGO();
    switch (type) {
    case CQZEVT_TIMER_DAY:
        DailyStep();
        return 0;
    case CQZEVT_TIMER_MONTH:
        AutoConvertPops();
        CalcPopBonuses();
        HandleMonthly();
        DetemineStrategicValue();
        return 0;
    case CQZEVT_TIMER_TICK_LOOP:
        _Constructions.Update(event);
        return 0;
    case CQZEVT_TICK_ANIMATIONS:
        _Units.Update(event);
        _Constructions.Update(event);
        return 0;
    case CQZEVT_COMBAT_CREATE:
    case CQZEVT_COMBAT_DELETE: {
        auto* e = dynamic_cast<CQZCombatEvent*>(event);
        if (e == nullptr)
            return 0;
        const CQZCombatEventData* r = e->GetRecord();
        const CDate date = r->date32.Get();
        if (type == CQZEVT_COMBAT_CREATE)
            CombatStarted(date, r->int20, DynamicID(r->id24));
        else
            CombatEnded(date, r->int20, DynamicID(r->id24));
        return 0;
    }
    case CQZEVT_FORTRESS_DAMAGE: {
        auto* e = dynamic_cast<CQZFortressEvent*>(event);
        if (e == nullptr)
            return 0;
        const CQZFortressEventData* r = e->GetRecord();
        // Negative damage counts as zero, so this event cannot repair a fortress, and the level
        // stops at zero: level 2 with damage 5 leaves 0.
        _nLandFortressLevel = std::max(0, _nLandFortressLevel - std::max(0, r->int20));
        _nCoastalFortressLevel = std::max(0, _nCoastalFortressLevel - std::max(0, r->int24));
        return 0;
    }
    case CQZEVT_GAME_STARTED:
        // Owner and controller fill in for each other. Owner 3 with no controller gives controller
        // 3; controller 5 with no owner gives owner 5. The controller goes first, so the claim
        // building is cleared in both cases.
        if (_nController == 0)
            _nController = _nOwner;
        if (_nController != 0)
            _nClaimBuilding = 0;
        if (_nOwner == 0) {
            _nOwner = _nController;
            ++_nOwnerChanges;
            CQZOwnerArea::NoteLinksChanged();
        }
        DetemineStrategicValue();
        CalcPopBonuses();
        return 0;
    case CQZEVT_EXPIRE_CONSTRUCTION: {
        const auto* expiry = dynamic_cast<CQZConstructionSpriteEvent*>(event);
        if (expiry == nullptr)
            return 0;
        const CQZID& id = expiry->GetRecord()->construction;
        for (CQZConstruction* construction : _Constructions) {
            if (construction->GetID() == id) {
                _Constructions.Remove(construction);
                delete construction;
                // The list has just lost an element and the object is gone, so the walk must stop
                // here.
                break;
            }
        }
        return 3;
    }
    case 132:
        _bCanal = true;
        GameView().MapChanged(CGameView::kMapRecolourLocal);
        GameView().MapChanged(CGameView::kMapRepaint);
        return 0;
    case 246:
        if (const auto* e = dynamic_cast<const CQZProvinceIncomeEvent*>(event)) {
            const float risk = static_cast<float>(_nProvinceRevoltRisk) + e->GetRecord()->float20;
            // The sum is limited before the cast, since converting a float beyond the int range is
            // undefined. A risk of 5 with a change of -8 gives 0, and so does a sum that is not
            // finite.
            _nProvinceRevoltRisk =
                std::isfinite(risk) ? static_cast<int>(std::clamp(risk, 0.0f, 1.0e9f)) : 0;
        }
        return 3;
    case 247:
        if (CQZCountry* owner = Live(_nOwner))
            owner->_nCapital = _nNumber;
        return 3;
    case 336:
        if (const auto* e = dynamic_cast<const CQZGoodsEvent*>(event)) {
            const int good = e->GetRecord()->resource20;
            if (good < 0 || good >= CGoods::kGoods)
                return 0;
            // An existing resource building is given the new type rather than replaced, so it
            // keeps its identity and workers. The pops are converted after that, with the new type
            // in place.
            _nResource = good;
            if (_pRGO != nullptr)
                _pRGO->_nType = CGoods::_Producer[good];
            AutoConvertPops();
        }
        return 0;
    case 337:
        if (const auto* e = dynamic_cast<const CQZGoodsEvent*>(event)) {
            // The fraction is dropped toward zero: 10 plus 2.7 gives 12. A sum that is not finite
            // leaves the amount as it was, and unlike the revolt risk it may go below zero.
            const float amount =
                std::trunc(static_cast<float>(_nResourceAmount) + e->GetRecord()->amount);
            if (std::isfinite(amount))
                _nResourceAmount = static_cast<int>(std::clamp(amount, -1.0e9f, 1.0e9f));
        }
        return 0;
    default:
        return UpdateWorks(event);
    }
}

void CProvince::AskForLaterLines() const
{
    const CProvince* first = _pRecords;
    if (first == nullptr || this < first || this >= first + kProvinceCount)
        return;
    const ptrdiff_t at = this - first;
    // The slot is refreshed for this record's next turn, while the requests below read the slots
    // of records that have yet to come.
    LaterLines& own = gLaterLines[at];
    own.rgoType = _pRGO != nullptr ? &_pRGO->_nType : nullptr;
    own.values = _nOwner != 0 ? _PopValues.data() : nullptr;
    // Bytes are rounded up to whole lines of 64, so 100 bytes make 2 lines. The limit of 16 keeps
    // one record from asking for more than 1024 bytes.
    own.valueLines = static_cast<uint32_t>(
        std::min<size_t>(16, (_PopValues.size() * sizeof(CPopValues) + 63) / 64));
    // The conversion reads the building's type every day.
    if (at + kRGOsAhead < kProvinceCount && gLaterLines[at + kRGOsAhead].rgoType != nullptr)
        __builtin_prefetch(gLaterLines[at + kRGOsAhead].rgoType);
    // On the days the next record assimilates and moves its pops, its pops' values.
    const CDate* today = CQZGame::GetCurrentDate();
    // Mirrors the fifteen-day test in DailyStep, with the array position standing for the province
    // number. On day 20 record 4 asks for record 5, as both 20 and 5 leave 5.
    if (today == nullptr || at + 1 >= kProvinceCount || today->day % 15 != (at + 1) % 15)
        return;
    const LaterLines& next = gLaterLines[at + 1];
    const char* values = static_cast<const char*>(next.values);
    if (values != nullptr)
        for (uint32_t line = 0; line < next.valueLines; ++line)
            __builtin_prefetch(values + 64 * line);
}

void CProvince::DailyStep()
{
    // An occupation that no war holds any more ends here, in the step every machine takes
    // between the same events.
    if (_nOwner != 0 && _nOwner != _nController) {
        const CQZCountry* owner = Live(_nOwner);
        if (owner != nullptr && !owner->IsEnemy(_nController))
            SetController(_nOwner);
    }
    UpdateOccupation();
    AutoConvertPops();
    AssimilatePops();
    DevolvePops();
    // Merging waits for this flag, which SplitPop lowers after it has added a new part.
    if (_bPopsNeedMerging)
        MergePops();
    if (_pProject != nullptr)
        UpdateProvinceProject();
    // An unowned province with a trade post credits its claimant with a hundredth of the resource
    // amount each day: 100 yields 100 * 0.05 / 5 = 1.
    if (_nOwner == 0 && _nClaimBuilding == kTradePost) {
        CQZCountry* claimant = Live(_nClaimant);
        if (claimant != nullptr && _nResource >= 0 && _nResource < kGoodSlots)
            claimant->_vProducedToday[_nResource] +=
                static_cast<float>(_nResourceAmount) * 0.05f / 5;
    }
    const CDate today = Today();
    if (_nOwner != 0) {
        const int d = today.day;
        // The province number staggers the work over the month. Province 20 matches on days 5 and
        // 20: on day 5 the test by 30 fails and pops migrate, on day 20 it holds and they
        // emigrate.
        if (d % 15 == _nNumber % 15) {
            if (d % 30 == _nNumber % 30)
                DoEmigration();
            else
                DoMigration();
        }
        CQZCountry* owner = Live(_nOwner);
        // Messages and sounds belong to the local owner's screen; nothing in this branch changes
        // the province.
        if (IsLocalCountry(owner) && _pRGO != nullptr && _pRGO->_Date == today) {
            GameView().ShowMessage(kMessageExpandFinished, owner->GetNumber(), _pRGO->GetName(),
                                   GetName(), _nNumber);
            GameView().PlaySound(kExpandSound);
        }
    }
    // The modifier moves one step a day toward zero, and the sustainability shifts a point
    // whenever the new value is a multiple of 180, zero included. Starting at 360 it drops a point
    // at 180 and another at 0; starting at -90 it gains one point after 90 days.
    if (_nLifeSustainabilityMod != 0) {
        const bool below = _nLifeSustainabilityMod < 0;
        _nLifeSustainabilityMod += below ? 1 : -1;
        if (_nLifeSustainabilityMod % 180 == 0)
            _nLifeSustainability += below ? 1 : -1;
    }
    if (_nClaimBuilding != 0 && CQZGame::IsHost()) {
        if (CQZCountry* claimant = Live(_nClaimant)) {
            // The object has to outlive the call below, so it is named and lasts to the end of
            // this block.
            const CDeferGlobalEvents afterTheDay;
            claimant->RevoltCheck(*this);
        }
    }
}

void CProvince::HandleMonthly()
{
    DoPopulationIncrease();
    // The choice must come before the attempt, which passes over capitalists who have no building
    // in mind.
    SetCapitalistDeciderdBuilding();
    CapitalistsTriesToBuild();
}

// --- owner and controller ---

void CProvince::ChangeOwner(int32_t country)
{
    CQZCountry* old = Live(_nOwner);
    // The old owner's list is changed while _nOwner still holds the old number; afterwards that
    // owner could no longer be found from here.
    if (old != nullptr)
        old->_OwnedProvinces.Remove(_nNumber);
    // A loaded world brings its RGOs in its state blocks.
    const bool loading = gpGame != nullptr && gpGame->_isInitialising;
    // Worked out before _nOwner is overwritten, because it asks whether the province was unowned
    // until now.
    const bool create = _nOwner == 0 && _pRGO == nullptr && !loading;
    _nOwner = country;
    ++_nOwnerChanges;
    CQZOwnerArea::NoteLinksChanged();
    CQZCountry* now = Live(country);
    // CreateRGO reads _nOwner for the building's owner and its workers, so it can run only after
    // the new number is set.
    if (create && country != 0)
        CreateRGO();
    if (_pRGO != nullptr)
        _pRGO->_pOwner = now;
    if (now != nullptr && !now->_OwnedProvinces.Contains(_nNumber))
        now->_OwnedProvinces.Append(_nNumber);
}

// Changes the controller and the two countries' lists and nothing else. SetController wraps it
// with the occupation, blockade, supply and notification steps.
void CProvince::ChangeController(int32_t country)
{
    if (CQZCountry* old = Live(_nController))
        old->_ControlledProvinces.Remove(_nNumber);
    InitController(country);
    CQZCountry* now = Live(country);
    if (now != nullptr && !now->_ControlledProvinces.Contains(_nNumber))
        now->_ControlledProvinces.Append(_nNumber);
}

void CProvince::SetController(int32_t country)
{
    // Occupation progress is dropped even when the controller stays the same, so this comes before
    // the early return.
    _vOccupation = 0;
    if (country == _nController)
        return;
    // Fetched before ChangeController, since the supply update and the notices below still need
    // the country that lost control.
    CQZCountry* old = Live(_nController);
    // The date is stamped only when control passes from someone; a province nobody controlled
    // keeps its date.
    if (_nController != 0)
        _ControlDate = Today();
    ChangeController(country);
    CQZCountry* now = Live(country);
    UpdateBlockade();
    if (old != nullptr)
        UpdateSupply(old);
    if (now != nullptr)
        UpdateSupply(now);
    CQZLandArea::NotifyOwnerChanged(this, now, old);
    if (old != nullptr)
        CAIRouter::NotifyProvinceControllerChanged(*old, *this);
}

void CProvince::Conquer(int32_t country)
{
    CQZCountry* p = Live(country);
    const int32_t oldOwnerNumber = _nOwner;
    CQZCountry* oldOwner = Live(oldOwnerNumber);
    if (oldOwner != nullptr && oldOwnerNumber != country)
        _nProvinceRevoltRisk = 0;
    // Has to be read before ChangeOwner. If owner 3 also controls the province, conqueror 7 gets
    // both roles; if country 9 is occupying it, 9 stays the controller.
    const bool ownerControlled = oldOwnerNumber == _nController;
    ChangeOwner(country);
    if (ownerControlled)
        SetController(country);
    // A province on the conqueror's national list gets an empty date, any other gets today.
    _NationalismDate = p != nullptr && p->_NationalProvinces.Contains(_nNumber) ? CDate() : Today();
    if (oldOwner != nullptr && p != nullptr && CQZGame::IsHost())
        CAIRouter::NotifyProvinceOwnerChanged(oldOwner, *this);
    CState* oldState = _pState;
    // A state of the conqueror's own keeps the province.
    if (oldState != nullptr && oldState->_pOwner != p) {
        // The province leaves its old state before GenerateStates runs, which may give it a new
        // one. The old pointer is kept because the factories and the colony flag are still to be
        // settled from it.
        oldState->Remove(this);
        _pState = nullptr;
        if (p != nullptr)
            p->GenerateStates();
    }
    for (CPop* pop : _Pops) {
        if (pop->_pEmployer != nullptr && pop->_pEmployer->IsFactory()) {
            // Workers must leave their factory before the old state is wound up below, where
            // factories may be deleted and the employer pointers would be left dangling.
            pop->_pEmployer->RemoveWorker(pop, oldState);
            if (p != nullptr && p->AcceptsCulture(pop->_nCulture))
                pop->_vMilitancy = std::clamp(pop->_vMilitancy + 3, 0.0f, 10.0f);
        }
        // Slaves become labourers when the conqueror's own slave population is practically zero.
        if (pop->_nWorkforce == WF_SLAVES && p != nullptr && p->_vPopulation[WF_SLAVES] < 0.001f)
            pop->SetWorkforce(WF_LABOURERS);
    }
    bool colonial = false;
    if (oldState != nullptr && oldState != _pState) {
        // Read while the old state still exists, since it may be erased a few lines further down.
        colonial = oldState->_bColony || (oldOwner != nullptr && oldOwner->_bPrimitive);
        oldState->CalculateValues();
        if (oldState->IsEmpty()) {
            CState* newState = _pState;
            // Once its last province is gone, the state's factories are copied aside and its list
            // emptied. Each is then folded into a factory of the same type, moved to the new
            // state, or deleted when there is no new state.
            std::vector<CBuilding*> factories;
            for (CBuilding* factory : oldState->_Factories)
                factories.push_back(factory);
            oldState->_Factories.RemoveAll();
            for (CBuilding* factory : factories) {
                CBuilding* same = nullptr;
                if (newState != nullptr) {
                    for (CBuilding* there : newState->_Factories)
                        if (there->_nType == factory->_nType) {
                            same = there;
                            break;
                        }
                }
                if (same != nullptr) {
                    // The levels add up: 2 and 3 make one factory of level 5, which keeps a single
                    // factory per type in the state.
                    same->SetLevel(same->_fLevel + factory->_fLevel);
                    delete factory;
                } else if (newState != nullptr) {
                    factory->_pOwner = p;
                    newState->_Factories.Append(factory);
                } else {
                    delete factory;
                }
            }
            CQZCountry* holder = oldState->_pOwner != nullptr ? oldState->_pOwner : oldOwner;
            if (holder != nullptr) {
                auto& states = holder->_States;
                auto at = std::find_if(states.begin(), states.end(),
                                       [&](const auto& s) { return s.get() == oldState; });
                if (at != states.end())
                    states.erase(at);
            }
        }
    }
    if (p != nullptr && p->_bPrimitive)
        colonial = false;
    if (_pState != nullptr) {
        _pState->CalculateValues();
        // Only a state made up of this one province takes the colony flag; a larger one keeps the
        // status it had.
        if (_pState->GetSize() == 1)
            _pState->_bColony = colonial;
    }
}

CQZCountry* CProvince::GetBestOccupier(CQZCountry* country) const
{
    CQZCountry* owner = Live(_nOwner);
    if (owner == nullptr || country == nullptr)
        return owner;
    const int32_t c = country->GetNumber();
    CQZCountry* best = nullptr;
    // The first choice is the country itself, if it controls any owned neighbouring province.
    for (int i = 0; i < _nNeighborCount && best == nullptr; ++i) {
        const CProvince* next = GetProvince(_pNeighbors[i].province);
        if (next != nullptr && next->_nOwner != 0 && next->_nController == c)
            best = country;
    }
    if (best == nullptr) {
        int count = 0;
        for (int i = 0; i < _nNeighborCount; ++i) {
            const CProvince* next = GetProvince(_pNeighbors[i].province);
            if (next == nullptr || next->_nOwner == 0)
                continue;
            if (next->_nOwner == c && next->_nController == c) {
                best = country;
                continue;
            }
            CQZCountry* holder = Live(next->_nController);
            // Otherwise an ally beside the province that is at war with its controller may take
            // it, the one controlling the most provinces winning. With allies at 4 and 9 it is the
            // one with 9; on a tie the earlier neighbour stays.
            if (holder != nullptr && country->IsAllied(holder->GetNumber()) &&
                holder->IsEnemy(_nController) && holder->_ControlledProvinces.GetSize() > count) {
                best = holder;
                count = holder->_ControlledProvinces.GetSize();
            }
        }
        if (best == nullptr)
            best = country;
    }
    if (c == _nOwner)
        best = country;
    // An ally of the owner hands the province back to the owner, whatever was chosen above.
    if (country->IsAllied(_nOwner))
        return owner;
    CQZCountry* controller = Live(_nController);
    // The choice counts only against an enemy controller. Otherwise the present controller is
    // returned, which may be null.
    if (controller != nullptr && controller->IsEnemy(c))
        return best;
    return controller;
}

// --- the resource building ---

void CProvince::CreateRGO()
{
    // Does nothing when a building is already there, and a resource of 0 or less counts as none.
    if (_pRGO != nullptr || _nResource <= 0)
        return;
    const int type = FirstMakerOf(_nResource);
    if (type < 0)
        return;
    auto* rgo = new CBuilding;
    rgo->Create(CQZID(kRGOKind, static_cast<unsigned long>(_rgo_index)));
    // The counter moves on with each building made, so machines must create them in the same order
    // to agree on identities.
    ++_rgo_index;
    rgo->_nType = type;
    rgo->_nLocation = _nNumber;
    CQZCountry* owner = Live(_nOwner);
    rgo->_pOwner = owner;
    // Attached before the conversion, which reads the building's type.
    _pRGO = rgo;
    AutoConvertPops();
    int idle = 0;
    for (const CPop* pop : _Pops)
        if (pop->_pEmployer == nullptr && pop->IsRGOType())
            ++idle;
    // Whole fives of idle pops, plus one: 12 idle pops give level 3, and none give level 1.
    rgo->SetLevel(static_cast<float>(idle / 5 + 1));
    for (CPop* pop : _Pops) {
        // A level has room for five workers, so level 3 stops hiring at 15.
        if (rgo->_fLevel * 5 <= static_cast<float>(rgo->GetNumberOfWorkers()))
            break;
        if (pop->_pEmployer == nullptr && owner != nullptr && owner->CanAddWorker(rgo, pop))
            rgo->AddWorker(pop, _pState);
    }
}

void CProvince::RaiseRGOIndex()
{
    if (_pRecords == nullptr)
        return;
    for (int n = 0; n < kProvinceCount; ++n) {
        const CBuilding* rgo = _pRecords[n]._pRGO;
        if (rgo == nullptr || rgo->GetID().type != kRGOKind)
            continue;
        // The counter is only ever raised, to one past the highest number in use: buildings 7 and
        // 12 make it at least 13. The sum is taken in 64 bits so that the largest 32-bit number
        // does not wrap.
        const int64_t next = static_cast<int64_t>(rgo->GetID().number) + 1;
        if (next > _rgo_index && next <= INT32_MAX)
            _rgo_index = static_cast<int32_t>(next);
    }
}

// --- the capitalists ---

void CProvince::SetCapitalistDeciderdBuilding()
{
    const CQZCountry* owner = Live(_nOwner);
    for (CPop* pop : _Pops)
        if (pop->_nWorkforce == WF_CAPITALISTS)
            pop->CalculateDeciderdBuilding(owner);
}

void CProvince::CapitalistsTriesToBuild()
{
    CQZCountry* owner = Live(_nOwner);
    if (owner == nullptr || !edition::kCapitalistsBuild)
        return;
    // The owner's own policy, which every machine reads alike.
    const int policy = owner->GetRulingPolicy(0);
    if (policy == 3)
        return;
    const bool host = CQZGame::IsHost();
    auto waits = [](const CPop* pop) {
        return pop->_nWorkforce == WF_CAPITALISTS && pop->_pProvince != nullptr &&
               pop->_pProvince->_nOwner != 0 && pop->_nDecidedBuilding != 0;
    };
    // Most days no capitalist here has a building in mind: the list is copied only when one
    // has, as building may change it.
    const std::vector<CPop*>& all = GetPopArray();
    if (std::none_of(all.begin(), all.end(), waits))
        return;
    // The copy goes into a kept block, so that the month takes no new one; a call that building
    // might make from inside this one takes its own.
    static std::vector<CPop*> kept;
    static bool keptInUse = false;
    std::vector<CPop*> own;
    // Noted before the flag is raised, so that a nested call sees the block as taken and uses its
    // own vector.
    const bool borrowed = !keptInUse;
    std::vector<CPop*>& pops = borrowed ? kept : own;
    pops.assign(all.begin(), all.end());
    keptInUse = true;
    // The destructor frees the block on every way out, including the returns inside the loop, and
    // only for the call that took it.
    struct Release {
        bool borrowed;
        ~Release()
        {
            if (borrowed)
                keptInUse = false;
        }
    } release{borrowed};
    for (CPop* pop : pops) {
        // Asked again for each pop, because building for an earlier one may have changed this one
        // since the copy was made.
        if (!waits(pop))
            continue;
        const int wanted = pop->_nDecidedBuilding;
        // One factory without any workers in the state is enough to hold back new ones; a province
        // without a state has none to hold it back.
        bool free = true;
        if (_pState != nullptr) {
            for (const CBuilding* factory : _pState->_Factories)
                if (factory->GetNumberOfWorkers() == 0) {
                    free = false;
                    break;
                }
        }
        const bool allowed =
            wanted >= 0 && wanted < kBuildingTypes && owner->_bAllowedBuilding[wanted] != 0;
        const float f = static_cast<float>(owner->GetTotalNumberOfFactories());
        float threshold = 0;
        if (policy == 1)
            threshold =
                CPriceDB::_vFactoryMinPriceInterventionism + f * CPriceDB::_vFactoryExtraCost;
        else if (policy == 2)
            threshold = 200 * (CPriceDB::_vFactoryMinPriceInStateCapitalism +
                               f * CPriceDB::_vFactoryExtraCost);
        else
            threshold = CPriceDB::_vFactoryMinPriceLaissezFaire + f * CPriceDB::_vFactoryExtraCost;
        // Smaller pops need more money: size 1 needs the threshold itself, size 0.5 needs one and
        // a half times as much. Written as a negated comparison, it also passes over cash that is
        // not a number.
        if (!(pop->_vCash > threshold * (2 - pop->_vSize)))
            continue;
        const int m = static_cast<int>(pop->_vCash);
        // The remainder of the whole cash by 3 picks the investment: 1000 leaves 1 and goes to
        // railroads, 1001 leaves 2 and goes to a factory. The same cash gives the same choice on
        // every machine, with no random draw.
        if (m % 3 != 2) {
            if (host) {
                bool built = false;
                owner->AutoRailroad(built, true);
                if (!built)
                    owner->AutoRailroad(built, true);
            }
            // The spending happens outside the host test, so all machines keep the same cash. It
            // leaves a fifth, whether or not a railroad was built.
            pop->SetCash(std::clamp(0.2f * pop->_vCash, 0.0f, 99999.0f));
            continue;
        }
        if (!free || !allowed)
            continue;
        // A building of the wanted type already stands idle with the owner. The capitalist chooses
        // again and the return ends the month's attempts for the whole province.
        if (owner->_nIdleBuildings[wanted] > 0) {
            pop->CalculateDeciderdBuilding(owner);
            return;
        }
        const CBuilding* expand = nullptr;
        if (_pState != nullptr) {
            for (const CBuilding* factory : _pState->_Factories)
                if (factory->_nType == wanted && factory->GetNumberOfWorkers() > 3) {
                    expand = factory;
                    break;
                }
        }
        // A state holds one factory of a type: where its own has too few workers to grow, or the
        // type may not be built here, the host would refuse the order. The capitalist keeps his
        // money and thinks again, as when his type is already being built.
        // The same holds for a factory the host would not let grow: one growing already, or one
        // whose owner cannot pay for it.
        if (expand == nullptr ? !owner->CanBuildFactory(wanted, _nNumber)
                              : !owner->CanExpandFactory(expand)) {
            pop->CalculateDeciderdBuilding(owner);
            return;
        }
        // Only the host gives the order, but the cash and the new decision below change on every
        // machine.
        if (host) {
            if (expand != nullptr)
                owner->ExpandFactory(expand);
            else
                owner->BuildFactory(static_cast<QZBuildingType>(wanted), _nNumber, true);
        }
        if (owner->IsLocal() && _pState != nullptr) {
            const CProvince* capital = GetProvince(_pState->GetCapital());
            GameView().ShowMessage(kMessageCapitalistBuilds, owner->GetNumber(),
                                   CBuilding::GetName(wanted), _pState->GetName(),
                                   capital != nullptr ? capital->GetName() : "",
                                   capital != nullptr ? capital->GetNumber() : 0);
        }
        // The investment leaves a tenth of the cash, so 50000 becomes 5000.
        pop->SetCash(std::clamp(0.1f * pop->_vCash, 0.0f, 99999.0f));
        pop->CalculateDeciderdBuilding(owner);
    }
}

// --- battles ---

void CProvince::AddCombat(CQZCombat* combat)
{
    // Oldest first, so that a saved game reads its battles back in the order it wrote them.
    if (combat != nullptr && !_Combats.Contains(combat))
        _Combats.Append(combat);
}

CQZCombat* CProvince::CombatStarted(const CDate& date, int type, const DynamicID& id)
{
    // An identity already in use means the battle exists, so a repeated event makes no second one.
    if (CQZDynamicObject::GetObjectFromID(id) != nullptr)
        return nullptr;
    CQZCombat* combat = nullptr;
    if (type == kLandCombat)
        combat = new CQZLandCombat(this, id);
    else if (type == kNavalCombat)
        combat = new CQZNavalCombat(this, id);
    else
        return nullptr;
    combat->_StartDate = date;
    AddCombat(combat);
    return combat;
}

void CProvince::CombatEnded(const CDate&, int, const DynamicID& id)
{
    for (CQZCombat* combat : _Combats) {
        if (combat->GetID() == id) {
            DeleteCombat(combat);
            // DeleteCombat has changed the list being walked, so the loop must not go on.
            return;
        }
    }
}

void CProvince::DeleteCombat(CQZCombat* combat)
{
    // The list is searched by pointer, so a battle already removed from it is not deleted twice.
    if (combat == nullptr || !_Combats.Contains(combat))
        return;
    // Taken off the list first, so that whatever HandleCombatEnded sets off no longer finds it
    // here; the deletion comes last because that call still uses the object.
    _Combats.Remove(combat);
    combat->HandleCombatEnded();
    delete combat;
}

// --- units ---

void CProvince::AddUnit(CQZUnit* unit)
{
    // A unit stands in one list at most, the province's or the port's, so both are checked. Units
    // being deleted and province 0 are turned away.
    if (unit == nullptr || unit->_bDeleting || _nNumber == 0 || _Units.Contains(unit) ||
        (_pPort != nullptr && _pPort->_Fleets.Contains(unit)))
        return;
    const bool fleet = unit->isNavalUnit();
    // The unit list keeps the order of arrival on every machine: the day's occupation reads it.
    if (fleet && _pPort != nullptr)
        _pPort->Enter(unit);
    else
        _Units.Append(unit);
    if (fleet)
        UpdateAdjacentBlockades();
}

void CProvince::RemoveUnit(CQZUnit* unit)
{
    if (unit == nullptr || _nNumber == 0)
        return;
    // Whatever the port's state now, the unit leaves the list it is in.
    if (_pPort != nullptr && _pPort->_Fleets.Contains(unit))
        _pPort->Leave(unit);
    else
        _Units.Remove(unit);
    // Comes after the removal, so the blockades are worked out without the departing fleet.
    if (unit->isNavalUnit())
        UpdateAdjacentBlockades();
}

CQZUnitList* CProvince::GetListHolding(const CQZUnit* unit)
{
    auto* u = const_cast<CQZUnit*>(unit);
    if (_pPort != nullptr && _pPort->_Fleets.Contains(u))
        return &_pPort->_Fleets;
    if (_Units.Contains(u))
        return &_Units;
    // A unit in neither list gets the one AddUnit would choose: the port's for a fleet where there
    // is a port, else the province's. The result is never null.
    return unit->isNavalUnit() && _pPort != nullptr ? &_pPort->_Fleets : &_Units;
}

// --- the end of a game ---

void CProvince::DeleteCombats()
{
    // DeleteCombat takes the head off the list each time, so the loop ends, and no iterator is
    // held across a removal.
    while (!_Combats.IsEmpty())
        DeleteCombat(*_Combats.Head());
}
