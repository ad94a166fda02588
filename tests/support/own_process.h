#pragma once

// Cases that start the program make its one window, which lasts as long as the process: ctest
// runs each of them in a process of its own. When the program is run whole, the first such case
// runs here and every later one in a new process of this program that runs that case alone; the
// new process's result is the case's.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

extern char** environ;

namespace own_process {

// False for the first case of the process, which runs here. Otherwise runs the current case in a
// new process, records a failure if it failed, and answers true: the caller skips the case here.
inline bool RanElsewhere()
{
    static bool started = false;
    if (!started) {
        started = true;
        return false;
    }
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + name;
    char* arguments[] = {program.data(), filter.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        ADD_FAILURE() << "could not start a process for " << name;
        return true;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << name << " failed in its own process (wait status " << status << ")";
    return true;
}

} // namespace own_process
