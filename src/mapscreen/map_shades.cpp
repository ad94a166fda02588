/*
 * Turns a table of colour control points into a lookup table of ready-made 16-bit pixel colours.
 * ReadScales fills and corrects the points, BuildShades feeds it from disk, and BuildShadeTable
 * blends between them into ColorShades32, so the points have to be read first. A row is a shade
 * moved up by 32; a column is a scale, with a darker twin 32 columns further on.
 */
#include "mapscreen/map_shades.h"

#include "engine/file.h"
#include "script/excel_parse.h"
#include "ui/video.h"

#include <cstdio>
#include <vector>

uint16_t ColorShades32[256 * 64];

namespace {

double Adjust(double c)
{
    const auto f = static_cast<float>(c / 256 * 0.6 + 0.5);
    const double result = c * static_cast<double>(f) * 0.8999999761581421;
    return result > 255 ? 255 : result;
}

void Write(int shade, int texture, double r, double g, double b)
{
    // Texture is not checked, so callers keep it below 64; shade 2 with texture 33 lands at index
    // 161.
    if (shade < 0 || shade > 255)
        return;
    ColorShades32[shade * 64 + texture] =
        CVideo::TrueToHigh(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
}

} // namespace

void CGameMapCreate::ReadScales(const char* bytes, size_t size, ColorSet* scales)
{
    CExcelParse table(bytes, size);
    for (int j = 0; j < kScales; ++j) {
        table.skip_rows(2);
        for (int m = 0; m < 4; ++m) {
            ColorSet& point = scales[j * 4 + m];
            table.parse_double(&point.red);
            table.parse_double(&point.green);
            table.parse_double(&point.blue);
            int shade = point.shade;
            table.parse_int(&shade);
            // The table has rows for shades -32 to 223 only.
            point.shade = shade < -32 ? -32 : (shade > 223 ? 223 : shade);
        }
    }
    for (int i = 0; i < kScales * 4; ++i) {
        scales[i].red = Adjust(scales[i].red);
        scales[i].green = Adjust(scales[i].green);
        scales[i].blue = Adjust(scales[i].blue);
    }
}

int CGameMapCreate::BuildShades(const char*, ColorSet* scales)
{
    FILE* stream = fopen_fixed("map\\colorscales.csv", "rb");
    // Without the file the points also miss the correction in ReadScales, and the result is still
    // 1.
    if (stream == nullptr)
        return 1;
    std::vector<char> bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(stream);
    ReadScales(bytes.data(), bytes.size(), scales);
    return 1;
}

void BuildShadeTable(const ColorSet* control)
{
    for (int j = 0; j < CGameMapCreate::kScales; ++j) {
        const ColorSet* p = &control[j * 4];
        for (int m = 0; m < 3; ++m) {
            const int from = p[m].shade;
            const int to = p[m + 1].shade;
            const int n = to - from;
            if (n <= 0)
                continue; // an empty segment
            double r = p[m].red, g = p[m].green, b = p[m].blue;
            const double sr = (p[m + 1].red - r) / n;
            const double sg = (p[m + 1].green - g) / n;
            const double sb = (p[m + 1].blue - b) / n;
            for (int s = from; s < to; ++s) {
                // The step is added before writing, so a segment's last row reaches the next
                // point's colour: red 100 at shade 0 and 200 at shade 10 give 110 in row 32 and
                // 200 in row 41.
                r += sr;
                g += sg;
                b += sb;
                // Shades outside the table's rows are not written.
                Write(s + 32, j, r, g, b);
                Write(s + 32, j + 32, r * 0.5, g * 0.5, b * 0.5);
            }
        }
        // The fixed bands from here on follow the segments because they overwrite rows 0 to 31 and
        // 96 to 127.
        double r = 226, g = 220, b = 180;
        for (int s = 0; s < 4; ++s) {
            Write(s, j, r, g, b);
            Write(s, j + 32, r, g, b);
            r += 7.25;
            g += 6.25;
            b += 10;
        }
        // Both columns start from the same pale colour, but the second fades towards half of the
        // first point.
        double nr = 255, ng = 245, nb = 220;
        double hr = 255, hg = 245, hb = 220;
        const double dr = (p[0].red - 255) / 28, dg = (p[0].green - 245) / 28,
                     db = (p[0].blue - 220) / 28;
        const double hdr = (p[0].red * 0.5 - 255) / 28, hdg = (p[0].green * 0.5 - 245) / 28,
                     hdb = (p[0].blue * 0.5 - 220) / 28;
        for (int s = 4; s < 32; ++s) {
            Write(s, j, nr, ng, nb);
            Write(s, j + 32, hr, hg, hb);
            nr += dr;
            ng += dg;
            nb += db;
            hr += hdr;
            hg += hdg;
            hb += hdb;
        }
        r = p[3].red;
        g = p[3].green;
        b = p[3].blue;
        const double er = (50 - r) * 0.03125, eg = (50 - g) * 0.03125, eb = (50 - b) * 0.03125;
        for (int s = 96; s < 128; ++s) {
            Write(s, j, r, g, b);
            Write(s, j + 32, r * 0.5, g * 0.5, b * 0.5);
            r += er;
            g += eg;
            b += eb;
        }
    }
}
