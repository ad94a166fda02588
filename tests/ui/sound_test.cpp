/*
 * Checks sound effects, random picks, music playlists and combat patterns. The Sound fixture
 * generates the data files in a temporary folder, starts the mixer and installs one CSimpleSound
 * both as sound_ and as the global gpSound. A test adds an effect to a numbered slot with AddSound
 * before playing it or setting its volume, then reads the result back through GetMovie and the
 * mixer's channel count. The picks and the pattern list need no mixer, so they run as plain tests.
 */
#include "support/temp_dir.h"

#include "engine/file.h"
#include "engine/game.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "platform/host/movie.h"
#include "platform/shell/settings_file.h"
#include "platform/shell/simple_sound.h"
#include "platform/support/local_random.h"
#include "ui/song.h"
#include "ui/sound.h"
#include "worldgen/ui_files.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class Sound : public InTempDir {
protected:
    void SetUp() override
    {
        // The last argument keeps a driver already chosen in the environment, and the variable has
        // to be set before the mixer opens a device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SetDataPath();
        InTempDir::SetUp();
        ASSERT_TRUE(worldgen::WriteToolkitFiles("."));
        ASSERT_TRUE(host::movies::start()) << SDL_GetError();
        sound_ = new CSimpleSound;
        gpSound = sound_;
    }
    void TearDown() override
    {
        ResetGame();
        InTempDir::TearDown();
    }

    // A silent effect of a second, long enough to be playing while the test looks.
    void WriteLongEffect(const std::string& path)
    {
        const std::vector<unsigned char> wave = worldgen::SilentWave(22050);
        // The iterator pair carries the length, so the zero bytes of the wave do not cut the
        // string short.
        WriteFile(path, std::string(wave.begin(), wave.end()));
    }

    CSimpleSound* sound_ = nullptr;
};

TEST_F(Sound, RegistersTheFortyTwoEffectsFromTheirWindowsNames)
{
    RegisterSounds(sound_);
    for (int number = 0; number < kSoundNumbers; ++number)
        EXPECT_NE(sound_->GetMovie(number), nullptr) << SoundFileName(number);
    EXPECT_EQ(sound_->GetMovie(kSoundNumbers), nullptr);
}

TEST_F(Sound, AReplayRestartsItsSlotAndNeverOverlaps)
{
    WriteLongEffect("sfx/wave/long.wav");
    // AddSound takes a writable char pointer, hence the array; the backslash name must find the
    // file written with forward slashes.
    char name[] = "sfx\\wave\\long.wav";
    ASSERT_TRUE(sound_->AddSound(5, name, kVoicesNone));
    sound_->Play(5);
    // This comes while the first start is still sounding: the count of starts rises to 2 but one
    // channel stays in use.
    sound_->Play(5);
    EXPECT_EQ(sound_->GetMovie(5)->starts(), 2);
    EXPECT_EQ(host::movies::channelsPlaying(), 1);
    EXPECT_TRUE(sound_->IsPlaying(5));
}

TEST_F(Sound, AnEndedEffectIsNoLongerPlaying)
{
    char name[] = "sfx\\wave\\GI_ValidClick.wav"; // a hundredth of a second
    ASSERT_TRUE(sound_->AddSound(21, name, kVoicesNone));
    EXPECT_FALSE(sound_->IsPlaying(21));
    sound_->Play(21);
    // The wait is bounded at 200 steps of 10 ms, so an effect that never ended would fail the
    // check below instead of hanging the test.
    for (int wait = 0; wait < 200 && sound_->IsPlaying(21); ++wait)
        SDL_Delay(10);
    EXPECT_FALSE(sound_->IsPlaying(21));
    EXPECT_FALSE(sound_->IsPlaying(21));
}

TEST_F(Sound, VolumesBelowAHundredAreLevelsAndTheRestIsFull)
{
    char name[] = "sfx\\wave\\GI_ErrorBlip.wav";
    ASSERT_TRUE(sound_->AddSound(14, name, kVoicesNone));
    struct Case {
        int volume;
        int mixer; // on the mixer's 0 to 128
    };
    // Below 100 the expected level is half the volume, rounded down: 99 gives 49 and 50 gives 25.
    // From 100 on it jumps to the full 128.
    const Case cases[] = {{99, 49}, {100, 128}, {10000, 128}, {0, 0}, {50, 25}};
    for (const Case& c : cases) {
        sound_->Volume(14, c.volume);
        EXPECT_EQ(sound_->GetMovie(14)->mixerVolume(), c.mixer) << c.volume;
    }
    // Without a slot number the volume reaches the loaded effect too, which the last case had left
    // at 25.
    sound_->Volume(10000);
    EXPECT_EQ(sound_->GetMovie(14)->mixerVolume(), 128);
    EXPECT_EQ(sound_->GetVolume(), 128);
}

TEST_F(Sound, BadHandlesAndMissingFilesLoadAndPlayNothing)
{
    char missing[] = "sfx\\wave\\missing.wav";
    char present[] = "sfx\\wave\\Misc_Peace.wav";
    EXPECT_FALSE(sound_->AddSound(3, missing, kVoicesNone));
    EXPECT_EQ(sound_->GetMovie(3), nullptr);
    // The file exists here, so the refusal comes from the handle alone.
    EXPECT_FALSE(sound_->AddSound(128, present, kVoicesNone));
    EXPECT_FALSE(sound_->AddSound(-1, present, kVoicesNone));
    sound_->Play(128);
    sound_->Play(3);
    sound_->Play(-4, _Once_, 100, 0);
    EXPECT_EQ(host::movies::channelsPlaying(), 0);
    EXPECT_FALSE(sound_->IsPlaying(3));
}

// Records what the random picks chose.
class CRecordingSound : public CSound {
public:
    using CSound::Play;
    using CSound::Volume;
    bool AddSound(int, char*, Voices) override { return true; }
    void RemoveSound(int) override {}
    // The picks are expected to end in this overload with the number they chose. The
    // using-declarations keep the base's pick overloads visible beside these overrides.
    void Play(int number) override { played.push_back(number); }
    void Play(int, PlayType, int, int) override {}
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void Pitch(int, int) override {}
    void Pan(int, int) override {}
    void Volume(int, int) override {}
    bool IsPlaying(int) override { return false; }
    std::vector<int> played;
};

TEST(SoundPicks, EachPickDrawsOneRandomNumber)
{
    CRecordingSound sound;
    EXPECT_EQ(sound.GetVolume(), 10000);
    LocalSeed(7);
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i)
        draws.push_back(LocalRand());
    // Seeding again makes the four picks below draw the same numbers as the loop did.
    LocalSeed(7);
    // The picks leave the game's generator alone.
    std::srand(3);
    const int gameDraw = std::rand();
    std::srand(3);
    sound.Play(5, 9);
    sound.Play(1, 2, 3);
    sound.Play(1, 2, 3, 4);
    sound.Play(1, 2, 3, 4, 5);
    EXPECT_EQ(std::rand(), gameDraw);
    // Two choices go by parity, with an even draw taking the first; more choices use the remainder
    // as an index, so a remainder of 2 out of 3 picks number 3.
    const std::vector<int> expected = {draws[0] % 2 == 0 ? 5 : 9, 1 + draws[1] % 3,
                                       1 + draws[2] % 4, 1 + draws[3] % 5};
    EXPECT_EQ(sound.played, expected);
}

TEST_F(Sound, MusicOffOrAMissingTrackAnswersZero)
{
    nomusic = true;
    EXPECT_EQ(sound_->MusicPlay("music\\any.mp3"), 0);
    // With music back on, the next zero can only come from the missing file.
    nomusic = false;
    EXPECT_EQ(sound_->MusicPlay("music\\missing.mp3"), 0);
    EXPECT_FALSE(sound_->MusicPlaying());
}

TEST_F(Sound, InAGameThePlaylistFollowsTheCentury)
{
    EXPECT_EQ(CSong::CurrentPlayList(), 0);
    gpTimer = new CQZTimer(15);
    EXPECT_EQ(CSong::CurrentPlayList(), 0); // no game yet
    CQZGame::_inGame = true;
    struct Case {
        int year;
        int list;
    };
    // The list rises with the year and stays at 4 from the nineteenth century on: 1400 gives 1,
    // 1650 gives 3, and both 1835 and 2500 give 4.
    const Case cases[] = {{1835, 4}, {1937, 4}, {1299, 0}, {1400, 1}, {1650, 3}, {2500, 4}};
    for (const Case& c : cases) {
        gpTimer->_Date.year = static_cast<int16_t>(c.year);
        EXPECT_EQ(CSong::CurrentPlayList(), c.list) << c.year;
    }
    CQZGame::_inGame = false;
    delete gpTimer;
    gpTimer = nullptr;
}

TEST_F(Sound, PlaylistsSkipShortLinesAndStartWithTheFirstTitle)
{
    // The blank line and the single letter are dropped, "ab" is long enough to stay, and both
    // kinds of line ending are stripped.
    WriteFile("music/music.txt", "\r\nab\r\nFirst Title\r\nx\nSecond\n");
    CreateSongHandler();
    for (int list = 0; list < kPlayLists; ++list) {
        std::vector<std::string> titles;
        for (char* title : gpSongHandler->GetPlayList(static_cast<PlayList>(list)))
            titles.push_back(title);
        EXPECT_EQ(titles, (std::vector<std::string>{"ab", "First Title", "Second"}));
    }
    // The mixer cannot play the missing "First Title.mp3", so nothing plays.
    EXPECT_FALSE(sound_->MusicPlaying());
    RemoveSongHandler();
    EXPECT_EQ(gpSongHandler, nullptr);
}

TEST(SoundPatterns, AListKeepsEachPatternOnce)
{
    CPatternList list;
    CPattern* land = new CPattern(LandCombatPattern, 4, CPoint(3, 4));
    EXPECT_EQ(land->_State[1], 1);
    list.AddPattern(land);
    list.AddPattern(land);
    EXPECT_EQ(list.GetSize(), 1);
    CPattern absent(OldNavalCombatPattern, 4, CPoint());
    list.RemovePattern(&absent);
    EXPECT_EQ(list.GetSize(), 1);
    // Removing only unlinks the pattern; the list does not own it, so the test deletes it
    // afterwards.
    list.RemovePattern(land);
    EXPECT_TRUE(list.IsEmpty());
    delete land;
}

} // namespace
