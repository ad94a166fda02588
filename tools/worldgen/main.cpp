// worldgen --seed N --out DIR: writes the made-up sample world the game reads.
#include "world.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Reads the seed and the output folder from the command line and passes them to WriteWorld. The
// seed defaults to 1, while the folder must be given. It exits with 0 on success, 1 when
// WriteWorld fails and 2 for bad arguments.
int main(int argc, char** argv)
{
    uint32_t seed = 1;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        // An option given last, without its value, fails the i + 1 < argc test and ends in the
        // usage message.
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long value = std::strtoul(argv[++i], &end, 10);
            if (*end != '\0') {
                std::fprintf(stderr, "worldgen: the seed must be a number\n");
                return 2;
            }
            seed = static_cast<uint32_t>(value);
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: worldgen --seed N --out DIR\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: worldgen --seed N --out DIR\n");
        return 2;
    }
    return WriteWorld(seed, out) ? 0 : 1;
}
