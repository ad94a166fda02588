/*
 * Converts a game file name to a host path on a private copy; null counts as an empty name.
 */
#include "platform/shell/simple_sound.h"
#include "platform/win32/paths.h"

std::string SoundFilePath(const char* file)
{
    std::string name = file != nullptr ? file : "";
    Windows::ConvertBackslashToSlash(name.data());
    return Windows::GetFileSystemSuitablePath(name.c_str());
}
