// The base edition's sound player: names turned by the game's own backslash conversion, the
// letter case found, no Latin-1 conversion.
#include "support/temp_dir.h"

#include "engine/file.h"
#include "engine/reset.h"
#include "platform/host/movie.h"
#include "platform/shell/settings_file.h"
#include "platform/shell/simple_sound.h"
#include "ui/sound.h"
#include "worldgen/ui_files.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class BaseSound : public InTempDir {
protected:
    void SetUp() override
    {
        // The last argument, 0, keeps a driver that the environment already names.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Called before the temporary folder is set up, so that the data path is settled by the
        // time the relative names below are used.
        SetDataPath();
        InTempDir::SetUp();
        ASSERT_TRUE(host::movies::start()) << SDL_GetError();
        const std::vector<unsigned char> wave = worldgen::SilentWave(2205);
        const std::string bytes(wave.begin(), wave.end());
        // "Café" in Latin-1, the game's own encoding, as the file system holds it.
        WriteFile("sfx/wave/Caf\xe9.wav", bytes);
        WriteFile("sfx/wave/peace.wav", bytes);
        WriteFile("music/theme.mp3", "not a track");
        sound_ = new CSimpleSound;
        gpSound = sound_;
    }
    void TearDown() override
    {
        ResetGame();
        InTempDir::TearDown();
    }

    CSimpleSound* sound_ = nullptr;
};

TEST_F(BaseSound, NamesKeepTheirBytesAndFindTheirLetterCase)
{
    struct Case {
        const char* name;
        const char* path;
    };
    // The second row differs from the disk in both folders and in the file name, and still comes
    // out in the disk's spelling; an empty name and a null one both give an empty path.
    const Case cases[] = {
        {"sfx\\wave\\peace.wav", "sfx/wave/peace.wav"},
        {"SFX\\Wave\\PEACE.wav", "sfx/wave/peace.wav"},
        {"sfx\\wave\\Caf\xe9.wav", "sfx/wave/Caf\xe9.wav"},
        // The expansion would take this name for UTF-8 and look for "Caf\xc3\xa9".
        {"sfx\\wave\\caf\xe9.WAV", "sfx/wave/Caf\xe9.wav"},
        {"", ""},
        {nullptr, ""},
    };
    for (const Case& t : cases)
        EXPECT_EQ(SoundFilePath(t.name), t.path) << (t.name != nullptr ? t.name : "null");
}

TEST_F(BaseSound, EffectsAndMusicLoadByTheirWindowsNames)
{
    char latin[] = "sfx\\wave\\Caf\xe9.wav";
    char upper[] = "SFX\\WAVE\\Peace.wav";
    // The same name in UTF-8: two bytes, C3 A9, where the file on disk has the single byte E9, so
    // it must not be found.
    char missing[] = "sfx\\wave\\Caf\xc3\xa9.wav";
    EXPECT_TRUE(sound_->AddSound(3, latin, kVoicesNone));
    EXPECT_NE(sound_->GetMovie(3), nullptr);
    EXPECT_TRUE(sound_->AddSound(4, upper, kVoicesNone));
    EXPECT_NE(sound_->GetMovie(4), nullptr);
    EXPECT_FALSE(sound_->AddSound(5, missing, kVoicesNone));
    EXPECT_EQ(sound_->GetMovie(5), nullptr);
    nomusic = false;
    // The file holds plain text, so the 1 tells that the name was found, not that the track can be
    // played.
    EXPECT_EQ(sound_->MusicPlay("Music\\Theme.mp3"), 1);
    EXPECT_EQ(sound_->MusicPlay("music\\missing.mp3"), 0);
}

} // namespace
