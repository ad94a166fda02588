#pragma once

namespace Korva {

// The program's entry: runs the game as an application of the host layer. The process ends
// from inside (status 0 when the game ends); this never returns.
[[noreturn]] int shellMain(int argc, char** argv);

} // namespace Korva
