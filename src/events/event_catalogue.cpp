// The catalogue: one entry per event code, in code order, from the event table.
#include "events/event_catalogue.h"

#include <cstdio>
#include <iterator>
#include <string_view>

namespace {

constexpr EventNetwork NetworkOf(std::string_view network)
{
    if (network == "NoNetworkSupport")
        return EventNetwork::NoNetworkSupport;
    if (network == "UnknownToFactory")
        return EventNetwork::UnknownToFactory;
    return EventNetwork::Class;
}

constexpr const char* ClassOf(const char* network)
{
    return NetworkOf(network) == EventNetwork::Class ? network : nullptr;
}

// Codes that only the host sends: the lobby's scenario, options, start and shield changes, the
// player rows, the session's end, the game's start, clock, end and day advance, the file
// transfer; what the host's battles, revolts, civil wars, mobilisations and elections decide;
// the unit, leader, diplomacy and common servers' own executions; the finish of a saved game's
// unit under construction (a unit built in play is finished where it is built); the firing of
// scripted events and the effects of scripted events and technologies, whose commands run on
// the host.
constexpr int32_t kHostOnlyCodes[] = {
    1,   2,   6,   8,   10,  21,  28,  29,  30,  31,  32,  33,  34,  35,  36,  40,  44,  45,  46,
    49,  51,  62,  68,  73,  74,  79,  80,  81,  82,  93,  107, 108, 109, 110, 120, 122, 123, 132,
    144, 145, 171, 172, 173, 175, 180, 181, 201, 204, 213, 219, 227, 231, 232, 233, 234, 235, 236,
    238, 243, 244, 246, 247, 253, 254, 261, 262, 264, 268, 269, 272, 273, 275, 277, 283, 289, 297,
    298, 300, 301, 302, 303, 304, 306, 307, 308, 310, 312, 313, 314, 315, 316, 317, 318, 319, 320,
    321, 322, 323, 324, 326, 327, 328, 329, 330, 331, 332, 335, 336, 337, 338, 339, 340, 341, 342,
    343, 344, 345, 347, 348, 349, 350, 351, 352, 353, 354, 355, 356, 357, 358, 359, 365, 366, 367,
    368, 382, 383, 384, 385, 386, 387, 389, 390, 392, 393, 394, 397, 398, 400, 401, 402, 403, 405,
    407, 408, 409, 410, 412, 413, 414, 415, 417, 418, 419, 420, 421, 422, 423, 424, 425, 426, 435,
    436, 437, 438, 442, 443, 444, 445, 446, 447, 448, 449, 450, 451, 452, 453, 454, 455, 457, 458};
// Codes that stay on the machine that makes them: every sender posts or schedules them
// locally (the lobby refresh, input, the clocks and ticks, the year-end report, window and
// question-box traffic, kills, the local pause, and the follow-ups that each machine derives
// itself).
constexpr int32_t kLocalOnlyCodes[] = {7,   12,  13,  14,  15,  16,  17,  18,  19,  20,  22,  23,
                                       24,  25,  26,  27,  54,  56,  71,  76,  119, 127, 138, 157,
                                       158, 161, 169, 174, 176, 177, 179, 249, 259, 266, 267};
// Codes that nothing sends (reserved, or built by no sender).
constexpr int32_t kNeverSentCodes[] = {
    4,   5,   9,   37,  38,  39,  41,  42,  47,  48,  52,  53,  57,  58,  59,  63,  64,
    65,  66,  67,  70,  72,  77,  78,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,
    94,  95,  97,  98,  104, 111, 112, 113, 118, 124, 125, 128, 129, 130, 131, 133, 134,
    135, 139, 140, 142, 143, 146, 147, 148, 149, 166, 167, 168, 182, 187, 189, 218, 230,
    242, 245, 248, 250, 251, 252, 255, 256, 257, 258, 260, 265, 276, 278, 279, 285, 299,
    305, 309, 311, 325, 346, 391, 404, 406, 433, 434, 439, 440, 441};
// The servers' executions that only a server sends; to a server the same code is a request,
// which the server checks against its sender.
constexpr int32_t kExecutionCodes[] = {
    43,  61,  105, 106, 116, 117, 137, 141, 150, 151, 152, 162, 164, 165, 200, 202,
    203, 205, 206, 207, 208, 209, 210, 211, 212, 214, 215, 216, 217, 220, 221, 228,
    241, 280, 281, 282, 284, 286, 287, 288, 290, 291, 292, 293, 294, 295, 296, 333,
    334, 360, 361, 362, 363, 388, 416, 427, 428, 429, 430, 431, 432, 456};

constexpr bool Listed(const int32_t* first, const int32_t* last, int32_t code)
{
    for (; first != last; ++first)
        if (*first == code)
            return true;
    return false;
}

constexpr EventSender SenderOf(int32_t code, std::string_view network)
{
    if (NetworkOf(network) != EventNetwork::Class ||
        Listed(std::begin(kLocalOnlyCodes), std::end(kLocalOnlyCodes), code) ||
        Listed(std::begin(kNeverSentCodes), std::end(kNeverSentCodes), code))
        return EventSender::LocalOnly;
    if (Listed(std::begin(kHostOnlyCodes), std::end(kHostOnlyCodes), code))
        return EventSender::HostOnly;
    if (Listed(std::begin(kExecutionCodes), std::end(kExecutionCodes), code))
        return EventSender::HostExecution;
    return EventSender::Anyone;
}

#define QZ_CATALOGUE_ROW(code, name, network, ...)                                                 \
    {name, ClassOf(#network), NetworkOf(#network), SenderOf(code, #network)},
constexpr CQZEventTypeInfo kCatalogue[] = {QZ_EVENT_TABLE(QZ_CATALOGUE_ROW)};
#undef QZ_CATALOGUE_ROW

// Every lookup is by index: the rows must stand in code order, one per code.
#define QZ_CODE_ROW(code, ...) code,
constexpr int32_t kRowCodes[] = {QZ_EVENT_TABLE(QZ_CODE_ROW)};
#undef QZ_CODE_ROW

constexpr bool RowsInCodeOrder()
{
    for (std::size_t i = 0; i < std::size(kRowCodes); ++i) {
        if (kRowCodes[i] != static_cast<int32_t>(i))
            return false;
    }
    return true;
}
static_assert(RowsInCodeOrder());
static_assert(std::size(kCatalogue) == kLastEventType + 1);

} // namespace

const CQZEventTypeInfo* GetEventTypeInfo(int32_t code)
{
    if (code < 0 || code > kLastEventType)
        return nullptr;
    return &kCatalogue[code];
}

const char* GetEventName(int32_t code)
{
    const CQZEventTypeInfo* info = GetEventTypeInfo(code);
    if (info != nullptr && info->name != nullptr)
        return info->name;
    static char unknown[256];
    std::snprintf(unknown, sizeof unknown, "Uknown event %d", code);
    return unknown;
}
