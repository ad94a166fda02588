/*
 * Hands out the base player, whose openFile always answers -1.
 */
#include "platform/shell/movie_player_seam.h"

namespace Korva {

MoviePlayer* CreateMoviePlayer()
{
    return new MoviePlayer;
}

} // namespace Korva
