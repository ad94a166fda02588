#pragma once

#include "engine/list.h"
#include "mapscreen/player.h"
#include "ui/message_box.h"

#include <cstddef>
#include <cstdint>

class CExcelParse;
class CPlayerInfoArrow;
class CWindow;

// One step of the tutorial's script.
struct SPart {
    SPart() = default;
    ~SPart();
    SPart(const SPart&) = delete;
    SPart& operator=(const SPart&) = delete;

    int type = -1;
    CList<int> values;
    uint8_t flag = 0;
    int value = 0;
    // The two text keys of a text step, owned.
    CList<char*> texts;
    int extra = 0;
    // The script's row the step came from, for the log.
    int row = 0;
};

// The window of a tutorial text: a title over a body, open until the script removes it.
class CTutorialWindow : public CInterfaceWindow {
public:
    static constexpr int kWidth = 384;

    CTutorialWindow(const char* title, const char* text);
    // The end of a game deletes every window of the interface: the tutorial lets go of it.
    ~CTutorialWindow() override;
    CTutorialWindow(const CTutorialWindow&) = delete;
    CTutorialWindow& operator=(const CTutorialWindow&) = delete;
    void Init() override;
    // The window's height for a title and a text of so many lines in fonts so high.
    static int HeightFor(int titleLines, int titleHeight, int textLines, int textHeight);

    const char* _szTitle;
    const char* _szText;
};

// The local player of a tutorial scenario: the player with a script of steps, run one step at
// a time as the player does what each asks.
class CQZTutorial : public CQZPlayer, public CList<SPart*> {
public:
    // The tokens' ids, in the script's own numbering.
    enum Token : int {
        kShowMessage = 0,
        kCheckNumArmies = 1,
        kCheckNumNavies = 2,
        kAlwaysSuccess = 3,
        kAddArrows = 4,
        kAddArrowsPos = 5,
        kAddArrowsPid = 6,
        kRemoveArrows = 7,
        kSetProvinceIW = 8,
        kCheckMilAlliance = 9,
        kCheckForCities = 11,
        kCheckForArmies = 12,
        kDeclareWar = 13,
        kCheckIfAnyLoadedUnits = 14,
        kEnableCavalry = 15,
        kDisableButtons = 16,
        kEnableButtons = 17,
        kIsButtonPress = 18,
        kWaitForScroll = 19,
        kEndTutorial = 20,
        kBuildArmy = 21,
        kStopTime = 22,
        kStartTime = 23,
        kArmySelected = 24,
        kFleetSelected = 25,
        kArmyIn = 26,
        kFleetIn = 27,
        kGameSpeed = 28,
        kSelectArmy = 29,
        kDisableSelections = 30,
        kNoEnemyIn = 31,
        kWeControl = 32,
        kIsProvinceSelected = 33,
        kLockScroll = 34,
        kOfferRoyalMarriage = 35,
        kCenterMap = 36,
        kAddMessage = 37,
        kRemoveMessage = 38,
        kOfferAlliance = 39,
        kIsIW = 40,
        kCheckWar = 41,
        kTerritorialClaim = 42,
        kFinishBuild = 43,
    };
    struct TokenName {
        int id;
        const char* name;
    };
    static constexpr int kTokens = 43;
    static const TokenName _Tokens[kTokens];
    // The parameter columns after the first four of a row.
    static constexpr int kParameterColumns = 19;
    static constexpr const char* kDefaultFile = "db\\tutorial.csv";

    CQZTutorial();
    explicit CQZTutorial(CQZCountryID number);
    ~CQZTutorial() override;
    CQZTutorial(const CQZTutorial&) = delete;
    CQZTutorial& operator=(const CQZTutorial&) = delete;

    // The token's id, matched without case; -1 for none.
    static int TokenId(const char* name);

    // Reads the script; a file that cannot be read leaves it empty. Answers 0.
    int ParseTutorial(const char* file);
    // The same from a table in memory.
    int ParseTutorial(const char* bytes, size_t size);
    using CQZCountry::DeclareWar;
    using CQZCountry::OfferAlliance;
    using CQZPlayer::AddButtons;
    void AddProvinces(CExcelParse* parse, SPart* part);
    void AddCountries(CExcelParse* parse, SPart* part);
    void AddButtons(CExcelParse* parse, SPart* part);
    void AddArrowsPos(CExcelParse* parse, SPart* part);

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    // A saved game resumes at step n: the first n - 1 steps go.
    void SetRemoved(int n);
    bool IsDisabled(int button) const override;
    using CQZCountry::CanWeDeclareWar;
    virtual bool CanWeDeclareWar(CQZCountryID country);

    // --- the steps (tutorial_router.cpp) ---
    void CheckPart();
    void CompletePart();
    void CheckMessage();
    void CheckNumArmies();
    void CheckNumNavies();
    void ShowProvinceIW();
    void CheckMilAlliance();
    void CheckForCities();
    void CheckForArmies();
    void DeclareWar();
    void CheckIfAnyLoadedUnits();
    void DisableButtons();
    void EnableButtons();
    void IsButtonPress();
    void WaitForScroll();
    void EndTutorial();
    void BuildArmy();
    void StopTime();
    void StartTime();
    void ArmySelected();
    void FleetSelected();
    void ArmyIn();
    void FleetIn();
    void SelectArmy();
    void NoEnemyIn();
    void WeControl();
    void IsProvinceSelected();
    void LockScroll();
    void OfferRoyalMarriage();
    void CenterMap();
    void AddMessage();
    void RemoveMessage();
    void OfferAlliance();
    void IsIW();
    void CheckIfWar();
    void TerritorialClaim();
    void FinishBuild();

    // --- the arrow steps, run from the draw pass (tutorial_arrow.cpp) ---
    void InitButtonArrows();
    void InitPosArrows();
    void InitPidArrows();
    // Where a position arrow written for an 800-pixel screen stands on one that wide.
    static int PositionX(int x, int width);

    CList<SPart*>& Steps() { return *this; }
    const CList<SPart*>& Steps() const { return *this; }
    void DeleteArrows();
    void DeleteTutorialWindows();

    SPart* _pCurrentPart = nullptr;
    int _nRemoved = 0;
    CList<int> _Disabled;
    CList<CWindow*> _TutorialWindows;
    CList<CPlayerInfoArrow*> _Arrows;
    CWindow* _pPendingMessage = nullptr;
    int _nScrollCount = 0;
    int _nArmiesProvince = 0;
    bool _bWarPermitted = true;
    bool _bLockScroll = false;

private:
    void Clear();
    // The step's province value, or 0 with a log line when it names none.
    int ProvinceOf(int province);
    void LogRow(const char* what) const;
};

namespace Korva {
class Logging;
}
// The tutorial's log.
Korva::Logging& TutorialLog();

// The tutorial player of a tutorial game; null otherwise.
CQZTutorial* GetTutorial();
// A scroll step of the map or an arrow key in a tutorial game.
void CountTutorialScroll();
