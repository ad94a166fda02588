/*
 * Writes the two logs and ends the program on a fatal error. Both logs get their file through
 * Open, which appends, and flush after each write, so no text is left in a buffer when EndProgram
 * quits at once. CloseLogs clears the handles, which makes the next write open its file again.
 */
#include "engine/log.h"

#include "engine/game.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

FILE* gHistoryFile = nullptr;
FILE* gDebugFile = nullptr;

// Static, so the pointer given to a handler stays valid after that handler throws out of
// AssertRelease; the next fatal error overwrites the text.
char gFatalMessage[1024];

[[noreturn]] void EndProgram(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

FatalHandler gFatalHandler = nullptr;

// Opened on first use and kept open; a log that cannot be opened is tried again next time.
FILE* Open(FILE*& file, const char* name)
{
    if (file == nullptr)
        file = std::fopen(name, "a");
    return file;
}

} // namespace

void history(const char* text, ...)
{
    FILE* file = Open(gHistoryFile, "history.txt");
    if (file == nullptr)
        return;
    if (gpGame != nullptr && gpGame->_isStarted) {
        // Without a started game or a date the line has no prefix; year 1840, month 3, day 7 gives
        // "1840-03-07 : ".
        if (const CDate* date = CQZGame::GetCurrentDate())
            std::fprintf(file, "%d-%02d-%02d : ", date->year, date->month, date->day);
    }
    if (text != nullptr)
        std::fputs(text, file);
    std::fputs("\r\n", file);
    std::fflush(file);
}

void superdebug(const char* format, ...)
{
    FILE* file = Open(gDebugFile, "savedebug.txt");
    if (file == nullptr)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fflush(file);
}

void CloseLogs()
{
    for (FILE** file : {&gHistoryFile, &gDebugFile}) {
        if (*file != nullptr)
            std::fclose(*file);
        *file = nullptr;
    }
}

FatalHandler SetFatalHandler(FatalHandler handler)
{
    FatalHandler previous = gFatalHandler;
    gFatalHandler = handler;
    return previous;
}

void AssertRelease(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(gFatalMessage, sizeof gFatalMessage, format, args);
    va_end(args);
    if (gFatalHandler != nullptr)
        gFatalHandler(gFatalMessage);
    EndProgram(gFatalMessage);
}
