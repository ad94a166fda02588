/*
 * Plays sound effects from one movie per handle, and music from a single further movie. AddSound
 * has to fill a slot before Play, Volume or IsPlaying can act on it. mPlaying and mMusicStarted
 * record that playback was started; they are not cleared when a movie ends but when a later query
 * finds it done. MusicUpdate and TickleQTSoundtrack run the movies' periodic task unless nomusic
 * is set.
 */
#include "platform/shell/simple_sound.h"

#include "net/direct_play.h"
#include "net/network.h"
#include "platform/host/movie.h"
#include "platform/shell/settings_file.h"
#include "platform/support/xj_assert.h"

#include <cstdio>
#include <string>

namespace {

bool Readable(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

// Below 100 a value is the toolbox's own level; 100 and above is full.
int MovieVolume(int volume)
{
    return volume < 100 ? volume : host::movies::kFullVolume;
}

} // namespace

CSimpleSound::CSimpleSound()
{
    host::movies::start();
}

CSimpleSound::~CSimpleSound()
{
    for (auto& sound : mSounds) {
        if (sound != nullptr)
            sound->stop();
        sound.reset();
    }
    StopMusic();
}

bool CSimpleSound::AddSound(int handle, char* file, Voices)
{
    const std::string path = SoundFilePath(file);
    if (handle < 0 || handle >= NUM_BUFFERS_SOURCES) {
        XJ_ASSERT(handle < NUM_BUFFERS_SOURCES);
        return false;
    }
    XJ_ASSERT(!mSounds[handle]);
    if (!Readable(path))
        return false;
    std::unique_ptr<host::movies::SoundMovie> movie = host::movies::SoundMovie::open(path, handle);
    // A readable file that does not open as a movie leaves the slot as it was and still answers
    // true, so true does not promise a sound.
    if (movie != nullptr)
        mSounds[handle] = std::move(movie);
    mPlaying[handle] = false;
    return true;
}

void CSimpleSound::Play(int id, PlayType type, int, int)
{
    if (id < 0 || id >= NUM_BUFFERS_SOURCES) {
        XJ_ASSERT(id < NUM_BUFFERS_SOURCES);
        return;
    }
    XJ_ASSERT(type == _Once_);
    if (!mSounds[id]) {
        XJ_ASSERT(mSounds[id]);
        return;
    }
    mSounds[id]->start();
    mPlaying[id] = true;
}

void CSimpleSound::Volume(int id, int volume)
{
    if (id >= 0 && id < NUM_BUFFERS_SOURCES && mSounds[id])
        mSounds[id]->setVolume(MovieVolume(volume));
}

void CSimpleSound::Volume(int volume)
{
    for (int id = 0; id < NUM_BUFFERS_SOURCES; ++id)
        Volume(id, volume);
    // The qualified name calls the base class's version instead of this function again.
    CSound::Volume(128);
}

bool CSimpleSound::IsPlaying(int id)
{
    if (id < 0 || id >= NUM_BUFFERS_SOURCES || !mSounds[id] || !mPlaying[id])
        return false;
    // The flag drops at the first query after the end and stays false until the next Play.
    if (mSounds[id]->isDone())
        mPlaying[id] = false;
    return mPlaying[id];
}

int CSimpleSound::MusicPlay(const char* file)
{
    if (nomusic)
        return 0;
    // The old music ends before the new file is checked, so an unreadable file leaves silence.
    // With nomusic set, the return above comes first and nothing is stopped.
    StopMusic();
    const std::string path = SoundFilePath(file);
    if (!Readable(path))
        return 0;
    mMusic = host::movies::MusicMovie::open(path);
    if (mMusic != nullptr) {
        mMusic->start();
        mMusicStarted = true;
    }
    return 1;
}

void CSimpleSound::StopMusic()
{
    if (mMusic == nullptr)
        return;
    mMusic->stop();
    mMusic.reset();
    mMusicStarted = false;
}

void CSimpleSound::MusicVolume(int volume)
{
    if (mMusic != nullptr)
        mMusic->setVolume(MovieVolume(volume));
}

bool CSimpleSound::MusicPlaying()
{
    if (mMusic == nullptr || !mMusicStarted)
        return false;
    if (mMusic->isDone())
        mMusicStarted = false;
    return mMusicStarted;
}

void CSimpleSound::MusicUpdate()
{
    if (!nomusic)
        host::movies::task();
}

host::movies::SoundMovie* CSimpleSound::GetMovie(int id) const
{
    // The slot keeps ownership; the pointer is valid only until the sound is replaced or this
    // object is destroyed.
    return id >= 0 && id < NUM_BUFFERS_SOURCES ? mSounds[id].get() : nullptr;
}

int TickleQTSoundtrack()
{
    // Sound and network are tested separately, so this can be called before either exists, and
    // nomusic does not hold up the network.
    if (gpSound != nullptr && !nomusic)
        host::movies::task();
    // Long start-up steps must not starve the session of its messages.
    if (gpNetwork != nullptr && CNetwork::pDP != nullptr)
        CNetwork::pDP->ReceiveTick();
    return 0;
}
