#pragma once

#include <string>

namespace host {

// The update check. There is no server to ask: the check answers at once that there is no
// newer version (tests may script another answer). Nothing is ever downloaded or run.
class UpdateStatusChecker {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        // `version` is null when the answer carries no version text.
        virtual void statusCheckerFoundVersion(UpdateStatusChecker* checker, const char* version,
                                               bool isNewVersion) = 0;
    };

    explicit UpdateStatusChecker(Delegate* delegate) : delegate_(delegate) {}
    void checkForUpdatesInBackground();

private:
    Delegate* delegate_;
};

// The update dialog's driver: it has nothing to offer and reports its window finished at once.
class Updater {
public:
    void checkForUpdatesInBackground() { finished_ = true; }
    bool finishedWithWindow() const { return finished_; }

private:
    bool finished_ = false;
};

// The user's choice of a version to skip (empty when none).
std::string skippedVersion();

} // namespace host
