#pragma once

#include "engine/point.h"
#include "engine/return_type.h"
#include "report/report_page.h"
#include "ui/drawable.h"

#include <cstdint>

class CQZBtn;
class CQZCountry;
class CQZEvent;
class CQZGenericButton;
class CSprite;

// One chapter of the book: its pages in order and the page shown. Owns its pages.
class CQZChapter : public CDrawable {
public:
    static constexpr int kCapacity = 400;

    CQZChapter();
    ~CQZChapter() override;
    CQZChapter(const CQZChapter&) = delete;
    CQZChapter& operator=(const CQZChapter&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    virtual void AddAnotherYear();
    virtual void Show();
    virtual void Hide();
    // Answers the new count; a page beyond the capacity is deleted and not added.
    virtual int AddPage(CQZPage* page);
    virtual void ChangeGraphs(CQZCountryID newId, CQZCountryID oldId);

    void SetPage(int n);
    void PrevPage();
    void NextPage();
    bool CanPrevPage() const { return _nCurrent > 0; }
    bool CanNextPage() const { return _nCurrent < _nPages - 1; }
    void OnDoubleClick(CPoint point);
    void BuildRCDM(CPoint point);
    const char* GetInstantRollover(int x, int y);
    const char* GetDelayedRollover(int x, int y);

    // The page shown: the first page when the index lies outside; null without pages.
    CQZPage* GetCurrent() const;
    // Page n; null outside.
    CQZPage* GetPage(int n) const;
    int GetPageCount() const { return _nPages; }
    int GetCurrentIndex() const { return _nCurrent; }
    // Deletes every page.
    void Clear();

    CQZPage** _pPages = nullptr;
    int _nPages = 0;
    int _nCapacity = kCapacity;
    int _nCurrent = 0;
};

// The year-end report book of the local player: five chapters of pages over the whole screen,
// built at the start of the game and appended at every new year. The player's second base.
class CQZEndOfYearReport {
public:
    CQZEndOfYearReport();
    virtual ~CQZEndOfYearReport();
    CQZEndOfYearReport(const CQZEndOfYearReport&) = delete;
    CQZEndOfYearReport& operator=(const CQZEndOfYearReport&) = delete;

    virtual CQZReturnType Update(CQZEvent* event);
    virtual int Draw(CQZDrawType type);

    // Creates the 27 pages (anew, when they exist) and sets the book initialised.
    void InitEYR();
    void AddAnotherYear();
    void Show();
    void Hide();
    void SetChapter(int chapter);
    void OnDoubleClick(CPoint point);
    void BuildRCDM(CPoint point);
    const char* GetInstantRollover(int x, int y);
    const char* GetDelayedRollover(int x, int y);
    // The page of that running number; null before InitEYR and outside 0 to 26.
    CQZPage* GetPage(int id) const;
    int GetCurrentChapter() const { return _nCurrentChapter; }
    CQZChapter& GetChapter(int chapter) { return _Chapters[chapter]; }
    // The page shown, whether or not the book is open.
    CQZPage* GetCurrentPage() const;
    bool IsInitialised() const { return _bInitialised; }

    // While a game runs and the local player's book is initialised: the text on the history
    // page. Called for every line of the message log.
    static void AddHistory(const char* text);
    // A country's tag change: the lines of the old number continue under the new one.
    static void ChangeGraphs(CQZCountryID newId, CQZCountryID oldId);
    // The book of this machine's player; null without one.
    static CQZEndOfYearReport* GetBook() { return _pBook; }

    CQZChapter _Chapters[kEYRChapters];
    int _nCurrentChapter = 0;
    CQZGenericButton* _pChapterButtons[kEYRChapters] = {};
    CSprite* _pBackground = nullptr;
    CQZBtn* _pPageBack = nullptr;
    CQZBtn* _pPageForward = nullptr;
    CQZGenericButton* _pExit = nullptr;
    bool _bInitialised = false;

    // The book is on the screen (the clock's hold of that name: it stops game time in a game of
    // one).
    static bool& _isShown;
    // The player whose book this is.
    static CQZCountry* _pCountry;

private:
    static CQZEndOfYearReport* _pBook;
};
