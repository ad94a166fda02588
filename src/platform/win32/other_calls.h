#pragma once

#include "platform/win32/windows_types.h"

// The remaining Windows calls the game makes, with their fixed answers.
namespace Windows {

// What GlobalMemoryStatus reports as total and available physical memory: 512 MB.
inline constexpr DWORD kReportedMemory = 536870912;

// Zeros, but total and available physical memory of kReportedMemory, whatever the machine has.
void GlobalMemoryStatus(MEMORYSTATUS* status);
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
// Answers 0 and leaves the buffer as it was: callers must not read it as a path.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
DWORD GetLastError();
// Handles are never closed.
BOOL CloseHandle(HANDLE handle);
// No image is loaded; the answer is the handle value -1.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
HGDIOBJ GetStockObject(int kind);

// Fills the record with zeros and version 1.1, whatever version was asked for.
int WSAStartup(WORD version, WSADATA* data);
int WSACleanup();
int closesocket(SOCKET socket);
int WSAGetLastError();

} // namespace Windows
