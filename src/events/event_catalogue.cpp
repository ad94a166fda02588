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

// Codes that only the host sends: the lobby's scenario, options and start, the player rows,
// the session's end, the game's start, clock, end and day advance, and the file transfer.
constexpr int32_t kHostOnlyCodes[] = {1, 2, 6, 8, 10, 73, 74, 262, 264, 268, 269, 272, 273, 277};
// Codes that stay on the machine that makes them: the lobby refresh, the day, month and year
// timers, the frame and animation ticks, the year-end report, kills and the local pause.
constexpr int32_t kLocalOnlyCodes[] = {7, 23, 24, 25, 26, 27, 138, 158, 161};
// The servers' executions; to a server the same code is a request.
constexpr int32_t kExecutionCodes[] = {61,  87,  92,  137, 164, 200, 201, 202, 203,
                                       204, 205, 206, 207, 208, 209, 210, 211, 212,
                                       213, 214, 215, 216, 217, 241, 261};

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
        Listed(std::begin(kLocalOnlyCodes), std::end(kLocalOnlyCodes), code))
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
