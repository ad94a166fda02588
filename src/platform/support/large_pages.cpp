#include "platform/support/large_pages.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__linux__) && !defined(MADV_COLLAPSE)
#define MADV_COLLAPSE 25
#endif

#if defined(__SANITIZE_ADDRESS__)
#define QZ_SANITIZED_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZ_SANITIZED_MEMORY 1
#endif
#endif

void AskForLargePages()
{
// A sanitizer's allocator and shadow hold the program's memory and ask for small pages: large
// ones would fill the shadow's sparse pages.
#if defined(__linux__) && defined(MADV_HUGEPAGE) && !defined(QZ_SANITIZED_MEMORY)
    constexpr std::uintptr_t kLarge = std::uintptr_t{2} << 20;
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (maps == nullptr)
        return;
    char line[512];
    while (std::fgets(line, sizeof line, maps) != nullptr) {
        unsigned long long from = 0;
        unsigned long long to = 0;
        char perms[8] = {};
        unsigned long long inode = 1;
        int pathAt = 0;
        if (std::sscanf(line, "%llx-%llx %7s %*s %*s %llu %n", &from, &to, perms, &inode, &pathAt) <
            4)
            continue;
        // Only the program's own anonymous memory: heap, pools, large blocks. Not the stack,
        // which a large page would only make bigger, nor the kernel's pages.
        if (inode != 0 || perms[0] != 'r' || perms[1] != 'w' || perms[3] != 'p')
            continue;
        if (pathAt > 0 && line[pathAt] == '[' && std::strncmp(line + pathAt, "[heap]", 6) != 0)
            continue;
        const std::uintptr_t begin =
            (static_cast<std::uintptr_t>(from) + kLarge - 1) & ~(kLarge - 1);
        const std::uintptr_t end = static_cast<std::uintptr_t>(to) & ~(kLarge - 1);
        // Reservations of a gigabyte and more are mostly untouched: large pages would fill them.
        if (end <= begin || end - begin >= (std::uintptr_t{1} << 30))
            continue;
        void* at = reinterpret_cast<void*>(begin);
        if (madvise(at, end - begin, MADV_HUGEPAGE) == 0)
            madvise(at, end - begin, MADV_COLLAPSE); // kernels before 6.1 refuse: left as it is
    }
    std::fclose(maps);
#endif
}
