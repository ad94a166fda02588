#pragma once

#include "platform/host/property_list.h"

#include <memory>
#include <string>

namespace Korva {

// Reads the platform layer's settings: first the application's own preferences, then the
// defaults profile read from "defaults.plist". Both hold sections that map keys to texts.
class Prefs {
public:
    // Reads the defaults profile from "defaults.plist" in the resources folder.
    Prefs();

    // Replaces the defaults profile with the property list at `path` (none when it cannot be
    // read).
    void setDefaultsFilename(const char* path);

    // Reads one value as text into `buffer` (at most `length` - 1 characters and a zero);
    // `length` comes back as the value's length. When nothing is found `defaultText`, if
    // given, is copied instead. Answers false when the value came from the application's
    // preferences, true otherwise.
    bool get(const char* section, const char* key, char* buffer, int& length,
             const char* defaultText, bool useDefaults);

    // The integer form: `defaultValue` when the key is missing, else the value read as by atoi.
    bool get(const char* section, const char* key, int& out, int defaultValue, bool useDefaults);

    // The defaults profile, or null.
    const host::PropertyList* defaultsProfile() const { return gDefaultsProfile.get(); }

private:
    std::unique_ptr<host::PropertyList> gDefaultsProfile;
};

// The one preference reader, made on first need.
Prefs& myPrefs();

} // namespace Korva
