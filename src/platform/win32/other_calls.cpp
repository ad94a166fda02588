/*
 * Answers a handful of Windows calls, mostly with fixed values, so that callers can run without
 * the services behind them. The socket calls are tied to the system: closesocket closes a real
 * descriptor and WSAGetLastError reads errno, so a caller must ask for the error before another
 * call overwrites it.
 */
#include "platform/win32/other_calls.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace Windows {

void GlobalMemoryStatus(MEMORYSTATUS* status)
{
    if (status == nullptr)
        return;
    // The same on every machine, whatever it has; the length field stays zero too.
    std::memset(status, 0, sizeof *status);
    status->dwTotalPhys = kReportedMemory;
    status->dwAvailPhys = kReportedMemory;
}

HRESULT CoInitialize(LPVOID)
{
    return 0;
}
void CoUninitialize() {}
DWORD GetCurrentDirectoryA(DWORD, LPSTR)
{
    return 0;
}
DWORD GetLastError()
{
    return 0;
}
BOOL CloseHandle(HANDLE)
{
    return 0;
}

HANDLE LoadImageA(HINSTANCE, LPCSTR, UINT, int, int, UINT)
{
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
}

HICON LoadIconA(HINSTANCE, LPCSTR)
{
    return nullptr;
}
HGDIOBJ GetStockObject(int)
{
    return nullptr;
}

int WSAStartup(WORD, WSADATA* data)
{
    if (data != nullptr) {
        std::memset(data, 0, sizeof *data);
        // 257 is 0x0101, one version number in each byte.
        data->wVersion = 257;
    }
    return 0;
}

int WSACleanup()
{
    return 0;
}

int closesocket(SOCKET socket)
{
    return ::close(socket);
}

int WSAGetLastError()
{
    return errno;
}

} // namespace Windows
