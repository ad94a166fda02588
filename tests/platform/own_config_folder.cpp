// Every run of this test program has a configuration folder of its own, which does not exist:
// no test reads the preferences of whoever runs it, nor shares a preference file with test
// programs that run side by side. Tests that need preferences point the reader at a file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class OwnConfigFolder : public ::testing::Environment {
public:
    void SetUp() override
    {
        const std::string folder = (std::filesystem::temp_directory_path() /
                                    ("qzplatform-config-" + std::to_string(getpid())))
                                       .string();
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
};

[[maybe_unused]] ::testing::Environment* const gOwnConfigFolder =
    ::testing::AddGlobalTestEnvironment(new OwnConfigFolder);

} // namespace
