#pragma once

#include "engine/date.h"
#include "engine/return_type.h"
#include "script/scripter.h"

#include <cstdint>

class CQZEvent;
class CQZObjectList;

// The version record: what machines compare before they play together.
struct CQZVersion {
    int32_t number = 0;
    int32_t checksum = 0;
    char text[256] = {};
};

// One running game: built from a scenario or saved game, saved and replaced between frames,
// torn down when deleted.
class CQZGame : public CLScripter {
public:
    // A session that builds nothing (for the parts that only need one to exist).
    CQZGame() = default;
    // Keeps the value and the file name (cut to 255 characters) and builds the game.
    CQZGame(const char* file, int value);
    CQZGame(const CQZGame&) = delete;
    CQZGame& operator=(const CQZGame&) = delete;
    // Tears the game down when it was built.
    ~CQZGame() override;

    CLScript* GetScript() const override;
    // The game-end event sets ended, the game-started event started; answers 0.
    virtual CQZReturnType Update(CQZEvent* event);

    int Init();
    int Load(const char* file);
    // True when the whole game was written; the previous file stays whole otherwise.
    bool SaveAs(const char* file);
    int ReLoad(const char* file);
    // Carries out a requested save, then a requested load.
    void PollSaveLoad();
    int Cleanup();
    // Copies the name without its '*', '+' and '?' characters, cut to 255.
    void SetFileName(const char* name);
    // Owners become controllers and controllers owners; an owned sea province is fatal.
    void CheckIfScenarioValid();

    int32_t _nFrontEndValue = 0;
    // Non-zero once the player's end handling or the tutorial ends the game.
    int32_t _nGameOver = 0;
    // The scenario or saved game being played; also the target of the next save or load.
    char _szFileName[256] = {};
    // Set by the game-end event.
    bool _isEnded = false;
    // Set by the game-started event; drawing and the history log's date prefix wait for it.
    bool _isStarted = false;
    // Set while the game is being built; the clock cannot run until the start-game-timer event
    // clears it.
    bool _isInitialising = false;
    bool _bLoadRequested = false;
    bool _bSaveRequested = false;
    bool _bQuitting = false;
    // The country the winner event names; 0 while none.
    int32_t _nWinner = 0;
    // The difficulty every machine's rules read: the host's, taken when the game is made.
    int32_t _nDifficulty = 2;
    // The game's difficulty; the settings' own without a game.
    static int GetDifficulty();

    // The game timer's date; null while there is no timer.
    static CDate* GetCurrentDate();
    // The world state's start and end dates.
    static CDate* GetStartDate();
    static CDate* GetEndDate();

    // A game runs (set at the end of building it, cleared when it is torn down).
    static bool InGame();
    // The front end's active flag.
    static bool InFrontEnd();
    // This machine decides for all: true on the host and whenever no session is open.
    static bool IsHost();
    // The session has more than one player.
    static bool IsMultiPlayer();
    static bool IsTutorial();
    // Empties the country registry.
    static void ClearGlobalGameVariables();
    // Fills the version record: the version number and the data checksum over the data files.
    static void CalculateVersion();
    // The checksum of one data file; 0 for a file that cannot be opened.
    static uint32_t FileChecksum(const char* path);

    static bool _inGame;
    static int32_t _nEndYear;
    static CQZVersion _Version;

    // True from the start of `Init` until `Cleanup`.
    bool IsBuilt() const { return m_bBuilt; }

private:
    bool m_bBuilt = false;
};

// The session; null in the front end.
extern CQZGame* gpGame;

// The game's object list (the countries in play); null while no game is loaded.
extern CQZObjectList* gpGameQ;
