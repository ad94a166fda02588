/*
 * Reads units from script blocks, writes them back and takes them down again. An army's or fleet's
 * ParseFields offers each field to ParseCommonField first and then tries its own keys; EndBlock
 * follows, giving an identity if the block had none and starting the movement read. GetScript
 * writes the same keys, with a fleet's armies nested in its block. The owner should be set before
 * a block is read, because the division and landunit keys use it, and some keys rely on others
 * having come earlier.
 */
#include "ai/ai_agent.h"
#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/reset.h"
#include "engine/text_helpers.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "military/combat.h"
#include "military/country_relations.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/unit.h"

#include "ai/ai_agent.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_literals.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "script/raw_block.h"
#include "world/province.h"

uint32_t CQZLandUnit::land_id = 1;
uint32_t CQZNavalUnit::naval_id = 1;

namespace {

// Static counters outlive a game, so a reset has to set them back to 1 explicitly.
const CResetRegistration kResetUnitCounters(ResetStage::kValues, "unit identity counters", [] {
    CQZLandUnit::land_id = 1;
    CQZNavalUnit::naval_id = 1;
});

bool Is(const CToken& token, const char* word)
{
    return stricmp(token.text, word) == 0;
}

bool IsBlock(const CToken& token)
{
    return token.type == TOK_LBRACE;
}

// A province number from the block: 0 to 2863.
int Province(CQZParser& parser, const CToken& value)
{
    // 0 passes here and means no province; the movement key is stricter and wants 1 or more.
    const int number = ScriptAtoi(value.text);
    if (IsBlock(value) || number < 0 || number >= kProvinceCount)
        parser.ParseError("Illegal province");
    return number;
}

CLSymbol* Symbol(const char* key, CLScript* value)
{
    return new CLSymbol(key, value);
}

} // namespace

CQZUnit::~CQZUnit()
{
    // Each agent is taken off the list before it is called, so the loop moves towards empty
    // without relying on RemoveRejection.
    while (!_RejectingAgents.IsEmpty()) {
        CAIAgent* agent = *_RejectingAgents.Head();
        _RejectingAgents.RemoveHead();
        agent->RemoveRejection(*this);
    }
    ForgetBattle(this);
    // Done while a leader of the unit's own still exists: _pOwnCommander is a member and is
    // destroyed after this body.
    if (_pCommander != nullptr)
        _pCommander->SetUnit(nullptr);
    _pCommander = nullptr;
    if (CQZCountry* owner = CountryOf(_nOwner))
        owner->_UnitList.Remove(this);
    GameView().UnitGone(*this);
    while (!_Divisions.IsEmpty()) {
        // The division is unlinked from both sides before the delete, so neither the list nor
        // _pUnit ties it to the dying unit.
        CDivision* division = *_Divisions.Head();
        _Divisions.Remove(division);
        division->_pUnit = nullptr;
        delete division;
    }
}

void CQZUnit::SetName(const char* name)
{
    // Null gives an empty name, and a longer one is cut at kUnitNameLength, the same limit
    // FormatUnitName applies.
    _Name.assign(name != nullptr ? name : "");
    if (_Name.size() > kUnitNameLength)
        _Name.resize(kUnitNameLength);
}

void CQZUnit::handleUnitMovePathEvent(bool replace, const CList<int>& provinces)
{
    const bool hadPath = !_Path.IsEmpty();
    if (hadPath && replace)
        _Path.RemoveAll();
    for (int province : provinces)
        _Path.Append(province);
    // Adding to a path in progress leaves the next step as it was, so the heading stays and only
    // the new arrows are added. A first or replaced path can change the next step and needs stack,
    // sprite and arrows anew.
    if (!hadPath || replace) {
        SetStack(kStackMoving);
        SetMovementSprite();
        CreateArrows();
    } else {
        AddArrows(provinces);
    }
}

int CQZUnit::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        if (!ParseCommonField(parser, parser.GetNameToken(), value) && IsBlock(value))
            parser.ParseError("unit : Unexpected field");
    });
}

// True means the key was dealt with, even if it changed nothing; false leaves it to the caller's
// own keys.
bool CQZUnit::ParseCommonField(CQZParser& parser, const CToken& name, const CToken& value)
{
    auto needBlock = [&] {
        if (!IsBlock(value))
            parser.ParseError("No left curly");
    };
    auto plain = [&] {
        if (IsBlock(value))
            parser.ParseError("Illegal Argument");
    };
    if (Is(name, "id")) {
        needBlock();
        DynamicID id;
        id.ParseFields(parser);
        Create(id);
    } else if (Is(name, "name")) {
        plain();
        SetName(value.text);
    } else if (Is(name, "location")) {
        _nLocation = Province(parser, value);
        MarkChanged();
    } else if (Is(name, "prevprov")) {
        _nPrevProv = Province(parser, value);
    } else if (Is(name, "task")) {
        plain();
        _nTask = ScriptAtoi(value.text);
    } else if (Is(name, "taskprov")) {
        _nTaskProv = Province(parser, value);
    } else if (Is(name, "date")) {
        needBlock();
        _CompletionDate.ParseFields(parser);
    } else if (Is(name, "development")) {
        if (Is(value, "yes")) {
            _bUnderDevelopment = true;
            // The event takes the id and the completion date as they stand now, so both have to
            // come before development in the block. GetScript writes them in that order.
            if (CQZGame::IsHost())
                ScheduleGlobalEvent(new CQZUnitFinishedEvent(CQZEVT_UNIT_FINISH, GetID(), false),
                                    _CompletionDate);
        } else if (!Is(value, "no")) {
            parser.ParseError("Illegal Argument");
        }
    } else if (Is(name, "morale")) {
        plain();
        _vRetreatMorale = qsk_atof(value.text);
    } else if (Is(name, "control")) {
        plain();
        _nController = CCountryDB::TagToID(value.text);
        // Read after the owner: the flag is the controller's from the first frame on.
        if (!_bRetreatFlag)
            ShowRegularFlag();
    } else if (Is(name, "leader")) {
        if (IsBlock(value)) {
            // The former commander is let go first, because the assignment below destroys it if an
            // earlier leader block made it.
            if (_pCommander != nullptr)
                _pCommander->SetUnit(nullptr);
            // Held before it reads, so that a fatal error in its block loses nothing.
            _pOwnCommander = std::make_unique<CQZLeader>();
            _pCommander = _pOwnCommander.get();
            _pCommander->ParseFields(parser);
            _pCommander->SetCountry(parser.GetCurrentCountry());
            _pCommander->SetUnit(this);
        } else {
            // A leader in service, unless it exists nowhere or commands a unit already.
            CQZLeader* leader =
                CQZLeader::GetLeader(CQZID{6, static_cast<unsigned long>(ScriptAtoi(value.text))});
            // When the test fails, the unit keeps the commander it had.
            if (leader != nullptr && leader->_pUnit == nullptr) {
                if (_pCommander != nullptr)
                    _pCommander->SetUnit(nullptr);
                _pOwnCommander.reset();
                leader->SetCountry(parser.GetCurrentCountry());
                leader->SetUnit(this);
                _pCommander = leader;
            }
        }
    } else if (Is(name, "movement")) {
        needBlock();
        // Kept apart from _Path until EndBlock, since movetime and retreat may come before or
        // after this key. A second movement block replaces the first.
        _ReadPath.RemoveAll();
        parser.ParseListValues(_ReadPath);
        for (int province : _ReadPath) {
            if (province < 1 || province >= kProvinceCount)
                parser.ParseError("Illegal province");
        }
    } else if (Is(name, "movetime")) {
        needBlock();
        _ArrivalDate.ParseFields(parser);
    } else if (Is(name, "retreat")) {
        plain();
        // Only noted here: EndBlock starts the retreat, and only if a path was read.
        if (Is(value, "yes"))
            _bReadRetreat = true;
    } else if (Is(name, "division")) {
        needBlock();
        CDivision* division = nullptr;
        if (isNavalUnit())
            division = new CNavalDivision;
        else
            division = new CLandDivision;
        CQZCountry* owner = CountryOf(_nOwner);
        division->SetCountry(owner);
        if (owner != nullptr) {
            // Defaults from the owner, set before the division reads so that its own block can
            // replace them.
            division->_nCulture = owner->GetPrimaryCulture();
            division->_nHome = owner->GetActingCapital();
        }
        // In the list before it reads, so that a fatal error in its block loses nothing.
        division->_pUnit = this;
        _Divisions.Append(division);
        division->ParseFields(parser);
    } else {
        return false;
    }
    return true;
}

void CQZUnit::EndBlock(uint16_t kind, uint32_t& counter)
{
    // Comes first, since the arrival event below carries the id. With the counter at 5, a unit
    // without an id gets 5 and the next such unit 6.
    if (GetID() == NOID)
        Create(DynamicID(CQZID{kind, counter++}));
    const bool retreat = _bReadRetreat;
    // Cleared before the early return, so that it does not last into a later read.
    _bReadRetreat = false;
    if (_ReadPath.IsEmpty())
        return;
    if (retreat)
        Retreat(0);
    handleUnitMovePathEvent(true, _ReadPath);
    _ReadPath.RemoveAll();
    // Only the host schedules arrivals. The event is remembered in _pPendingArrival so that
    // RemoveScheduledUnitMoves can call it off like one made by the server.
    if (CQZGame::IsHost()) {
        _pPendingArrival = new CQZUnitServerMoveUpdateEvent(GetID(), GetNextProv());
        ScheduleLocalEvent(_pPendingArrival, _ArrivalDate);
    }
}

CLScript* CQZUnit::GetScript() const
{
    auto* list = new CLSList;
    list->Append(Symbol("id", GetID().GetScript()));
    list->Append(Symbol("name", new CLString(_Name.c_str())));
    list->Append(Symbol("location", new CLInteger(_nLocation)));
    if (_nPrevProv != 0)
        list->Append(Symbol("prevprov", new CLInteger(_nPrevProv)));
    list->Append(Symbol("task", new CLInteger(_nTask)));
    list->Append(Symbol("taskprov", new CLInteger(_nTaskProv)));
    list->Append(Symbol("date", _CompletionDate.GetScript()));
    list->Append(Symbol("development", new CLBool(_bUnderDevelopment)));
    list->Append(Symbol("morale", new CLFloat(_vRetreatMorale)));
    // Written only for a unit whose controller is not its owner; without the key the reader leaves
    // _nController untouched.
    if (GetController() != _nOwner)
        list->Append(Symbol("control", new CLString(CCountryDB::IDToTag(GetController()))));
    if (_pCommander != nullptr)
        list->Append(Symbol("leader", _pCommander->GetScript()));
    // Without a path neither movetime nor retreat is written, which matches EndBlock, where a
    // retreat without a path is dropped.
    if (!_Path.IsEmpty()) {
        list->Append(Symbol("movetime", _ArrivalDate.GetScript()));
        auto* path = new CLSList;
        for (int province : _Path)
            path->Append(new CLInteger(province));
        list->Append(Symbol("movement", path));
        if (_bRetreating)
            list->Append(Symbol("retreat", new CLBool(true)));
    }
    for (const CDivision* division : _Divisions)
        list->Append(Symbol("division", division->GetScript()));
    return list;
}

// --- armies ---

int CQZLandUnit::ParseFields(CQZParser& parser)
{
    // Reset first, so a block without location or development leaves the unit in no province and
    // not under development.
    _bUnderDevelopment = false;
    _nLocation = 0;
    MarkChanged();
    const int result = parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        if (ParseCommonField(parser, name, value))
            return;
        if (IsBlock(value))
            parser.ParseError("unit : Unexpected field");
        if (Is(name, "dig_in"))
            _vDigIn = qsk_atof(value.text);
        // The strengths of old saved games ("inf", "cav", "art" and their long names) and any
        // other plain key are passed over.
    });
    EndBlock(kLandUnitKind, land_id);
    return result;
}

CLScript* CQZLandUnit::GetScript() const
{
    CLScript* script = CQZUnit::GetScript();
    script->GetSList()->Append(Symbol("dig_in", new CLFloat(_vDigIn)));
    return script;
}

// --- fleets ---

CQZNavalUnit::CQZNavalUnit() : _pArmies(std::make_unique<CQZUnitList>())
{
    _BuiltInLeader._nCategory = kAdmiral;
}

int CQZNavalUnit::ParseFields(CQZParser& parser)
{
    _bUnderDevelopment = false;
    _nLocation = 0;
    MarkChanged();
    const int result = parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        if (ParseCommonField(parser, name, value))
            return;
        // Tested before the general block check further down, since landunit and one form of port
        // are blocks.
        if (Is(name, "landunit")) {
            if (!IsBlock(value))
                parser.ParseError("No left curly");
            auto* army = new CQZLandUnit;
            // The owner must be in place before the army reads, because its division key looks it
            // up.
            army->_nOwner = _nOwner;
            army->MarkChanged();
            // Aboard before it reads, so that a fatal error in its block loses nothing.
            LoadArmy(*army);
            if (CQZCountry* owner = CountryOf(_nOwner))
                owner->_UnitList.Append(army);
            army->ParseFields(parser);
            // An army aboard has no province of its own, so a location read from its block is
            // dropped; the server's FromProvince then turns to the fleet.
            army->_nLocation = 0;
            army->MarkChanged();
        } else if (Is(name, "port")) {
            if (IsBlock(value)) {
                // A date block under port is read only to get past it, and its value goes unused.
                CDate discarded;
                discarded.ParseFields(parser);
            } else {
                _nPort = Province(parser, value);
            }
        } else if (IsBlock(value)) {
            parser.ParseError("unit : Unexpected field");
        } else if (Is(name, "patrol")) {
            if (Is(value, "yes"))
                _bPatrol = true;
        }
        // "warships", "galleys" and "transports" of old saved games and any other plain key
        // are passed over.
    });
    EndBlock(kNavalUnitKind, naval_id);
    return result;
}

CLScript* CQZNavalUnit::GetScript() const
{
    CLSList* list = CQZUnit::GetScript()->GetSList();
    if (_bPatrol)
        list->Append(Symbol("patrol", new CLBool(true)));
    list->Append(Symbol("port", new CLInteger(_nPort)));
    // Each army writes itself as a whole block, which the landunit key reads back.
    for (CQZUnit* army : *_pArmies)
        list->Append(Symbol("landunit", army->GetScript()));
    return list;
}
