/*
 * Reads a semicolon-separated table field by field through one C stream, whose position all
 * methods share. The typed reads take a field as text through parse_string and convert it; the
 * skips move on without keeping anything. Counting rows moves the position as well, so it belongs
 * before the reading, not within it. With no open stream the reads and skips behave as at the end
 * of the file.
 */
#include "script/excel_parse.h"

#include "engine/file.h"
#include "engine/log.h"

#include <climits>
#include <cstdlib>

namespace {

constexpr int kCR = 13;
constexpr int kLF = 10;

// The typed reads hold numbers only; a longer field is cut, which leaves its number intact up
// to far more digits than any column holds.
constexpr int kNumberField = 256;

} // namespace

CExcelParse::CExcelParse(const char* path)
{
    m_pFile = fopen_fixed(path, "rb");
    if (m_pFile == nullptr)
        AssertRelease("excel file '%s' not found\n", path != nullptr ? path : "");
}

CExcelParse::CExcelParse(const char* bytes, size_t size)
{
    static const char kEmpty = '\0';
    // A read-only memory stream never writes to its buffer.
    m_pFile = fmemopen(const_cast<char*>(bytes != nullptr ? bytes : &kEmpty), size, "rb");
    if (m_pFile == nullptr)
        AssertRelease("excel table in memory cannot be read\n");
}

CExcelParse::~CExcelParse()
{
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
}

bool CExcelParse::skip_entries(int count)
{
    if (count <= 0)
        return true;
    if (m_pFile == nullptr)
        return false;
    while (count > 0) {
        // Kept as an int: in a signed char the byte 255 would look like EOF.
        int c = std::getc(m_pFile);
        if (c == EOF)
            return false;
        // A carriage return counts as well, so a skip can run on into the next row: in a;b CR c;d
        // a skip of 2 from the start stands before c.
        if (c == ';' || c == kCR)
            --count;
    }
    return true;
}

bool CExcelParse::skip_rows(int count)
{
    if (count <= 0)
        return true;
    if (m_pFile == nullptr)
        return false;
    while (count > 0) {
        int c = std::getc(m_pFile);
        if (c == EOF)
            return false;
        if (c == kCR)
            --count;
    }
    return true;
}

bool CExcelParse::parse_string(char* buffer, int size)
{
    int kept = 0;
    bool ended = false;
    if (m_pFile != nullptr) {
        for (;;) {
            int c = std::getc(m_pFile);
            if (c == EOF)
                break;
            if (c == ';' || c == kCR) {
                ended = true;
                break;
            }
            if (c == kLF)
                continue;
            // One place is left for the NUL: with size 4 the field ABCDE keeps ABC. A null buffer
            // just drops the field.
            if (buffer != nullptr && kept < size - 1)
                buffer[kept++] = static_cast<char>(c);
        }
    }
    if (buffer != nullptr && size > 0)
        buffer[kept] = '\0';
    return ended;
}

bool CExcelParse::parse_int(int* out)
{
    char field[kNumberField];
    if (!parse_string(field))
        return false;
    long value = std::strtol(field, nullptr, 10);
    // Matters where long is wider than int: 3000000000 becomes 2147483647 instead of being cut to
    // its low bits.
    if (value > INT_MAX)
        value = INT_MAX;
    else if (value < INT_MIN)
        value = INT_MIN;
    if (out != nullptr)
        *out = static_cast<int>(value);
    return true;
}

bool CExcelParse::parse_double(double* out)
{
    char field[kNumberField];
    if (!parse_string(field))
        return false;
    if (out != nullptr)
        *out = std::strtod(field, nullptr);
    return true;
}

bool CExcelParse::parse_float(float* out)
{
    char field[kNumberField];
    if (!parse_string(field))
        return false;
    if (out != nullptr)
        *out = std::strtof(field, nullptr);
    return true;
}

bool CExcelParse::Reset()
{
    return m_pFile != nullptr && std::fseek(m_pFile, 0, SEEK_SET) == 0;
}

int CExcelParse::CountRows()
{
    if (!Reset())
        return 0;
    int rows = 0;
    while (skip_rows(1))
        ++rows;
    // Seeking back also clears the end-of-file mark that the count ran into.
    Reset();
    return rows;
}
