/*
 * Builds and tears down the local player's screen. The player is a country and a drawable at once;
 * Construct, shared by both constructors, creates its pictures, one window per state and the
 * button links, and registers it with the interface, the display list and the global pointers
 * other code uses. The order inside Construct matters, because later steps read what earlier ones
 * made. Calls from outside arrive through small free functions that find the player in gpPlayer.
 * The destructor frees what Construct allocated and withdraws the registrations.
 */
#include "mapscreen/player.h"

#include "engine/global.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "events/event_holders.h"
#include "frontend/chat.h"
#include "infowin/alliance_window.h"
#include "infowin/battle_windows.h"
#include "infowin/budget_window.h"
#include "infowin/colony_stop_window.h"
#include "infowin/convoy_window.h"
#include "infowin/country_window.h"
#include "infowin/development_window.h"
#include "infowin/diplomacy_window.h"
#include "infowin/division_window.h"
#include "infowin/factory_info_window.h"
#include "infowin/factory_list_window.h"
#include "infowin/forces_windows.h"
#include "infowin/information_window.h"
#include "infowin/leader_window.h"
#include "infowin/multi_unit_window.h"
#include "infowin/negotiations_window.h"
#include "infowin/new_factory_window.h"
#include "infowin/parties_window.h"
#include "infowin/peace_window.h"
#include "infowin/politic_window.h"
#include "infowin/pop_info_window.h"
#include "infowin/pop_list_window.h"
#include "infowin/population_window.h"
#include "infowin/production_window.h"
#include "infowin/province_windows.h"
#include "infowin/rankings_window.h"
#include "infowin/reform_windows.h"
#include "infowin/reorg_window.h"
#include "infowin/send_force_window.h"
#include "infowin/share_research_window.h"
#include "infowin/state_windows.h"
#include "infowin/stockpile_window.h"
#include "infowin/tech_area_window.h"
#include "infowin/technology_window.h"
#include "infowin/unit_window.h"
#include "infowin/vassal_window.h"
#include "infowin/world_market_window.h"
#include "mapscreen/game_map.h"
#include "mapscreen/objective_boxes.h"
#include "mapscreen/pause.h"
#include "mapscreen/price_icons.h"
#include "mapscreen/right_click_menu.h"
#include "military/development.h"
#include "military/unit_list.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "ui/button_db.h"
#include "ui/confirm_dialog.h"
#include "ui/display_list.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "ui/loading_bar.h"
#include "ui/new_list_box.h"
#include "ui/palette.h"
#include "ui/screen_parts.h"
#include "ui/window.h"

// Set by Construct and cleared by the destructor. It is null while no player exists, which is why
// the hook functions below test it first.
CQZPlayer* gpPlayer = nullptr;

namespace {

// The windows of the state table in the order they are built.
constexpr int kWindowOrder[kPlayerWindows] = {0,  2,  10, 9,  8,  11, 3,  4,  5,  6,  7,  1,  21,
                                              20, 32, 23, 22, 28, 27, 29, 30, 31, 36, 37, 12, 13,
                                              14, 17, 16, 15, 24, 25, 18, 33, 34, 35, 26, 38, 39,
                                              40, 42, 41, 43, 44, 45, 46, 47, 19, 48};

// The main-screen buttons the player handles, in the order it takes them.
constexpr int kHandledButtons[] = {0, 1, 2, 24, 23, 22, 20, 21, 17, 19, 3, 4, 27};
// Hot-key codes, not button numbers, although 17 and 19 also occur as button numbers in the list
// above.
constexpr int kEndKey = 17;
constexpr int kPauseKey = 19;

// The player's drawing passes: priority and draw type, in the order they are registered.
struct SRegistration {
    int priority;
    CQZDrawType type;
};
// The player enters the display list six times, once for each draw type from 0 to 5, so its parts
// can lie between other drawables.
constexpr SRegistration kRegistrations[] = {{1250, 0}, {400, 3},  {2202, 2},
                                            {9000, 5}, {2400, 4}, {500, 6}};
// Puts the dots between the player's own passes at 1250 and 2202.
constexpr int kDotsPriority = 2152;

// The window of a state; a state without a window of its own gets the plain one.
CInformationWindow* NewWindow(int state, CQZPlayer* player)
{
    // The caller owns the window. A new state needs a case here and an entry in kWindowOrder;
    // without the entry its slot in _pWindows is not filled by Construct.
    switch (state) {
    case 2:
        return new CDiplomacyWindow(player);
    case 3:
        return new CLandBattleWindow(player);
    case 4:
        return new CNavalBattleWindow(player);
    case 1:
        return new CSeaWindow(player);
    case 5:
        return new CHProvinceWindow(player);
    case 6:
        return new CNeutralProvinceWindow(player);
    case 7:
        return new CEnemyProvinceWindow(player);
    case 8:
        return new CUnitWindow(player);
    case 9:
        return new CMultiUnitWindow(player);
    case 10:
        return new CReorgWindow(player);
    case 11:
        return new CLeaderWindow(player);
    case 12:
        return new CStateListWindow(player);
    case 13:
        return new CStateInfoWindow(player);
    case 14:
        return new CFactoryListWindow(player);
    case 16:
        return new CFactoryInfoWindow(player);
    case 17:
        return new CNewFactoryWindow(player);
    case 18:
        return new CWorldMarketWindow(player);
    case 19:
        return new CStockpileWindow(player);
    case 21:
        return new CProductionWindow(player);
    case 20:
        return new CConvoyWindow(player);
    case 22:
        return new CSendForceWindow(player);
    case 26:
        return new CMilitaryWindow(player);
    case 27:
        return new CRecruitOverviewWindow(player);
    case 28:
        return new CReservesWindow(player);
    case 29:
        return new CLandDevelopmentWindow(player);
    case 30:
        return new CNavyDevelopmentWindow(player);
    case 31:
        return new CDeploymentWindow(player);
    case 32:
        return new CCountryWindow(player);
    case 33:
        return new CBudgetWindow(player);
    case 34:
        return new CPoliticWindow(player);
    case 38:
        return new CRankingsWindow(player);
    case 41:
        return new CAllianceWindow(player);
    case 42:
        return new CColonyStopWindow(player);
    case 43:
        return new CNegotiationsWindow(player);
    case 44:
        return new CPeaceWindow(player);
    case 45:
        return new CPartiesWindow(player);
    case 46:
        return new CPoliticalReformsWindow(player);
    case 47:
        return new CSocialReformsWindow(player);
    case 48:
        return new CVassalWindow(player);
    case 15:
        return new CPopulationWindow(player);
    case 23:
        return new CTechnologyWindow(player);
    case 24:
        return new CTechAreaWindow(player);
    case 25:
        return new CTechInfoWindow(player);
    case 35:
        return new CPopulationOverviewWindow(player);
    case 36:
        return new CDivisionWindow(player);
    case 37:
        return new CShareResearchWindow(player);
    case 39:
        return new CPopListWindow(player);
    case 40:
        return new CPopInfoWindow(player);
    // Of the states in kWindowOrder only 0 ends here, as 1 to 48 each have a case above.
    default:
        return new CInformationWindow(player);
    }
}

// A plain function, so that it fits the hook in gEventHolders. The player is looked up at each
// call, and without one the event counts as not handled.
CQZReturnType OfferWinner(CQZEvent* event)
{
    return gpPlayer != nullptr ? gpPlayer->Update(event) : kNotHandled;
}

CQZReturnType OfferMenu(CQZEvent* event)
{
    return gpPlayer != nullptr ? gpPlayer->UpdateRCDM(event) : kNotHandled;
}

// The pointer itself is the open state: the menu exists only while _pRightClickMenu is set, and
// Construct starts it at null.
bool MenuOpen()
{
    return gpPlayer != nullptr && gpPlayer->_pRightClickMenu != nullptr;
}

CSprite* Picture(const char* file, int frames = 1)
{
    auto* sprite = new CSprite(file);
    // A single-frame picture keeps the frame count its constructor gave it.
    if (frames > 1)
        sprite->SetTotalFrames(frames);
    return sprite;
}

CSpriteWorld* WorldPicture(const char* file, int frames, int ticksPerFrame)
{
    auto* sprite = new CSpriteWorld(file);
    sprite->SetTotalFrames(frames);
    sprite->_nTickCount = 0;
    sprite->_nTicksPerFrame = ticksPerFrame;
    sprite->_bFinished = false;
    return sprite;
}

// Takes the pointer by reference so that it can be nulled, which makes a second Free of the same
// member do nothing. Null is accepted, since deleting it has no effect.
template <class T>
void Free(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

} // namespace

// The player keeps an ID instead of a pointer and looks the object up at each call, so it holds no
// address that could outlive the object. An object of another type comes back as null from the
// cast, so callers must test the result.
CDevelopment* CQZPlayer::GetDevelopmentToPlace() const
{
    return dynamic_cast<CDevelopment*>(CQZDynamicObject::GetObjectFromID(_DevelopmentToPlace));
}

CDivision* CQZPlayer::GetDivisionToPlace() const
{
    return dynamic_cast<CDivision*>(CQZDynamicObject::GetObjectFromID(_DivisionToPlace));
}

// Null is the way to clear the choice; it is stored as NOID.
void CQZPlayer::SetDevelopmentToPlace(const CDevelopment* development)
{
    _DevelopmentToPlace = development != nullptr ? development->GetID() : NOID;
}

void CQZPlayer::SetDivisionToPlace(const CDivision* division)
{
    _DivisionToPlace = division != nullptr ? division->GetID() : NOID;
}

// Maps the setting to the start value of _nAutosaveCountdown: setting 3 gives 5, setting 4 gives
// 10. Setting 0 gives -1, which is distinct from the 0 returned for a value outside 0 to 4.
int CQZPlayer::AutosaveInterval(int setting)
{
    switch (setting) {
    case 0:
        return -1;
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 5;
    case 4:
        return 10;
    default:
        return 0;
    }
}

CQZPlayer::CQZPlayer() : CDrawable("")
{
    Construct();
}

// The country base is complete before Construct runs, which calls GetNumber for the dots and the
// map colours.
CQZPlayer::CQZPlayer(CQZCountryID number) : CQZCountry(number), CDrawable("")
{
    Construct();
}

void CQZPlayer::Construct()
{
    _UsedID = NOID;
    _RCContext._ActionUnit = NOID;
    _RCContext._Target = NOID;

    // The handler only stores its owner here and asks for the button database when it needs a
    // button, so it can be made before _pButtonDB.
    _pPauseHandler = new CQZPauseHandler(this);
    // From here on other code can reach the player although most members are still to be filled,
    // so anything called further down must not count on them. gClockHolds.player follows gpPlayer
    // and is cleared together with it.
    gpPlayer = this;
    gClockHolds.player = true;
    gpLocalCountry = this;
    _pStandings = nullptr;
    _bBoxCornersSwapped = false;

    _pButtonDB = new CQZButtonDB("db\\buttons.txt");

    // The interface holds the dots, but the player creates and frees them. Dots still there are
    // replaced, because theirs may be another country's number.
    if (gpInterface != nullptr) {
        delete gpInterface->_pShowDots;
        gpInterface->_pShowDots = new CShowDots(GetNumber());
    }

    _pSelectionMarker = WorldPicture("gfx\\interface\\statusbarselect.bmp", 9, 15);
    _pSelection = new CQZSelectedUnitList();
    _RCContext._pUnits = new CQZSelectedUnitList();
    // The flag and the count of window holds are reset together, so that no hold from an earlier
    // player keeps the clock stopped.
    _bWindowPause = false;
    gClockHolds.windowHolds = 0;
    _bVictoryAnnounced = false;
    _bSwallowNextRelease = false;

    _pTopBar = Picture("gfx\\interface\\topbar.bmp");

    CPalette* selectPalette = CPalette::FindPalette("select_new.bmp");
    // The markers share one palette, which is looked up once and is not freed by the destructor.
    for (CSpriteWorld*& marker : _pSelectMarkers) {
        marker = new CSpriteWorld("gfx\\interface\\select_new.bmp");
        marker->SetTotalFrames(11);
        marker->SetFrame(0);
        marker->_bStopAtEnd = true;
        marker->SetLocalPalette(selectPalette);
    }
    _pCounterMarker = WorldPicture("gfx\\interface\\select_counter.bmp", 14, 6);

    if (gpDisplayList != nullptr) {
        for (const SRegistration& r : kRegistrations)
            gpDisplayList->Add(this, r.priority, r.type);
        // Registered after the interface's dots were replaced above, so the list gets the new
        // object.
        if (CShowDots* dots = GetShowDots())
            gpDisplayList->Add(dots, kDotsPriority, 0);
    }

    _szHeader[0] = '\0';
    if (gpInterface != nullptr)
        gpInterface->AddInputable(this);
    CQZEndOfYearReport::_pCountry = this;

    _bDragStarted = false;
    _nLastGroup = -1;
    _szInstantHelp.clear();
    _szDelayedHelp.clear();
    _nBuildProvince = 0;
    // Borrowed from the font database: the destructor does not free it, and it stays null when
    // there is no database.
    _pTextFont = gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp") : nullptr;

    CGameMap::SetColorCoding(GetNumber(), 1);

    _nState = CQZPlayerState(0);
    // Each slot of _pWindows is filled once; a state listed twice would leak its first window. The
    // window constructors receive a player whose header, resource pictures and help box are not
    // made yet, so they can use only what was built above.
    for (int state : kWindowOrder)
        _pWindows[state] = NewWindow(state, this);

    for (int id : kHandledButtons) {
        CQZInterfaceBaseBtn* button = _pButtonDB->GetButton(id);
        // A button missing from the database is skipped, and the others are still linked.
        if (button == nullptr)
            continue;
        // Makes the player the receiver for this button; the hot keys below go only to button 1
        // and the pause button.
        button->_pHandler = this;
        if (id == 1)
            button->_nHotKey = kEndKey;
        if (id == kPauseButton) {
            button->_bRectangleHit = true;
            button->_nHotKey = kPauseKey;
        }
    }

    _pConfirm = nullptr;
    _DevelopmentToPlace = NOID;
    _DivisionToPlace = NOID;
    // The player's own country is the first target, so a target is set before one is chosen.
    SetDiplomacyTarget(this);
    _pHelpWindow = nullptr;

    // The chat display is made only when a connection already exists at this moment.
    if (CNetwork::pDP != nullptr && CNetwork::pDP->_bConnected)
        _pChatDisplay = new CChatShowText();

    _pLoadedMarker = new CSpriteWorld("gfx\\interface\\loaded_inf.bmp");
    // Left without a bitmap here; InitSmallFlag gives it the flag and its animation values.
    _pSmallFlag = new CSprite();
    _pHeader = Picture("gfx\\interface\\header.bmp", 4);
    _pHeader->SetFrame(0);
    _pExtraPicture = Picture("gfx\\interface\\attachments.bmp", 16);
    _pExtraPicture->MoveTo(kParked, kParked);

    CPalette* resourcePalette = CPalette::FindPalette("small_resources_palette.bmp");
    // Both resource sheets use the same palette and 49 frames, so one frame number can serve
    // either of them.
    _pSmallResources = Picture("gfx\\interface\\small_resources.bmp", 49);
    _pSmallResources->SetLocalPalette(resourcePalette);
    _pSmallResources->_bRectangleHit = true;
    _pEYRSmallResources = Picture("gfx\\interface\\eyr\\eyr_small_resources.bmp", 49);
    _pEYRSmallResources->SetLocalPalette(resourcePalette);
    _pEYRSmallResources->_bRectangleHit = true;
    _pSmallForts = Picture("gfx\\interface\\eyr\\small_forts.bmp", 7);
    _pSmallTrains = Picture("gfx\\interface\\eyr\\small_trains.bmp", 7);
    _pBigResources = new CSpriteWorld("gfx\\interface\\big_resources.bmp");
    _pBigResources->SetTotalFrames(49);
    _pBigResources->_bRectangleHit = true;

    // The widths below depend on this order: index 0 is the separator, 2 cash, 3 leadership and 4
    // manpower. The arrow at 1 passes on no width.
    const char* small[5] = {"gfx\\interface\\plus.bmp", "gfx\\interface\\arrow.bmp",
                            "gfx\\interface\\cash.bmp", "gfx\\interface\\leadership.bmp",
                            "gfx\\interface\\manpower.bmp"};
    for (int i = 0; i < 5; ++i)
        _pSmallPictures[i] = Picture(small[i]);
    // Widths are read from the loaded pictures, so the price icons follow the artwork; this has to
    // come after the pictures are created.
    CPriceIcons::SetWidth(CPriceIcons::kGoods, _pSmallResources->GetWidth());
    CPriceIcons::SetWidth(CPriceIcons::kSeparator, _pSmallPictures[0]->GetWidth());
    CPriceIcons::SetWidth(CPriceIcons::kCash, _pSmallPictures[2]->GetWidth());
    CPriceIcons::SetWidth(CPriceIcons::kLeadership, _pSmallPictures[3]->GetWidth());
    CPriceIcons::SetWidth(CPriceIcons::kManpower, _pSmallPictures[4]->GetWidth());
    const char* icons[6] = {
        "gfx\\interface\\dip.bmp",           "gfx\\interface\\leadership_icon.bmp",
        "gfx\\interface\\manpower_icon.bmp", "gfx\\interface\\cash_icon.bmp",
        "gfx\\interface\\research_icon.bmp", "gfx\\interface\\prestige_icon.bmp"};
    for (int i = 0; i < 6; ++i)
        _pResourceIcons[i] = Picture(icons[i]);
    for (CSprite* icon : _pResourceIcons)
        icon->_bRectangleHit = true;

    _pRightClickMenu = nullptr;
    _pHelpBox = new CNewListBox(300, 560, ListBoxType(2), 0);
    _RCContext._pSelection = nullptr;
    _bAutosaveNotice = false;

    // Missing settings are treated as setting 0, which gives -1.
    _nAutosaveCountdown =
        AutosaveInterval(gpSettings != nullptr ? gpSettings->GetRecord().autosave : 0);

    for (CQZBtn*& icon : _pProblemIcons) {
        icon = new CQZBtn("gfx\\interface\\strip.bmp", 0, char(255));
        icon->SetTotalFrames(6);
    }

    // The hooks are set last, when the members that Update and UpdateRCDM may need have been
    // created.
    gEventHolders.player = OfferWinner;
    gEventHolders.openEndBox = OpenEndBox;
    gScreenParts.rightClickMenu = OfferMenu;
    gScreenParts.rightClickMenuOpen = MenuOpen;
}

CQZPlayer::~CQZPlayer()
{
    // leadership, manpower, cash, research, prestige, dip.
    for (int i : {1, 2, 3, 4, 5, 0})
        Free(_pResourceIcons[i]);
    Free(_pHeader);
    Free(_pExtraPicture);
    Free(_pSmallResources);
    Free(_pEYRSmallResources);
    Free(_pSmallForts);
    Free(_pSmallTrains);
    Free(_pCounterMarker);
    Free(_pRightClickMenu);
    Free(_pSmallFlag);

    // Input and drawing are withdrawn before the windows, selection lists and buttons go, so
    // neither list keeps a pointer to the dying player.
    if (gpInterface != nullptr)
        gpInterface->RemoveInputable(this);
    if (gpDisplayList != nullptr) {
        gpDisplayList->RemoveThis(this);
        // The dots have to leave the display list before the Free below deletes them; afterwards
        // GetShowDots returns null and could no longer name them.
        if (CShowDots* dots = GetShowDots())
            gpDisplayList->RemoveThis(dots);
    }
    // Free also nulls the interface's pointer, so the delete in a later Construct does not hit the
    // same dots twice.
    if (gpInterface != nullptr)
        Free(gpInterface->_pShowDots);

    // The player owns these sprites. Each one is unlinked before it is deleted, so the list holds
    // no dead pointer while a sprite's destructor runs.
    while (!_ScreenSprites.IsEmpty()) {
        CDrawable* first = *_ScreenSprites.Head();
        _ScreenSprites.RemoveHead();
        delete first;
    }

    Free(_pHelpBox);
    Free(_pLoadedMarker);
    DeleteAll(_BackStack);
    for (CSprite*& picture : _pSmallPictures)
        Free(picture);
    // The handler's destructor also releases the pause hold on the clock.
    Free(_pPauseHandler);
    Free(_pHelpWindow);
    Free(_pHelpShield);

    // The windows go while the selection, the map modes and the button database still exist, so
    // their destructors can still reach these through the player.
    for (CInformationWindow*& window : _pWindows)
        Free(window);
    Free(_RCContext._pUnits);
    Free(_pSelectionMarker);
    Free(_pSelection);
    Free(_pBigResources);
    Free(_pTopBar);

    DeleteAll(_MapModes);
    for (CSpriteWorld*& marker : _pSelectMarkers)
        Free(marker);

    Free(_pConfirm);
    Free(_pButtonDB);
    Free(_pChat);
    Free(_pChatDisplay);

    // The globals are cleared only if they still point here. If a second player was constructed
    // before this one is deleted, gpPlayer names the second and must stay, together with its hold
    // on the clock.
    if (gpPlayer == this) {
        gpPlayer = nullptr;
        gClockHolds.player = false;
    }
    if (gpLocalCountry == this)
        gpLocalCountry = nullptr;
    if (CQZEndOfYearReport::_pCountry == this)
        CQZEndOfYearReport::_pCountry = nullptr;
    // A hook is withdrawn only while it still holds the function that Construct stored; one
    // replaced since then is left alone.
    if (gEventHolders.player == OfferWinner)
        gEventHolders.player = nullptr;
    if (gEventHolders.openEndBox == OpenEndBox)
        gEventHolders.openEndBox = nullptr;
    if (gScreenParts.rightClickMenu == OfferMenu)
        gScreenParts.rightClickMenu = nullptr;
    if (gScreenParts.rightClickMenuOpen == MenuOpen)
        gScreenParts.rightClickMenuOpen = nullptr;
    for (CQZBtn*& icon : _pProblemIcons)
        Free(icon);
}

CShowDots* CQZPlayer::GetShowDots() const
{
    return gpInterface != nullptr ? gpInterface->_pShowDots : nullptr;
}

// Needs the country number to be final, because the flag's file name comes from it. It may be
// called again after a change of country; the tick count then starts over.
void CQZPlayer::InitSmallFlag()
{
    if (_pSmallFlag == nullptr)
        return;
    _pSmallFlag->SetBitmap(GetFlagName(GetNumber()));
    _pSmallFlag->SetTotalFrames(kFlagFrames);
    _pSmallFlag->_nTickCount = 0;
    _pSmallFlag->_nTicksPerFrame = 10;
    _pSmallFlag->_bFinished = false;
    _pSmallFlag->_nScale = 1;
}

// Country 0 is not accepted as a target, and the last valid number is kCountryCount - 1. A number
// out of range or an empty slot returns null and also resets the stored target to 0, so later
// calls keep returning null until a new target is set.
CQZCountry* CQZPlayer::GetDiplomacyTarget()
{
    CQZCountry* target = _nDiplomacyTarget > 0 && _nDiplomacyTarget < kCountryCount
                             ? CQZCountry::_pCountry[_nDiplomacyTarget]
                             : nullptr;
    if (target == nullptr)
        _nDiplomacyTarget = 0;
    return target;
}

// The text is empty whichever province is passed. The buffer is static, so the pointer stays valid
// after the call and must not be freed.
const char* CQZPlayer::GetInfoText(CProvince&)
{
    static char text[256];
    text[0] = '\0';
    return text;
}
