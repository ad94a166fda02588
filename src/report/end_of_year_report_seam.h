#pragma once

// Stand-in for the year-end report's history chapter until the report lands: counts the lines
// it was given and keeps the last.
class CQZEndOfYearReport {
public:
    static void AddHistory(const char* text);
    static int _nHistoryLines;
    static const char* LastHistory();
};
