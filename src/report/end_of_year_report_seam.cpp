/*
 * Counts the calls to AddHistory and keeps the last text, and puts the counters, the player and
 * the shown flag back at a reset.
 */
#include "report/end_of_year_report_seam.h"

#include "engine/reset.h"
#include "engine/timer.h"

#include <string>

namespace {

std::string& Last()
{
    static std::string text;
    return text;
}

const CResetRegistration kReset(ResetStage::kValues, "report history", [] {
    CQZEndOfYearReport::_nHistoryLines = 0;
    CQZEndOfYearReport::_nGraphChanges = 0;
    CQZEndOfYearReport::_isShown = false;
    CQZEndOfYearReport::_pCountry = nullptr;
    Last().clear();
});

} // namespace

int CQZEndOfYearReport::_nHistoryLines = 0;
int CQZEndOfYearReport::_nGraphChanges = 0;
// A reference, so Show and Hide write the clock's hold itself.
bool& CQZEndOfYearReport::_isShown = gClockHolds.yearReportShown;
CQZCountry* CQZEndOfYearReport::_pCountry = nullptr;

void CQZEndOfYearReport::AddHistory(const char* text)
{
    ++_nHistoryLines;
    // Null is kept as empty text, since a std::string must not be assigned null.
    Last() = text != nullptr ? text : "";
}

const char* CQZEndOfYearReport::LastHistory()
{
    return Last().c_str();
}
