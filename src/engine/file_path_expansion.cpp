/*
 * Leaves the whole name conversion to the platform layer's GetFileSystemSuitablePath.
 */
#include "engine/file.h"
#include "platform/win32/paths.h"

std::string FileSystemPathOf(const char* name)
{
    return Windows::GetFileSystemSuitablePath(name);
}
