#pragma once

// Draws for what the screen shows and the speakers play (a sprite's first frame, a sound or a
// song among several). They never take from the game's generator: how many pictures a machine
// loads or which sounds it plays must not change the game's draws.
int LocalRand();               // 0 to RAND_MAX, like std::rand
void LocalSeed(unsigned seed); // for tests that replay a pick
