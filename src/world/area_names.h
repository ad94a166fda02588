#pragma once

// The fixed name tables of the geography and of the cultures.

inline constexpr int kNamedAreas = 494;    // areas 1 to 494
inline constexpr int kRegionCount = 88;    // 0 "-" and 87 regions
inline constexpr int kNamedCultures = 228; // cultures 1 to 228

struct SAreaName {
    const char* tag; // as the data files write it (Latin-1)
    const char* key; // the text key of its display name
};

extern const SAreaName kAreaNames[kNamedAreas];
extern const char* const kRegionNames[kRegionCount];
extern const char* const kCultureTags[kNamedCultures];
