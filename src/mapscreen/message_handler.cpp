/*
 * Decides how a game message reaches the player: as a log line, as a box, or both. Most
 * ShowMessage overloads sort their strings into one list for the box and one for the log and hand
 * them to Show, which gets the text from FormatMessageA and passes the filled result to DoMessage.
 * The table _MessType steers this path through its log and box flags, and Show flips the box flag
 * for a moment to send one message both ways. InitMessages has to load the settings first for the
 * player's choices to count.
 */
#include "mapscreen/message_handler.h"

#include "country/country.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/text_helpers.h"
#include "engine/timer.h"
#include "mapscreen/event_windows.h"
#include "mapscreen/message_boxes.h"
#include "mapscreen/message_log.h"
#include "mapscreen/player.h"
#include "script/new_text.h"
#include "ui/sound.h"

#include <cmath>
#include <cstring>

CMessageHandler gMessageHandler;

namespace {

// Rows are looked up by message type, and the first number in a row equals its index, so a row put
// in the middle shifts the ones after it, and kSound has to move in step. The last string is the
// stem for text keys: NEWMON leads to NEWMON_HEADER, NEWMON_1, NEWMON_LOG and NEWMON_BTN1. These
// are starting values; the log, box and pause flags are replaced when settings are loaded.
const SMessType kDefaultTable[kMessageTypes] = {
    {0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mon", "NEWMON"},
    {1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "tut", "TUTORIAL"},
    {2, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, "mon", "NEWMONOTHER"},
    {3, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, "mis", "EVENTOTHER"},
    {4, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, "mis", "EVENTOTHERS"},
    {5, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mon", "EXPANDFIN"},
    {6, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mon", "FACFIN"},
    {7, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mon", "CAPBUILDSFAC"},
    {8, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mon", "BFIN"},
    {9, 2, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mon", "UFIN"},
    {10, 2, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mon", "MOBILIZE"},
    {11, 2, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mon", "TECHFINISHED"},
    {12, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "CORRUPTION"},
    {13, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "LCORRUPTION"},
    {14, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mon", "GAINTECH"},
    {15, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "fin", "BANKRUPT"},
    {16, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, "tra", "BANKRUPTOTHER"},
    {17, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "SATELLITEUS"},
    {18, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "SATELLITE"},
    {19, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "DOMINIONUS"},
    {20, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "DOMINION"},
    {21, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "WEINFL"},
    {22, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, "dip", "THEYINFL"},
    {23, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "INFLUS"},
    {24, 4, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "CALLALLIES"},
    {25, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "DECLWAR"},
    {26, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "DECLCWAR"},
    {27, 4, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "PEACEPROP"},
    {28, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "PEACEACCEPT"},
    {29, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "PEACEREJECT"},
    {30, 4, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "MILALLPROP"},
    {31, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "MILALLACCEPT"},
    {32, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "MILALLREJECT"},
    {33, 4, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "MILALLINVPROP"},
    {34, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "MILALLINVACCEPT"},
    {35, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "MILALLINVREJECT"},
    {36, 4, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "MILALLJOINPROP"},
    {37, 4, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "MILALLHONORWISH"},
    {38, 4, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "GUARHONORWISH"},
    {39, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "ANNEXACCEPT"},
    {40, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "ANNEXREJECT"},
    {41, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "MILALLEXPIRY"},
    {42, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "GENERICEXPIRY"},
    {43, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "PEACEEXPIRY"},
    {44, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "COLSTOPEXPIRY"},
    {45, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "EXCACTEXPIRY"},
    {46, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "INDEMNEXPIRY"},
    {47, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "ANNEXACCEPTOTHER"},
    {48, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "MILLALLINVACCEPTOTHER"},
    {49, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "DECLWAROTHER"},
    {50, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "DECLCWAROTHER"},
    {51, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "PEACEACCEPTOTHER"},
    {52, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "JOINWAROTHER"},
    {53, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "MILALLDISHONOROTHER"},
    {54, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "MILALLDISHONOR"},
    {55, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "WEMILALLDISHONOR"},
    {56, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "GUARANDISHONOROTHER"},
    {57, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "GUARANDISHONOR"},
    {58, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "WEGUARANDISHONOR"},
    {59, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "MILALLBREAK"},
    {60, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "WHITEPEACEUS"},
    {61, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "WHITEPEACEOTHER"},
    {62, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "NEWNATION"},
    {63, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "LIBERATION"},
    {64, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "BROKENUS"},
    {65, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "BROKENOTHER"},
    {66, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mon", "CAMPAIGNSTART"},
    {67, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "OURRPARTY"},
    {68, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "OURELECTRPARTY"},
    {69, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "FOREIGNRPARTY"},
    {70, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "WGEXP"},
    {71, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TGEXP"},
    {72, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TGEXPUS"},
    {73, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "WRETEXP"},
    {74, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TRETEXP"},
    {75, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TRETEXPUS"},
    {76, 4, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "COLSTOP"},
    {77, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "WACS"},
    {78, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TACS"},
    {79, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TACSU"},
    {80, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "WDCS"},
    {81, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TDCS"},
    {82, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TDCSU"},
    {83, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "WAMC"},
    {84, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TAMC"},
    {85, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TAMCU"},
    {86, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "WDMC"},
    {87, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TDMC"},
    {88, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TDMCU"},
    {89, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "WCMC"},
    {90, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TCMC"},
    {91, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TCMCU"},
    {92, 4, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "DEALWE"},
    {93, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "WADD"},
    {94, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TADD"},
    {95, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TADDU"},
    {96, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "WDDD"},
    {97, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TDDD"},
    {98, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "TDDDU"},
    {99, 4, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "ANNEXTOUS"},
    {100, 4, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "ACCTOUS"},
    {101, 4, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "NACCTOUS"},
    {102, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "GUARATOUS"},
    {103, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "ACCMILUS"},
    {104, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "DECMILUS"},
    {105, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "ACCMILOTHER"},
    {106, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "CANCMILUS"},
    {107, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "CANMILOTHE"},
    {108, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "REVMILUS"},
    {109, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "REVMILOTHER"},
    {110, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "ACCNAVUS"},
    {111, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "DECNAVUS"},
    {112, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "ACCNAVOTHER"},
    {113, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "CANCNAVUS"},
    {114, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "CANAVOTHE"},
    {115, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "dip", "REVNAVUS"},
    {116, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, "dip", "REVNAVOTHER"},
    {117, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "CONVOYLOSS"},
    {118, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "CONVOYLOSST"},
    {119, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "LEADERDIES"},
    {120, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "LEADERNEW"},
    {121, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "PROVOWNOCC"},
    {122, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "LBLOSS"},
    {123, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "LBWIN"},
    {124, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "NBLOSS"},
    {125, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "NBWIN"},
    {126, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "SBWIN"},
    {127, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "DEFECTTU"},
    {128, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "DEFECTU"},
    {129, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "DEFECTO"},
    {130, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "LIBPROV"},
    {131, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "REVOLT"},
    {132, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "PARTISANS"},
    {133, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "NATIVESKILL"},
    {134, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "DIVDEF"},
    {135, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "DIVDEFUS"},
    {136, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, "mil", "LIBPROVOTHERALLY"},
    {137, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, "mil", "LBWINOTHER"},
    {138, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, "mil", "NBWINOTHER"},
    {139, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "ARMYDESTROY"},
    {140, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "ARMYWASTE"},
    {141, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "NAVYDESTROY"},
    {142, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "NAVYWASTE"},
    {143, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "FLEETARRIVE"},
    {144, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "ARMYARRIVE"},
    {145, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "WESNCOM"},
    {146, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "THEYSNCOM"},
    {147, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "WESLCOM"},
    {148, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "THEYSLCOM"},
    {149, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "FLEETATT"},
    {150, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "ARMYLOAD"},
    {151, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mil", "ARMYUNLOAD"},
    {152, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mon", "PROMOTED"},
    {153, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, "mon", "DEMOTED"},
};

// One sound number per message type, in the order of the table above; -1 means silence. Type 11,
// TECHFINISHED, has 23 and type 8, BFIN, has none. An entry left off the end would be filled with
// 0, which counts as a sound, not as silence.
const int kSound[kMessageTypes] = {
    18, 23, 23, 18, 18, 18, 18, 18, -1, -1, -1, 23, 15, 15, -1, 18, 18, 15, 23, 23, 23, 23,
    23, 23, 18, -1, 18, -1, 18, 15, 23, 20, 15, 23, 20, 15, 23, 23, 23, 20, 15, 23, 23, -1,
    23, 23, 15, 18, 23, 18, 18, 18, 23, 23, 15, 23, 23, 15, 23, 18, -1, -1, 18, 18, 15, 23,
    -1, -1, -1, -1, 23, 23, 23, 23, 23, 23, 15, 23, 23, 23, 23, 15, 15, 23, 15, 15, 23, 15,
    15, 23, 15, 15, 23, 23, 23, 23, 23, 15, 15, 23, 23, 23, 23, 20, 15, 18, 15, 18, 15, 23,
    20, 15, 18, 15, 18, 15, 23, 15, 23, -1, 18, 23, 15, 23, 15, 23, 23, 23, 15, 15, 23, -1,
    18, 18, 15, 20, 23, 23, 23, 15, 15, 15, 15, 20, 20, 23, 23, 23, 23, 15, 23, 23, 23, 15};

// The table is the built-in one from program start.
const bool kTableReady = [] {
    // The bool exists for the side effect of its initialiser, which fills the table during static
    // initialisation. Static initialisers in other source files may run before it, so they cannot
    // count on the table.
    CMessageHandler::ResetTable();
    return true;
}();

const CResetRegistration kReset(ResetStage::kSettings, "message types",
                                [] { CMessageHandler::ResetTable(); });

std::string Text(const std::string& key)
{
    return TextStrings.GetString(key.c_str());
}

} // namespace

// The live copy, from which the boxes also take their banner. Its flags change at run time, so a
// value read before a message may be out of date after it.
SMessType CMessageHandler::_MessType[kMessageTypes];

void CMessageHandler::ResetTable()
{
    // A byte copy, so SMessType has to stay trivially copyable; giving it a std::string member
    // would break this.
    std::memcpy(_MessType, kDefaultTable, sizeof _MessType);
}

int CMessageHandler::GetSound(MessageType type)
{
    return Valid(type) ? kSound[type] : -1;
}

bool IsPausingMessageType(MessageType type)
{
    return type >= 0 && type < kMessageTypes && CMessageHandler::_MessType[type].pause != 0;
}

// Takes the three per-type flags from the record and leaves the rest of the row alone. The log
// flag weighs most: with it at 0 FormatMessageA refuses the type, so Show produces neither a log
// line nor a box.
void CMessageHandler::InitMessages(const CSettingsRecord& record)
{
    for (int t = 0; t < kMessageTypes; ++t) {
        _MessType[t].log = record.messageLog[t];
        _MessType[t].box = record.messageBox[t];
        _MessType[t].pause = record.messagePause[t];
    }
}

void CMessageHandler::UpdateSettings(CSettingsRecord& record)
{
    for (int t = 0; t < kMessageTypes; ++t) {
        record.messageLog[t] = _MessType[t].log;
        record.messageBox[t] = _MessType[t].box;
        record.messagePause[t] = _MessType[t].pause;
    }
}

void CMessageHandler::InitMessages()
{
    // Without settings the table keeps its present flags, which after a reset are the built-in
    // ones.
    if (gpSettings != nullptr)
        InitMessages(gpSettings->GetRecord());
}

void CMessageHandler::UpdateSettings()
{
    if (gpSettings != nullptr)
        UpdateSettings(gpSettings->GetRecord());
}

// True for an answer type whose box is on. DoMessage has no case for that kind, so it plays the
// sound and returns null.
bool CMessageHandler::IsTab(MessageType type) const
{
    return Valid(type) && _MessType[type].kind == MESSAGE_ANSWER && _MessType[type].box != 0;
}

// Replaces each %t with a title picked by the _vVP of the local player's country. The value is
// divided by 100, truncated and held between 0 and 5: 250 becomes 2 and picks MESS_MASTERCALL3,
// 700 becomes 5 and picks MESS_MASTERCALL6, and a negative value picks the first.
void CMessageHandler::InsertTitle(std::string& text)
{
    static constexpr const char* kTitles[6] = {"MESS_MASTERCALL1", "MESS_MASTERCALL2",
                                               "MESS_MASTERCALL3", "MESS_MASTERCALL4",
                                               "MESS_MASTERCALL5", "MESS_MASTERCALL6"};
    for (size_t at = text.find("%t"); at != std::string::npos; at = text.find("%t", at)) {
        float vp = 0;
        // Country 0, a number out of range or an empty slot leaves vp at 0, which gives the first
        // title.
        const int32_t country = GetLocalPlayerCountry();
        if (country > 0 && country < kCountryCount && CQZCountry::_pCountry[country] != nullptr)
            vp = CQZCountry::_pCountry[country]->_vVP;
        const double v = std::trunc(double(vp) / 100.0);
        // The bounds are tested on the double, before the cast, so a huge value does not overflow
        // the int.
        const int index = v <= 0 ? 0 : v >= 5 ? 5 : int(v);
        const char* title = TextStrings.GetString(kTitles[index]);
        text.replace(at, 2, title);
        // Skips the text just put in; a %t inside a title would otherwise be expanded again
        // without end.
        at += std::strlen(title);
    }
}

// Builds the text of a type before its strings are filled in, and returns false, leaving out as it
// was, for a type out of range or with its log flag off. The box flag chooses the form: header and
// parts joined by semicolons, or the single _LOG text.
bool CMessageHandler::FormatMessageA(MessageType type, std::string& out)
{
    if (!Valid(type) || _MessType[type].log == 0)
        return false;
    const std::string key = _MessType[type].key;
    if (_MessType[type].box != 0) {
        out = Text(key + "_HEADER") + ";" + Text(key + "_1");
        // Parts stop at the first empty one, so a gap hides what follows: with _2 filled, _3 empty
        // and _4 filled, the result is header;_1;_2. The header and _1 are added even when empty.
        for (int part = 2; part <= 6; ++part) {
            const std::string piece = Text(key + "_" + std::to_string(part));
            if (piece.empty())
                break;
            out += ";" + piece;
        }
    } else {
        out = Text(key + "_LOG");
    }
    InsertTitle(out);
    return true;
}

// Sends one message to the log and, if the box flag is on, to a box as well, and returns the box
// or null. The lists box and log hold the strings for the two forms; logAsIs uses the log text
// unfilled.
CWindow* CMessageHandler::Show(MessageType type, CQZCountryID country,
                               std::initializer_list<const char*> box,
                               std::initializer_list<const char*> log, bool logAsIs, int province,
                               CQZPlayerState state, const char* header, const char* fourth)
{
    std::string text;
    if (!FormatMessageA(type, text))
        return nullptr;
    if (_MessType[type].box == 0) {
        const std::string line = logAsIs ? text : FillMessageText(text.c_str(), log);
        DoMessage(type, country, line.c_str(), province, state);
        return nullptr;
    }
    // Stored before the second DoMessage, which reads both for event boxes. A null header leaves
    // the strings of an earlier message in place.
    if (header != nullptr) {
        _szHeader = header;
        _szTemp = fourth != nullptr ? fourth : "";
    }
    // FormatMessageA and DoMessage both look at this flag, so clearing it makes them produce the
    // log line first. It goes back on as 1, not as its former value, so the table has to hold 0 or
    // 1. An early return between the two assignments would leave the type without its box.
    _MessType[type].box = 0;
    FormatMessageA(type, text);
    const std::string line = logAsIs ? text : FillMessageText(text.c_str(), log);
    DoMessage(type, country, line.c_str(), province, state);
    _MessType[type].box = 1;
    FormatMessageA(type, text);
    const std::string full = FillMessageText(text.c_str(), box);
    return DoMessage(type, country, full.c_str(), province, state);
}

void CMessageHandler::ShowMessage(MessageType type, CQZCountryID country, const char* a)
{
    // The string goes to the box alone; the log text is used as it stands.
    Show(type, country, {a}, {}, true, -1, NO_PLAYER_STATE, nullptr, nullptr);
}

void CMessageHandler::ShowMessage(MessageType type, CQZCountryID country, const char* a,
                                  const char* b)
{
    // The log list starts at b, so the first string of the log text is the second of the box text.
    Show(type, country, {a, b}, {b}, false, -1, NO_PLAYER_STATE, nullptr, nullptr);
}

CWindow* CMessageHandler::ShowMessage(MessageType type, CQZCountryID country, const char* a,
                                      const char* b, const char* c)
{
    // The result is null when the type is switched off, goes to the log only, or has a kind for
    // which DoMessage makes no box.
    return Show(type, country, {a, b, c}, {b, c}, false, -1, NO_PLAYER_STATE, nullptr, nullptr);
}

void CMessageHandler::ShowMessage(MessageType type, CQZCountryID country, const char* a,
                                  const char* b, const char* c, const char* d)
{
    Show(type, country, {a, b, c, d}, {b, c, d}, false, -1, NO_PLAYER_STATE, a, d);
}

void CMessageHandler::ShowMessage(MessageType type, CQZCountryID country, const char* a,
                                  const char* b, int province)
{
    Show(type, country, {a, b}, {b}, false, province, NO_PLAYER_STATE, nullptr, nullptr);
}

void CMessageHandler::ShowMessage(MessageType type, CQZCountryID country, const char* a,
                                  const char* b, const char* c, int province)
{
    // Event types leave here before Show, so the log and box flags are not consulted at this
    // point.
    if (Valid(type) && _MessType[type].kind == MESSAGE_EVENT) {
        new CEventMessage(a, b, c, province);
        return;
    }
    // These two types take their log strings the other way round: with A, B and C the box gets A,
    // B, C and the log gets C, B.
    if (type == kMessageTheySnCom || type == kMessageTheySlCom)
        Show(type, country, {a, b, c}, {c, b}, false, province, NO_PLAYER_STATE, nullptr, nullptr);
    else
        Show(type, country, {a, b, c}, {b, c}, false, province, NO_PLAYER_STATE, nullptr, nullptr);
}

void CMessageHandler::ShowMessage(MessageType type, CQZCountryID country, const char* a,
                                  const char* b, const char* c, const char* d, int province)
{
    // Unlike Show, this path sends an event one way: to the log if the box flag is off, otherwise
    // to the box with no log line.
    if (Valid(type) && _MessType[type].kind == MESSAGE_EVENT) {
        std::string text;
        if (!FormatMessageA(type, text))
            return;
        _szHeader = a != nullptr ? a : "";
        _szTemp = d != nullptr ? d : "";
        // The same flag chose the text in FormatMessageA, so the strings have to match it: b alone
        // for the _LOG text, and a, b and c for the header and parts.
        const std::string filled = _MessType[type].box == 0
                                       ? FillMessageText(text.c_str(), {b})
                                       : FillMessageText(text.c_str(), {a, b, c});
        DoMessage(type, country, filled.c_str(), province, NO_PLAYER_STATE);
        return;
    }
    Show(type, country, {a, b, c, d}, {b, c, d}, false, province, NO_PLAYER_STATE, a, d);
}

void CMessageHandler::ShowMessage(MessageType type, CQZCountryID country, const char* a,
                                  const char* b, CQZPlayerState state)
{
    Show(type, country, {a, b}, {b}, false, -1, state, nullptr, nullptr);
}

// Delivers a finished text one way, by the box flag as it stands now, which is how Show gets both
// forms out of two calls. Returns the new box, or null after logging, for a type out of range or
// for a kind with no case.
CWindow* CMessageHandler::DoMessage(MessageType type, CQZCountryID country, const char* text,
                                    int province, CQZPlayerState state)
{
    if (!Valid(type))
        return nullptr;
    const SMessType& entry = _MessType[type];
    if (entry.box == 0) {
        // Zeroed so that without a timer the date is empty and the line starts at the separator.
        char date[128] = {};
        if (gpTimer != nullptr)
            ConvertToLocaleDate(date, gpTimer->_Date);
        const std::string line = std::string(date) + " : " + text;
        auto* record = new CHistoryLog(line.c_str());
        record->_nProvince = province;
        record->_nState = state;
        // The record is handed over to the log; with no log to take it, it is deleted here.
        if (gpLogHistory != nullptr)
            gpLogHistory->LogText(record, type);
        else
            delete record;
        return nullptr;
    }
    // Log lines have returned by now, so a sound goes with the box form alone.
    if (kSound[type] >= 0 && gpSound != nullptr)
        gpSound->Play(kSound[type]);
    const std::string key = entry.key;
    const std::string button1 = Text(key + "_BTN1");
    const std::string button2 = Text(key + "_BTN2");
    CWindow* shown = nullptr;
    switch (entry.kind) {
    case MESSAGE_NORMAL: {
        auto* box = new CMessageBoxNormal(country, type);
        box->InsertText(text);
        box->InitBox(button1.c_str());
        shown = box;
        break;
    }
    case MESSAGE_GOTO: {
        auto* box = new CMessageBoxGoto(country, type);
        box->InsertText(text);
        box->InitBox(button1.c_str(), button2.c_str(), province);
        shown = box;
        break;
    }
    case MESSAGE_DETAIL: {
        auto* box = new CMessageBoxDetail(country, type);
        box->InsertText(text);
        box->InitBox(button1.c_str(), button2.c_str(), state);
        shown = box;
        break;
    }
    case MESSAGE_EVENT: {
        CMessageBoxEvent* box;
        int target = province;
        std::string second = button2;
        // A state wins over a province, and a province counts from 1, so 0 and -1 give the plain
        // event box. With a state set and province 12, for example, the box gets the state as its
        // target and 12 is not passed to it.
        if (state != NO_PLAYER_STATE) {
            box = new CMessageBoxDEvent(country, _szHeader.c_str(), _szTemp.c_str(), type);
            // The event boxes with a jump take a shared label for it, in place of the type's own
            // _BTN2.
            second = Text("NEWMON_BTN2");
            target = state;
        } else if (province > 0) {
            box = new CMessageBoxGEvent(country, _szHeader.c_str(), _szTemp.c_str(), type);
            second = Text("EVENTWINDOW_GOTO");
        } else {
            box = new CMessageBoxEvent(country, _szHeader.c_str(), _szTemp.c_str(), type);
        }
        box->InsertText(text);
        // InitBox is virtual, so the base pointer still reaches the layout of the box that was
        // made.
        box->InitBox(button1.c_str(), second.c_str(), target);
        shown = box;
        break;
    }
    default:
        break;
    }
    // The box has put itself in CGameMessageBox::Live, and a reset deletes it from there, so a
    // kept pointer can go stale.
    return shown;
}
