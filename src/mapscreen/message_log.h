#pragma once

#include "engine/list.h"
#include "engine/point.h"
#include "mapscreen/message_handler.h"
#include "ui/new_list_box.h"

#include <string>

class CFont;
class CNewListBox;
class CQZBtn;
class CSprite;

// One logged line, with the province or information window a double click goes to.
class CHistoryLog {
public:
    explicit CHistoryLog(const char* text) : _szText(text != nullptr ? text : "") {}

    std::string _szText;
    int _nProvince = -1;
    CQZPlayerState _nState = NO_PLAYER_STATE;
};

// A word-wrapped list entry: the lines of its text within its width.
class CWrappedEntry : public CList<char*>, public CNewListBoxEntry {
public:
    // A word and a line hold at most this many characters.
    static constexpr size_t kMaxText = 255;

    CWrappedEntry(CFont* font, const char* text, const char* icon, int width, int value);
    ~CWrappedEntry() override;
    CWrappedEntry(const CWrappedEntry&) = delete;
    CWrappedEntry& operator=(const CWrappedEntry&) = delete;

    void SetSprite(const char* file);
    void InsertLine(std::string& line);
    bool AddWord(std::string& word, std::string& line);
    int GetHeight() override;
    int GetWidth() override { return _nWrapWidth; }
    bool IsWithin(int px, int py);

    int _nValue = 0;
    int _nWrapWidth = 0;
    CFont* _pFont = nullptr;
    CSprite* _pIcon = nullptr;
};

// A line of the message log.
class CGameLogEntry : public CWrappedEntry {
public:
    CGameLogEntry(CFont* font, const char* text, const char* icon, int width, int value)
        : CWrappedEntry(font, text, icon, width, value)
    {
    }
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    MessageType _nType = -1;
    CHistoryLog* _pRecord = nullptr; // not owned
};

// A message type's row on the message settings page.
class CMessageHandEntry : public CWrappedEntry {
public:
    using CWrappedEntry::CWrappedEntry;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    bool IsSelectable() override { return true; }

    bool _bClicked = false;
};

// The message log at the bottom of the main screen: every logged line, newest last, foldable.
class CMessageHistoryList : public CList<CHistoryLog*>, public CDrawable {
public:
    CMessageHistoryList();
    ~CMessageHistoryList() override;
    CMessageHistoryList(const CMessageHistoryList&) = delete;
    CMessageHistoryList& operator=(const CMessageHistoryList&) = delete;

    // Takes ownership of the record.
    void LogText(CHistoryLog* record, MessageType type);
    void RemoveTop();
    bool IsOver(CPoint& point) const;
    int GetWidth() const;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    CQZBtn* _pToggle = nullptr;
    CNewListBox* _pListBox = nullptr;
    int _nPanelHeight = 0;
    bool _bOpen = true;
};

// The log of the running game; null while none.
extern CMessageHistoryList* gpLogHistory;
