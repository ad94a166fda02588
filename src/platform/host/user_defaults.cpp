/*
 * Parses a small text file into a map of sections, each a map of keys to values, and answers
 * lookups from memory. Lookups take the mutex and call loadLocked, which reads the file only while
 * loaded_ is false. setPath just clears that flag, so the new file is read by the next lookup,
 * while synchronize reads at once.
 */
#include "platform/host/user_defaults.h"

#include "platform/host/bundle.h"

#include <cstdlib>
#include <fstream>

namespace host {

namespace {

std::string trimmed(const std::string& text)
{
    std::string::size_type first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    std::string::size_type last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

UserDefaults& UserDefaults::standard()
{
    static UserDefaults defaults;
    return defaults;
}

std::string UserDefaults::defaultPath()
{
    std::string folder;
    // A relative XDG_CONFIG_HOME is passed over in favour of HOME; with neither usable the path is
    // empty.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/')
        folder = config;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        folder = std::string(home) + "/.config";
    else
        return std::string();
    std::string program = executablePath();
    std::string::size_type slash = program.rfind('/');
    // An executable at /usr/bin/demo gives "demo", so the file is <folder>/demo/preferences.
    program = slash == std::string::npos ? program : program.substr(slash + 1);
    if (program.empty())
        program = "meridane";
    return folder + "/" + program + "/preferences";
}

// The caller must hold mutex_, which is not recursive.
void UserDefaults::loadLocked()
{
    if (loaded_)
        return;
    // Set before reading, so a missing file counts as loaded and empty and is not tried again at
    // each lookup.
    loaded_ = true;
    sections_.clear();
    if (path_.empty())
        path_ = defaultPath();
    std::ifstream file(path_);
    std::string line;
    std::string section;
    while (std::getline(file, line)) {
        std::string text = trimmed(line);
        if (text.empty() || text[0] == '#')
            continue;
        // Passing both tests takes at least two characters, so size() - 2 cannot wrap. "[]" leads
        // back to the top-level keys.
        if (text.front() == '[' && text.back() == ']') {
            section = trimmed(text.substr(1, text.size() - 2));
            // Creates the section even if no key follows, so hasSection finds it.
            sections_[section];
            continue;
        }
        std::string::size_type equals = text.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = trimmed(text.substr(0, equals));
        // The split is at the first "=", so "a = b = c" stores "b = c" under "a"; a repeated key
        // keeps its last value.
        if (!key.empty())
            sections_[section][key] = trimmed(text.substr(equals + 1));
    }
}

std::optional<std::string> UserDefaults::value(const std::string& section, const std::string& key)
{
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    auto found = sections_.find(section);
    if (found == sections_.end())
        return std::nullopt;
    auto entry = found->second.find(key);
    if (entry == found->second.end())
        return std::nullopt;
    return entry->second;
}

bool UserDefaults::hasSection(const std::string& section)
{
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    return sections_.count(section) != 0;
}

void UserDefaults::synchronize()
{
    std::lock_guard<std::mutex> lock(mutex_);
    loaded_ = false;
    loadLocked();
}

void UserDefaults::setPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    path_ = path;
    loaded_ = false;
}

std::string UserDefaults::path()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (path_.empty())
        path_ = defaultPath();
    return path_;
}

} // namespace host
