/*
 * Builds, saves, replaces and tears down one game session. The constructor runs Init, which makes
 * the servers, reads the scenario through Load and then adds what needs the loaded world; Cleanup
 * undoes this. Save and load requests are only flags on the session until PollSaveLoad carries
 * them out, and a load rebuilds the same object in place, so gpGame stays valid across it. Much of
 * the state lives in globals (gGlobal, gpServer, gpClient, gpGameQ), so Cleanup must come between
 * two builds. The rest computes the data checksum and answers questions about the session.
 */
#include "engine/game.h"

#include "ai/ai.h"
#include "country/country.h"
#include "engine/cycle_counter.h"
#include "engine/file.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/log.h"
#include "engine/object_list.h"
#include "engine/player_session.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/settings.h"
#include "engine/text_copy.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "history/game_event_server.h"
#include "military/combat.h"
#include "military/servers.h"
#include "military/war.h"
#include "net/client.h"
#include "net/network.h"
#include "platform/support/large_pages.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/parser.h"
#include "script/scenario_info.h"
#include "script/saved_extras.h"
#include "world/investment_server.h"
#include "world/map_province.h"
#include "world/owner_area.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/reform.h"
#include "world/technology.h"
#include "world/world_market.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

CQZGame* gpGame = nullptr;
CQZObjectList* gpGameQ = nullptr;
bool CQZGame::_inGame = false;
// Init on the host writes this year over the one in the end date; the value must fit 16 bits.
int32_t CQZGame::_nEndYear = 1936;
CQZVersion CQZGame::_Version;

namespace {

// The list pointer is nulled before the game is deleted because deleting a built game runs
// Cleanup, which deletes gpGameQ as well; a pointer left standing would be freed twice.
const CResetRegistration kResetGame(ResetStage::kObjects, "game", [] {
    delete gpGameQ;
    gpGameQ = nullptr;
    delete gpGame;
    gpGame = nullptr;
    CQZGame::_inGame = false;
});

// The data files whose checksums make up the data version.
const char* const kVersionFiles[] = {"db\\province.csv",
                                     "db\\country.csv",
                                     "db\\revolt.txt",
                                     "db\\reform_effects.csv",
                                     "db\\reforms.csv",
                                     "db\\topology.csv",
                                     "db\\vegetation.csv",
                                     "db\\economy\\factory-input.txt",
                                     "db\\economy\\factory-output.txt",
                                     "db\\economy\\factory-construction.txt",
                                     "db\\economy\\factory-time.txt",
                                     "db\\economy\\life-need.txt",
                                     "db\\economy\\everyday-need.txt",
                                     "db\\economy\\luxury-need.txt",
                                     "db\\economy\\misc.txt",
                                     "db\\economy\\projects-cost.txt",
                                     "db\\economy\\projects-time.txt",
                                     "db\\economy\\conversion-costs.txt",
                                     "db\\economy\\resource-prices.txt",
                                     "db\\leaders\\personality_effects.csv",
                                     "db\\leaders\\background_effects.csv",
                                     "db\\tech\\army_tech.txt",
                                     "db\\tech\\navy_tech.txt",
                                     "db\\tech\\commerce_tech.txt",
                                     "db\\tech\\culture_tech.txt",
                                     "db\\tech\\industry_tech.txt",
                                     "db\\tech\\army_inventions.txt",
                                     "db\\tech\\navy_inventions.txt",
                                     "db\\tech\\commerce_inventions.txt",
                                     "db\\tech\\culture_inventions.txt",
                                     "db\\tech\\industry_inventions.txt",
                                     "db\\units\\artillery.txt",
                                     "db\\units\\barrel.txt",
                                     "db\\units\\battleship.txt",
                                     "db\\units\\cavalry.txt",
                                     "db\\units\\clipper_transport.txt",
                                     "db\\units\\commerce_raider.txt",
                                     "db\\units\\corvette.txt",
                                     "db\\units\\cruiser.txt",
                                     "db\\units\\cuirassier.txt",
                                     "db\\units\\destroyer.txt",
                                     "db\\units\\dragoon.txt",
                                     "db\\units\\dreadnought.txt",
                                     "db\\units\\engineer.txt",
                                     "db\\units\\frigate.txt",
                                     "db\\units\\guard.txt",
                                     "db\\units\\modern_cruiser.txt",
                                     "db\\units\\hq.txt",
                                     "db\\units\\hussar.txt",
                                     "db\\units\\infantry.txt",
                                     "db\\units\\ironclad.txt",
                                     "db\\units\\irregular.txt",
                                     "db\\units\\manowar.txt",
                                     "db\\units\\minelayer.txt",
                                     "db\\units\\minesweeper.txt",
                                     "db\\units\\monitor.txt",
                                     "db\\units\\none.txt",
                                     "db\\units\\regular.txt",
                                     "db\\units\\steamer_transport.txt",
                                     "db\\units\\submarine.txt",
                                     "db\\units\\torpedo_boat.txt"};
// Stops the build when the list changes without this count. Any change to the list can also change
// the data checksum, so machines that are to agree need the same list.
static_assert(std::size(kVersionFiles) == 61);

// The party files of the folder, sorted by name so that every machine reads them alike.
std::vector<std::string> PartyFiles()
{
    // The folder is opened with an error code, so a missing one gives an empty list instead of an
    // exception. The order is by character code, not alphabet: "B.csv" comes before "a.csv".
    std::vector<std::string> names;
    std::error_code error;
    const std::string folder = GetFixedFileName("db/parties");
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error))
            continue;
        const std::string name = entry.path().filename().string();
        // Needs at least one character before the extension: "a.csv" has 5 and is compared from
        // offset 1, while a file named just ".csv" is passed over. Upper-case extensions count
        // too.
        if (name.size() > 4 && stricmp(name.c_str() + name.size() - 4, ".csv") == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The format must hold exactly one %s. Lines are cut to 599 characters.
void Log(const char* format, const char* text)
{
    char line[600];
    std::snprintf(line, sizeof line, format, text);
    history(line);
}

} // namespace

CQZGame::CQZGame(const char* file, int value) : _nFrontEndValue(value)
{
    // Taken before Init so that the value is in place while the world is built; without settings
    // the field keeps its initial 2.
    if (gpSettings != nullptr)
        _nDifficulty = gpSettings->GetRecord().difficulty;
    CopyText(_szFileName, sizeof _szFileName, file != nullptr ? file : "");
    Init();
}

// Once a game exists its own copy wins, so a later change of the settings does not show here. With
// neither game nor settings the answer is 2, the same as the field's initial value.
int CQZGame::GetDifficulty()
{
    if (gpGame != nullptr)
        return gpGame->_nDifficulty;
    return gpSettings != nullptr ? gpSettings->GetRecord().difficulty : 2;
}

CQZGame::~CQZGame()
{
    // Only Init sets the flag and Cleanup clears it, so a default-made session tears nothing down
    // and the globals of another game are left alone.
    if (m_bBuilt)
        Cleanup();
}

CLScript* CQZGame::GetScript() const
{
    // Makes a new object on each call and keeps no pointer to it.
    return new CLSList;
}

CQZReturnType CQZGame::Update(CQZEvent* event)
{
    if (event->GetType() == CQZEVT_GAME_END) {
        _isEnded = true;
    } else if (event->GetType() == CQZEVT_GAME_STARTED) {
        _isStarted = true;
        // The world is read: most of what the day will walk is in place now.
        AskForLargePages();
    }
    return kNotHandled;
}

// Works in a fixed order: flags and identity counters, servers, reforms and map provinces, the
// scenario, then the steps that work on loaded data. Most servers are assigned without deleting an
// old one, so a built game must go through Cleanup first, as ReLoad does.
int CQZGame::Init()
{
    m_bBuilt = true;
    gGlobal.InitFlags();
    // A new game starts without cheats, with or without a console to have set them.
    gSessionCheats = SSessionCheats();
    GameView().GameBuildStarted();
    _isInitialising = true;
    CIdentity::TotalInit(NOID, CNetwork::GetLocalPlayer());
    // Pops and RGOs read without an identity are numbered from here, alike on every machine:
    // whatever headers the front end listed (the host's lists every file) must not shift them.
    // A saved game's header sets both again as it is read.
    CPop::_PopID = 1;
    CProvince::_rgo_index = 0;
    CTechnology::Init();
    GameView().LoadingStarted();
    GameView().LoadingStep(12, "INIT_PROVINCES");
    GameView().SoundtrackTickle();

    _isEnded = false;
    _isStarted = false;
    GameView().GamePaletteSet();
    CQZCountry::InitCountryArray();
    CQZCountry::InitCountryArray();
    gpServer = new CQZServer;
    delete gpClient;
    gpClient = new CQZClient;

    gGlobal._pCombatServer = new CQZCombatServer;
    gGlobal._pUnitServer = new CQZUnitServer;
    gGlobal._pInvestmentServer = new CQZInvestmentServer;
    delete gGlobal._pWorldMarket;
    gGlobal._pWorldMarket = new CWorldMarket;
    gGlobal._pLeaderServer = new CQZLeaderServer;
    gGlobal._pGameEventServer = new CQZGameEventServer;
    gGlobal._pDiplomacyServer = new CQZDiplomacyServer;
    GameView().SoundtrackTickle();

    GameView().GameConsoleMade();
    gGlobal.ParseReformFile("db\\reforms.csv");
    CGameMapProvince::InitProvinces();
    GameView().LoadingStep(15, "INIT_SCENARIO");

    CCycleCounter stopwatch;
    stopwatch.Start();
    Load(_szFileName);
    stopwatch.Stop();

    gGlobal.InitModifiers();
    CQZDipRelation::SetFlags();
    // Only the deciding machine sets the end. Just the year is replaced: with _nEndYear at 1936
    // the month and day of the end date stay as they were. When the event scheduled here arrives,
    // Update sets _isEnded.
    if (CNetwork::IsHost()) {
        gGlobal._EndDate.year = static_cast<int16_t>(_nEndYear);
        ScheduleLocalEvent(new CQZGenericEvent(CQZEVT_GAME_END, ALLID), gGlobal._EndDate);
    }
    GameView().GameMapShown();
    // Asked after the load, so a rebel country that came with the file is kept and one is made
    // only for an empty slot.
    if (CQZCountry::_pCountry[kRebelCountry] == nullptr)
        CQZCountry::ConstructCountry(kRebelCountry);

    for (const std::string& name : PartyFiles()) {
        const std::string path = "db/parties/" + name;
        gGlobal.ParsePartyFile(path.c_str());
    }
    CQZOwnerArea::InitAllOwnerAreas();
    // Stops at the first locally controlled country; without one the map is not refreshed.
    for (int country = 0; country < kCountryCount; ++country) {
        if (gCountryControl[country] == kControlLocal) {
            GameView().GameMapRefresh(country);
            break;
        }
    }

    // A connected game posts no start event here, so _isStarted stays false until one reaches
    // Update from elsewhere.
    if (CNetwork::IsConnected()) {
        CNetwork::EnableCheckForPlayers();
    } else {
        PostLocalEvent(new CQZGenericEvent(CQZEVT_GAME_STARTED, ALLID));
        CNetwork::DisableCheckForPlayers();
    }
    GameView().LoadingStep(95, "INIT_SCRIPT");
    GameView().LoadingEnded();

    // A tutorial posts the timer event itself, since it shows no start box; every other game gets
    // the box and posts no such event here.
    if (IsTutorial()) {
        PostLocalEvent(new CQZGenericEvent(CQZEVT_START_GAME_TIMER, ALLID));
    } else {
        // Zero doubles as "none found yet" and ends the search once it changes, so the box is
        // given 0 when no country is controlled locally.
        int32_t local = 0;
        for (int country = 0; country < kCountryCount && local == 0; ++country) {
            if (gCountryControl[country] == kControlLocal)
                local = country;
        }
        GameView().GameStartBox(local);
    }
    // Set this late so that InGame answers false while the world is only half built.
    _inGame = true;
    CQZCombat::InitCombat();
    return 1;
}

int CQZGame::Load(const char* file)
{
    GameView().GameMessageLogMade();
    // The list is replaced before parsing, so the parser never meets objects of an earlier load in
    // it.
    delete gpGameQ;
    gpGameQ = new CQZObjectList;
    CQZParser parser(file, "r");
    parser.Parse();
    CheckIfScenarioValid();
    return 1;
}

// Runs after parsing, when owners and controllers are known. Owner 5 with controller 0 gets
// controller 5; owner 0 with controller 7 gets owner 7; a province with neither stays as it is.
void CQZGame::CheckIfScenarioValid()
{
    bool bad = false;
    for (int number = 0; number < kProvinceCount; ++number) {
        CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        if (province->GetOwner() != 0 && province->GetController() == 0)
            province->InitController(province->GetOwner());
        // Only noted here, so the remaining provinces are still completed and the assertion comes
        // once, after the loop.
        if (province->GetOwner() != 0 && !province->IsLand())
            bad = true;
        if (province->GetController() != 0 && province->GetOwner() == 0)
            province->SetOwner(province->GetController());
    }
    CProvince::RaiseRGOIndex();
    if (bad)
        AssertRelease("Scenario files had errors");
}

namespace {

// An alliance that no longer holds waits only for the next frame's tick to go, and the save
// leaves it out; it goes now, as the tick would take it, so that the header's highest identity
// is one the save holds and a game saved and loaded back saves alike.
void DropSpentAlliances()
{
    // Collected first and removed in a second loop, because deleting from the list while walking
    // it would disturb the walk.
    std::vector<CQZObj*> spent;
    for (CQZObj* object : gGlobal._Alliances)
        if (!static_cast<CQZAlliance*>(object)->IsValid())
            spent.push_back(object);
    for (CQZObj* object : spent) {
        static_cast<CQZAlliance*>(object)->DestroyAlliance();
        gGlobal._Alliances.Delete(object);
    }
    if (!spent.empty())
        PostLocalEvent(new CQZGenericEvent(CQZEVT_REFRESHWINDOWS, ALLID));
}

} // namespace

bool CQZGame::SaveAs(const char* file)
{
    DropSpentAlliances();
    // Compares addresses, not text: PollSaveLoad passes this very buffer, and copying it onto
    // itself is skipped. Any other name is stored and so becomes the target of the next save or
    // load.
    if (file != _szFileName)
        CopyText(_szFileName, sizeof _szFileName, file);
    CQZParser parser(_szFileName, "w");
    // The parser answers 0 for a complete write.
    return parser.Write() == 0;
}

int CQZGame::ReLoad(const char* file)
{
    // The name may be this game's own.
    const std::string name = file;
    // Cleanup has to come first: it frees the globals that Init assigns afresh. The name must not
    // be null.
    Cleanup();
    SetFileName(name.c_str());
    return Init();
}

// When both are requested the save comes first, and both use _szFileName, so the load reads the
// file the save was aimed at.
void CQZGame::PollSaveLoad()
{
    if (_bSaveRequested || _bLoadRequested)
        gEventScheduler.ProcessAll();
    if (_bSaveRequested) {
        // The clock stands still while the file is written; RestartTimer below sets it going
        // again.
        if (gpTimer != nullptr)
            gpTimer->_bRunning = false;
        if (gClockHolds.player)
            gClockHolds.windowPause = true;
        // A failed save keeps the previous file; the game goes on either way.
        if (!SaveAs(_szFileName)) {
            Log("Saving '%s' failed", _szFileName);
            GameView().SaveFailed(_szFileName);
        }
        // No scenario info counts as an empty name, and then no options are written. A failure
        // here is only logged and does not affect the saved game.
        const char* options =
            gGlobal._pScenarioInfo != nullptr ? gGlobal._pScenarioInfo->_szOptionFile : "";
        if (gpSettings != nullptr && options[0] != '\0' && !gpSettings->SetOptions(options))
            Log("Writing the options '%s' failed", options);
        // Puts the pause back to what open windows ask for: with windowHolds at 2 it stays on,
        // with 0 it is released.
        if (gClockHolds.player)
            gClockHolds.windowPause = gClockHolds.windowHolds > 0;
        if (gpTimer != nullptr) {
            // Counts the ticks so far as already accrued: with 500 ticks and a last accrual at
            // 480, both become 500 and the 20 between them are dropped.
            gpTimer->_nLastAccrual = gpTimer->_nGameTicks;
            gpTimer->RestartTimer();
        }
    }
    if (_bLoadRequested) {
        // The picture stays up until the saved game has replaced this one.
        GameView().SavedGameLoadStarted();
        ReLoad(_szFileName);
        GameView().SavedGameLoadEnded();
    }
    // Cleared last and whatever the outcome, so a failed save is not tried again on the next
    // frame.
    _bSaveRequested = false;
    _bLoadRequested = false;
}

// Takes the world down roughly from its users to what they use: countries, AI and provinces are
// shut down while the servers still exist. Pointers are nulled after each delete, so later null
// tests, such as the one in IsTutorial, answer correctly and a further delete does nothing.
int CQZGame::Cleanup()
{
    GameView().GameCleanupStarted();
    // The timer itself is not deleted here, only stopped and set to zero, so the next game does
    // not begin with old ticks.
    if (gpTimer != nullptr) {
        gpTimer->_bRunning = false;
        gpTimer->_nGameTicks = 0;
        gpTimer->_nLastAccrual = 0;
    }
    GameView().GamePaletteDropped();
    // Cleared before anything is freed, so InGame is false during the teardown.
    _inGame = false;
    CQZCombat::CleanupCombat();
    GameView().GameArrowsDropped();
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country != nullptr)
            country->Shutdown();
    }
    CQZAI::TotalShutdown();
    CQZOwnerArea::CleanupAllOwnerAreas();
    for (int number = 0; number < kProvinceCount; ++number) {
        if (CProvince* province = CProvince::GetProvince(number))
            province->Cleanup();
    }
    CGameMapProvince::ShutDownProvinces();

    delete gGlobal._pGameEventServer;
    gGlobal._pGameEventServer = nullptr;
    delete gGlobal._pDiplomacyServer;
    gGlobal._pDiplomacyServer = nullptr;
    gEventScheduler.Erase();
    delete gGlobal._pScenarioInfo;
    gGlobal._pScenarioInfo = nullptr;
    delete gGlobal._pUnitServer;
    gGlobal._pUnitServer = nullptr;
    delete gGlobal._pInvestmentServer;
    gGlobal._pInvestmentServer = nullptr;
    delete gGlobal._pCombatServer;
    gGlobal._pCombatServer = nullptr;
    delete gpServer;
    gpServer = nullptr;
    delete gpClient;
    gpClient = nullptr;
    GameView().GameMapHidden();

    DeleteAll(gGlobal._Alliances);
    DeleteAll(gGlobal._Treaties);
    DeleteAll(gGlobal._Wars);
    DeleteAll(gGlobal._PeaceOffers);
    DeleteAll(gGlobal._Parties);
    gGlobal.DeleteReforms();

    // The leader server and the world market go after the object list, unlike the other servers.
    // Keep this order: objects destroyed with the list can still reach both through gGlobal.
    delete gpGameQ;
    gpGameQ = nullptr;
    delete gGlobal._pLeaderServer;
    gGlobal._pLeaderServer = nullptr;
    delete gGlobal._pWorldMarket;
    gGlobal._pWorldMarket = nullptr;
    // What the saved game kept for owners outside the model goes with the objects it belongs to.
    saved::Extras().Clear();

    gGlobal.DeInitFlags();
    gGlobal.CleanupDB();
    CTechnology::Shutdown();
    CLScript::Cleanup();
    CIdentity::TotalCleanup();
    m_bBuilt = false;
    return 1;
}

// Turns "my*save?.eug" into "mysave.eug". The limit counts kept characters, so dropped ones use up
// no room. The name must not be null.
void CQZGame::SetFileName(const char* name)
{
    char kept[256];
    size_t length = 0;
    for (const char* c = name; *c != '\0' && length < sizeof kept - 1; ++c) {
        if (*c != '*' && *c != '+' && *c != '?')
            kept[length++] = *c;
    }
    kept[length] = '\0';
    // Built in a local buffer and copied at the end, so the name passed in may be _szFileName
    // itself.
    std::memcpy(_szFileName, kept, length + 1);
}

CDate* CQZGame::GetCurrentDate()
{
    // Points at the timer's live date, not a copy: it changes as the clock runs, and writing
    // through it moves the clock.
    return gpTimer != nullptr ? &gpTimer->_Date : nullptr;
}

CDate* CQZGame::GetStartDate()
{
    return &gGlobal._StartDate;
}

CDate* CQZGame::GetEndDate()
{
    return &gGlobal._EndDate;
}

bool CQZGame::InGame()
{
    // Needs both: a built game does not count while the front end is active.
    return !InFrontEnd() && _inGame;
}

bool CQZGame::InFrontEnd()
{
    return gFrontEndActive;
}

bool CQZGame::IsHost()
{
    return CNetwork::IsHost();
}

bool CQZGame::IsMultiPlayer()
{
    return CNetwork::IsMultiPlayer();
}

bool CQZGame::IsTutorial()
{
    return gGlobal._pScenarioInfo != nullptr && gGlobal._pScenarioInfo->_bTutorial;
}

void CQZGame::ClearGlobalGameVariables()
{
    CQZCountry::InitCountryArray();
}

uint32_t CQZGame::FileChecksum(const char* path)
{
    FILE* file = fopen_fixed(path, "rb");
    if (file == nullptr)
        return 0;
    uint32_t sum = 0;
    unsigned char bytes[4];
    // Takes four bytes at a time; one to three left over at the end do not enter the sum.
    while (std::fread(bytes, 1, 4, file) == 4) {
        // Put together lowest byte first, whatever the machine's own byte order: 01 00 00 00 gives
        // 1.
        const uint32_t word = bytes[0] | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) |
                              (uint32_t{bytes[3]} << 24);
        // Each step is one-to-one in the sum and in the word, so a file that differs in any
        // complete word gives another sum; shifting and or-ing would let all but the last few
        // words fall out, and files that differ early would agree.
        sum = ((sum << 1) | (sum >> 31)) + ((word << 1) | (word >> 31));
    }
    std::fclose(file);
    return sum;
}

void CQZGame::CalculateVersion()
{
    _Version.number = 200107;
    // A plain wrapping sum, so the order of the files does not matter, and one that cannot be
    // opened adds 0.
    uint32_t sum = 0;
    for (const char* file : kVersionFiles)
        sum += FileChecksum(file);
    _Version.checksum = static_cast<int32_t>(sum);
    CopyText(_Version.text, sizeof _Version.text, "Meridane Sunderlines - 2.01 Mac UB v.1.2");
}
