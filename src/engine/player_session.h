#pragma once

#include <cstdint>

class CQZCountry;
using CQZCountryID = int32_t;

// What the player's side tells the simulation of this machine's person. Every answer here is
// the same on every machine that runs the same game, so the simulation may compute with it.

// The country this machine's person plays while its player exists (the player's side sets it
// when it makes the player and clears it when the player goes); null otherwise.
extern CQZCountry* gpLocalCountry;

// The country this machine's person plays: the player's, or before the player is built the one
// the control table gives this machine; 0 for none.
CQZCountryID GetLocalPlayerCountry();

// The console's switches that change what the game computes; the console sets them.
struct SSessionCheats {
    // Canals everywhere, and every province may be built on.
    bool _bFantasy = false;
    // The fog of war is off: every unit shows.
    bool _bNoFOW = false;
    bool _bNoRevolts = false;
    // The computer accepts every proposal.
    bool _bAcceptDiplo = false;
};
extern SSessionCheats gSessionCheats;
