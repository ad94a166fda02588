#pragma once

class CLScript;
class CQZParser;

// The year-end report's side of the saved game's "eyr" block. The report lives in the
// presentation, which installs the hook while the local player's book exists; without it (an
// unattended game) the block is kept as read and written back unchanged.
struct CEYRHook {
    // Builds the book's pages anew before the block is read.
    void (*init)() = nullptr;
    // Reads the braced value of the page saved under the keyword ("land", "naval",
    // "history"), its opening brace read.
    void (*parsePage)(int keyword, CQZParser& parser) = nullptr;
    // A new tree of the page saved under the keyword; null when the book has none yet.
    CLScript* (*getScript)(int keyword) = nullptr;

    bool IsInstalled() const
    {
        return init != nullptr && parsePage != nullptr && getScript != nullptr;
    }
};

extern CEYRHook gEYRHook;
