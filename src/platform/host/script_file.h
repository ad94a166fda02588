#pragma once

#include <string>

namespace host {
class Application;
}

// A script of timed host events read from a file, so that a separate process can be driven.
// One event a line: "<ms> <what> [arguments]", the time counted from the start of the main
// loop; blank lines and lines starting with '#' are skipped. What:
//   move <x> <y>    the pointer moves to (x, y) in the key window
//   down <x> <y>    the left button goes down there; "up <x> <y>" lets it go
//   rdown <x> <y>   the same with the right button; "rup <x> <y>" lets it go
//   ddown <x> <y>   the left button goes down there as the second press of a double click
//   key <k>         a key typing k is pressed and released: one character, or a character
//                   code (13 Return, 27 Esc, 0xF70F F12)
//   frame <path>    the next presented frame is written to the file (binary PPM)
//   close           the window manager asks the program to end
//   repeat <period> until <year>.<month>.<day>
//                   the lines up to a line "end", their times counted within the period, come
//                   again every period until the game's date (published with noteGameDate)
//                   reaches that day, month and day counted from 1; the script's clock stands
//                   still meanwhile, so the lines after "end" keep their times from the repeat's
//                   end; a round once begun is played out first
//   repeat <period> until file <path>
//                   the same, until the file exists (the path is the rest of the line)
//   wait <path>     the script's clock stands still until the file exists (the path is the
//                   rest of the line); the lines after it keep their times from then on. It lets
//                   another process say when what the script waits for has come
//   sync            the script's clock stands still until the window has presented two
//                   frames since this line was reached: what the lines before it did is on
//                   the screen, and the buttons drawn with it are in place, before the lines
//                   after it come (their times count from the sync's end)
// The setting is the environment variable QZ_HOST_SCRIPT, read when the application starts.
namespace host::script {

// The game's current date as its day number ((year * 12 + month) * 30 + day, month and day
// from 0); none before a game runs.
void noteGameDate(int dayNumber);
// The window presented a frame.
void notePresent();

// Replaces the timed script with the file's, which waits for startTimedScript; false, with a
// line on the error output, when the file cannot be read or a line is not understood (nothing of
// it is kept then).
bool loadTimedScript(const std::string& path);
// Reads the file named by QZ_HOST_SCRIPT, if any.
void loadTimedScriptFromSetting();
// The script's clock starts now.
void startTimedScript();
// Feeds the events that are due into the application's queue.
void feedDueTimedEvents(Application& app);
// How many events are still to come.
int pendingTimedEvents();

} // namespace host::script
