/*
 * Turns a page number into a new, empty page by finding its row in a fixed table, which gives the
 * kind of page and the key of its title.
 */
#include "report/report_pages_seam.h"

#include "report/report_graph.h"
#include "report/report_table.h"
#include "report/text_page.h"

namespace {

enum class Kind {
    kTable,
    kGraph,
    kText
};

struct StandIn {
    int page;
    Kind kind;
    const char* titleKey;
    // Read in the table case alone, so graph and text rows leave it at 0.
    int height; // of a table's rows
};

// The numbers jump from 16 to 22, so a request for 17 to 21 or for 26 matches no row and falls
// through to null.
constexpr StandIn kStandIns[] = {
    {0, Kind::kTable, "EYR_RANKING", 600},
    {1, Kind::kGraph, "EYRPRESTIGE", 0},
    {2, Kind::kTable, "EYR_COUNTRIESCOMP", 600},
    {3, Kind::kTable, "EYR_POLITICS", 600},
    {4, Kind::kTable, "EYR_REFORMS", 600},
    {5, Kind::kTable, "EYR_POPULATION_PAGE", 600},
    {6, Kind::kGraph, "EYR_POP", 0},
    {7, Kind::kGraph, "EYR_NPOP", 0},
    {8, Kind::kText, "EYR_WARS", 0},
    {9, Kind::kTable, "EYR_PROVINCE", 600},
    {10, Kind::kTable, "EYR_FACTORIES", 600},
    {11, Kind::kTable, "EYR_RESOURCES", 600},
    {12, Kind::kTable, "EYRINCOME", 160},
    {13, Kind::kTable, "EYREXPENSE", 260},
    {14, Kind::kGraph, "EYRINCOMES", 0},
    {15, Kind::kGraph, "EYREXPENSES", 0},
    {16, Kind::kTable, "EYR_EMIGRATION", 600},
    {22, Kind::kTable, "EYRARMIES", 600},
    {23, Kind::kTable, "EYRFLEETS", 600},
    {24, Kind::kTable, "EYRCOMARMIES", 600},
    {25, Kind::kTable, "EYRCOMNAVIES", 600},
};

} // namespace

CQZPage* NewStandInPage(int page)
{
    for (const StandIn& standIn : kStandIns) {
        if (standIn.page != page)
            continue;
        CQZPage* made = nullptr;
        const char* title = EYRText(standIn.titleKey);
        switch (standIn.kind) {
        case Kind::kTable:
            made = new CQZTable(title, standIn.height);
            break;
        case Kind::kGraph:
            made = new CQZGraph(title);
            break;
        case Kind::kText:
            made = new CQZTextPage(title);
            break;
        }
        // The constructors get no number, so without this line the page would keep the default ID
        // 0 and print 1 at its foot.
        made->_nPageID = page;
        return made;
    }
    return nullptr;
}
