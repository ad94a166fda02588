/*
 * Runs the message settings page and defines how a record's log, box and pause flags map to a
 * single display mode. InitSetup builds the controls over a picture and saves the flags of every
 * type; Update then writes changes straight into the live table, so Cancel has to copy the saved
 * flags back. _pCurrentRow and _nSelectedType tie the list to the radio group, which is shared by
 * all types and reloaded whenever the row changes. RemoveSetup returns everything to the closed
 * state, and runs before each opening as well as at reset and destruction.
 */
#include "mapscreen/message_handler.h"

#include "engine/reset.h"
#include "mapscreen/message_log.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/new_list_box.h"
#include "script/new_text.h"
#include "ui/radio_button.h"
#include "ui/sprite.h"
#include "ui/video.h"

#include <string>

namespace {

constexpr const char* kRegular = "gfx\\fonts\\proforma12.bmp";
constexpr const char* kBold = "gfx\\fonts\\proformaB12.bmp";
constexpr const char* kTitle = "gfx\\fonts\\Quenterre36.bmp";
constexpr const char* kRadio = "gfx\\settings\\btn_radio.bmp";
// One past the last type, so the type of a heading or end record must not be used as an index into
// _MessType.
constexpr int kNoType = kMessageTypes;
constexpr int kReturnKey = 13;
constexpr int kEscapeKey = 14;
constexpr int kDefaultKey = 'd';
constexpr int kFirstEntryY = 337;
constexpr int kEntryStep = 17;

// The key stays null because InitSetup builds a row's text from the key of its message type.
constexpr SSetupRecord Row(int type)
{
    return {type, SSetupRecord::kType, nullptr, kRegular};
}

const CResetRegistration kReset(ResetStage::kObjects, "message settings page",
                                [] { gMessageHandler.RemoveSetup(); });

CFont* Font(const char* file)
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
    return font != nullptr ? font : &SmallFont;
}

const char* Text(const char* key)
{
    return TextStrings.GetString(key);
}

} // namespace

// Rows appear on the page in this order, each under the heading before it, and InitSetup stops at
// the kEnd record. Types left out, such as 46, 60 and 61, get no row, but their flags are still
// saved and restored with the rest.
const SSetupRecord CMessageHandler::_SetupList[kSetupRecords] = {
    {kNoType, SSetupRecord::kHeading, "HEADER_MISSIONS_AND_MONARCHS", kBold},
    Row(152),
    Row(153),
    Row(3),
    Row(4),
    {kNoType, SSetupRecord::kHeading, "HEADER_ECONOMICAL", kBold},
    Row(11),
    Row(12),
    Row(13),
    Row(14),
    Row(5),
    Row(6),
    Row(8),
    Row(9),
    Row(10),
    Row(15),
    Row(16),
    Row(7),
    {kNoType, SSetupRecord::kHeading, "HEADER_DIPLOMATIC", kBold},
    Row(17),
    Row(18),
    Row(19),
    Row(20),
    Row(21),
    Row(22),
    Row(23),
    Row(24),
    Row(25),
    Row(26),
    Row(27),
    Row(28),
    Row(29),
    Row(30),
    Row(31),
    Row(32),
    Row(33),
    Row(34),
    Row(35),
    Row(36),
    Row(37),
    Row(38),
    Row(39),
    Row(40),
    Row(41),
    Row(42),
    Row(43),
    Row(44),
    Row(45),
    Row(47),
    Row(48),
    Row(49),
    Row(50),
    Row(51),
    Row(52),
    Row(53),
    Row(54),
    Row(55),
    Row(56),
    Row(57),
    Row(58),
    Row(59),
    Row(62),
    Row(63),
    Row(64),
    Row(65),
    Row(66),
    Row(67),
    Row(68),
    Row(69),
    Row(70),
    Row(71),
    Row(72),
    Row(73),
    Row(74),
    Row(75),
    Row(76),
    Row(77),
    Row(78),
    Row(79),
    Row(80),
    Row(81),
    Row(82),
    Row(83),
    Row(84),
    Row(85),
    Row(86),
    Row(87),
    Row(88),
    Row(89),
    Row(90),
    Row(91),
    Row(92),
    Row(93),
    Row(94),
    Row(95),
    Row(96),
    Row(97),
    Row(98),
    Row(99),
    Row(100),
    Row(101),
    Row(102),
    Row(103),
    Row(104),
    Row(105),
    Row(106),
    Row(107),
    Row(108),
    Row(109),
    Row(110),
    Row(111),
    Row(112),
    Row(113),
    Row(114),
    Row(115),
    Row(116),
    {kNoType, SSetupRecord::kHeading, "HEADER_BATTLES_AND_MILITARY", kBold},
    Row(119),
    Row(120),
    Row(121),
    Row(122),
    Row(123),
    Row(124),
    Row(125),
    Row(130),
    Row(131),
    Row(132),
    Row(133),
    Row(134),
    Row(135),
    Row(136),
    Row(137),
    Row(138),
    Row(139),
    Row(140),
    Row(141),
    Row(142),
    Row(143),
    Row(144),
    Row(145),
    Row(146),
    Row(147),
    Row(148),
    Row(149),
    Row(150),
    Row(151),
    {kNoType, SSetupRecord::kEnd, nullptr, kBold},
};

// The order of the tests decides mixed flags. A record with log 0 counts as DISPLAY_NONE even when
// box and pause are set, and pause outranks box.
int GetDisplayMode(const SMessType& entry)
{
    if (entry.log == 0)
        return DISPLAY_NONE;
    if (entry.pause != 0)
        return DISPLAY_PAUSE;
    return entry.box != 0 ? DISPLAY_BOX : DISPLAY_LOG;
}

void SetDisplayMode(SMessType& entry, int mode)
{
    switch (mode) {
    // The box flag keeps its value here; with log at 0, GetDisplayMode answers DISPLAY_NONE
    // whatever box holds.
    case DISPLAY_NONE:
        entry.log = 0;
        entry.pause = 0;
        break;
    case DISPLAY_LOG:
        entry.box = 0;
        entry.log = 1;
        entry.pause = 0;
        break;
    case DISPLAY_BOX:
        entry.box = 1;
        entry.log = 1;
        entry.pause = 0;
        break;
    case DISPLAY_PAUSE:
        entry.box = 1;
        entry.log = 1;
        entry.pause = 1;
        break;
    // A value that is no mode leaves the record as it was.
    default:
        break;
    }
}

// DISPLAY_NONE has no icon and gives null, which callers pass on as the row's sprite.
const char* DisplayModeIcon(int mode)
{
    switch (mode) {
    case DISPLAY_LOG:
        return "gfx\\settings\\msg_setting_log.bmp";
    case DISPLAY_BOX:
        return "gfx\\settings\\msg_setting_box.bmp";
    case DISPLAY_PAUSE:
        return "gfx\\settings\\msg_setting_pause.bmp";
    default:
        return nullptr;
    }
}

CMessageHandler::~CMessageHandler()
{
    RemoveSetup();
}

// The picture stays the caller's: RemoveSetup forgets it without deleting it. It must outlive the
// open page, because Draw asks it for its position each time, and it must not move, because the
// controls are placed only here.
void CMessageHandler::InitSetup(CSprite* picture)
{
    if (picture == nullptr)
        return;
    // A second opening starts afresh rather than leaking the first page.
    RemoveSetup();
    _pSetupPicture = picture;
    const CPoint at = picture->GetPosition();
    const int sx = at.x, sy = at.y, w = picture->GetWidth(), h = picture->GetHeight();

    CFont* bold = Font(kBold);
    _pCancel = new CQZGenericButton(Text("CANCEL"), bold, 0);
    _pOK = new CQZGenericButton(Text("OK"), bold, 0);
    _pDefault = new CQZGenericButton(Text("DEFAULT"), bold, 0);
    // The three buttons are centred on the quarter lines: a picture 400 wide puts them around 100,
    // 200 and 300 from its left edge.
    const int q = w / 4, y = sy + h - 48;
    _pCancel->MoveTo(sx + q - _pCancel->GetWidth() / 2, y);
    _pDefault->MoveTo(sx + 2 * q - _pDefault->GetWidth() / 2, y);
    _pOK->MoveTo(sx + 3 * q - _pOK->GetWidth() / 2, y);
    _pOK->_nHotKey = kReturnKey;
    _pCancel->_nHotKey = kEscapeKey;
    _pDefault->_nHotKey = kDefaultKey;

    _pModes = new CNewRadioButton;
    for (int value = DISPLAY_NONE; value <= DISPLAY_PAUSE; ++value) {
        CQZMenuBtn* entry = _pModes->AddEntry(kRadio, value, false);
        entry->_nXOffset = sx + 30;
        // The four modes land at 337, 354, 371 and 388 below the picture's top, in slots 0 to 3.
        entry->_nYOffset = sy + kFirstEntryY + (value - 1) * kEntryStep;
        entry->MoveTo(entry->_nXOffset, entry->_nYOffset);
        entry->_bRectangleHit = true;
        _pModeEntries[value - 1] = entry;
    }

    _pSetupListBox = new CNewListBox(254, 254, LISTBOX_NOSHADOW, 0);
    _pSetupListBox->MoveTo(sx + 48, sy + 60);
    _pSetupListBox->SetScrollBarPosRelative(8);

    // This must happen before any edit, and covers types without a row too, because Cancel
    // restores the whole table.
    for (SMessType& entry : _MessType) {
        entry.savedLog = entry.log;
        entry.savedBox = entry.box;
        entry.savedPause = entry.pause;
    }

    _pListFrame = new CSprite("gfx\\settings\\bg_settings_listbox.bmp");
    _pListFrame->MoveTo(sx + 30, sy + 50);

    for (const SSetupRecord& record : _SetupList) {
        if (record.kind == SSetupRecord::kEnd)
            break;
        CFont* font = Font(record.font);
        if (record.kind == SSetupRecord::kHeading) {
            _pSetupListBox->AddEntry(new CNewListBoxString(
                font, Text(record.key), 250, CVideo::TrueToHigh(255, 255, 255), false, true));
            continue;
        }
        const SMessType& entry = _MessType[record.type];
        const std::string key = std::string(entry.key) + "_SETUP";
        _pSetupListBox->AddEntry(new CMessageHandEntry(
            font, Text(key.c_str()), DisplayModeIcon(GetDisplayMode(entry)), 242, record.type));
    }

    _bSetupOpen = true;
    // No type is chosen at first, so the modes and their labels stay hidden until a row is
    // clicked.
    _nSelectedType = -1;
    _pCurrentRow = nullptr;
}

// Each pointer is cleared after its delete, so a second call does nothing harmful, and a page that
// was never opened can be removed too.
void CMessageHandler::RemoveSetup()
{
    delete _pSetupListBox;
    _pSetupListBox = nullptr;
    delete _pModes;
    _pModes = nullptr;
    // These buttons belong to the radio group deleted just above, so the pointers must not outlive
    // it. The same goes for _pCurrentRow and the list box.
    for (CQZMenuBtn*& entry : _pModeEntries)
        entry = nullptr;
    delete _pOK;
    _pOK = nullptr;
    delete _pCancel;
    _pCancel = nullptr;
    delete _pDefault;
    _pDefault = nullptr;
    delete _pListFrame;
    _pListFrame = nullptr;
    _pSetupPicture = nullptr;
    _pCurrentRow = nullptr;
    _nSelectedType = -1;
    _bSetupOpen = false;
}

// Copies from the record to the buttons; SetConfig copies the other way. Calling this one after a
// click but before SetConfig would lose the player's choice.
void CMessageHandler::UpdateButtons()
{
    if (!Valid(_nSelectedType) || _pModes == nullptr)
        return;
    _pModes->SetSelected(GetDisplayMode(_MessType[_nSelectedType]));
    _pModes->SetUpOthers();
}

void CMessageHandler::SetConfig()
{
    if (Valid(_nSelectedType) && _pModes != nullptr)
        SetDisplayMode(_MessType[_nSelectedType], _pModes->GetSelected());
}

// One set of buttons serves all types, so this has to run after each change of type. Otherwise a
// proposal would inherit an enabled button from the row before it, or an ordinary type a disabled
// one.
void CMessageHandler::EnableNone()
{
    CQZMenuBtn* none = _pModeEntries[0];
    if (none == nullptr || !Valid(_nSelectedType))
        return;
    if (_MessType[_nSelectedType].kind == MESSAGE_ANSWER)
        none->Disable();
    else
        none->Enable();
}

// The row is read from the list before the list sees this event, so a click on a row takes effect
// on the next call. Default is asked first, then the modes, the list, OK and Cancel.
CQZReturnType CMessageHandler::Update(CQZEvent* event)
{
    if (!_bSetupOpen)
        return kNotHandled;
    // Headings can be clicked too; only the rows are types.
    CNewListBoxEntry* clicked = _pSetupListBox->_pSelected;
    if (clicked != nullptr && clicked->IsSelectable()) {
        auto* row = static_cast<CMessageHandEntry*>(clicked);
        // Clears the mark of the former row, so that two rows are not marked at once.
        if (_pCurrentRow != nullptr && _pCurrentRow != row)
            _pCurrentRow->_bClicked = false;
        _pCurrentRow = row;
    }

    // An answer without a press falls through to the other controls.
    if (const CQZReturnType answer = _pDefault->Update(event);
        answer != kNotHandled && _pDefault->_bPressed) {
        if (!Valid(_nSelectedType))
            return answer;
        SMessType& entry = _MessType[_nSelectedType];
        entry.log = entry.defaultLog;
        entry.box = entry.defaultBox;
        entry.pause = entry.defaultPause;
        // The group must be reloaded before the icon is set, since the icon is taken from the
        // group's selection.
        UpdateButtons();
        if (_pCurrentRow != nullptr)
            _pCurrentRow->SetSprite(DisplayModeIcon(_pModes->GetSelected()));
        EnableNone();
        return answer;
    }

    const CQZReturnType chosen = _pModes->Update(event);
    if (_pCurrentRow != nullptr) {
        // A newly clicked row is taken first, so a mode is only ever written to the type
        // whose row shows it.
        if (!Valid(_nSelectedType) || _pCurrentRow->_nValue != _nSelectedType) {
            // On a change of row, the group's selection is replaced by the new type's stored mode,
            // and any mode click in the same event is dropped.
            _nSelectedType = _pCurrentRow->_nValue;
            UpdateButtons();
            EnableNone();
        } else if (chosen != kNotHandled) {
            _pCurrentRow->SetSprite(DisplayModeIcon(_pModes->GetSelected()));
            EnableNone();
            // Stores the mode in the live table at once, so the choice survives a move to another
            // row.
            SetConfig();
            return kHandled;
        }
    }

    if (const CQZReturnType answer = _pSetupListBox->Update(event); answer != kNotHandled)
        return answer;

    _pOK->Update(event);
    if (_pOK->_bPressed) {
        // Without a chosen type nothing can have been changed on this page, so there are no
        // settings to pass on. The table already holds the choices, hence the buttons are loaded
        // from it and not the reverse.
        if (Valid(_nSelectedType)) {
            UpdateButtons();
            UpdateSettings();
        }
        return kRemoveMe;
    }

    const CQZReturnType answer = _pCancel->Update(event);
    if (_pCancel->_bPressed) {
        // One visit may change several types, so all are put back and not only the selected one.
        for (SMessType& entry : _MessType) {
            entry.log = entry.savedLog;
            entry.box = entry.savedBox;
            entry.pause = entry.savedPause;
        }
        return kRemoveMe;
    }
    return answer;
}

int CMessageHandler::Draw(CQZDrawType type)
{
    if (!_bSetupOpen)
        return 0;
    const CPoint at = _pSetupPicture->GetPosition();
    const int sx = at.x, sy = at.y, w = _pSetupPicture->GetWidth();
    _pListFrame->Draw(type);
    _pSetupListBox->Draw(type);
    if (Valid(_nSelectedType)) {
        CImage* screen = CVideo::pBackBuffer;
        Font(kTitle)->PrintDropCenter(Text("MESSAGE_HEADER"), sx + w / 2, sy + 24, screen, 0xFFFF);
        _pModes->Draw(type);
        CFont* regular = Font(kRegular);
        const bool proposal = _MessType[_nSelectedType].kind == MESSAGE_ANSWER;
        // The labels follow the slot order of _pModeEntries and use the same row constants, so
        // each stands 18 pixels to the right of its button's left edge.
        const char* const labels[4] = {"DO_NOT_DISPLAY",
                                       proposal ? "DISPLAY_IN_TAB" : "DISPLAY_IN_LOG",
                                       "DISPLAY_IN_BOX", "DISPLAY_PAUSE"};
        for (int i = 0; i < 4; ++i)
            regular->PrintDrop(Text(labels[i]), sx + 48, sy + kFirstEntryY + i * kEntryStep, screen,
                               0xFFFF);
    }
    _pOK->Draw(type);
    _pCancel->Draw(type);
    _pDefault->Draw(type);
    return 0;
}
