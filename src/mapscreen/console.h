#pragma once

#include "engine/object.h"

#include <cstdint>
#include <string>

class CFont;

// The in-game text console (F12): a scrolling history of 200 lines over the top-left of the
// screen and one input line whose commands run group management, messages, loading, saving,
// dumps and, in single-player games, cheats.
class CConsole : public CQZObj {
public:
    static constexpr int kHistory = 200;
    static constexpr int kInputChars = 100;
    static constexpr int kOpenHeight = 300;
    static constexpr size_t kLineBuffer = 1024;

    struct Entry {
        int32_t kind = 0; // 0 a typed line, 1 a printed line
        std::string text;
    };

    CConsole();
    ~CConsole() override;

    // The format is one of the console's own; values fill it as printf does.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void EventFeedBack(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Stores the text as it stands, never as a format.
    void PrintText(const char* text);

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(int type);
    void ParseInput();

    int GetHistorySize() const { return _nHistory; }
    int GetTypedCount() const { return _nTyped; }
    // Entry 0 is the newest.
    const Entry& GetEntry(int index) const { return _History[index]; }
    const char* GetInput() const { return _szInput; }
    bool IsOpen() const { return _bOpen; }

    bool _bOpen = false;
    int _nHeight = 0;
    int _nInputLength = 0;
    char _szInput[kInputChars + 1] = {};
    uint32_t _nBlink = 0;
    CFont* _pFont = nullptr;
    bool _bEventFeedBack = false;
    Entry _History[kHistory];
    int _nHistory = 0;
    int _nTyped = 0;
    int _nRecall = 0;

private:
    void GetSpaceInHistory();
    void Store(int kind, const char* text);
    void Recall();
    // The commands; each answers false when its word does not run here (a single-player
    // command in a multiplayer game), so that the word falls through to the end of the table.
    bool RunCommand(const char* word, const char* line, int32_t local);
};

extern CConsole* gpConsole;
