#pragma once

#include <filesystem>

// The message boxes show the countries' shields through the sample world's palette: a copy of it
// in a machine's data folder, which this makes.
inline void CopyShieldPalette(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder / "gfx" / "palette");
    const char* const shield = "gfx/palette/shield palette.bmp";
    std::filesystem::copy_file(std::filesystem::path(QZ_WORLDGEN).parent_path().parent_path() /
                                   "Meridane Data Files" / shield,
                               folder / shield, std::filesystem::copy_options::overwrite_existing);
}
