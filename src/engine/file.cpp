/*
 * Opens, reads, writes and replaces files whose game-style names are first turned into file system
 * paths relative to the data folder. The free functions and both file classes share FixFileName,
 * which also changes into that folder on first use. CAtomicFile writes to a temporary file that
 * replaces its target only through a successful Commit. CFile wraps one stream with a sticky
 * error: after a failure, reads and writes do nothing until ErrorFlag clears it, while
 * GlobalFileError records that some file failed.
 */
#include "engine/file.h"

#include "engine/program_state.h"
#include "engine/reset.h"
#include "platform/win32/message_dispatch.h"
#include "platform/win32/message_queue.h"
#include "platform/win32/paths.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <unistd.h>

// Lets the application answer one waiting window message while files are read. After shutdown
// nothing is answered any more, and the quit message is left for the main loop to end on.
void DrawLoading(int count);
void DrawLoading(int)
{
    if (isShutDown)
        return;
    Windows::tagMSG message;
    // Peeking first keeps GetMessageA from waiting on an empty queue, and leaves WM_QUIT in place.
    if (!Windows::PeekMessageA(&message, nullptr, 0, 0, Windows::PM_NOREMOVE) ||
        message.message == Windows::WM_QUIT)
        return;
    if (Windows::GetMessageA(&message, nullptr, 0, 0)) {
        Windows::TranslateMessage(&message);
        Windows::DispatchMessageA(&message);
    }
}

namespace {

// The opener copies names into a buffer of this size.
constexpr size_t kMaxFileName = 1024;

} // namespace

void SetDataPath()
{
    static bool bIsChanged = false;
    if (bIsChanged)
        return;
    // Set before the attempt, so a failed chdir is reported once and not tried again.
    bIsChanged = true;
    std::string folder = std::string(Korva::bundlePath()) + "Meridane Data Files";
    if (chdir(folder.c_str()) != 0)
        std::fprintf(stderr, "Cannot change directory into the data folder: %s\n", folder.c_str());
}

static bool FixFileName(const char* name, std::string& fixed)
{
    SetDataPath();
    if (name == nullptr)
        return false;
    // The longest accepted name has 1023 characters, which leaves room for the terminator. A
    // refused name leaves fixed untouched.
    size_t length = std::strlen(name);
    if (length >= kMaxFileName)
        return false;
    char copy[kMaxFileName];
    // The backslashes are replaced in place, so this works on a copy and not on the caller's text.
    std::memcpy(copy, name, length + 1);
    Windows::ConvertBackslashToSlash(copy);
    fixed = FileSystemPathOf(copy);
    return true;
}

std::string GetFixedFileName(const char* name)
{
    std::string fixed;
    return FixFileName(name, fixed) ? fixed : std::string();
}

FILE* fopen_fixed(const char* name, const char* mode)
{
    std::string fixed;
    if (mode == nullptr || !FixFileName(name, fixed)) {
        // FixFileName sets no error code of its own, and callers print the reason from errno.
        errno = name == nullptr || mode == nullptr ? EINVAL : ENAMETOOLONG;
        return nullptr;
    }
    return std::fopen(fixed.c_str(), mode);
}

bool rename_fixed(const char* from, const char* to)
{
    std::string fixedFrom, fixedTo;
    if (!FixFileName(from, fixedFrom) || !FixFileName(to, fixedTo))
        return false;
    return std::rename(fixedFrom.c_str(), fixedTo.c_str()) == 0;
}

bool remove_fixed(const char* name)
{
    std::string fixed;
    return FixFileName(name, fixed) && std::remove(fixed.c_str()) == 0;
}

CAtomicFile::CAtomicFile(const char* name, const char* mode)
{
    // A refused name leaves the target empty; Open then does nothing and Commit returns false.
    std::string fixed;
    if (FixFileName(name, fixed))
        m_Target = fixed;
    Open(mode);
}

CAtomicFile::CAtomicFile(PathTag, const char* path, const char* mode)
{
    // Taken as a finished path, without the name fixing of the other constructor.
    if (path != nullptr)
        m_Target = path;
    Open(mode);
}

void CAtomicFile::Open(const char* mode)
{
    if (m_Target.empty() || mode == nullptr)
        return;
    // Next to the target, so the rename stays within one folder and can replace the old file in a
    // single step.
    m_Temp = m_Target + ".tmp";
    m_pFile = std::fopen(m_Temp.c_str(), mode);
    // The 64 KB buffer must be set before anything else is done with the stream.
    if (m_pFile != nullptr)
        std::setvbuf(m_pFile, nullptr, _IOFBF, 1 << 16);
}

CAtomicFile::~CAtomicFile()
{
    Discard();
}

bool CAtomicFile::Commit()
{
    if (m_pFile == nullptr)
        return false;
    // Buffered data may fail to reach the disk only now, so flush, the stream's error mark and
    // close are all checked before the old target is replaced.
    if (std::fflush(m_pFile) != 0 || std::ferror(m_pFile) != 0)
        m_bFailed = true;
    if (std::fclose(m_pFile) != 0)
        m_bFailed = true;
    // Cleared so that the destructor's Discard finds nothing left to do.
    m_pFile = nullptr;
    if (!m_bFailed && std::rename(m_Temp.c_str(), m_Target.c_str()) == 0)
        return true;
    m_bFailed = true;
    std::remove(m_Temp.c_str());
    return false;
}

void CAtomicFile::Discard()
{
    if (m_pFile == nullptr)
        return;
    // Reached when the object goes away without a Commit: the temporary file is removed and the
    // target keeps its old content.
    std::fclose(m_pFile);
    m_pFile = nullptr;
    m_bFailed = true;
    std::remove(m_Temp.c_str());
}

bool CFile::GlobalFileError = false;
int CFile::_nFiles = 0;

namespace {
const CResetRegistration kResetFiles(ResetStage::kValues, "files", [] {
    CFile::GlobalFileError = false;
    CFile::_nFiles = 0;
});
}

CFile::CFile(const char* name)
{
    Open(name);
}

CFile::CFile(const char* name, const char* mode)
{
    // Failed until the stream is open, so an early return leaves reads and writes blocked.
    m_bError = true;
    if (!KeepName(name)) {
        GlobalFileError = true;
        return;
    }
    m_pFile = fopen_fixed(name, mode);
    if (m_pFile != nullptr) {
        m_bError = false;
        MeasureSize();
    } else {
        GlobalFileError = true;
    }
}

CFile::~CFile()
{
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
    // Counts each CFile that ends, even one that never opened.
    ++_nFiles;
    DrawLoading(_nFiles);
}

// A name that does not fit the name field is refused rather than cut, so that a cut name can
// never open some other file.
bool CFile::KeepName(const char* name)
{
    if (name == nullptr || std::strlen(name) >= sizeof m_szName) {
        m_szName[0] = '\0';
        return false;
    }
    std::strcpy(m_szName, name);
    return true;
}

bool CFile::Open(const char* name)
{
    // An earlier stream is closed even after a failure, so that it cannot leak.
    if (m_pFile != nullptr) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    m_bError = true;
    m_nSize = 0;
    if (KeepName(name))
        m_pFile = fopen_fixed(name, "rb");
    if (m_pFile != nullptr) {
        m_bError = false;
        MeasureSize();
    } else {
        GlobalFileError = true;
    }
    // True means failure here, the opposite of Read and Write.
    return m_bError;
}

void CFile::MeasureSize()
{
    m_nSize = 0;
    if (std::fseek(m_pFile, 0, SEEK_END) == 0) {
        long end = std::ftell(m_pFile);
        // Sizes beyond int are capped at INT_MAX; a failed measurement leaves 0.
        if (end > 0)
            m_nSize = end > INT_MAX ? INT_MAX : static_cast<int>(end);
    }
    // Measuring moved the position to the end, so reading must be set back to the start.
    std::fseek(m_pFile, 0, SEEK_SET);
}

// Marks this file and all files as failed with a text that names the file.
bool CFile::Fail(const char* format)
{
    // The file name is the only argument, so a format may hold one %s and no other conversion.
    std::snprintf(m_szError, sizeof m_szError, format, m_szName);
    m_bError = true;
    GlobalFileError = true;
    return false;
}

bool CFile::Read(void* buffer, int n)
{
    if (m_bError)
        return false;
    if (n == 0)
        return true;
    // Reaching the end early need not set errno, so an older error would otherwise appear in the
    // text.
    errno = 0;
    if (m_pFile != nullptr && n > 0 && buffer != nullptr &&
        std::fread(buffer, 1, static_cast<size_t>(n), m_pFile) == static_cast<size_t>(n))
        return true;
    std::snprintf(m_szError, sizeof m_szError, " Error reading file %s (%s)!\n", m_szName,
                  std::strerror(errno));
    m_bError = true;
    GlobalFileError = true;
    return false;
}

bool CFile::Read(void* buffer, int size, int count)
{
    // Multiplied in 64 bits: 65536 * 65536 would wrap to 0 in 32 bits and pass as an empty read,
    // while here it exceeds INT_MAX and is refused.
    int64_t total = static_cast<int64_t>(size) * count;
    if (size < 0 || count < 0 || total > INT_MAX) {
        if (m_bError)
            return false;
        std::snprintf(m_szError, sizeof m_szError, " Error reading file %s (%s)!\n", m_szName,
                      std::strerror(EINVAL));
        m_bError = true;
        GlobalFileError = true;
        return false;
    }
    return Read(buffer, static_cast<int>(total));
}

bool CFile::Write(const void* buffer, int n)
{
    if (m_bError)
        return false;
    if (n == 0)
        return true;
    if (m_pFile != nullptr && n > 0 && buffer != nullptr &&
        std::fwrite(buffer, 1, static_cast<size_t>(n), m_pFile) == static_cast<size_t>(n))
        return true;
    return Fail(" Error writing file %s!\n");
}

bool CFile::Write(const void* buffer, int size, int count)
{
    int64_t total = static_cast<int64_t>(size) * count;
    if (size < 0 || count < 0 || total > INT_MAX)
        return m_bError ? false : Fail(" Error writing file %s!\n");
    return Write(buffer, static_cast<int>(total));
}

bool CFile::SeekStart(int offset)
{
    // Seeking is tried even while the error flag is set, and success does not clear that flag.
    if (m_pFile != nullptr && std::fseek(m_pFile, offset, SEEK_SET) == 0)
        return true;
    return Fail(" Error seeking in file %s!\n");
}

bool CFile::SeekCurrent(int offset)
{
    if (m_pFile != nullptr && std::fseek(m_pFile, offset, SEEK_CUR) == 0)
        return true;
    return Fail(" Error seeking in file %s!\n");
}

bool CFile::SeekEnd(int offset)
{
    if (m_pFile != nullptr && std::fseek(m_pFile, offset, SEEK_END) == 0)
        return true;
    return Fail(" Error seeking in file %s!\n");
}

int CFile::GetPosition()
{
    if (m_bError)
        return -1;
    long position = m_pFile != nullptr ? std::ftell(m_pFile) : -1;
    if (position < 0 || position > INT_MAX) {
        Fail("Could not return current file position in file %s!\n");
        return -1;
    }
    return static_cast<int>(position);
}

bool CFile::ErrorFlag()
{
    if (!m_bError)
        return false;
    // Asking clears the flag, so a second call returns false and reading may go on.
    // GlobalFileError stays set.
    m_bError = false;
    return true;
}

int CFile::ReadLine(char* buffer, int capacity)
{
    if (buffer == nullptr || capacity <= 0)
        return 0;
    int attempts = 0;
    int kept = 0;
    for (;;) {
        ++attempts;
        char c;
        if (!Read(&c, 1))
            break;
        if (c == '\r' || c == '\n' || c == '\0')
            break;
        // Characters beyond the buffer are read and dropped, so the next call starts on a new
        // line. With capacity 4, "abcdef" keeps "abc".
        if (kept < capacity - 1)
            buffer[kept++] = c;
    }
    buffer[kept] = '\0';
    return attempts;
}

char* CFile::GetRealFileName() const
{
    if (m_szName[0] == '\0')
        return nullptr;
    // The caller owns the copy and frees it with delete[]; a file without a kept name gives null.
    char* copy = new char[std::strlen(m_szName) + 1];
    std::strcpy(copy, m_szName);
    return copy;
}
