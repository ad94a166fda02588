#pragma once

// The game's two plain-text logs and its one way to stop on a fatal error.

// Appends one line to "history.txt": the game date while a game runs, then the text exactly as
// given (never read as a format; further arguments are ignored), then CR LF.
void history(const char* text, ...);

// Appends the formatted text to "savedebug.txt" as it stands; callers end their own lines.
void superdebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Closes both logs; the next write opens its file again in the working directory.
void CloseLogs();

// What happens to a fatal error's message. The default writes it to the error output and ends
// the process with a failure status, running no shutdown step. A test or fuzz harness may
// install one that throws, to get control back; a handler that returns still ends the process.
using FatalHandler = void (*)(const char* message);

// Installs the handler (null restores the default) and answers the previous one.
FatalHandler SetFatalHandler(FatalHandler handler);

// Formats the message into 1,024 bytes (longer ones are cut) and stops the program.
[[noreturn]] void AssertRelease(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Debug hooks, empty in this build.
inline void mydebug(const char*, ...) {}
inline void ASSERTMSG(int, const char*, ...) {}
inline void _Err(const char*, const char*, const char*, int) {}
