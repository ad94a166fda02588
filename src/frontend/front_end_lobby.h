#pragma once

#include "events/event_arg_types.h"
#include "ui/message_box.h"
#include "ui/new_list_box.h"

#include <cstdint>
#include <string>
#include <vector>

class CEditBox;
class CFont;
class CFrontEndLanthor;
class CQZEvent;

// A player row of the lobbies' player lists: the name, and the country the session's table
// gives that row on every draw.
class CPlayerEntry : public CNewListBoxEntry {
public:
    static constexpr int kNameWidth = 215;
    static constexpr int kRowWidth = 216;

    CPlayerEntry(CFont* font, const char* name, int index);
    ~CPlayerEntry() override;
    CPlayerEntry(const CPlayerEntry&) = delete;
    CPlayerEntry& operator=(const CPlayerEntry&) = delete;

    void ScaleString(const char* text);
    int GetWidth() override;
    int GetHeight() override;
    bool IsWithin(int x, int y);
    bool Within(int x, int y) override { return IsWithin(x, y); }
    bool IsSelectable() override { return true; }
    // Sets the selected flag on a left-button release over the row; answers 0.
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    const char* GetShownName() const { return _pShownName; }

    int32_t _nIndex = 0;
    CFont* _pFont = nullptr; // not owned
    bool _bSelected = false;
    char* _pName = nullptr;      // 256 characters
    char* _pShownName = nullptr; // 266 characters
};

// The box a player sees after the host removed it from the lobby.
class CBanMsg : public CMessageBox {
public:
    CBanMsg();
    ~CBanMsg() override;
    CQZReturnType Update(CQZEvent* event) override;
};

// What the lobbies read out of their messages. Every reader checks the payload as outside
// input and answers false, with a log line, for one it cannot take.
namespace lobby {

constexpr int kOptionCount = 5;
constexpr int kFileNameBytes = 128;

struct Scenario {
    int32_t seed = 0;
    std::string name;
    int32_t size = 0;
    int32_t checksum = 0;
};

struct Country {
    uint32_t player = 0;
    int32_t country = -1;
    bool confirmed = false;
};

// The chat line's text and the row it is shown as: a received line is its sender's whatever
// row it names, a sender outside the table as row 32; the session layer's own lines (-1) only
// from this machine.
bool ReadChat(const CQZEvent* event, int localRow, int& row, std::string& text);
bool ReadScenario(const CQZEvent* event, Scenario& scenario);
bool ReadCountry(const CQZEvent* event, Country& country);
// The five shown options in the order of the options table (AI aggressiveness, difficulty,
// game speed, fog of war, counters); false when any is outside its table.
bool ReadOptions(const CQZEvent* event, int32_t (&values)[kOptionCount]);
// The states the message gives, no more than it carries.
bool ReadParseOptions(const CQZEvent* event, std::vector<bool>& states);
// A row of the session's player table; the session checks it again when it stores it.
bool ReadPlayerRow(const CQZEvent* event, DPPLAYERSend& row);
// The row index of a 9, 268 or 271.
bool ReadRow(const CQZEvent* event, int& row);

// The file's size and checksum as the host announces them: the seed plus every byte taken as a
// signed 8-bit value, in wrapping 32-bit arithmetic. False when the file cannot be read.
bool FileChecksum(const char* path, int32_t seed, int32_t& size, int32_t& checksum);

// Bytes done of a whole as a percentage from 0 to 100; a whole of 0 is done.
int Percent(int64_t done, int64_t whole);

// The chat list's colours.
unsigned short ChatColour(int row, int localRow);
// Adds the option change line in green when the values differ.
void AddSettingLine(CNewListBox* chat, int newValue, int oldValue, const char** valueKeys,
                    int valueCount, const char* optionKey);
// Adds a green line of 346 pixels and scrolls down one line.
void AddGreenLine(CNewListBox* chat, const char* text);
// Adds a chat line word-wrapped, keeping the first visible row, then scrolls down one line.
void AddChatLine(CNewListBox* chat, const char* text, unsigned short colour);
// Posts the edit box's line "<name> : text" to every machine and empties the box.
void PostChatLine(CEditBox* edit);
// Hands a held online lobby page event 73 and deletes it.
void LeaveLanthor(CFrontEndLanthor*& lobby);

} // namespace lobby
