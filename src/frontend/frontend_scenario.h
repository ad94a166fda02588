#pragma once

#include "country/country_db.h"
#include "ui/drawable.h"
#include "ui/new_list_box.h"

#include <cstdint>
#include <string>

class CFEShieldButton;
class CFrontendScenario;
class CQZCountryList;
class CQZParser;
class CQZScenarioInformation;
class CSprite;

// A row of the change-country menu: a country's shield and name.
class CQZNewCountryEntry : public CNewListBoxEntry {
public:
    explicit CQZNewCountryEntry(CQZCountryID country);
    ~CQZNewCountryEntry() override;
    CQZNewCountryEntry(const CQZNewCountryEntry&) = delete;
    CQZNewCountryEntry& operator=(const CQZNewCountryEntry&) = delete;

    int Draw(CQZDrawType type) override;
    int GetHeight() override;
    int GetWidth() override { return 256; }
    bool IsSelectable() override { return true; }

    CQZCountryID _nCountry = 0;
    const char* _pName = nullptr; // not owned
    CSprite* _pShield = nullptr;
};

// The host's menu that replaces a playable nation by another selectable country.
class CQZCountryChangeMenu {
public:
    CQZCountryChangeMenu(CQZCountryID country, CQZCountryList& selectable,
                         CFrontendScenario* panel);
    virtual ~CQZCountryChangeMenu();
    CQZCountryChangeMenu(const CQZCountryChangeMenu&) = delete;
    CQZCountryChangeMenu& operator=(const CQZCountryChangeMenu&) = delete;

    // 1 when the menu is done (a country chosen, or a click outside it).
    virtual CQZReturnType Update(CQZEvent* event);
    virtual int Draw(CQZDrawType type);

    CQZCountryID _nCountry = 0;
    CFrontendScenario* _pPanel = nullptr; // not owned
    CNewListBox* _pList = nullptr;
    CSprite* _pPlate = nullptr;
};

// The chosen file's playable nations as a row of shields, with the start date while none is
// chosen.
class CFrontendScenario : public CDrawable {
public:
    static constexpr int kShieldSlots = 20;

    // Reads the header of the file of that name with ".qzg" appended. A file that does not parse
    // leaves the panel without shields and IsRead false.
    explicit CFrontendScenario(const char* fileName);
    ~CFrontendScenario() override;
    CFrontendScenario(const CFrontendScenario&) = delete;
    CFrontendScenario& operator=(const CFrontendScenario&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    // Reads the header into the world state's scenario information; false with the reason, and
    // a log line, when the file does not begin with its name and header or they do not parse, or
    // lacks the country of a nation its header offers.
    bool CheckForCountries(const char* path);
    // Whether the file reads to its end and holds countries, `player`'s among them (0: none
    // asked), without taking effect on the game that runs; the reason when not.
    static bool HoldsCountries(const char* path, CQZCountryID player, std::string& message);
    // Whether the file begins with a name and a header that parse, leaving the world state's
    // scenario information as it was; the game's name, or the reason it does not.
    static bool ReadsAsGame(const char* path, std::string& gameName, std::string& message);
    void SetSelected(CQZCountryID country);
    void SetDisabled(int index, bool locked);
    void ChangeCountry(CQZCountryID newCountry, CQZCountryID oldCountry);
    void InitSettings();
    CQZReturnType UpdateButtons(CQZEvent* event);

    bool IsRead() const { return _bRead; }
    const std::string& GetError() const { return _Error; }
    int GetCount() const { return _nCount; }
    int GetSelected() const { return _nSelected; }
    CFEShieldButton* GetShield(int index) const;
    CQZScenarioInformation* GetInfo() const { return _pInfo; }
    // The playable nation at that index, in header order; 0 outside.
    CQZCountryID GetNation(int index) const;

    std::string _FileName;
    CFEShieldButton* _pShields[kShieldSlots] = {};
    int32_t _nSelected = -1;
    CSprite* _pBorder = nullptr;
    int32_t _nCount = 0;
    CQZScenarioInformation* _pInfo = nullptr; // the world state's, not owned
    CQZParser* _pParser = nullptr;
    CQZCountryChangeMenu* _pChangeMenu = nullptr;
    bool _bRead = false;
    std::string _Error;

private:
    CFEShieldButton* MakeShield(int index, CQZCountryID country);
};
