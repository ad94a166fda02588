/*
 * Looks settings up as text, first in the application's preferences and then, if the caller allows
 * it, in the defaults profile. The integer get is built on the text get. A key found in neither
 * place is logged as a warning, and as the logger reads its own level through this reader, a miss
 * can lead back into get.
 */
#include "platform/support/prefs.h"

#include "engine/text_copy.h"
#include "platform/host/user_defaults.h"
#include "platform/support/logging.h"
#include "platform/support/os_except.h"
#include "platform/win32/paths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace Korva {

namespace {

KORVA_FILE_LOGGER(gLog);

std::unique_ptr<host::PropertyList> readProfile(const std::string& path)
{
    std::optional<host::PropertyList> list = host::readPropertyList(path);
    // Sections are looked up by name, so a list whose top level is not a dictionary counts as no
    // profile.
    if (!list || list->kind != host::PropertyList::Kind::Dictionary)
        return nullptr;
    return std::make_unique<host::PropertyList>(std::move(*list));
}

void copyText(char* buffer, int capacity, const std::string& text)
{
    if (buffer != nullptr && capacity > 0)
        CopyText(buffer, static_cast<size_t>(capacity), text.c_str());
}

} // namespace

Prefs::Prefs()
{
    gDefaultsProfile = readProfile(std::string(resourcesPath()) + "defaults.plist");
}

void Prefs::setDefaultsFilename(const char* path)
{
    gDefaultsProfile.reset();
    if (path != nullptr)
        gDefaultsProfile = readProfile(path);
}

bool Prefs::get(const char* section, const char* key, char* buffer, int& length,
                const char* defaultText, bool useDefaults)
{
    const std::string sectionName = section != nullptr ? section : "";
    const std::string keyName = key != nullptr ? key : "";

    std::optional<std::string> value = host::UserDefaults::standard().value(sectionName, keyName);
    bool fromApplication = value.has_value();
    if (!value && useDefaults && gDefaultsProfile) {
        const host::PropertyList* group = gDefaultsProfile->find(sectionName);
        const host::PropertyList* entry = group != nullptr ? group->find(keyName) : nullptr;
        if (entry != nullptr && entry->isScalar())
            value = entry->text;
    }
    if (value) {
        // Copy before changing length, which still holds the buffer's capacity here. Afterwards it
        // is the full length of the value, even if the copy was cut.
        copyText(buffer, length, *value);
        length = static_cast<int>(value->size());
        return !fromApplication;
    }

    try {
        throw RegException();
    } catch (const RegException& missing) {
        // While gLog is still setting itself up its switches are off, so this warning is dropped
        // and the recursion ends.
        gLog.warn(missing);
        if (defaultText != nullptr) {
            copyText(buffer, length, defaultText);
            length = static_cast<int>(std::strlen(defaultText));
        }
    }
    return true;
}

bool Prefs::get(const char* section, const char* key, int& out, int defaultValue, bool useDefaults)
{
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%d", defaultValue);
    int length = sizeof buffer;
    // With a null default text a miss leaves the buffer alone, so atoi reads back the printed
    // default. A stored text that does not start with a number gives 0.
    bool answer = get(section, key, buffer, length, nullptr, useDefaults);
    out = std::atoi(buffer);
    return answer;
}

Prefs& myPrefs()
{
    // Never deleted, so the reference stays valid while static objects are destroyed at exit.
    static Prefs* prefs = new Prefs();
    return *prefs;
}

} // namespace Korva
