/*
 * Sorts, lays out and draws a report table: a clickable header, a scrolling list of rows and an
 * optional totals row inside a tiled frame. Columns have to be added before rows are made, because
 * a row takes its cell limit from the column count of that moment and asks the table for its cell
 * edges when it draws. Show sorts the rows, builds the totals and goes back to the scroll position
 * that Hide noted before it deleted the rows. Cells hold a colour code with their text, and small
 * ones come from a pool sorted by size.
 */
#include "report/report_table.h"

#include "country/country.h"
#include "country/country_db.h"
#include "events/input_event.h"
#include "mapscreen/country_view.h"
#include "mapscreen/player.h"
#include "military/diplomacy.h"
#include "report/end_of_year_report.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/sprite.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/price.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <strings.h>
#include <vector>

namespace {

constexpr const char* kFramePictures[CQZTable::kFramePieces] = {
    "gfx\\interface\\eyr\\eyr_tablet_uleft.bmp",   "gfx\\interface\\eyr\\eyr_tablet_ucent.bmp",
    "gfx\\interface\\eyr\\eyr_tablet_uright.bmp",  "gfx\\interface\\eyr\\eyr_tablet_lleft.bmp",
    "gfx\\interface\\eyr\\eyr_tablet_lcenter.bmp", "gfx\\interface\\eyr\\eyr_tablet_lright.bmp",
    "gfx\\interface\\eyr\\eyr_tablet_mleft.bmp",   "gfx\\interface\\eyr\\eyr_tablet_mright.bmp",
    "gfx\\interface\\eyr\\eyr_tablet_linev.bmp",   "gfx\\interface\\eyr\\eyr_tablet_lineh.bmp",
    "gfx\\interface\\eyr\\eyr_tablet_center.bmp",
};
// Indexes into kFramePictures and _pFrame, so the order here must match the order of the file
// names above.
enum FramePiece {
    kUpperLeft,
    kUpperCentre,
    kUpperRight,
    kLowerLeft,
    kLowerCentre,
    kLowerRight,
    kMiddleLeft,
    kMiddleRight,
    kLineV,
    kLineH,
    kCentre,
};

constexpr int kRowHeight = 20;
constexpr int kPageStep = 20;

// One sprite per picture serves the whole frame: it is moved and drawn again for each tile, so its
// position means nothing between calls.
void DrawPiece(CSprite* piece, int x, int y)
{
    if (piece == nullptr)
        return;
    piece->MoveTo(x, y);
    piece->Draw(0);
}

void Darken(int left, int top, int right, int bottom)
{
    if (CVideo::pBackBuffer == nullptr)
        return;
    CRect rect(left, top, right, bottom);
    CVideo::pBackBuffer->GammaRect(&rect, 6);
}

CQZPlayer* LocalPlayer()
{
    return gpPlayer;
}

} // namespace

// ---- cells -------------------------------------------------------------------------------

namespace {

constexpr size_t kCellStep = 16;
constexpr size_t kCellClasses = 8; // up to 128 bytes
constexpr size_t kSlabBytes = 64 * 1024;

// Free and not yet handed out memory stays poisoned, so the sanitizer still sees a cell used
// after it was deleted.
struct CellPool {
    // One list per size class: class k holds cells of (k + 1) * 16 bytes.
    std::vector<void*> free[kCellClasses];
    std::vector<std::unique_ptr<std::byte[]>> slabs;
    // The next uncut byte of the newest slab; slabLeft counts the bytes from here to its end.
    std::byte* slabAt = nullptr;
    size_t slabLeft = 0;
};

CellPool& Pool()
{
    static CellPool* pool = new CellPool; // outlives every static table
    return *pool;
}

// Rounds up to steps of 16 and counts from 0: 16 bytes give class 0, 17 give 1, 128 give 7. 129
// give 8, which is past the last class and goes to the global heap. Zero needs its own case
// because the subtraction would wrap round.
size_t CellClass(size_t size)
{
    return size == 0 ? 0 : (size + kCellStep - 1) / kCellStep - 1;
}

} // namespace

// Takes the cell of this class that was freed last, or cuts a new one from the slab. Sizes are cut
// in multiples of 16, so a cell starts at a multiple of 16 bytes from the start of its slab.
void* CQZColumn::operator new(size_t size)
{
    const size_t kind = CellClass(size);
    if (kind >= kCellClasses)
        return ::operator new(size);
    CellPool& pool = Pool();
    const size_t bytes = (kind + 1) * kCellStep;
    void* cell = nullptr;
    if (!pool.free[kind].empty()) {
        cell = pool.free[kind].back();
        pool.free[kind].pop_back();
    } else {
        // What is left of the old slab is given up when it is too small for this cell, at most 112
        // bytes. Its earlier cells stay valid, since pool.slabs keeps the slab.
        if (pool.slabLeft < bytes) {
            pool.slabs.push_back(std::make_unique<std::byte[]>(kSlabBytes));
            pool.slabAt = pool.slabs.back().get();
            pool.slabLeft = kSlabBytes;
            ASAN_POISON_MEMORY_REGION(pool.slabAt, kSlabBytes);
        }
        cell = pool.slabAt;
        pool.slabAt += bytes;
        pool.slabLeft -= bytes;
    }
    ASAN_UNPOISON_MEMORY_REGION(cell, bytes);
    return cell;
}

// The size must be the one operator new was given, since it alone picks the free list or the
// global heap. A delete through a base pointer passes the right size only when the destructor is
// virtual.
void CQZColumn::operator delete(void* cell, size_t size)
{
    if (cell == nullptr)
        return;
    const size_t kind = CellClass(size);
    if (kind >= kCellClasses) {
        ::operator delete(cell);
        return;
    }
    // The free list keeps the pointer outside the cell, so the cell's bytes need no access until
    // operator new unpoisons them again.
    ASAN_POISON_MEMORY_REGION(cell, (kind + 1) * kCellStep);
    Pool().free[kind].push_back(cell);
}

CQZColumn::CQZColumn()
{
    // Five bytes: the four of the colour code and the terminator.
    std::memcpy(_szText, "%777", 5);
}

// Joins the colour code and the text, up to 255 bytes together; a code of four bytes leaves 251
// for the text. The colour must not be null. The text must not point into this cell's own buffers,
// because the old long buffer is freed before the copy.
void CQZColumn::SetText(const char* colour, const char* text)
{
    if (text == nullptr)
        text = "";
    const size_t limit = kEYRTextSize - 1;
    const size_t colourLength = strnlen(colour, limit);
    const size_t textLength = strnlen(text, limit - colourLength);
    const size_t length = colourLength + textLength;
    char* to = _szText;
    // Strictly less, so that the terminator still fits in the inline buffer.
    if (length < kInline) {
        _pLong.reset();
    } else {
        _pLong = std::make_unique<char[]>(length + 1);
        to = _pLong.get();
    }
    std::memcpy(to, colour, colourLength);
    std::memcpy(to + colourLength, text, textLength);
    to[length] = '\0';
}

// Writes number, then suffix, then hands both to SetText: 12.34 with one decimal and the suffix
// "%" becomes "12.3%", stored behind the colour as "%77712.3%".
void CQZColumn::SetFixed(const char* colour, double value, int decimals, const char* suffix)
{
    char text[kEYRTextSize];
    // to_chars writes no terminator, so the last byte is held back for it. The suffix is cut to
    // what remains before that byte.
    char* const last = text + sizeof text - 1;
    char* end = last;
    if (std::isfinite(value)) {
        end = std::to_chars(text, last, value, std::chars_format::fixed, decimals).ptr;
    } else {
        // printf's own words for these.
        const char* word = std::isnan(value) ? "nan" : "inf";
        end = text;
        if (std::signbit(value))
            *end++ = '-';
        end = std::copy(word, word + 3, end);
    }
    const size_t room = static_cast<size_t>(last - end);
    const size_t suffixLength = strnlen(suffix, room);
    std::memcpy(end, suffix, suffixLength);
    end[suffixLength] = '\0';
    SetText(colour, text);
}

CQZNumericalColumn::CQZNumericalColumn(float value) : CQZNumericalColumn(value, 1, "") {}

CQZNumericalColumn::CQZNumericalColumn(float value, int decimals, const char* suffix)
    : _vValue(value)
{
    SetFixed("%777", static_cast<double>(value), decimals, suffix);
}

// The base keeps the value while the text is replaced by a blank, so the cell shows nothing but
// still carries its number.
CQZEmptyColumn::CQZEmptyColumn(float value) : CQZNumericalColumn(value)
{
    SetText("%777", " ");
}

// One unit of value stands for 100 thousand: 3.5 gives "350 000", and 10.25 gives 1 million and 25
// thousand, printed as "1, 025 000". The padding keeps three digits after the millions.
void CQZPopulationColumn::Format(float value, char* out, int size)
{
    // The products in single precision, as the figures were always taken.
    const float tenth = value * 0.1f;
    const float hundredfold = value * 100.0f;
    const int millions = static_cast<int>(tenth);
    const int thousands = static_cast<int>(hundredfold) % 1000;
    if (tenth > 0.99f) {
        const char* pad = thousands < 10 ? "00" : thousands < 100 ? "0" : "";
        std::snprintf(out, static_cast<size_t>(size), "%d, %s%d 000", millions, pad, thousands);
    } else {
        std::snprintf(out, static_cast<size_t>(size), "%d 000", thousands);
    }
}

CQZPopulationColumn::CQZPopulationColumn(float value) : CQZNumericalColumn(value)
{
    char text[64];
    Format(value, text, sizeof text);
    SetText("%777", text);
}

CQZNumericalColumn2Decimals::CQZNumericalColumn2Decimals(float value) : _vValue(value)
{
    SetFixed("%777", static_cast<double>(value), 2, "");
}

CQZIntegerColumn::CQZIntegerColumn(int value) : _nValue(value)
{
    // The longest int, -2147483648, takes 11 characters, so the text and its terminator fit.
    char text[16];
    *std::to_chars(text, text + sizeof text - 1, value).ptr = '\0';
    SetText("%777", text);
}

// The sprite belongs to the player and is shared by the fort cells. Its frame is set at each call,
// so the caller has to draw it before asking another fort cell for its own.
CSprite* CQZFortColumn::GetSprite() const
{
    CQZPlayer* player = LocalPlayer();
    CSprite* sprite = player != nullptr ? player->_pSmallForts : nullptr;
    if (sprite != nullptr)
        sprite->SetFrame(_nValue);
    return sprite;
}

CSprite* CQZTrainColumn::GetSprite() const
{
    CQZPlayer* player = LocalPlayer();
    CSprite* sprite = player != nullptr ? player->_pSmallTrains : nullptr;
    if (sprite != nullptr)
        sprite->SetFrame(_nValue);
    return sprite;
}

CQZStringColumn::CQZStringColumn(const char* text)
{
    SetText("%777", text);
}

// The sense is turned round: a string is greater when it comes earlier, ignoring case. Sort puts
// greater rows first, so "Austria" lands before "Brazil".
bool CQZStringColumn::operator>(const CQZColumn& other) const
{
    return strcasecmp(GetText(), other.GetText()) < 0;
}

CQZCountryColumn::CQZCountryColumn(CQZCountryID country)
    : CQZStringColumn(CCountryDB::IDToName(country)), _nCountry(country)
{
    // The range is tested before the array is read; an ID outside it, or one without a country,
    // keeps the name the base was given.
    const CQZCountry* shown =
        country >= 0 && country < kCountryCount ? CQZCountry::_pCountry[country] : nullptr;
    if (shown == nullptr)
        return;
    const CQZCountry* player = CQZEndOfYearReport::_pCountry;
    const char* colour = "%777";
    // Colours are relative to the report's country, and the first match wins: the country itself,
    // then one it is at war with, then an ally. A country that is both enemy and ally therefore
    // gets the war colour.
    if (player != nullptr) {
        if (player->GetNumber() == country)
            colour = "%067";
        else if (player->_pDiplomacy != nullptr &&
                 player->_pDiplomacy->GetWarWith(country) != nullptr)
            colour = "%006";
        else if (player->_pDiplomacy != nullptr && player->IsAllied(country))
            colour = "%060";
    }
    SetText(colour, shown->GetName());
}

CSprite* CQZCountryColumn::GetSprite() const
{
    const CQZCountry* country =
        _nCountry >= 0 && _nCountry < kCountryCount ? CQZCountry::_pCountry[_nCountry] : nullptr;
    if (country == nullptr)
        return nullptr;
    CSprite& flag = CCountryView::GetFlagSprite(*country);
    // A flag without width counts as no flag, so the row does not try to draw it.
    return flag.GetWidth() > 0 ? &flag : nullptr;
}

CQZResourceColumn::CQZResourceColumn(CQZResource resource)
    : CQZStringColumn(CGoods::GetName(resource)), _nResource(resource)
{
}

CSprite* CQZResourceColumn::GetSprite() const
{
    CQZPlayer* player = LocalPlayer();
    CSprite* sprite = player != nullptr ? player->_pEYRSmallResources : nullptr;
    if (sprite != nullptr)
        sprite->SetFrame(_nResource);
    return sprite;
}

// Keeps the building's ID and not its pointer, so the cell can outlive the building: Refresh looks
// the object up again each time.
CQZBuildingInfoColumn::CQZBuildingInfoColumn(CBuilding* building) : CQZStringColumn("")
{
    if (building != nullptr)
        _ID = building->CQZDynamicObject::GetID();
    Refresh();
}

// The row calls this before it draws the cell, so the text follows the building's present state.
// Closed is tested before lacking input and hides it. If the ID no longer leads to a building, the
// last text stays.
void CQZBuildingInfoColumn::Refresh()
{
    const auto* building = dynamic_cast<const CBuilding*>(CQZDynamicObject::GetObjectFromID(_ID));
    if (building == nullptr)
        return;
    if (building->_bFrozen)
        SetText("%117", EYRText("CLOSE"));
    else if (building->_bLackingInput)
        SetText("%117", building->_Shortfall.GetDescNB());
    else
        SetText("%117", "");
}

// ---- rows --------------------------------------------------------------------------------

bool CQZTableEntry::_bStripe = false;

CQZTableEntry::CQZTableEntry(int cells, CFont* font, CQZTable* table)
    : _nCapacity(std::max(cells, 0)), _pFont(font), _pTable(table)
{
    _Cells.reserve(static_cast<size_t>(_nCapacity));
}

CQZTableEntry::~CQZTableEntry()
{
    for (CQZColumn* cell : _Cells)
        delete cell;
}

// The row owns the cell from this call on, even when it is full: a cell beyond the capacity is
// deleted at once, so the caller must not use it afterwards.
void CQZTableEntry::AddCell(CQZColumn* cell)
{
    if (cell == nullptr)
        return;
    if (GetCellCount() >= _nCapacity) {
        delete cell;
        return;
    }
    _Cells.push_back(cell);
}

// An index out of range gives the first cell, and null comes back only from a row without cells.
// In a row of three, GetCell(7) is cell 0, so callers that need the exact column must check
// GetCellCount themselves.
CQZColumn* CQZTableEntry::GetCell(int index) const
{
    if (_Cells.empty())
        return nullptr;
    if (index < 0 || index >= GetCellCount())
        index = 0;
    return _Cells[static_cast<size_t>(index)];
}

int CQZTableEntry::GetWidth()
{
    return _pTable != nullptr ? _pTable->GetOffset(GetCellCount()) : 0;
}

int CQZTableEntry::Draw(CQZDrawType)
{
    if (_pTable == nullptr)
        return 0;
    const int x = _nX;
    const int y = _nY;
    const int count = GetCellCount();
    // The flag is shared by the rows and flips with each one drawn. CQZTable::Draw clears it
    // first, so the first row is plain and the second dark.
    if (_bStripe)
        Darken(x + 4, y + 2, x + _pTable->GetOffset(count) + 1, y + kRowHeight + 2);
    _bStripe = !_bStripe;
    CImage* target = _pDest != nullptr ? _pDest : pBackBuffer;
    if (_pFont == nullptr || target == nullptr)
        return 0;
    const unsigned short white = TrueToHigh(255, 255, 255);
    for (int i = 0; i < count; ++i) {
        CQZColumn* cell = _Cells[static_cast<size_t>(i)];
        const int left = _pTable->GetOffset(i);
        const int right = _pTable->GetOffset(i + 1);
        // Comes before GetSprite and GetText, so that both show the refreshed state.
        cell->Refresh();
        int spriteWidth = 0;
        if (CSprite* sprite = cell->GetSprite()) {
            sprite->MoveTo(x + left + 4, y + 2);
            sprite->Draw(0);
            spriteWidth = sprite->GetWidth();
        }
        // Values without a picture are centred between the column's edges: offsets 100 and 180 put
        // the centre at x + 140. A picture moves the text to its right instead.
        if (cell->IsValue() && spriteWidth == 0) {
            _pFont->PrintCenter(cell->GetText(), x + (left + right) / 2, y + 5, target, white);
        } else if (cell->IsValue()) {
            _pFont->Print(cell->GetText(), x + left + spriteWidth + 3, y + 5, target, white);
        } else {
            // Ends the text 3 pixels short of the column's right edge, so a long name does not run
            // into the next column.
            CRect clip(x, y, x + right - 3, y + kRowHeight + 8);
            _pFont->Print(cell->GetText(), x + left + spriteWidth + 5, y + 6, target, white, &clip);
        }
    }
    return 0;
}

// ---- header ------------------------------------------------------------------------------

CQZTableHeader::~CQZTableHeader()
{
    for (char* name : _Names)
        delete[] name;
}

CQZMenuBtn* CQZTableHeader::AddColumn(const char* name, int width)
{
    const std::string text = name != nullptr ? name : "";
    // The header owns this copy and frees it in its destructor, so the caller's name need not
    // last.
    char* kept = new char[text.size() + 1];
    std::copy(text.c_str(), text.c_str() + text.size() + 1, kept);
    _Names.push_back(kept);

    // The width is rounded down to a multiple of 4 and gets 6 more: 101 becomes 106. The button's
    // image holds four such frames side by side, 424 pixels in all.
    const int frameWidth = (width / 4) * 4 + 6;
    const int height = (_pFont != nullptr ? _pFont->GetCellHeight() : 12) + 8;
    auto* button = new CQZMenuBtn(frameWidth * 4, height, 16);
    // Read before Append, so the ID equals the column's index, counting from 0.
    button->_nID = GetSize();
    button->SetTotalFrames(4);
    // The header's whole frame takes the click: its text alone is drawn.
    button->_bRectangleHit = true;
    if (_pFont != nullptr && button->_pImage != nullptr) {
        static const char* const kColours[4] = {"%777", "%067", "%067", "%555"};
        const int y = std::max(0, (height - _pFont->GetCellHeight()) / 2);
        // The caption is printed once into each frame in that frame's colour. With frames 106
        // wide, the second caption starts at 117.
        for (int frame = 0; frame < 4; ++frame) {
            char label[kEYRTextSize + 8];
            std::snprintf(label, sizeof label, "%s%s", kColours[frame], kept);
            _pFont->Print(label, frame * frameWidth + 11, y, button->_pImage,
                          CVideo::TrueToHigh(255, 255, 255));
        }
    }
    button->SetDestinationImage(_pDest);
    _pButtons->Append(button);
    // The first column becomes the selected one, which gives Show a column to sort by.
    if (GetSize() == 1)
        SetSelected(0);
    return button;
}

const char* CQZTableHeader::GetColumnName(int column) const
{
    if (column < 0 || column >= static_cast<int>(_Names.size()))
        return nullptr;
    return _Names[static_cast<size_t>(column)];
}

// ---- the table ---------------------------------------------------------------------------

CQZTable::CQZTable(const char* title, int height) : CQZPage(title), _nHeight(height)
{
    _Header._pFont = EYRFont("gfx\\fonts\\proformaB12.bmp");
    _pRowFont = EYRFont("gfx\\fonts\\proforma12.bmp");
    _pRows = new CNewListBox(944, height, LISTBOX_NOSHADOW, 0);
    if (_pRowFont != nullptr)
        _pRows->SetFont(_pRowFont);
    for (int i = 0; i < kFramePieces; ++i) {
        _pFrame[i] = new CSprite(kFramePictures[i]);
        UseEYRPalette(_pFrame[i]);
        if (_pFrame[i]->_pImage != nullptr)
            _pFrame[i]->_pImage->_bHasTransparency = true;
    }
}

CQZTable::~CQZTable()
{
    // Deletes the rows and needs the list, so it comes before the list is deleted. In a destructor
    // this call runs CQZTable's own Hide, even when the object was a derived table.
    Hide();
    delete _pRows;
    delete _pBottomLine;
    for (CSprite* piece : _pFrame)
        delete piece;
}

// Offset i is the left edge of column i and offset i + 1 its right edge, so an index equal to the
// column count is valid and gives the total width. With a first offset of 0, widths of 100 and 60
// give 0, 100 and 160.
int CQZTable::GetOffset(int index) const
{
    if (index < 0 || index > _nColumns)
        index = 0;
    return _nOffsets[index];
}

void CQZTable::AddColumn(const char* name, int width, const char* rollover)
{
    if (_nColumns >= kMaxColumns)
        return;
    const char* text = name != nullptr ? name : "";
    // The caption sets the least width: one 70 pixels long needs 82, so a width of 50 becomes 82.
    // A width of 0 simply fits the caption.
    const int needed = (_Header._pFont != nullptr ? _Header._pFont->Length(text) : 0) + 12;
    if (width <= 0 || width < needed)
        width = needed;
    CQZMenuBtn* button = _Header.AddColumn(text, width);
    // Only the pointer is kept, so the rollover text must stay valid as long as the button.
    button->_pAttachedText = const_cast<char*>(rollover);
    _HeaderButtons.push_back(button);
    _nOffsets[_nColumns + 1] = _nOffsets[_nColumns] + width;
    ++_nColumns;
    _nTotalWidth = _nOffsets[_nColumns];

    const int x = GetStartX();
    const int y = GetStartY();
    for (int i = 0; i < _nColumns; ++i) {
        CQZMenuBtn* header = _HeaderButtons[static_cast<size_t>(i)];
        // Centres the button on its column. Between offsets 100 and 200 a button 106 wide starts
        // at x + 97, a little outside the column.
        const int hx = x + (_nOffsets[i] + _nOffsets[i + 1]) / 2 - header->GetWidth() / 2;
        header->_nXOffset = hx;
        header->_nYOffset = y + 2;
        header->MoveTo(hx, y + 2);
    }
    _Header._nLeft = x + 1;
    _Header._nTop = y + 1;
    _Header._nRight = x + _nTotalWidth;
    _Header._nBottom = y + 23;
}

// The row is not in the table until AppendRow gets it; till then the caller owns it. It has room
// for the columns present now, so cells for columns added later would be refused.
CQZTableEntry* CQZTable::NewRow()
{
    return new CQZTableEntry(_nColumns, _pRowFont, this);
}

void CQZTable::AppendRow(CQZTableEntry* row)
{
    if (row != nullptr)
        _pRows->AddEntry(row);
}

// Reorders the same row objects: they are gathered in a vector, the list is emptied without
// deleting them, and they are put back.
void CQZTable::Sort(int column)
{
    std::vector<CQZTableEntry*> order;
    bool complete = true;
    for (CNewListBoxEntry* entry : *_pRows) {
        auto* row = static_cast<CQZTableEntry*>(entry);
        order.push_back(row);
        // GetCell gives null for a row without cells. One such row rules out the stable sort,
        // whose comparison reads the cells of both rows.
        complete = complete && row->GetCell(column) != nullptr;
    }
    if (complete) {
        // Each row before the first it is greater than, equal rows in their order: the
        // insertion below, without its n x n compares on the tables of every pop.
        std::stable_sort(order.begin(), order.end(), [column](CQZTableEntry* a, CQZTableEntry* b) {
            return *a->GetCell(column) > *b->GetCell(column);
        });
    } else {
        order.clear();
        for (CNewListBoxEntry* entry : *_pRows) {
            auto* row = static_cast<CQZTableEntry*>(entry);
            const CQZColumn* mine = row->GetCell(column);
            // A row goes before the first one it is greater than, or else to the end; rows without
            // cells are passed over. Rows of 3, no cells, 5 and 1 end as 5, 3, no cells, 1.
            auto before = order.end();
            if (mine != nullptr) {
                before = std::find_if(order.begin(), order.end(), [&](CQZTableEntry* other) {
                    const CQZColumn* theirs = other->GetCell(column);
                    return theirs != nullptr && *mine > *theirs;
                });
            }
            order.insert(before, row);
        }
    }
    _pRows->RemoveAll();
    for (CQZTableEntry* row : order) {
        if (_bSortDirection)
            _pRows->Append(row);
        else
            _pRows->Insert(row);
    }
    _pRows->ResetPos();
}

void CQZTable::Show()
{
    Sort(_Header.GetSelected());
    if (IsBottomLine())
        CreateBottomLine();
    // Has to follow Sort, which resets the list's position. Hide deleted the old row objects, so
    // the row is found again by its first text and object number; if none matches, the list stays
    // where the sort left it.
    if (_bTopRemembered) {
        for (auto it = _pRows->Head(); it; ++it) {
            auto* row = static_cast<CQZTableEntry*>(*it);
            const CQZColumn* first = row->GetCell(0);
            if (first != nullptr && strcasecmp(first->GetText(), _szTopText) == 0 &&
                row->_ObjectID.number == _nTopNumber) {
                _pRows->_FirstVisible = it;
                break;
            }
        }
    }
    _bTopRemembered = false;
    _szTopText[0] = '\0';
    _nTopNumber = 0;
}

// Notes the top row before the rows are deleted, because its text goes with them. Hiding a table
// that is already empty leaves an earlier note as it was.
void CQZTable::Hide()
{
    if (_pRows == nullptr)
        return;
    if (auto top = _pRows->GetFirstVisible()) {
        const CQZColumn* first = static_cast<CQZTableEntry*>(*top)->GetCell(0);
        if (first != nullptr) {
            CopyEYRText(_szTopText, first->GetText());
            _nTopNumber = static_cast<CQZTableEntry*>(*top)->_ObjectID.number;
            _bTopRemembered = true;
        }
    }
    for (CNewListBoxEntry* entry : *_pRows)
        delete entry;
    _pRows->RemoveAll();
    _pRows->ResetPos();
    delete _pBottomLine;
    _pBottomLine = nullptr;
    // The selected entry may be one of the rows just deleted, so the pointer must not remain.
    _pRows->_pSelected = nullptr;
}

// Adds up the cells by column and takes the kind of each total from the first row, so a money
// column gets a money total. An empty table gets a totals row without cells.
void CQZTable::CreateBottomLine()
{
    delete _pBottomLine;
    _pBottomLine = new CQZTableEntry(_nColumns, _Header._pFont, this);
    if (_pRows->IsEmpty())
        return;
    std::vector<float> sums(static_cast<size_t>(_nColumns), 0.0f);
    for (CNewListBoxEntry* entry : *_pRows) {
        auto* row = static_cast<CQZTableEntry*>(entry);
        // The cell count must be checked: for a short row GetCell would return the first cell, and
        // its value would be added to the wrong column.
        for (int i = 0; i < _nColumns && i < row->GetCellCount(); ++i)
            sums[static_cast<size_t>(i)] += row->GetCell(i)->GetValue();
    }
    auto* pattern = static_cast<CQZTableEntry*>(*_pRows->Head());
    for (int i = 0; i < _nColumns; ++i) {
        const CQZColumn* cell = i < pattern->GetCellCount() ? pattern->GetCell(i) : nullptr;
        const float sum = sums[static_cast<size_t>(i)];
        if (cell != nullptr && cell->IsValue()) {
            if (cell->IsMoney())
                _pBottomLine->AddCell(new CQZMoneyColumn(sum));
            else if (cell->IsPercent())
                _pBottomLine->AddCell(new CQZPercentColumn(sum));
            else
                _pBottomLine->AddCell(new CQZNumericalColumn(sum));
        } else {
            // A column without values has no total; the first one carries the label instead.
            _pBottomLine->AddCell(new CQZStringColumn(i == 0 ? EYRText("EYRTOTAL") : ""));
        }
    }
}

// Called from both Update and Draw, so the list follows the page's anchor before it is hit-tested
// or drawn. The 24 pixels leave room for the header.
void CQZTable::PlaceRows()
{
    _pRows->MoveTo(GetStartX(), GetStartY() + 24);
    _pRows->SetScrollBarPos(GetStartX() + _nTotalWidth + 16);
}

CQZReturnType CQZTable::Update(CQZEvent* event)
{
    PlaceRows();
    // Must be read before the header sees the event, which may change the selection. A click on
    // the selected column turns the direction round; a click on another sorts by it in the present
    // direction.
    const int before = _Header.GetSelected();
    if (_Header.Update(event) == kHandled && event->GetType() == CQZEVT_MOUSELBUP) {
        if (_Header.GetSelected() == before)
            _bSortDirection = !_bSortDirection;
        Sort(_Header.GetSelected());
        return kHandled;
    }
    if (event->GetType() == CQZEVT_KEYUP) {
        const int key = static_cast<CQZInputEvent*>(event)->GetRecord()->value;
        if (key == kEYRKeyPageUp || key == kEYRKeyPageDown) {
            // The list moves by single steps, so a page key repeats the step 20 times.
            for (int i = 0; i < kPageStep; ++i) {
                if (key == kEYRKeyPageUp)
                    _pRows->ScrollUp();
                else
                    _pRows->ScrollDown();
            }
            return kHandled;
        }
    }
    return _pRows->Update(event);
}

int CQZTable::Draw(CQZDrawType type)
{
    PlaceRows();
    CQZPage::Draw(type);
    // Without columns there is nothing to frame.
    if (_nColumns == 0)
        return 0;
    // Must come before the rows draw, or their stripes would start from whatever the last drawing
    // left.
    CQZTableEntry::_bStripe = false;
    _pRows->Draw(type);
    // The header and then the frame go on after the rows, so they lie over the rows' edges.
    Darken(_Header._nLeft + 2, _Header._nTop + 1, _Header._nRight, _Header._nBottom);
    _Header.Draw(type);
    DrawFrame();
    return 0;
}

void CQZTable::DrawFrame()
{
    const int x = GetStartX();
    const int y = GetStartY();
    const int w = _nTotalWidth;
    // The tile sizes are loop steps below, so a picture of size 0 counts as 1; a step of 0 would
    // never end the loops.
    const int lv = std::max(1, _pFrame[kLineV]->GetHeight());
    const int lh = std::max(1, _pFrame[kLineH]->GetWidth());
    const bool bottomLine = _pBottomLine != nullptr && IsBottomLine();
    const int hb = bottomLine ? _pBottomLine->GetHeight() : 0;
    // The bottom edge: from y = 61 with a height of 600 it is 685, and a totals row 22 high moves
    // it to 707. The line above the totals is then at b - hb.
    const int b = y + _nHeight + 24 + hb;

    if (bottomLine) {
        for (int k = 1; b - hb + k * lv < b; ++k) {
            DrawPiece(_pFrame[kLineV], x, b - hb + k * lv);
            DrawPiece(_pFrame[kLineV], x + w, b - hb + k * lv);
        }
        _pBottomLine->MoveTo(x, b - hb + 1);
        _pBottomLine->SetDestinationImage(pBackBuffer);
        _pBottomLine->Draw(0);
    }
    // The outer sides skip step 5, where the line under the header meets them and the middle
    // pieces go.
    for (int k = 1; k <= 4; ++k) {
        DrawPiece(_pFrame[kLineV], x, y + k * lv);
        DrawPiece(_pFrame[kLineV], x + w, y + k * lv);
    }
    for (int py = y + 6 * lv; py < b - hb; py += lv) {
        DrawPiece(_pFrame[kLineV], x, py);
        DrawPiece(_pFrame[kLineV], x + w, py);
    }
    DrawPiece(_pFrame[kUpperLeft], x, y);
    DrawPiece(_pFrame[kUpperRight], x + w, y);
    DrawPiece(_pFrame[kLowerLeft], x, b);
    DrawPiece(_pFrame[kLowerRight], x + w, b);
    for (int i = 0; i < _nColumns; ++i) {
        const int left = _nOffsets[i];
        const int right = _nOffsets[i + 1];
        // Starts at 1 because the column's left edge belongs to a corner or a junction. With tiles
        // 4 wide and a column of 10, they go at 4 and 8.
        for (int k = 1; left + k * lh < right; ++k) {
            const int px = x + left + k * lh;
            DrawPiece(_pFrame[kLineH], px, y);
            DrawPiece(_pFrame[kLineH], px, y + 5 * lv);
            DrawPiece(_pFrame[kLineH], px, b);
            if (bottomLine)
                DrawPiece(_pFrame[kLineH], px, b - hb);
        }
        // The left edge of column 0 is the outer frame, which is drawn above; the rest draws an
        // inner divider.
        if (i == 0)
            continue;
        const int px = x + left;
        for (int k = 1; y + k * lv < b; ++k)
            DrawPiece(_pFrame[kLineV], px, y + k * lv);
        // Junctions are drawn after the divider, so they cover it where it crosses the horizontal
        // lines.
        DrawPiece(_pFrame[kUpperCentre], px, y);
        DrawPiece(_pFrame[kLowerCentre], px, b);
        DrawPiece(_pFrame[kCentre], px, y + 5 * lv);
        if (bottomLine)
            DrawPiece(_pFrame[kCentre], px, b - hb);
    }
    DrawPiece(_pFrame[kMiddleLeft], x, y + 5 * lv);
    DrawPiece(_pFrame[kMiddleRight], x + w, y + 5 * lv);
    if (bottomLine) {
        DrawPiece(_pFrame[kMiddleLeft], x, b - hb);
        DrawPiece(_pFrame[kMiddleRight], x + w, b - hb);
    }
}

const char* CQZTable::GetInstantRollover(int x, int y)
{
    // Cuts off the totals row and what lies below it, before rows or headers are tested.
    if (y >= GetStartY() + _nHeight + 24)
        return nullptr;
    for (CNewListBoxEntry* entry : *_pRows) {
        auto* row = static_cast<CQZTableEntry*>(entry);
        if (!row->Within(x, y))
            continue;
        for (int i = 0; i < row->GetCellCount(); ++i) {
            const int left = row->_nX + _nOffsets[i];
            // Leaves out the same 3 pixels at the right edge as the text clip. A point in that gap
            // finds no cell and the search goes on.
            const int right = row->_nX + GetOffset(i + 1) - 3;
            if (x >= left && x <= right && y >= row->_nY && y <= row->_nY + kRowHeight + 4)
                return GetInstantRollover(row, i);
        }
    }
    for (int i = 0; i < _nColumns; ++i) {
        CQZMenuBtn* button = _HeaderButtons[static_cast<size_t>(i)];
        if (!button->Within(x, y))
            continue;
        const char* name = _Header.GetColumnName(i);
        // A column without a caption shows its attached text; one with a caption gets the sort
        // hint.
        if (name == nullptr || name[0] == '\0')
            return button->_pAttachedText;
        std::snprintf(_szRollover, sizeof _szRollover, "%s %s", EYRText("EYRSORTBY"), name);
        // The text lives in the table's own buffer, so the next hint overwrites it.
        return _szRollover;
    }
    return nullptr;
}

void CQZTable::OnDoubleClick(CPoint point)
{
    // The list's area is tested first, so a row lying outside it does not count as hit.
    if (!_pRows->Within(point.x, point.y))
        return;
    for (CNewListBoxEntry* entry : *_pRows) {
        if (entry->Within(point.x, point.y)) {
            OnDoubleClick(static_cast<CQZTableEntry*>(entry));
            return;
        }
    }
}

void CQZTable::BuildRCDM(CPoint point)
{
    if (!_pRows->Within(point.x, point.y))
        return;
    // Unlike the double click, this does not stop at the first row hit but tests the rest as well.
    for (CNewListBoxEntry* entry : *_pRows) {
        if (entry->Within(point.x, point.y))
            BuildRCDM(static_cast<CQZTableEntry*>(entry));
    }
}
