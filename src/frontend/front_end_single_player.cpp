/*
 * Lets the player pick a scenario or saved game, a nation in it and the options, then starts the
 * game. A released click in a file list goes to ChooseFile, which replaces the scenario and may
 * preselect a nation from the player names stored in the file. Update offers each event in a fixed
 * order: victory page, description, file lists, options panel, nation list, then the buttons.
 * _nChosenNation is a row index in the scenario's nation list, with -1 for none, and _pInfo shows
 * that row. Opening the options saves a snapshot, so that closing them can list what changed.
 */
#include "frontend/front_end_single_player.h"

#include "country/country_db.h"
#include "engine/global.h"
#include "engine/settings.h"
#include "engine/text_copy.h"
#include "engine/text_format.h"
#include "events/event_table.h"
#include "events/input_event.h"
#include "events/posting.h"
#include "frontend/front_end_main.h"
#include "frontend/front_end_widgets.h"
#include "frontend/frontend_info.h"
#include "frontend/frontend_options.h"
#include "frontend/frontend_scenario.h"
#include "frontend/victory_page.h"
#include "platform/win32/stricmp.h"
#include "script/new_text.h"
#include "script/scenario_info.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/new_list_box.h"
#include "ui/video.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kButtonPicture = "GFX\\interface\\frontend\\btn_frontend.bmp";
constexpr int kDescriptionWidth = 346;
constexpr int kErrorSeconds = 30;
// The snapshot covers the settings record from aiAggressiveness to its end. The assertion ties
// that span to kSnapshotSize, so a changed record breaks the build instead of making the copies
// run past a buffer.
constexpr size_t kSnapshotOffset = offsetof(CSettingsRecord, aiAggressiveness);
static_assert(sizeof(CSettingsRecord) - kSnapshotOffset == CFrontEndSinglePlayer::kSnapshotSize);

CFont* FontOf(const char* file)
{
    return gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
}

// Lays the saved bytes back into a record so that fields can be read by name. The record is
// static: the next call overwrites what an earlier pointer shows, and fields ahead of the offset
// do not come from the snapshot.
const CSettingsRecord* SnapshotRecord(const uint8_t* snapshot)
{
    static CSettingsRecord record;
    std::memcpy(reinterpret_cast<uint8_t*>(&record) + kSnapshotOffset, snapshot,
                CFrontEndSinglePlayer::kSnapshotSize);
    return &record;
}

} // namespace

CFrontEndSinglePlayer::CFrontEndSinglePlayer(const char* background) : CFrontEndPageBase(background)
{
    // Labels go to buttons by position, so this order has to follow the button indices.
    static const char* const kKeys[kButtons] = {"FEBTN_OPTIONS", "FEBTN_START", "FEBTN_ACCEPT",
                                                "FEBTN_BACK",    "FEBTN_BACK",  "FEBTN_BACK",
                                                "FEBTN_CANCEL"};
    for (int i = 0; i < kButtons; ++i) {
        _pButtons[i] = MakeFrontEndButton(kButtonPicture, kKeys[i], char(-1));
        // Every button starts off the screen. Options, Back and Start get their places below,
        // while Cancel and Accept are handed to the options panel.
        _pButtons[i]->MoveTo(-100, -100);
    }
    // Options works as a switch: UpdateButtons reads its down state to open the panel, and the
    // code raises it with Up() when the panel closes.
    _pButtons[kOptions]->_bReleaseOnMouseUp = false;
    _pButtons[kOptions]->MoveTo(280, 724);
    _pButtons[kBack]->MoveTo(524, 724);
    _pButtons[kStart]->MoveTo(768, 724);

    _pLists[0] = new CFEListBox(202, 220, LISTBOX_NOSHADOW);
    _pLists[0]->MoveTo(36, 110);
    _pLists[0]->GetDir("scenarios", "qzg", true);
    _pLists[1] = new CFEListBox(202, 237, LISTBOX_NOSHADOW);
    _pLists[1]->MoveTo(36, 502);
    _pLists[1]->GetDir("scenarios\\save games", "qzg", false);
    for (int i = 0; i < 2; ++i)
        _pLists[i]->_bClearOnRelease = false;

    PostLocalEvent(new CQZInputEvent(CQZEVT_MOUSEMOVE, 0, 0, CInput::GetMousePosition()));

    _pOptions = new CFrontendOptions(_pButtons[kCancel], _pButtons[kAccept]);
    _pDescription = new CNewListBox(680, 160, LISTBOX_NOSHADOW, 0);
    _pDescription->MoveTo(290, 480);
    _pSnapshot = new uint8_t[kSnapshotSize]();
    if ((_pVictoryButton = MakeVictoryButton()) != nullptr)
        _pVictoryButton->MoveTo(280, 688);
}

CFrontEndSinglePlayer::~CFrontEndSinglePlayer()
{
    // The info panel was built on the scenario's header, so it goes before the scenario; likewise
    // the options panel goes before the buttons it was given.
    delete _pVictory;
    delete _pVictoryButton;
    delete _pInfo;
    delete _pScenario;
    delete _pOptions;
    delete _pDescription;
    delete[] _pSnapshot;
    for (CFEListBox* list : _pLists)
        delete list;
    for (CQZBtn* button : _pButtons)
        delete button;
}

void CFrontEndSinglePlayer::ApplyOptionFile(const CQZScenarioInformation& header)
{
    // Without a named option file, or without settings to load it into, the current options stay.
    if (header._szOptionFile[0] == '\0' || gpSettings == nullptr)
        return;
    // The name comes out of the scenario file, so it is used only when it stays below the data
    // folder; any other is logged and the current options are kept.
    if (IsDataFolderName(header._szOptionFile))
        gpSettings->GetOptions(header._szOptionFile);
    else
        std::fprintf(stderr, "Option file outside the data folder ignored: %s\n",
                     header._szOptionFile);
}

// Accepts relative names alone: no leading slash, no colon (which rules out drive letters) and no
// ".." as a whole path part. "maps\..\x" is refused at the second separator, while "a..b" passes
// because the dots are only part of a name. The end of the string closes a part too, so a trailing
// ".." is caught.
bool CFrontEndSinglePlayer::IsDataFolderName(const char* name)
{
    if (name == nullptr || name[0] == '\0' || name[0] == '/' || name[0] == '\\')
        return false;
    if (std::strchr(name, ':') != nullptr)
        return false;
    std::string part;
    for (const char* p = name;; ++p) {
        if (*p == '/' || *p == '\\' || *p == '\0') {
            if (part == "..")
                return false;
            part.clear();
            if (*p == '\0')
                return true;
        } else {
            part += *p;
        }
    }
}

// Splits "<country> : <player>" at the first colon. Both outputs are emptied first, so they are
// valid strings even when the answer is false.
bool CFrontEndSinglePlayer::SplitPlayerName(const char* text, char (&country)[64],
                                            char (&player)[64])
{
    country[0] = player[0] = '\0';
    if (text == nullptr)
        return false;
    const char* colon = std::strchr(text, ':');
    // At least two characters must stand before the colon and two after it, which leaves one for
    // each name once the blanks are dropped. "a:b" fails, as its colon is at offset 1.
    if (colon == nullptr || colon - text < 2 || colon[1] == '\0' || colon[2] == '\0')
        return false;
    // The blanks on either side of the colon are the format's, not the names'.
    const size_t countryLength = std::min<size_t>(size_t(colon - text) - 1, sizeof country - 1);
    // For "France : Ann" the colon is at offset 7, so 6 characters are copied as the country and
    // the player starts at offset 9. A country longer than 63 characters is cut to leave room for
    // the terminator.
    std::memcpy(country, text, countryLength);
    country[countryLength] = '\0';
    CopyText(player, colon + 2);
    return true;
}

void CFrontEndSinglePlayer::AddDescription(const char* text, unsigned short colour)
{
    CFont* font = FontOf("gfx\\fonts\\proforma12.bmp");
    if (font == nullptr)
        return;
    _pDescription->AddEntry(
        new CNewListBoxString(font, text, kDescriptionWidth, colour, false, true));
    _pDescription->ScrollDown();
}

// Rebuilds the info panel for a row. A negative index, or no scenario, leaves no panel, and Draw
// then shows the hint to choose a country.
void CFrontEndSinglePlayer::ChooseNation(int index)
{
    delete _pInfo;
    _pInfo = nullptr;
    _nChosenNation = index;
    if (index >= 0 && _pScenario != nullptr)
        _pInfo = new CFrontendInfo(_pScenario->GetInfo(), index);
}

// Recognises the local player in a stored "<country> : <player>" text. When the player name
// matches the one in the settings, ignoring case, and the country is playable, that nation is
// selected and the other rows are disabled. Texts that do not match change nothing.
void CFrontEndSinglePlayer::IsThisTheRightGuy(const char* text)
{
    char countryPart[64], namePart[64];
    if (!SplitPlayerName(text, countryPart, namePart) || gpSettings == nullptr ||
        _pScenario == nullptr)
        return;
    if (stricmp(namePart, gpSettings->GetRecord().playerName) != 0)
        return;
    CQZCountryID found = 0;
    // The search starts at 1 because 0 stands for "not found", and it ends at the first name that
    // matches.
    for (CQZCountryID c = 1; c < kCountryCount && found == 0; ++c)
        if (stricmp(CCountryDB::IDToName(c), countryPart) == 0)
            found = c;
    if (found == 0 || _pScenario->GetInfo() == nullptr || !_pScenario->GetInfo()->IsPlayable(found))
        return;
    int index = -1;
    for (int i = 0; i < _pScenario->GetCount(); ++i) {
        const bool his = _pScenario->GetNation(i) == found;
        _pScenario->SetDisabled(i, !his);
        if (his)
            index = i;
    }
    if (index < 0)
        return;
    _pScenario->SetSelected(found);
    ChooseNation(_pScenario->GetSelected());
}

// Drops everything that belonged to the previous choice before reading the new file, so a failure
// at any later step leaves the page with no scenario and no nation.
CQZReturnType CFrontEndSinglePlayer::ChooseFile(CFrontEndEntry* row)
{
    row->_bClicked = true;
    // The info panel refers to the scenario's header, so it has to go first.
    delete _pInfo;
    _pInfo = nullptr;
    delete _pScenario;
    _pScenario = nullptr;
    _nChosenNation = -1;
    _bOptionsOpen = false;
    _pButtons[kOptions]->Up();
    _pButtons[kStart]->Disable();
    char chosen[sizeof _szChosen];
    const int length =
        std::snprintf(chosen, sizeof chosen, "%s\\%s", row->GetFolder(), row->GetKey());
    // snprintf returns the length the full path needs. A path that does not fit is refused, since
    // a shortened one would name a different file.
    if (length < 0 || size_t(length) >= sizeof chosen) {
        _szChosen[0] = '\0';
        return kHandled;
    }
    CopyText(_szChosen, chosen);
    _pScenario = new CFrontendScenario(_szChosen);
    // An unreadable file gets a message box with the reason, and the page falls back to having no
    // scenario.
    if (!_pScenario->IsRead()) {
        new CMessageBox(ShownPath(_pScenario->GetError()).c_str(), kErrorSeconds);
        delete _pScenario;
        _pScenario = nullptr;
        _szChosen[0] = '\0';
        return kHandled;
    }
    CQZScenarioInformation* header = _pScenario->GetInfo();
    for (int i = 0; i < header->_nNationCount; ++i) {
        // Nations are visited in the header's display order. An empty slot counts as an empty
        // name, which matches no player and adds no line.
        CQZSelectableNation* nation = header->_pNations[header->_NationOrder[i]];
        const char* text = nation != nullptr ? nation->_szPlayerName : "";
        // Each match sets the disabled state of all rows afresh, so if several stored names match
        // the player, the last one decides.
        IsThisTheRightGuy(text);
        if (text[0] != '\0')
            AddDescription(text, CVideo::TrueToHigh(255, 255, 224));
    }
    ApplyOptionFile(*header);
    return kHandled;
}

CQZReturnType CFrontEndSinglePlayer::Update(CQZEvent* event)
{
    if (const CQZReturnType settling = CFrontEndPageBase::Update(event); settling != kNotHandled)
        return settling;
    // The victory page has the screen to itself until it is left.
    if (_pVictory != nullptr) {
        // The victory page's kRemoveMe ends that page alone. It is turned into kHandled, because
        // passing it on would finish this page as well.
        const CQZReturnType answer = _pVictory->Update(event);
        if (answer == kRemoveMe) {
            delete _pVictory;
            _pVictory = nullptr;
            return kHandled;
        }
        return answer;
    }
    // Button states are worked out again on each event that gets this far: Start is enabled here
    // and disabled further down while no nation is chosen.
    if (!_bOptionsOpen) {
        _pButtons[kOptions]->Enable();
        _pButtons[kStart]->Enable();
    } else {
        _pButtons[kStart]->Disable();
    }
    if (const CQZReturnType answer = _pDescription->Update(event); answer != kNotHandled)
        return answer;

    for (CFEListBox* list : _pLists) {
        if (list == nullptr || list->Update(event) == kNotHandled)
            continue;
        // The marks are cleared in both lists, so a row in one does not stay marked after a click
        // in the other; ChooseFile then marks the new row.
        for (int i = 0; i < 2; ++i)
            for (CNewListBoxEntry* entry : *_pLists[i])
                static_cast<CFrontEndEntry*>(entry)->_bClicked = false;
        _pClickedRow = static_cast<CFrontEndEntry*>(list->_pSelected);
        if (_pClickedRow == nullptr)
            return kHandled;
        // The file is loaded on the release of the left button. Other events a list took, such as
        // a move, go on to the rest of the page.
        if (event->GetType() != CQZEVT_MOUSELBUP)
            continue;
        return ChooseFile(_pClickedRow);
    }

    if (_pOptions != nullptr && _bOptionsOpen) {
        _pButtons[kStart]->Disable();
        const int answer = _pOptions->Update(event);
        if (answer != 0) {
            // 1 means the panel is finished. Any other nonzero answer is passed on unchanged, and
            // 0 lets the event go on to the nation list.
            if (answer != 1)
                return answer;
            _bOptionsOpen = false;
            if (gpSettings != nullptr) {
                // The settings as they are now are compared with the snapshot taken on opening,
                // and each changed one adds a green line to the description.
                const CSettingsRecord& now = gpSettings->GetRecord();
                const CSettingsRecord* before = SnapshotRecord(_pSnapshot);
                UpdateSettings(now.aiAggressiveness, before->aiAggressiveness, gAIKeys,
                               "FEOPT_AIAGGRE");
                UpdateSettings(now.difficulty, before->difficulty, gDifficultyKeys,
                               "FEOPT_DIFFICULTY");
                // Game speeds start at 2 while the key table starts at 0: speed 2 uses key 0 and
                // speed 7 uses key 5, the last of six.
                UpdateSettings(now.gameSpeed - 2, before->gameSpeed - 2, gSpeedKeys,
                               "FEOPT_GAMESPEED");
                UpdateSettings(now.fogOfWar, before->fogOfWar, gOnOffKeys, "FEOPT_FOGOFWAR");
                UpdateSettings(now.unitCounters, before->unitCounters, gOnOffKeys,
                               "FEOPT_COUNTERS");
            }
            _pOptions->SetNewSettings();
            _pButtons[kOptions]->Up();
            _pButtons[kStart]->Enable();
            return kHandled;
        }
    }

    if (_nChosenNation == -1)
        _pButtons[kStart]->Disable();
    if (_pScenario == nullptr)
        return UpdateButtons(event);

    const CQZReturnType answer = _pScenario->Update(event);
    if (answer != kNotHandled) {
        const int selected = _pScenario->GetSelected();
        // The nation list took the event, so its selection may have moved. No selection drops the
        // panel, a new row rebuilds it, and the same row keeps the existing one.
        if (selected == -1) {
            _nChosenNation = -1;
            _pScenario->SetSelected(-1);
            delete _pInfo;
            _pInfo = nullptr;
        } else if (selected != _nChosenNation) {
            ChooseNation(selected);
        }
        return answer;
    }
    // The panel's answer is not used, so the buttons still see the event.
    if (_pInfo != nullptr && !_bOptionsOpen)
        _pInfo->Update(event);
    return UpdateButtons(event);
}

CQZReturnType CFrontEndSinglePlayer::UpdateButtons(CQZEvent* event)
{
    // While the options are open, the page's own buttons, the victory button included, take no
    // events.
    if (_bOptionsOpen)
        return kNotHandled;
    if (_pVictoryButton != nullptr && Pressed(_pVictoryButton, event)) {
        _pVictory = OpenVictoryPage();
        return kHandled;
    }
    for (const int index : {kOptions, kStart, kBack}) {
        CQZBtn* button = _pButtons[index];
        button->Update(event);
        if (!button->_bPressed)
            continue;
        // Leaving by Start or Back also closes the options, so that the raised Options button and
        // the open flag agree.
        if (button->isDown() && index != kOptions) {
            _pButtons[kOptions]->Up();
            _bOptionsOpen = false;
            button->Down();
        }
        switch (index) {
        case kStart:
            // Start is checked here as well, because its enabled state alone does not prove that a
            // scenario and a nation are chosen.
            if (_pScenario == nullptr || _nChosenNation < 0)
                return kHandled;
            // The chosen row is turned into a country id, and control table and session are set up
            // before the page finishes.
            ChooseLocalCountry(_pScenario->GetNation(_nChosenNation));
            return kRemoveMe;
        case kBack:
            // Back and Start both answer kRemoveMe; the cleared flag is what tells them apart.
            _bAccepted = false;
            return kRemoveMe;
        default:
            // Only a press that leaves the button down opens the panel. The snapshot is taken
            // before the panel starts, so it holds the values from before any change made there.
            if (_pButtons[kOptions]->isDown() && gpSettings != nullptr) {
                std::memcpy(_pSnapshot,
                            reinterpret_cast<const uint8_t*>(&gpSettings->GetRecord()) +
                                kSnapshotOffset,
                            kSnapshotSize);
                _pOptions->Init();
                _bOptionsOpen = true;
            }
            return kHandled;
        }
    }
    return kNotHandled;
}

void CFrontEndSinglePlayer::UpdateSettings(int newValue, int oldValue, const char** choiceKeys,
                                           const char* labelKey)
{
    // The table's length is told from its address: 2 keys for on/off, 6 for speeds, 5 for the
    // others. A new table of another length needs its own case here, or the range check below
    // would use the wrong bound.
    const int count = choiceKeys == gOnOffKeys ? 2 : (choiceKeys == gSpeedKeys ? 6 : 5);
    // An unchanged setting adds no line, and a value outside its table is dropped before it is
    // used as an index. The old value serves for this comparison alone.
    if (newValue == oldValue || choiceKeys == nullptr || newValue < 0 || newValue >= count)
        return;
    // The sentence is stored as two texts that join into one format, filled with the option's
    // label and the name of its new choice.
    const std::string format = std::string(TextStrings.GetString("FECLI_HOSTSET1")) +
                               TextStrings.GetString("FECLI_HOSTSET2");
    char line[512];
    FormatText(line, format.c_str(),
               {TextStrings.GetString(labelKey), TextStrings.GetString(choiceKeys[newValue])});
    AddDescription(line, CVideo::TrueToHigh(0, 255, 0));
}

int CFrontEndSinglePlayer::Draw(CQZDrawType type)
{
    CFrontEndPageBase::Draw(type);
    // An open victory page replaces everything but the background.
    if (_pVictory != nullptr)
        return _pVictory->Draw(type);
    _pDescription->Draw(type);
    CFont* heading = FontOf("gfx\\fonts\\Quenterre30.bmp");
    const unsigned short white = CVideo::TrueToHigh(255, 255, 255);
    if (heading != nullptr) {
        heading->PrintDropCenter(TextStrings.GetString("FESTR_SCENARIOS"), 132, 20,
                                 CVideo::pBackBuffer, white);
        heading->PrintDropCenter(TextStrings.GetString("FESTR_SAVEDGAMES"), 132, 476,
                                 CVideo::pBackBuffer, white);
    }
    if (_bOptionsOpen && _pOptions != nullptr)
        _pOptions->Draw(type);
    if (_pScenario != nullptr) {
        // The middle area shows one thing at a time: the options panel, the chosen nation's info,
        // or a hint that a country or scenario is still to be chosen. The nation list is drawn
        // even with the options open.
        if (!_bOptionsOpen) {
            if (_pInfo != nullptr) {
                _pInfo->Draw(type);
            } else if (heading != nullptr) {
                heading->PrintDropCenter(TextStrings.GetString("FESTR_NOCOUNTRY"), 594, 220,
                                         CVideo::pBackBuffer, white);
                heading->PrintDropCenter(TextStrings.GetString("FESTR_CHANGECOUNTRY"), 594, 240,
                                         CVideo::pBackBuffer, white);
            }
        }
        _pScenario->Draw(type);
    } else if (!_bOptionsOpen && heading != nullptr) {
        heading->PrintDropCenter(TextStrings.GetString("FESTR_NOSCENARIO"), 594, 226,
                                 CVideo::pBackBuffer, white);
    }
    for (CFEListBox* list : _pLists)
        if (list != nullptr)
            list->Draw(type);
    for (const int index : {kOptions, kStart, kBack})
        _pButtons[index]->Draw(type);
    // Hidden while the options are open, in step with UpdateButtons, which ignores it then.
    if (_pVictoryButton != nullptr && !_bOptionsOpen)
        _pVictoryButton->Draw(type);
    return 0;
}
