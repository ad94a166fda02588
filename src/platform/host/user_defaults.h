#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace host {

// The application's own preferences: a plain text file in the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config), "<program name>/preferences". Lines are
// "[section]" or "key = value"; keys before the first section are top-level; "#" starts a
// comment line. The file is read on first use and again on `synchronize`.
class UserDefaults {
public:
    static UserDefaults& standard();

    // The value of `key` in the section `section`, or of a top-level key when `section` is empty.
    std::optional<std::string> value(const std::string& section, const std::string& key);
    bool hasSection(const std::string& section);

    // Reads the file again.
    void synchronize();

    // Uses another file from now on (tests point this at a file of their own).
    void setPath(const std::string& path);
    std::string path();

    static std::string defaultPath();

private:
    void loadLocked();

    std::mutex mutex_;
    bool loaded_ = false;
    std::string path_;
    std::map<std::string, std::map<std::string, std::string>> sections_;
};

} // namespace host
