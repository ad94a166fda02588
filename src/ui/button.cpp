/*
 * Runs the push buttons and builds text buttons from shared tiles. Update takes each event, moves
 * the button between up and down, picks the frame, plays sounds and leaves the outcome in
 * _bPressed and _bRepeat. Mouse and key events start a press; the timer tick ends it for a push
 * button, and also handles repeats and hovering. Reconstruct draws the four looks of a text button
 * side by side in one picture, taking the background from a cache shared by buttons of equal tile
 * set, centre count and width.
 */
#include "ui/button.h"

#include "engine/reset.h"
#include "engine/text_copy.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/input_event.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/palette.h"
#include "ui/sound.h"

#include <algorithm>
#include <compare>
#include <cstdio>
#include <map>
#include <memory>

CGenericTiles CQZGenericButton::_Large;
CGenericTiles CQZGenericButton::_Small;

namespace {

constexpr int kClickSound = 21;

// The four looks' tiles of one set, count of centre tiles and width, drawn once: windows rebuild
// their rows of text buttons often, and the tiles' many small draws were most of that.
struct TileStrip {
    const CGenericTiles* set;
    int centre;
    int width;
    auto operator<=>(const TileStrip&) const = default;
};

std::map<TileStrip, std::unique_ptr<CImageNode>>& TileStrips()
{
    static auto* strips = new std::map<TileStrip, std::unique_ptr<CImageNode>>;
    return *strips;
}

const CResetRegistration kReset(ResetStage::kObjects, "button tiles",
                                [] { CQZGenericButton::DeInitSprites(); });

int TimerTicks()
{
    return gpTimer != nullptr ? gpTimer->_nRealTicks : 0;
}

void PlaySound(int number)
{
    if (gpSound != nullptr)
        gpSound->Play(number);
}

CFont* ButtonFont()
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proformaB12.bmp") : nullptr;
    return font != nullptr ? font : &BoldFont;
}

// A hot key is a signed character: 255 is -1, none.
int HotKey(char key)
{
    // Whether plain char is signed depends on the platform; without the cast, char(-1) could come
    // out as 255 and differ from the default of -1.
    return static_cast<signed char>(key);
}

} // namespace

CQZBtn::CQZBtn() : CSprite()
{
    InitButton();
}

CQZBtn::CQZBtn(const char* file, int id, char hotKey) : CSprite(file)
{
    _nID = id;
    _nHotKey = HotKey(hotKey);
    InitButton();
}

CQZBtn::CQZBtn(const char* file, const char* text, CFont* font, int id, char hotKey) : CSprite(file)
{
    _nID = id;
    _nHotKey = HotKey(hotKey);
    InitButton();
    Individualize();
    SetTotalFrames(4);
    DrawButton(text, font, 0);
}

// The picture holds four frames, each as wide as the text: 30 pixels of text give 120. The floors
// of 4 and 1 keep its sides above zero for an empty text. The font is measured at once, so it must
// not be null.
CQZBtn::CQZBtn(const char* text, CFont* font, int id, char hotKey, unsigned short background,
               unsigned short textColour)
    : CSprite(std::max(4 * font->Length(text), 4), std::max(font->GetCellHeight(), 1), 16)
{
    _nID = id;
    _nHotKey = HotKey(hotKey);
    _pImage->Fill16Bit(background);
    InitButton();
    DrawButton(text, font, textColour);
}

CQZBtn::CQZBtn(int width, int height, int bitsPerPixel) : CSprite(width, height, bitsPerPixel)
{
    InitButton();
}

// Makes the button enabled, up and without a sound of its own, so SetSound has to come after it.
// _nID and _nHotKey are left alone, which lets the constructors set them first.
void CQZBtn::InitButton()
{
    SetTotalFrames(4);
    _bDisabled = false;
    _nState = 0;
    SetFrame(0);
    _bPressed = false;
    _bOwnSoundPlayed = false;
    _bRepeat = false;
    _nSound = -1;
    _nNextRepeat = 0;
    _nRepeatInterval = 16;
    _bReleaseOnMouseUp = true;
}

void CQZBtn::Up()
{
    _nState = 0;
    SetUpFrame();
    _bOwnSoundPlayed = false;
}

void CQZBtn::Down()
{
    _nState = 1;
    SetDownFrame();
}

void CQZBtn::Enable()
{
    if (_bDisabled)
        SetUpFrame();
    _bDisabled = false;
}

void CQZBtn::Disable()
{
    // A button that stays down until pressed again keeps its state while disabled. The disabled
    // frame is set after Up, which would otherwise replace it with the up frame.
    if (_bReleaseOnMouseUp)
        Up();
    SetDisableFrame();
    _bDisabled = true;
}

int CQZBtn::HandleInput(CQZInputEvent* event)
{
    return Update(event);
}

void CQZBtn::DrawButton(const char* text, CFont* font, unsigned short colour)
{
    if (_pImage == nullptr || font == nullptr || text == nullptr)
        return;
    // One frame's width: each look is printed f pixels further right. A text wider than the frame
    // starts at its left edge, not in the frame before.
    const int f = _nFrameWidth;
    const int x = std::max(0, (f - font->Length(text)) / 2);
    const int y = std::max(0, (_pImage->GetHeight() - font->GetCellHeight()) / 2);
    const unsigned short white = TrueToHigh(255, 255, 255);
    font->Print(text, x, y, _pImage, colour);
    font->Print(text, f + x, y, _pImage, white);
    font->Print(text, 2 * f + x, y, _pImage, white);
    font->Print(text, 3 * f + x, y, _pImage, TrueToHigh(116, 101, 94));
}

bool CQZBtn::Inside(CQZInputEvent* event)
{
    return Within(event->GetRecord()->x, event->GetRecord()->y);
}

void CQZBtn::Click()
{
    PlaySound(kClickSound);
}

CQZReturnType CQZBtn::Update(CQZEvent* event)
{
    // Both flags last until the next call, whatever its event, so the owner has to read them
    // straight after this one.
    _bPressed = false;
    _bRepeat = false;
    if (event == nullptr)
        return kNotHandled;
    const CQZEvtType type = event->GetType();
    const bool isInput = type == CQZEVT_MOUSEMOVE || type == CQZEVT_MOUSELBDOWN ||
                         type == CQZEVT_MOUSELBUP || type == CQZEVT_MOUSELBDOUBLECLICK ||
                         type == CQZEVT_KEYUP;
    auto* input = isInput ? static_cast<CQZInputEvent*>(event) : nullptr;

    const CPoint position = GetPosition();
    // A disabled button, or one at a negative position, still reports mouse buttons inside it as
    // handled, but does nothing with them.
    if (_bDisabled || position.x < 0 || position.y < 0) {
        if ((type == CQZEVT_MOUSELBUP || type == CQZEVT_MOUSELBDOWN ||
             type == CQZEVT_MOUSELBDOUBLECLICK) &&
            Inside(input))
            return kHandled;
        return kNotHandled;
    }

    switch (type) {
    case CQZEVT_MOUSEMOVE:
        if (Inside(input) && isUp())
            SetOverFrame();
        return kNotHandled;
    case CQZEVT_MOUSELBDOWN:
        if (!Inside(input))
            return kNotHandled;
        Click();
        // A press toggles: an up button goes down, and one that is still down comes up.
        // _bOwnSoundPlayed keeps track of whether the own sound has been played for this press.
        if (isUp()) {
            if (_nSound >= 0 && !_bOwnSoundPlayed) {
                PlaySound(_nSound);
                _bOwnSoundPlayed = true;
            }
            _nState = 1;
            SetDownFrame();
            _bRepeat = true;
            // The first repeat waits longest. Pressed at tick 100 and updated on every tick, the
            // button repeats at 109, 114, 117 and 120, as the interval falls from 4 to 2 and stays
            // there.
            _nNextRepeat = TimerTicks() + 8;
            _nRepeatInterval = 4;
        } else {
            if (_nSound >= 0 && _bOwnSoundPlayed)
                PlaySound(_nSound);
            _bOwnSoundPlayed = false;
            _nState = 0;
            SetUpFrame();
        }
        return kHandled;
    case CQZEVT_MOUSELBUP:
        if (!Inside(input))
            return kNotHandled;
        // The state was set by the press, so here it only selects the callback. A push button
        // comes up later, in the timer tick.
        if (isUp())
            OnUp();
        else
            OnDown();
        _bRepeat = false;
        _bPressed = true;
        return kHandled;
    case CQZEVT_MOUSELBDOUBLECLICK:
        return Inside(input) ? kHandled : kNotHandled;
    case CQZEVT_KEYUP: {
        const int key = input->GetRecord()->value;
        // A hot key of '+' also answers to '=', which shares its key on many keyboards.
        if (key != _nHotKey && !(key == '=' && _nHotKey == '+'))
            return kNotHandled;
        Click();
        // A key toggles the state as a mouse press does, but calls the callback and sets _bPressed
        // at once, since no second event follows.
        if (isUp()) {
            _nState = 1;
            SetDownFrame();
            OnDown();
            _bPressed = true;
            _bRepeat = true;
        } else {
            _nState = 0;
            SetUpFrame();
            _bOwnSoundPlayed = false;
            OnUp();
            _bPressed = true;
        }
        return kHandled;
    }
    case CQZEVT_TIMER_TICK_LOOP: {
        if (isDown()) {
            // A push button is released here wherever the mouse is, so letting go outside it still
            // brings it up and calls OnUp, but without _bPressed.
            if (_bReleaseOnMouseUp && !CInput::LeftButtonHold()) {
                Up();
                OnUp();
            } else if (TimerTicks() > _nNextRepeat) {
                _bRepeat = true;
                _nNextRepeat = TimerTicks() + _nRepeatInterval;
                _nRepeatInterval = std::max(_nRepeatInterval - 2, 2);
            }
        }
        const CPoint mouse = CInput::GetMousePosition();
        if (Within(mouse.x, mouse.y)) {
            if (isUp())
                SetOverFrame();
        } else if (isUp()) {
            // Mouse moves set the over frame but do not remove it; this does once the mouse has
            // left, and lets the own sound play again.
            SetUpFrame();
            _bOwnSoundPlayed = false;
        } else {
            SetDownFrame();
        }
        return kNotHandled;
    }
    default:
        return kNotHandled;
    }
}

void CGenericTiles::Load(const char* name)
{
    static const char* const kLooks[4] = {"plain", "over", "down", "dis"};
    static const char* const kParts[3] = {"c", "l", "r"};
    Free();
    CPalette* palette = CPalette::FindPalette("tb2.bmp");
    for (int look = 0; look < 4; ++look)
        for (int part = 0; part < 3; ++part) {
            char file[256];
            // For the name tb the first file is gfx\interface\tb_plain_c.bmp. The order of kParts
            // fixes the second index: 0 centre, 1 left cap, 2 right cap.
            std::snprintf(file, sizeof file, "gfx\\interface\\%s_%s_%s.bmp", name, kLooks[look],
                          kParts[part]);
            CSprite* tile = new CSprite(file);
            tile->SetLocalPalette(palette);
            if (tile->_pImage != nullptr)
                tile->_pImage->_bHasTransparency = true;
            tiles[look][part] = tile;
        }
}

void CGenericTiles::Free()
{
    for (auto& look : tiles)
        for (CSprite*& tile : look) {
            delete tile;
            tile = nullptr;
        }
}

CQZGenericButton::CQZGenericButton() : CQZBtn()
{
    if (_pImage != nullptr)
        _pImage->_bHasTransparency = true;
}

CQZGenericButton::CQZGenericButton(const char* text, CFont* font, int width) : CQZBtn()
{
    Reconstruct(text, font, width, nullptr);
}

// The first argument becomes the label; no picture is loaded from it. A negative x gives the
// centre: -320 with a width of 100 puts the left edge at 320 - 50 = 270.
CQZGenericButton::CQZGenericButton(const char* file, int id, int x, int y, int width,
                                   CImage* destination)
    : CQZBtn()
{
    Reconstruct(file, ButtonFont(), width, nullptr);
    _nID = id;
    if (x < 0)
        x = -x - width / 2;
    MoveTo(x, y);
    SetDestinationImage(destination);
}

void CQZGenericButton::InitSprites()
{
    _Large.Load("tb");
    _Small.Load("tbsmall");
}

void CQZGenericButton::DeInitSprites()
{
    // The strips were drawn from the tiles, so they go too; otherwise old strips would still be
    // used after other tiles are loaded.
    TileStrips().clear();
    _Large.Free();
    _Small.Free();
}

int CQZGenericButton::GetNeededCenterBlocks(CFont* font, const char* text)
{
    CGenericTiles& set = font->GetCellHeight() > 16 ? _Large : _Small;
    if (!set.Loaded())
        InitSprites();
    const int tile = std::max(set.tiles[0][0]->GetWidth(), 1);
    // The division rounds down, so one block is added: 50 pixels over tiles of 16 give 3 + 1 = 4.
    // The caps are not counted.
    return font->Length(text) / tile + 1;
}

void CQZGenericButton::Reconstruct(const char* text, CFont* font, int width, const char* downText)
{
    Deallocate();
    _pImage = nullptr;
    // Longer texts are cut to the text buffer.
    CopyText(_szText, text);
    CGenericTiles& set = font->GetCellHeight() > 16 ? _Large : _Small;
    if (!set.Loaded())
        InitSprites();
    const int cap = set.tiles[0][1]->GetWidth();
    const int c = 2 * cap;
    const int t = std::max(set.tiles[0][0]->GetWidth(), 1);
    const int h = std::max(set.tiles[0][0]->GetHeight(), 1);
    int n = 0;
    int pictureWidth = 0;
    // Without a width the frame fits the longer text: caps of 10 and 4 tiles of 16 make 20 + 64 =
    // 84, and the picture 336. With a width, tiles are added until they reach it: 110 takes 6.
    if (width <= 0) {
        n = GetNeededCenterBlocks(font, _szText);
        if (downText != nullptr)
            n = std::max(n, GetNeededCenterBlocks(font, downText));
        pictureWidth = (c + n * t) * 4;
    } else {
        n = std::max((width - c) / t, 0);
        while (c + n * t < width)
            ++n;
        pictureWidth = 4 * width;
    }
    // The text is not part of the key, so the strip has to stay blank; the labels are printed on
    // the button's own copy below.
    std::unique_ptr<CImageNode>& strip = TileStrips()[TileStrip{&set, n, pictureWidth}];
    if (strip == nullptr) {
        strip = std::make_unique<CImageNode>(pictureWidth, h, 16);
        strip->Clear();
        const int f = pictureWidth / 4;
        for (int look = 0; look < 4; ++look) {
            const int x0 = look * f;
            // The tiles are shared by all strips, so destination and clipping are set for each
            // draw. The clipping ends the last look at the picture's edge when its tiles are wider
            // than the frame.
            auto place = [&](CSprite* tile, int x) {
                tile->SetDestinationImage(strip.get());
                tile->SetClippingArea(0, 0, pictureWidth, h);
                tile->MoveTo(x, 0);
                tile->Draw(0);
            };
            place(set.tiles[look][1], x0);
            for (int j = 0; j < n; ++j)
                place(set.tiles[look][0], x0 + cap + j * t);
            place(set.tiles[look][2], x0 + cap + n * t);
        }
        strip->_bHasTransparency = false; // copied whole, the key colour included
    }
    _pImage = new CImageNode(pictureWidth, h, 16);
    strip->Draw(0, 0, _pImage);
    // This also drops a disabled or down state and the sound, so a rebuilt button has to be given
    // them again. Its hot key and id stay.
    InitButton();
    SetTotalFrames(4);
    const int f = GetWidth();
    const unsigned short white = TrueToHigh(255, 255, 255);
    for (int look = 0; look < 4; ++look) {
        const int x0 = look * f;
        const char* shown = look == 2 && downText != nullptr ? downText : _szText;
        const int x = x0 + f / 2 - font->Length(shown) / 2;
        const int y = h / 2 - font->GetCellHeight() / 2 - 1;
        font->PrintDrop(shown, x, y, _pImage, look < 3 ? white : TrueToHigh(100, 100, 100));
    }
    _pImage->_bHasTransparency = true;
}

CQZOKButton::CQZOKButton()
{
    // This button has a fixed width of 76; the 0 passed by the next two fits the picture to their
    // text.
    Reconstruct(TextStrings.GetString("OK"), ButtonFont(), 76, nullptr);
    _nHotKey = 13;
}

CQZCancelButton::CQZCancelButton()
{
    Reconstruct(TextStrings.GetString("CANCEL"), ButtonFont(), 0, nullptr);
    _nHotKey = 14;
}

CQZBackButton::CQZBackButton()
{
    Reconstruct(TextStrings.GetString("BACK"), ButtonFont(), 0, nullptr);
    _nHotKey = 14;
}

CQZLightedButton::CQZLightedButton(const char* file) : CQZBtn(file, 0, char(-1))
{
    // Has to follow the base constructor, whose InitButton sets four frames.
    SetTotalFrames(1);
}

CQZMenuBtn::CQZMenuBtn(int width, int height, int bitsPerPixel)
    : CQZBtn(width, height, bitsPerPixel)
{
}

CQZMenuBtn::CQZMenuBtn(const char* file, int id) : CQZBtn(file, id, char(-1)) {}

CQZLightedMenuButton::CQZLightedMenuButton(const char* file, int id) : CQZMenuBtn(file, id)
{
    // One frame again, for the same reason as in CQZLightedButton.
    SetTotalFrames(1);
}
