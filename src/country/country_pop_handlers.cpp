#include "country/country.h"

#include "country/ledger.h"
#include "engine/dynamic_object.h"
#include "events/event_classes_province.h"
#include "platform/win32/stricmp.h"
#include "script/lexer.h"
#include "script/token.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/ideology.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/province.h"
#include "world/religion.h"
#include "world/state.h"
#include "world/workforce.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Days a scripted ideology or issue stays put.
constexpr int32_t kScriptedReset = 5400;
// A scripted addition above this many pops is no size any event means; it would never end.
constexpr float kMostAddedSize = 1000;

// What a selector token picks among the pops.
enum class Pick {
    kEvery, // the percentage path
    kNone,
    kReligion,
    kIdeology,
    kWorkforce,
    kPrimaryCulture,
    kOtherCulture,
    kStateReligion,
    kOtherReligion,
    kCulture,
};

struct Selector {
    Pick pick = Pick::kEvery;
    int value = 0;
};

bool Is(const char* text, const char* word)
{
    return text != nullptr && stricmp(text, word) == 0;
}

// A float of the record as a whole number; one no int holds names nothing (-1).
int Truncated(float value)
{
    if (!(value > static_cast<float>(INT_MIN) && value < static_cast<float>(INT_MAX)))
        return -1;
    return static_cast<int>(value);
}

int Rounded(float value)
{
    if (!(value > static_cast<float>(INT_MIN) && value < static_cast<float>(INT_MAX)))
        return value > 0 ? INT_MAX : 0;
    return static_cast<int>(std::lround(value));
}

int ReligionNamed(const char* text)
{
    const int religion = text != nullptr ? CQZReligion::FindType(text) : kNoReligion;
    return religion >= 0 && religion < kReligionCount ? religion : -1;
}

int IdeologyNamed(const char* text)
{
    const int ideology = text != nullptr ? CQZIdeology::FindType(text) : kNoIdeology;
    return ideology >= 0 && ideology < kIdeologyCount ? ideology : -1;
}

int WorkforceNamed(const char* text)
{
    const int type = text != nullptr ? CQZWorkforce::FindType(text) : WF_NONE;
    return type >= 0 && type < kWorkforceTypes ? type : -1;
}

// The policy lookup answers laissez faire for any text, so the text must be the policy's own.
int PolicyNamed(const char* text)
{
    if (text == nullptr)
        return -1;
    const int policy = CParty::FindPolicyType(text);
    return Is(CParty::GetPolicyToken(policy), text) ? policy : -1;
}

// The keywords and the string token, the same for selectors and conversion targets.
bool Keyword(CQZTokenType token, const char* text, float culture, Selector& out)
{
    if (Is(text, "cultural_majority"))
        out = {Pick::kPrimaryCulture, 0};
    else if (Is(text, "cultural_minority"))
        out = {Pick::kOtherCulture, 0};
    else if (Is(text, "religious_majority"))
        out = {Pick::kStateReligion, 0};
    else if (Is(text, "religious_minority"))
        out = {Pick::kOtherReligion, 0};
    else if (token == TOK_STRING)
        out = {Pick::kCulture, Truncated(culture)};
    else
        return false;
    return true;
}

// The selector of the shared scheme; kEvery for the integer token and for anything unknown.
Selector SelectorOf(const CQZPopComplexEventData& record, bool cultureChangesNothing)
{
    Selector selector;
    if (record.token20 == TOK_NUMBER)
        return selector;
    const char* text = CLexer::GetString(record.token20);
    if (const int religion = ReligionNamed(text); religion >= 0)
        return {Pick::kReligion, religion};
    if (const int ideology = IdeologyNamed(text); ideology >= 0)
        return {Pick::kIdeology, ideology};
    if (const int type = WorkforceNamed(text); type >= 0)
        return {Pick::kWorkforce, type};
    if (cultureChangesNothing && text != nullptr && CQZCulture::Which(text) != 0)
        return {Pick::kNone, 0};
    Keyword(record.token20, text, record.float28, selector);
    return selector;
}

bool Matches(const Selector& selector, const CPop& pop, const CQZCountry& country)
{
    switch (selector.pick) {
    case Pick::kReligion:
        return pop._nReligion == selector.value;
    case Pick::kIdeology:
        return pop._nIdeology == selector.value;
    case Pick::kWorkforce:
        return pop._nWorkforce == selector.value;
    case Pick::kPrimaryCulture:
        return pop._nCulture == country.GetPrimaryCulture();
    case Pick::kOtherCulture:
        return pop._nCulture != country.GetPrimaryCulture();
    case Pick::kStateReligion:
        return pop._nReligion == country._nReligion;
    case Pick::kOtherReligion:
        return pop._nReligion != country._nReligion;
    case Pick::kCulture:
        return pop._nCulture == selector.value;
    case Pick::kEvery:
        return true;
    case Pick::kNone:
        break;
    }
    return false;
}

// Picks every step-th of the pops it is shown, from a start within the first step.
class Every {
public:
    Every(int step, int start) : step_(step), counter_(start) {}
    // The step of a percentage, rounded: 100 / p, at least 1, starting halfway.
    static Every Percent(int percent)
    {
        const int step = std::max(1, 100 / percent);
        return Every(step, std::max(1, step / 2));
    }
    bool Next()
    {
        if (counter_ < step_) {
            ++counter_;
            return false;
        }
        counter_ = 1;
        return true;
    }

private:
    int step_;
    int counter_;
};

// The event's province's state, or every province the country owns.
std::vector<CProvince*> ProvincesOf(const CQZCountry& country, int number)
{
    std::vector<CProvince*> provinces;
    const CProvince* province =
        number >= 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
    if (province != nullptr && province->_pState != nullptr) {
        for (CProvince* member : *province->_pState)
            if (member != nullptr)
                provinces.push_back(member);
        return provinces;
    }
    for (int owned : country._OwnedProvinces) {
        CProvince* member =
            owned >= 0 && owned < kProvinceCount ? CProvince::GetProvince(owned) : nullptr;
        if (member != nullptr)
            provinces.push_back(member);
    }
    return provinces;
}

// The shared scheme of codes 347 to 350 and 357: the selected pops, or every p-th pop.
template <class Change>
void ChangePops(const CQZCountry& country, const CQZPopComplexEventData& record,
                bool cultureChangesNothing, Change change)
{
    const Selector selector = SelectorOf(record, cultureChangesNothing);
    if (selector.pick == Pick::kNone)
        return;
    std::vector<CProvince*> provinces = ProvincesOf(country, record.int40);
    if (selector.pick == Pick::kEvery) {
        const int percent = Rounded(record.float28);
        if (percent <= 0)
            return;
        Every every = Every::Percent(percent);
        for (CProvince* province : provinces)
            for (CPop* pop : province->_Pops)
                if (every.Next())
                    change(*pop);
        return;
    }
    for (CProvince* province : provinces)
        for (CPop* pop : province->_Pops)
            if (Matches(selector, *pop, country))
                change(*pop);
}

CPop* PopOf(const CQZID& id)
{
    return dynamic_cast<CPop*>(CQZDynamicObject::GetObjectFromID(DynamicID(id)));
}

CState* StateOf(const CPop& pop)
{
    return pop._pProvince != nullptr ? pop._pProvince->_pState : nullptr;
}

} // namespace

CQZReturnType CQZCountry::handlePopMilitancy(CQZPopComplexEvent* event)
{
    const CQZPopComplexEventData& record = *event->GetRecord();
    const float amount = record.float32;
    if (std::isfinite(amount))
        ChangePops(*this, record, false, [amount](CPop& pop) {
            pop._vMilitancy = std::clamp(pop._vMilitancy + amount, 0.0f, 10.0f);
        });
    return kHandled;
}

CQZReturnType CQZCountry::handlePopConsciousness(CQZPopComplexEvent* event)
{
    const CQZPopComplexEventData& record = *event->GetRecord();
    const float amount = record.float32;
    if (std::isfinite(amount))
        ChangePops(*this, record, true, [amount](CPop& pop) {
            pop._vConsciousness = std::clamp(pop._vConsciousness + amount, 0.0f, 10.0f);
        });
    return kHandled;
}

CQZReturnType CQZCountry::handlePopCash(CQZPopComplexEvent* event)
{
    const CQZPopComplexEventData& record = *event->GetRecord();
    const float amount = record.float32;
    if (std::isfinite(amount))
        ChangePops(*this, record, false, [amount](CPop& pop) { pop.AddCash(amount); });
    return kHandled;
}

CQZReturnType CQZCountry::handlePopIdeology(CQZPopComplexEvent* event)
{
    const CQZPopComplexEventData& record = *event->GetRecord();
    const int ideology = IdeologyNamed(CLexer::GetString(record.token24));
    if (ideology >= 0)
        ChangePops(*this, record, false, [ideology](CPop& pop) {
            pop._nIdeology = ideology;
            pop._nIdeologyReset = kScriptedReset;
        });
    return kHandled;
}

CQZReturnType CQZCountry::handleDominantIssue(CQZPopComplexEvent* event)
{
    const CQZPopComplexEventData& record = *event->GetRecord();
    const int issue = PolicyNamed(CLexer::GetString(record.token24));
    if (issue >= 0)
        ChangePops(*this, record, false, [issue](CPop& pop) {
            if (CParty::GetCategory(issue) != CParty::GetCategory(pop._nDominantIssue))
                pop._nSecondaryIssue = pop._nDominantIssue;
            pop._nDominantIssue = issue;
            pop._nIssueReset = kScriptedReset;
        });
    return kHandled;
}

CQZReturnType CQZCountry::handleConvertPopType(CQZPopComplexEvent* event)
{
    CQZPopComplexEventData& record = *event->GetRecord();
    const int percent = record.int36;
    Every every = percent > 0 ? Every::Percent(percent) : Every(1, 1);

    // The target: each later match overrides.
    Selector target{Pick::kNone, 0};
    const char* targetText = CLexer::GetString(record.token24);
    const float sent = record.float32;
    if (const int religion = ReligionNamed(targetText); religion >= 0) {
        target = {Pick::kReligion, religion};
        record.float32 = static_cast<float>(religion);
    }
    if (const int ideology = IdeologyNamed(targetText); ideology >= 0)
        target = {Pick::kIdeology, ideology};
    if (const int type = WorkforceNamed(targetText); type >= 0)
        target = {Pick::kWorkforce, type};
    Keyword(record.token24, targetText, sent, target);

    // The selector: no percentage path over all pops here.
    Selector selector = SelectorOf(record, false);
    if (selector.pick == Pick::kEvery)
        return kHandled;
    for (CProvince* province : ProvincesOf(*this, record.int40)) {
        for (CPop* pop : province->_Pops) {
            if (!Matches(selector, *pop, *this) || !every.Next())
                continue;
            switch (target.pick) {
            case Pick::kReligion:
                pop->_nReligion = target.value;
                break;
            case Pick::kIdeology:
                pop->_nIdeology = target.value;
                break;
            case Pick::kWorkforce:
                pop->SetWorkforce(target.value);
                if (pop->_pEmployer != nullptr)
                    pop->_pEmployer->RemoveWorker(pop, StateOf(*pop));
                pop->SetEmployer(nullptr);
                break;
            case Pick::kPrimaryCulture:
                pop->SetCulture(GetPrimaryCulture());
                break;
            case Pick::kCulture:
                pop->SetCulture(target.value);
                break;
            case Pick::kStateReligion:
                pop->_nReligion = _nReligion;
                break;
            default:
                break;
            }
        }
    }
    return kHandled;
}

CQZReturnType CQZCountry::handleAddPop(CQZPopComplexEvent* event)
{
    const CQZPopComplexEventData& record = *event->GetRecord();
    const int number = record.int40;
    CProvince* province =
        number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
    float size = record.float32;
    if (province == nullptr || !std::isfinite(size) || std::fabs(size) > kMostAddedSize)
        return kHandled;
    const char* text = CLexer::GetString(record.token20);
    const int named = text != nullptr ? CQZWorkforce::FindType(text) : WF_NONE;
    const int type = named >= 0 && named < kWorkforceTypes ? named : WF_NONE;
    int culture = record.token20 == TOK_STRING ? Truncated(record.float28) : 0;

    if (size < 0) {
        // Whole pops go, so more than asked for may.
        for (auto it = province->_Pops.begin(); it != province->_Pops.end() && size < 0;) {
            CPop* pop = *it++;
            if (pop->_nWorkforce != type && pop->_nCulture != culture)
                continue;
            size += pop->_vSize;
            province->_Pops.Remove(pop);
            if (pop->_pEmployer != nullptr)
                pop->_pEmployer->RemoveWorker(pop, province->_pState);
            delete pop;
        }
        return kHandled;
    }
    if (culture == 0)
        culture = GetPrimaryCulture();
    const int made = type == WF_NONE ? WF_FARMERS : type;
    for (; size > 0; size -= 1) {
        auto* pop = new CPop(made);
        pop->SetSize(std::min(size, 1.0f));
        pop->Create();
        pop->_vMilitancy = 1;
        pop->_vConsciousness = 1;
        pop->SetCulture(culture);
        pop->_nReligion = _nReligion;
        province->AddPop(pop);
    }
    return kHandled;
}

CQZReturnType CQZCountry::handleConvertPop(CQZConvertSpecificPopEvent* event)
{
    const CQZConvertSpecificPopEventData& record = *event->GetRecord();
    CPop* pop = PopOf(record.id20);
    const int type = record.workforce36;
    // Only the country's own pops, and only into a type there is.
    if (pop == nullptr || pop->_pProvince == nullptr ||
        pop->_pProvince->GetOwner() != GetNumber() || type < 0 || type >= kWorkforceTypes)
        return kHandled;
    const bool wasUpper = pop->IsRich() || pop->IsMiddle();
    const float size = pop->_vSize;
    float manpower = 0;
    if (pop->_nWorkforce == WF_SOLDIERS && type != WF_SOLDIERS)
        manpower = -GetSizeForManPower(size);
    pop->SetWorkforce(type);
    if (type == WF_SOLDIERS)
        manpower += GetSizeForManPower(size);
    const float leadership = type == WF_OFFICERS ? GetSizeForManPower(size) : 0.0f;
    CalcPopSize();
    CalcMaxManPower();
    AddLeadership(leadership);
    AddManPower(manpower);
    pop->_pProvince->_bPopsNeedMerging = true;
    if (record.flag40 == 0)
        CQZWorkforce::_Price[type].Use(this, pop->GetLevelEfficiency(), EXPENSE_EDUCATION);
    if (pop->IsPoor() && wasUpper)
        pop->_vMilitancy = std::clamp(pop->_vMilitancy + 1, 0.0f, 10.0f);

    if (CBuilding* building = pop->_pEmployer) {
        CState* state = StateOf(*pop);
        building->RemoveWorker(pop, state);
        if (building->CanHaveWorker(pop))
            building->AddWorker(pop, state);
        // The whole staff is hired again in its order, as far as each may work there.
        std::vector<CPop*> staff;
        for (CPop* worker : *building)
            staff.push_back(worker);
        for (CPop* worker : staff)
            building->RemoveWorker(worker, StateOf(*worker));
        for (CPop* worker : staff)
            if (building->CanHaveWorker(worker))
                building->AddWorker(worker, StateOf(*worker));
    }
    return kHandled;
}

CQZReturnType CQZCountry::handleSplitPop(CQZSplitPopEvent* event)
{
    CPop* pop = PopOf(event->GetRecord()->id20);
    if (pop != nullptr && pop->_pProvince != nullptr && pop->_pProvince->GetOwner() == GetNumber())
        pop->_pProvince->SplitPop(pop);
    return kHandled;
}
