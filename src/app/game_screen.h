#pragma once

#include "mapscreen/unit_view.h"

class CLoadingBar;

// The program's screen as the model's view of it: the loading bar, the console, the map and the
// interface that a game's build and teardown make and free. Start-up installs it, and so do the
// tests that build the screen.
class CGameScreen : public CUnitScreenView {
public:
    void LoadingStarted() override;
    void LoadingStep(int progress, const char* textKey) override;
    void LoadingAdvanced(const char* textKey) override;
    void LoadingEnded() override;
    void RandomEventChecked(int country, int id) override;
    void EventFeedBack(const char* text) override;
    void MessageSettingsRead(const CSettingsRecord& record) override;
    void MessageSettingsWanted(CSettingsRecord& record) override;

    void GameBuildStarted() override;
    void GamePaletteSet() override;
    void GameConsoleMade() override;
    void GameMessageLogMade() override;
    void GameMapShown() override;
    void GameMapRefresh(int32_t country) override;
    void GameStartBox(int32_t country) override;
    void GameCleanupStarted() override;
    void GamePaletteDropped() override;
    void GameArrowsDropped() override;
    void GameMapHidden() override;
    void SavedGameLoadStarted() override;
    void SavedGameLoadEnded() override;
    void SoundtrackTickle() override;

    // The game's loading bar while a game is built, else null.
    static CLoadingBar* _pLoadingBar;
};

// The one screen of the program.
CGameScreen& TheGameScreen();
