/*
 * Runs the in-game console: Update turns key events into an input line, Return hands it to
 * ParseInput, and Draw paints that line with the newest history above it. ParseInput stores the
 * typed line, tries its first word as a good's name in single-player games, then gives it to
 * RunCommand, whose false brings the unknown-command text. Typed and printed lines share one
 * history with entry 0 the newest, and _nTyped must match the typed lines in it, because the up
 * key relies on that count.
 */
#include "mapscreen/console.h"

#include "ai/ai.h"
#include "ai/ai_king.h"
#include "ai/ai_plan.h"
#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "events/event_classes_variable.h"
#include "events/input_event.h"
#include "events/posting.h"
#include "frontend/frontend_scenario.h"
#include "history/game_event_server.h"
#include "mapscreen/cheats.h"
#include "mapscreen/player.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/message_box.h"
#include "ui/video.h"
#include "world/area.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/province.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

CConsole* gpConsole = nullptr;

namespace {

constexpr int kToggleEvent = 76;
constexpr int kKeyEvent = 22;
constexpr int kUp = 1;
constexpr int kDown = 2;
constexpr int kBackspace = 8;
constexpr int kReturn = 13;
constexpr int kGroups = 10;
constexpr int kLanguages = 10;
constexpr int kLastTeleport = 2863;
constexpr int kIrregulars = 3;
constexpr unsigned short kCursorColour = 0xF81F;
// As long as the front end shows why it refuses a file.
constexpr int kRefusedSeconds = 30;
constexpr const char* kUnknown = "%%007?unknown %%006command %%005error\n";

bool Accepted(int c)
{
    // isalnum is defined only for unsigned char values and EOF, so other codes are turned away
    // first.
    if (c < 0 || c > 255)
        return false;
    // '%' is left out, so a typed line cannot carry the %-codes that the console's own texts use.
    return std::isalnum(c) != 0 || c == ' ' || c == '_' || std::strchr("()*+,-./", c) != nullptr;
}

bool Session()
{
    // Commands ask this before they use the session pointer, which can be null.
    return CNetwork::pDP != nullptr && CNetwork::pDP->_bConnected;
}

bool GroupInRange(int n)
{
    return n >= 0 && n < kGroups;
}

CQZCountry* Country(int32_t number)
{
    // Country 0 counts as none here, so a caller that found no country can pass its 0 and get
    // null.
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// The first country whose tag matches, or 0.
int32_t FirstWithTag(const char* tag)
{
    for (int c = 0; c < kCountryCount; ++c)
        if (CQZCountry::_pCountry[c] != nullptr && strcasecmp(CCountryDB::IDToTag(c), tag) == 0)
            return c;
    // 0 doubles as no match, so country 0 cannot be picked by its tag through this function.
    return 0;
}

// A file name for "scenarios\<name>.qzg": no parent-folder part and no leading '/', so a name
// typed here cannot leave the scenarios folder.
bool SafeName(const char* name)
{
    if (name[0] == '/' || name[0] == '\\')
        return false;
    const char* p = name;
    while (*p != '\0') {
        // Each part runs up to the next slash of either kind. In "a/../b" the second part has
        // length 2 and is "..", so the name is refused, while "a..b" is one part of length 4 and
        // passes.
        const size_t part = std::strcspn(p, "/\\");
        if (part == 2 && p[0] == '.' && p[1] == '.')
            return false;
        p += part;
        if (*p != '\0')
            ++p;
    }
    return true;
}

// Whether the session player of that row plays a country of a remote player.
int SessionRowOf(int32_t country)
{
    CDirectPlay* session = CNetwork::pDP;
    if (session == nullptr)
        return -1;
    // The result is the index of the matching row, or -1; kMaxPlayers bounds the walk even if the
    // player count is larger.
    for (int row = 0; row < session->_nPlayers && row < kMaxPlayers; ++row)
        if (session->_Players[row].country == country)
            return row;
    return -1;
}

// One line per running agent under the king, in the king's order: a plan with its priority
// and, for a military plan, the province it aims at.
void WriteAIAgents(FILE* out, const CQZAI& country)
{
    const CAIKing* king = country.GetKing();
    if (king == nullptr)
        return;
    for (CAIAgent* agent : king->GetSubAgents()) {
        if (agent == nullptr || !agent->IsRunning())
            continue;
        const CAIPlan* plan = agent->GetPlan();
        // Agents that are not plans, and plans without a target province, leave the province name
        // in the line empty.
        const CAIMilitaryPlan* military =
            agent->IsPlan() ? agent->GetPlan()->GetMilitaryPlan() : nullptr;
        const CProvince* target = military != nullptr ? military->GetTargetProvince() : nullptr;
        std::fprintf(out, "* (%s) for %s   (Prio %.2f)\r\n", agent->GetName(),
                     target != nullptr ? target->GetName() : "",
                     plan != nullptr ? double(plan->GetPriority()) : 0.0);
    }
}

} // namespace

// Without a font database the font stays null, and Draw then only darkens the area.
CConsole::CConsole()
{
    _pFont = gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp") : nullptr;
}

CConsole::~CConsole()
{
    // Only the console that is the current one clears the pointer, so destroying an old one after
    // its successor is set leaves the successor in place.
    if (gpConsole == this)
        gpConsole = nullptr;
}

// Frees entry 0 for a new line by moving the others one place back. Once 200 lines are held, the
// last one is overwritten.
void CConsole::GetSpaceInHistory()
{
    if (_nHistory == kHistory) {
        // The oldest line is about to be lost. If it was typed, the count must drop with it, or
        // the up key could ask Recall for a line that is gone.
        if (_History[kHistory - 1].kind == 0)
            --_nTyped;
    } else {
        ++_nHistory;
    }
    // Runs from the back so that each entry is moved on before its place is filled.
    for (int i = _nHistory - 1; i > 0; --i)
        _History[i] = std::move(_History[i - 1]);
    _History[0] = Entry();
}

// Puts a line in as entry 0, with null stored as an empty text. Printed and typed lines both pass
// through here, which keeps _nTyped in step with the history.
void CConsole::Store(int kind, const char* text)
{
    GetSpaceInHistory();
    _History[0].kind = kind;
    _History[0].text = text != nullptr ? text : "";
    if (kind == 0)
        ++_nTyped;
}

// Formats into a fixed buffer, so a text longer than 1023 characters is cut. A '%' meant for the
// stored text has to be doubled in the format: "%%007" is stored as "%007".
void CConsole::printf(const char* format, ...)
{
    char buffer[kLineBuffer];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    Store(1, buffer);
}

void CConsole::EventFeedBack(const char* format, ...)
{
    // Silent unless the event command has raised the flag, so a caller can report without asking
    // whether the console wants it.
    if (!_bEventFeedBack)
        return;
    char buffer[kLineBuffer];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    Store(1, buffer);
}

// The text is not formatted, so its '%' signs stand single, unlike those given to printf.
void CConsole::PrintText(const char* text)
{
    Store(1, text);
}

// Copies the typed line numbered _nRecall, counted from the newest, into the input. With the
// entries printed, "save a", printed, "help" and _nRecall 2, the loop counts "save a" as 1 and
// copies "help".
void CConsole::Recall()
{
    int seen = 0;
    for (int i = 0; i < _nHistory; ++i) {
        if (_History[i].kind != 0)
            continue;
        if (++seen == _nRecall) {
            std::snprintf(_szInput, sizeof _szInput, "%s", _History[i].text.c_str());
            _nInputLength = int(std::strlen(_szInput));
            return;
        }
    }
}

// Takes the keys while the console is open. The toggle event, and whatever comes while the console
// is closed, is reported as not handled.
CQZReturnType CConsole::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    if (event->GetType() == kToggleEvent) {
        _bOpen = !_bOpen;
        // Closed, it draws no more from now on: the next input event may be long in coming.
        _nHeight = _bOpen ? kOpenHeight : 0;
        return kNotHandled;
    }
    if (!_bOpen) {
        _nHeight = 0;
        return kNotHandled;
    }
    if (event->GetType() != kKeyEvent)
        return kNotHandled;
    auto* input = dynamic_cast<CQZInputEvent*>(event);
    const int code = input != nullptr ? input->GetRecord()->value : 0;
    switch (code) {
    case kUp:
        // _nRecall is 0 when no line is recalled and 1 for the newest typed line; it stops at
        // _nTyped, the oldest one still held.
        if (_nTyped > 0 && _nRecall < _nTyped) {
            ++_nRecall;
            Recall();
        }
        break;
    case kDown:
        // Stops at the newest typed line and does not go back to an empty input.
        if (_nRecall > 1) {
            --_nRecall;
            Recall();
        }
        break;
    case kBackspace:
        if (_nInputLength > 0)
            _szInput[--_nInputLength] = '\0';
        break;
    case kReturn:
        // ParseInput reads the line from _szInput, so the clearing has to come after it.
        ParseInput();
        _nInputLength = 0;
        _szInput[0] = '\0';
        _nRecall = 0;
        break;
    default:
        // At most 100 characters go in, which leaves the last of the 101 bytes for the terminator.
        if (_nInputLength < kInputChars && Accepted(code)) {
            _szInput[_nInputLength++] = char(code);
            _szInput[_nInputLength] = '\0';
        }
        break;
    }
    return kHandled;
}

// Draws only while _nHeight has its open value, which Update sets or clears together with _bOpen.
int CConsole::Draw(int)
{
    if (_nHeight != kOpenHeight || CVideo::pBackBuffer == nullptr)
        return 0;
    CImage* back = CVideo::pBackBuffer;
    CRect area(0, 0, CVideo::GetBackBufferWidth() / 2, kOpenHeight);
    back->HalfIntensity(&area);
    if (_pFont == nullptr)
        return 0;
    const int line = _pFont->GetCellHeight();
    const std::string shown = std::string("%070") + _szInput;
    // The input line takes the lowest row, and the value Print returns is used as the x where the
    // cursor begins.
    const int end = _pFont->Print(shown.c_str(), 0, kOpenHeight - line, back, 0xffff);
    for (int k = 0; k < _nHistory; ++k) {
        // The newest entry goes one row above the input. With a cell height of 12 the input is at
        // 288, entry 0 at 276 and entry 22 at 12; entry 23 would be at 0, so the loop ends there.
        const int y = kOpenHeight - (k + 2) * line;
        if (y <= 0)
            break;
        _pFont->Print(_History[k].text.c_str(), 0, y, back, 0xffff);
    }
    ++_nBlink;
    // This bit is clear for four draws and set for the next four, so the blinking keeps pace with
    // the draws and not with the clock.
    if ((_nBlink & 4) != 0) {
        const int width = back->GetWidth(), height = back->GetHeight();
        // The cursor is a block of 8 by 8 pixels written straight into the 16-bit buffer. Lock may
        // give null, and then nothing is written and no Unlock is due.
        if (unsigned char* bits = back->Lock()) {
            const int pitch = back->_nPitch;
            // The pitch is in bytes, so it is added before the cast to pixels. Both axes are
            // clipped to the buffer, since a long input line can push the cursor past the edge.
            for (int y = kOpenHeight - 8; y < kOpenHeight && y < height; ++y)
                for (int x = end; x < end + 8 && x < width; ++x)
                    if (x >= 0)
                        reinterpret_cast<unsigned short*>(bits + y * pitch)[x] = kCursorColour;
            back->Unlock();
        }
    }
    return 0;
}

void CConsole::ParseInput()
{
    // Commands act for the first locally controlled country. If there is none this stays 0, for
    // which Country() gives null.
    int32_t local = 0;
    for (int c = 0; c < kCountryCount; ++c) {
        if (gCountryControl[c] == kControlLocal) {
            local = c;
            break;
        }
    }
    const std::string line = _szInput;
    // Stored before the command runs, so that the command's output is newer and shows below the
    // typed line.
    Store(0, line.c_str());
    char word[kInputChars + 1] = {};
    // The width 100 has to match kInputChars, since word has just one byte more for the
    // terminator. An empty or blank line yields no word and only adds a blank line to the history.
    if (std::sscanf(line.c_str(), "%100s", word) != 1) {
        printf("\n");
        return;
    }
    const bool single = !CQZGame::IsMultiPlayer();
    // Goods are tried before the command table, so a good's name would win over a command with the
    // same word. The name alone adds 100, "250" after it adds 250, and an argument that does not
    // start with a number counts as 0.
    if (const int good = CGoods::FindType(word); good != 0 && single) {
        char amount[kInputChars + 1] = {};
        const int value =
            std::sscanf(line.c_str(), "%*s %100s", amount) == 1 ? std::atoi(amount) : 100;
        if (CQZCountry* country = Country(local))
            country->AddResource(good, float(value));
        printf("[CHEAT] Resources added,\n");
        printf("\n");
        return;
    }
    if (!RunCommand(word, line.c_str(), local)) {
        printf(kUnknown);
        printf("\n");
    }
}

// Runs the command named by word, compared without regard to case. The arguments are read again
// from line, and local is the country the command acts for. True means the word was dealt with,
// even if only its usage text was printed.
bool CConsole::RunCommand(const char* word, const char* line, int32_t local)
{
    auto is = [&](const char* name) { return strcasecmp(word, name) == 0; };
    const bool single = !CQZGame::IsMultiPlayer();
    char a[kInputChars + 1] = {}, b[kInputChars + 1] = {};
    // The first word is skipped and not counted, so "creategroup red 3" gives 2. Without arguments
    // the result can be EOF, which is negative, so the tests below use < and >= and do not compare
    // with 0.
    const int args = std::sscanf(line, "%*s %100s %100s", a, b);
    CQZCountry* me = Country(local);
    CDirectPlay* session = CNetwork::pDP;

    if (is("language")) {
        const int n = args >= 1 ? std::atoi(a) : -1;
        if (args >= 1 && n >= 0 && n < kLanguages) {
            // Init comes first so that the confirmation is looked up in the new language.
            TextStrings.Init(QZLanguageType(n));
            PrintText(TextStrings.GetString("LANGUAGE"));
        } else {
            printf("%%007usage :  %%077language num should be between 0 - %d\n", kLanguages - 1);
        }
        return true;
    }
    if (is("creategroup")) {
        // The order of the tests matters: Session() has to pass before the last branch may use the
        // session pointer.
        if (args < 2)
            printf("%%007Usage: %%077creategroup name 0-9\n");
        else if (!Session() || !GroupInRange(std::atoi(b)))
            printf("%%007Not A Network Game\n");
        else if (session->CreateGroup(a, std::atoi(b)))
            printf("%%770Group Created\n");
        return true;
    }
    if (is("closegroup")) {
        if (args < 1)
            printf("%%007Usage: %%077closegroup 0-9\n");
        else if (!Session() || !GroupInRange(std::atoi(a)))
            printf("%%007Not A Network Game\n");
        else if (session->CloseGroup(std::atoi(a)))
            printf("%%770Group %%007Closed\n");
        return true;
    }
    if (is("messall")) {
        if (args < 1) {
            printf("%%007Usage: %%077messall message\n");
        } else if (!Session()) {
            printf("%%007Not A Network Game\n");
        } else {
            PostGlobalEvent(new CQZChatEvent(a, CNetwork::GetLocalPlayer(), ALLFRONTENDS));
            printf("%%070 Message sent to all players\n");
        }
        return true;
    }
    if (is("messgroup")) {
        if (args < 2 || !GroupInRange(std::atoi(a))) {
            printf("%%007Usage: %%077messgroup num mess\n");
        } else if (!Session()) {
            printf("%%007Not A Network Game\n");
        } else {
            session->SendMessageToGroup(b, std::atoi(a));
            printf("%%070Message sent to all players in group %%550#%d\n", std::atoi(a));
        }
        return true;
    }
    // Both words share one path, with the group as the first argument and the country tag as the
    // second.
    if (is("addplayer") || is("removeplayer")) {
        const bool add = is("addplayer");
        if (args < 2) {
            printf(add ? "%%007Usage: %%077addplayer group COUNTRYTAG\n"
                       : "%%007Usage: %%077removeplayer group COUNTRYTAG\n");
        } else if (!Session() || !GroupInRange(std::atoi(a))) {
            printf("%%007Not A Network Game\n");
        } else {
            const int32_t country = FirstWithTag(b);
            // The session knows a group member by the dpid in its player row, so the country must
            // be run by a remote player and have such a row.
            const int row = country != 0 ? SessionRowOf(country) : -1;
            if (country == 0) {
                printf("%%007 Wrong CountryTAG\n");
            } else if (gCountryControl[country] != kControlRemote || row < 0) {
                printf(add ? "%%007 Can't add ai or local player in group\n"
                           : "%%007 Can't remove ai or local player from group\n");
            } else {
                const int n = std::atoi(a);
                if (add) {
                    session->AddPlayerToGroup(session->_Players[row].dpid, n);
                    printf("%%070player added to group %%550#%d\n", n);
                } else {
                    session->RemovePlayerFromGroup(session->_Players[row].dpid, n);
                    printf("%%070player has been removed from group %%550#%d\n", n);
                }
            }
        }
        return true;
    }
    if (is("listplayers")) {
        if (!Session()) {
            printf("%%007Not A Network Game\n");
            return true;
        }
        printf("%%070Name        %%770Tag       %%707Country");
        for (int row = 0; row < session->_nPlayers && row < kMaxPlayers; ++row) {
            const DPPLAYER& player = session->_Players[row];
            printf("%%070%s        %%770%s       %%707%s", player.name.c_str(),
                   CCountryDB::IDToTag(player.country), CCountryDB::IDToName(player.country));
        }
        return true;
    }
    if (is("help")) {
        for (const char* text :
             {"%070     Help\n", "%070----------------\n", "%070creategroup %077name (0-9)\n",
              "%070closegroup %077(0-9)\n", "%070messall %077'text'\n",
              "%070messgroup %077'text'\n", "%070addplayer %077 Group(0-9) CountryTag\n",
              "%070removeplayer %077CountryTag\n", "%070listplayers\n", "%070load %077filename\n",
              "%070save %077filename\n", "%070----------------\n", "%070READY.\n"})
            PrintText(text);
        return true;
    }
    // Loading on one machine of a network game would leave it playing apart from the others.
    if (is("load") && single) {
        if (args < 1 || !SafeName(a)) {
            printf("\n%%007Usage :  %%077load %%077filename\n");
        } else if (gpGame != nullptr) {
            // A name may include a subfolder: "old/a" becomes "scenarios\old/a.qzg".
            const std::string path = std::string("scenarios\\") + a + ".qzg";
            // Checked before the running game goes: a file that does not read, or a save cut
            // short of its countries, is refused and the game goes on.
            std::string message;
            // The game loads it at the end of the frame: loading here would replace this
            // console while it still handles the line.
            if (CFrontendScenario::HoldsCountries(path.c_str(), local, message)) {
                gpGame->SetFileName(path.c_str());
                gpGame->_bLoadRequested = true;
            } else
                new CMessageBox(ShownPath(message).c_str(), kRefusedSeconds);
        }
        printf("\n");
        return true;
    }
    if (is("save")) {
        if (args < 1 || !SafeName(a)) {
            printf("\n%%007Usage :  %%077save %%077filename\n");
        } else if (gpGame != nullptr) {
            const std::string path = std::string("scenarios\\") + a + ".qzg";
            // Unlike loading, saving runs at once and is open to network games too.
            if (!gpGame->SaveAs(path.c_str()))
                GameView().SaveFailed(path.c_str());
        }
        printf("\n");
        return true;
    }
    if (is("goto") || is("at")) {
        printf("\n");
        return true;
    }
    // The words from here on belong to single-player games. In a network game they end as an
    // unknown command, as load does.
    if (!single)
        return false;

    if (is("teleport")) {
        // A missing argument or one that is no number becomes 0, which the range test turns into
        // the usage text.
        const int province = args >= 1 ? std::atoi(a) : 0;
        if (province < 1 || province > kLastTeleport) {
            printf("\n%%007Usage :  %%077teleport %%077prov\n");
        } else {
            // Only the unit at the head of the selection is moved, and the selection may be
            // missing or empty.
            if (gpPlayer != nullptr && gpPlayer->_pSelection != nullptr &&
                !gpPlayer->_pSelection->IsEmpty())
                (*gpPlayer->_pSelection->Head())->SetInProvince(province);
            printf("\n%%777Ok\n");
        }
        printf("\n");
        return true;
    }
    if (is("state")) {
        // Binary mode writes "\r\n" as it stands, where text mode on some platforms would add a
        // second "\r". An existing file is replaced.
        if (FILE* out = std::fopen("states.txt", "wb")) {
            for (int area = 0; area < kAreaCount; ++area) {
                std::fprintf(out, "%s\r\n--------------------\r\n", CQZAreaDB::GetAreaName(area));
                for (int p : CQZAreaDB::_Areas[area])
                    if (const CProvince* province = CProvince::GetProvince(p))
                        std::fprintf(out, "  #%d (%s)\r\n", p, province->GetName());
                std::fprintf(out, "\r\n\r\n");
            }
            std::fclose(out);
        }
        printf("\n");
        return true;
    }
    if (is("event")) {
        if (args < 1) {
            printf("\n%%007Usage :  %%077event eid (cid)\n");
        } else {
            int32_t country = local;
            // The tag is optional. Without one, or with one that matches no country, the event
            // goes to the local country.
            if (args >= 2)
                for (int c = 0; c < kCountryCount; ++c)
                    if (CQZCountry::_pCountry[c] != nullptr &&
                        strcasecmp(CCountryDB::IDToTag(c), b) == 0)
                        country = c;
            // Raised only around this call, so that what events report at other times stays out of
            // the console.
            _bEventFeedBack = true;
            if (gGlobal._pGameEventServer != nullptr)
                gGlobal._pGameEventServer->GoRandomEventCheckFirst(country, std::atoi(a));
            _bEventFeedBack = false;
        }
        printf("\n");
        return true;
    }
    if (is("revolt")) {
        const int number = args >= 1 ? std::atoi(a) : 0;
        // The number is checked before the lookup. A province whose owner number is 0 or below is
        // passed over, because Country() gives null for it.
        const CProvince* province =
            number >= 1 && number <= kLastTeleport ? CProvince::GetProvince(number) : nullptr;
        if (province != nullptr)
            if (CQZCountry* owner = Country(province->GetOwner()))
                owner->CreateRevolt(number,
                                    static_cast<QZCultureType>(province->GetPrimaryCulture()),
                                    static_cast<TARQDivisionType>(kIrregulars));
        printf("\n");
        return true;
    }
    // The flag comes in by reference, so for the switches bound to gSessionCheats the flip reaches
    // the session's own value.
    auto toggle = [&](bool& flag, const char* on, const char* off) {
        flag = !flag;
        PrintText(flag ? on : off);
        printf("\n");
    };
    if (is("fullcontrol")) {
        toggle(CQZCheats::_isTotalControl, "[CHEAT ON] You have now total control!\n",
               "[CHEAT OFF] You have lost total control!\n");
        return true;
    }
    if (is("showid")) {
        toggle(CQZCheats::_isShowID, "[CHEAT ON] Province ID's now shown!\n",
               "[CHEAT ON] Province ID's off!\n");
        return true;
    }
    if (is("handsoff")) {
        toggle(CQZCheats::_isHandsOff, "[CHEAT ON] Hand Offs!\n", "[CHEAT OFF] Hands Off!\n");
        return true;
    }
    if (is("nofog")) {
        toggle(CQZCheats::_isNoFOW, "[CHEAT ON] The fog of war is now gone!\n",
               "[CHEAT OFF] A misty fog of war suddenly appears!\n");
        // Called after the flip, so that the refresh runs with the new setting in place.
        if (me != nullptr)
            me->RefreshFogOfWar();
        return true;
    }
    if (is("nolimit")) {
        // Set and not flipped, so repeating the word keeps it on; CQZCheats::Clear turns it off
        // again.
        CQZCheats::_isNoLimits = true;
        PrintText("[CHEAT] No troop limits!\n");
        printf("\n");
        return true;
    }
    if (is("norevolts")) {
        toggle(CQZCheats::_isNoRevolts, "[CHEAT ON] All rebels have been defeated!\n",
               "[CHEAT OFF] Rebels are hiding in the closet again!\n");
        return true;
    }
    if (is("nowar")) {
        toggle(CQZCheats::_isNoWar, "[CHEAT ON] The AI is a chicken and won't declare war!\n",
               "[CHEAT OFF] The AI gets courageous and may declare war again!\n");
        return true;
    }
    if (is("tavrick")) {
        toggle(CQZCheats::_isAcceptDiplo, "[CHEAT] AI now folds to all demands and suggestions!\n",
               "[CHEAT] AI no longer folds to all demands and suggestions!\n");
        return true;
    }
    if (is("difrules")) {
        if (me != nullptr) {
            // Taken before SetGodMode changes the mode, and then used for both the new mode and
            // the message.
            const bool on = me->_bGodMode == 0;
            me->SetGodMode(on);
            if (gpPlayer != nullptr)
                gpPlayer->SetShield();
            PrintText(on ? "[CHEAT ON] Playing like a god!\n"
                         : "[CHEAT OFF] Playing like everybody else...\n");
        }
        printf("\n");
        return true;
    }
    struct Gift {
        const char* word;
        const char* text;
    };
    static constexpr Gift kGifts[] = {{"manpower", "[CHEAT] Yeah, gimme those men!\n"},
                                      {"leadership", "[CHEAT] Yeah, gimme those leaders!\n"},
                                      {"money", "[CHEAT] CASH CASH CASH!!\n"},
                                      {"prestige", "[CHEAT] Gosh, I'm popular!\n"},
                                      {"transports", "[CHEAT] Thanks for the transports!\n"}};
    // The table supplies the text, while the chain below picks the effect. Its last branch takes
    // whatever word the earlier ones did not name, so a new entry in kGifts without a branch of
    // its own would add transports.
    for (const Gift& gift : kGifts) {
        if (!is(gift.word))
            continue;
        if (me != nullptr) {
            if (is("manpower"))
                me->AddManPower(500);
            else if (is("leadership"))
                me->AddLeadership(500);
            else if (is("money"))
                me->AddIncome(INCOME_EVENTS, 5000);
            else if (is("prestige"))
                me->AddPrestige(500);
            else
                me->_vTransports += 100;
        }
        PrintText(gift.text);
        printf("\n");
        return true;
    }
    if (is("badboy")) {
        printf("[CHEAT] Have you been a Bad Boy? Value: %.2f\n",
               me != nullptr ? double(me->_vBadboy) : 0.0);
        printf("\n");
        return true;
    }
    if (is("info")) {
        if (args < 1) {
            printf("\n%%007Usage :  %%077info cid\n");
        } else if (const int32_t found = FirstWithTag(a); found == 0) {
            printf("%%007Unknown country!\n");
        } else {
            // FirstWithTag only returns slots that hold a country, so a nonzero result needs no
            // null test here.
            CQZCountry* country = CQZCountry::_pCountry[found];
            printf("%%777Country: %s\n", CCountryDB::IDToName(found));
            // The name above is shown for any country found, but the finances and plans only for a
            // computer country and only on the host.
            if (CQZGame::IsHost() && country->IsAI()) {
                printf("%%777Cash: %.0f  Loans: %.0f  Income: %.0f Expense: %.0f\n",
                       double(country->_vCash), double(country->_vLoan),
                       country->_pLedger ? double(country->_pLedger->GetTotalIncome()) : 0.0,
                       country->_pLedger ? double(country->_pLedger->GetTotalExpense()) : 0.0);
                // "%s" needs a string, so a province that cannot be found gives an empty name and
                // not null.
                auto name = [](int p) {
                    const CProvince* province = CProvince::GetProvince(p);
                    return province != nullptr ? province->GetName() : "";
                };
                // A province target of 0 means none, while for the planned factory
                // kWorldBuildingTypes takes that part.
                if (country->_nColonisationTarget != 0)
                    printf(" - Colonize %s (%d)\n", name(country->_nColonisationTarget),
                           country->_nColonisationTarget);
                if (country->_nRailroadTarget != 0)
                    printf(" - Railroad in %s (%d)\n", name(country->_nRailroadTarget),
                           country->_nRailroadTarget);
                if (country->_nPlannedFactory != kWorldBuildingTypes)
                    printf(
                        " - Build %s in %s (%d)\n", CBuilding::GetName(country->_nPlannedFactory),
                        name(country->_nPlannedFactoryProvince), country->_nPlannedFactoryProvince);
            }
        }
        printf("\n");
        return true;
    }
    if (is("ai")) {
        if (args >= 1 && CQZGame::IsHost()) {
            const int32_t found = FirstWithTag(a);
            CQZCountry* country = Country(found);
            // Country() turns the 0 of an unmatched tag into null. IsAI() has to hold before the
            // cast to CQZAI below, since static_cast checks nothing at run time.
            if (country != nullptr && country->IsAI()) {
                // Opened for appending, so the reports of several calls gather in one file, while
                // states.txt and statistics.csv are written afresh each time.
                if (FILE* out = std::fopen("ai_info.txt", "ab")) {
                    std::fprintf(out, "\r\n\r\n\r\n%s\r\n-------------------\r\n",
                                 CCountryDB::IDToName(found));
                    WriteAIAgents(out, static_cast<const CQZAI&>(*country));
                    std::fclose(out);
                }
            }
        }
        printf("\n");
        return true;
    }
    if (is("savestats")) {
        if (FILE* out = std::fopen("statistics.csv", "wb")) {
            std::fprintf(out, "Tag;Country;\r\n");
            for (int c = 0; c < kCountryCount; ++c)
                if (CQZCountry::_pCountry[c] != nullptr)
                    std::fprintf(out, "%s;%s;\r\n", CCountryDB::IDToTag(c),
                                 CCountryDB::IDToName(c));
            std::fclose(out);
            printf("\n%%077Stats saved to statistics.csv\n");
        } else {
            printf("\n%%007ERROR! File already open.\n");
        }
        printf("\n");
        return true;
    }
    if (is("dump")) {
        if (args < 1)
            printf("\n%%007Usage :  %%077dump cid\n");
        printf("\n");
        return true;
    }
    return false;
}
