#pragma once

#include "ui/new_list_box.h"
#include "ui/window.h"

#include <cstdint>
#include <string>
#include <vector>

class CFileDialog;
class CFont;
class CQZBtn;
class CQZGenericButton;
class CSprite;

using CQZCountryID = int32_t;

// The text layout the three objective boxes share: eight word-wrapped parts filled from one
// text cut at semicolons, and the country's shield in both upper corners.
class CObjectiveBox : public CWindow {
public:
    static constexpr int kParts = 8;
    static constexpr int kWidth = 320;
    static constexpr size_t kPartChars = 511;
    static constexpr int kRowHeight = 30;

    explicit CObjectiveBox(CQZCountryID country);
    ~CObjectiveBox() override;

    virtual void Init() = 0;

    // Part k of the text goes to box k; a ninth part is ignored.
    void InsertText(const char* text);
    CNewListBox* GetPart(int index) const { return _pParts[index]; }
    const std::string& GetPartText(int index) const { return _sPartText[index]; }
    CQZGenericButton* GetButton() const { return _pButton; }

    CQZCountryID _nCountry = 0;
    CSprite* _pShield = nullptr;
    CQZGenericButton* _pButton = nullptr;
    CNewListBox* _pParts[kParts] = {};

protected:
    // r, g, b per part; fonts by file.
    void SetLook(int index, const char* font, int r, int g, int b);
    void SetUpper(int index) { _bUpper[index] = true; }
    // The base height plus every part but the first.
    int TextHeight(int base) const;
    // Places the window, draws shields and parts into its image and registers it.
    void LayOut(int x, int height, int base);
    void DrawShields();
    CPoint ButtonPlace(const CQZBtn* button, int fromBottom) const;
    void DrawButton(CQZBtn* button, int fromBottom, CQZDrawType type);
    void PlaceButton(CQZBtn* button, int fromBottom);

private:
    bool _bUpper[kParts] = {};
    std::string _sPartText[kParts];
};

// One standings row: the country's shield, which centres the map on its capital, its ranking
// score and its name.
class CInfoEntry : public CNewListBoxEntry {
public:
    explicit CInfoEntry(CQZCountryID country);
    ~CInfoEntry() override;
    CInfoEntry(const CInfoEntry&) = delete;
    CInfoEntry& operator=(const CInfoEntry&) = delete;

    int Draw(CQZDrawType type) override;
    CQZReturnType Update(CQZEvent* event) override;
    int GetHeight() override { return CObjectiveBox::kRowHeight; }
    int GetWidth() override { return CObjectiveBox::kWidth; }

    CQZCountryID _nCountry = 0;
    CQZBtn* _pShieldButton = nullptr;
};

// The first eight countries of the overall ranking, and the player's country ninth when it is
// not among them.
std::vector<CQZCountryID> SortVP(CQZCountryID player);

// The greeting of a new game: its objectives and last day; its button starts the clock.
class CStartupBox : public CObjectiveBox {
public:
    explicit CStartupBox(CQZCountryID country);
    ~CStartupBox() override;

    void SetText(const char* prefix);
    void InitBox();
    void Init() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
};

// The standings during play (F1).
class CInfoBox : public CObjectiveBox {
public:
    explicit CInfoBox(CQZCountryID country);
    ~CInfoBox() override;

    void SetText(const char* prefix);
    void InitBox();
    void Init() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    CSprite* _pFlarp = nullptr;
    char _szFlarp[4] = {'m', 'o', 'n', '\0'};
    CNewListBox* _pStandings = nullptr;
    int _nStandingsY = 0;
    CImage* _pSaved = nullptr;
};

// The result of a decided game, the final standings, the finish and the export buttons.
class CEndBox : public CObjectiveBox {
public:
    CEndBox(CQZCountryID country, CQZCountryID winner);
    ~CEndBox() override;

    void SetText();
    void InitBox();
    void Init() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    // The name the export proposes: country, year, month name and real day of the month.
    std::string ExportName() const;

    CQZCountryID _nWinner = 0;
    char _szFlarp[4] = {'m', 'o', 'n', '\0'};
    CQZGenericButton* _pExport = nullptr;
    CNewListBox* _pStandings = nullptr;
    int _nStandingsY = 0;
    CFileDialog* _pDialog = nullptr;
    bool _bExporting = false;
    CSprite* _pBackdrop = nullptr;
};

// Opens the end box on this machine; the client's victory handling calls it.
void OpenEndBox(int32_t winner, int32_t victory);
