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

// How long the lobby waits for a peer, in ms. A directory exchange, from the connect to the
// answer's last byte: a directory that accepts and never answers must not hold the page's
// thread for ever.
inline constexpr unsigned kDirectoryTimeoutMs = 10000;
// The rest of a frame once its first byte has come: a peer that stops inside a frame loses its
// connection. Silence between frames has no limit (a player idles in a channel).
inline constexpr unsigned kFrameTimeoutMs = 30000;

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

    // From now on connects and receives give up `ms` from now (0: no limit) and fail as
    // errors do; timedOut() then tells it was the limit.
    void setDeadline(unsigned ms);
    bool timedOut() const { return _bTimedOut.load(); }
    // Waits without limit until a receive would not block (data, end of stream or error);
    // false when there is no descriptor or the wait failed.
    bool waitReadable();

    int _nPort = 0;
    bool _bReusable = false;
    std::string _sHost;

private:
    // Milliseconds left before the deadline, 0 when it has passed; -1 without one.
    int remainingMs();
    int connectWithin(int descriptor);

    std::atomic<int64_t> _nDeadline{0}; // steady-clock ms, 0 = none
    std::atomic<bool> _bTimedOut{false};
    std::atomic<State> _eState{State::kFresh};
    std::atomic<int> _nDescriptor{-1};
    sockaddr_in _Peer{};
};

template <class Socket>
class NetworkReader;

template <>
class NetworkReader<Bsocket> {
public:
    NetworkReader(Bsocket& socket, unsigned maximum, unsigned frameTimeoutMs = kFrameTimeoutMs)
        : _Socket(socket), _nMaximum(maximum), _nFrameTimeoutMs(frameTimeoutMs)
    {
    }
    // Waits for a frame's first byte without limit and for the rest up to the frame time-out.
    bool readBuffer(NetworkBuffer& buffer);

private:
    Bsocket& _Socket;
    unsigned _nMaximum;
    unsigned _nFrameTimeoutMs;
};
