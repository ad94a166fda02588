// The tests' scratch folders: one that a killed process leaves behind goes with the next start,
// and no folder of a process that still runs goes.

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

struct Holder {
    pid_t pid = -1;
    std::string folder;
};

// A process that makes its scratch folder in `parent`, tells its path and then either waits to be
// killed or ends as a test does, its folder removed. Each test has a parent folder of its own, so
// that the test programs running beside it clear none of its folders.
Holder StartHolder(const std::string& parent, bool waits)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipe_ends[0]);
        setenv("TMPDIR", parent.c_str(), 1);
        {
            TempFolder folder;
            const std::string line = folder.path() + "\n";
            if (write(pipe_ends[1], line.data(), line.size()) < 0)
                _exit(1);
            while (waits)
                pause();
        }
        _exit(0);
    }
    close(pipe_ends[1]);
    Holder holder{pid, ""};
    char c = 0;
    while (read(pipe_ends[0], &c, 1) == 1 && c != '\n')
        holder.folder += c;
    close(pipe_ends[0]);
    return holder;
}

void KillAndReap(const Holder& holder)
{
    kill(holder.pid, SIGKILL);
    int status = 0;
    waitpid(holder.pid, &status, 0);
}

int EndedWith(const Holder& holder)
{
    int status = 0;
    waitpid(holder.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScratchFolder, AKilledProcessLeavesItsFolderAndTheNextProcessRemovesIt)
{
    const TempFolder parent;
    const Holder killed = StartHolder(parent.path(), true);
    ASSERT_GT(killed.pid, 0);
    ASSERT_FALSE(killed.folder.empty());
    KillAndReap(killed);
    ASSERT_TRUE(std::filesystem::is_directory(killed.folder));

    // The next process's first folder clears it; its own goes when it ends.
    const Holder next = StartHolder(parent.path(), false);
    ASSERT_GT(next.pid, 0);
    EXPECT_EQ(EndedWith(next), 0);
    EXPECT_FALSE(std::filesystem::exists(killed.folder));
    EXPECT_FALSE(std::filesystem::exists(next.folder));
}

TEST(ScratchFolder, TheFoldersOfRunningProcessesStay)
{
    const TempFolder parent;
    std::optional<TempFolder> mine;
    {
        const char* before = getenv("TMPDIR");
        const std::string kept = before != nullptr ? before : "";
        setenv("TMPDIR", parent.path().c_str(), 1);
        mine.emplace();
        if (before != nullptr)
            setenv("TMPDIR", kept.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    ASSERT_EQ(std::filesystem::path(mine->path()).parent_path(), parent.path());
    const Holder running = StartHolder(parent.path(), true);
    ASSERT_GT(running.pid, 0);
    ASSERT_FALSE(running.folder.empty());

    temp_folder::RemoveLeftBehind(parent.path());
    EXPECT_TRUE(std::filesystem::is_directory(running.folder));
    EXPECT_TRUE(std::filesystem::is_directory(mine->path()));

    KillAndReap(running);
    temp_folder::RemoveLeftBehind(parent.path());
    EXPECT_FALSE(std::filesystem::exists(running.folder));
    EXPECT_TRUE(std::filesystem::is_directory(mine->path()));
}

TEST(ScratchFolder, OnlyNamesMadeByAScratchFolderNameAProcess)
{
    struct Case {
        const char* name;
        pid_t owner;
    };
    const Case cases[] = {
        {"qzplatform-4242-a1B2c3", 4242},
        {"qzplatform-config-4242", 0},
        {"qzplatform-a1B2c3", 0},
        {"qzplatform--a1B2c3", 0},
        {"qzplatform-4242-a1B2c", 0},
        {"qztest-4242-a1B2c3", 0},
        {"qzplatform-99999999999-a1B2c3", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(temp_folder::OwnerFromName(c.name), c.owner) << c.name;
}

} // namespace
