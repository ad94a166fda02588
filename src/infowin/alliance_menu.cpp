/*
 * Turns a country's wars, alliances, claims and control ties into rows of a list box, and draws
 * those rows. The Add methods of CAllianceMenu compose a text from TextStrings and country names,
 * and AddSentence hands it to a CQZAllianceEntry, which wraps it, adds itself to the list and
 * splits its later lines into further rows. The list owns its rows and Clear deletes them.
 * CQZIWRelationEntry is a separate kind of row for one country's relation value. The rollover
 * methods at the end find the row under a point and pass on its tooltip.
 */
#include "infowin/alliance_menu.h"

#include "country/country.h"
#include "engine/global.h"
#include "engine/text_format.h"
#include "mapscreen/country_view.h"
#include "mapscreen/player.h"
#include "military/diplomacy.h"
#include "military/war.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/sprite.h"
#include "ui/video.h"

#include <cstring>

namespace {

constexpr const char* kFont = "gfx\\fonts\\proforma12.bmp";

// Without the font table (a game loaded with no screen) the built-in font stands in.
CFont* ListFont()
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont(kFont) : nullptr;
    return font != nullptr ? font : &SmallFont;
}

// Number 0 counts as no country and gives null, as does a number outside the table; a slot in
// range may hold null too, so callers must test the result.
CQZCountry* Live(CQZCountryID number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// The extra byte takes the terminating zero. The caller owns the array and must free it with
// delete[].
char* Copy(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Without a font each character counts as 6 pixels, so wrapping still works: 27 characters measure
// 162 and fit in 165, 28 measure 168 and do not.
int Length(CFont* font, const std::string& text)
{
    return font != nullptr ? font->Length(text.c_str()) : static_cast<int>(text.size()) * 6;
}

const char* NameOf(CQZCountryID number)
{
    const CQZCountry* country = Live(number);
    return country != nullptr ? country->GetName() : "";
}

} // namespace

// Words are gathered character by character, each with its trailing space, and AddWord decides on
// which line they go. A null or empty text gives an entry without lines, which is still added to
// the list but has height 0.
CQZAllianceEntry::CQZAllianceEntry(CFont* font, const char* text, QZAllianceEntryType type,
                                   CNewListBox* list, CQZAlliance*)
    : _pFont(font), _pList(list), _nType(type)
{
    _pIcon = new CSprite(kIcons);
    _pIcon->SetTotalFrames(kIconFrames);
    _pIcon->SetFrame(type);
    std::string line;
    std::string word;
    for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
        if (*c == '\r' || *c == '\n') {
            // AddWord answers true when the word has just begun a new line; that wrap then stands
            // for the line break, and the word waits in the line for the text after it.
            if (!AddWord(word, line))
                InsertLine(line);
            continue;
        }
        word += *c;
        if (*c == ' ')
            AddWord(word, line);
    }
    // A last word with no space or break after it is still pending here; with an empty word the
    // call changes nothing.
    AddWord(word, line);
    if (!line.empty())
        InsertLine(line);
    // A continuation row is built with a null list and stops here: the loop of the first row adds
    // it, so it must not add itself as well.
    if (_pList == nullptr)
        return;
    _pList->AddEntry(this);
    // Each row shows one line: the later lines become rows of their own, without icon.
    while (GetSize() > 1) {
        auto second = Head();
        ++second;
        // The pointer is read before Remove takes the element away. From then on this loop owns
        // the string, and frees it once the new row has made its own copy.
        char* rest = *second;
        Remove(second);
        auto* row =
            new CQZAllianceEntry(_pFont, rest, ALLIANCE_ENTRY_CONTINUATION, nullptr, nullptr);
        _pList->AddEntry(row);
        delete[] rest;
    }
}

CQZAllianceEntry::~CQZAllianceEntry()
{
    // The lines come from Copy, hence delete[]; RemoveAll then drops the dangling pointers before
    // the list base is destroyed.
    for (char* line : *this)
        delete[] line;
    RemoveAll();
    delete _pIcon;
}

bool CQZAllianceEntry::AddWord(std::string& word, std::string& line)
{
    bool started = false;
    // A word wider than the limit stays whole, because an empty line is not stored first. A line
    // of 120 and a word of 50 make 170 and wrap; a sum of exactly 165 still fits.
    if (!word.empty() && Length(_pFont, word) + Length(_pFont, line) > kWrapWidth &&
        !line.empty()) {
        InsertLine(line);
        started = true;
    }
    line += word;
    word.clear();
    return started;
}

void CQZAllianceEntry::InsertLine(std::string& line)
{
    Append(Copy(line));
    line.clear();
}

int CQZAllianceEntry::GetHeight()
{
    const int cell = _pFont != nullptr ? _pFont->GetCellHeight() : 12;
    // Lines are set one pixel closer than the cell height, the same step Draw uses, so the two
    // must change together.
    return GetSize() * (cell - 1);
}

int CQZAllianceEntry::Draw(CQZDrawType)
{
    // The continuation rows leave the icon's place empty.
    if (_nType != ALLIANCE_ENTRY_CONTINUATION) {
        _pIcon->SetDestinationImage(_pDest);
        _pIcon->MoveTo(_nX, _nY);
        _pIcon->Draw(0);
    }
    if (_pFont == nullptr)
        return 0;
    int k = 0;
    for (char* line : *this)
        _pFont->Print(line, _nX + 22, _nY + k++ * (_pFont->GetCellHeight() - 1), _pDest,
                      CVideo::TrueToHigh(255, 255, 255));
    return 0;
}

CQZIWRelationEntry::CQZIWRelationEntry(const char* name, int value, bool nameColour,
                                       CQZCountryID country)
    : _nValue(value), _bNameColour(nameColour), _nCountry(country), _pFont(ListFont())
{
    std::snprintf(_szName, sizeof _szName, "%s", name != nullptr ? name : "");
}

int CQZIWRelationEntry::GetHeight()
{
    return (_pFont != nullptr ? _pFont->GetCellHeight() : 12) + 4;
}

void CQZIWRelationEntry::ValueColour(int value, int& red, int& green, int& blue)
{
    struct Band {
        int above, r, g, b;
    };
    static constexpr Band kBands[] = {{174, 0, 96, 0},    {124, 0, 164, 0},    {74, 128, 255, 0},
                                      {-74, 224, 224, 0}, {-124, 224, 128, 0}, {-174, 160, 64, 0}};
    // The bands run from high to low and the first one exceeded wins, so their order matters. The
    // bounds are exclusive: 175 gives (0, 96, 0), 174 gives (0, 164, 0), 0 gives (224, 224, 0),
    // and -174 falls through to the dark red below.
    for (const Band& band : kBands)
        if (value > band.above) {
            red = band.r;
            green = band.g;
            blue = band.b;
            return;
        }
    red = 128;
    green = 0;
    blue = 0;
}

int CQZIWRelationEntry::Draw(CQZDrawType)
{
    char text[32];
    // The minus comes with the number itself, so a sign is added for positive values alone; zero
    // is printed bare.
    std::snprintf(text, sizeof text, _nValue > 0 ? "+%d" : "%d", _nValue);
    int r = 0;
    int g = 0;
    int b = 0;
    ValueColour(_nValue, r, g, b);
    if (const CQZCountry* country = Live(_nCountry)) {
        CSprite& flag = CCountryView::GetFlagSprite(*country);
        flag.SetDestinationImage(_pDest);
        flag.MoveTo(_nX, _nY);
        flag.Draw(0);
    }
    if (_pFont == nullptr)
        return 0;
    CRect clip(_nX, _nY, _nX + 194, _nY + 20);
    _pFont->PrintRight(text, _nX + 52, _nY, _pDest, CVideo::TrueToHigh(r, g, b), &clip);
    const unsigned short name =
        _bNameColour ? CVideo::TrueToHigh(208, 232, 248) : CVideo::TrueToHigh(255, 255, 255);
    _pFont->Print(_szName, _nX + 78, _nY, _pDest, name, &clip);
    return 0;
}

CAllianceMenu::CAllianceMenu(int width, int height, CQZPlayer* player)
    : CNewListBox(width, height, LISTBOX_STANDARD, 0), _pPlayer(player)
{
    SetFont(ListFont());
}

CAllianceMenu::~CAllianceMenu()
{
    Clear();
}

void CAllianceMenu::Clear()
{
    // Each entry leaves the list before it is deleted, so the list holds no dangling pointer. The
    // selection is cleared afterwards, as it may point to one of the deleted rows.
    while (!IsEmpty()) {
        CNewListBoxEntry* entry = *Head();
        RemoveHead();
        delete entry;
    }
    _pSelected = nullptr;
    ResetPos();
}

void CAllianceMenu::AddCountryList(std::string& text, CQZCountryList* list, CQZCountryID skip,
                                   int maxWidth)
{
    if (list == nullptr)
        return;
    // Counts the names still to be written, which decides the joint after each. For three names n
    // runs 3, 2, 1: a comma, then the text of "DIAND", then nothing.
    int n = list->GetSize() - (list->Contains(skip) ? 1 : 0);
    int width = 0;
    for (CQZCountryID number : *list) {
        if (number == skip)
            continue;
        const char* name = NameOf(number);
        // The width is an estimate of 10 per character, not a font measure. With the limit of
        // 99999 that the methods here pass, breaking is in practice left to the wrapping in
        // CQZAllianceEntry.
        width += 10 * static_cast<int>(std::strlen(name));
        if (width > maxWidth) {
            text += "\n";
            width = 0;
        }
        text += name;
        if (n > 2)
            text += ", ";
        else if (n == 2)
            text += TextStrings.GetString("DIAND");
        --n;
    }
}

void CAllianceMenu::AddSentence(const std::string& text, QZAllianceEntryType type)
{
    // The pointer is not kept because the constructor adds the row to this list, which owns it
    // from then on.
    new CQZAllianceEntry(ListFont(), text.c_str(), type, this, nullptr);
}

void CAllianceMenu::AddWarAlliance(CQZCountry* country, CQZAlliance* side, CQZCountryList* enemies,
                                   bool colonial, bool great)
{
    if (country == nullptr || side == nullptr || !side->IsParticipant(country->GetNumber()))
        return;
    const CQZCountryID me = country->GetNumber();
    const bool alone = side->GetNumOfParticipants() < 2;
    // Great is tested before colonial, here and for the icon below, so a war flagged as both is
    // shown as a great war.
    const char* key = great      ? (alone ? "DIGWARALONE" : "DIGWAR")
                      : colonial ? (alone ? "DICWARALONE" : "DICWAR")
                                 : (alone ? "DIWARALONE" : "DIWAR");
    std::string text = TextStrings.GetString(key);
    if (!alone)
        AddCountryList(text, &side->_Participants, me, 99999);
    text += TextStrings.GetString("DIAGAINST");
    AddCountryList(text, enemies, me, 99999);
    AddSentence(text, great      ? ALLIANCE_ENTRY_GREAT_WAR
                      : colonial ? ALLIANCE_ENTRY_COLONIAL_WAR
                                 : ALLIANCE_ENTRY_WAR);
}

void CAllianceMenu::AddAlliance(CQZCountry* country, CQZAlliance* alliance)
{
    if (country == nullptr || alliance == nullptr)
        return;
    std::string text = TextStrings.GetString(alliance->_bDefensive ? "DIDEFMIL" : "DIMIL");
    AddCountryList(text, &alliance->_Participants, country->GetNumber(), 99999);
    if (alliance->_nException != 0) {
        text += TextStrings.GetString("DIEXCEPTION");
        text += NameOf(alliance->_nException);
    }
    AddSentence(text, ALLIANCE_ENTRY_ALLIANCE);
}

void CAllianceMenu::AddAlliances(CQZCountry* country)
{
    if (country == nullptr)
        return;
    int great = 0;
    int other = 0;
    for (CQZCountryID n = 0; n < kCountryCount; ++n) {
        const CQZCountry* ally = Live(n);
        // The totals come from the relations table, while the sentences below come from the
        // alliance objects, so the two are gathered independently.
        if (ally == nullptr || ally == country || !country->_pDiplomacy->_Relations[n]._bAllied)
            continue;
        if (ally->IsGreatPower())
            ++great;
        else
            ++other;
    }
    if (great > 0 || other > 0) {
        char line[512];
        FormatText(line, TextStrings.GetString("DIPLO_ALLINFO"), {great, other});
        AddText(line);
    }
    for (CQZObj* object : gGlobal._Alliances)
        if (auto* alliance = dynamic_cast<CQZAlliance*>(object);
            alliance != nullptr && alliance->_Participants.Contains(country->GetNumber()))
            AddAlliance(country, alliance);
}

void CAllianceMenu::AddClaims(CQZCountry* country)
{
    if (country == nullptr)
        return;
    const CQZCountryID me = country->GetNumber();
    CQZCountryList claims;
    CQZCountryList controlledBy;
    CQZCountryList controls;
    for (CQZCountryID n = 0; n < kCountryCount; ++n) {
        const CQZCountry* other = Live(n);
        if (other == nullptr || other == country)
            continue;
        if (country->_bNationalOwners[n] != 0)
            claims.Append(n);
        if (country->_bControl[n] != 0)
            controlledBy.Append(n);
        // Control is read in both directions: the country's own array fills controlledBy, and the
        // other country's entry for this one fills controls.
        if (other->_bControl[me] != 0)
            controls.Append(n);
    }
    const struct {
        const char* key;
        CQZCountryList* list;
        QZAllianceEntryType type;
    } rows[] = {{"WECLAIMSON", &claims, ALLIANCE_ENTRY_CLAIMS},
                {"CONTROLSBY", &controlledBy, ALLIANCE_ENTRY_CONTROL},
                {"WECONTROLS", &controls, ALLIANCE_ENTRY_CONTROL}};
    for (const auto& row : rows) {
        if (row.list->IsEmpty())
            continue;
        std::string text = TextStrings.GetString(row.key);
        AddCountryList(text, row.list, me, 99999);
        AddSentence(text, row.type);
    }
}

const char* CAllianceMenu::GetInstantRollover(int x, int y)
{
    // The first row under the point decides, even when its answer is null.
    for (CNewListBoxEntry* entry : *this)
        if (entry->Within(x, y))
            return entry->GetInstantRollover(x, y);
    return nullptr;
}

const char* CDipCountryListBox::GetInstantRollover(int x, int y)
{
    // Unlike CAllianceMenu, a row under the point without a text does not end the search.
    for (CNewListBoxEntry* entry : *this)
        if (entry->Within(x, y))
            if (const char* text = entry->GetInstantRollover(x, y))
                return text;
    return nullptr;
}

const char* CDipCountryListBox::GetDelayedRollover(int x, int y)
{
    for (CNewListBoxEntry* entry : *this)
        if (entry->Within(x, y))
            if (const char* text = entry->GetDelayedRollover(x, y))
                return text;
    return nullptr;
}
