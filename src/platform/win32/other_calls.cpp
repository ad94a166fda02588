#include "platform/win32/other_calls.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace Windows {

namespace {

// The record's words are 32 bits: more than that reads as the most they hold.
DWORD bytesOf(unsigned long count, unsigned int unit)
{
    const uint64_t bytes = static_cast<uint64_t>(count) * unit;
    return static_cast<DWORD>(std::min<uint64_t>(bytes, UINT32_MAX));
}

} // namespace

void GlobalMemoryStatus(MEMORYSTATUS* status)
{
    if (status == nullptr)
        return;
    std::memset(status, 0, sizeof *status);
    status->dwLength = sizeof *status;
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return;
    const unsigned int unit = info.mem_unit == 0 ? 1 : info.mem_unit;
    status->dwTotalPhys = bytesOf(info.totalram, unit);
    status->dwAvailPhys = bytesOf(info.freeram, unit);
    status->dwTotalPageFile = bytesOf(info.totalswap, unit);
    status->dwAvailPageFile = bytesOf(info.freeswap, unit);
    status->dwTotalVirtual = bytesOf(info.totalram + info.totalswap, unit);
    status->dwAvailVirtual = bytesOf(info.freeram + info.freeswap, unit);
    if (info.totalram > 0)
        status->dwMemoryLoad = static_cast<DWORD>((info.totalram - info.freeram) * 100 / info.totalram);
}

HRESULT CoInitialize(LPVOID) { return 0; }
void CoUninitialize() {}
DWORD GetCurrentDirectoryA(DWORD, LPSTR) { return 0; }
DWORD GetLastError() { return 0; }
BOOL CloseHandle(HANDLE) { return 0; }

HANDLE LoadImageA(HINSTANCE, LPCSTR, UINT, int, int, UINT)
{
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
}

HICON LoadIconA(HINSTANCE, LPCSTR) { return nullptr; }
HGDIOBJ GetStockObject(int) { return nullptr; }

int WSAStartup(WORD, WSADATA* data)
{
    if (data != nullptr) {
        std::memset(data, 0, sizeof *data);
        data->wVersion = 257;
    }
    return 0;
}

int WSACleanup() { return 0; }

int closesocket(SOCKET socket)
{
    return ::close(socket);
}

int WSAGetLastError()
{
    return errno;
}

} // namespace Windows
