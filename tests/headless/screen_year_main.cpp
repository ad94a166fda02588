// The sample year in a program with the presentation's libraries and its view installed, as
// the game has them; writes the save to the file named by its one argument.

#include "app/game_screen.h"
#include "engine/game_view.h"
#include "headless/sample_year.h"
#include "platform/host/application.h"

#include <fstream>

namespace {

// What start-up installs as the model's view.
void InstallScreenView()
{
    SetGameView(&TheGameScreen());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    InstallScreenView();
    const std::string save = sample_year::Play();
    SetGameView(nullptr);
    host::shutDown();
    if (save.empty())
        return 1;
    std::ofstream out(argv[1], std::ios::binary);
    out << save;
    return out.good() ? 0 : 1;
}
