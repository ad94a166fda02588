#pragma once

#include <memory>
#include <string>

// The host's movie toolbox for sound, over SDL2_mixer: effects are chunks, each on a mixer
// channel of its own, and the one music track is the mixer's music stream. Volumes are on the
// toolbox's scale, where 256 is full (the mixer's 128).
namespace host::movies {

inline constexpr int kChannels = 128;
inline constexpr int kFullVolume = 256;

// Opens the audio device with kChannels channels; once, later calls answer the first result.
// False when there is no audio device: movies then open and play silently as never started.
bool start();
// Closes the device; everything opened before must be gone.
void stop();
bool started();

// One effect file bound to one channel: starting it again halts what the channel plays.
class SoundMovie {
public:
    // Null when the file is no sound the mixer reads.
    static std::unique_ptr<SoundMovie> open(const std::string& path, int channel);
    ~SoundMovie();
    SoundMovie(const SoundMovie&) = delete;
    SoundMovie& operator=(const SoundMovie&) = delete;

    // From the beginning.
    void start();
    void stop();
    bool isDone() const;
    void setVolume(int volume);
    // The channel's volume on the mixer's scale (0 to 128).
    int mixerVolume() const;
    int channel() const { return channel_; }
    // How many times the channel was started.
    int starts() const { return starts_; }

private:
    SoundMovie(void* chunk, int channel) : chunk_(chunk), channel_(channel) {}
    void* chunk_;
    int channel_;
    int starts_ = 0;
};

// The music track.
class MusicMovie {
public:
    static std::unique_ptr<MusicMovie> open(const std::string& path);
    ~MusicMovie();
    MusicMovie(const MusicMovie&) = delete;
    MusicMovie& operator=(const MusicMovie&) = delete;

    void start();
    void stop();
    bool isDone() const;
    void setVolume(int volume);

private:
    explicit MusicMovie(void* music) : music_(music) {}
    void* music_;
};

// The number of channels playing now.
int channelsPlaying();

// Gives the toolbox time; the mixer plays on its own thread, so there is nothing to do.
void task();

} // namespace host::movies
