/*
 * Runs the lobby page of a machine that joined a network game. Update offers an event in turn to
 * the page base, the file transfer, the network messages, the chat log, the options panel, the
 * scenario and its info, the buttons, the chat line and the player list, and the first to handle
 * it ends the pass. A scenario announcement either opens a matching local copy or starts a
 * transfer. The player rows and chosen countries live in the session behind CNetwork::pDP, which
 * may be null.
 */
#include "frontend/front_end_client.h"

#include "country/country_db.h"
#include "engine/settings.h"
#include "engine/text_copy.h"
#include "engine/text_format.h"
#include "events/event_classes.h"
#include "events/input_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "frontend/front_end_host.h"
#include "frontend/front_end_lanthor.h"
#include "frontend/front_end_lobby.h"
#include "frontend/front_end_main.h"
#include "frontend/front_end_single_player.h"
#include "frontend/front_end_widgets.h"
#include "frontend/frontend_info.h"
#include "frontend/frontend_options.h"
#include "frontend/frontend_scenario.h"
#include "frontend/new_front_end.h"
#include "net/network.h"
#include "platform/win32/stricmp.h"
#include "script/new_text.h"
#include "script/scenario_info.h"
#include "ui/button.h"
#include "ui/edit_box.h"
#include "ui/font.h"
#include "ui/input.h"
#include "ui/new_list_box.h"
#include "ui/sprite.h"
#include "ui/video.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kButtonPicture = "GFX\\interface\\frontend\\btn_frontend.bmp";
constexpr const char* kLobbyFont = "gfx\\fonts\\proforma12.bmp";

CFont* FontOf(const char* file)
{
    return gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
}

CDirectPlay* Session()
{
    return CNetwork::pDP;
}

// Clamps the player count to kMaxPlayers, because callers use the result as their bound when
// indexing _Players. Without a session it is 0, so such a loop never touches the null pointer.
int SessionRows()
{
    CDirectPlay* session = Session();
    if (session == nullptr)
        return 0;
    return session->_nPlayers < kMaxPlayers ? session->_nPlayers : kMaxPlayers;
}

// Skips rows whose name is still empty: three rows with one unnamed give 2. Update compares the
// result with the size of the player list.
int NamedRows()
{
    int named = 0;
    for (int row = 0; row < SessionRows(); ++row)
        named += Session()->_Players[row].name.empty() ? 0 : 1;
    return named;
}

void StoreCountry(int32_t country)
{
    if (Session() != nullptr)
        Session()->StoreNewCountryID(country);
}

} // namespace

CFrontEndClient::CFrontEndClient(const char* background, CFrontEndLanthor* lobby)
    : CFrontEndPageBase(background), _pLanthor(lobby)
{
    CFont* font = FontOf(kLobbyFont);
    _pChatEdit = new CEditBox(290, 650, 740, 256, font, CVideo::pBackBuffer, "");
    _pChatEdit->_nColour = 0xFFFF;
    _pChatEdit->ClearString();
    _pChat = new CNewListBox(680, 154, LISTBOX_NOSHADOW, 0);
    _pChat->SetFont(font);
    _pChat->MoveTo(290, 480);
    static const char* const kKeys[kButtons] = {"FEBTN_OPTIONS", "FEBTN_START", "FEBTN_ACCEPT",
                                                "FEBTN_BACK",    "FEBTN_BACK",  "FEBTN_BACK",
                                                "FEBTN_CANCEL"};
    for (int i = 0; i < kButtons; ++i) {
        _pButtons[i] = MakeFrontEndButton(kButtonPicture, kKeys[i], char(-1));
        _pButtons[i]->MoveTo(-100, -100);
    }
    // The Options button stays down after a click, and UpdateButtons reads that state to open the
    // panel.
    _pButtons[kOptions]->_bReleaseOnMouseUp = false;
    _pButtons[kOptions]->MoveTo(280, 724);
    _pButtons[kStart]->MoveTo(768, 724);
    _pButtons[kBack]->MoveTo(524, 724);
    _pButtons[kStart]->Disable();
    // The list is eight text rows high plus one pixel: a cell height of 14 gives 8 * 14 + 1 = 113.
    // Without a font, 12 replaces the cell height.
    const int rows = font != nullptr ? font->GetCellHeight() : 12;
    _pPlayers = new CNewListBox(146, 8 * rows + 1, LISTBOX_STANDARD, 0);
    _pPlayers->MoveTo(36, 506);
    _pChatLine = new CSprite("gfx\\interface\\chat_line.bmp");
    _pChatLine->MoveTo(280, 640);
    // The panel borrows these two buttons. The destructor deletes them through _pButtons, so the
    // panel must not delete them too.
    _pOptions = new CFrontendOptions(_pButtons[kOptionsBack], _pButtons[kAccept]);
    PostLocalEvent(new CQZInputEvent(CQZEVT_MOUSEMOVE, 0, 0, CInput::GetMousePosition()));
}

CFrontEndClient::~CFrontEndClient()
{
    // Some exits have already left the lobby by now, so LeaveLanthor must bear being called again.
    RemoveFromLanthor();
    delete _pChatEdit;
    for (CFEListBox* list : _pLists)
        delete list;
    delete _pChat;
    for (CQZBtn* button : _pButtons)
        delete button;
    delete _pScenario;
    delete _pPlayers;
    delete _pChatLine;
    delete _pInfo;
    delete _pOptions;
}

void CFrontEndClient::RemoveFromLanthor()
{
    lobby::LeaveLanthor(_pLanthor);
}

// The number of values is told from the address of the key table, so callers must pass the shared
// table itself and not a copy: two for gOnOffKeys, six for gSpeedKeys, five otherwise.
void CFrontEndClient::UpdateSettings(int newValue, int oldValue, const char** valueKeys,
                                     const char* optionKey)
{
    const int count = valueKeys == gOnOffKeys ? 2 : (valueKeys == gSpeedKeys ? 6 : 5);
    lobby::AddSettingLine(_pChat, newValue, oldValue, valueKeys, count, optionKey);
}

// Takes a position in the scenario's nation list, not a country id. A negative index leaves no
// info panel.
void CFrontEndClient::ChooseNation(int index)
{
    delete _pInfo;
    _pInfo = nullptr;
    _nChosenNation = index;
    if (index >= 0 && _pScenario != nullptr && _pScenario->GetInfo() != nullptr)
        _pInfo = new CFrontendInfo(_pScenario->GetInfo(), index);
}

// Looks for this player in one of the scenario's player lines. If the name equals the one in the
// settings, ignoring case, and the country is playable, all other nations are disabled; otherwise
// nothing changes.
void CFrontEndClient::IsThisTheRightGuy(const char* line)
{
    char countryPart[64], namePart[64];
    if (!CFrontEndSinglePlayer::SplitPlayerName(line, countryPart, namePart) ||
        gpSettings == nullptr || _pScenario == nullptr || _pScenario->GetInfo() == nullptr)
        return;
    if (stricmp(namePart, gpSettings->GetRecord().playerName) != 0)
        return;
    CQZCountryID found = 0;
    for (CQZCountryID c = 1; c < kCountryCount && found == 0; ++c)
        if (stricmp(CCountryDB::IDToName(c), countryPart) == 0)
            found = c;
    if (found == 0 || !_pScenario->GetInfo()->IsPlayable(found))
        return;
    for (int i = 0; i < _pScenario->GetCount(); ++i)
        _pScenario->SetDisabled(i, _pScenario->GetNation(i) != found);
    // SetSelected takes a country id while GetSelected answers a list index, so the selection must
    // be made before ChooseNation asks for it.
    _pScenario->SetSelected(found);
    ChooseNation(_pScenario->GetSelected());
    StoreCountry(found);
}

void CFrontEndClient::OpenScenario(const char* name)
{
    // The info panel was built from the old scenario's header, so it goes before that scenario.
    delete _pInfo;
    _pInfo = nullptr;
    delete _pScenario;
    _pScenario = new CFrontendScenario(name);
    _nChosenNation = -1;
    CopyText(_szScenario, name);
    CQZScenarioInformation* header = _pScenario->GetInfo();
    // _NationOrder maps a position to an index in _pNations: if _NationOrder[0] is 5, the first
    // line comes from _pNations[5]. A null nation counts as an empty line and adds nothing to the
    // log.
    for (int i = 0; header != nullptr && _pScenario->IsRead() && i < header->_nNationCount; ++i) {
        const CQZSelectableNation* nation = header->_pNations[header->_NationOrder[i]];
        const char* line = nation != nullptr ? nation->_szPlayerName : "";
        IsThisTheRightGuy(line);
        if (line[0] != '\0')
            lobby::AddGreenLine(_pChat, line);
    }
    if (header != nullptr)
        CFrontEndSinglePlayer::ApplyOptionFile(*header);
    _bOptionsAccepted = _bOptionsOpen = false;
    _pButtons[kStart]->Disable();
    StoreCountry(-1);
    delete _pInfo;
    _pInfo = nullptr;
}

void CFrontEndClient::OnScenario(CQZEvent* event)
{
    lobby::Scenario scenario;
    if (!lobby::ReadScenario(event, scenario))
        return;
    // Stored before the test for a repeated name, so a new seed for the file already open still
    // takes effect.
    gFrontEnd._nSeed = scenario.seed;
    if (stricmp(scenario.name.c_str(), _szScenario) == 0)
        return;
    // The name came over the network and becomes a file path below, so it is checked before any
    // file is touched.
    if (!IsSafeScenarioName(scenario.name.c_str())) {
        std::fprintf(stderr, "Announced file refused, its name is not safe: %s\n",
                     scenario.name.c_str());
        return;
    }
    const std::string path = scenario.name + ".qzg";
    int32_t size = 0, checksum = 0;
    // Size and checksum must both match, and the checksum is taken with the announced seed. A
    // local file of 1000 bytes against an announced 1200 falls through to the transfer.
    if (lobby::FileChecksum(path.c_str(), scenario.seed, size, checksum) && size == scenario.size &&
        checksum == scenario.checksum) {
        OpenScenario(scenario.name.c_str());
        return;
    }
    if (!_FileClient.Choose(scenario.name.c_str()))
        return;
    PostExternalEvent(
        new CQZIntEvent(CQZEVT_FILE_TRANSFER_REQUEST, ALLID, CNetwork::GetLocalPlayer()));
    delete _pInfo;
    _pInfo = nullptr;
    delete _pScenario;
    _pScenario = nullptr;
    // The file shown is gone: its next announcement opens it again.
    _szScenario[0] = '\0';
    _nChosenNation = -1;
}

// The answer steers Update: kHandled ends the pass, kNotHandled lets the widgets see the event
// too, and kRemoveMe closes the page. A lost session or a removal clears _bAccepted first, while
// loading the game leaves it alone.
CQZReturnType CFrontEndClient::HandleNetEvents(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    CDirectPlay* session = Session();
    const int local = CNetwork::GetLocalPlayer();
    switch (event->GetType()) {
    case APPMSG_CHATSTRING: {
        int row = -1;
        std::string text;
        if (lobby::ReadChat(event, local, row, text))
            lobby::AddChatLine(_pChat, text.c_str(), lobby::ChatColour(row, local));
        return kHandled;
    }
    case APPMSG_LOADGAME:
        RemoveFromLanthor();
        if (session != nullptr)
            session->CountryControl();
        return kRemoveMe;
    case APPMSG_SCENARIO:
        OnScenario(event);
        return kHandled;
    case APPMSG_COUNTRY: {
        // No player count equals -1, so the next Update refills the player list although nobody
        // joined or left.
        _nPlayersSeen = -1;
        lobby::Country pick;
        if (_pScenario == nullptr || session == nullptr || !lobby::ReadCountry(event, pick) ||
            !pick.confirmed)
            return kHandled;
        // Only the host may confirm a country. The sender's row is tested for range before its
        // dpid is read, and a message from another row is logged and dropped.
        const int origin = event->_nOriginPlayer;
        if (origin < 0 || origin >= SessionRows() ||
            !session->IsHostPlayer(session->_Players[origin].dpid)) {
            std::fprintf(stderr, "Confirmed pick from row %d, not the host's, ignored\n", origin);
            return kHandled;
        }
        for (int row = 0; row < SessionRows(); ++row)
            if (session->_Players[row].dpid == pick.player)
                session->_Players[row].country = pick.country;
        if (local >= 0 && local < kMaxPlayers && session->_Players[local].dpid == pick.player)
            _pScenario->SetSelected(pick.country);
        return kHandled;
    }
    case APPSET_OPTIONS: {
        int32_t values[lobby::kOptionCount];
        if (gpSettings == nullptr || !lobby::ReadOptions(event, values))
            return kNotHandled;
        CSettingsRecord& settings = gpSettings->GetRecord();
        // The fields, key tables and option names run parallel to the order in which ReadOptions
        // fills the values, so a change to one needs the same change in the others.
        int32_t* fields[lobby::kOptionCount] = {&settings.aiAggressiveness, &settings.difficulty,
                                                &settings.gameSpeed, &settings.fogOfWar,
                                                &settings.unitCounters};
        const char** keys[lobby::kOptionCount] = {gAIKeys, gDifficultyKeys, gSpeedKeys, gOnOffKeys,
                                                  gOnOffKeys};
        static const char* const kOptionKeys[lobby::kOptionCount] = {
            "FEOPT_AIAGGRE", "FEOPT_DIFFICULTY", "FEOPT_GAMESPEED", "FEOPT_FOGOFWAR",
            "FEOPT_COUNTERS"};
        for (int i = 0; i < lobby::kOptionCount; ++i) {
            // Speeds are stored two higher than their key index, so the six entries serve speeds 2
            // to 7: a stored 4 is logged as entry 2. The field keeps the unshifted value.
            const int shift = keys[i] == gSpeedKeys ? 2 : 0;
            // Must precede the assignment, while the field still holds the old value.
            UpdateSettings(values[i] - shift, *fields[i] - shift, keys[i], kOptionKeys[i]);
            *fields[i] = values[i];
        }
        _pOptions->Init();
        return kNotHandled;
    }
    case CQZEVT_PLAYER_DATA:
        if (DPPLAYERSend row{}; session != nullptr && lobby::ReadPlayerRow(event, row))
            session->StorePlayerData(&row);
        return kHandled;
    case CQZEVT_PLAYER_REMOVE: {
        int row = -1;
        if (session != nullptr && lobby::ReadRow(event, row) && row < SessionRows()) {
            // The dpid is read from the row, so this comes before RemovePlayerData changes that
            // row.
            session->RemovePlayer(session->_Players[row].dpid);
            session->RemovePlayerData(row, false);
        }
        return kHandled;
    }
    case CQZEVT_SESSION_REMOVED:
        RemoveFromLanthor();
        _bAccepted = false;
        return kRemoveMe;
    case CQZEVT_LOBBY_REMOVE_PLAYER: {
        int row = -1;
        if (!lobby::ReadRow(event, row) || row != local)
            return kNotHandled;
        RemoveFromLanthor();
        if (session != nullptr)
            session->ShutdownConnection();
        new CBanMsg;
        _bAccepted = false;
        return kRemoveMe;
    }
    case CQZEVT_SCENARIO_OPTIONS: {
        std::vector<bool> states;
        if (gpSettings == nullptr || !lobby::ReadParseOptions(event, states))
            return kHandled;
        size_t i = 0;
        // States and options are paired by position, so both machines must list them in the same
        // order. With three states for five options, the last two options keep their status.
        for (CParseOption* option : gpSettings->GetParseOptions()) {
            if (i >= states.size())
                break;
            option->SetStatus(states[i++]);
        }
        return kHandled;
    }
    default:
        return kNotHandled;
    }
}

// Serves Options and Back only; Start is drawn but not asked here. While the options panel is open
// neither is served, and the page waits for the panel's own Update to close it.
CQZReturnType CFrontEndClient::UpdateButtons(CQZEvent* event)
{
    if (_bOptionsOpen)
        return kNotHandled;
    for (const int index : {kOptions, kBack}) {
        CQZBtn* button = _pButtons[index];
        if (button->Update(event) == kNotHandled)
            continue;
        if (!button->_bPressed)
            return kHandled;
        if (button->isDown() && index != kOptions) {
            _bOptionsAccepted = false;
            _pButtons[kOptions]->Up();
            _bOptionsOpen = false;
            button->Down();
        }
        if (index == kBack) {
            RemoveFromLanthor();
            _bAccepted = false;
            if (Session() != nullptr)
                Session()->ShutdownConnection();
            return kRemoveMe;
        }
        if (!_bOptionsOpen && _pButtons[kOptions]->isDown()) {
            _bOptionsOpen = true;
            _pOptions->Init();
        } else {
            _bOptionsOpen = false;
        }
        _bOptionsAccepted = false;
        return kHandled;
    }
    if (_bOptionsOpen)
        _pButtons[kOptions]->Down();
    return kNotHandled;
}

CQZReturnType CFrontEndClient::Update(CQZEvent* event)
{
    const CQZReturnType settling = CFrontEndPageBase::Update(event);
    CDirectPlay* session = Session();
    const int players = session != nullptr ? session->_nPlayers : 0;
    // The count alone would miss a name that arrives for an existing row, so the named rows are
    // compared too. This stands before the early returns, which keeps the list current while the
    // page settles or no event is given.
    if (players != _nPlayersSeen || _pPlayers->GetSize() != NamedRows()) {
        _nPlayersSeen = players;
        FillPlayerList(_pPlayers);
    }
    if (settling != kNotHandled)
        return settling;
    if (event == nullptr)
        return kNotHandled;
    if (const CQZReturnType received = _FileClient.Update(event); received != kNotHandled)
        return received;
    // A joined machine waits for APPMSG_LOADGAME, so Start is switched off again with each event
    // that gets this far.
    _pButtons[kStart]->Disable();
    if (const CQZReturnType answer = HandleNetEvents(event); answer != kNotHandled)
        return answer;
    if (const CQZReturnType chat = _pChat->Update(event); chat != kNotHandled)
        return chat;

    if (_bOptionsOpen) {
        const int closed = _pOptions->Update(event);
        // 1 means the panel has closed: its settings are taken over and the Options button, which
        // would stay down, is raised. Other nonzero answers are passed up.
        if (closed == 1) {
            _bOptionsOpen = false;
            _pOptions->SetNewSettings();
            _pButtons[kOptions]->Up();
            return kHandled;
        }
        if (closed != 0)
            return closed;
    }

    if (_pScenario != nullptr) {
        const CQZReturnType picked = _pScenario->Update(event);
        if (picked != kNotHandled) {
            // The list index is compared with _nChosenNation, while the session gets the country
            // id behind it. Picking the same nation again stores nothing, and -1 withdraws the
            // stored country.
            const int s = _pScenario->GetSelected();
            if (s == -1) {
                _nChosenNation = -1;
                delete _pInfo;
                _pInfo = nullptr;
                _bOptionsAccepted = false;
                StoreCountry(-1);
            } else if (s != _nChosenNation) {
                ChooseNation(s);
                StoreCountry(_pScenario->GetNation(s));
            }
            return picked;
        }
        if (_pInfo != nullptr && !_bOptionsOpen)
            if (const int shown = _pInfo->Update(event); shown != 0)
                return shown;
    }

    if (const CQZReturnType pressed = UpdateButtons(event); pressed != kNotHandled)
        return pressed;

    if (_pChatEdit->Update(event) != kNotHandled) {
        if (_pChatEdit->_bEntered)
            lobby::PostChatLine(_pChatEdit);
        return kHandled;
    }
    return _pPlayers->Update(event);
}

int CFrontEndClient::Draw(CQZDrawType type)
{
    CFrontEndPageBase::Draw(type);
    _pChatLine->Draw(type);
    CFont* heading = FontOf("gfx\\fonts\\Quenterre30.bmp");
    const unsigned short white = CVideo::TrueToHigh(255, 255, 255);
    if (heading != nullptr) {
        heading->PrintDropCenter(TextStrings.GetString("FESTR_SCENARIOS"), 132, 20,
                                 CVideo::pBackBuffer, white);
        char players[128];
        std::snprintf(players, sizeof players, "%d %s", SessionRows(),
                      TextStrings.GetString("FESTR_PLAYERS"));
        heading->PrintDropCenter(players, 132, 476, CVideo::pBackBuffer, white);
    }
    if (_bOptionsOpen)
        _pOptions->Draw(type);
    if (_pScenario != nullptr) {
        // With the options panel open, neither the info panel nor the hint text is drawn, so at
        // most one of the three shows.
        if (_pInfo != nullptr && !_bOptionsOpen)
            _pInfo->Draw(type);
        else if (!_bOptionsOpen && heading != nullptr)
            heading->PrintDropCenter(TextStrings.GetString("FESTR_NOCOUNTRY"), 594, 226,
                                     CVideo::pBackBuffer, white);
        _pScenario->Draw(type);
    } else {
        _pButtons[kStart]->Disable();
        if (!_bOptionsOpen && heading != nullptr)
            heading->PrintDropCenter(TextStrings.GetString("FESTR_WAITSCENARIO"), 594, 226,
                                     CVideo::pBackBuffer, white);
    }
    _pChatEdit->Draw(type);
    _pChat->Draw(type);
    for (const int index : {kOptions, kStart, kBack})
        _pButtons[index]->Draw(type);
    _pPlayers->Draw(type);
    CDirectPlay* session = Session();
    const int local = CNetwork::GetLocalPlayer();
    const CFrontFile& transfer = _FileClient._Transfer;
    // The progress text needs an unfinished transfer and a named row of this player's own that has
    // no country yet. Once done equals size it disappears.
    if (transfer.done != transfer.size && session != nullptr && local >= 0 && local < kMaxPlayers &&
        !session->_Players[local].name.empty() && session->_Players[local].country == -1) {
        char text[256];
        FormatText(text, TextStrings.GetString("DOWNLOADPERC"),
                   {lobby::Percent(transfer.done, transfer.size)});
        if (CFont* font = FontOf(kLobbyFont))
            font->PrintCenter(text, 132, 430, CVideo::pBackBuffer, white);
    }
    return 0;
}
