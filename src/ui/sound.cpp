/*
 * Maps sound numbers to effect files and plays a random one of several numbers. RegisterSounds
 * hands the files to a CSound implementation, each under its index in kSoundFiles. The Play
 * overloads here draw one number and pass it to Play(int), which by default plays it once at the
 * default volume. gpSound is the shared object, deleted and set to null on reset.
 */
#include "ui/sound.h"

#include "engine/reset.h"
#include "engine/settings.h"
#include "platform/support/local_random.h"

#include <cstdio>
#include <cstdlib>

CSound* gpSound = nullptr;

namespace {

// The position is the sound number, so inserting or moving a name renumbers others:
// DeclarationofWar.wav is 12.
const char* const kSoundFiles[kSoundNumbers] = {
    "Combat_Cavalry_1.wav",     "Combat_Cavalry_2.wav",   "Combat_Cavalry_3.wav",
    "Combat_Infantry_1.wav",    "Combat_Infantry_2.wav",  "Combat_Infantry_3.wav",
    "Combat_MajorShip_1.wav",   "Combat_MajorShip_2.wav", "Combat_MajorShip_3.wav",
    "Combat_MinorShip_1.wav",   "Combat_MinorShip_2.wav", "Combat_MinorShip_3.wav",
    "DeclarationofWar.wav",     "GI_ChatMessage.wav",     "GI_ErrorBlip.wav",
    "GI_FailureBlip.wav",       "GI_InfantryMove.wav",    "GI_InfantrySelected.wav",
    "GI_MessageWindow.wav",     "GI_MinorBlip.wav",       "GI_SuccessBlip.wav",
    "GI_ValidClick.wav",        "Misc_AddWorkers.wav",    "Misc_Attention.wav",
    "Misc_CoalingStation.wav",  "Misc_ElectionHeld.wav",  "Misc_Fortification.wav",
    "Misc_Infrastructure.wav",  "Misc_Missionary.wav",    "Misc_NewFactory.wav",
    "Misc_Peace.wav",           "Misc_revolt.wav",        "Misc_TradingPost.wav",
    "UI_CavalryMove.wav",       "UI_CavalrySelect.wav",   "UI_LandUnitFinished.wav",
    "UI_NavalUnitFinished.wav", "UI_SailMove.wav",        "UI_SailSelected.wav",
    "UI_SteamMove.wav",         "UI_SteamSelected.wav",   "UI_TechnologyFinished.wav",
};

void ResetSound()
{
    delete gpSound;
    gpSound = nullptr;
}

const CResetRegistration kReset(ResetStage::kObjects, "sound object", ResetSound);

} // namespace

void CSound::Play(int a, int b)
{
    const int pick = LocalRand() % 2;
    Play(pick == 0 ? a : b);
}

// A number given twice counts twice: Play(5, 5, 6) picks 5 about two times in three.
void CSound::Play(int a, int b, int c)
{
    const int numbers[] = {a, b, c};
    Play(numbers[LocalRand() % 3]);
}

void CSound::Play(int a, int b, int c, int d)
{
    const int numbers[] = {a, b, c, d};
    Play(numbers[LocalRand() % 4]);
}

void CSound::Play(int a, int b, int c, int d, int e)
{
    const int numbers[] = {a, b, c, d, e};
    Play(numbers[LocalRand() % 5]);
}

// Gives the bare file name without its folder, or null outside 0 to 41.
const char* SoundFileName(int number)
{
    return number >= 0 && number < kSoundNumbers ? kSoundFiles[number] : nullptr;
}

void RegisterSounds(CSound* sound)
{
    for (int number = 0; number < kSoundNumbers; ++number) {
        char path[256];
        // The buffer lasts for one pass only, so AddSound must copy the text if it is to keep it.
        std::snprintf(path, sizeof path, "sfx\\wave\\%s", kSoundFiles[number]);
        sound->AddSound(number, path, number <= 11 ? kVoicesOne : kVoicesNone);
    }
    if (gpSettings != nullptr)
        sound->Volume(gpSettings->GetRecord().effectsVolume);
}
