/*
 * Runs a settings dialog with rows for game speed, fog of war, counters, autosave and two volumes.
 * The constructor copies the settings record into the dialog's own fields, and each row points to
 * one of them and writes it while the row is open. The record changes only on OK, which also saves
 * it. Volumes are the exception: they are applied from the sliders on each update, so Cancel has
 * to set them back. While the message setup is open it gets the events and the drawing instead of
 * the dialog.
 */
#include "frontend/game_settings.h"

#include "engine/game.h"
#include "engine/settings.h"
#include "events/event.h"
#include "events/event_table.h"
#include "frontend/front_end_page_base.h"
#include "mapscreen/cheats.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/player.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/new_list_box.h"
#include "ui/radio_button.h"
#include "ui/slider.h"
#include "ui/song.h"
#include "ui/sound.h"
#include "ui/sprite.h"
#include "ui/video.h"

#include <cstdio>

namespace {

const char* kSpeedKeys[8] = {"FEOPT_GAMESPEED0", "FEOPT_GAMESPEED1", "FEOPT_GAMESPEED2",
                             "FEOPT_GAMESPEED3", "FEOPT_GAMESPEED4", "FEOPT_GAMESPEED5",
                             "FEOPT_GAMESPEED6", "FEOPT_GAMESPEED7"};
const char* kOnOffKeys[2] = {"FEOPT_OFF", "FEOPT_ON"};
// A stored value is the index into its table, so the autosave keys, which count from 1, are one
// ahead: value 0 shows FEOPT_AUTOSAVE1.
const char* kAutosaveKeys[5] = {"FEOPT_AUTOSAVE1", "FEOPT_AUTOSAVE2", "FEOPT_AUTOSAVE3",
                                "FEOPT_AUTOSAVE4", "FEOPT_AUTOSAVE5"};
// Has to match the row number that the dialog's constructor gives the counters entry, since Update
// compares it with the row's tag.
constexpr int kCountersRow = 2;

CFont* FontOf(const char* file)
{
    return gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
}

CFont* Small()
{
    return FontOf("gfx\\fonts\\proforma12.bmp");
}

CFont* Large()
{
    return FontOf("gfx\\fonts\\Quenterre30.bmp");
}

unsigned short White()
{
    return CVideo::TrueToHigh(255, 255, 255);
}

} // namespace

CSettingBtnEntry::CSettingBtnEntry(CFont* font, const char* label, int* value, int count,
                                   const char** choiceKeys, const CPoint& background, int row)
    : COptionEntry(font, TextStrings.GetString(label), value != nullptr ? *value : 0, count,
                   choiceKeys, row),
      _pValue(value)
{
    // The choices stand below one another 17 pixels apart in the lower part of the picture: the
    // first at 202 from its top, the eighth at 202 + 17 * 7 = 321.
    for (int i = 0; i < _nCount; ++i) {
        _pChoiceButtons[i]->_nXOffset = background.x + 128;
        _pChoiceButtons[i]->_nYOffset = background.y + 202 + 17 * i;
        _pChoiceButtons[i]->MoveTo(_pChoiceButtons[i]->_nXOffset, _pChoiceButtons[i]->_nYOffset);
    }
}

CQZReturnType CSettingBtnEntry::Update(CQZEvent* event)
{
    CFrontEndEntry::Update(event);
    // Only the open row passes events to its choices. All rows put their choices in the same
    // place, so a closed row reacting there would change a setting nobody sees.
    if (!_bClicked)
        return kNotHandled;
    // In a network game only the counters are this machine's own choice.
    if (CQZGame::InGame() && CQZGame::IsMultiPlayer() && _nTag != kCountersRow)
        for (int i = 0; i < _nCount; ++i)
            _pChoiceButtons[i]->Disable();
    _pChoices->Update(event);
    // The value is written back on each update while the row is open, whether or not it changed.
    // The int behind the pointer must therefore outlive the row.
    if (_pValue != nullptr)
        *_pValue = GetValue();
    return kNotHandled;
}

int CSettingBtnEntry::Draw(CQZDrawType type)
{
    CFrontEndEntry::Draw(type);
    CFont* font = _pFont;
    if (font == nullptr || _pChoiceKeys == nullptr || CVideo::pBackBuffer == nullptr)
        return 0;
    // A value outside the choices prints no text, which keeps the key table from being read past
    // its end.
    const int selected = GetValue();
    if (selected >= 0 && selected < _nCount)
        font->PrintDropRight(TextStrings.GetString(_pChoiceKeys[selected]), _nX + 228, _nY,
                             CVideo::pBackBuffer, White());
    // A closed row shows just its label and present value; the list of choices appears for the
    // open row alone.
    if (!_bClicked)
        return 0;
    _pChoices->Draw(type);
    const unsigned short grey = CVideo::TrueToHigh(128, 128, 128);
    for (int i = 0; i < _nCount; ++i) {
        const CPoint at = _pChoiceButtons[i]->GetPosition();
        font->PrintDrop(TextStrings.GetString(_pChoiceKeys[i]), at.x + 22, at.y + 2,
                        CVideo::pBackBuffer, i == selected ? White() : grey);
    }
    return 0;
}

CSettingSliderEntry::CSettingSliderEntry(CFont* font, const char* label, int* value, int maximum,
                                         const CPoint& background, const CPoint& size, int row)
    : CFrontEndEntry(font, TextStrings.GetString(label), " ", row), _pValue(value),
      _szLabel(TextStrings.GetString(label))
{
    // The slider runs from 0 to the maximum and starts at the stored value, or at 0 without one.
    _pSlider = new CSlider(
        0.0f, float(maximum), value != nullptr ? float(*value) : 0.0f, 1.0f,
        "gfx\\interface\\button area\\btn_minus.bmp", "gfx\\interface\\button area\\btn_plus.bmp",
        "gfx\\interface\\button area\\btn_slider.bmp", "gfx\\interface\\sprite_slider.bmp");
    // Centres the slider on the picture: for a picture 400 wide at x 300 and a slider 200 wide, x
    // is 300 + 200 - 100 = 400.
    _pSlider->MoveTo(background.x + size.x / 2 - _pSlider->GetWidth() / 2, background.y + 320);
}

CSettingSliderEntry::~CSettingSliderEntry()
{
    delete _pSlider;
}

int CSettingSliderEntry::GetValue() const
{
    // Rounds to the nearest whole number: 41.6 becomes 42 and 41.3 becomes 41. Cutting off after
    // adding a half is right only because the range starts at 0.
    return int(_pSlider->_fValue + 0.5f);
}

CQZReturnType CSettingSliderEntry::Update(CQZEvent* event)
{
    CFrontEndEntry::Update(event);
    if (!_bClicked)
        return kNotHandled;
    _pSlider->Update(event);
    if (_pValue != nullptr)
        *_pValue = GetValue();
    return kNotHandled;
}

int CSettingSliderEntry::Draw(CQZDrawType type)
{
    CFrontEndEntry::Draw(type);
    if (CVideo::pBackBuffer == nullptr)
        return 0;
    char value[16];
    std::snprintf(value, sizeof value, "%d", GetValue());
    // The number is drawn here at each call, since the base entry was given only a blank as its
    // value text.
    if (_pFont != nullptr)
        _pFont->PrintDropRight(value, _nX + 228, _nY, CVideo::pBackBuffer, White());
    if (!_bClicked)
        return 0;
    _pSlider->Draw(type);
    if (CFont* large = Large()) {
        const CPoint at = _pSlider->GetPosition();
        const int centre = at.x + _pSlider->GetWidth() / 2;
        large->PrintDropCenter(_szLabel, centre, at.y - 23, CVideo::pBackBuffer, White());
        large->PrintDropCenter(value, centre, at.y + 19, CVideo::pBackBuffer, White());
    }
    return 0;
}

CGameSettings::CGameSettings(CSprite* background) : _pBackground(background)
{
    // The rows work on these copies, so an abandoned dialog has nothing to undo in the record.
    if (gpSettings != nullptr) {
        const CSettingsRecord& record = gpSettings->GetRecord();
        _nGameSpeed = record.gameSpeed;
        _nFogOfWar = record.fogOfWar;
        _nCounters = record.unitCounters;
        _nEffectsVolume = record.effectsVolume;
        _nMusicVolume = record.musicVolume;
        _nAutosave = record.autosave;
    }
    // Rows and buttons are placed once from this position, whereas Draw asks for it anew for the
    // heading and lines. The picture therefore has to be in its final place before the dialog is
    // made.
    const CPoint origin = background != nullptr ? background->GetPosition() : CPoint(0, 0);
    const CPoint size = background != nullptr
                            ? CPoint(background->GetWidth(), background->GetHeight())
                            : CPoint(0, 0);
    CFont* font = Small();
    _pRows = new CNewListBox(228, 188, LISTBOX_STANDARD, 0);
    _pRows->MoveTo(origin.x + 62, origin.y + 72);
    _pRows->_bClearOnRelease = false;
    // The index in _pRowAt decides the type that Update casts to: 0 to 3 are choice rows, 4 and 5
    // sliders. A row that moves must take its casts along.
    _pRowAt[0] =
        new CSettingBtnEntry(font, "FEOPT_GAMESPEED", &_nGameSpeed, 8, kSpeedKeys, origin, 0);
    _pRowAt[1] =
        new CSettingBtnEntry(font, "FEOPT_FOGOFWAR", &_nFogOfWar, 2, kOnOffKeys, origin, 1);
    _pRowAt[2] =
        new CSettingBtnEntry(font, "FEOPT_COUNTERS", &_nCounters, 2, kOnOffKeys, origin, 2);
    _pRowAt[3] =
        new CSettingBtnEntry(font, "FEOPT_AUTOSAVE", &_nAutosave, 5, kAutosaveKeys, origin, 3);
    _pRowAt[4] =
        new CSettingSliderEntry(font, "OPTION_SFXVOLUME", &_nEffectsVolume, 100, origin, size, 4);
    _pRowAt[5] =
        new CSettingSliderEntry(font, "OPTION_MUSICVOLUME", &_nMusicVolume, 100, origin, size, 5);
    for (CFrontEndEntry* row : _pRowAt)
        _pRows->AddEntry(row);

    _pOK = new CQZGenericButton(TextStrings.GetString("OK"), font, 80);
    _pOK->MoveTo(origin.x + 182, origin.y + 403);
    _pOK->_nHotKey = kKeyReturn;
    _pCancel = new CQZGenericButton(TextStrings.GetString("CANCEL"), font, 80);
    _pCancel->MoveTo(origin.x + 88, origin.y + 403);
    _pCancel->_nHotKey = kKeyEscape;
    _pMessages = new CQZGenericButton(TextStrings.GetString("INGAME_MESSAGES"), font, 176);
    _pMessages->MoveTo(origin.x + 88, origin.y + 374);
}

CGameSettings::~CGameSettings()
{
    // The message handler is global and outlives the dialog, so a setup still open has to be
    // closed here.
    if (_bMessagesOpen)
        gMessageHandler.RemoveSetup();
    delete _pRows;
    delete _pOK;
    delete _pCancel;
    delete _pMessages;
}

// A button acts on its release (or its key), so the release of the click that closed the dialog
// never lands on the menu's buttons beneath.
bool CGameSettings::Takes(CQZGenericButton* button, CQZEvent* event)
{
    return button->Update(event) != kNotHandled && button->_bPressed;
}

void CGameSettings::SetVolumes(int effects, int music)
{
    if (gpSound != nullptr)
        gpSound->Volume(effects);
    if (gpSongHandler != nullptr)
        gpSongHandler->Volume(music);
}

CQZReturnType CGameSettings::Update(CQZEvent* event)
{
    if (_bMessagesOpen) {
        const CQZReturnType answer = gMessageHandler.Update(event);
        if (answer == kRemoveMe) {
            gMessageHandler.RemoveSetup();
            _bMessagesOpen = false;
        }
        return answer;
    }
    // Lets the player hear a volume while the slider is being set, before OK is pressed.
    SetVolumes(static_cast<CSettingSliderEntry*>(_pRowAt[4])->GetValue(),
               static_cast<CSettingSliderEntry*>(_pRowAt[5])->GetValue());

    const CQZReturnType answer = _pRows->Update(event);
    if (answer != kNotHandled) {
        auto* current = static_cast<CFrontEndEntry*>(_pRows->_pSelected);
        // Opening a row closes the others, so at most one is open and their choices and sliders
        // never overlap. A further event on the row already open leaves the flags alone.
        if (current != nullptr && current != _pActive) {
            for (CFrontEndEntry* row : _pRowAt)
                row->_bClicked = false;
            _pActive = current;
            _pActive->_bClicked = true;
        }
        // An event the list has answered goes no further, so the buttons below do not see it.
        return answer;
    }

    if (Takes(_pOK, event)) {
        if (gpSettings != nullptr) {
            CSettingsRecord& record = gpSettings->GetRecord();
            record.gameSpeed = static_cast<CSettingBtnEntry*>(_pRowAt[0])->GetValue();
            record.fogOfWar = static_cast<CSettingBtnEntry*>(_pRowAt[1])->GetValue();
            record.unitCounters = static_cast<CSettingBtnEntry*>(_pRowAt[2])->GetValue();
            record.autosave = static_cast<CSettingBtnEntry*>(_pRowAt[3])->GetValue();
            record.effectsVolume = static_cast<CSettingSliderEntry*>(_pRowAt[4])->GetValue();
            record.musicVolume = static_cast<CSettingSliderEntry*>(_pRowAt[5])->GetValue();
            gpSettings->SaveSettings();
            // Fog value 0 is the choice "off", which sets the no-fog flag. The flag has to be set
            // before RefreshFogOfWar, so that the refresh works with the new choice.
            CQZCheats::_isNoFOW = record.fogOfWar == 0;
            if (gpPlayer != nullptr)
                gpPlayer->RefreshFogOfWar();
            SetVolumes(record.effectsVolume, record.musicVolume);
        }
        _bFinished = true;
        return kHandled;
    }
    if (Takes(_pCancel, event)) {
        // Undoes what the sliders made audible: with 60 stored and the slider left at 20, the
        // music plays at 20 until this sets it to 60 again.
        if (gpSettings != nullptr)
            SetVolumes(gpSettings->GetRecord().effectsVolume, gpSettings->GetRecord().musicVolume);
        // Both ways out only raise this flag; the dialog does not delete itself.
        _bFinished = true;
        return kHandled;
    }
    const CQZReturnType messages = _pMessages->Update(event);
    if (messages != kNotHandled && _pMessages->_bPressed) {
        _bMessagesOpen = true;
        // The setup is laid over the same background picture, and from the next event on Update
        // passes everything to it.
        gMessageHandler.InitSetup(_pBackground);
        return kHandled;
    }
    return messages;
}

int CGameSettings::Draw(CQZDrawType type)
{
    if (_bMessagesOpen) {
        gMessageHandler.Draw(type);
        return 0;
    }
    CImage* screen = CVideo::pBackBuffer;
    const CPoint origin = _pBackground != nullptr ? _pBackground->GetPosition() : CPoint(0, 0);
    const int width = _pBackground != nullptr ? _pBackground->GetWidth() : 0;
    const unsigned short blue = CVideo::TrueToHigh(208, 232, 248);
    if (screen != nullptr) {
        if (CFont* large = Large())
            large->PrintCenter(TextStrings.GetString("OPTIONHEADER"), origin.x + width / 2,
                               origin.y + 31, screen, blue);
        screen->_nPenColor = blue;
        // Both lines are as wide as the list, 290 - 62 = 228 pixels. The second, at 189, parts the
        // rows from the choices, which begin at 202.
        screen->DrawLine16(CPoint(origin.x + 62, origin.y + 62),
                           CPoint(origin.x + 290, origin.y + 62));
        screen->DrawLine16(CPoint(origin.x + 62, origin.y + 189),
                           CPoint(origin.x + 290, origin.y + 189));
    }
    _pRows->Draw(type);
    _pOK->Draw(type);
    _pCancel->Draw(type);
    _pMessages->Draw(type);
    return 0;
}
