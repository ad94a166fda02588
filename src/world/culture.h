#pragma once

#include "engine/list.h"
#include "script/scripter.h"

#include <cstdint>

class CQZParser;

// A culture: 0 none, 1-228 the named cultures, 229-328 "culture_extra_0" to "_99".
enum QZCultureType : int32_t {
    CULTURE_NONE = 0
};
inline constexpr int kCultureCount = 329;

// A country's accepted cultures, the first the primary one; and the culture vocabulary.
class CQZCulture : public CLScripter {
public:
    // Case-blind, the first match winning; 0 for a null or unknown name.
    static int Which(const char* name);
    // Null outside 0-328.
    static const char* GetTag(int culture);
    static const char* GetKey(int culture);
    static const char* GetName(int culture);
    static bool MayEmigrate(int culture);
    // Orders the cultures by display name; after the text table is loaded.
    static void SortNames();
    static int _SortedList[kCultureCount];

    int GetPrimary() const;
    bool IsAccepted(int culture) const;
    void Add(int culture) { _Cultures.Append(culture); }
    // The accepted cultures' names, comma-separated, in one buffer the next call overwrites.
    const char* GetCultures() const;

    CLScript* GetScript() const override;
    int ParseFields(CQZParser& parser);

    CList<int> _Cultures;

private:
    // The accepted cultures as bits, made again whenever the list's stamp moves.
    mutable uint64_t acceptedBits_[(kCultureCount + 63) / 64] = {};
    mutable uint64_t acceptedStamp_ = 0;
};
