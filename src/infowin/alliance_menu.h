#pragma once

#include "country/country_db.h"
#include "engine/list.h"
#include "ui/new_list_box.h"

#include <string>

class CFont;
class CQZAlliance;
class CQZCountry;
class CQZPlayer;
class CSprite;

// The icon of a sentence row: the frame of the small diplomatic icons.
enum QZAllianceEntryType : int {
    ALLIANCE_ENTRY_CONTINUATION = 0,
    ALLIANCE_ENTRY_TREATY = 2,
    ALLIANCE_ENTRY_SATELLITE = 5,
    ALLIANCE_ENTRY_DOMINION = 6,
    ALLIANCE_ENTRY_ALLIANCE = 7,
    ALLIANCE_ENTRY_WAR = 8,
    ALLIANCE_ENTRY_COLONIAL_WAR = 9,
    ALLIANCE_ENTRY_GREAT_WAR = 10,
    ALLIANCE_ENTRY_ACCESS = 11,
    ALLIANCE_ENTRY_NAVAL_ACCESS = 12,
    ALLIANCE_ENTRY_GUARANTEE = 13,
    ALLIANCE_ENTRY_CONTROL = 14,
    ALLIANCE_ENTRY_CLAIMS = 15,
};

// One short sentence with its icon, wrapped at 165 pixels: each line past the first becomes a
// row of its own without icon, so a list shows one line per row.
class CQZAllianceEntry : public CList<char*>, public CNewListBoxEntry {
public:
    static constexpr int kWrapWidth = 165;
    static constexpr int kIconFrames = 16;
    static constexpr const char* kIcons = "GFX\\Interface\\small_diplomatic_icons_24_bit.bmp";

    // Builds the row and adds it, and its continuation rows, to the list.
    CQZAllianceEntry(CFont* font, const char* text, QZAllianceEntryType type, CNewListBox* list,
                     CQZAlliance* alliance);
    ~CQZAllianceEntry() override;
    CQZAllianceEntry(const CQZAllianceEntry&) = delete;
    CQZAllianceEntry& operator=(const CQZAllianceEntry&) = delete;

    int Draw(CQZDrawType type) override;
    int GetHeight() override;
    int GetWidth() override { return 184; }

    // Adds the word to the line; when it does not fit, the line is stored first and the word
    // starts the next one, and the answer is true.
    bool AddWord(std::string& word, std::string& line);
    void InsertLine(std::string& line);

    CFont* _pFont;
    CSprite* _pIcon = nullptr;
    CNewListBox* _pList;
    QZAllianceEntryType _nType;
};

// A great power's row: flag, relation value in its band's colour, and name.
class CQZIWRelationEntry : public CNewListBoxEntry {
public:
    static constexpr size_t kNameChars = 255;

    CQZIWRelationEntry(const char* name, int value, bool nameColour, CQZCountryID country);

    CQZReturnType Update(CQZEvent*) override { return kNotHandled; }
    int Draw(CQZDrawType type) override;
    int GetHeight() override;
    int GetWidth() override { return 158; }
    // The colour of a relation value's band, as (red, green, blue).
    static void ValueColour(int value, int& red, int& green, int& blue);

    char _szName[kNameChars + 1] = {};
    int _nValue;
    bool _bNameColour;
    CQZCountryID _nCountry;
    CFont* _pFont;
};

// The list of sentences of a country's wars, alliances and other ties.
class CAllianceMenu : public CNewListBox {
public:
    CAllianceMenu(int width, int height, CQZPlayer* player);
    ~CAllianceMenu() override;
    CAllianceMenu(const CAllianceMenu&) = delete;
    CAllianceMenu& operator=(const CAllianceMenu&) = delete;

    // Appends the names of the listed countries, the skipped one left out, joined by ", " and
    // the text of "DIAND" before the last.
    static void AddCountryList(std::string& text, CQZCountryList* list, CQZCountryID skip,
                               int maxWidth);
    void AddWarAlliance(CQZCountry* country, CQZAlliance* side, CQZCountryList* enemies,
                        bool colonial, bool great);
    void AddAlliance(CQZCountry* country, CQZAlliance* alliance);
    void AddAlliances(CQZCountry* country);
    void AddClaims(CQZCountry* country);
    // Adds a sentence row in the list's font.
    void AddSentence(const std::string& text, QZAllianceEntryType type);
    virtual const char* GetInstantRollover(int x, int y);
    // Deletes every row.
    void Clear();

    CQZPlayer* _pPlayer;
};

// A list box whose rows answer its tooltips.
class CDipCountryListBox : public CNewListBox {
public:
    using CNewListBox::CNewListBox;
    const char* GetInstantRollover(int x, int y);
    const char* GetDelayedRollover(int x, int y);
};
