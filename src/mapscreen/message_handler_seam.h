#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Stand-in for the message handler's type table until it lands: the number of a message type
// and whether a box of that type holds the clock.
using MessageType = int;

// The type's pause flag from the display settings; false for a number outside the table.
bool IsPausingMessageType(MessageType type);

// Stand-in for the message handler until the main game screen lands: the messages and sound
// effects shown to the local player are kept in order.
class CMessageHandler {
public:
    struct Shown {
        std::string key;
        int32_t country = 0;
        std::string first;
        std::string second;
        int province = 0;
    };

    static void ShowMessage(const char* key, int32_t country, const char* first,
                            const char* second, int province);
    static void PlaySoundEffect(int sound);

    static std::vector<Shown> _Shown;
    static std::vector<int> _Sounds;
};
