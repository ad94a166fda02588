#pragma once

// A computer country's automation in the order of its day, for tests and benchmarks that drive
// days themselves without the country's day update.

#include "country/country.h"

namespace test_support {

inline void RunAIAutomation(CQZCountry& c)
{
    c.RunAIAutomation();
}

} // namespace test_support
