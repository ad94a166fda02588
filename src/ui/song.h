#pragma once

#include "engine/list.h"
#include "engine/point.h"

#include <cstdint>

// The five music playlists and the choice of the next title.
enum PlayList : int {
    kPlayList0,
    kPlayList1,
    kPlayList2,
    kPlayList3,
    kPlayList4,
    kPlayLists
};

class CSong {
public:
    // Loads the five playlists, each from "music.txt", and starts a title.
    CSong();
    ~CSong();

    CSong(const CSong&) = delete;
    CSong& operator=(const CSong&) = delete;

    // Appends every line of the file in the music folder that is longer than two characters.
    void LoadPlayList(PlayList list, const char* file);
    void SwitchSong();
    // Every main tick: services the music and starts the next title when none plays.
    void Update();
    void Volume(int volume);

    // The playlist the next title comes from.
    static int CurrentPlayList();
    const CList<char*>& GetPlayList(PlayList list) const { return _Lists[list]; }

private:
    char* _pFallback = nullptr;
    CList<char*> _Lists[kPlayLists];
};

extern CSong* gpSongHandler;
void CreateSongHandler();
void RemoveSongHandler();

// The recorded sound pattern of one battle.
struct SRow {
    int32_t word[8];
};

extern SRow LandCombatPattern[4];
extern SRow OldNavalCombatPattern[4];
extern SRow ModernNavalCombatPattern[4];

class CPattern {
public:
    CPattern(SRow* rows, int count, CPoint point);
    virtual ~CPattern() = default;

    SRow* _pRows;
    int32_t _State[4] = {0, 1, 0, 1};
    int32_t _nRows;
    CPoint _Point;
};

// The battles whose sound is switched on; owns its patterns.
class CPatternList : public CList<CPattern*> {
public:
    CPatternList() = default;
    ~CPatternList() override;

    void AddPattern(CPattern* pattern);
    void RemovePattern(CPattern* pattern);
};

extern CPatternList PatternPlayer;
