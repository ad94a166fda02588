#pragma once

#include <fstream>
#include <string>

namespace loaded_libraries {

// The shared libraries mapped into this process, one mapping a line.
inline std::string Maps()
{
    std::ifstream maps("/proc/self/maps");
    std::string text, line;
    while (std::getline(maps, line))
        if (line.find(".so") != std::string::npos)
            text += line + "\n";
    return text;
}

// The drawing, sound and movie libraries that only the presentation may bring.
inline constexpr const char* kPresentation[] = {"libSDL2",     "libGL.",     "libGLU",
                                                "libGLX",      "libOpenGL",  "libavcodec",
                                                "libavformat", "libfreetype"};

} // namespace loaded_libraries
