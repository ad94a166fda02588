/*
 * Holds one scripted event: parses its block, prepares a run, gets a choice and carries it out.
 * Two game events drive it through Update. An execute record leads to Run, which seeds the random
 * numbers, checks the actions and opens the window or posts a choice; a selection record leads to
 * ExecuteSelection, which reports the choice and, on the host, executes its commands. _PendingFor
 * ties the two together, since a selection for a country not listed there is dropped.
 * _pCurrentCountry is shared state that both steps set before they use it.
 */
#include "history/game_event.h"
#include "history/game_event_server.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "engine/text_copy.h"
#include "engine/text_format.h"
#include "engine/text_helpers.h"
#include "events/event.h"
#include "events/event_classes_general.h"
#include "events/posting.h"
#include "events/records_general.h"
#include "net/network.h"
#include "platform/win32/stricmp.h"
#include "script/new_text.h"
#include "script/parser.h"
#include "script/token.h"
#include "world/area.h"
#include "world/province.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A lookup may give this sentence instead of null, so KnownText tests for both; the line break is
// part of the comparison.
constexpr const char* kUnknownText = "UNKNOWN STRING WANTED\n";
constexpr const char* kBlockError = "unknown lhs in game-event";

bool Is(const CToken& token, const char* word)
{
    return stricmp(token.text, word) == 0;
}

bool IsYes(const CToken& value)
{
    return Is(value, "yes");
}

CQZCountry* CountryOf(const CQZID& id)
{
    // The id comes out of an event record, so kind and range are checked before the number becomes
    // an index.
    if (id.type != kCountryKind || id.number >= static_cast<uint32_t>(kCountryCount))
        return nullptr;
    return CQZCountry::_pCountry[id.number];
}

bool HasCommands(const CQZCommandList& list)
{
    return !list.IsEmpty();
}

// A text key's text, or null when the table does not know it.
const char* KnownText(const char* key)
{
    const char* text = TextStrings.GetString(key);
    if (text == nullptr || std::strcmp(text, kUnknownText) == 0)
        return nullptr;
    return text;
}

} // namespace

CQZGameEvent::CQZGameEvent()
{
    _Date = CDate();
    _DeathDate = CDate();
}

CQZGameEvent::~CQZGameEvent() = default;

void CQZGameEvent::Init(int id)
{
    Create(kGameEventKind, static_cast<unsigned long>(static_cast<uint32_t>(id)));
}

CQZGameEvent* CQZGameEvent::GetEvent(int id)
{
    if (id < 0)
        return nullptr;
    // The cast passes a failed lookup on as null and also turns an object of another class into
    // null.
    return dynamic_cast<CQZGameEvent*>(
        CIdentity::GetObjectFromID(CQZID(kGameEventKind, static_cast<unsigned long>(id))));
}

void CQZGameEvent::ReadText(const char* value, std::string& into, size_t size, bool asWritten)
{
    char word[kDescriptionSize];
    ConvertFromUnicode(value, word, sizeof word);
    // This word in place of a text only marks the event; the title or description keeps what it
    // had.
    if (stricmp(word, "AI_EVENT") == 0) {
        _bAIOnly = true;
        return;
    }
    // A campaign title stays a key, because GetTitle looks it up later as a format. Other values
    // become the table's text, or stay as written when the key is unknown.
    const char* text = asWritten ? nullptr : KnownText(word);
    std::string copy(size, '\0');
    CopyText(copy.data(), size, text != nullptr ? text : word);
    // Assigned through c_str so that the zero padding of the buffer does not become part of the
    // string.
    into = copy.c_str();
}

int CQZGameEvent::ParseFields(CQZParser& parser)
{
    // The order inside a block matters. `id` has to precede `trigger`, which copies the event
    // number read so far, and `campaign` has to precede `name`, whose reading depends on
    // _bCampaign.
    return parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        const bool block = value.type == TOK_LBRACE;
        if (block) {
            if (Is(name, "trigger")) {
                _Trigger._nEventID = GetEventNumber();
                _Trigger.ParseFields(parser);
            } else if (Is(name, "date")) {
                _Date.ParseFields(parser);
            } else if (Is(name, "deathdate")) {
                _DeathDate.ParseFields(parser);
            } else if (Is(name, "action_a") || Is(name, "action_b") || Is(name, "action_c") ||
                       Is(name, "action_d")) {
                // "action_" is seven characters long, so index 7 is the letter: action_c gives 'c'
                // - 'a' = 2. It is lowered first because the name comparison ignores case.
                const int choice = std::tolower(static_cast<unsigned char>(name.text[7])) - 'a';
                ParseCommandList(parser, &_Choices[choice]);
            } else {
                parser.ParseError(kBlockError);
            }
            return;
        }
        if (Is(name, "id"))
            Init(std::atoi(value.text));
        else if (Is(name, "random"))
            _bRandom = IsYes(value);
        else if (Is(name, "invention"))
            _bInvention = IsYes(value);
        else if (Is(name, "campaign"))
            _bCampaign = IsYes(value);
        else if (Is(name, "persistent"))
            _bPersistent = IsYes(value);
        else if (Is(name, "show"))
            _bShow = IsYes(value);
        else if (Is(name, "country"))
            _nCountry = CCountryDB::TagToID(value.text);
        else if (Is(name, "province"))
            _nProvince = std::atoi(value.text);
        else if (Is(name, "name"))
            ReadText(value.text, _sTitle, kTitleSize, _bCampaign);
        else if (Is(name, "desc"))
            ReadText(value.text, _sDescription, kDescriptionSize, false);
        else if (Is(name, "picture")) {
            char picture[kPictureSize];
            CopyText(picture, value.text);
            _sPicture = picture;
        } else if (Is(name, "style"))
            _nStyle = std::atoi(value.text);
        else if (Is(name, "offset"))
            _nOffset = std::atoi(value.text);
        else
            parser.ParseError(kBlockError);
    });
}

void CQZGameEvent::Init()
{
    // Everything below may draw random numbers, so Run seeds the generator just before calling
    // this; adding or reordering a draw changes all later picks of the run.
    ForgetRandomPicks();
    if (_bCampaign) {
        const CQZCountryID country =
            _pCurrentCountry != nullptr ? _pCurrentCountry->GetNumber() : _nCountry;
        _nChosenProvince = GetRandomOwnedProvince(country);
    }
    for (CQZCommandList& list : _Choices)
        RandomizeData(list);
}

void CQZGameEvent::RandomizeHistoricalDate()
{
    // An offset of 30 moves the date by 0 to 29 days. Zero is skipped, as a remainder by zero is
    // undefined.
    if (_nOffset != 0)
        _Date.AddDays(std::rand() % _nOffset);
}

CDate CQZGameEvent::GetLastDate() const
{
    // A deathdate not later than the date is ignored, and the window then ends offset days after
    // the date. As RandomizeHistoricalDate changes _Date itself, that end moves along with it.
    if (_DeathDate > _Date)
        return _DeathDate;
    CDate last = _Date;
    last.AddDays(_nOffset);
    return last;
}

bool CQZGameEvent::IsReCheck() const
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr && _DeathDate > *today;
}

CQZCountry* CQZGameEvent::GetProvinceTarget() const
{
    if (_nProvince < 0 || _nProvince >= kProvinceCount)
        return nullptr;
    const CProvince* province = CProvince::GetProvince(_nProvince);
    if (province == nullptr)
        return nullptr;
    // Owner 0 counts as nobody, so an unowned province gives null like a missing one.
    const int32_t owner = province->GetOwner();
    return owner > 0 && owner < kCountryCount ? CQZCountry::_pCountry[owner] : nullptr;
}

const char* CQZGameEvent::GetTitle() const
{
    if (!_bCampaign)
        return _sTitle.c_str();
    // One buffer serves every campaign event: the returned pointer shows the new text after the
    // next such call.
    static char title[kTitleSize];
    const char* format = TextStrings.GetString(_sTitle.c_str());
    // The province is the one Init() picked, so the title fits a run only after Init() has been
    // through.
    const CProvince* province = CProvince::GetProvince(_nChosenProvince);
    const char* area = province != nullptr ? CQZAreaDB::GetAreaName(province->_nArea) : "";
    FormatText(title, format != nullptr ? format : "", {area});
    return title;
}

const char* CQZGameEvent::GetButtonName(int choice) const
{
    if (choice < 0 || choice >= kChoices)
        return "";
    const CQZCommandList& list = _Choices[choice];
    if (!list._Name.empty()) {
        _sButtons[choice] = list._Name;
    } else {
        char key[32];
        // Event 12 with choice 2 reads the key EVENTACT12C. An action's own name, when it has one,
        // goes before the table.
        std::snprintf(key, sizeof key, "EVENTACT%d%c", GetEventNumber(), 'A' + choice);
        const char* text = TextStrings.GetString(key);
        _sButtons[choice] = text != nullptr ? text : "";
    }
    return _sButtons[choice].c_str();
}

void CQZGameEvent::FormatStrings()
{
    char key[32];
    // Only empty texts are filled, so texts from the event file stay and a second call changes
    // nothing.
    if (_sTitle.empty()) {
        std::snprintf(key, sizeof key, "EVENTNAME%d", GetEventNumber());
        char title[kTitleSize];
        CopyText(title, TextStrings.GetString(key));
        _sTitle = title;
    }
    if (_sDescription.empty()) {
        std::snprintf(key, sizeof key, "EVENTDESC%d", GetEventNumber());
        std::string text = TextStrings.GetString(key) != nullptr ? TextStrings.GetString(key) : "";
        GameView().InsertEventTitle(text);
        char description[kDescriptionSize];
        CopyText(description, text.c_str());
        _sDescription = description;
    }
}

bool CQZGameEvent::IsValid()
{
    // Every list is checked, the unused actions included, and the first failure rejects the whole
    // event, not just that action.
    for (int choice = 0; choice < kChoices; ++choice) {
        if (!IsCommandListValid(_Choices[choice])) {
            char line[64];
            std::snprintf(line, sizeof line, "CommandList %c is currently Invalid", 'A' + choice);
            GameView().EventFeedBack(line);
            return false;
        }
    }
    return true;
}

void CQZGameEvent::SetSelection(int choice)
{
    const CQZID country = _pCurrentCountry != nullptr ? _pCurrentCountry->GetID() : NOID;
    // Nothing is executed here. The choice comes back through Update, which first checks that the
    // country is still awaited.
    PostGlobalEvent(
        new CQZGameEventEvent(CQZEVT_EVENT_SELECTION, GetID(), GetID(), country, choice));
}

int CQZGameEvent::PickAIAction() const
{
    const int chanceA = _Choices[0]._nAIChance;
    if (chanceA != 0) {
        // The chances are used up in turn. With 60, 30 and 10, a draw of 75 leaves 15 after the
        // first, below 30, so the second action is taken; what none of the three covers goes to
        // the fourth.
        int r = std::rand() % 100;
        if (r < chanceA)
            return 0;
        r -= chanceA;
        if (r < _Choices[1]._nAIChance)
            return 1;
        r -= _Choices[1]._nAIChance;
        if (r < _Choices[2]._nAIChance)
            return 2;
        return 3;
    }
    // Without a chance on the first action the shares are 85, 5, 5 and 5, cut off after the last
    // action that has commands. With two actions m is 90: draws 0 to 84 give the first, 85 to 89
    // the second.
    const int m = HasCommands(_Choices[3])   ? 100
                  : HasCommands(_Choices[2]) ? 95
                  : HasCommands(_Choices[1]) ? 90
                                             : 85;
    const int r = std::rand() % m;
    return r <= 84 ? 0 : r <= 89 ? 1 : r <= 94 ? 2 : 3;
}

void CQZGameEvent::ExecuteSelection(int choice)
{
    CQZCountry* current = _pCurrentCountry;
    // Done before any return, so that a choice that fails the checks below does not leave the
    // event pending for this country.
    if (current != nullptr)
        std::erase(_PendingFor, current->GetNumber());
    _bPending = !_PendingFor.empty();
    if (current == nullptr || !IsValid() || choice < 0 || choice >= kChoices)
        return;
    // The button name is reported only when there was something to choose between, that is, when
    // the first two actions both have commands.
    const bool both = HasCommands(_Choices[0]) && HasCommands(_Choices[1]);
    if (current->GetNumber() == GetLocalPlayerCountry()) {
        if (!_bAIOnly) {
            char date[64];
            const CDate* today = CQZGame::GetCurrentDate();
            ConvertToLocaleDate(date, today != nullptr ? *today : CDate());
            char line[1024];
            if (both)
                FormatText(line, TextStrings.GetString("EVENT_SELECTION"),
                           {date, GetButtonName(choice), GetTitle()});
            else
                FormatText(line, TextStrings.GetString("EVENT_SIMPLE"), {date, GetTitle()});
            GameView().EventLogged(line);
        }
    } else if (_nCountry != 0 && ((!_bRandom && !_bAIOnly) || _bShow)) {
        // Reached only for an event tied to a country; a random or AI-only one also needs `show`.
        if (both)
            GameView().ShowMessage(4, current->GetNumber(), "", current->GetName(),
                                   GetButtonName(choice), GetTitle());
        else
            GameView().ShowMessage(3, current->GetNumber(), "", current->GetName(), GetTitle());
    }
    // Other machines stop after the message; the commands run on the host alone.
    if (CQZGame::IsHost())
        _Choices[choice].Execute(current, GetProvinceTarget());
}

namespace {

// Whether the selection's sender may decide for the country: its player, or the host for a
// country no human plays.
bool MaySelectFor(const CQZEvent& event, CQZCountryID country)
{
    if (!CNetwork::IsConnected())
        return true;
    const int origin = event._nOriginPlayer;
    // The host knows itself by its own player number, while a client takes player 0 for the host.
    const bool fromHost = CNetwork::IsHost() ? origin == CNetwork::GetLocalPlayer() : origin == 0;
    if (gCountryControl[country] == kControlComputer)
        return fromHost;
    return CNetwork::GetPlayerCountry(origin) == country;
}

} // namespace

CQZReturnType CQZGameEvent::Update(CQZEvent* event)
{
    const CQZEvtType type = event->GetType();
    // The size is checked before the data is read as a record; a shorter one is ignored.
    if ((type != CQZEVT_EXECUTE_EVENT && type != CQZEVT_EVENT_SELECTION) ||
        event->GetDataSize() < sizeof(CQZGameEventEventData))
        return kHandled;
    const auto* record = static_cast<const CQZGameEventEventData*>(event->GetData());
    CQZCountry* country = CountryOf(record->id28);
    if (type == CQZEVT_EXECUTE_EVENT) {
        CQZGameEventServer* server = gGlobal._pGameEventServer;
        if (!CQZGame::IsHost() && server != nullptr)
            server->RememberFired(this, country);
        Run(*record, country);
        // id20 is the mark FireEvent sets: the event's own id when it belongs in the history, NOID
        // otherwise. It counts even if Run stopped early.
        if (record->id20 == GetID() && server != nullptr)
            server->RememberInHistory(this);
        return kHandled;
    }
    // ExecuteSelection takes the country off the list, so a second selection for the same run is
    // dropped here.
    if (country == nullptr ||
        std::find(_PendingFor.begin(), _PendingFor.end(), country->GetNumber()) ==
            _PendingFor.end() ||
        !MaySelectFor(*event, country->GetNumber())) {
        std::fprintf(stderr, "Event %d drops a selection from player %d: not pending for it\n",
                     GetEventNumber(), event->_nOriginPlayer);
        return kHandled;
    }
    // Set again because another run or a trigger test may have changed it since this country's run
    // began.
    _pCurrentCountry = country;
    ExecuteSelection(record->int36);
    return kHandled;
}

void CQZGameEvent::Run(const CQZGameEventEventData& record, CQZCountry* country)
{
    _pCurrentCountry = country;
    if (country == nullptr)
        return;
    // The seed travels in the record, so each machine that runs it repeats the same draws in
    // Init(). The order seed, Init(), IsValid() must stay, as the check needs the picked values.
    std::srand(static_cast<unsigned>(record.int36));
    Init();
    if (!IsValid())
        return;
    // Marked before any selection is posted, as Update accepts one only for a listed country.
    _bPending = true;
    if (std::find(_PendingFor.begin(), _PendingFor.end(), country->GetNumber()) ==
        _PendingFor.end())
        _PendingFor.push_back(country->GetNumber());
    if (country->GetNumber() == GetLocalPlayerCountry()) {
        // An AI-only event opens no window even for the local player's country; the first action
        // is taken at once.
        if (_bAIOnly) {
            SetSelection(0);
        } else {
            FormatStrings();
            GameView().OpenEventWindow(this);
        }
        return;
    }
    // Only the host answers for a computer-run country, so one selection is sent. A human's
    // country waits for its own machine.
    if (CQZGame::IsHost() && country->IsAI())
        SetSelection(PickAIAction());
}
