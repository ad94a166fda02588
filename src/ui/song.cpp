/*
 * Keeps background music going and stores the sound patterns of battles. CreateSongHandler builds
 * the CSong, whose constructor loads the playlists and starts a title; after that each Update
 * services the player and calls SwitchSong once it falls silent. The player is gpSound seen as a
 * CSimpleSound, and without one no title starts. A reset removes the handler and the patterns.
 */
#include "ui/song.h"

#include "engine/date.h"
#include "engine/file.h"
#include "engine/game.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "platform/shell/settings_file.h"
#include "platform/shell/simple_sound.h"
#include "platform/support/local_random.h"
#include "ui/sound.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

CSong* gpSongHandler = nullptr;
CPatternList PatternPlayer;

SRow LandCombatPattern[4] = {
    {{0, 18, 98, 3, 2, 5, 229504, 0}},
    {{0, 17, 98, 4, 5, 3, 229504, 0}},
    {{0, 16, 86, 3, 0, 4, 229504, 0}},
    {{0, 14, 98, 4, 3, 0, 229504, 0}},
};
SRow OldNavalCombatPattern[4] = {
    {{0, 16, 86, 9, 10, 9, 229504, 0}},
    {{0, 17, 86, 9, 11, 10, 229504, 0}},
    {{0, 16, 86, 11, 10, 11, 229504, 0}},
    {{0, 18, 86, 9, 11, 10, 229504, 0}},
};
SRow ModernNavalCombatPattern[4] = {
    {{0, 16, 86, 6, 7, 6, 229504, 0}},
    {{0, 17, 86, 6, 8, 7, 229504, 0}},
    {{0, 16, 86, 8, 7, 8, 229504, 0}},
    {{0, 18, 86, 6, 8, 7, 229504, 0}},
};

namespace {

// The very first switch of the program plays the first title.
bool gFirstSwitch = true;

// Null when there is no sound object or it is of another class, so callers must check. It is asked
// anew on each use, so no CSong keeps a pointer that ResetSound has deleted.
CSimpleSound* Player()
{
    return dynamic_cast<CSimpleSound*>(gpSound);
}

void ResetSongs()
{
    RemoveSongHandler();
    gFirstSwitch = true;
    DeleteAll(PatternPlayer);
}

const CResetRegistration kReset(ResetStage::kObjects, "music", ResetSongs);

} // namespace

CSong::CSong()
{
    for (int list = 0; list < kPlayLists; ++list)
        LoadPlayList(static_cast<PlayList>(list), "music.txt");
    SwitchSong();
}

CSong::~CSong()
{
    for (CList<char*>& list : _Lists)
        DeleteAllArrayed(list);
    delete[] _pFallback;
}

void CSong::LoadPlayList(PlayList list, const char* file)
{
    if (list < 0 || list >= kPlayLists)
        return;
    char path[1024 + 256];
    std::snprintf(path, sizeof path, "%s\\%s", MusicPath, file);
    FILE* in = fopen_fixed(path, "rb");
    if (in == nullptr)
        return;
    char line[1024];
    while (std::fgets(line, sizeof line, in) != nullptr) {
        // A line longer than the buffer goes on in the next read: drop the rest of it.
        const size_t length = std::strlen(line);
        if (length > 0 && line[length - 1] != '\n' && !std::feof(in)) {
            int c;
            while ((c = std::fgetc(in)) != EOF && c != '\n') {}
        }
        // length was taken before this cut and still counts the line end: a bare CR LF is 2 and is
        // skipped below, while one letter with CR LF is 3 and is kept.
        line[std::strcspn(line, "\r\n")] = '\0';
        // A line of one or two characters (an empty one with its line end) is no title.
        if (length <= 2)
            continue;
        // The list owns this copy; the destructor frees it with the array form of delete.
        char* title = new char[std::strlen(line) + 1];
        std::strcpy(title, line);
        _Lists[list].Append(title);
    }
    std::fclose(in);
}

int CSong::CurrentPlayList()
{
    if (gpTimer == nullptr || !CQZGame::InGame())
        return 0;
    const CDate* date = CQZGame::GetCurrentDate();
    if (date == nullptr)
        return 0;
    // 1453 gives 14 - 13 = 1; years before 1400 give 0 and those from 1700 on give 4.
    return std::clamp(date->year / 100 - 13, 0, 4);
}

void CSong::SwitchSong()
{
    if (nomusic)
        return;
    const CList<char*>& list = _Lists[CurrentPlayList()];
    const char* title = _pFallback;
    if (!list.IsEmpty()) {
        // The random number is drawn even when the first switch then discards it.
        int r = LocalRand() % list.GetSize();
        if (gFirstSwitch)
            r = 0;
        for (char* entry : list)
            if (r-- == 0) {
                title = entry;
                break;
            }
    }
    // Cleared even when nothing can be played, so the first title is not held back for a later
    // switch.
    gFirstSwitch = false;
    CSimpleSound* player = Player();
    if (title == nullptr || player == nullptr)
        return;
    char path[1024 + 1024 + 8];
    std::snprintf(path, sizeof path, "%s/%s.mp3", MusicPath, title);
    player->MusicPlay(path);
    if (gpSettings != nullptr)
        player->MusicVolume(gpSettings->GetRecord().musicVolume);
}

void CSong::Update()
{
    CSimpleSound* player = Player();
    if (player == nullptr)
        return;
    player->MusicUpdate();
    if (!player->MusicPlaying())
        SwitchSong();
}

void CSong::Volume(int volume)
{
    if (CSimpleSound* player = Player())
        player->MusicVolume(volume);
}

void CreateSongHandler()
{
    // The old handler goes first, and gpSongHandler stays null while the new constructor runs.
    delete gpSongHandler;
    gpSongHandler = nullptr;
    gpSongHandler = new CSong;
}

void RemoveSongHandler()
{
    delete gpSongHandler;
    gpSongHandler = nullptr;
}

// The rows are borrowed: the pattern does not free them, so the static tables above can be passed.
CPattern::CPattern(SRow* rows, int count, CPoint point) : _pRows(rows), _nRows(count), _Point(point)
{
}

CPatternList::~CPatternList()
{
    DeleteAll(*this);
}

void CPatternList::AddPattern(CPattern* pattern)
{
    // The list deletes its patterns, so one held twice would be deleted twice.
    if (!Contains(pattern))
        Append(pattern);
}

void CPatternList::RemovePattern(CPattern* pattern)
{
    Remove(pattern);
}
