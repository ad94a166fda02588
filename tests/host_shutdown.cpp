// Every test program ends as the game does, with the host layer taken down: the GL driver's
// workers and SDL's threads are gone before the leak checker stops the process's threads at
// exit, where one caught half torn down crashed its tracer on a busy machine.

#include "platform/host/application.h"

#include <gtest/gtest.h>

namespace {

class HostShutDown : public ::testing::Environment {
public:
    void TearDown() override { host::shutDown(); }
};

[[maybe_unused]] ::testing::Environment* const gHostShutDown =
    ::testing::AddGlobalTestEnvironment(new HostShutDown);

} // namespace
