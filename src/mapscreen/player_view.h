#pragma once

#include "engine/game_view.h"

// The game's view on this machine's screen: its messages go to the message handler, its sounds
// to the sound player, and the rest to the local player's screen and the map, as the game did
// when it called them itself.
class CPlayerView : public CGameView {
public:
    void ShowMessage(MessageType type, int32_t country, const char* a) override;
    void ShowMessage(MessageType type, int32_t country, const char* a, const char* b) override;
    void ShowMessage(MessageType type, int32_t country, const char* a, const char* b,
                     const char* c) override;
    void ShowMessage(MessageType type, int32_t country, const char* a, const char* b, const char* c,
                     const char* d) override;
    void ShowMessage(MessageType type, int32_t country, const char* a, const char* b,
                     int province) override;
    void ShowMessage(MessageType type, int32_t country, const char* a, const char* b, const char* c,
                     int province) override;
    void ShowMessage(MessageType type, int32_t country, const char* a, const char* b, const char* c,
                     const char* d, int province) override;
    void ShowMessage(MessageType type, int32_t country, const char* a, const char* b,
                     CQZPlayerState state) override;

    CQZCountry* CreateLocalCountry(int32_t number) override;
    void RefreshWindows() override;
    void TechnologyFinished() override;
    void ResearchReordered() override;
    void DevelopmentsReordered() override;
    void ShieldChanged() override;
    void SmallFlagChanged() override;
    void PeaceAccepted() override;
    void CountryAnnexed(CQZCountry* annexed) override;
    void UnitGone(CQZUnit& unit) override;
    void RulingPartyChanged() override;
    void MapChanged(MapChange change) override;
    void CountryPicturesChanged(const CQZCountry& country) override;
    void CountryRenumbered(int32_t to, int32_t from) override;

    void UnitGroupsRead(const CList<CQZID>* groups, int count) override;
    void UnitGroupsWanted(CList<CQZID>* groups, int count) override;
    void TutorialStepsRead(int steps) override;
    int TutorialStepsWanted() override;

    void PlaySound(int sound) override;
    void SaveFailed(const char* file) override;

    void OpenEventWindow(CQZGameEvent* event) override;
    void EventLogged(const char* line) override;
    void InsertEventTitle(std::string& text) override;
};

// The one the program installs at start-up.
extern CPlayerView gPlayerView;
