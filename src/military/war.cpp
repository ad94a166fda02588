/*
 * Models alliances, wars, treaties and peace offers between countries, with their scoring and
 * their reading and writing as script blocks. A war owns two alliances as its sides, and each
 * side's point table refers to its alliance to know whose rows to write. A peace offer names its
 * war by identity, looks it up in the global list, and uses its sides and war score to judge
 * provinces and prestige. Alliances and treaties check themselves on each day's timer event and
 * return 1 from Update once they have ended. The parsers of alliances, wars and treaties make up
 * an identity at the end of a block that gave none.
 */
#include "military/war.h"

#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/text_helpers.h"
#include "events/event_type.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "events/records_variable.h"
#include "military/diplomacy.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_literals.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "script/new_text.h"
#include "world/province.h"
#include "world/state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Peace offers take province numbers from 1 to this one, both included; 0 is refused or skipped
// like any other number outside the range.
constexpr int kMaxProvinceNumber = 2863;
// When national provinces are judged for a peace offer, one controlled by this country counts as
// if the giver still held it.
constexpr CQZCountryID kRebelsCountry = 296;

// Keywords and yes/no values are matched without regard to letter case.
bool Is(const CToken& token, const char* word)
{
    return stricmp(token.text, word) == 0;
}

// Gives null both for a number outside the table and for a slot with no country, so a caller can
// pass a number straight from a script or a list and test only the result.
CQZCountry* Country(CQZCountryID number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

bool Exists(CQZCountryID number)
{
    return Country(number) != nullptr;
}

// Without a current date a default CDate is used, so an alliance, war or treaty can still be
// constructed.
CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

// A country that does not exist counts as not primitive.
bool IsPrimitive(CQZCountryID number)
{
    const CQZCountry* country = Country(number);
    return country != nullptr && country->_bPrimitive;
}

// An identity block of an object made during play.
DynamicID ReadDynamicID(CQZParser& parser)
{
    CQZID id;
    id.ParseFields(parser);
    // Fixed kinds belong to countries, provinces and servers; a country's would be written
    // back as its tag.
    if (id.type < kFirstDynamicKind || id.type == kDestroyedKind || id.type == kAllKind)
        parser.ParseError("Illegal identity");
    return DynamicID(id);
}

void ReadIdentity(CQZParser& parser, CQZDynamicObject& object)
{
    object.Create(ReadDynamicID(parser));
}

// Only the number is taken from the new unique identity; the kind is set to kFirstDynamicKind. An
// identity already read from the block is kept, so this belongs after the whole block has been
// parsed.
void EnsureIdentity(CQZDynamicObject& object)
{
    if (object.GetID() == NOID)
        object.Create(
            DynamicID(CQZID(kFirstDynamicKind, CQZDynamicObject::GetUniqueDynamicID().number)));
}

void RefreshWindows()
{
    PostLocalEvent(new CQZGenericEvent(CQZEVT_REFRESHWINDOWS, ALLID));
}

CLScript* TagString(CQZCountryID number)
{
    return new CLString(CCountryDB::IDToTag(number));
}

// Substitutes the numbers for "%d" in order; every other "%" stays as it stands.
std::string FormatNumbers(const char* text, std::initializer_list<int> numbers)
{
    std::string out;
    auto next = numbers.begin();
    for (const char* p = text; *p != '\0'; ++p) {
        // Once the numbers run out, a further "%d" is copied as text: "%d of %d" with only 3 gives
        // "3 of %d". The extra step skips the letter, and the loop's own step skips the percent
        // sign.
        if (p[0] == '%' && p[1] == 'd' && next != numbers.end()) {
            out += std::to_string(*next++);
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// Reads the elements of a list whose opening brace has been read, separated by blanks or commas,
// up to and including its closing brace.
template <typename Handler>
void ReadElements(CQZParser& parser, Handler&& handler)
{
    for (;;) {
        // The token is copied before getTok moves the lexer on, since the handler still needs it.
        // The end of the input is an error here because the closing brace has not been seen.
        const CToken next = parser.lexer->peek();
        if (next.type == TOK_END)
            parser.ParseError("Unexpected end of file");
        parser.lexer->getTok();
        if (next.type == TOK_RBRACE)
            return;
        // Commas are dropped wherever they stand, so a doubled or trailing one adds no element.
        if (next.type != TOK_COMMA)
            handler(next);
    }
}

// A tag that gives 0 is refused like an unknown one, so a caller that gets a result has a number
// of 1 or more.
CQZCountryID KnownTag(CQZParser& parser, const CToken& token, const char* message)
{
    const CQZCountryID number = CCountryDB::TagToID(token.text);
    if (number <= 0)
        parser.ParseError(message);
    return number;
}

} // namespace

// A province without a state counts as not colonial.
bool IsInColonyState(const CProvince& province)
{
    return province._pState != nullptr && province._pState->_bColony;
}

// ---- alliances -------------------------------------------------------------------------

CQZAlliance::CQZAlliance(const DynamicID& id, bool warSide)
{
    Create(id);
    Init();
    // Init does not touch _bWarSide, so each constructor sets it.
    _bWarSide = warSide;
}

// Leaves the identity unset; ParseFields then reads one or makes one.
CQZAlliance::CQZAlliance(bool warSide)
{
    Init();
    _bWarSide = warSide;
}

CQZAlliance::~CQZAlliance() = default;

// Brings the alliance to an empty state dated today, with its expiry five years on. Dates read by
// ParseFields later replace these.
void CQZAlliance::Init()
{
    _Participants.RemoveAll();
    _nOpenOffers = 0;
    _bDefensive = false;
    _bDestroyed = false;
    _nException = 0;
    _StartDate = Today();
    _ExpiryDate = _StartDate;
    _ExpiryDate.AddYears(5);
}

// A war side is valid even when empty. Any other alliance needs an open offer or at least two
// participants, so a single member with no offer open makes it invalid.
bool CQZAlliance::IsValid() const
{
    return _bWarSide || _nOpenOffers > 0 || _Participants.GetSize() > 1;
}

// In an invalid alliance no country is a participant, even one still in the list.
bool CQZAlliance::IsParticipant(CQZCountryID country) const
{
    return IsValid() && _Participants.Contains(country);
}

// The leader is simply whoever stands first in the list, so the list's order carries meaning. Zero
// means there are no participants.
CQZCountryID CQZAlliance::GetLeader() const
{
    return _Participants.IsEmpty() ? 0 : *_Participants.begin();
}

void CQZAlliance::CalculateNewLeader()
{
    for (CQZCountryID country : _Participants) {
        // The range test comes first because the number indexes gCountryControl. If the computer
        // controls every participant, the list stays as it was.
        if (country >= 0 && country < kCountryCount &&
            gCountryControl[country] != kControlComputer) {
            _Participants.Remove(country);
            _Participants.Insert(country);
            // The list has just been changed under the loop, so the iteration must end here.
            return;
        }
    }
}

// Empties and marks the alliance but does not delete the object. Update reports the end to its
// caller by returning 1 after this call.
void CQZAlliance::DestroyAlliance()
{
    _Participants.RemoveAll();
    _bDestroyed = true;
    CQZDipRelation::SetFlags();
}

CQZReturnType CQZAlliance::Update(CQZEvent* event)
{
    if (event->GetType() != CQZEVT_TIMER_DAY)
        return 0;
    for (auto it = _Participants.Head(); it;) {
        const CQZCountryID country = *it;
        // The iterator steps on before the removal, so it never stands on the node being taken
        // out. The country was read before that step for the same reason.
        auto here = it++;
        if (!Exists(country))
            _Participants.Remove(here);
    }
    // Tested after the loop, as dropping vanished countries can leave a single member: an alliance
    // of two whose partner is gone ends on this same day.
    if (!IsValid()) {
        RefreshWindows();
        DestroyAlliance();
        return 1;
    }
    // The expiry date itself is still covered; the alliance ends on the first daily update after
    // it. War sides do not expire.
    if (Today() > _ExpiryDate && !_bWarSide) {
        // The expiry notice waits for the message handler.
        RefreshWindows();
        DestroyAlliance();
        return 1;
    }
    return 0;
}

int CQZAlliance::ParseFields(CQZParser& parser)
{
    const int result = parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        const bool block = value.type == TOK_LBRACE;
        // Keys that use this report a missing brace in their own words. Keys that test the shape
        // of the value in their condition fall through to the general error at the end instead.
        auto needBlock = [&] {
            if (!block)
                parser.ParseError("No Left Curly");
        };
        if (Is(name, "id") && block) {
            ReadIdentity(parser, *this);
        } else if (Is(name, "name") && !block) {
            // A name of another token kind is passed over without an error.
            if (value.type == TOK_STRING)
                SetName(value.text);
        } else if (Is(name, "defensive") && !block) {
            // Any word other than "yes" reads as false.
            _bDefensive = Is(value, "yes");
        } else if (Is(name, "exception") && !block) {
            _nException = CCountryDB::TagToID(value.text);
        } else if (Is(name, "participant")) {
            needBlock();
            // A second participant block replaces the first instead of adding to it.
            _Participants.RemoveAll();
            ReadElements(parser, [&](const CToken& tag) {
                _Participants.Append(KnownTag(parser, tag, "Illegal Tag"));
            });
        } else if (Is(name, "startdate")) {
            needBlock();
            _StartDate.ParseFields(parser);
        } else if (Is(name, "expirydate")) {
            needBlock();
            _ExpiryDate.ParseFields(parser);
        } else {
            parser.ParseError("Illegal thingie");
        }
    });
    EnsureIdentity(*this);
    return result;
}

CLScript* CQZAlliance::GetScript() const
{
    auto* list = new CLSList;
    // A block cut short by an error never got its identity; the reader gives it one.
    if (GetID() != NOID)
        list->Append(new CLSymbol("id", GetID().GetScript()));
    if (GetName()[0] != '\0')
        list->Append(new CLSymbol("name", new CLString(GetName())));
    list->Append(new CLSymbol("defensive", new CLBool(_bDefensive)));
    // Left out when 0, the value Init gives, so reading a block without the key yields the same
    // result.
    if (_nException != 0)
        list->Append(new CLSymbol("exception", new CLID(CQZID(kCountryKind, _nException))));
    // Participants are written in list order, which must be kept because the first one is the
    // leader.
    auto* participants = new CLSList;
    for (CQZCountryID country : _Participants)
        participants->Append(new CLID(CQZID(kCountryKind, country)));
    list->Append(new CLSymbol("participant", participants));
    list->Append(new CLSymbol("startdate", _StartDate.GetScript()));
    list->Append(new CLSymbol("expirydate", _ExpiryDate.GetScript()));
    return list;
}

// ---- battle points ---------------------------------------------------------------------

void CQZWarScore::Clear()
{
    std::fill(std::begin(_nPoints), std::end(_nPoints), uint8_t{0});
}

void CQZWarScore::Add(CQZCountryID country, int amount)
{
    if (country < 0 || country >= kCountryCount)
        return;
    // The sum is cut to eight bits first and capped afterwards, so what this method stores always
    // fits the field and stays within kMaxPoints.
    const int sum = (_nPoints[country] + amount) & 0xFF;
    _nPoints[country] = static_cast<uint8_t>(std::min(sum, kMaxPoints));
}

// Makes one country's points match another's in both directions: its row is copied, then its
// column in every row. If country 8 has 12 points against the source, it ends with 12 against the
// target too, up to the cap.
void CQZWarScoreDB::SetFrom(CQZCountryID to, CQZCountryID from)
{
    if (to < 0 || to >= kCountryCount || from < 0 || from >= kCountryCount)
        return;
    // The row is copied before the loop, so the loop also sets the target's entry in its own new
    // row, from the value copied for the source.
    _Scores[to] = _Scores[from];
    for (CQZWarScore& score : _Scores)
        score._nPoints[to] =
            static_cast<uint8_t>(std::min<int>(score._nPoints[from], CQZWarScore::kMaxPoints));
}

int CQZWarScoreDB::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        // Looked up before the inner block is read, as that block's keys take the place of the
        // current name token. The outer key picks the row and the inner key the country the points
        // are against.
        const CQZCountryID participant = KnownTag(parser, parser.GetNameToken(), "illegal tag");
        if (value.type != TOK_LBRACE)
            parser.ParseError("no left curly");
        parser.ParseStatements([&](int, const CToken& points) {
            const CQZCountryID against = KnownTag(parser, parser.GetNameToken(), "illegal tag");
            if (points.type == TOK_LBRACE)
                parser.ParseError("WAR : Unexpected field");
            // Stored as read: the cap applies to what battles add.
            _Scores[participant]._nPoints[against] =
                static_cast<uint8_t>(ScriptAtoi(points.text) & 0xFF);
        });
    });
}

// Only rows of countries now in the linked alliance are written, so the points of one that has
// left are dropped on saving. With no alliance linked the list is empty.
CLScript* CQZWarScoreDB::GetScript() const
{
    auto* list = new CLSList;
    if (_pAlliance == nullptr)
        return list;
    for (CQZCountryID participant : _pAlliance->_Participants) {
        if (participant < 0 || participant >= kCountryCount)
            continue;
        auto* pairs = new CLSList;
        for (CQZCountryID other = 0; other < kCountryCount; ++other) {
            // Zeros are left out to keep the block short.
            if (const int points = _Scores[participant]._nPoints[other]; points != 0)
                pairs->Append(new CLSymbol(CCountryDB::IDToTag(other), new CLInteger(points)));
        }
        list->Append(new CLSymbol(CCountryDB::IDToTag(participant), pairs));
    }
    return list;
}

// ---- wars ------------------------------------------------------------------------------

CQZWar::CQZWar()
{
    _LastWarAction = Today();
}

// Takes ownership of both alliances, which the destructor deletes. The score tables hold the same
// pointers but do not own them.
CQZWar::CQZWar(const DynamicID& id, CQZAlliance* attackers, CQZAlliance* defenders,
               const CDate& start)
    : _pAttackers(attackers), _pDefenders(defenders)
{
    Create(id);
    _AttackerScore._pAlliance = attackers;
    _DefenderScore._pAlliance = defenders;
    // A default date stands for "not given" and becomes today.
    SetStartDate(start == CDate() ? Today() : start);
}

CQZWar::~CQZWar()
{
    delete _pAttackers;
    delete _pDefenders;
}

void CQZWar::SetStartDate(const CDate& date)
{
    _StartDate = date;
    // A new war counts its start as its last action, because CalcPrestigeChange measures the age
    // of a white peace from that date.
    _LastWarAction = date;
}

bool CQZWar::HasMember(CQZCountryID country) const
{
    return GetSideOf(country) != nullptr;
}

// Gives 0 for the attackers, 1 for the defenders and -1 for a country on neither side.
int CQZWar::SideOf(CQZCountryID country) const
{
    const CQZAlliance* side = GetSideOf(country);
    return side == nullptr ? -1 : (side == _pAttackers ? 0 : 1);
}

void CQZWar::AddLosses(CQZCountryID country, float losses)
{
    // Losses of a country that is on neither side are dropped. The range test guards the array
    // index.
    if (country >= 0 && country < kCountryCount && HasMember(country))
        _vLosses[country] += losses;
}

// Attackers are asked first, so they win if a country were on both sides. Null means the country
// takes no part in the war.
CQZAlliance* CQZWar::GetSideOf(CQZCountryID country) const
{
    if (_pAttackers != nullptr && _pAttackers->IsParticipant(country))
        return _pAttackers;
    if (_pDefenders != nullptr && _pDefenders->IsParticipant(country))
        return _pDefenders;
    return nullptr;
}

CQZAlliance* CQZWar::GetOtherSide(CQZCountryID country) const
{
    const CQZAlliance* side = GetSideOf(country);
    if (side == nullptr)
        return nullptr;
    return side == _pAttackers ? _pDefenders : _pAttackers;
}

// Gives a row even for a country on neither side: it falls to the defenders' table, and a number
// out of range falls to row 0. A caller that cares should check HasMember first.
CQZWarScore& CQZWar::GetMyScore(CQZCountryID country)
{
    const CQZCountryID index = country >= 0 && country < kCountryCount ? country : 0;
    const bool attacker = _pAttackers != nullptr && _pAttackers->IsParticipant(country);
    return (attacker ? _AttackerScore : _DefenderScore)._Scores[index];
}

// Weighs what each side holds of the other's provinces and gives a score from -100 to 100, seen
// from the given country's side. A nonzero ours or theirs narrows that side to one country, while
// 0 takes all its participants. A country that is not an attacker is treated as a defender.
int CQZWar::GetWarScore(CQZCountryID country, CQZCountryID ours, CQZCountryID theirs, bool store)
{
    CQZCountryList ourList;
    CQZCountryList theirList;
    const bool attacker = _pAttackers != nullptr && _pAttackers->IsParticipant(country);
    const CQZAlliance* ourSide = attacker ? _pAttackers : _pDefenders;
    const CQZAlliance* theirSide = attacker ? _pDefenders : _pAttackers;
    if (ours != 0)
        ourList.Append(ours);
    else if (ourSide != nullptr)
        ourList.Merge(ourSide->_Participants);
    if (theirs != 0)
        theirList.Append(theirs);
    else if (theirSide != nullptr)
        theirList.Merge(theirSide->_Participants);

    // Total and count cover the provinces that matter in this war; the occupied figures cover
    // those controlled by the other list.
    struct Tally {
        float total = 0, occupied = 0;
        int count = 0, occupiedCount = 0, capitals = 0;
    };
    // The provinces of one list, counted against the first country of the other.
    auto tally = [&](const CQZCountryList& owners, const CQZCountryList& occupiers) {
        Tally t;
        const CQZCountryID first = occupiers.IsEmpty() ? 0 : *occupiers.begin();
        // One flag per country replaces a search of the list for every province.
        bool occupier[kCountryCount] = {};
        for (CQZCountryID country : occupiers)
            if (country >= 0 && country < kCountryCount)
                occupier[country] = true;
        for (CQZCountryID owner : owners) {
            CQZCountry* country = Country(owner);
            if (country == nullptr || !Exists(first))
                continue;
            // In a colonial war only provinces in colony states enter the total, unless the owner
            // or the first country of the other list is primitive.
            const bool allCount = !_bColonial || IsPrimitive(owner) || IsPrimitive(first);
            for (int number : country->_OwnedProvinces) {
                if (number < 0 || number >= kProvinceCount)
                    continue;
                const CProvince& province = *CProvince::GetProvince(number);
                const float cost = province.GetPeaceCost(country);
                if (allCount || IsInColonyState(province)) {
                    t.total += cost;
                    t.count += 1;
                }
                const CQZCountryID controller = province.GetController();
                if (controller >= 0 && controller < kCountryCount && occupier[controller]) {
                    t.occupied += cost;
                    t.occupiedCount += 1;
                    if (number == country->_nCapital)
                        t.capitals += 1;
                }
            }
        }
        // The floor of 1 keeps the percentages below from dividing by zero when a list owns
        // nothing that counts.
        t.total = std::max(t.total, 1.0f);
        t.count = std::max(t.count, 1);
        return t;
    };
    const Tally their = tally(theirList, ourList);
    const Tally our = tally(ourList, theirList);
    // Takes the larger of the share of value held, in percent, and the lead in number of provinces
    // held. Holding 30 of 120 gives 25 percent; with 8 provinces held against 2 lost the lead is
    // 6, so 25 stands.
    const float a = std::max(their.occupied * 100.0f / their.total,
                             static_cast<float>(their.occupiedCount - our.occupiedCount));
    const float b = std::max(our.occupied * 100.0f / our.total,
                             static_cast<float>(our.occupiedCount - their.occupiedCount));
    // Each capital held is worth 20. With 25 for us, 5 for them and one of their capitals taken,
    // the score is 25 - 5 + 20 = 40.
    const float score = a - b + static_cast<float>((their.capitals - our.capitals) * 20);
    if (store) {
        // The order must match the index constants, such as kTheirOccupied, by which
        // GetWarScoreDescription reads these values.
        const float values[kBreakdownSize] = {
            their.occupied,
            their.total,
            our.occupied,
            our.total,
            static_cast<float>(their.occupiedCount),
            static_cast<float>(their.count),
            static_cast<float>(our.occupiedCount),
            static_cast<float>(our.count),
            static_cast<float>(our.capitals),
            static_cast<float>(their.capitals),
        };
        std::copy(std::begin(values), std::end(values), _vBreakdown);
    }
    return static_cast<int>(std::lround(std::clamp(score, -100.0f, 100.0f)));
}

const char* CQZWar::GetWarScoreDescription(CQZCountryID country, CQZCountryID ours,
                                           CQZCountryID theirs)
{
    // The string is shared by all wars, so the returned pointer is good only until the next call
    // on any of them.
    static std::string text;
    // Run with storing on, because the text below is built from _vBreakdown and would otherwise
    // show the figures of an earlier call.
    GetWarScore(country, ours, theirs, true);
    const float* v = _vBreakdown;
    // Each part is rounded by itself so that the printed lines add up. The sum may thus differ by
    // one from GetWarScore: 25.4 and 5.5 print as 25 and 6, leaving 19, while the unrounded
    // difference of 19.9 gives 20.
    const int a = v[kTheirTotal] < 1
                      ? 0
                      : static_cast<int>(
                            std::lround(std::max(v[kTheirOccupied] * 100 / v[kTheirTotal],
                                                 v[kTheirOccupiedCount] - v[kOurOccupiedCount])));
    const int b = v[kOurTotal] < 1 ? 0
                                   : static_cast<int>(std::lround(
                                         std::max(v[kOurOccupied] * 100 / v[kOurTotal],
                                                  v[kOurOccupiedCount] - v[kTheirOccupiedCount])));
    const int theirCapitals = static_cast<int>(v[kTheirCapitals]);
    const int ourCapitals = static_cast<int>(v[kOurCapitals]);
    auto rounded = [](float value) { return static_cast<int>(std::lround(value)); };
    text = FormatNumbers(TextStrings.GetString("WS_1"),
                         {rounded(v[kTheirOccupied]), rounded(v[kTheirTotal]), a}) +
           "\n";
    text += FormatNumbers(TextStrings.GetString("WS_2"),
                          {rounded(v[kOurOccupied]), rounded(v[kOurTotal]), b}) +
            "\n";
    text +=
        FormatNumbers(TextStrings.GetString("WS_3"), {theirCapitals, theirCapitals * 20}) + "\n";
    text += FormatNumbers(TextStrings.GetString("WS_4"), {ourCapitals, ourCapitals * 20}) + "\n";
    const int sum = std::min(a - b + (theirCapitals - ourCapitals) * 20, 100);
    text += FormatNumbers(TextStrings.GetString("WS_SUM"), {sum}) + "\n";
    return text.c_str();
}

int CQZWar::ParseFields(CQZParser& parser)
{
    const int result = parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        const bool block = value.type == TOK_LBRACE;
        auto side = [&](CQZAlliance*& alliance, CQZWarScoreDB& score) {
            if (!block)
                parser.ParseError("no left curly");
            // A repeated side replaces the earlier alliance. The score table is then pointed at
            // the new one, as its old pointer would refer to a deleted object.
            delete alliance;
            // Marked as a war side so that it stays valid, and its members count as participants,
            // even with a single country in it.
            alliance = new CQZAlliance(true);
            alliance->ParseFields(parser);
            score._pAlliance = alliance;
        };
        if (Is(name, "id") && block) {
            ReadIdentity(parser, *this);
        } else if (Is(name, "date") && block) {
            // Set directly and not through SetStartDate, which would also overwrite the last
            // action date that "enddate" may already have given.
            _StartDate.ParseFields(parser);
        } else if (Is(name, "enddate") && block) {
            _LastWarAction.ParseFields(parser);
        } else if (Is(name, "colonial") && !block) {
            _bColonial = Is(value, "yes");
        } else if (Is(name, "great_war") && !block) {
            _bGreatWar = Is(value, "yes");
        } else if (Is(name, "attackers")) {
            side(_pAttackers, _AttackerScore);
        } else if (Is(name, "defenders")) {
            side(_pDefenders, _DefenderScore);
        } else if (Is(name, "attackerscore") && block) {
            _AttackerScore.ParseFields(parser);
        } else if (Is(name, "defenderscore") && block) {
            _DefenderScore.ParseFields(parser);
        } else if (Is(name, "losses") && block) {
            // Tag and value may come in either order, so both are gathered first and stored after
            // the block. Losses whose tag is missing or unknown are dropped.
            CQZCountryID country = -1;
            float losses = 0;
            parser.ParseStatements([&](int, const CToken& field) {
                if (field.type == TOK_LBRACE)
                    parser.ParseError("WAR : Unexpected field");
                if (Is(parser.GetNameToken(), "tag")) {
                    const CQZCountryID number = CCountryDB::TagToID(field.text);
                    country = number > 0 ? number : -1;
                } else if (Is(parser.GetNameToken(), "value")) {
                    losses = qsk_atof(field.text);
                } else {
                    parser.ParseError("WAR : Unexpected field");
                }
            });
            if (country >= 0)
                _vLosses[country] = losses;
        } else {
            parser.ParseError("WAR : Unexpected field");
        }
    });
    EnsureIdentity(*this);
    // Checked once the block is complete, since the two sides may come in either order.
    if (_pAttackers == nullptr || _pDefenders == nullptr)
        parser.ParseError("War specified without both attacker and defender ");
    return result;
}

// Indexes the losses without a range test; GetScript only passes numbers below kCountryCount.
CLScript* CQZWar::GetLossesScript(CQZCountryID country) const
{
    auto* list = new CLSList;
    list->Append(new CLSymbol("tag", TagString(country)));
    list->Append(new CLSymbol("value", new CLFloat(_vLosses[country])));
    return list;
}

CLScript* CQZWar::GetScript() const
{
    auto* list = new CLSList;
    // A block cut short by an error never got its identity; the reader gives it one.
    if (GetID() != NOID)
        list->Append(new CLSymbol("id", GetID().GetScript()));
    list->Append(new CLSymbol("date", _StartDate.GetScript()));
    list->Append(new CLSymbol("enddate", _LastWarAction.GetScript()));
    list->Append(new CLSymbol("colonial", new CLBool(_bColonial)));
    list->Append(new CLSymbol("great_war", new CLBool(_bGreatWar)));
    // Likewise a side the error came before: it is written empty, as the reader takes it.
    list->Append(new CLSymbol("attackers",
                              _pAttackers != nullptr ? _pAttackers->GetScript() : new CLSList));
    list->Append(new CLSymbol("defenders",
                              _pDefenders != nullptr ? _pDefenders->GetScript() : new CLSList));
    for (CQZCountryID country = 0; country < kCountryCount; ++country) {
        // Countries without losses get no block.
        if (_vLosses[country] > 0)
            list->Append(new CLSymbol("losses", GetLossesScript(country)));
    }
    return list;
}

// ---- treaties --------------------------------------------------------------------------

namespace {

// What sets one treaty type apart from another: its script keyword, the years it runs by default
// and the key of its expiry text.
struct TreatyKind {
    const char* keyword;
    int years;
    const char* expiry;
};
// A row's position is the type number, so rows must not be reordered: "colony_stop" in third place
// is read as type 2. The type numbers used elsewhere have to agree with this order.
constexpr TreatyKind kTreatyKinds[kTreatyTypes] = {
    {"generic", 20, "GENERICEXPIRY"},     {"exclusion_act", 20, "EXCACTEXPIRY"},
    {"colony_stop", 20, "COLSTOPEXPIRY"}, {"war_indemnities", 3, "INDEMNEXPIRY"},
    {"peace", 5, "PEACEEXPIRY"},
};

} // namespace

CQZTreaty::CQZTreaty(ZOVTreatyType type)
{
    Init(type);
}

CQZTreaty::~CQZTreaty() = default;

const char* CQZTreaty::TypeKeyword(ZOVTreatyType type)
{
    // A type outside the table falls back to the first row, "generic", and TypeYears does the
    // same.
    return kTreatyKinds[type >= 0 && type < kTreatyTypes ? type : 0].keyword;
}

int CQZTreaty::TypeYears(ZOVTreatyType type)
{
    return kTreatyKinds[type >= 0 && type < kTreatyTypes ? type : 0].years;
}

void CQZTreaty::Init(ZOVTreatyType type)
{
    _nFirst = 0;
    _nSecond = 0;
    _nContinent = 0;
    _nType = type;
    _StartDate = Today();
    _ExpiryDate = _StartDate;
    // The length comes from the type's row: war indemnities run 3 years from today and a peace 5.
    _ExpiryDate.AddYears(TypeYears(type));
}

CQZReturnType CQZTreaty::Update(CQZEvent* event)
{
    // The treaty still holds on its expiry date and ends with the first daily event after it.
    // Nothing is cleared here; the return value alone tells the caller.
    if (event->GetType() != CQZEVT_TIMER_DAY || !(Today() > _ExpiryDate))
        return 0;
    // The expiry notice waits for the message handler.
    RefreshWindows();
    return 1;
}

int CQZTreaty::ParseFields(CQZParser& parser)
{
    const int result = parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        const bool block = value.type == TOK_LBRACE;
        if (Is(name, "id") && block) {
            ReadIdentity(parser, *this);
        } else if (Is(name, "type") && !block) {
            // An unknown keyword leaves the treaty generic. Only the type changes here: the dates
            // set by Init stay until their own fields are read, even if the new type would run for
            // a different time.
            _nType = kTreatyGeneric;
            for (int type = 0; type < kTreatyTypes; ++type) {
                if (Is(value, kTreatyKinds[type].keyword))
                    _nType = type;
            }
        } else if (Is(name, "country") && !block) {
            (_nFirst == 0 ? _nFirst : _nSecond) = CCountryDB::TagToID(value.text);
        } else if (Is(name, "continent") && !block) {
            _nContinent = ScriptAtoi(value.text);
        } else if (Is(name, "startdate") || Is(name, "expirydate")) {
            if (!block)
                parser.ParseError("No Left Curly");
            (Is(name, "startdate") ? _StartDate : _ExpiryDate).ParseFields(parser);
        } else {
            parser.ParseError("Illegal thingie");
        }
    });
    EnsureIdentity(*this);
    return result;
}

CLScript* CQZTreaty::GetScript() const
{
    auto* list = new CLSList;
    // A block cut short by an error never got its identity; the reader gives it one.
    if (GetID() != NOID)
        list->Append(new CLSymbol("id", GetID().GetScript()));
    list->Append(new CLSymbol("type", new CLIdentifier(TypeKeyword(_nType))));
    // Both countries use the same key, and the reader tells them apart by order, filling _nFirst
    // while it is 0 and _nSecond after that. The first must therefore be written first.
    list->Append(new CLSymbol("country", TagString(_nFirst)));
    list->Append(new CLSymbol("country", TagString(_nSecond)));
    list->Append(new CLSymbol("continent", new CLInteger(_nContinent)));
    list->Append(new CLSymbol("startdate", _StartDate.GetScript()));
    list->Append(new CLSymbol("expirydate", _ExpiryDate.GetScript()));
    return list;
}

// ---- peace offers ----------------------------------------------------------------------

CQZPeaceOffer::CQZPeaceOffer() = default;
CQZPeaceOffer::~CQZPeaceOffer() = default;

// Packs the terms into an event record. CopyTermsFrom is its counterpart, so a field added to one
// has to be added to the other.
void CQZPeaceOffer::CopyTermsTo(CQZCreatePeaceOfferEventData& record) const
{
    record.country20 = _nFrom;
    record.value48 = _nType;
    record.value52 = _nTo;
    record.flag56 = _bSeparateFrom;
    record.flag57 = _bSeparateTo;
    record.flag58 = _bDemanding;
    record.value60 = _nYears;
    // Copies the bits with no conversion to another number type. The copy back relies on both
    // fields having the same size.
    std::memcpy(&record.value64, &_vValue, sizeof record.value64);
    record.value68 = _nContinent;
    record.value72 = _nNumberOfColonies;
    // The position in this array is the flag's place in the record and must match the array in
    // CopyTermsFrom; index 4, for instance, is war indemnities in both.
    const bool flags[8] = {_bAnnexation,     _bExclusionAct, _bColonialStop, _bSatellite,
                           _bWarIndemnities, _bAccess,       _bHumiliate,    _bDisarmament};
    for (int i = 0; i < 8; ++i)
        record.flags76[i] = flags[i];
}

// Takes back the terms but not the two countries: _nFrom and _nTo keep the values they had, as do
// the war and the province lists.
void CQZPeaceOffer::CopyTermsFrom(const CQZCreatePeaceOfferEventData& record)
{
    _nType = record.value48;
    _bSeparateFrom = record.flag56 != 0;
    _bSeparateTo = record.flag57 != 0;
    _bDemanding = record.flag58 != 0;
    _nYears = record.value60;
    std::memcpy(&_vValue, &record.value64, sizeof _vValue);
    _nContinent = record.value68;
    _nNumberOfColonies = record.value72;
    bool* flags[8] = {&_bAnnexation,     &_bExclusionAct, &_bColonialStop, &_bSatellite,
                      &_bWarIndemnities, &_bAccess,       &_bHumiliate,    &_bDisarmament};
    for (int i = 0; i < 8; ++i)
        *flags[i] = record.flags76[i] != 0;
}

// Searches by identity on every call instead of keeping a pointer, so a war that has left the list
// gives null. The methods that use the result have to allow for that.
CQZWar* CQZPeaceOffer::GetWar() const
{
    for (CQZObj* object : gGlobal._Wars) {
        auto* war = static_cast<CQZWar*>(object);
        if (war->GetID() == _War)
            return war;
    }
    return nullptr;
}

void CQZPeaceOffer::CalculateScore()
{
    int score = 0;
    for (int i = 0; i < _nProvinceCount; ++i) {
        const int number = _nProvinces[i];
        if (number < 1 || number > kMaxProvinceNumber)
            continue;
        const CProvince& province = *CProvince::GetProvince(number);
        // A demanded province is priced against its present owner, an offered one against the
        // country due to receive it.
        const CQZCountryID against = _bDemanding ? province.GetOwner() : _nNewOwners[i];
        // Each cost loses its fraction before it is added: two provinces at 2.7 add 4, not 5.
        score += static_cast<int>(province.GetPeaceCost(Country(against)));
    }
    // Flat prices for the terms that are not provinces. Humiliation together with access, for
    // example, adds 50 + 20 = 70.
    score += (_bWarIndemnities ? 25 : 0) + (_bColonialStop ? 15 : 0) + (_bAccess ? 20 : 0) +
             (_bExclusionAct ? 10 : 0) + (_bHumiliate ? 50 : 0) + (_bSatellite ? 70 : 0) +
             (_bDisarmament ? 50 : 0);
    _nScore = score;
}

CQZPeaceSide::CQZPeaceSide(CQZCountryID country, bool separate)
    : _bSeparate(separate), _nCountry(country)
{
}

// Links the side to its alliance and score table, both still owned by the war, so the links must
// not outlive it. A country that is not an attacker is taken for a defender, and a null war leaves
// the links unchanged.
void CQZPeaceSide::updateSideFromWar(CQZWar* war)
{
    if (war == nullptr)
        return;
    const bool attacker = war->_pAttackers != nullptr && war->_pAttackers->IsParticipant(_nCountry);
    _pAlliance = attacker ? war->_pAttackers : war->_pDefenders;
    _pScore = attacker ? &war->_AttackerScore : &war->_DefenderScore;
}

bool CQZPeaceSide::Holds(CQZCountryID country) const
{
    // A side that settles separately speaks for its own country alone, and so does one with no
    // alliance linked.
    if (_bSeparate || _pAlliance == nullptr)
        return country == _nCountry;
    return _pAlliance->IsParticipant(country);
}

CQZCountryID CQZPeaceOffer::GetPotentialNewOwner(const CQZPeaceSide& side, int number)
{
    if (number < 1 || number > kMaxProvinceNumber)
        return side._nCountry;
    const CQZCountryID controller = CProvince::GetProvince(number)->GetController();
    // The member of the side that controls the province gets it, otherwise the side's own country
    // does. For country 5 with ally 9, a province controlled by 9 goes to 9, and one controlled by
    // 40 goes to 5. If 5 settles separately, it gets both.
    return controller != 0 && side.Holds(controller) ? controller : side._nCountry;
}

bool CQZPeaceOffer::IsListed(int number) const
{
    for (int i = 0; i < _nProvinceCount; ++i) {
        if (_nProvinces[i] == number)
            return true;
    }
    return false;
}

// Collects the provinces the giver could hand to the taker under this offer. The list is newly
// allocated and the caller has to delete it; it is empty, not null, when the giver does not exist.
CList<int>* CQZPeaceOffer::GetEligibleProvinces(const CQZPeaceSide& taker,
                                                const CQZPeaceSide& giver) const
{
    auto* eligible = new CList<int>;
    const CQZCountry* giverCountry = Country(giver._nCountry);
    if (giverCountry == nullptr)
        return eligible;
    const CQZWar* war = GetWar();
    const bool colonial = war != nullptr && war->_bColonial;
    const CQZCountryID takerCountry = taker._nCountry;
    for (int number : giverCountry->_OwnedProvinces) {
        if (number < 1 || number > kMaxProvinceNumber)
            continue;
        const CProvince& province = *CProvince::GetProvince(number);
        const CQZCountryID owner = province.GetOwner();
        const CQZCountryID controller = province.GetController();
        const CQZCountry* ownerCountry = Country(owner);
        // An owner's capital is never on offer.
        if (ownerCountry != nullptr && ownerCountry->_nCapital == number)
            continue;
        const bool colony = IsInColonyState(province);
        bool occupied = taker.Holds(controller);
        bool national = false;
        // A province the taker regards as national qualifies while the giver, the rebels or the
        // taker control it, but not while some other country does.
        if (const CQZCountry* t = Country(takerCountry); t != nullptr)
            national = t->_NationalProvinces.Contains(number) &&
                       (controller == giver._nCountry || controller == kRebelsCountry ||
                        controller == takerCountry);
        // In a colonial war, land outside colony states changes hands only where a primitive
        // country is involved. Each of the two grounds has its own pair of countries to test.
        if (colonial && !colony) {
            occupied = occupied && (IsPrimitive(owner) || IsPrimitive(controller));
            national = national && (IsPrimitive(owner) || IsPrimitive(takerCountry));
        }
        // Colonies need no occupation in a colonial war: belonging to the giver is enough.
        bool ok = occupied || national || (colonial && colony);
        // An offer to give is wider than a demand. In an ordinary war the giver may part with any
        // province that passed the tests above; in a colonial war one of the two countries must be
        // primitive if neither colony status nor the grounds above apply.
        if (!_bDemanding) {
            if (colonial)
                ok = ok || colony || IsPrimitive(giver._nCountry) || IsPrimitive(takerCountry);
            else
                ok = true;
        }
        // This offer's own list is checked as well as the global one, since the offer may not have
        // been added there yet.
        if (!ok || IsListed(number))
            continue;
        bool offered = false;
        // A province named in any standing offer is left out, so that it is not promised twice.
        for (CQZObj* object : gGlobal._PeaceOffers)
            offered = offered || static_cast<const CQZPeaceOffer*>(object)->IsListed(number);
        if (!offered)
            eligible->Append(number);
    }
    return eligible;
}

// Works out the prestige one country gains or loses by this offer, without applying it. A country
// outside the war, or an offer whose war is gone, gives 0.
float CQZPeaceOffer::CalcPrestigeChange(CQZCountryID country) const
{
    CQZWar* war = GetWar();
    if (war == nullptr || !war->HasMember(country))
        return 0.0f;
    if (IsWhitePeace()) {
        const CDate today = Today();
        // Counts calendar months and ignores the day. With the last action in June 1840, a white
        // peace in June 1842 is 24 months on and still counts; in July 1842 it is 25 and changes
        // no prestige.
        const int months = (today.year * 12 + today.month) -
                           (war->_LastWarAction.year * 12 + war->_LastWarAction.month);
        if (months > 24)
            return 0.0f;
    }
    CQZPeaceSide offering(_nFrom, _bSeparateFrom);
    CQZPeaceSide receiving(_nTo, _bSeparateTo);
    // GetSideOf leaves the link null for a country on neither side, whereas updateSideFromWar
    // would put it with the defenders.
    offering._pAlliance = war->GetSideOf(_nFrom);
    receiving._pAlliance = war->GetSideOf(_nTo);
    // When a side settles separately, the other members of its alliance neither gain nor lose.
    for (const CQZPeaceSide* side : {&offering, &receiving}) {
        if (side->_bSeparate && side->_pAlliance != nullptr && country != side->_nCountry &&
            side->_pAlliance->IsParticipant(country))
            return 0.0f;
    }
    // Whoever demands is treated as the winner; in an offer to give, that is the receiving side.
    const CQZPeaceSide& winner = _bDemanding ? offering : receiving;
    const CQZPeaceSide& loser = _bDemanding ? receiving : offering;
    // The country that stands for a side: itself when it settles separately or has no alliance,
    // otherwise the alliance's leader.
    auto representative = [](const CQZPeaceSide& side) {
        return side._bSeparate || side._pAlliance == nullptr ? side._nCountry
                                                             : side._pAlliance->GetLeader();
    };
    const CQZCountryID winRep = representative(winner);
    const CQZCountryID loseRep = representative(loser);
    // The score is seen from the winner's side. A separate side is narrowed to its one country,
    // while 0 takes in the whole alliance.
    const float w = static_cast<float>(war->GetWarScore(winRep, winner._bSeparate ? winRep : 0,
                                                        loser._bSeparate ? loseRep : 0, false));
    // Provinces demanded use up part of the prestige: their peace cost times the modifier of the
    // winner's representative. Offers to give leave this at 0.
    float s = 0;
    if (_bDemanding) {
        const CQZCountry* rep = Country(winRep);
        for (int i = 0; i < _nProvinceCount; ++i) {
            const int number = _nProvinces[i];
            if (number < 1 || number > kMaxProvinceNumber)
                continue;
            const CProvince& province = *CProvince::GetProvince(number);
            s += province.GetPeaceCost(Country(province.GetOwner())) *
                 (rep != nullptr ? rep->_vSameCultureProvPrestigeMod : 0.0f);
        }
    }
    const bool inWinner = winner._pAlliance != nullptr && winner._pAlliance->IsParticipant(country);
    const bool inLoser = loser._pAlliance != nullptr && loser._pAlliance->IsParticipant(country);
    if (inWinner) {
        // A white peace with an ally that leaves the war alone, and does not lead its alliance,
        // brings the winner nothing.
        if (IsWhitePeace() && loser._bSeparate && loser._pAlliance != nullptr &&
            loser._nCountry != loser._pAlliance->GetLeader())
            return 0.0f;
        // The provinces' share is deducted only while something positive remains; otherwise the
        // whole score stands. A score of 40 less 15 gives 25, while 40 against 50 stays 40.
        float r = w - s > 0 ? w - s : w;
        // Colonial is tested first, so a colonial war is halved and never doubled. A gain of 25
        // becomes 50 in a great war, and 5 if the loser is also primitive.
        if (war->_bColonial)
            r /= 2;
        else if (war->IsGreatWar())
            r *= 2;
        if (IsPrimitive(loseRep))
            r /= 10;
        return r;
    }
    if (inLoser) {
        if (IsWhitePeace() && winner._bSeparate && winner._pAlliance != nullptr &&
            winner._nCountry != winner._pAlliance->GetLeader())
            return 0.0f;
        // The loser pays the winner's score and never gains: 30 gives -30, while -10 gives 0.
        float r = std::min(-w, 0.0f);
        if (war->IsGreatWar())
            r -= 100;
        if (_bHumiliate)
            r -= 300;
        // Halving comes last, so it also halves the fixed penalties: -30 with humiliation is -330,
        // and -165 in a colonial war.
        if (war->_bColonial)
            r /= 2;
        return r;
    }
    return 0.0f;
}

int CQZPeaceOffer::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        const bool block = value.type == TOK_LBRACE;
        // Stricter than the yes/no fields of wars and alliances: any other word is an error.
        auto flag = [&](bool& into) {
            if (!Is(value, "yes") && !Is(value, "no"))
                parser.ParseError("Illegal argument");
            into = Is(value, "yes");
        };
        auto needBlock = [&] {
            if (!block)
                parser.ParseError("No left curly");
        };
        if (Is(name, "war")) {
            needBlock();
            _War = ReadDynamicID(parser);
        } else if (block && !Is(name, "provinces") && !Is(name, "newowners")) {
            // Past this point only the two lists can have a block, so the fields with a single
            // value need no test of their own.
            parser.ParseError("Peace : Unexpected field");
        } else if (Is(name, "from")) {
            _nFrom = CCountryDB::TagToID(value.text);
        } else if (Is(name, "to")) {
            _nTo = CCountryDB::TagToID(value.text);
        } else if (Is(name, "type")) {
            _nType = ScriptAtoi(value.text);
        } else if (Is(name, "seperatefrom")) {
            flag(_bSeparateFrom);
        } else if (Is(name, "seperateto")) {
            flag(_bSeparateTo);
        } else if (Is(name, "continent")) {
            _nContinent = ScriptAtoi(value.text);
        } else if (Is(name, "years")) {
            _nYears = ScriptAtoi(value.text);
        } else if (Is(name, "value")) {
            _vValue = qsk_atof(value.text);
        } else if (Is(name, "numberofcolonies")) {
            _nNumberOfColonies = ScriptAtoi(value.text);
        } else if (Is(name, "provinces")) {
            needBlock();
            // A second list replaces the first instead of adding to it.
            _nProvinceCount = 0;
            ReadElements(parser, [&](const CToken& token) {
                const int number = ScriptAtoi(token.text);
                if (token.type != TOK_NUMBER || number < 1 || number > kMaxProvinceNumber)
                    parser.ParseError("Illegal province id");
                // Tested before the store, so the array is never written past its end.
                if (_nProvinceCount >= kMaxProvinces)
                    parser.ParseError("Too many provinces");
                _nProvinces[_nProvinceCount++] = number;
            });
        } else if (Is(name, "newowners")) {
            needBlock();
            // Counted apart from the provinces, so the two lists may come in either order. Owners
            // belong to provinces by position, the third owner to the third province.
            int count = 0;
            ReadElements(parser, [&](const CToken& token) {
                const CQZCountryID owner = KnownTag(parser, token, "Illegal tag");
                if (count >= kMaxProvinces)
                    parser.ParseError("Too many provinces");
                _nNewOwners[count++] = owner;
            });
        } else if (Is(name, "annexation")) {
            flag(_bAnnexation);
        } else if (Is(name, "demanding")) {
            flag(_bDemanding);
        } else if (Is(name, "exclusion_act")) {
            flag(_bExclusionAct);
        } else if (Is(name, "colony_stop")) {
            flag(_bColonialStop);
        } else if (Is(name, "satellite")) {
            flag(_bSatellite);
        } else if (Is(name, "access")) {
            flag(_bAccess);
        } else if (Is(name, "humiliate")) {
            flag(_bHumiliate);
        } else {
            parser.ParseError("Peace : Unexpected field");
        }
    });
}

CLScript* CQZPeaceOffer::GetScript() const
{
    auto* list = new CLSList;
    // No identity block reads back the empty identity.
    if (!(_War == NOID))
        list->Append(new CLSymbol("war", _War.GetScript()));
    list->Append(new CLSymbol("from", TagString(_nFrom)));
    list->Append(new CLSymbol("to", TagString(_nTo)));
    list->Append(new CLSymbol("type", new CLInteger(_nType)));
    // The reader compares against this same spelling, so the two have to be changed together.
    list->Append(new CLSymbol("seperatefrom", new CLBool(_bSeparateFrom)));
    list->Append(new CLSymbol("seperateto", new CLBool(_bSeparateTo)));
    list->Append(new CLSymbol("continent", new CLInteger(_nContinent)));
    list->Append(new CLSymbol("years", new CLInteger(_nYears)));
    list->Append(new CLSymbol("value", new CLFloat(_vValue)));
    auto* provinces = new CLSList;
    // Owners pair with provinces by position, so the list ends at the first one missing. Writing a
    // later owner after a gap would give it to the wrong province when read back.
    auto* owners = new CLSList;
    for (int i = 0; i < _nProvinceCount; ++i)
        provinces->Append(new CLInteger(_nProvinces[i]));
    // Owners not given are left out: no tag names the absent one.
    for (int i = 0; i < _nProvinceCount && _nNewOwners[i] > 0; ++i)
        owners->Append(TagString(_nNewOwners[i]));
    list->Append(new CLSymbol("provinces", provinces));
    list->Append(new CLSymbol("newowners", owners));
    list->Append(new CLSymbol("numberofcolonies", new CLInteger(_nNumberOfColonies)));
    list->Append(new CLSymbol("annexation", new CLBool(_bAnnexation)));
    list->Append(new CLSymbol("demanding", new CLBool(_bDemanding)));
    list->Append(new CLSymbol("exclusion_act", new CLBool(_bExclusionAct)));
    list->Append(new CLSymbol("colony_stop", new CLBool(_bColonialStop)));
    list->Append(new CLSymbol("satellite", new CLBool(_bSatellite)));
    list->Append(new CLSymbol("access", new CLBool(_bAccess)));
    list->Append(new CLSymbol("humiliate", new CLBool(_bHumiliate)));
    return list;
}

int CQZLosses::ParseFields(CQZParser& parser)
{
    // The contents are passed over and not kept, and GetScript accordingly writes an empty list.
    parser.SkipBlock();
    return 0;
}

CLScript* CQZLosses::GetScript() const
{
    return new CLSList;
}
