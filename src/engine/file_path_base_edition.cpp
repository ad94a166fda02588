/*
 * Hands the letter-case search to the platform layer and swaps backslashes in a single pass.
 */
#include "engine/file.h"
#include "platform/win32/paths.h"

std::string FileSystemPathOf(const char* name)
{
    return Windows::GetLetterCaseSuitablePath(name);
}

void ConvertBackslashToSlash(char* path)
{
    if (path == nullptr)
        return;
    for (; *path != '\0'; ++path)
        if (*path == '\\')
            *path = '/';
}
