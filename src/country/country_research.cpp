/*
 * Carries out the events that change a country's two work lists, divisions under construction and
 * research projects: starting an entry, moving it to the front, cancelling it and, for divisions,
 * deploying it. Each handler finds its entry by the identity in the event record, and an unknown
 * identity changes nothing in the list. A development becomes a division in two shared steps,
 * after which the division goes either to a unit on the map or to the country's pool. The registry
 * of used names follows the objects, so a name is released before its development is erased and is
 * taken again by the new division.
 */
#include "country/country.h"

#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/player_session.h"
#include "events/event_classes.h"
#include "events/posting.h"
#include "military/development.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/unit.h"
#include "world/price.h"
#include "world/technology.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kFirstLibertyTechnology = 3000;
// A favoured project takes 0.9 of both its time and its cost: 100 days become 90, all other
// multipliers being 1.
constexpr float kNationalValueFactor = 0.9f;

CDate Today()
{
    // Without a current date the result is a default CDate, so callers need no null check.
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

// An identity a new object may take: none yet holds it. Received events may name any.
bool IsFree(const CQZID& id)
{
    return id != NOID && id.type != kDestroyedKind && id.type != kAllKind &&
           CQZDynamicObject::GetObjectFromID(DynamicID(id)) == nullptr;
}

// Returns an iterator rather than a pointer so that callers can erase or rotate at that place. A
// missing identity gives end(), which must be tested before use.
template <typename T>
typename std::vector<std::unique_ptr<T>>::iterator FindIn(std::vector<std::unique_ptr<T>>& list,
                                                          const CQZID& id)
{
    return std::find_if(list.begin(), list.end(),
                        [&](const std::unique_ptr<T>& entry) { return entry->GetID() == id; });
}

template <typename T>
void MoveToFront(std::vector<std::unique_ptr<T>>& list, const CQZID& id)
{
    // The rotation covers only the start of the list up to the found entry, so the others keep
    // their order: A B C D with C chosen becomes C A B D.
    auto found = FindIn(list, id);
    if (found != list.end())
        std::rotate(list.begin(), found, found + 1);
}

CPrice PriceOf(const CDivisionTemplate* model)
{
    // Lets the cost sum include templates that may be missing, such as an upgrade, without a test
    // at each call.
    return model != nullptr ? model->_Cost : CPrice();
}

} // namespace

// ---- divisions under construction --------------------------------------------------------

CQZReturnType CQZCountry::handleStartDevelopment(CQZDevelopmentEvent* event)
{
    const auto* record = event->GetRecord();
    const TARQDivisionType type = record->divisionType36;
    // The type indexes per-type tables, so it is checked before use. A refused event counts as
    // handled, and nothing has been paid or listed yet.
    if (type < 0 || type >= kDivisionTypes || !IsFree(record->id28))
        return kHandled;
    auto development = std::make_unique<CDevelopment>();
    // The name ends at its 64th byte, whatever the sender put there.
    char name[sizeof record->text64] = {};
    std::memcpy(name, record->text64, sizeof record->text64 - 1);
    development->SetName(name);
    development->Create(DynamicID(record->id28));
    development->_pCountry = this;
    development->_nType = type;
    development->_nExtra = record->divisionExtra40;
    development->_nLocation = record->int44;
    development->_Date = record->date56.Get();
    development->_nModel = record->int128;
    development->_nCulture = record->culture48;
    development->_nQuality = record->quality52;
    // The price is the division's template plus its upgrade, and then the same pair for the extra
    // if there is one. It is also kept in _Cost, because cancelling refunds manpower and
    // leadership from that copy.
    CPrice cost =
        PriceOf(FindTemplate(type, development->_nModel)) + PriceOf(FindUpgradeTemplate(type));
    if (const CDivisionTemplate* extra = FindExtra(development->_nExtra))
        cost += extra->_Cost + PriceOf(FindUpgradeExtra(development->_nExtra));
    development->_Cost = cost;
    cost.Use(this, 1.0f, EXPENSE_DEFENCE);
    // Registered by the object's address, which stays the same when the unique_ptr moves into the
    // list on the next line. After that move the local pointer is empty, so this order matters.
    _UsedNames.Add(development.get(), development->GetName());
    _Developments.push_back(std::move(development));
    MarkDevelopmentsChanged();
    return kHandled;
}

namespace {

// The division a development becomes, set up from its template; null when the template is
// neither land nor naval or the identity is taken.
std::unique_ptr<CDivision> MakeDivision(CQZCountry& country, const CDevelopment& development,
                                        const CQZID& id)
{
    // The result belongs to no list yet. The caller must place it, and a caller that gives up
    // simply lets the pointer destroy it.
    CDivisionTemplate* model = CQZCountry::FindTemplate(development._nType, development._nModel);
    std::unique_ptr<CDivision> division;
    if (model != nullptr && model->IsLand())
        division = std::make_unique<CLandDivision>();
    else if (model != nullptr && model->IsNaval())
        division = std::make_unique<CNavalDivision>();
    if (division == nullptr || !IsFree(id))
        return nullptr;
    division->SetCountry(&country);
    division->Create(DynamicID(id));
    division->Init(model, development._nExtra);
    division->SetName(development.GetName());
    division->_nModel = development._nModel;
    return division;
}

void TakeOver(CDivision& division, const CDevelopment& development)
{
    // A new division starts with half its maximum: 80 gives 40, and a negative maximum gives 0.
    division._vElan = std::max(0.0f, division._vMaxElan / 2.0f);
    division._nCulture = development._nCulture;
    division.SetQuality(development._nQuality);
    division._nHome = development._nLocation;
    division.InitQuality();
}

} // namespace

CQZReturnType CQZCountry::handleDeployDevelopment(CQZDeployDevelopmentEvent* event)
{
    const auto* record = event->GetRecord();
    auto found = FindIn(_Developments, record->id28);
    if (found == _Developments.end())
        return kHandled;
    // This reference points into the list entry, so everything taken from it must be read before
    // the erase further down.
    const CDevelopment& development = **found;
    std::unique_ptr<CDivision> division = MakeDivision(*this, development, record->id36);
    if (division == nullptr)
        return kNotHandled;
    CQZUnit* unit = GetUnit(DynamicID(record->id44));
    // The event names the unit to join. If none has that identity, a new army or fleet is built
    // under it, in the place the record gives.
    if (unit == nullptr) {
        if (division->IsLand())
            unit = ConstructArmy(record->int52, DynamicID(record->id44), Today(), NOID, NOID, NOID);
        else
            unit =
                ConstructFleet(record->int52, DynamicID(record->id44), Today(), NOID, NOID, NOID);
    }
    // A land division may join only a land unit, and a naval one only a unit that is not. On
    // refusal the development stays in the list and the unplaced division is destroyed.
    if (unit == nullptr || unit->isLandUnit() != division->IsLand())
        return kNotHandled;
    division->SetStrength(division->GetMaxStrength());
    TakeOver(*division, development);
    division->_pUnit = unit;
    _UsedNames.Remove(found->get());
    _UsedNames.Add(division.get(), division->GetName());
    // Ownership passes from the unique_ptr to the unit's list here, so the name had to be
    // registered before this line.
    unit->_Divisions.Append(division.release());
    _Developments.erase(found);
    MarkDevelopmentsChanged();
    return kHandled;
}

CQZReturnType CQZCountry::handleDeployToPool(CQZDeployDevelopmentEvent* event)
{
    const auto* record = event->GetRecord();
    auto found = FindIn(_Developments, record->id28);
    if (found == _Developments.end())
        return kHandled;
    const CDevelopment& development = **found;
    std::unique_ptr<CDivision> division = MakeDivision(*this, development, record->id36);
    if (division == nullptr)
        return kNotHandled;
    // Pool divisions start at a fixed 100, not at their own maximum as those deployed to a unit
    // do, and they are located at the capital.
    division->SetStrength(100.0f);
    TakeOver(*division, development);
    division->_nLocation = _nCapital;
    _UsedNames.Remove(found->get());
    _UsedNames.Add(division.get(), division->GetName());
    _Divisions.push_back(std::move(division));
    MarkPoolChanged();
    _Developments.erase(found);
    MarkDevelopmentsChanged();
    return kHandled;
}

CQZReturnType CQZCountry::handleCancelDevelopment(CQZIdentityEvent* event)
{
    auto found = FindIn(_Developments, event->GetRecord()->id20);
    if (found == _Developments.end())
        return kHandled;
    // Cash and goods spent are lost.
    AddManPower((*found)->_Cost._vManpower);
    // Manpower and leadership come back in full from the price stored at the start, however far
    // the work had gone.
    AddLeadership((*found)->_Cost._vLeadership);
    _UsedNames.Remove(found->get());
    _Developments.erase(found);
    MarkDevelopmentsChanged();
    return kHandled;
}

CQZReturnType CQZCountry::handlePrioDevelopment(CQZIdentityEvent* event)
{
    MoveToFront(_Developments, event->GetRecord()->id20);
    MarkDevelopmentsChanged();
    // The order changes on whichever machine handles the event, but the view is told only where
    // the local player runs this country.
    if (GetNumber() == GetLocalPlayerCountry())
        GameView().DevelopmentsReordered();
    return kHandled;
}

// ---- research projects -------------------------------------------------------------------

CQZReturnType CQZCountry::handleStartProject(CQZStartProjectEvent* event)
{
    const auto* record = event->GetRecord();
    CTechnologyApp* app = CTechnologyApp::Find(record->id28);
    if (app == nullptr || !IsFree(record->id36))
        return kHandled;
    auto project = std::make_unique<CTechApplicationProject>(this);
    project->Create(DynamicID(record->id36));
    project->SetApplication(app);
    project->_bProgressing = true;
    // The number decides which national value gives the discount: 3000 and above needs liberty,
    // anything below needs order.
    const bool liberty = app->GetID().number >= kFirstLibertyTechnology;
    const bool favoured = liberty ? _nNationalValue == NATIONAL_VALUE_LIBERTY
                                  : _nNationalValue == NATIONAL_VALUE_ORDER;
    const float factor = favoured ? kNationalValueFactor : 1.0f;
    const float days = std::round(app->_vTime * _vResearchTimeApp * factor);
    CDate date = Today();
    // Converting a float that an int cannot hold is undefined in C++, so NaN, infinity and lengths
    // of a million days or more add nothing and the date stays today.
    if (std::isfinite(days) && std::fabs(days) < 1.0e6f)
        date.AddDays(static_cast<int>(days));
    project->_Date = date;
    project->_vCost = app->_vCost * _vResearchCostApp * factor;
    _Projects.push_back(std::move(project));
    // Every machine starts the project from the same event, so each deactivates locally.
    for (int number : app->GetDeactivated())
        ProcessLocalEvent(new CQZDeactivateTechEvent(CQZEVT_DEACTIVATE_TECH, GetID(), number));
    return kHandled;
}

CQZReturnType CQZCountry::handlePrioProject(CQZProjectEvent* event)
{
    MoveToFront(_Projects, event->GetRecord()->id28);
    if (GetNumber() == GetLocalPlayerCountry())
        GameView().ResearchReordered();
    return kHandled;
}

CQZReturnType CQZCountry::handleCancelProject(CQZIdentityEvent* event)
{
    auto found = FindIn(_Projects, event->GetRecord()->id20);
    if (found == _Projects.end())
        return kHandled;
    // Takes back the deactivations that belong to this application. It must come before the erase,
    // since the application is reached through the project.
    if (const CTechnologyApp* app = (*found)->_pApplication)
        for (int number : app->GetDeactivated())
            _Deactivated.Remove(CQZID(kTechnologyKind, static_cast<unsigned long>(number)));
    _Projects.erase(found);
    return kHandled;
}
