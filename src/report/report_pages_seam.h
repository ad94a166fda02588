#pragma once

#include "report/report_page.h"

// Stand-ins for the pages of the global, economy and military chapters (0 to 16 and 22 to 25)
// until they land: each a page of its kind (table, graph or text page) with its number and
// title and no rows or lines.

// The stand-in page of that number; null for the technology pages and the history page.
CQZPage* NewStandInPage(int page);
