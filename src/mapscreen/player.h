#pragma once

#include "country/country.h"
#include "engine/list.h"
#include "engine/object_id.h"
#include "engine/player_session.h"
#include "engine/stack.h"
#include "engine/timer.h"
#include "infowin/button_handler.h"
#include "mapscreen/map_base.h"
#include "mapscreen/message_handler.h"
#include "report/end_of_year_report.h"
#include "ui/button.h"
#include "ui/drawable.h"
#include "ui/input.h"
#include "ui/sprite.h"

#include <cstdint>
#include <string>

class CChat;
class CChatShowText;
class CConfirmDialog;
class CDevelopment;
class CDivision;
class CFont;
class CInformationWindow;
class CInfoBox;
class CNewListBox;
class CPopupDialog;
class CQZButtonDB;
class CQZConstruction;
class CQZPauseHandler;
class CQZQuestionEvent;
class CQZSelectedUnitList;
class CQZUnitList;
class CRightClickMenu;
class CShowDots;
class CWindow;
enum RCDMType : int;

// The player's actions that wait for a yes in the confirmation dialog.
enum QZConfirmedPlayerAction : int {
    CONFIRM_DISBAND = 0,
};

// The side panel's states: indices into the player's state table.
inline constexpr int kPlayerWindows = 49;
inline constexpr int kStateTopBar = 49;
inline constexpr int kStateSmallFlag = 50;
inline constexpr int kStateTableSize = 52;
inline constexpr int kUnitGroups = 10;
inline constexpr int kProblemIcons = 9;
inline constexpr int kShownProblems = 6;

// The country's current problems, recomputed every day.
class CPlayerProblems {
public:
    CPlayerProblems() = default;
    void CalculateProblems(const CQZCountry& country);
    // A good the factories use and need runs short.
    static bool IsRed(const CQZCountry& country);
    // An owned province risks revolt.
    static bool HasRevlotRisk(const CQZCountry& country);

    bool _bBudget = false;
    bool _bTechnology = false;
    bool _bMobilisation = false;
    bool _bWorldMarket = false;
    bool _bRevoltRisk = false;
    bool _bForcePool = false;
};

// One entry of the side panel's back stack: a header button that returns to a state.
class CStateSelection : public CQZBtn {
public:
    CStateSelection(const char* text, CQZPlayerState state, CQZID id);

    CQZPlayerState _nState;
    CQZID _ID;
};

// The country that the person at this machine plays, and the controller of the main screen: the
// side panel's states and back stack, the top bar and problem icons, the selection, the help
// box and the autosave.
class CQZPlayer : public CQZCountry,
                  public CDrawable,
                  public CQZEndOfYearReport,
                  public CInputable,
                  public CButtonHandler {
public:
    CQZPlayer();
    explicit CQZPlayer(CQZCountryID number);
    ~CQZPlayer() override;

    // The drawable's object answers as the country's: one name, one block.
    const char* GetName() const override { return CQZCountry::GetName(); }
    void SetName(const char* name) { CQZCountry::SetName(name); }
    int ParseFields(CQZParser& parser) override { return CQZCountry::ParseFields(parser); }

    // --- event handling (player_update.cpp) ---
    CQZReturnType Update(CQZEvent* event) override;
    int HandleInput(CQZInputEvent* event) override;
    // --- proposals answered through dialogs (player_eventhandlers.cpp) ---
    CQZReturnType handleDiplomaticEvent(CQZDiplomaticEvent* event) override;
    CQZReturnType handleActivateLeader(CQZActivateLeaderEvent* event) override;
    CQZReturnType handleLeaderKilled(CQZLeaderEvent* event) override;
    CQZReturnType handleExecuteEvent(CQZGameEventEvent* event) override;
    CQZReturnType handleRequestHonorAlliance(CQZHonorAllianceEvent* event) override;
    CQZReturnType handleRequestHonorGuarantee(CQZHonorAllianceEvent* event) override;
    CQZReturnType handleOfferPeace(CQZPeaceOfferEvent* event) override;
    CQZReturnType handleOfferAnnexation(CQZAnnexationEvent* event) override;
    CQZReturnType handleInviteAlliance(CQZCreateAllianceEvent* event) override;
    CQZReturnType handleAskJoinAlliance(CQZAllianceEvent* event) override;
    CQZReturnType handleOfferMilitaryAccess(CQZTwoCountryEvent* event) override;
    void ConsiderCallAllies(CQZCountryID enemy, DynamicID ownSide, DynamicID war,
                            bool attacking) override;

    // --- states (player_states.cpp) ---
    void SwitchState(CQZPlayerState state, bool noHistory);
    void SwitchState(int state, bool noHistory)
    {
        SwitchState(static_cast<CQZPlayerState>(state), noHistory);
    }
    void ResetPrevious();
    void ClearStack();
    CInformationWindow* CurrentWindow() const { return _pWindows[_nState]; }

    // --- map clicks (player_clicks.cpp) ---
    CQZReturnType UpdateRCDM(CQZEvent* event);

    // --- the right-click menu (player_menu.cpp) ---
    // Opens a menu built elsewhere (the year-end report's tables) in place of the open one.
    void InitRCDM(CRightClickMenu* menu, int value, CQZID identity);
    // Carries out a chosen entry on the menu's object, which is looked up anew.
    void PerformRCMD(RCDMType type);

    // --- drawing (player_draw.cpp) ---
    int Draw(CQZDrawType type) override;
    void DrawDeBuffIcons();
    CQZReturnType UpdateDeBuffIcons(CQZEvent* event, CQZReturnType result, bool& switched);
    bool IsDebuffIconAt(const CPoint& point);
    const char* GetDebuffInstantRollover(const CPoint& point);
    const char* GetDebuffDelayedRollover(const CPoint&) { return nullptr; }
    char* GetAlliancesRollover(CQZCountry* a, CQZCountry* b);

    // --- the main screen's services (player_services.cpp and the player's other files) ---
    void HandleButtonPressed(int id) override;
    virtual void SelectUnit(CQZUnit* unit);
    void DeselectUnit(CQZUnit* unit) override;
    void RefreshFogOfWar() override { _bFogDirty = true; }
    void GenerateFogOfWar();
    void SwitchToCorrectUnitState(bool clear);
    bool CanSelectUnit(CQZUnit* unit);
    void SetActionUnit(CQZUnit* unit);
    bool IsOverSideBar(CPoint point);
    bool IsTrulyDragBoxing();
    int GetWhichProvince(CPoint point);
    int GetSelectionAt(int x, int y);
    void BuildRCDM(CPoint& point);
    CQZReturnType QuestionHandler(CQZQuestionEvent* event);
    CQZReturnType HandleKeyPress(CQZEvent* event);
    // A right click on the map while units are selected: a move order or a boarding.
    CQZReturnType HandleUnitShortcuts(CQZEvent* event);
    void SetCursor();
    // --- help texts (player_information.cpp) ---
    void SetHeader(const char* text);
    void SetHelpText();
    void SetHelpWindow(int width, int height);
    void SetHelpShield(CQZCountryID country);
    void SetTextInformationArea(const char* first, const char* second);
    // The province's part of the long help text, starting with a line feed; valid until the
    // next call.
    const char* GetProvinceInformation(CProvince& province, int32_t coding);
    // Appends one block per unit of the list that the player owns.
    void BuildUnitInfoString(CQZUnitList& list, std::string& out);
    static int SortCulturesDivs(const void* a, const void* b);
    // The manpower tooltip's tables, per culture: the divisions that can still be raised and
    // those that exist.
    static constexpr int kCultureSlots = 336;
    static float _vAvailableDivisions[kCultureSlots];
    static int _nCurrentDivisions[kCultureSlots];
    void AddButtons();
    void RemoveAllButtons();
    void PushCurrentMapMode();
    void PopCurrentMapMode();
    // Asks yes or no before the action (player_buttons.cpp).
    void ConfirmAction(QZConfirmedPlayerAction action);
    void PerformConfirmedAction(QZConfirmedPlayerAction action);
    void CheckWinner();
    void AreYouTheWinner();
    CPoint GetNextPopupPosition();
    void AddPopup(CPopupDialog* dialog);
    void RemovePopup(CPopupDialog* dialog);
    // The tutorial's buttons that it forbids; none for the plain player.
    virtual bool IsDisabled(int) const { return false; }

    // --- small operations (player.cpp) ---
    // The diplomacy target; one that no longer exists clears itself.
    CQZCountry* GetDiplomacyTarget();
    void SetDiplomacyTarget(CQZCountry* country)
    {
        _nDiplomacyTarget = country != nullptr ? country->GetNumber() : 0;
    }
    CShowDots* GetShowDots() const;
    void InitSmallFlag();
    void SetShield() {}
    void RefreshIW() {}
    const char* GetInfoText(CProvince&);
    int GetProvincialLimitAlreadyUsed(int) { return 0; }
    // The autosave interval of a setting: -1 never, 0 for a value outside 0 to 4.
    static int AutosaveInterval(int setting);

    CQZButtonDB* _pButtonDB = nullptr;
    int _nBuildProvince = 0;
    CPlayerProblems _Problems;
    CQZBtn* _pProblemIcons[kProblemIcons] = {};
    CSprite* _pSmallTrains = nullptr;
    CSprite* _pSmallForts = nullptr;
    CSprite* _pSmallResources = nullptr;
    CSprite* _pEYRSmallResources = nullptr;
    CSpriteWorld* _pBigResources = nullptr;
    bool _bSwallowNextRelease = false;
    CInfoBox* _pStandings = nullptr;
    bool _bVictoryAnnounced = false;
    bool _bMenuOpenAtSwitch = false;
    CQZID _UsedID = NOID;
    CNewListBox* _pHelpBox = nullptr;
    // What the right-click menu acts on.
    struct CRightClickContext {
        int _nProvince = 0;
        CQZSelectedUnitList* _pSelection = nullptr;
        CQZID _ActionUnit = NOID;
        CQZID _Target = NOID;
        CQZSelectedUnitList* _pUnits = nullptr;
        int _nValue = 0;
    } _RCContext;
    CRightClickMenu* _pRightClickMenu = nullptr;
    CSpriteList _ScreenSprites;
    int _nPopupX = 0;
    int _nPopupY = 0;
    CConfirmDialog* _pConfirm = nullptr;
    // The division that the confirmation disbands, by identity: disbanding may delete it.
    DynamicID _DisbandDivision = NOID;
    CQZPauseHandler* _pPauseHandler = nullptr;
    CChat* _pChat = nullptr;
    CChatShowText* _pChatDisplay = nullptr;
    CWindow* _pHelpWindow = nullptr;
    // The size the help window was made for.
    CPoint _HelpWindowSize;
    CSpriteWorld* _pLoadedMarker = nullptr;
    CList<CStateSelection*> _BackStack;
    // plus, arrow, cash, leadership, manpower.
    CSprite* _pSmallPictures[5] = {};
    // While set, the game clock advances no game time and the pause notice shows.
    bool& _bWindowPause = gClockHolds.windowPause;
    // The country that the diplomacy windows act on, by number: a country freed since is
    // never reached through it.
    CQZCountryID _nDiplomacyTarget = 0;
    // The province that a province window showed last.
    int _nLastShownProvince = 0;
    // Both help texts are cut at kHelpTextLimit bytes.
    static constexpr size_t kHelpTextLimit = 16384;
    std::string _szInstantHelp;
    std::string _szDelayedHelp;
    // The country whose shield shows beside the help text; 0 for none.
    CQZCountryID _nHelpShield = 0;
    CSprite* _pHelpShield = nullptr;
    // The two texts of the information area; empty for none.
    std::string _szInformationArea[2];
    // 0 to 48 the windows; 49 the top bar, 50 the small flag.
    CInformationWindow* _pWindows[kPlayerWindows] = {};
    CSprite* _pTopBar = nullptr;
    CSprite* _pSmallFlag = nullptr;
    bool _bBoxCornersSwapped = false;
    // dip, leadership, manpower, cash, research, prestige.
    CSprite* _pResourceIcons[6] = {};
    CSpriteWorld* _pSelectionMarker = nullptr;
    CQZSelectedUnitList* _pSelection = nullptr;
    // The base edition's open time menu, which clears it when it goes; null for none.
    CDrawable* _pTimeMenu = nullptr;
    CFont* _pTextFont = nullptr;
    CQZPlayerState _nState = CQZPlayerState(0);
    CQZUnit* _pUnitUnderCursor = nullptr;
    int _nProvinceUnderCursor = 0;
    CQZConstruction* _pConstructionUnderCursor = nullptr;
    CStack<CQZMapMode*> _MapModes;
    bool _bFogDirty = false;
    int _nDragX = 0;
    int _nDragY = 0;
    bool _bDragStarted = false;
    // What the deployment window places, by identity: a cancel or a merge frees the object
    // between two events.
    DynamicID _DevelopmentToPlace = NOID;
    DynamicID _DivisionToPlace = NOID;
    CDevelopment* GetDevelopmentToPlace() const;
    CDivision* GetDivisionToPlace() const;
    void SetDevelopmentToPlace(const CDevelopment* development);
    void SetDivisionToPlace(const CDivision* division);
    CList<DynamicID> _UnitGroups[kUnitGroups];
    int _nLastGroup = -1;
    // naval at sea, land, naval in port.
    CSpriteWorld* _pSelectMarkers[3] = {};
    CSpriteWorld* _pCounterMarker = nullptr;
    CSprite* _pHeader = nullptr;
    // The extras' pictures, one frame each. It covers the map only where it was placed, and
    // every state switch parks it off screen.
    CSprite* _pExtraPicture = nullptr;
    static constexpr int kParked = -1000;
    char _szHeader[256] = {};
    bool _bAutosaveNotice = false;
    int _nAutosaveCountdown = -1;
    // The tutorial's part that the main-screen buttons write: the last one pressed down and
    // how many presses there were.
    int _nLastPressedButton = -1;
    int _nButtonPresses = 0;
    // Where the help box was last painted, and its size.
    int _nHelpX = 0;
    int _nHelpY = 0;
    int _nHelpWidth = 0;
    int _nHelpHeight = 0;

private:
    void Construct();
    // Update's steps; Update itself only decides what the list of countries is told.
    CQZReturnType UpdateAll(CQZEvent* event);
    // The autosave step of the month event.
    void Autosave();
    CQZReturnType LeftRelease(CQZEvent* event, CQZReturnType result);
    CQZReturnType OwnUnitClick(CQZUnit* unit);
    void FinishDragBox(CPoint p);
    // Offers the event to the back stack; true when an entry was pressed.
    bool UpdateBackStack(CQZEvent* event, CQZReturnType& result);
    void DrawTop();
    void DrawHelp();
    void DrawSidePanel();
    void DrawSelection();
    void DrawTransported();
    void DrawNotices();
    // The help texts of what lies on the map under the pointer, by its pick code.
    void MapHelpText(int pick, int x, int y);
};

// The local player; null while no game runs.
extern CQZPlayer* gpPlayer;
