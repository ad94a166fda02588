#pragma once

#include "ui/sound.h"

#include <vector>

// A sound card that notes the numbers of the sounds played and plays none.
class CPlayedSounds : public CSound {
public:
    bool AddSound(int, char*, Voices) override { return true; }
    void RemoveSound(int) override {}
    using CSound::Play;
    using CSound::Volume;
    void Play(int number, PlayType, int, int) override { played.push_back(number); }
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void Pitch(int, int) override {}
    void Pan(int, int) override {}
    void Volume(int, int) override {}
    bool IsPlaying(int) override { return false; }
    std::vector<int> played;
};
