/*
 * Runs the lobby page of the player who hosts a multiplayer game. Update offers each event to file
 * senders, the base page, network messages and then the widgets in a fixed order, and the first to
 * take it ends the pass. Choosing a file loads its nations and announces it with the options; the
 * countries the players pick are kept in the session's rows, which also decide whether Start is
 * enabled. The scenario name, scenario object, info panel and chosen nation describe one choice
 * and are changed together. The session pointer may be null, so it is tested before use.
 */
#include "frontend/front_end_host.h"

#include "country/country_db.h"
#include "engine/settings.h"
#include "engine/text_copy.h"
#include "events/event_classes.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "frontend/front_end_lanthor.h"
#include "frontend/front_end_lobby.h"
#include "frontend/front_end_main.h"
#include "frontend/front_end_single_player.h"
#include "frontend/front_end_widgets.h"
#include "frontend/frontend_info.h"
#include "frontend/frontend_options.h"
#include "frontend/frontend_scenario.h"
#include "frontend/new_front_end.h"
#include "mapscreen/score_bar.h"
#include "net/file_transfer.h"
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

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kButtonPicture = "GFX\\interface\\frontend\\btn_frontend.bmp";
constexpr const char* kLobbyFont = "gfx\\fonts\\proforma12.bmp";
// The snapshot runs from aiAggressiveness to the end of the record. The assertion ties the buffer
// size to that layout, so a changed record stops the build instead of making the copies below
// overrun.
constexpr size_t kSnapshotOffset = offsetof(CSettingsRecord, aiAggressiveness);
static_assert(sizeof(CSettingsRecord) - kSnapshotOffset == CFrontEndHost::kSnapshotSize);

CFont* FontOf(const char* file)
{
    return gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
}

CDirectPlay* Session()
{
    return CNetwork::pDP;
}

// The count is capped at kMaxPlayers and is 0 without a session, so loops over the player rows
// stay inside the array and need no null test of their own.
int SessionRows()
{
    CDirectPlay* session = Session();
    if (session == nullptr)
        return 0;
    return session->_nPlayers < kMaxPlayers ? session->_nPlayers : kMaxPlayers;
}

void StoreCountry(int32_t country)
{
    if (Session() != nullptr)
        Session()->StoreNewCountryID(country);
}

} // namespace

// Rows without a name are skipped, so a place in the list is not a session row: with rows 0 and 2
// named, the second entry carries index 2. The old entries are deleted, so pointers to them must
// be dropped by the caller.
void FillPlayerList(CNewListBox* list)
{
    DeleteAll(*list);
    CDirectPlay* session = Session();
    for (int row = 0; session != nullptr && row < SessionRows(); ++row)
        if (!session->_Players[row].name.empty())
            list->AddEntry(
                new CPlayerEntry(FontOf(kLobbyFont), session->_Players[row].name.c_str(), row));
    list->ResetPos();
}

CFrontEndHost::CFrontEndHost(const char* background, CFrontEndLanthor* lobby)
    : CFrontEndPageBase(background), _pLanthor(lobby)
{
    CFont* font = FontOf(kLobbyFont);
    _pChatEdit = new CEditBox(290, 650, 740, 256, font, CVideo::pBackBuffer, "");
    _pChatEdit->_nColour = 0xFFFF;

    _pLists[0] = new CFEListBox(206, 280, LISTBOX_NOSHADOW);
    _pLists[0]->MoveTo(36, 110);
    _pLists[0]->_bClearOnRelease = false;
    // Both folders go into the same list, so a scenario and a saved game are chosen in the same
    // way; the folder kept in each row tells them apart.
    _pLists[0]->GetDir("scenarios", "qzg", true);
    _pLists[0]->GetDir("scenarios\\save games", "qzg", false);
    // The announcement carries 127 characters of a name.
    for (auto it = _pLists[0]->Head(); it;) {
        auto* row = static_cast<CFrontEndEntry*>(*it);
        // The iterator moves on before the row can be removed, so the loop does not step from an
        // entry that is gone.
        auto at = it++;
        // Folder, backslash and key are counted together: 9 and 8 characters make 18. The sum must
        // stay below kFileNameBytes to leave room for the closing zero, the same limit Update
        // applies when a file is clicked.
        const size_t length = std::strlen(row->GetFolder()) + 1 + std::strlen(row->GetKey());
        if (length < size_t(lobby::kFileNameBytes))
            continue;
        std::fprintf(stderr, "Left out of the lobby's files, its name is too long: %s\\%s\n",
                     row->GetFolder(), row->GetKey());
        _pLists[0]->Remove(at);
        delete row;
    }

    _pChat = new CNewListBox(680, 154, LISTBOX_NOSHADOW, 0);
    _pChat->SetFont(font);
    _pChat->MoveTo(290, 480);

    static const char* const kKeys[kButtons] = {"FEBTN_OPTIONS", "FEBTN_START", "FEBTN_ACCEPT",
                                                "FEBTN_BACK",    "FEBTN_BACK",  "FEBTN_BACK",
                                                "FEBTN_CANCEL"};
    for (int i = 0; i < kButtons; ++i) {
        _pButtons[i] = MakeFrontEndButton(kButtonPicture, kKeys[i], char(-1));
        // The buttons start off the screen, and only Options, Start and Back are given a place
        // here.
        _pButtons[i]->MoveTo(-100, -100);
    }
    // Options works as a switch: it stays down after the mouse is released, and UpdateButtons
    // reads that state to decide whether the panel opens.
    _pButtons[kOptions]->_bReleaseOnMouseUp = false;
    _pButtons[kOptions]->MoveTo(280, 724);
    _pButtons[kStart]->MoveTo(768, 724);
    _pButtons[kBack]->MoveTo(524, 724);
    // Start stays disabled until Update finds at least two players, each with a country.
    _pButtons[kStart]->Disable();

    _pBan = MakeFrontEndButton(kButtonPicture, "FEBTN_BAN", char(-1));
    _pBan->MoveTo(22, 712);
    _pBan->Disable();
    _pChatLine = new CSprite("gfx\\interface\\chat_line.bmp");
    _pChatLine->MoveTo(280, 640);
    // The panel is lent two of the page's buttons; they stay in _pButtons, and the destructor
    // deletes them from there.
    _pOptions = new CFrontendOptions(_pButtons[kOptionsBack], _pButtons[kAccept]);
    _pSnapshot = new uint8_t[kSnapshotSize]();
    // Without the font a row height of 12 is assumed, which makes the list of eight rows 97 pixels
    // high.
    const int rows = font != nullptr ? font->GetCellHeight() : 12;
    _pPlayers = new CNewListBox(130, 8 * rows + 1, LISTBOX_STANDARD, 0);
    _pPlayers->MoveTo(36, 506);
    // One bar serves for the transfers to all players; Draw sets its value and place anew for
    // each.
    _pProgress = new CScoreBar(1000, 150, 26, 101, 0);
    _pProgress->_nHeight = 12;
    _pProgress->_bBorder = 0;
    _pProgress->_bNumber = 0;
    // Posting the present mouse position lets the new widgets learn where the pointer is before
    // the player moves it.
    PostLocalEvent(new CQZInputEvent(CQZEVT_MOUSEMOVE, 0, 0, CInput::GetMousePosition()));
}

CFrontEndHost::~CFrontEndHost()
{
    // The page leaves the lobby object before its members are deleted.
    removeFromLanthor();
    for (CFrontFileHost*& sender : _pSenders) {
        delete sender;
        sender = nullptr;
    }
    delete _pChatEdit;
    for (CFEListBox* list : _pLists)
        delete list;
    delete _pChat;
    for (CQZBtn* button : _pButtons)
        delete button;
    delete _pScenario;
    delete _pBan;
    delete _pChatLine;
    delete _pInfo;
    delete _pOptions;
    delete[] _pSnapshot;
    delete _pPlayers;
    delete _pProgress;
}

void CFrontEndHost::removeFromLanthor()
{
    lobby::LeaveLanthor(_pLanthor);
}

void CFrontEndHost::RebuildPlayers()
{
    // The selected entry belongs to the list that is about to be emptied, so the pointer is
    // cleared first. The player has to select a row again after each rebuild.
    _pSelectedPlayer = nullptr;
    FillPlayerList(_pPlayers);
}

void CFrontEndHost::UpdateSettings(int newValue, int oldValue, const char** valueKeys,
                                   const char* optionKey)
{
    // The number of texts is found by comparing addresses, so the caller must pass the global key
    // arrays themselves; a copy of the on/off or speed keys would be counted as 5.
    const int count = valueKeys == gOnOffKeys ? 2 : (valueKeys == gSpeedKeys ? 6 : 5);
    lobby::AddSettingLine(_pChat, newValue, oldValue, valueKeys, count, optionKey);
}

// The index is a place in the scenario's nation list, not a country ID, and -1 means none. The old
// panel is deleted first, so a failed condition leaves no panel rather than one for another
// nation.
void CFrontEndHost::ChooseNation(int index)
{
    delete _pInfo;
    _pInfo = nullptr;
    _nChosenNation = index;
    if (index >= 0 && _pScenario != nullptr && _pScenario->GetInfo() != nullptr) {
        _pInfo = new CFrontendInfo(_pScenario->GetInfo(), index);
    }
}

// Looks for the local player in a nation's player line. The line is split into country and name;
// when the name matches the settings, ignoring case, and the country is playable, that nation is
// selected and the others are disabled.
void CFrontEndHost::IsThisTheRightGuy(const char* line)
{
    char countryPart[64], namePart[64];
    if (!CFrontEndSinglePlayer::SplitPlayerName(line, countryPart, namePart) ||
        gpSettings == nullptr || _pScenario == nullptr || _pScenario->GetInfo() == nullptr)
        return;
    if (stricmp(namePart, gpSettings->GetRecord().playerName) != 0)
        return;
    CQZCountryID found = 0;
    // Country 0 is left out of the search because 0 stands for "not found"; the loop ends at the
    // first match.
    for (CQZCountryID c = 1; c < kCountryCount && found == 0; ++c)
        if (stricmp(CCountryDB::IDToName(c), countryPart) == 0)
            found = c;
    if (found == 0 || !_pScenario->GetInfo()->IsPlayable(found))
        return;
    for (int i = 0; i < _pScenario->GetCount(); ++i)
        _pScenario->SetDisabled(i, _pScenario->GetNation(i) != found);
    _pScenario->SetSelected(found);
    // SetSelected takes a country ID but ChooseNation wants a list index, so the index is read
    // back from the scenario.
    ChooseNation(_pScenario->GetSelected());
}

void CFrontEndHost::SendChanges()
{
    CQZScenarioInformation* header = _pScenario != nullptr ? _pScenario->GetInfo() : nullptr;
    if (header == nullptr)
        return;
    for (int i = 0; i < header->_nNationCount; ++i) {
        const CQZCountryID current = header->_NationOrder[i];
        const CQZSelectableNation* nation = header->_pNations[current];
        // Only nations whose number differs from their place are sent: an entry for country 5 with
        // header number 12 sends the pair 5 and 12, while one that still holds 5 sends nothing.
        if (nation != nullptr && nation->_nHeaderNumber != current)
            PostExternalEvent(new CQZTwoCountryEvent(CQZEVT_FRONTEND_COUNTRY_CHANGE, ALLID, current,
                                                     nation->_nHeaderNumber, true, true));
    }
}

void CFrontEndHost::Refresh(bool options)
{
    if (_pScenario != nullptr && Session() != nullptr) {
        // The file name and seed go out before the changes, because the changes refer to the
        // nations of that file.
        Session()->SendScenarioFile(_szScenario, gFrontEnd._nSeed);
        SendChanges();
    }
    if (options && gpSettings != nullptr) {
        PostExternalEvent(new CQZSetOptionsEvent);
        PostExternalEvent(new CQZOptionsEvent(ALLID, gpSettings->GetParseOptions()));
    }
}

// Replaces the whole choice: panel, scenario, name and nation. The order matters at the end, where
// the scenario's own options are applied before Refresh sends the settings to the other players.
void CFrontEndHost::ChooseScenario(const char* name)
{
    delete _pInfo;
    _pInfo = nullptr;
    delete _pScenario;
    _pScenario = new CFrontendScenario(name);
    _nChosenNation = -1;
    // The stored name is what an incoming APPMSG_SCENARIO is compared with; a message that names
    // the same file then changes only the seed.
    CopyText(_szScenario, name);
    CQZScenarioInformation* header = _pScenario->GetInfo();
    // A file that could not be read has its nations skipped. For the others, each player line is
    // checked against the local player and shown in the chat if it is not empty.
    for (int i = 0; header != nullptr && _pScenario->IsRead() && i < header->_nNationCount; ++i) {
        const CQZSelectableNation* nation = header->_pNations[header->_NationOrder[i]];
        const char* line = nation != nullptr ? nation->_szPlayerName : "";
        IsThisTheRightGuy(line);
        if (line[0] != '\0')
            lobby::AddGreenLine(_pChat, line);
    }
    if (header != nullptr)
        CFrontEndSinglePlayer::ApplyOptionFile(*header);
    _bOptionsAccepted = false;
    _bOptionsOpen = false;
    Refresh(true);
    StoreCountry(-1);
    // IsThisTheRightGuy may have built a panel in the loop above. It is dropped because the local
    // country has just been stored as -1, meaning none.
    delete _pInfo;
    _pInfo = nullptr;
}

// Settles a player's request for a country. The host's rows are the authority: the request changes
// the sender's row only if no row holds that country yet, and a confirmation is sent in either
// case.
void CFrontEndHost::CountryPick(CQZEvent* event)
{
    lobby::Country pick;
    CDirectPlay* session = Session();
    if (session == nullptr || !lobby::ReadCountry(event, pick))
        return;
    const int origin = event->_nOriginPlayer;
    // A pick counts only for the player who sent it; only the host confirms.
    if (pick.confirmed || origin < 0 || origin >= SessionRows() ||
        session->_Players[origin].dpid != pick.player) {
        std::fprintf(stderr, "Country pick for player %u from row %d ignored\n", pick.player,
                     origin);
        return;
    }
    for (int row = 0; row < SessionRows(); ++row) {
        // If the country is taken, the row is left as it was. When row 1 holds country 5 and row 2
        // asks for 5, row 2 keeps its earlier country and the confirmation goes out without a
        // change.
        if (session->_Players[row].country == pick.country) {
            session->SendConfirmedCountry(pick.player);
            return;
        }
    }
    const int row = session->RowOf(pick.player);
    if (row < 0)
        return;
    session->_Players[row].country = pick.country;
    session->SendConfirmedCountry(pick.player);
}

CQZReturnType CFrontEndHost::HandleNetEvents(CQZEvent* event)
{
    CDirectPlay* session = Session();
    // The player list is refreshed on each call that gets this far, even with a null event, so the
    // cases below work on current rows.
    if (session != nullptr)
        session->EnumPlayer();
    if (event == nullptr)
        return kNotHandled;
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
        // CountryControl runs before the page asks to be removed, as it does when Start is
        // pressed.
        if (session != nullptr)
            session->CountryControl();
        return kRemoveMe;
    case APPMSG_SCENARIO: {
        lobby::Scenario scenario;
        if (!lobby::ReadScenario(event, scenario))
            return kHandled;
        gFrontEnd._nSeed = scenario.seed;
        if (stricmp(scenario.name.c_str(), _szScenario) != 0) {
            // The name came over the network and is about to be opened as a file, so it must pass
            // this check first. A refused name leaves the present scenario in place.
            if (!IsSafeScenarioName(scenario.name.c_str())) {
                std::fprintf(stderr, "Announced file refused: %s\n", scenario.name.c_str());
                return kHandled;
            }
            delete _pScenario;
            _pScenario = new CFrontendScenario(scenario.name.c_str());
            CopyText(_szScenario, scenario.name.c_str());
            // A new file makes the earlier nation and accepted options meaningless, so the page
            // returns to the state of having no country chosen.
            _bOptionsAccepted = _bOptionsOpen = false;
            _nChosenNation = -1;
            _pButtons[kStart]->Disable();
            StoreCountry(-1);
        }
        return kHandled;
    }
    case APPMSG_COUNTRY:
        CountryPick(event);
        return kHandled;
    case CQZEVT_LOBBY_REFRESH:
        Refresh(true);
        return kHandled;
    case CQZEVT_PLAYER_DATA:
        if (DPPLAYERSend row{}; session != nullptr && lobby::ReadPlayerRow(event, row))
            session->StorePlayerData(&row);
        // A changed row may mean a player who does not know the choice yet, so the file and nation
        // changes are sent again, without the options. Nothing is sent before a file is chosen.
        if (_szScenario[0] != '\0')
            Refresh(false);
        return kHandled;
    case CQZEVT_PLAYER_REMOVE: {
        int row = -1;
        if (session != nullptr && lobby::ReadRow(event, row) && row < SessionRows()) {
            // The player's ID is read from the row, so this call must come before RemovePlayerData
            // takes the row away.
            session->RemovePlayer(session->_Players[row].dpid);
            session->RemovePlayerData(row, true);
        }
        return kHandled;
    }
    case CQZEVT_SESSION_REMOVED:
        _bAccepted = false;
        return kRemoveMe;
    case CQZEVT_FILE_TRANSFER_REQUEST: {
        int row = -1;
        if (!lobby::ReadRow(event, row))
            return kHandled;
        // A player may ask only for its own row; otherwise one player could start a transfer to
        // another.
        if (row != event->_nOriginPlayer) {
            std::fprintf(stderr, "File request for row %d from row %d ignored\n", row,
                         event->_nOriginPlayer);
            return kHandled;
        }
        // Each row has at most one sender. A repeated request during a transfer is ignored and
        // does not start the file again; Update frees the slot when the sender is done.
        if (_pSenders[row] == nullptr && _szScenario[0] != '\0')
            _pSenders[row] = new CFrontFileHost(_szScenario, row, true);
        return kHandled;
    }
    default:
        return kNotHandled;
    }
}

// Handles the three main buttons while the options panel is closed. Start and Back end the page
// with kRemoveMe, and _bAccepted tells the two apart; Options only opens the panel.
CQZReturnType CFrontEndHost::UpdateButtons(CQZEvent* event)
{
    if (_bOptionsOpen)
        return kNotHandled;
    for (const int index : {kOptions, kStart, kBack}) {
        CQZBtn* button = _pButtons[index];
        if (button->Update(event) == kNotHandled)
            continue;
        // The button took the event, for instance a movement over it, but was not pressed, so
        // nothing further happens.
        if (!button->_bPressed)
            return kHandled;
        if (button->isDown() && index != kOptions) {
            _bOptionsAccepted = false;
            _pButtons[kOptions]->Up();
            _bOptionsOpen = false;
            button->Down();
        }
        CDirectPlay* session = Session();
        switch (index) {
        case kStart:
            if (session != nullptr) {
                // The countries are confirmed for each row before the start message goes out, so
                // the players hear the final choice first.
                for (int row = 0; row < SessionRows(); ++row)
                    session->SendConfirmedCountry(session->_Players[row].dpid);
                session->CountryControl();
                session->SendStartGame();
            }
            _bAccepted = true;
            return kRemoveMe;
        case kBack:
            // The notice is posted and the external list emptied while the session still exists;
            // the connection is shut down only after that.
            PostExternalEvent(new CQZGenericEvent(CQZEVT_SESSION_REMOVED, ALLID));
            gEventScheduler.EmptyExternalList();
            _bAccepted = false;
            if (session != nullptr)
                session->ShutdownConnection();
            return kRemoveMe;
        default:
            if (!_bOptionsOpen && _pButtons[kOptions]->isDown() && gpSettings != nullptr) {
                _bOptionsOpen = true;
                // Keeps the settings as they are when the panel opens. On acceptance Update
                // compares them with the new ones to report the changes in the chat.
                std::memcpy(_pSnapshot,
                            reinterpret_cast<const uint8_t*>(&gpSettings->GetRecord()) +
                                kSnapshotOffset,
                            kSnapshotSize);
                _pOptions->Init();
            } else {
                _bOptionsOpen = false;
            }
            _bOptionsAccepted = false;
            return kHandled;
        }
    }
    if (_bOptionsOpen)
        _pButtons[kOptions]->Down();
    return kNotHandled;
}

CQZReturnType CFrontEndHost::Update(CQZEvent* event)
{
    // Senders come first, so a transfer goes on whatever the widgets below do. A sender that
    // answers kRemoveMe is finished: it is deleted and its slot cleared for a later request.
    for (CFrontFileHost*& sender : _pSenders) {
        if (sender == nullptr || event == nullptr)
            continue;
        const CQZReturnType answer = sender->Update(event);
        if (answer == kRemoveMe) {
            delete sender;
            sender = nullptr;
            return kHandled;
        }
        if (answer != kNotHandled)
            return answer;
    }
    // While the options panel is open the game cannot be started, so Start is disabled on each
    // pass.
    if (!_bOptionsOpen)
        _pButtons[kOptions]->Enable();
    else
        _pButtons[kStart]->Disable();

    CDirectPlay* session = Session();
    if (session != nullptr && session->_bPlayersChanged) {
        // The flag is cleared before the rebuild, so the list is built once per change and not on
        // each event.
        session->_bPlayersChanged = false;
        RebuildPlayers();
    }

    CQZReturnType answer = CFrontEndPageBase::Update(event);
    if (answer == kNotHandled)
        answer = HandleNetEvents(event);
    if (answer != kNotHandled)
        return answer;

    if (const CQZReturnType listed = _pPlayers->Update(event); listed != kNotHandled) {
        // The mark is taken from each entry before the selected one gets it, so at most one row is
        // marked.
        for (CNewListBoxEntry* entry : *_pPlayers)
            static_cast<CPlayerEntry*>(entry)->_bSelected = false;
        _pSelectedPlayer = static_cast<CPlayerEntry*>(_pPlayers->_pSelected);
        if (_pSelectedPlayer != nullptr)
            _pSelectedPlayer->_bSelected = true;
        return listed;
    }

    // The host cannot ban itself: the button works only for a selected row other than the local
    // player's.
    if (_pSelectedPlayer != nullptr && _pSelectedPlayer->_nIndex != CNetwork::GetLocalPlayer())
        _pBan->Enable();
    else
        _pBan->Disable();
    if (const CQZReturnType banned = _pBan->Update(event); banned != kNotHandled) {
        if (_pBan->_bPressed && _pSelectedPlayer != nullptr)
            PostExternalEvent(
                new CQZIntEvent(CQZEVT_LOBBY_REMOVE_PLAYER, ALLID, _pSelectedPlayer->_nIndex));
        return banned;
    }

    if (const CQZReturnType chat = _pChat->Update(event); chat != kNotHandled)
        return chat;

    if (!_bOptionsOpen)
        if (const CQZReturnType pressed = UpdateButtons(event); pressed != kNotHandled)
            return pressed;

    if (_pLists[0]->Update(event) != kNotHandled) {
        for (CNewListBoxEntry* entry : *_pLists[0])
            static_cast<CFrontEndEntry*>(entry)->_bClicked = false;
        _pSelectedFile = static_cast<CFrontEndEntry*>(_pLists[0]->_pSelected);
        // The file is loaded on the release of the mouse button, not on other events the list
        // takes, since loading also sends the choice to the other players.
        if (_pSelectedFile != nullptr && event->GetType() == CQZEVT_MOUSELBUP) {
            _pSelectedFile->_bClicked = true;
            char name[sizeof _szScenario];
            const int length = std::snprintf(name, sizeof name, "%s\\%s",
                                             _pSelectedFile->GetFolder(), _pSelectedFile->GetKey());
            // snprintf returns the length the full name needs, so a name that was cut fails this
            // test and is not opened.
            if (length > 0 && size_t(length) < size_t(lobby::kFileNameBytes))
                ChooseScenario(name);
        }
        return kHandled;
    }

    if (_bOptionsOpen) {
        // The panel answers 0 for an event it left alone and 1 for accepted; other values are
        // passed on as this page's own answer.
        const int closed = _pOptions->Update(event);
        if (closed == 1) {
            _bOptionsAccepted = true;
            _bOptionsOpen = false;
            _pButtons[kOptions]->Up();
            if (gpSettings != nullptr) {
                CSettingsRecord before;
                // Only the part from kSnapshotOffset on is filled in, so a setting compared here
                // must lie at or after aiAggressiveness in the record.
                std::memcpy(reinterpret_cast<uint8_t*>(&before) + kSnapshotOffset, _pSnapshot,
                            kSnapshotSize);
                const CSettingsRecord& now = gpSettings->GetRecord();
                UpdateSettings(now.aiAggressiveness, before.aiAggressiveness, gAIKeys,
                               "FEOPT_AIAGGRE");
                UpdateSettings(now.difficulty, before.difficulty, gDifficultyKeys,
                               "FEOPT_DIFFICULTY");
                // Speeds start at 2 while the keys start at 0, so speed 5 uses gSpeedKeys[3].
                UpdateSettings(now.gameSpeed - 2, before.gameSpeed - 2, gSpeedKeys,
                               "FEOPT_GAMESPEED");
                UpdateSettings(now.fogOfWar, before.fogOfWar, gOnOffKeys, "FEOPT_FOGOFWAR");
                UpdateSettings(now.unitCounters, before.unitCounters, gOnOffKeys, "FEOPT_COUNTERS");
            }
            return kHandled;
        }
        if (closed != 0)
            return closed;
    }

    if (_pScenario != nullptr) {
        const CQZReturnType picked = _pScenario->Update(event);
        if (picked != kNotHandled) {
            const int s = _pScenario->GetSelected();
            // No nation is selected any more, so the panel goes and the local country is given
            // back as -1, which in turn keeps Start disabled.
            if (s == -1) {
                _nChosenNation = -1;
                delete _pInfo;
                _pInfo = nullptr;
                _bOptionsAccepted = false;
                StoreCountry(-1);
            } else if (s != _nChosenNation) {
                if (session != nullptr && session->_nPlayers > 1) {
                    _pButtons[kStart]->Enable();
                    _pButtons[kStart]->Up();
                }
                ChooseNation(s);
                // The session keeps country IDs, so the list index is translated first.
                StoreCountry(_pScenario->GetNation(s));
            }
            return picked;
        }
        if (_pInfo != nullptr && !_bOptionsOpen)
            if (const int shown = _pInfo->Update(event); shown != 0)
                return shown;
    }

    if (_pChatEdit->Update(event) == kNotHandled) {
        // Reached only when nothing took the event. Start needs two or more players and no row at
        // -1: countries 5, 12 and -1 keep it disabled. Without a session SessionRows is 0, so the
        // loop does not touch the null pointer.
        bool everyone = session != nullptr && session->_nPlayers >= 2;
        for (int row = 0; row < SessionRows(); ++row)
            if (session->_Players[row].country == -1)
                everyone = false;
        if (everyone && !_bOptionsOpen)
            _pButtons[kStart]->Enable();
        else
            _pButtons[kStart]->Disable();
        return kNotHandled;
    }
    // The line is posted only once it has been entered; other keys typed into the box are just
    // marked as handled.
    if (_pChatEdit->_bEntered)
        lobby::PostChatLine(_pChatEdit);
    return kHandled;
}

int CFrontEndHost::Draw(CQZDrawType type)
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
    _pChatEdit->Draw(type);
    _pChat->Draw(type);
    _pLists[0]->Draw(type);
    for (const int index : {kOptions, kStart, kBack})
        _pButtons[index]->Draw(type);
    if (_pScenario != nullptr) {
        // The middle of the page shows one thing at a time: the open options panel, the chosen
        // nation's panel, or a line saying that no country is chosen.
        if (_pInfo != nullptr && !_bOptionsOpen)
            _pInfo->Draw(type);
        else if (!_bOptionsOpen && heading != nullptr)
            heading->PrintDropCenter(TextStrings.GetString("FESTR_NOCOUNTRY"), 594, 226,
                                     CVideo::pBackBuffer, white);
        _pScenario->Draw(type);
    } else {
        // Without a scenario there is nothing to start, whatever Update decided from the player
        // rows.
        _pButtons[kStart]->Disable();
        if (!_bOptionsOpen && heading != nullptr)
            heading->PrintDropCenter(TextStrings.GetString("FESTR_NOSCENARIO"), 594, 226,
                                     CVideo::pBackBuffer, white);
    }
    for (int i = 0; i < kMaxPlayers; ++i) {
        const CFrontFileHost* sender = _pSenders[i];
        if (sender == nullptr)
            continue;
        const int percent = lobby::Percent(sender->_Transfer.done, sender->_Transfer.size);
        _pProgress->_nPercent = percent;
        _pProgress->_nValue = percent;
        _pProgress->_nX = 36;
        // Each player row has its own strip, 12 pixels apart like the height of the bar, so row 3
        // is drawn at 456 and the strips do not overlap.
        _pProgress->_nY = 420 + 12 * i;
        _pProgress->_pTarget = CVideo::pBackBuffer;
        _pProgress->Draw(type);
    }
    _pPlayers->Draw(type);
    _pBan->Draw(type);
    return 0;
}
