/*
 * Plays sound effects and music through the mixer, all resting on one shared device state. Either
 * open() starts the device on demand, loads the file and returns an object that owns what was
 * loaded and frees it in its destructor.
 */
#include "platform/host/movie.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace host::movies {

namespace {

enum class State {
    kClosed,
    kOpen,
    kFailed
};
// A failed start is remembered, so later opens fail at once without trying the device again;
// stop() goes back to kClosed and so allows a new try.
State gState = State::kClosed;

int MixerVolume(int volume)
{
    // The mixer takes a negative volume as a query, not a setting, so it must not get through. 64
    // becomes 64 * 128 / 256 = 32; 300 is held to 256 and gives 128.
    if (volume < 0)
        volume = 0;
    if (volume > kFullVolume)
        volume = kFullVolume;
    return volume * MIX_MAX_VOLUME / kFullVolume;
}

} // namespace

bool start()
{
    if (gState != State::kClosed)
        return gState == State::kOpen;
    // Set before the steps below so that an early return leaves the failure recorded.
    gState = State::kFailed;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0)
        return false;
    Mix_AllocateChannels(kChannels);
    gState = State::kOpen;
    return true;
}

void stop()
{
    if (gState == State::kOpen) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    gState = State::kClosed;
}

bool started()
{
    return gState == State::kOpen;
}

std::unique_ptr<SoundMovie> SoundMovie::open(const std::string& path, int channel)
{
    if (!movies::start() || channel < 0 || channel >= kChannels)
        return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr)
        return nullptr;
    return std::unique_ptr<SoundMovie>(new SoundMovie(chunk, channel));
}

SoundMovie::~SoundMovie()
{
    // Another movie may have taken over the channel since; its sound must go on.
    if (Mix_GetChunk(channel_) == static_cast<Mix_Chunk*>(chunk_))
        Mix_HaltChannel(channel_);
    Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
}

void SoundMovie::start()
{
    // Playing on a busy channel halts it first: a replay restarts, never overlaps.
    Mix_PlayChannel(channel_, static_cast<Mix_Chunk*>(chunk_), 0);
    ++starts_;
}

void SoundMovie::stop()
{
    Mix_HaltChannel(channel_);
}

bool SoundMovie::isDone() const
{
    // A channel busy with another movie's chunk counts as done for this one.
    return Mix_Playing(channel_) == 0 || Mix_GetChunk(channel_) != chunk_;
}

void SoundMovie::setVolume(int volume)
{
    Mix_Volume(channel_, MixerVolume(volume));
}

int SoundMovie::mixerVolume() const
{
    return Mix_Volume(channel_, -1);
}

std::unique_ptr<MusicMovie> MusicMovie::open(const std::string& path)
{
    if (!movies::start())
        return nullptr;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music == nullptr)
        return nullptr;
    return std::unique_ptr<MusicMovie>(new MusicMovie(music));
}

MusicMovie::~MusicMovie()
{
    Mix_HaltMusic();
    Mix_FreeMusic(static_cast<Mix_Music*>(music_));
}

void MusicMovie::start()
{
    // The 1 is a play count, unlike the 0 extra loops given to Mix_PlayChannel; both play once.
    Mix_PlayMusic(static_cast<Mix_Music*>(music_), 1);
}

void MusicMovie::stop()
{
    Mix_HaltMusic();
}

bool MusicMovie::isDone() const
{
    return Mix_PlayingMusic() == 0;
}

void MusicMovie::setVolume(int volume)
{
    Mix_VolumeMusic(MixerVolume(volume));
}

int channelsPlaying()
{
    // Counts effects only, as music plays outside the channels.
    return started() ? Mix_Playing(-1) : 0;
}

void task() {}

} // namespace host::movies
