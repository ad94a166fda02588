/*
 * Lets the host edit the game options in a list and copies them to the settings when OK is
 * pressed. Init must run before the list can be used: it builds one row per option from the
 * current settings, and Update later reads the rows back by their position, so both have to keep
 * the same order. Choices live in the rows until OK, and Cancel drops them. Update answers 1 when
 * a button closes the panel, with _bResult telling OK from Cancel. Players who are not the host
 * get a single OK button that changes no settings.
 */
#include "frontend/frontend_options.h"

#include "engine/game.h"
#include "engine/global.h"
#include "engine/settings.h"
#include "events/event_classes_general.h"
#include "events/event_classes_variable.h"
#include "events/posting.h"
#include "frontend/front_end_main.h"
#include "frontend/front_end_widgets.h"
#include "net/network.h"
#include "script/scenario_info.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/new_list_box.h"
#include "script/new_text.h"
#include "ui/sprite.h"
#include "ui/video.h"

// The index is the stored value: 0 shows the off text, 1 the on text.
const char* gOnOffKeys[2] = {"FEOPT_OFF", "FEOPT_ON"};
// Choice i stands for a stored speed of i + 2.
const char* gSpeedKeys[6] = {"FEOPT_GAMESPEED2", "FEOPT_GAMESPEED3", "FEOPT_GAMESPEED4",
                             "FEOPT_GAMESPEED5", "FEOPT_GAMESPEED6", "FEOPT_GAMESPEED7"};
const char* gAIKeys[5] = {"FEOPT_AI_LEVEL1", "FEOPT_AI_LEVEL2", "FEOPT_AI_LEVEL3",
                          "FEOPT_AI_LEVEL4", "FEOPT_AI_LEVEL5"};
// The keys run backwards: a stored difficulty of 0 shows FE_DIFFI5, and 4 shows FE_DIFFI1.
const char* gDifficultyKeys[5] = {"FE_DIFFI5", "FE_DIFFI4", "FE_DIFFI3", "FE_DIFFI2", "FE_DIFFI1"};
const char* gAutosaveKeys[5] = {"FEOPT_AUTOSAVE1", "FEOPT_AUTOSAVE2", "FEOPT_AUTOSAVE3",
                                "FEOPT_AUTOSAVE4", "FEOPT_AUTOSAVE5"};

namespace {

CFont* BoldPrint()
{
    return gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proformaB12.bmp") : nullptr;
}

// The row shows its label's text.
const char* Label(const char* key)
{
    return TextStrings.GetString(key);
}

int Clamped(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

} // namespace

// The two buttons passed in are moved and used but stay the caller's, and either may be null. The
// client's OK button is made here and owned; it is centred on x 510, so a width of 100 puts it at
// 460.
CFrontendOptions::CFrontendOptions(CQZBtn* cancel, CQZBtn* ok)
    : _pBox(new CSprite("gfx\\interface\\frontend\\box_options.bmp")), _pCancel(cancel), _pOK(ok)
{
    _pBox->MoveTo(296, 172);
    if (_pOK != nullptr)
        _pOK->MoveTo(372, 404);
    if (_pCancel != nullptr)
        _pCancel->MoveTo(664, 404);
    _pClientOK =
        MakeFrontEndButton("gfx\\interface\\frontend\\btn_frontend.bmp", "FEOPT_OK", char(-1));
    _pClientOK->MoveTo(510 - _pClientOK->GetWidth() / 2, 306);
}

CFrontendOptions::~CFrontendOptions()
{
    delete _pList;
    delete _pBox;
    delete _pClientOK;
}

// Turns a stored speed into a choice index: 2 gives 0 and 6 gives 4, and speeds outside that range
// take the nearest end. Update adds the 2 back when it stores the choice.
int CFrontendOptions::SpeedChoice(int speed)
{
    return Clamped(speed - 2, 0, 4);
}

// Writes straight into the settings, without waiting for OK. A header value of -1 means the header
// leaves that option alone. The header's speed counts from 0 like the choices, so 3 is stored as
// 5.
void CFrontendOptions::SetOption(CQZScenarioInformation* header)
{
    if (header == nullptr || gpSettings == nullptr)
        return;
    CSettingsRecord& record = gpSettings->GetRecord();
    if (header->_nAIAggressiveness != -1)
        record.aiAggressiveness = header->_nAIAggressiveness;
    if (header->_nDifficulty != -1)
        record.difficulty = header->_nDifficulty;
    if (header->_nFogOfWar != -1)
        record.fogOfWar = header->_nFogOfWar;
    if (header->_nGameSpeed != -1)
        record.gameSpeed = header->_nGameSpeed + 2;
}

void CFrontendOptions::Init()
{
    if (_pOK != nullptr)
        _pOK->MoveTo(334, 405);
    if (_pCancel != nullptr)
        _pCancel->MoveTo(624, 405);
    _pBox->MoveTo(290, 168);
    _pClientOK->MoveTo(510 - _pClientOK->GetWidth() / 2, 306);
    delete _pList;
    _pList = new CNewListBox(158, 222, LISTBOX_STANDARD, 0);
    _pList->MoveTo(306, 180);
    _pList->_bClearOnRelease = false;
    // The old list has just been deleted, so a pointer to one of its rows must not be kept.
    _pOpenRow = nullptr;
    CQZScenarioInformation* header = gGlobal._pScenarioInfo;
    const bool fixed = header != nullptr && header->_nOptionMode == 1;
    // Has to run before the rows are built, as they take their starting choices from the record it
    // changes.
    if (fixed)
        SetOption(header);
    if (gpSettings == nullptr)
        return;
    const CSettingsRecord& record = gpSettings->GetRecord();
    CFont* font = BoldPrint();
    // The order here is the contract with the switch in Update, which goes by position and not by
    // tag: autosave is at position 4 with tag 5, counters at position 5 with tag 4.
    COptionEntry* rows[kFixedRows] = {
        new COptionEntry(font, Label("FEOPT_DIFFICULTY"), Clamped(record.difficulty, 0, 4), 5,
                         gDifficultyKeys, 0),
        new COptionEntry(font, Label("FEOPT_AIAGGRE"), Clamped(record.aiAggressiveness, 0, 4), 5,
                         gAIKeys, 1),
        new COptionEntry(font, Label("FEOPT_GAMESPEED"), SpeedChoice(record.gameSpeed), 5,
                         gSpeedKeys, 2),
        new COptionEntry(font, Label("FEOPT_FOGOFWAR"), Clamped(record.fogOfWar, 0, 1), 2,
                         gOnOffKeys, 3),
        new COptionEntry(font, Label("FEOPT_AUTOSAVE"), Clamped(record.autosave, 0, 4), 5,
                         gAutosaveKeys, 5),
        new COptionEntry(font, Label("FEOPT_COUNTERS"), Clamped(record.unitCounters, 0, 1), 2,
                         gOnOffKeys, 4)};
    if (fixed) {
        // Must follow the order of the first four rows, since value i locks row i. An option the
        // header leaves at -1 stays open to the host.
        const int values[4] = {header->_nDifficulty, header->_nAIAggressiveness,
                               header->_nGameSpeed, header->_nFogOfWar};
        for (int i = 0; i < 4; ++i)
            if (values[i] != -1)
                rows[i]->_bEnabled = false;
    }
    for (COptionEntry* row : rows)
        _pList->AddEntry(row);
    // These rows come after the fixed ones and in the settings' own order, which Update relies on
    // when it walks both together.
    for (CParseOption* option : gpSettings->GetParseOptions())
        _pList->AddEntry(new COptionEntry(font, option->GetName(), option->GetStatus() ? 1 : 0, 2,
                                          gOnOffKeys, -1));
}

int CFrontendOptions::Update(CQZEvent* event)
{
    if (CQZGame::IsHost()) {
        if (_pOK != nullptr && Pressed(_pOK, event)) {
            _bResult = true;
            if (gpSettings != nullptr && _pList != nullptr) {
                CSettingsRecord& record = gpSettings->GetRecord();
                int index = 0;
                auto option = gpSettings->GetParseOptions().begin();
                for (CNewListBoxEntry* entry : *_pList) {
                    // The cast holds because Init puts nothing but COptionEntry rows into the
                    // list.
                    const int value = static_cast<COptionEntry*>(entry)->GetValue();
                    switch (index) {
                    case 0:
                        record.difficulty = value;
                        break;
                    case 1:
                        record.aiAggressiveness = value;
                        break;
                    case 2:
                        record.gameSpeed = value + 2;
                        break;
                    case 3:
                        record.fogOfWar = value;
                        break;
                    case 4:
                        record.autosave = value;
                        break;
                    case 5:
                        record.unitCounters = value;
                        break;
                    default:
                        // Positions from 6 on are the parse options. The iterator moves one step
                        // per row, and the end test stops it if there are more rows than options.
                        if (option != gpSettings->GetParseOptions().end()) {
                            (*option)->SetStatus(value != 0);
                            ++option;
                        }
                        break;
                    }
                    ++index;
                }
            }
            // Posted after the loop, when the settings already hold the new choices.
            if (CNetwork::IsConnected()) {
                PostExternalEvent(new CQZSetOptionsEvent);
                if (gpSettings != nullptr)
                    PostExternalEvent(new CQZOptionsEvent(ALLID, gpSettings->GetParseOptions()));
            }
            return 1;
        }
        if (_pCancel != nullptr && Pressed(_pCancel, event)) {
            _bResult = false;
            return 1;
        }
    } else if (Pressed(_pClientOK, event)) {
        _bResult = true;
        return 1;
    }
    if (_pList == nullptr)
        return 0;
    const int answer = _pList->Update(event);
    if (answer == 0)
        return 0;
    auto* selected = static_cast<COptionEntry*>(_pList->_pSelected);
    // Keeps at most one row open. A second pick of the open row sets its flag again, so it stays
    // open. Any other pick closes the old row; the new one's flag is not set here but by its own
    // Update on the mouse release. With nothing selected, no row is remembered as open.
    if (selected == _pOpenRow) {
        if (_pOpenRow != nullptr)
            _pOpenRow->_bClicked = true;
    } else {
        if (_pOpenRow != nullptr)
            _pOpenRow->_bClicked = false;
        _pOpenRow = selected;
    }
    return answer;
}

int CFrontendOptions::Draw(int type)
{
    if (CFont* font = BoldPrint())
        font->Print(TextStrings.GetString("FEOPT_HEADER"), 296, 148, CVideo::pBackBuffer,
                    CVideo::TrueToHigh(255, 255, 255));
    _pBox->Draw(type);
    if (CQZGame::IsHost()) {
        if (_pCancel != nullptr)
            _pCancel->Draw(type);
        if (_pOK != nullptr)
            _pOK->Draw(type);
    } else {
        _pClientOK->Draw(type);
    }
    // Drawn last, so the choices of an open row lie over the box and the buttons.
    if (_pList != nullptr)
        _pList->Draw(type);
    return 0;
}
