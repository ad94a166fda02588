#include "world/area.h"

#include "platform/win32/stricmp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr QZArea kFirstExtra = 495;
constexpr QZArea kLastExtra = 595;
constexpr QZArea kSea = 596;
constexpr QZArea kLake = 597;
constexpr char kExtraPrefix[] = "AREA_EXTRA_";

} // namespace

QZArea CQZAreaDB::WhichArea(const char* name)
{
    if (name == nullptr)
        return 0;
    if (stricmp(name, "Sea") == 0)
        return kSea;
    if (stricmp(name, "Lake") == 0)
        return kLake;
    const size_t prefix = sizeof kExtraPrefix - 1;
    bool prefixed = std::strlen(name) > prefix;
    for (size_t i = 0; prefixed && i < prefix; ++i)
        prefixed = (name[i] & ~0x20) == (kExtraPrefix[i] & ~0x20) || name[i] == kExtraPrefix[i];
    if (prefixed && name[prefix] >= '0' && name[prefix] <= '9') {
        char* end = nullptr;
        const long index = std::strtol(name + prefix, &end, 10);
        if (*end == '\0' && index >= 0 && index <= kLastExtra - kFirstExtra)
            return kFirstExtra + static_cast<QZArea>(index);
    }
    return 0;
}

const char* CQZAreaDB::GetAreaTag(QZArea area)
{
    static char names[kLastExtra - kFirstExtra + 1][24];
    if (area == kSea)
        return "Sea";
    if (area == kLake)
        return "Lake";
    if (area >= kFirstExtra && area <= kLastExtra) {
        char* name = names[area - kFirstExtra];
        std::snprintf(name, sizeof names[0], "%s%d", kExtraPrefix, area - kFirstExtra);
        return name;
    }
    return "-";
}
