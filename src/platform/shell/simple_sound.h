#pragma once

#include "ui/sound.h"

#include <memory>
#include <string>

namespace host::movies {
class SoundMovie;
class MusicMovie;
} // namespace host::movies

// The sound object of this platform: every effect is a movie of the host's toolbox kept open
// in its slot, and the music is one more.
class CSimpleSound : public CSound {
public:
    static constexpr int NUM_BUFFERS_SOURCES = 128;

    CSimpleSound();
    ~CSimpleSound() override;

    using CSound::Play;
    using CSound::Volume;

    bool AddSound(int handle, char* file, Voices voices) override;
    void RemoveSound(int) override {}
    void Play(int id, PlayType type, int volume, int pan) override;
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void Pitch(int, int) override {}
    void Pan(int, int) override {}
    void Volume(int id, int volume) override;
    void Volume(int volume) override;
    bool IsPlaying(int id) override;

    int MusicPlay(const char* file);
    void StopMusic();
    void MusicVolume(int volume);
    bool MusicPlaying();
    void MusicUpdate();

    // The slot's movie, or null; for tests.
    host::movies::SoundMovie* GetMovie(int id) const;

private:
    std::unique_ptr<host::movies::SoundMovie> mSounds[NUM_BUFFERS_SOURCES];
    bool mPlaying[NUM_BUFFERS_SOURCES] = {};
    std::unique_ptr<host::movies::MusicMovie> mMusic;
    bool mMusicStarted = false;
};

// The file-system path of a sound or music file's game name: its backslashes turned into
// slashes, then the expansion converts the name from Latin-1 and finds the letter case of each
// folder, the base edition only finds the letter case. Defined by each edition.
std::string SoundFilePath(const char* file);

// Gives the sound time between long steps and in the tick; answers the session's receive tick
// where there is a session, else 0.
int TickleQTSoundtrack();
