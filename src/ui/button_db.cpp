/*
 * Builds the main screen's buttons from a script and keeps them in a table indexed by button id.
 * Each script block becomes one button object, which reads its own fields and then takes the slot
 * of its id; a block whose id is unknown is dropped. A press goes from the button to its handler,
 * and the button then uses the table to raise the other buttons its block listed. Buttons and
 * table point at each other, so whichever side ends a button first cuts the link that would
 * otherwise be followed back.
 */
#include "ui/button_db.h"

#include "engine/game.h"
#include "engine/log.h"
#include "events/event.h"
#include "infowin/button_handler.h"
#include "mapscreen/map_shared.h"
#include "mapscreen/player.h"
#include "platform/win32/stricmp.h"
#include "script/keywords.h"
#include "script/new_text.h"
#include "script/parser.h"
#include "ui/display_list.h"
#include "ui/font.h"
#include "ui/interface.h"

#include <cstdio>
#include <cstring>
#include <memory>

// The ids index the slots of CQZButtonDB, so each must stay below kButtonDBSlots: the highest here
// is 33 and there are 34 slots. Ids 5 and 6 have no name, so no script block can fill those slots.
const SButtonDef ButtonDefs[32] = {
    {0, "BUTTON_STATES"},
    {1, "BUTTON_COUNTRY"},
    {2, "BUTTON_MILITARY"},
    {3, "BUTTON_ZOOM_IN"},
    {4, "BUTTON_ZOOM_OUT"},
    {7, "BUTTON_SPLIT_ARMY"},
    {8, "BUTTON_CREATE_UNIT"},
    {9, "BUTTON_REORGANISE_ARMY"},
    {10, "BUTTON_DISBAND_ARMY"},
    {11, "BUTTON_MERGE"},
    {12, "BUTTON_UNLOAD_ARMY"},
    {13, "BUTTON_BUILD_ARMY"},
    {14, "BUTTON_BUILD_NAVY"},
    {15, "BUTTON_SAVE_GAME"},
    {16, "BUTTON_LOAD_GAME"},
    {17, "BUTTON_GAME_SETTING"},
    {18, "BUTTON_EXIT_VELDRA"},
    {19, "BUTTON_VIEW_STATISTICS"},
    {20, "BUTTON_MAPMODE_POLITICAL"},
    {21, "BUTTON_MAPMODE_NORMAL"},
    {22, "BUTTON_MAPMODE_D"},
    {23, "BUTTON_MAPMODE_E"},
    {24, "BUTTON_MAPMODE_F"},
    {25, "BUTTON_QUICK_SAVE"},
    {26, "BUTTON_QUICK_LOAD"},
    {27, "BUTTON_PAUSE"},
    {28, "BUTTON_EDITOR_CITY"},
    {29, "BUTTON_EDITOR_PORT"},
    {30, "BUTTON_EDITOR_UNIT"},
    {31, "BUTTON_EDITOR_MANUFACTORY"},
    {32, "BUTTON_EDITOR_TERRAIN"},
    {33, "BUTTON_EDITOR_DELETE"},
};

namespace {

// These must equal the numbers the parser reports for the script's words: the statement names
// inside a block, and press, hold, lighted and generic as block kinds.
enum : int {
    KW_bitmap = 614,
    KW_background = 640,
    KW_shortcut = 641,
    KW_upper = 642,
    KW_lower = 643,
    KW_lighted = 645,
    KW_press = 646,
    KW_hold = 647,
    KW_up = 648,
    KW_generic = 747,
};

constexpr const char* kButtonFont = "gfx\\fonts\\proforma12.bmp";

// Named keys come from the table, ignoring case; the function keys count down from 255 for f1 to
// 246 for f10. Any other name gives the code of its first character with its case kept, so "a"
// gives 97 and "A" gives 65. An empty name gives 0.
int ShortcutKey(const char* name)
{
    static constexpr struct {
        const char* name;
        int key;
    } kKeys[] = {{"enter", 13}, {"esc", 14}, {"del", 7},  {"f1", 255}, {"f2", 254},
                 {"f3", 253},   {"f4", 252}, {"f5", 251}, {"f6", 250}, {"f7", 249},
                 {"f8", 248},   {"f9", 247}, {"f10", 246}};
    for (const auto& entry : kKeys) {
        if (stricmp(name, entry.name) == 0)
            return entry.key;
    }
    return static_cast<signed char>(name[0]);
}

// An empty key gives an empty text without a look-up. Texts longer than 255 characters are cut to
// leave room for the terminator.
void CopyKeyText(char (&target)[256], const char* key)
{
    const char* text = key[0] != '\0' ? TextStrings.GetString(key) : "";
    std::snprintf(target, sizeof target, "%s", text);
}

} // namespace

int ButtonIdOf(const char* name)
{
    for (const SButtonDef& def : ButtonDefs) {
        if (stricmp(name, def.name) == 0)
            return def.id;
    }
    return -1;
}

// A new button starts off screen and joins the interface at once, before its block has been read.
// The destructor undoes that, so a button dropped halfway through loading leaves no pointer behind
// in the interface.
CQZInterfaceBaseBtn::CQZInterfaceBaseBtn(CQZButtonDB* db) : CQZGenericButton(), _pDatabase(db)
{
    Hide();
    // OnDown decides whether the button comes up at once or stays down.
    _bReleaseOnMouseUp = false;
    if (gpInterface != nullptr)
        gpInterface->AddButton(this);
}

CQZInterfaceBaseBtn::~CQZInterfaceBaseBtn()
{
    // Null when the database itself is doing the deleting or the button never got a slot; then
    // there is no slot to clear.
    if (_pDatabase != nullptr)
        _pDatabase->Forget(this);
    if (gpInterface != nullptr)
        gpInterface->RemoveButton(this);
    if (gpDisplayList != nullptr)
        gpDisplayList->RemoveThis(this);
    _UpList.RemoveAll();
}

// Hiding is only a move off the screen: the button keeps its slot and its registrations, and a
// later MoveTo shows it again.
void CQZInterfaceBaseBtn::Hide()
{
    MoveTo(-1000, -1000);
}

// The overlay is a separate sprite with its own position, so both must move together or the
// picture would part from its button.
void CQZInterfaceBaseBtn::MoveTo(int x, int y)
{
    _Overlay.MoveTo(x, y);
    CQZGenericButton::MoveTo(x, y);
}

// A null text counts as empty, and each text is cut to 255 characters.
void CQZInterfaceBaseBtn::SetTexts(const char* upper, const char* lower)
{
    std::snprintf(_szUpper, sizeof _szUpper, "%s", upper != nullptr ? upper : "");
    std::snprintf(_szLower, sizeof _szLower, "%s", lower != nullptr ? lower : "");
}

int CQZInterfaceBaseBtn::Draw(CQZDrawType type)
{
    CQZGenericButton::Draw(type);
    // Drawn second so that it lies on top of the button's background.
    _Overlay.Draw(type);
    return 0;
}

// During the tutorial the player's list of disabled buttons overrules the caller: asking to enable
// such a button disables it instead.
void CQZInterfaceBaseBtn::Enable()
{
    if (CQZGame::IsTutorial() && gpPlayer != nullptr && gpPlayer->IsDisabled(_nID))
        Disable();
    else
        CQZBtn::Enable();
}

// Tells the handler first, then settles how the button is left. Without an up list it acts as a
// push button and rises at once. With one it acts as one of a group: the listed buttons rise and
// this one stays down.
void CQZInterfaceBaseBtn::OnDown()
{
    if (_pHandler != nullptr)
        _pHandler->HandleButtonPressed(_nID);
    // Leaves a record of the press on the player: which button was last, and how many presses
    // there have been.
    if (CQZGame::IsTutorial() && gpPlayer != nullptr) {
        gpPlayer->_nLastPressedButton = _nID;
        ++gpPlayer->_nButtonPresses;
    }
    if (_UpList.IsEmpty()) {
        Up();
        return;
    }
    if (_pDatabase != nullptr) {
        for (int id : _UpList) {
            // GetButton gives null for an id whose button the script never defined, so such names
            // in the list do no harm.
            if (CQZInterfaceBaseBtn* other = _pDatabase->GetButton(id))
                other->Up();
        }
    }
    // Comes after the loop, so the button ends down even if its block lists its own name.
    Down();
}

// Hands each statement of the block to the switch below. IsGeneric and IsLighted decide how a
// value is understood, so this has to run on the finished object and not from the base
// constructor.
int CQZInterfaceBaseBtn::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int name, const CToken& value) {
        switch (name) {
        case KW_id:
            // An unknown name stores -1, which makes CQZButtonDB::ParseFields drop the whole
            // button.
            _nID = ButtonIdOf(value.text);
            break;
        case KW_bitmap: {
            if (IsGeneric()) {
                // The value is a key into TextStrings here, not a file name. Without a font
                // database, or without this font in it, the caption falls back to SmallFont.
                CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont(kButtonFont) : nullptr;
                if (font == nullptr)
                    font = &SmallFont;
                Reconstruct(TextStrings.GetString(value.text), font, 0, nullptr);
                // Rebuilding made it a plain button again.
                _bReleaseOnMouseUp = false;
                _Overlay.SetBitmap("gfx\\interface\\button area\\empty.bmp");
            } else {
                char file[512 + 64];
                std::snprintf(file, sizeof file, "gfx\\interface\\button area\\%s", value.text);
                _Overlay.SetBitmap(file);
            }
            break;
        }
        case KW_background: {
            char file[512];
            // Lighted buttons take their background from the buildings folder, the others from the
            // button area folder.
            std::snprintf(file, sizeof file,
                          IsLighted() ? "gfx\\interface\\piw\\buildings\\%s"
                                      : "gfx\\interface\\button area\\%s",
                          value.text);
            SetBitmap(file);
            SetTotalFrames(4);
            break;
        }
        case KW_shortcut:
            _nHotKey = ShortcutKey(value.text);
            break;
        case KW_upper:
            CopyKeyText(_szUpper, value.text);
            break;
        case KW_lower:
            CopyKeyText(_szLower, value.text);
            break;
        // Reads a braced list of button names up to its closing brace. Commas are skipped wherever
        // they stand, so names may be parted by commas or by blanks alone.
        case KW_up: {
            if (value.type != TOK_LBRACE)
                parser.ParseError("InterfaceButton : Unexpected Field");
            for (;;) {
                if (!parser.lexer->getTok())
                    parser.ParseError("Unexpected end of file");
                const CToken& word = parser.lexer->GetToken();
                if (word.type == TOK_RBRACE)
                    break;
                if (word.type == TOK_COMMA)
                    continue;
                if (word.type == TOK_LBRACE || word.type == TOK_END)
                    parser.ParseError("InterfaceButton : Unexpected Field");
                const int id = ButtonIdOf(word.text);
                // Names missing from ButtonDefs are left out silently, so the list holds valid ids
                // only.
                if (id >= 0)
                    _UpList.Append(id);
            }
            break;
        }
        default:
            parser.ParseError("InterfaceButton : Unexpected Field");
        }
    });
}

// Repeats the press faster the longer the button is held. Only loop ticks count: ticks 1 to 6 add
// nothing, 7 to 13 call the handler once each, 14 to 20 twice each, and so on.
CQZReturnType CQZInterfaceHoldButton::Update(CQZEvent* event)
{
    const CQZReturnType answer = CQZBtn::Update(event);
    if (event == nullptr || event->GetType() != CQZEVT_TIMER_TICK_LOOP)
        return answer;
    if (!isDown()) {
        _nHoldCount = 0;
    } else if (_bDisabled) {
        // A button disabled while held is raised here; the next tick finds it up and clears the
        // count.
        Up();
    } else {
        ++_nHoldCount;
        // The handler is tested before every call, so a press that clears it ends the repeats.
        for (int i = _nHoldCount / 7; i > 0 && _pHandler != nullptr; --i)
            _pHandler->HandleButtonPressed(_nID);
    }
    return answer;
}

CQZInterfaceLightedButton::CQZInterfaceLightedButton(CQZButtonDB* db) : CQZInterfaceBaseBtn(db)
{
    SetTotalFrames(1);
}

CQZButtonDB::CQZButtonDB(const char* file)
{
    CQZParser parser(file, "r");
    ParseFields(parser);
}

CQZButtonDB::~CQZButtonDB()
{
    for (CQZInterfaceBaseBtn*& slot : _pButtons) {
        if (slot == nullptr)
            continue;
        CQZInterfaceBaseBtn* button = slot;
        // Slot and back pointer are both cleared before the delete, so the button's destructor
        // does not call Forget on a database that is going away.
        slot = nullptr;
        if (gpInterface != nullptr)
            gpInterface->RemoveButton(button);
        button->_pDatabase = nullptr;
        delete button;
    }
}

// Reads blocks until the parser reports the end with -1. The opening brace is consumed here, the
// rest of the block by the button's own ParseFields.
int CQZButtonDB::ParseFields(CQZParser& parser)
{
    for (;;) {
        const int result = parser.ParseSimpleStatement();
        if (result == -1)
            return 0;
        if (result == 0)
            parser.ParseError("Unexpected field");
        const int kind = parser.GetNameToken().type;
        if (kind != KW_press && kind != KW_hold && kind != KW_lighted && kind != KW_generic)
            parser.ParseError("Unexpected field");
        if (parser.GetValueToken().type != TOK_LBRACE)
            parser.ParseError("No Left Curly");
        // Owned here until it has a slot, so that a block that stops the reading leaves nothing.
        std::unique_ptr<CQZInterfaceBaseBtn> made;
        if (kind == KW_press)
            made = std::make_unique<CQZInterfacePressButton>(this);
        else if (kind == KW_hold)
            made = std::make_unique<CQZInterfaceHoldButton>(this);
        else if (kind == KW_lighted)
            made = std::make_unique<CQZInterfaceLightedButton>(this);
        else
            made = std::make_unique<CQZInterfaceGenericButton>(this);
        // Detached while it is being read: a button dropped before it gets a slot is then
        // destroyed without calling Forget.
        made->_pDatabase = nullptr;
        made->ParseFields(parser);
        const int id = made->_nID;
        if (id < 0 || id >= kButtonDBSlots) {
            superdebug("button block without a known id skipped\n");
            // Leaving the iteration destroys the button, and its destructor takes it off the
            // interface.
            continue;
        }
        CQZInterfaceBaseBtn* button = made.release();
        if (CQZInterfaceBaseBtn* earlier = _pButtons[id]) {
            // The later block wins; the earlier button must not stay reachable.
            _pButtons[id] = nullptr;
            earlier->_pDatabase = nullptr;
            if (gpInterface != nullptr)
                gpInterface->RemoveButton(earlier);
            delete earlier;
        }
        // Attached only now that the slot is free, so from here on the button's destructor can
        // clear its own slot.
        button->_pDatabase = this;
        _pButtons[id] = button;
    }
}

// Gives null for an empty slot and for an id out of range, so callers may pass the -1 of
// ButtonIdOf unchecked.
CQZInterfaceBaseBtn* CQZButtonDB::GetButton(int id) const
{
    return id >= 0 && id < kButtonDBSlots ? _pButtons[id] : nullptr;
}

// Goes through the button's own Enable, so the tutorial's lock still holds.
void CQZButtonDB::Enable(int id)
{
    if (CQZInterfaceBaseBtn* button = GetButton(id))
        button->Enable();
}

void CQZButtonDB::Disable(int id)
{
    if (CQZInterfaceBaseBtn* button = GetButton(id))
        button->Disable();
}

void CQZButtonDB::Hide(int id)
{
    if (CQZInterfaceBaseBtn* button = GetButton(id))
        button->Hide();
}

void CQZButtonDB::HideAll()
{
    for (CQZInterfaceBaseBtn* button : _pButtons) {
        if (button != nullptr)
            button->Hide();
    }
}

void CQZButtonDB::Forget(CQZInterfaceBaseBtn* button)
{
    // The slot is cleared only if it holds this very button; another button may have the same id,
    // and its slot must survive.
    if (button->_nID >= 0 && button->_nID < kButtonDBSlots && _pButtons[button->_nID] == button)
        _pButtons[button->_nID] = nullptr;
}
