#pragma once

// The game's sound-effect interface: effects are registered under small numbers and played by
// number, or one of two to five numbers at random.
enum Voices : int {
    kVoicesNone = 0,
    kVoicesOne = 1
};
enum PlayType : int {
    _Once_ = 0,
    _Loop_ = 1
};

class CSound {
public:
    CSound() = default;
    virtual ~CSound() = default;

    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    virtual bool AddSound(int number, char* file, Voices voices) = 0;
    virtual void RemoveSound(int number) = 0;
    // Plays once with the default volume.
    virtual void Play(int number) { Play(number, _Once_, _nVolume, 128); }
    // Each pick draws exactly one random number.
    virtual void Play(int a, int b);
    virtual void Play(int a, int b, int c);
    virtual void Play(int a, int b, int c, int d);
    virtual void Play(int a, int b, int c, int d, int e);
    virtual void Play(int number, PlayType type, int volume, int pan) = 0;
    virtual void Stop(int number) = 0;
    virtual void Pause(int number) = 0;
    virtual void Resume(int number) = 0;
    virtual void Pitch(int number, int pitch) = 0;
    virtual void Pan(int number, int pan) = 0;
    virtual void Volume(int number, int volume) = 0;
    virtual void Volume(int volume) { _nVolume = volume; }
    virtual bool IsPlaying(int number) = 0;

    int GetVolume() const { return _nVolume; }

private:
    int _nVolume = 10000;
};

// The one sound object, created at start-up.
extern CSound* gpSound;

// The effect files of the sound numbers 0 to 41 under "sfx\wave\".
inline constexpr int kSoundNumbers = 42;
const char* SoundFileName(int number);

// Registers the numbers 0 to 41 with the sound object (voices 1 for 0 to 11), then sets the
// effect volume from the user settings.
void RegisterSounds(CSound* sound);
