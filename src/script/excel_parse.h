#pragma once

#include <cstdio>

// Sequential reader of the game's semicolon-separated tables. A row ends at a carriage return,
// a field at a semicolon or at the row's carriage return; line feeds are dropped wherever they
// stand, so CR LF and CR-only files read alike (an LF-only file has no rows at all). There is no
// quoting: a semicolon always ends a field. Each loader knows its own columns.
class CExcelParse {
public:
    // A table that cannot be opened is a fatal error.
    explicit CExcelParse(const char* path);
    // Reads a table held in memory, which the caller keeps alive while the reader lives.
    CExcelParse(const char* bytes, size_t size);
    virtual ~CExcelParse();

    CExcelParse(const CExcelParse&) = delete;
    CExcelParse& operator=(const CExcelParse&) = delete;

    // Each answers false when the end of the file came first; a count of 0 or less is true.
    bool skip_entries(int count);
    bool skip_rows(int count);

    // Reads the next field, NUL-terminated, keeping at most size - 1 characters (the rest of a
    // longer field is read and dropped). True when a semicolon or carriage return ended it;
    // false at the end of the file, with what was read so far in the buffer.
    bool parse_string(char* buffer, int size);
    template <int N>
    bool parse_string(char (&buffer)[N])
    {
        return parse_string(buffer, N);
    }

    // The next field as a number, as the C library reads it (12abc is 12, an empty field 0;
    // integers beyond the int range stop at its ends). At the end of the file the output is
    // left as it was and false is answered.
    bool parse_int(int* out);
    bool parse_double(double* out);
    bool parse_float(float* out);

    // Back to the start of the file.
    bool Reset();
    // The number of carriage returns in the file; leaves the reader at the start.
    int CountRows();

private:
    FILE* m_pFile = nullptr;
};
