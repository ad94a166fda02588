#pragma once

#include <cstdio>
#include <string>

// Every game file lies in the data folder beside the program and is named the Windows way
// ("db\country.csv"). The opener below makes that folder the working directory on first use and
// turns each name into one the file system accepts.

// On the first call only: enter the data folder, or say why not and stay where we are.
void SetDataPath();

// The file-system form of a game file name, or an empty text when the name is longer than the
// 1,023 characters the opener takes.
std::string GetFixedFileName(const char* name);

// The file-system form of a name whose backslashes are already slashes: the expansion converts
// the game's Latin-1 name to UTF-8 and finds the letter case of each component; the base
// edition only finds the letter case.
std::string FileSystemPathOf(const char* name);

// The base edition's own form of the backslash conversion of sound and music file names: every
// '\\' becomes '/', in place; a null pointer is left alone. (The expansion has it in the
// platform layer.)
void ConvertBackslashToSlash(char* path);

// fopen of a game file name; null (errno ENAMETOOLONG) for a name that is too long.
FILE* fopen_fixed(const char* name, const char* mode);

// rename and remove for game file names; true on success.
bool rename_fixed(const char* from, const char* to);
bool remove_fixed(const char* name);

// Writes a file beside its target (the target's name and ".tmp") and puts it in the target's
// place only when all of it was written, flushed and closed: a failed write leaves the previous
// file whole and no temporary file behind.
class CAtomicFile {
public:
    // A game file name, fixed like every other.
    explicit CAtomicFile(const char* name, const char* mode = "wb");
    // A file-system path, taken as it stands.
    struct PathTag {};
    CAtomicFile(PathTag, const char* path, const char* mode = "wb");
    // What was not committed is discarded.
    ~CAtomicFile();

    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // False when the temporary file could not be made; every write then fails.
    bool IsOpen() const { return m_pFile != nullptr; }
    // The open stream, for writers that take one (bzip2); they report their failures with Fail.
    FILE* Stream() const { return m_pFile; }

    // False once any write has failed. (Inline: the writer of saved games puts every token
    // through them.)
    bool Write(const void* bytes, size_t count)
    {
        if (!Failed() && count > 0 && std::fwrite(bytes, 1, count, m_pFile) != count)
            m_bFailed = true;
        return !Failed();
    }
    bool Put(const char* text)
    {
        if (!Failed() && text != nullptr && std::fputs(text, m_pFile) == EOF)
            m_bFailed = true;
        return !Failed();
    }
    bool Put(char c)
    {
        if (!Failed() && std::fputc(static_cast<unsigned char>(c), m_pFile) == EOF)
            m_bFailed = true;
        return !Failed();
    }
    void Fail() { m_bFailed = true; }
    bool Failed() const { return m_bFailed || m_pFile == nullptr; }

    // Flushes and closes the file and renames it over the target; false, leaving the target as
    // it was, when anything failed. Later calls answer false.
    bool Commit();
    // Closes and removes the temporary file.
    void Discard();

private:
    void Open(const char* mode);

    std::string m_Target; // file-system paths
    std::string m_Temp;
    FILE* m_pFile = nullptr;
    bool m_bFailed = false;
};

// One open file with a sticky error flag: after a failure it refuses reads, writes and position
// queries until ErrorFlag() has been asked.
class CFile {
public:
    explicit CFile(const char* name);
    CFile(const char* name, const char* mode);
    virtual ~CFile();

    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens for reading ("rb"); answers the error flag (true when the open failed).
    bool Open(const char* name);

    bool Read(void* buffer, int n);
    bool Read(void* buffer, int size, int count);
    bool Write(const void* buffer, int n);
    bool Write(const void* buffer, int size, int count);

    // Seeks are tried even while the error flag is set.
    bool SeekStart(int offset);
    bool SeekCurrent(int offset);
    bool SeekEnd(int offset);

    // -1 while the error flag is set or when the position cannot be had.
    int GetPosition();

    // True once after a failure: asking clears the flag.
    bool ErrorFlag();

    // Reads up to the next CR, LF or NUL (consumed, one per call: a CR LF line end costs two
    // calls, the second giving an empty line). At most capacity - 1 characters are kept; the
    // rest of a longer line is read and dropped. Answers the number of bytes it tried to read,
    // the one that ended the line included.
    int ReadLine(char* buffer, int capacity);
    template <int N>
    int ReadLine(char (&buffer)[N])
    {
        return ReadLine(buffer, N);
    }

    // A new copy of the name (free with delete[]), or null when there is none.
    char* GetRealFileName() const;

    // Size in bytes measured when the file was opened.
    int GetSize() const { return m_nSize; }
    const char* GetErrorText() const { return m_szError; }

    // Set by every failure of any file; never cleared here.
    static bool GlobalFileError;
    // Number of file objects destroyed so far.
    static int _nFiles;

private:
    bool KeepName(const char* name);
    void MeasureSize();
    bool Fail(const char* format);

    char m_szName[100] = {};
    FILE* m_pFile = nullptr;
    char m_szError[200] = {};
    int m_nSize = 0;
    bool m_bError = false;
};
