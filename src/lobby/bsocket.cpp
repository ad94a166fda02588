/*
 * Sends and receives length-prefixed frames over a TCP connection. A frame is the body's size in
 * decimal digits, a zero byte, then the body; strings travel with their terminator. The frame
 * calls rest on readExactly, readUntil and writeExactly, which repeat the single reads and writes
 * until the wanted bytes are through. A deadline, kept as a point in time, limits connecting and
 * reading but not writing. The descriptor and state are atomic, so another thread can end a
 * waiting call with closes or shutdowns.
 */
#include "lobby/bsocket.h"

#include "platform/win32/other_calls.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

// Accepts digits only, so a sign or a blank gives -1, as does a value of 0. The limit is tested
// after each digit, which also prevents overflow: with a maximum of 1000, "1001" runs 1, 10, 100,
// 1001 and fails.
int ParseFrameLength(const char* text, int maximum)
{
    if (text == nullptr || text[0] == '\0' || maximum <= 0)
        return -1;
    long long value = 0;
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at < '0' || *at > '9')
            return -1;
        value = value * 10 + (*at - '0');
        if (value > maximum)
            return -1;
    }
    return value > 0 ? static_cast<int>(value) : -1;
}

namespace {

int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

Bsocket::Bsocket(int port, bool reusable) : _nPort(port), _bReusable(reusable) {}

void Bsocket::setDeadline(unsigned ms)
{
    _bTimedOut = false;
    // Never 0, which stands for no deadline.
    _nDeadline = ms == 0 ? 0 : std::max<int64_t>(NowMs() + ms, 1);
}

// -1 means no deadline and 0 that it has passed. With a deadline of 5200 the answer is 50 at 5150
// and 0 at 5200.
int Bsocket::remainingMs()
{
    const int64_t deadline = _nDeadline.load();
    if (deadline == 0)
        return -1;
    const int64_t now = NowMs();
    return now >= deadline ? 0 : static_cast<int>(std::min<int64_t>(deadline - now, INT_MAX));
}

// Ignores the deadline. A closed or failed connection also counts as ready, so true does not
// promise data; the next read tells.
bool Bsocket::waitReadable()
{
    const int descriptor = _nDescriptor.load();
    if (descriptor < 0)
        return false;
    pollfd p{descriptor, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&p, 1, -1);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

int Bsocket::connectWithin(int descriptor)
{
    const auto* peer = reinterpret_cast<const sockaddr*>(&_Peer);
    if (remainingMs() < 0)
        return ::connect(descriptor, peer, sizeof _Peer);
    const int flags = ::fcntl(descriptor, F_GETFL, 0);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) != 0)
        return -1;
    int result = ::connect(descriptor, peer, sizeof _Peer);
    if (result != 0 && errno == EINPROGRESS) {
        for (;;) {
            const int left = remainingMs();
            if (left == 0) {
                _bTimedOut = true;
                break;
            }
            pollfd p{descriptor, POLLOUT, 0};
            const int ready = ::poll(&p, 1, left);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0)
                break;
            if (ready == 0)
                continue;
            int error = 0;
            socklen_t size = sizeof error;
            // A failed connect also ends the wait for writing; SO_ERROR tells it from success.
            if (::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
                result = 0;
            break;
        }
    }
    // Blocking mode is put back because writes, and reads without a deadline, count on it.
    if (::fcntl(descriptor, F_SETFL, flags) != 0)
        return -1;
    return result;
}

Bsocket::~Bsocket()
{
    closes();
}

int Bsocket::connects(int port, const std::string& host)
{
    _sHost = host;
    _nPort = port;
    const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    if (descriptor < 0)
        return -1;
    // Stored before the later steps can fail, so closes can still release it after an error
    // return.
    _nDescriptor = descriptor;
    _eState = State::kCreated;
    const int on = 1;
    if (_bReusable && ::setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0)
        return -1;
    // A frame goes out as two sends; without this option a small body could be held back until the
    // peer has acknowledged the length.
    if (::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0)
        return -1;
    std::memset(&_Peer, 0, sizeof _Peer);
    _Peer.sin_family = AF_INET;
    _Peer.sin_port = htons(static_cast<uint16_t>(port));
    if (!host.empty()) {
        // A dotted address is used as it stands: a reverse look-up fails without a PTR record.
        in_addr numeric{};
        if (::inet_pton(AF_INET, host.c_str(), &numeric) == 1) {
            _Peer.sin_addr = numeric;
        } else {
            addrinfo hints{};
            hints.ai_family = AF_INET;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* found = nullptr;
            if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
                return -1;
            _Peer.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
            ::freeaddrinfo(found);
        }
    }
    if (connectWithin(descriptor) != 0)
        return -1;
    _eState = State::kConnected;
    return 1;
}

// Takes over a connected descriptor, which closes or the destructor will then close.
void Bsocket::adopt(int descriptor)
{
    _nDescriptor = descriptor;
    _eState = State::kConnected;
}

// The state exchange lets just one caller through; a failed exchange reloads the state and tests
// it again. The shutdown wakes a thread still waiting in recv or poll, which closing alone may not
// do.
int Bsocket::closes()
{
    State state = _eState.load();
    do {
        if (state == State::kFresh || state == State::kClosed)
            return -1;
    } while (!_eState.compare_exchange_weak(state, State::kClosed));
    const int descriptor = _nDescriptor.exchange(-1);
    if (descriptor < 0)
        return -1;
    ::shutdown(descriptor, SHUT_RDWR);
    return Windows::closesocket(descriptor);
}

int Bsocket::shutdowns()
{
    const int descriptor = _nDescriptor.load();
    return descriptor >= 0 ? ::shutdown(descriptor, SHUT_RDWR) : -1;
}

// Returns 0 when the peer has ended the connection and -1 on an error or timeout; _bTimedOut tells
// those two apart.
int Bsocket::reads(char* buffer, unsigned count)
{
    const int descriptor = _nDescriptor.load();
    if (descriptor < 0)
        return -1;
    for (;;) {
        if (const int left = remainingMs(); left >= 0) {
            if (left == 0) {
                _bTimedOut = true;
                return -1;
            }
            pollfd p{descriptor, POLLIN, 0};
            const int ready = ::poll(&p, 1, left);
            if (ready < 0 && errno != EINTR)
                return -1;
            if (ready <= 0)
                continue;
        }
        const ssize_t got = ::recv(descriptor, buffer, count, 0);
        if (got < 0 && errno == EINTR)
            continue;
        return got < 0 ? -1 : static_cast<int>(got);
    }
}

int Bsocket::writes(const char* data, unsigned count)
{
    const int descriptor = _nDescriptor.load();
    if (descriptor < 0)
        return -1;
    ssize_t sent;
    do {
        // MSG_NOSIGNAL turns a lost peer into an error return instead of a SIGPIPE, which by
        // default ends the process.
        sent = ::send(descriptor, data, count, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent < 0 ? -1 : static_cast<int>(sent);
}

// A result below count means the connection ended, failed or ran out of time. The deadline covers
// the whole loop, so slow pieces do not extend it.
int Bsocket::readExactly(char* buffer, unsigned count)
{
    unsigned total = 0;
    while (total < count) {
        const int got = reads(buffer + total, count - total);
        if (got <= 0)
            break;
        total += static_cast<unsigned>(got);
    }
    return static_cast<int>(total);
}

int Bsocket::writeExactly(const char* data, unsigned count)
{
    unsigned total = 0;
    while (total < count) {
        const int sent = writes(data + total, count - total);
        if (sent < 0)
            break;
        total += static_cast<unsigned>(sent);
    }
    return static_cast<int>(total);
}

// Reads single bytes so that nothing after the stop is taken from the socket. The result counts
// the stop. With a capacity of 32 the 31st byte gives -1 even if it is the stop, so at most 30
// bytes succeed.
int Bsocket::readUntil(char* buffer, int capacity, char stop)
{
    for (int i = 0;; ++i) {
        if (reads(buffer + i, 1) <= 0)
            return -1;
        if (i == capacity - 2)
            return -1;
        if (buffer[i] == stop)
            return i + 1;
    }
}

// A size of 12 sends "12" with its terminator, three bytes, then the 12 bytes of data. Nothing
// locks the pair, so two threads must not send frames on one socket at once.
int Bsocket::writeWithZeroTerminatedStringLengthInBeginning(const char* data, int size)
{
    if (size < 0)
        return -1;
    char digits[32];
    const int length = std::snprintf(digits, sizeof digits, "%d", size);
    if (writeExactly(digits, static_cast<unsigned>(length + 1)) != length + 1)
        return -1;
    return writeExactly(data, static_cast<unsigned>(size)) == size ? size : -1;
}

int Bsocket::readWithZeroTerminatedStringLengthInBeginning(char*& data, int maximum)
{
    char digits[32] = {};
    const int got = readUntil(digits, sizeof digits, '\0');
    if (got <= 0)
        return -1;
    const int size = ParseFrameLength(digits, maximum);
    if (size <= 0)
        return -1;
    // The size has passed the maximum by now, which bounds this allocation. On success the caller
    // owns the block and frees it with delete[]; on failure data keeps its old value.
    char* block = new char[size];
    if (readExactly(block, static_cast<unsigned>(size)) != size) {
        delete[] block;
        return -1;
    }
    data = block;
    return size;
}

int Bsocket::writeString(const char* text)
{
    const char* t = text != nullptr ? text : "";
    // The terminator is part of the frame: "abc" has size 4 and a null text size 1, never the 0
    // that the reader refuses.
    return writeWithZeroTerminatedStringLengthInBeginning(t, static_cast<int>(std::strlen(t) + 1));
}

int Bsocket::writeString(const std::string& text)
{
    return writeString(text.c_str());
}

int Bsocket::readString(char*& text, int maximum)
{
    char* block = nullptr;
    const int size = readWithZeroTerminatedStringLengthInBeginning(block, maximum);
    if (size <= 0)
        return -1;
    if (block[size - 1] != '\0') {
        delete[] block;
        return -1;
    }
    text = block;
    return size;
}

int Bsocket::readString(std::string& text, int maximum)
{
    char* block = nullptr;
    const int size = readString(block, maximum);
    if (size <= 0)
        return -1;
    // The copy ends at the first zero byte, while the size returned counts the terminator: 4 for
    // "abc".
    text = block;
    delete[] block;
    return size;
}

// The wait for the first byte has no limit, since a connection may be idle between frames; the
// frame's time starts once something arrives. On success the buffer receives the block from new[],
// on failure it is left alone.
bool NetworkReader<Bsocket>::readBuffer(NetworkBuffer& buffer)
{
    if (_Socket.getSocket() < 0 || !_Socket.waitReadable())
        return false;
    char* data = nullptr;
    _Socket.setDeadline(_nFrameTimeoutMs);
    // A maximum above the int range is capped, as a negative one would make ParseFrameLength
    // refuse every frame.
    const int size = _Socket.readWithZeroTerminatedStringLengthInBeginning(
        data, _nMaximum > 0x7fffffffu ? 0x7fffffff : static_cast<int>(_nMaximum));
    // Cleared on failure too, or later calls on this socket would inherit the old deadline.
    _Socket.setDeadline(0);
    if (size <= 0)
        return false;
    buffer.data = data;
    buffer.size = size;
    return true;
}
