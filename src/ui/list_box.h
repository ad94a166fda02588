#pragma once

#include "engine/object_id.h"
#include "ui/drawable.h"

#include <algorithm>
#include <string>
#include <vector>

class CFont;
class CImage;
class CQZBtn;

// The older text list: a titled column of lines of one height that may carry colour codes,
// with its own arrows and a thin drawn track. The plain message box renders its text with it.
class CListBox : public CDrawable {
public:
    // Line and word buffers hold this many characters.
    static constexpr int kBufferChars = 255;

    CListBox(int x, int y, int width, int visibleLines, const char* title, CFont* titleFont,
             CFont* lineFont, const char* downArrowFile, const char* upArrowFile,
             bool addToDisplayList);
    ~CListBox() override;
    CListBox(const CListBox&) = delete;
    CListBox& operator=(const CListBox&) = delete;

    void Init(int x, int y, int width, int visibleLines, const char* title, CFont* titleFont,
              CFont* lineFont, const char* downArrowFile, const char* upArrowFile,
              const char* thumbFile, bool addToDisplayList);
    void SetDestinationImage(CImage* image);
    void AddString(const char* text, int value, bool selectable, const CQZID& identity,
                   const char* alternative);
    void AddText(const char* text, const char* prefix, bool keepPosition);
    int Draw(CQZDrawType type) override;
    CQZReturnType Update(CQZEvent* event) override;

    struct Line {
        int value = 0;
        CQZID id;
        bool selectable = false;
        std::string text;
        std::string alternative;
    };
    int GetLineCount() const { return _nLines; }
    const Line& GetLine(int i) const { return _vLines[size_t(i)]; }

    bool _bCentreTitle = false;
    bool _bCentreOnImage = false;
    bool _bDoubleClicked = false;
    int _nTop = 0;
    bool _bDragPositionChanged = false;
    int _nXAdjust = 0;
    int _nWidth = 0;
    CImage* _pDest = nullptr;
    bool _bCentreLines = true;
    bool _bSelectable = true;
    std::string _sTitle;
    CFont* _pTitleFont = nullptr;
    CFont* _pLineFont = nullptr;
    int _nVisibleLines = 0;
    int _nFirstLine = 0;
    int _nSelectedLine = -1;
    int _nPreviousSelection = -1;
    int _nHoveredLine = -1;
    int _nLeft = 0;
    int _nTitleY = 0;
    int _nRight = 0;
    int _nBottom = 0;
    CQZBtn* _pUpArrow = nullptr;
    CQZBtn* _pDownArrow = nullptr;
    CQZBtn* _pThumb = nullptr;
    int _nOffsetX = 0;
    int _nOffsetY = 0;
    int _nLineHeight = 0;
    bool _bDragging = false;
    int _nTrackLength = 0;
    int _nDragY = 0;
    int _nGrabOffset = 0;
    bool _bScrollShown = false;

private:
    bool _bInDisplayList = false;
    // The first record exists from construction; _nLines counts the filled ones.
    std::vector<Line> _vLines;
    int _nLines = 0;

    void PlaceScrollParts();
    int ThumbY(int line) const;
    int MaxFirstLine() const { return std::max(_nLines - _nVisibleLines, 0); }
};
