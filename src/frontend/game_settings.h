#pragma once

#include "engine/point.h"
#include "frontend/front_end_widgets.h"
#include "ui/drawable.h"

class CFont;
class CNewListBox;
class CQZGenericButton;
class CSlider;
class CSprite;

// A choice row of the in-game settings: writes the chosen index into its int.
class CSettingBtnEntry : public COptionEntry {
public:
    CSettingBtnEntry(CFont* font, const char* label, int* value, int count, const char** choiceKeys,
                     const CPoint& background, int row);
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    int* _pValue = nullptr; // not owned
};

// A volume row: a slider from 0 to 100 that writes its value into its int.
class CSettingSliderEntry : public CFrontEndEntry {
public:
    CSettingSliderEntry(CFont* font, const char* label, int* value, int maximum,
                        const CPoint& background, const CPoint& size, int row);
    ~CSettingSliderEntry() override;
    CSettingSliderEntry(const CSettingSliderEntry&) = delete;
    CSettingSliderEntry& operator=(const CSettingSliderEntry&) = delete;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetValue() const;

    CSlider* _pSlider = nullptr;
    int* _pValue = nullptr; // not owned
    const char* _szLabel = nullptr;
};

// The settings dialog the in-game menu opens: speed, fog of war, counters, autosave and the two
// volumes, with OK, Cancel and the message settings. Drawn and updated by the menu.
class CGameSettings : public CDrawable {
public:
    static constexpr int kRows = 6;

    explicit CGameSettings(CSprite* background);
    ~CGameSettings() override;
    CGameSettings(const CGameSettings&) = delete;
    CGameSettings& operator=(const CGameSettings&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    CSprite* _pBackground = nullptr; // the menu's
    bool _bMessagesOpen = false;
    int _nGameSpeed = 0;
    int _nFogOfWar = 0;
    int _nCounters = 0;
    int _nEffectsVolume = 0;
    int _nMusicVolume = 0;
    int _nAutosave = 0;
    CNewListBox* _pRows = nullptr;
    CFrontEndEntry* _pActive = nullptr;
    bool _bFinished = false;
    CQZGenericButton* _pOK = nullptr;
    CQZGenericButton* _pCancel = nullptr;
    CQZGenericButton* _pMessages = nullptr;
    CFrontEndEntry* _pRowAt[kRows] = {};

private:
    static bool Takes(CQZGenericButton* button, CQZEvent* event);
    void SetVolumes(int effects, int music);
};
