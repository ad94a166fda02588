/*
 * Keeps one line of text in a fixed, zero-filled buffer, edits it by key and draws the part that
 * fits the box. Update sends key releases to GetKeys while the box has the focus, blinks the
 * cursor on animation ticks, and moves the focus on a left button release. GetKeys changes the
 * text and the cursor; FitView then moves the first shown index, from which Draw starts. A return
 * key sets _bEntered for the owner to read, and it stays set until ClearString.
 */
#include "ui/edit_box.h"

#include "events/event.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input_codes.h"
#include "ui/new_list_box.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kBlinkTicks = 10;

// 37, 92 and 167 are the characters CFont::Print reads as the start of codes, so typing cannot put
// a colour code into the text. -89 is 167 as a signed byte.
bool Ignored(int key)
{
    static constexpr int kKeys[] = {1, 2, 5, 9, 14, 18, 27, 37, 92, 124, 167, 267, -89};
    return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys);
}

bool Punctuation(unsigned char c)
{
    // strchr also finds the terminating zero, so a zero byte has to be ruled out separately.
    return std::strchr(",./:;\\", c) != nullptr && c != '\0';
}

} // namespace

CEditBox::CEditBox(int x, int y, int width, int maxChars, CFont* font, CImage* destination,
                   const char* text)
    : _pDest(destination), _pFont(font), _nWidth(width)
{
    maxChars = std::max(maxChars, 0);
    // MaxChars() takes the 2 off again. For 128 characters the capacity is 130 and the buffer 132
    // bytes, so a full text still ends in a zero.
    _nCapacity = maxChars + 2;
    _vText.assign(size_t(maxChars) + 4, '\0');
    if (text != nullptr)
        std::strncpy(_vText.data(), text, size_t(maxChars));
    _nLeft = x;
    _nTop = y;
    _nRight = x + width;
    _nBottom = y + (font != nullptr ? font->GetCellHeight() : 0);
}

void CEditBox::MoveTo(int x, int y)
{
    const int height = _nBottom - _nTop;
    _nLeft = x;
    _nTop = y;
    _nRight = x + _nWidth;
    _nBottom = y + height;
}

int CEditBox::Length() const
{
    return int(std::strlen(_vText.data()));
}

int CEditBox::Glyph(unsigned char c) const
{
    return _pFont != nullptr ? GlyphWidth(_pFont, c) : 0;
}

void CEditBox::ClearString()
{
    std::fill(_vText.begin(), _vText.begin() + _nCapacity, '\0');
    _bEntered = false;
    _nCursor = 0;
    _nFirstShown = 0;
}

// The cursor and the first shown index stay where they were, so the cursor may lie past the end of
// a shorter text.
void CEditBox::StoreString(const char* text)
{
    std::fill(_vText.begin(), _vText.begin() + _nCapacity, '\0');
    if (text != nullptr)
        std::strncpy(_vText.data(), text, size_t(MaxChars()));
}

void CEditBox::SetColor(const char* code)
{
    if (code == nullptr || std::strlen(code) != 4)
        return;
    // Three digits follow the lead character, and the last one becomes the first argument, as in
    // CFont::Print. "%777" gives 224 three times.
    _nColour = TrueToHigh((code[3] & 15) * 32, (code[2] & 15) * 32, (code[1] & 15) * 32);
}

int CEditBox::GetStringWidth()
{
    return _pFont != nullptr ? _pFont->Length(_vText.data()) : 0;
}

int CEditBox::HandleInput(CQZInputEvent* event)
{
    return Update(event);
}

CQZReturnType CEditBox::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    switch (event->GetType()) {
    case CQZEVT_KEYUP:
        if (!_bFocused)
            return kNotHandled;
        GetKeys(event);
        return kHandled;
    case CQZEVT_TICK_ANIMATIONS:
        if (_bFocused && ++_nBlinkCount >= kBlinkTicks) {
            _nBlinkCount = 0;
            _bCursorShown = !_bCursorShown;
        }
        // Ticks stay unhandled even when they blink the cursor, so an owner that stops at the
        // first handled answer can pass them on.
        return kNotHandled;
    case CQZEVT_MOUSELBUP: {
        const CPoint at = EventPoint(event);
        if (at.x > _nLeft && at.x < _nRight && at.y > _nTop && at.y < _nBottom) {
            _bFocused = true;
            _bCursorShown = true;
            _nBlinkCount = 0;
            return kHandled;
        }
        _bFocused = false;
        _bCursorShown = false;
        return kNotHandled;
    }
    default:
        return kNotHandled;
    }
}

// Moves the view right until the characters before the cursor fit, each counted one pixel wider
// than its glyph. With 30 pixels of room, glyphs 9 wide and the cursor at 5, the view starts at 2.
// It never moves left, so callers set _nFirstShown to 0 first when it may have to.
void CEditBox::FitView()
{
    const int room = _nRight - _nLeft;
    while (_nFirstShown < _nCursor) {
        int sum = 0;
        for (int i = _nFirstShown; i < _nCursor && _vText[size_t(i)] != '\0'; ++i)
            sum += Glyph(static_cast<unsigned char>(_vText[size_t(i)])) + 1;
        if (sum <= room)
            break;
        ++_nFirstShown;
    }
}

void CEditBox::GetKeys(CQZEvent* event)
{
    const CQZInputEvent* input = AsInput(event);
    if (input == nullptr)
        return;
    const int k = input->GetRecord()->value;
    char* text = _vText.data();
    const int length = Length();
    switch (k) {
    case 13:
    case 10:
        // With the cursor at the very start the key does nothing, even if the box holds text.
        if (_nCursor != 0)
            _bEntered = true;
        return;
    case 3:
        _nCursor = std::max(_nCursor - 1, 0);
        if (_nCursor < _nFirstShown)
            _nFirstShown = _nCursor;
        return;
    case 4:
        _nFirstShown = 0;
        if (_nCursor < length)
            ++_nCursor;
        FitView();
        return;
    case 16:
        _nCursor = 0;
        _nFirstShown = 0;
        return;
    case 17:
        _nCursor = length;
        _nFirstShown = 0;
        FitView();
        return;
    case 7:
        // The moved length - _nCursor bytes are the characters behind the deleted one plus the
        // terminating zero.
        if (_nCursor < length)
            std::memmove(text + _nCursor, text + _nCursor + 1, size_t(length - _nCursor));
        return;
    case 8:
        if (_nCursor == 0)
            return;
        --_nCursor;
        if (_nCursor < length)
            std::memmove(text + _nCursor, text + _nCursor + 1, size_t(length - _nCursor));
        if (_nCursor <= _nFirstShown)
            _nFirstShown = _nCursor;
        return;
    default:
        break;
    }
    if (Ignored(k))
        return;
    const auto c = static_cast<unsigned char>(k & 0xFF);
    if (_bNoPunctuation && Punctuation(c))
        return;
    if (length >= MaxChars() || _nCursor >= MaxChars())
        return;
    // StoreString may have left the cursor beyond the text; inserting there would put the
    // character behind the terminating zero.
    const int at = std::min(_nCursor, length);
    std::memmove(text + at + 1, text + at, size_t(length - at + 1));
    text[at] = char(c);
    _nCursor = at + 1;
    FitView();
}

int CEditBox::Draw(CQZDrawType)
{
    if (_pFont == nullptr || _pDest == nullptr)
        return 0;
    const int room = _nRight - _nLeft;
    const int length = Length();
    char shown[kMaxShown + 1] = {};
    int count = 0, sum = 0;
    for (int i = _nFirstShown; i < length && count < kMaxShown; ++i) {
        const int w = Glyph(static_cast<unsigned char>(_vText[size_t(i)]));
        // FitView's extra pixel per character keeps the text before the cursor inside this
        // stricter limit.
        if (sum + w >= room)
            break;
        sum += w;
        shown[count++] = _vText[size_t(i)];
    }
    if (_bShadow)
        _pFont->PrintDrop(shown, _nLeft, _nTop, _pDest, _nColour);
    else
        _pFont->Print(shown, _nLeft, _nTop, _pDest, _nColour);
    int cursorX = 0;
    for (int i = 0; i < count && _nFirstShown + i < _nCursor; ++i) {
        const int w = Glyph(static_cast<unsigned char>(shown[i]));
        if (cursorX + w >= room)
            break;
        cursorX += w;
    }
    if (_bFocused && _bCursorShown) {
        if (unsigned char* pixels = _pDest->Lock()) {
            // Rows and columns are clipped to the image by hand. The writes are 16 bits wide, so
            // the destination must be a 16-bit image.
            for (int y = std::max(_nTop, 0); y < std::min(_nBottom - 2, _pDest->_nHeight); ++y) {
                auto* row = reinterpret_cast<uint16_t*>(pixels + ptrdiff_t(y) * _pDest->_nPitch);
                for (int x = _nLeft + cursorX; x < _nLeft + cursorX + 2; ++x)
                    if (x >= 0 && x < _pDest->_nWidth)
                        row[x] = 0xFFFF;
            }
        }
        _pDest->Unlock();
    }
    return 0;
}
