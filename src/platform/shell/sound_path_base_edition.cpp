// The base edition turns the backslashes with the game's own file code and, as its file opening
// does, skips the Latin-1 conversion but still finds the letter case: the data's names do not
// always match the files' case.

#include "engine/file.h"
#include "platform/shell/simple_sound.h"
#include "platform/win32/paths.h"

std::string SoundFilePath(const char* file)
{
    std::string name = file != nullptr ? file : "";
    ConvertBackslashToSlash(name.data());
    return Windows::GetLetterCaseSuitablePath(name.c_str());
}
