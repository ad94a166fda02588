/*
 * Reports failed assertions through one shared logger at level 4, also its default level, so they
 * are written unless the preferences set a level outside 1 to 4.
 */
#include "platform/support/xj_assert.h"

#include "platform/support/logging.h"
#include "platform/support/os_except.h"

namespace {

Korva::Logging& assertLogger()
{
    static Korva::Logging logger("net.meridane.platform.assert", nullptr, 4);
    return logger;
}

} // namespace

void XJ_assert_failed(const char* expression, const char* file, int line)
{
    assertLogger().error("%s (%s:%d)", expression != nullptr ? expression : "",
                         Korva::sourceFileBaseName(file), line);
}
