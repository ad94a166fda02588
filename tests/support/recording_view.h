/*
 * Stands in for the player's screen and speakers so that a test can check what the game reported.
 * The ShowMessage overloads all pass through Record, which copies the texts and fills in defaults
 * for whatever the overload lacks. Messages and sounds go into separate lists, so the order
 * between a message and a sound is not kept. The view does not empty either list itself.
 */
#pragma once

#include "engine/game_view.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// A view that keeps, in order, each message the game tells the player (type, country, texts,
// and the province or state it opens) and each sound it plays.
class CRecordingView : public CGameView {
public:
    struct SMessage {
        MessageType type = 0;
        int32_t country = 0;
        std::vector<std::string> texts;
        int province = -1;
        CQZPlayerState state = NO_PLAYER_STATE;

        // Compares every field, so an expected message must also match in the province and state
        // it leaves at their defaults.
        bool operator==(const SMessage&) const = default;
    };

    void ShowMessage(MessageType type, int32_t country, const char* a) override
    {
        Record(type, country, {a});
    }
    void ShowMessage(MessageType type, int32_t country, const char* a, const char* b) override
    {
        Record(type, country, {a, b});
    }
    void ShowMessage(MessageType type, int32_t country, const char* a, const char* b,
                     const char* c) override
    {
        Record(type, country, {a, b, c});
    }
    void ShowMessage(MessageType type, int32_t country, const char* a, const char* b, const char* c,
                     const char* d) override
    {
        Record(type, country, {a, b, c, d});
    }
    void ShowMessage(MessageType type, int32_t country, const char* a, const char* b,
                     int province) override
    {
        Record(type, country, {a, b}, province);
    }
    void ShowMessage(MessageType type, int32_t country, const char* a, const char* b, const char* c,
                     int province) override
    {
        Record(type, country, {a, b, c}, province);
    }
    void ShowMessage(MessageType type, int32_t country, const char* a, const char* b, const char* c,
                     const char* d, int province) override
    {
        Record(type, country, {a, b, c, d}, province);
    }
    void ShowMessage(MessageType type, int32_t country, const char* a, const char* b,
                     CQZPlayerState state) override
    {
        // The -1 fills the province's place so that the state reaches its own parameter.
        Record(type, country, {a, b}, -1, state);
    }
    void PlaySound(int sound) override { sounds.push_back(sound); }

    std::vector<SMessage> messages;
    std::vector<int> sounds;

private:
    void Record(MessageType type, int32_t country, std::initializer_list<const char*> texts,
                int province = -1, CQZPlayerState state = NO_PLAYER_STATE)
    {
        // The values follow the order of the fields in SMessage; a field inserted among them must
        // be added here too.
        SMessage message{type, country, {}, province, state};
        // A std::string cannot be built from a null pointer, so a null text is stored as "(null)".
        // Texts "A" and null with province 12 give {"A", "(null)"} and 12.
        for (const char* text : texts)
            message.texts.emplace_back(text != nullptr ? text : "(null)");
        messages.push_back(std::move(message));
    }
};
