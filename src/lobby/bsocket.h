#pragma once

#include <atomic>
#include <cstdint>
#include <netinet/in.h>
#include <string>

// The lobby's blocking TCP connection and its length-framed payloads: the size as decimal
// digits, a 0, then the bytes. Every read is bounded by the caller's maximum.

// Four bytes, most significant first.
struct UInteger4 {
    uint8_t bytes[4] = {};

    UInteger4() = default;
    explicit UInteger4(uint32_t value)
        : bytes{uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)}
    {
    }
    uint32_t Value() const
    {
        return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 |
               uint32_t(bytes[3]);
    }
};
static_assert(sizeof(UInteger4) == 4);

// One received or queued payload; the holder frees `data` with delete[]. Null data carries no
// payload (the writer's stop mark).
struct NetworkBuffer {
    char* data = nullptr;
    int size = 0;
};

// The frame's length text: at most 29 digits before its 0.
inline constexpr int kMaxLengthDigits = 29;

// Parses the frame's length text: decimal digits only, 1 to `maximum`; -1 otherwise. Never
// overflows, whatever the digits.
int ParseFrameLength(const char* text, int maximum);

class Bsocket {
public:
    enum class State {
        kFresh,
        kCreated,
        kConnected,
        kClosed
    };

    Bsocket(int port, bool reusable);
    virtual ~Bsocket();
    Bsocket(const Bsocket&) = delete;
    Bsocket& operator=(const Bsocket&) = delete;

    // 1 when connected, -1 on any failure.
    int connects(int port, const std::string& host);
    // Shuts the connection down for both directions first, so that a receive blocked on another
    // thread returns; -1 when there was nothing to close.
    int closes();
    // Ends the connection both ways without giving up the descriptor: a receive or send that
    // blocks on another thread returns. Whoever stops threads on this socket shuts it down,
    // waits for them, then closes, so no thread uses a descriptor number the system may have
    // handed out again. -1 when there is nothing open.
    int shutdowns();
    int getSocket() const { return _nDescriptor.load(); }

    int reads(char* buffer, unsigned count);
    int writes(const char* data, unsigned count);
    int readExactly(char* buffer, unsigned count);
    int writeExactly(const char* data, unsigned count);
    // Bytes received including the stop byte, or -1; examines at most capacity - 2 bytes.
    int readUntil(char* buffer, int capacity, char stop);

    int writeWithZeroTerminatedStringLengthInBeginning(const char* data, int size);
    // On success `data` receives a new[] block of N bytes and N is answered; -1 otherwise.
    int readWithZeroTerminatedStringLengthInBeginning(char*& data, int maximum);
    int writeString(const char* text);
    int writeString(const std::string& text);
    int readString(char*& text, int maximum);
    int readString(std::string& text, int maximum);

    // Takes over a descriptor that accept() answered (the test server's side).
    void adopt(int descriptor);

    int _nPort = 0;
    bool _bReusable = false;
    std::string _sHost;

private:
    std::atomic<State> _eState{State::kFresh};
    std::atomic<int> _nDescriptor{-1};
    sockaddr_in _Peer{};
};

template <class Socket>
class NetworkReader;

template <>
class NetworkReader<Bsocket> {
public:
    NetworkReader(Bsocket& socket, unsigned maximum) : _Socket(socket), _nMaximum(maximum) {}
    bool readBuffer(NetworkBuffer& buffer);

private:
    Bsocket& _Socket;
    unsigned _nMaximum;
};
