/*
 * Walks both texts together, comparing lower-cased bytes as unsigned values; when one text is the
 * start of the other, the shorter sorts first.
 */
#include "platform/win32/stricmp.h"

#include <cctype>

int stricmp(const char* a, const char* b)
{
    for (; *a != '\0'; ++a, ++b) {
        if (*b == '\0')
            return 1;
        int ca = std::tolower(static_cast<unsigned char>(*a));
        int cb = std::tolower(static_cast<unsigned char>(*b));
        if (cb < ca)
            return 1;
        if (ca < cb)
            return -1;
    }
    return *b != '\0' ? -1 : 0;
}
