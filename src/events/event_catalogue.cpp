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

#define QZ_CATALOGUE_ROW(code, name, network, ...) {name, ClassOf(#network), NetworkOf(#network)},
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
