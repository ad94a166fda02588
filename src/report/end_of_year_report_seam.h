#pragma once

#include "engine/point.h"
#include "engine/return_type.h"

#include <cstdint>

class CQZEvent;
class CQZCountry;
using CQZCountryID = int32_t;
using CQZDrawType = int32_t;

// Stand-in for the year-end report until it lands: the player's second base with its shown and
// built flags, the history chapter's lines (counted, the last kept), the years added and the
// peace's graph change. Update and Draw do nothing and answer 0.
class CQZEndOfYearReport {
public:
    CQZEndOfYearReport() = default;
    virtual ~CQZEndOfYearReport() = default;

    virtual CQZReturnType Update(CQZEvent*) { return 0; }
    virtual int Draw(CQZDrawType) { return 0; }
    // Builds the pages once.
    void InitEYR() { _bBuilt = true; }
    void AddAnotherYear() { ++_nYearsAdded; }
    void OnDoubleClick(CPoint) { ++_nDoubleClicks; }
    // The report's own right-click menu at a point, and its closing and opening again: they
    // count, and Hide and Show set the shown flag.
    void BuildRCDM(int x, int y)
    {
        ++_nMenusBuilt;
        _LastMenuPoint = CPoint(x, y);
    }
    void Hide()
    {
        ++_nHides;
        _isShown = false;
    }
    void Show()
    {
        ++_nShows;
        _isShown = true;
    }

    static void AddHistory(const char* text);
    static void ChangeGraphs() { ++_nGraphChanges; }
    // A tag change: the graphs of the old number go to the new one.
    static void ChangeGraphs(CQZCountryID, CQZCountryID) { ++_nGraphChanges; }
    static int _nHistoryLines;
    static const char* LastHistory();

    bool _bBuilt = false;
    int _nYearsAdded = 0;
    int _nDoubleClicks = 0;
    int _nMenusBuilt = 0;
    CPoint _LastMenuPoint;
    int _nHides = 0;
    int _nShows = 0;

    // The book is on the screen (the clock's hold of that name: it stops game time in a game of
    // one).
    static bool& _isShown;
    // The player.
    static CQZCountry* _pCountry;
    static int _nGraphChanges;
};
