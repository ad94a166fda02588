/*
 * Runs the end-of-year report as a book of chapters, each an owning list of pages with one current
 * page. Constructing the book builds the background and buttons and registers it with the script
 * hook; the pages exist only after InitEYR, and until then page lookups give null. Update offers
 * each event to the buttons first and then to the current chapter, which passes it to its current
 * page. Yearly data and country changes go to all pages, shown or not. Whether the book is open is
 * one flag, shared with gClockHolds.
 */
#include "report/end_of_year_report.h"

#include "engine/game.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/event_type.h"
#include "events/input_event.h"
#include "mapscreen/player.h"
#include "report/economy_pages.h"
#include "report/global_pages.h"
#include "report/military_pages.h"
#include "report/report_graph.h"
#include "report/report_table.h"
#include "report/technology_graphs.h"
#include "report/text_page.h"
#include "script/eyr_hook.h"
#include "script/keywords.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/sprite.h"

namespace {

constexpr const char* kButtonFont = "gfx\\fonts\\proformaB12.bmp";
// The chapter buttons' text keys, in chapter order.
constexpr const char* ButtonNameIndex[kEYRChapters] = {
    "EYR_CHAPTER_GLOBAL",   "EYR_CHAPTER_ECONOMY", "EYR_CHAPTER_TECH",
    "EYR_CHAPTER_MILITARY", "EYR_CHAPTER_HISTORY",
};
// The chapter of each page, by page number.
constexpr int kFirstPageOfChapter[kEYRChapters + 1] = {0, 9, 17, 22, 26, kEYRPages};

// Picks the factory by id range, both ends included. Whatever no range claims falls through to the
// military factory, so a new page outside that chapter needs its own test above the last line.
CQZPage* NewPage(int id)
{
    if (id >= EYR_LANDTECH && id <= EYR_INDUSTRYTECH)
        return NewTechnologyGraph(id);
    if (id == EYR_HISTORY)
        return new CQZEYRHistoryPage;
    if (id >= EYR_RANKING && id <= EYR_WARS)
        return NewGlobalPage(id);
    if (id >= EYR_PROVINCE && id <= EYR_EMIGRATION)
        return NewEconomyPage(id);
    return NewMilitaryPage(id);
}

// The saved pages by their keyword.
int SavedPage(int keyword)
{
    // An unknown keyword gives -1, which GetPage answers with null, so both hooks below then do
    // nothing.
    switch (keyword) {
    case KW_land:
        return EYR_LANDTECH;
    case KW_naval:
        return EYR_NAVALTECH;
    case KW_history:
        return EYR_HISTORY;
    default:
        return -1;
    }
}

// Has to run before the other two hooks can reach a page, because GetPage returns null until
// InitEYR has filled the chapters.
void HookInit()
{
    if (CQZEndOfYearReport* book = CQZEndOfYearReport::GetBook())
        book->InitEYR();
}

void HookParsePage(int keyword, CQZParser& parser)
{
    CQZEndOfYearReport* book = CQZEndOfYearReport::GetBook();
    CQZPage* page = book != nullptr ? book->GetPage(SavedPage(keyword)) : nullptr;
    // Without a page no field is read from the parser here; the caller gets no sign of it.
    if (page != nullptr)
        page->ParseFields(parser);
}

CLScript* HookGetScript(int keyword)
{
    CQZEndOfYearReport* book = CQZEndOfYearReport::GetBook();
    CQZPage* page = book != nullptr ? book->GetPage(SavedPage(keyword)) : nullptr;
    return page != nullptr ? page->GetScript() : nullptr;
}

CPoint PointOfInput(CQZEvent* event)
{
    // The cast is unchecked, so only events that really are input events may come here. Update
    // calls it for a double click alone.
    const auto* input = static_cast<CQZInputEvent*>(event);
    return CPoint(input->GetRecord()->x, input->GetRecord()->y);
}

// Clears the values that outlive a game but leaves the book and its pages alone; InitEYR is what
// replaces the pages.
const CResetRegistration kReset(ResetStage::kValues, "report book", [] {
    CQZEndOfYearReport::_isShown = false;
    CQZEndOfYearReport::_pCountry = nullptr;
    CQZTableEntry::_bStripe = false;
});

} // namespace

// A reference, not a copy: each write to _isShown in this file changes the flag in gClockHolds
// directly.
bool& CQZEndOfYearReport::_isShown = gClockHolds.yearReportShown;
CQZCountry* CQZEndOfYearReport::_pCountry = nullptr;
CQZEndOfYearReport* CQZEndOfYearReport::_pBook = nullptr;

// ---- chapters ----------------------------------------------------------------------------

CQZChapter::CQZChapter() : CDrawable("chapter"), _pPages(new CQZPage*[kCapacity]()) {}

CQZChapter::~CQZChapter()
{
    Clear();
    delete[] _pPages;
}

// Deletes the pages but keeps the array, so the chapter can be filled again. Pointers obtained
// earlier from GetPage or GetCurrent are dead afterwards.
void CQZChapter::Clear()
{
    for (int i = 0; i < _nPages; ++i) {
        delete _pPages[i];
        _pPages[i] = nullptr;
    }
    _nPages = 0;
    _nCurrent = 0;
}

// Takes ownership of the page and returns the count after the call. A null page is ignored, and a
// page that doesn't fit is deleted at once, so an unchanged count means the caller's pointer must
// not be used.
int CQZChapter::AddPage(CQZPage* page)
{
    if (page == nullptr)
        return _nPages;
    if (_nPages >= _nCapacity) {
        delete page;
        return _nPages;
    }
    _pPages[_nPages++] = page;
    return _nPages;
}

CQZPage* CQZChapter::GetPage(int n) const
{
    return n >= 0 && n < _nPages ? _pPages[n] : nullptr;
}

CQZPage* CQZChapter::GetCurrent() const
{
    if (_nPages == 0)
        return nullptr;
    // An index out of range falls back to the first page, so a chapter with pages always has a
    // current one.
    return _nCurrent >= 0 && _nCurrent < _nPages ? _pPages[_nCurrent] : _pPages[0];
}

void CQZChapter::SetPage(int n)
{
    // Hide must come before the index changes, since it acts on the current page. An n out of
    // range leaves the index alone, and the same page is shown again.
    Hide();
    if (n >= 0 && n < _nPages)
        _nCurrent = n;
    Show();
}

void CQZChapter::PrevPage()
{
    Hide();
    if (_nCurrent > 0)
        --_nCurrent;
    Show();
}

void CQZChapter::NextPage()
{
    Hide();
    // In an empty chapter the test is 0 < -1, so the index stays 0.
    if (_nCurrent < _nPages - 1)
        ++_nCurrent;
    Show();
}

void CQZChapter::Show()
{
    if (CQZPage* page = GetCurrent())
        page->Show();
}

void CQZChapter::Hide()
{
    if (CQZPage* page = GetCurrent())
        page->Hide();
}

CQZReturnType CQZChapter::Update(CQZEvent* event)
{
    CQZPage* page = GetCurrent();
    return page != nullptr ? page->Update(event) : kNotHandled;
}

int CQZChapter::Draw(CQZDrawType type)
{
    if (CQZPage* page = GetCurrent())
        page->Draw(type);
    return 0;
}

void CQZChapter::AddAnotherYear()
{
    // Goes through all pages, not just the current one, so pages that nobody has opened also get
    // their yearly entry.
    for (int i = 0; i < _nPages; ++i)
        _pPages[i]->AddAnotherYear();
}

void CQZChapter::ChangeGraphs(CQZCountryID newId, CQZCountryID oldId)
{
    for (int i = 0; i < _nPages; ++i)
        _pPages[i]->ChangeGraphs(newId, oldId);
}

void CQZChapter::OnDoubleClick(CPoint point)
{
    if (CQZPage* page = GetCurrent())
        page->OnDoubleClick(point);
}

void CQZChapter::BuildRCDM(CPoint point)
{
    if (CQZPage* page = GetCurrent())
        page->BuildRCDM(point);
}

const char* CQZChapter::GetInstantRollover(int x, int y)
{
    CQZPage* page = GetCurrent();
    return page != nullptr ? page->GetInstantRollover(x, y) : nullptr;
}

const char* CQZChapter::GetDelayedRollover(int x, int y)
{
    CQZPage* page = GetCurrent();
    return page != nullptr ? page->GetDelayedRollover(x, y) : nullptr;
}

// ---- the book ----------------------------------------------------------------------------

CQZEndOfYearReport::CQZEndOfYearReport()
{
    _pBackground = new CSprite("gfx\\interface\\eyr\\eyr.bmp");
    _pBackground->MoveTo(0, 0);
    UseEYRPalette(_pBackground);
    _pPageBack = new CQZBtn("gfx\\interface\\eyr\\eyr_btn_back.bmp", 0, static_cast<char>(255));
    _pPageBack->_nHotKey = kEYRKeyLeft;
    UseEYRPalette(_pPageBack);
    // Sets the right edge of the back arrow at x 482 whatever the image's width; the forward arrow
    // starts at 542, which leaves a gap of 60.
    _pPageBack->MoveTo(482 - _pPageBack->GetWidth(), 710);
    _pPageForward =
        new CQZBtn("gfx\\interface\\eyr\\eyr_btn_forward.bmp", 0, static_cast<char>(255));
    _pPageForward->_nHotKey = kEYRKeyRight;
    UseEYRPalette(_pPageForward);
    // An arrow takes the pointer anywhere in its frame, not only on its drawn pixels.
    _pPageBack->_bRectangleHit = true;
    _pPageForward->_bRectangleHit = true;
    _pPageForward->MoveTo(542, 710);
    // Without the fonts loaded (a player of a test without a screen) the buttons have no text.
    static CFont noFont;
    CFont* font = EYRFont(kButtonFont) != nullptr ? EYRFont(kButtonFont) : &noFont;
    for (int i = 0; i < kEYRChapters; ++i) {
        _pChapterButtons[i] = new CQZGenericButton(EYRText(ButtonNameIndex[i]), font, 120);
        // The left edges come out at 28, 148, 268, 388 and so on, 120 apart.
        _pChapterButtons[i]->MoveTo(28 + 120 * i, 745);
    }
    _pExit = new CQZGenericButton(EYRText("EYR_EXIT"), font, 120);
    _pExit->_nHotKey = kEYRKeyEscape;
    _pExit->MoveTo(876, 745);

    // The newest book becomes the registered one. The hooks are plain functions without an object,
    // so they find the book through GetBook.
    _pBook = this;
    gEYRHook.init = &HookInit;
    gEYRHook.parsePage = &HookParsePage;
    gEYRHook.getScript = &HookGetScript;
}

CQZEndOfYearReport::~CQZEndOfYearReport()
{
    // Only the registered book undoes the registration. If a newer book has taken over, destroying
    // the older one leaves the hooks and the shown flag as they are.
    if (_pBook == this) {
        _pBook = nullptr;
        gEYRHook = CEYRHook();
        _isShown = false;
    }
    for (CQZGenericButton*& button : _pChapterButtons) {
        delete button;
        button = nullptr;
    }
    delete _pBackground;
    delete _pPageBack;
    delete _pPageForward;
    delete _pExit;
}

// Clears the chapters first, so a second call rebuilds the pages instead of adding duplicates. The
// page ids are handed out in rising order, which GetPage relies on.
void CQZEndOfYearReport::InitEYR()
{
    for (CQZChapter& chapter : _Chapters)
        chapter.Clear();
    _nCurrentChapter = 0;
    for (int id = 0; id < kEYRPages; ++id) {
        int chapter = 0;
        // Finds the chapter whose range holds the id: 16 passes 9 but not 17 and lands in chapter
        // 1, while 17 goes on to chapter 2. The closing entry kEYRPages stops the search for the
        // last chapter.
        while (id >= kFirstPageOfChapter[chapter + 1])
            ++chapter;
        _Chapters[chapter].AddPage(NewPage(id));
    }
    _bInitialised = true;
}

void CQZEndOfYearReport::AddAnotherYear()
{
    for (CQZChapter& chapter : _Chapters)
        chapter.AddAnotherYear();
}

void CQZEndOfYearReport::Show()
{
    _Chapters[_nCurrentChapter].Show();
    _isShown = true;
}

void CQZEndOfYearReport::Hide()
{
    _Chapters[_nCurrentChapter].Hide();
    _isShown = false;
}

void CQZEndOfYearReport::SetChapter(int chapter)
{
    // A bad number is ignored and the open page stays. Otherwise the chapter always opens at its
    // first page, not the one last read, and the report ends up shown even if it was closed
    // before.
    if (chapter < 0 || chapter >= kEYRChapters)
        return;
    _Chapters[_nCurrentChapter].Hide();
    _isShown = false;
    _nCurrentChapter = chapter;
    _Chapters[chapter].SetPage(0);
    _isShown = true;
}

CQZPage* CQZEndOfYearReport::GetPage(int id) const
{
    if (!_bInitialised || id < 0)
        return nullptr;
    // Turns a book-wide id into a place in a chapter by taking off the size of each chapter
    // passed. With 9 and 8 pages in the first two, id 17 becomes 8, then 0, the first page of
    // chapter 2. This holds only while each chapter contains all its pages in id order.
    for (const CQZChapter& chapter : _Chapters) {
        if (id < chapter.GetPageCount())
            return chapter.GetPage(id);
        id -= chapter.GetPageCount();
    }
    return nullptr;
}

CQZPage* CQZEndOfYearReport::GetCurrentPage() const
{
    return _Chapters[_nCurrentChapter].GetCurrent();
}

void CQZEndOfYearReport::OnDoubleClick(CPoint point)
{
    // Set before the page sees the click, and whether or not the page makes use of it.
    if (gpPlayer != nullptr)
        gpPlayer->_bSwallowNextRelease = true;
    _Chapters[_nCurrentChapter].OnDoubleClick(point);
}

void CQZEndOfYearReport::BuildRCDM(CPoint point)
{
    _Chapters[_nCurrentChapter].BuildRCDM(point);
}

const char* CQZEndOfYearReport::GetDelayedRollover(int x, int y)
{
    return _Chapters[_nCurrentChapter].GetDelayedRollover(x, y);
}

const char* CQZEndOfYearReport::GetInstantRollover(int x, int y)
{
    CQZChapter& current = _Chapters[_nCurrentChapter];
    // The page's own text wins. Only without one do the arrows answer, with the title of the page
    // they would turn to; the choices below must match the arrow handling in Update.
    if (const char* text = current.GetInstantRollover(x, y))
        return text;
    const CQZPage* target = nullptr;
    if (_pPageBack->Within(x, y)) {
        if (current.CanPrevPage())
            target = current.GetPage(current.GetCurrentIndex() - 1);
        else if (_nCurrentChapter > 0) {
            const CQZChapter& previous = _Chapters[_nCurrentChapter - 1];
            // An empty previous chapter asks for page -1, which is null, so no text appears.
            target = previous.GetPage(previous.GetPageCount() - 1);
        }
    } else if (_pPageForward->Within(x, y)) {
        if (current.CanNextPage())
            target = current.GetPage(current.GetCurrentIndex() + 1);
        else if (_nCurrentChapter < kEYRChapters - 1)
            target = _Chapters[_nCurrentChapter + 1].GetPage(0);
    }
    return target != nullptr ? target->GetTitle() : nullptr;
}

CQZReturnType CQZEndOfYearReport::Update(CQZEvent* event)
{
    const int type = event->GetType();
    // Comes before the shown test because the yearly figures must be gathered while the book is
    // closed too.
    if (type == CQZEVT_YEAR_REPORT) {
        AddAnotherYear();
        return kHandled;
    }
    if (!_isShown)
        return kNotHandled;

    CQZChapter& chapter = _Chapters[_nCurrentChapter];
    // The arrows run across chapter borders, so forward is off only on the last page of the last
    // chapter, and back only on the first page of the first. This is set before the arrows receive
    // the event.
    if (chapter.CanNextPage() || _nCurrentChapter < kEYRChapters - 1)
        _pPageForward->Enable();
    else
        _pPageForward->Disable();
    if (chapter.CanPrevPage() || _nCurrentChapter != 0)
        _pPageBack->Enable();
    else
        _pPageBack->Disable();

    _pExit->Update(event);
    if (_pExit->_bPressed) {
        _Chapters[_nCurrentChapter].Hide();
        _isShown = false;
        // Releases the button after closing, so that it doesn't still count as pressed when the
        // report is opened again.
        _pExit->Up();
        return kHandled;
    }
    for (int i = 0; i < kEYRChapters; ++i) {
        _pChapterButtons[i]->Update(event);
        if (_pChapterButtons[i]->_bPressed) {
            SetChapter(i);
            return kHandled;
        }
    }
    _pPageBack->Update(event);
    if (_pPageBack->isDown()) {
        if (_Chapters[_nCurrentChapter].CanPrevPage()) {
            _Chapters[_nCurrentChapter].PrevPage();
        } else if (_nCurrentChapter > 0) {
            SetChapter(_nCurrentChapter - 1);
            // SetChapter opens at the first page, so this steps on to the last one. Going back
            // from page 9 enters chapter 0 at page 0 and turns eight times to page 8.
            while (_Chapters[_nCurrentChapter].CanNextPage())
                _Chapters[_nCurrentChapter].NextPage();
        }
        _pPageBack->Up();
        return kHandled;
    }
    _pPageForward->Update(event);
    if (_pPageForward->isDown()) {
        if (_Chapters[_nCurrentChapter].CanNextPage()) {
            _Chapters[_nCurrentChapter].NextPage();
            // The arrow states above were worked out before the turn. There is now a page behind,
            // so back is enabled without waiting for the next event.
            _pPageBack->Enable();
        } else if (_nCurrentChapter <= kEYRChapters - 2) {
            SetChapter(_nCurrentChapter + 1);
        }
        _pPageForward->Up();
        return kHandled;
    }
    // The page gets the event only after the buttons have passed on it, and any nonzero answer
    // ends the handling here.
    if (const CQZReturnType answer = _Chapters[_nCurrentChapter].Update(event); answer != 0)
        return answer;
    // While the report is open, mouse events and key releases count as handled even if no page
    // used them, so the caller doesn't pass them on as unhandled. Other types are reported as not
    // handled.
    switch (type) {
    case CQZEVT_MOUSEMOVE:
    case CQZEVT_MOUSELBUP:
    case CQZEVT_MOUSELBDOWN:
    case CQZEVT_MOUSELBHELD:
    case CQZEVT_KEYUP:
        return kHandled;
    case CQZEVT_MOUSELBDOUBLECLICK:
        OnDoubleClick(PointOfInput(event));
        return kHandled;
    default:
        return kNotHandled;
    }
}

int CQZEndOfYearReport::Draw(CQZDrawType type)
{
    if (!_isShown)
        return 0;
    // Blanks the whole back buffer first, then draws the background, the page and the buttons in
    // that order, so the buttons lie on top. The buffer may be null, and then only the fill is
    // skipped.
    if (CVideo::pBackBuffer != nullptr)
        CVideo::pBackBuffer->Fill16Bit(0);
    _pBackground->Draw(type);
    _Chapters[_nCurrentChapter].Draw(type);
    _pPageBack->Draw(type);
    _pPageForward->Draw(type);
    _pExit->Draw(type);
    for (CQZGenericButton* button : _pChapterButtons)
        button->Draw(type);
    return 0;
}

void CQZEndOfYearReport::AddHistory(const char* text)
{
    // The text is dropped silently unless a game is running, a country is set and the pages have
    // been built.
    if (!CQZGame::InGame() || _pCountry == nullptr || _pBook == nullptr || !_pBook->_bInitialised)
        return;
    if (auto* page = dynamic_cast<CQZTextPage*>(_pBook->GetPage(EYR_HISTORY)))
        page->AddString(text);
}

void CQZEndOfYearReport::ChangeGraphs(CQZCountryID newId, CQZCountryID oldId)
{
    if (_pBook == nullptr)
        return;
    // Needs no test for built pages: before InitEYR the chapters are empty and the loop changes
    // nothing.
    for (CQZChapter& chapter : _pBook->_Chapters)
        chapter.ChangeGraphs(newId, oldId);
}
