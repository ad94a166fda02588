// The programs a road starts draw their random numbers from the clock; a road replays a game,
// so each of its runs must meet the same events, inventions and declarations of war. The
// programs inherit one fixed seed unless the environment already names one.

#include <cstdlib>

namespace {

const bool gSeedFixed = [] {
    setenv("QZ_RANDOM_SEED", "1", 0);
    return true;
}();

} // namespace
