/*
 * Checks Win32 calls that mostly give fixed answers, the socket calls, and the reference counting
 * of IUnknownImp. Structures are filled with a non-zero pattern beforehand, so that a zero found
 * later must have been written by the call.
 */
#include "platform/dx7/direct_draw_standard_surface_imp7.h"
#include "platform/support/iunknown_imp.h"
#include "platform/win32/other_calls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace Windows;

namespace {

// Reports its destruction through a flag owned by the test, since the object itself can no longer
// be asked. The flag must outlive the object.
class Counted : public Korva::IUnknownImp {
public:
    explicit Counted(bool& destroyed) : destroyed_(destroyed) {}
    ~Counted() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

} // namespace

TEST(OtherCalls, MemoryStatusReportsHalfAGigabyteWhateverTheMachineHas)
{
    MEMORYSTATUS status;
    std::memset(&status, 0x5A, sizeof status);
    GlobalMemoryStatus(&status);
    EXPECT_EQ(sizeof status, 32u);
    EXPECT_EQ(status.dwLength, 0u);
    EXPECT_EQ(status.dwMemoryLoad, 0u);
    // 512 * 1024 * 1024 bytes, for both total and available memory.
    EXPECT_EQ(status.dwTotalPhys, 536870912u);
    EXPECT_EQ(status.dwAvailPhys, 536870912u);
    EXPECT_EQ(status.dwTotalPageFile, 0u);
    EXPECT_EQ(status.dwAvailPageFile, 0u);
    EXPECT_EQ(status.dwTotalVirtual, 0u);
    EXPECT_EQ(status.dwAvailVirtual, 0u);
    GlobalMemoryStatus(nullptr);
}

TEST(OtherCalls, FixedAnswers)
{
    char buffer[16] = "unchanged";
    // A length of 0 is answered and the buffer keeps its text, so callers cannot rely on it being
    // filled.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), 0u);
    EXPECT_STREQ(buffer, "unchanged");

    EXPECT_EQ(CoInitialize(nullptr), 0);
    CoUninitialize();
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_EQ(CloseHandle(buffer), 0);
    EXPECT_EQ(LoadImageA(nullptr, "icon", 1, 32, 32, 0),
              reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)));
    EXPECT_EQ(LoadIconA(nullptr, "icon"), nullptr);
    EXPECT_EQ(GetStockObject(4), nullptr);
    EXPECT_EQ(Korva::HDCImp().renderer, nullptr);
}

TEST(OtherCalls, SocketsStartAtVersionOneOneWhateverIsAsked)
{
    WSADATA data;
    std::memset(&data, 0x77, sizeof data);
    EXPECT_EQ(WSAStartup(0x0202, &data), 0);
    // 257 is 0x0101: major version 1 in the low byte and minor version 1 in the high byte,
    // although 0x0202 was asked for.
    EXPECT_EQ(data.wVersion, 257);
    for (char c : data.rest)
        ASSERT_EQ(c, 0);
    EXPECT_EQ(WSACleanup(), 0);

    // A pipe end serves here as the descriptor to close. The second close must fail, and
    // WSAGetLastError then gives the errno value.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    EXPECT_EQ(closesocket(pipeEnds[0]), 0);
    EXPECT_EQ(fcntl(pipeEnds[0], F_GETFD), -1); // really closed
    EXPECT_EQ(closesocket(pipeEnds[0]), -1);
    EXPECT_EQ(WSAGetLastError(), EBADF);
    closesocket(pipeEnds[1]);
}

TEST(IUnknownImp, CountsFromOneAndReleaseAlwaysAnswersZero)
{
    bool destroyed = false;
    auto* object = new Counted(destroyed);
    EXPECT_EQ(object->refCount(), 1);
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->AddRef(), 3u);
    // The count goes 3, 2, 1, yet the answer is 0 each time, so a caller cannot tell from it
    // whether the object still exists.
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(object->refCount(), 1);

    void* out = &destroyed;
    EXPECT_EQ(object->QueryInterface(GUID{}, &out), 0);
    EXPECT_EQ(out, &destroyed); // nothing written

    EXPECT_EQ(object->Release(), 0u);
    EXPECT_TRUE(destroyed);
}
