#pragma once

#include "engine/message_type.h"
#include "engine/text_format.h"
#include "ui/drawable.h"

#include <cstdint>
#include <string>

using CQZCountryID = int32_t;

struct CSettingsRecord;
class CMessageHandEntry;
class CNewListBox;
class CNewRadioButton;
class CQZGenericButton;
class CQZMenuBtn;
class CSprite;
class CWindow;

inline constexpr int kMessageTypes = 154;
inline constexpr MessageType kMessageTutorial = 1;
inline constexpr MessageType kMessageTheySnCom = 146;
inline constexpr MessageType kMessageTheySlCom = 148;

// The kinds of box a message type uses.
enum MessageKind : int {
    MESSAGE_NORMAL = 0,
    MESSAGE_GOTO = 1,
    MESSAGE_DETAIL = 2,
    MESSAGE_EVENT = 3,
    MESSAGE_ANSWER = 4,
};

struct SMessType {
    int type;
    int kind;
    uint8_t defaultBox;
    uint8_t defaultLog;
    uint8_t box;
    uint8_t log;
    uint8_t savedBox;
    uint8_t savedLog;
    uint8_t defaultPause;
    uint8_t pause;
    uint8_t savedPause;
    const char* banner;
    const char* key;
};

// The display modes a settings page offers for a type.
enum DisplayMode : int {
    DISPLAY_NONE = 1,
    DISPLAY_LOG = 2,
    DISPLAY_BOX = 3,
    DISPLAY_PAUSE = 4,
};

// The mode the type's flags stand for.
int GetDisplayMode(const SMessType& entry);
// Sets the flags of a mode; none keeps the box flag, so the box returns with the log.
void SetDisplayMode(SMessType& entry, int mode);
// The row icon of a mode on the settings page; null for none.
const char* DisplayModeIcon(int mode);

// One record of the settings page's list.
struct SSetupRecord {
    enum Kind : int {
        kType = 0,
        kHeading = 1,
        kEnd = 2,
    };
    int type;
    int kind;
    const char* key;
    const char* font;
};

// Every game message reaches the player through here: by its type's settings it is dropped,
// logged, or logged and shown in a box.
class CMessageHandler : public CDrawable {
public:
    CMessageHandler() : CDrawable("message handler") {}
    ~CMessageHandler() override;
    CMessageHandler(const CMessageHandler&) = delete;
    CMessageHandler& operator=(const CMessageHandler&) = delete;

    void ShowMessage(MessageType type, CQZCountryID country, const char* a);
    void ShowMessage(MessageType type, CQZCountryID country, const char* a, const char* b);
    // The box it made; null when the type's settings show none.
    CWindow* ShowMessage(MessageType type, CQZCountryID country, const char* a, const char* b,
                         const char* c);
    void ShowMessage(MessageType type, CQZCountryID country, const char* a, const char* b,
                     const char* c, const char* d);
    void ShowMessage(MessageType type, CQZCountryID country, const char* a, const char* b,
                     int province);
    void ShowMessage(MessageType type, CQZCountryID country, const char* a, const char* b,
                     const char* c, int province);
    void ShowMessage(MessageType type, CQZCountryID country, const char* a, const char* b,
                     const char* c, const char* d, int province);
    void ShowMessage(MessageType type, CQZCountryID country, const char* a, const char* b,
                     CQZPlayerState state);

    // The type's current text (box text or log line, by its box flag) with the titles in;
    // false, with out untouched, when the type is switched off.
    bool FormatMessageA(MessageType type, std::string& out);
    // Every "%t" becomes the local player's title of address.
    static void InsertTitle(std::string& text);
    CWindow* DoMessage(MessageType type, CQZCountryID country, const char* text, int province,
                       CQZPlayerState state);
    bool IsTab(MessageType type) const;

    static void InitMessages();
    static void UpdateSettings();
    static void InitMessages(const CSettingsRecord& record);
    static void UpdateSettings(CSettingsRecord& record);
    // The built-in table.
    static void ResetTable();

    static SMessType _MessType[kMessageTypes];
    // The sound of a shown box, -1 none.
    static int GetSound(MessageType type);

    // The message settings page, shown inside the in-game settings dialog on its picture.
    void InitSetup(CSprite* picture);
    // While the page is open: 1 after OK or Cancel, when the dialog removes the page.
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void RemoveSetup();
    void UpdateButtons();
    void SetConfig();
    bool IsSetupOpen() const { return _bSetupOpen; }
    MessageType GetSelectedType() const { return _nSelectedType; }

    static constexpr int kSetupRecords = 147;
    static const SSetupRecord _SetupList[kSetupRecords];

    CMessageHandEntry* _pCurrentRow = nullptr; // not owned
    CSprite* _pSetupPicture = nullptr;         // not owned
    CNewListBox* _pSetupListBox = nullptr;
    CNewRadioButton* _pModes = nullptr;
    bool _bSetupOpen = false;
    MessageType _nSelectedType = -1;
    CQZGenericButton* _pOK = nullptr;
    CQZGenericButton* _pCancel = nullptr;
    CQZGenericButton* _pDefault = nullptr;
    CSprite* _pListFrame = nullptr;
    // Owned by the radio group.
    CQZMenuBtn* _pModeEntries[4] = {};

private:
    static bool Valid(MessageType type) { return type >= 0 && type < kMessageTypes; }
    // The entry "none" is not offered for a proposal.
    void EnableNone();
    CWindow* Show(MessageType type, CQZCountryID country, std::initializer_list<const char*> box,
                  std::initializer_list<const char*> log, bool logAsIs, int province,
                  CQZPlayerState state, const char* header, const char* fourth);

    std::string _szHeader;
    std::string _szTemp;
};

extern CMessageHandler gMessageHandler;

// The type's pause flag; false for a number outside the table.
bool IsPausingMessageType(MessageType type);
