#pragma once

// The platform layer's non-fatal assertion: logs "expression (file:line)" at error level on
// the assertion logger, and the caller goes on.
void XJ_assert_failed(const char* expression, const char* file, int line);

#define XJ_ASSERT(condition)                                                                       \
    ((condition) ? static_cast<void>(0) : XJ_assert_failed(#condition, __FILE__, __LINE__))
