#pragma once

// The one place that puts every global of the game back to its state before start-up, so that
// tests and a second game start from the same world. Each owner of globals registers a reset
// function next to their definitions; the functions run by stage, then by name, never in the
// order the linker happened to register them. Tables built once and never changed (keywords,
// sines), the logs and the platform layer's own state are not a game's and stay.

#include <string>
#include <vector>

// What goes first: events may point at objects, objects leave the registries as they go.
enum class ResetStage : int {
    kEvents = 10,     // queued events
    kObjects = 20,    // the objects the globals own: client, game, object lists
    kClock = 30,      // the game timer
    kSettings = 40,   // the settings record and start-up's settings
    kRegistries = 50, // the identity registries, once no object is left to leave them
    kValues = 60,     // plain values and hooks
};

class CResetRegistry {
public:
    using Function = void (*)();

    // False, and nothing registered, when the name is taken: the order must not depend on
    // which of two equal keys came first.
    bool Add(ResetStage stage, const char* name, Function function);

    // Runs every registered function by stage, then by name.
    void ResetAll() const;

    // The registered names in the order ResetAll runs them.
    std::vector<std::string> Order() const;

private:
    struct Entry {
        ResetStage stage;
        std::string name;
        Function function;
    };
    std::vector<Entry> entries_; // kept sorted
};

// The game's registry, usable during static initialisation.
CResetRegistry& GameResetRegistry();

// Puts every global of the game back to its state before start-up.
void ResetGame();

// A static object at each owner of globals: registers with the game's registry. A taken name
// is fatal.
class CResetRegistration {
public:
    CResetRegistration(ResetStage stage, const char* name, CResetRegistry::Function function);
};
