#pragma once

#include "ui/drawable.h"

#include <string>
#include <vector>

class CEditBox;
class CPlayerInfoTimer;
class CQZBtn;
class CQZGenericButton;

// The chat input of a network game: an edit line near the bottom of the screen, one toggle
// button per player's country above it, and the groups all, none, allies, enemies and
// neighbours. The recipients are the session rows' own flags, so they outlive the chat.
class CChat : public CDrawable {
public:
    static constexpr int kMaxText = 256;

    CChat(int x, int y);
    ~CChat() override;
    CChat(const CChat&) = delete;
    CChat& operator=(const CChat&) = delete;

    // 1 asks the owner to close the chat; 3 a recipient button changed; otherwise the edit
    // line's answer.
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    // The edit line's text, and whether Return finished it.
    const char* GetText() const;
    bool IsEntered() const;
    // Gives the edit line the focus again.
    void Focus();

    CEditBox* _pEdit = nullptr;
    // One per session row below the player count; null for a row whose country has no object.
    std::vector<CQZBtn*> _vPlayers;
    CQZGenericButton* _pAll = nullptr;
    CQZGenericButton* _pNone = nullptr;
    CQZGenericButton* _pAllies = nullptr;
    CQZGenericButton* _pEnemies = nullptr;
    CQZGenericButton* _pNeighbours = nullptr;
    int _nLeft = 0;
    int _nTop = 0;
    int _nWidth = 0;
    int _nHeight = 0;
    // The message log's open state when the chat opened; it comes back once a line is sent.
    bool _bLogWasOpen = true;

    // The open chat line, or none.
    static CChat* _pOpen;

private:
    void SetGroup(int group);
};

// The chat lines received, shown over the map for 18 seconds each and copied into the
// message log.
class CChatShowText : public CDrawable {
public:
    static constexpr int kSeconds = 18;
    static constexpr size_t kMaxLine = 327;

    struct ChatText {
        CPlayerInfoTimer* timer = nullptr;
        std::string text;
    };

    CChatShowText() = default;
    ~CChatShowText() override;
    CChatShowText(const CChatShowText&) = delete;
    CChatShowText& operator=(const CChatShowText&) = delete;

    // Always 0.
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    // The shown line of a chat text from that sender row ("Name (Country) :text").
    static std::string Compose(int sender, const char* text);

    std::vector<ChatText> _vLines;
    // The first screen row below what the screen shows above the lines (the problem icons):
    // a small font would start the lines under them.
    int _nClearBelow = 0;
};
