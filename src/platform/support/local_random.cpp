/*
 * Draws numbers from one generator made on first use; left unseeded, it repeats the same sequence
 * in every run.
 */
#include "platform/support/local_random.h"

#include <cstdlib>
#include <random>

namespace {

std::minstd_rand& Generator()
{
    static std::minstd_rand generator;
    return generator;
}

} // namespace

int LocalRand()
{
    return static_cast<int>(Generator()() % (static_cast<unsigned>(RAND_MAX) + 1u));
}

void LocalSeed(unsigned seed)
{
    Generator().seed(seed);
}
