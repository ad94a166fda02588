#pragma once

#include "engine/hash_table.h"
#include "lobby/bsocket.h"
#include "lobby/lobby_threads.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

// The lobby's remote procedures: a header of six little-endian integers (size, sender kind and
// number, addressee kind and number, procedure) and the arguments, big-endian, one message per
// frame. The receiving side finds the addressee by its identity and calls the procedure's
// member function.

struct JWCID {
    int kind = 0;
    int number = 0;

    static const JWCID JWNOID;
    bool operator==(const JWCID& other) const = default;
    unsigned long GetHashValue(unsigned long buckets) const
    {
        // Unsigned and wide: kinds and numbers come from the wire.
        const uint64_t value = uint64_t(uint32_t(kind)) * 65536u + uint64_t(uint32_t(number));
        return static_cast<unsigned long>(value % (buckets == 0 ? 1 : buckets));
    }
};

class CJWIdentity {
public:
    static constexpr unsigned long kBuckets = 8191;

    CJWIdentity() = default;
    virtual ~CJWIdentity();
    CJWIdentity(const CJWIdentity&) = delete;
    CJWIdentity& operator=(const CJWIdentity&) = delete;

    virtual bool Create();
    virtual bool Create(unsigned kind, unsigned number);
    virtual bool Create(JWCID id);
    virtual bool Destroy();

    bool IsCreated() const { return !(_ID == JWCID::JWNOID); }
    const JWCID& GetID() const { return _ID; }

    static void TotalInit(JWCID current);
    static JWCID GetUniqueID();
    static CJWIdentity* GetObjectFromID(const JWCID& id);
    static JWCID CurrentID();

private:
    JWCID _ID;
};

inline const JWCID& HashKeyOf(const CJWIdentity& object)
{
    return object.GetID();
}

enum RPCType : int32_t {
    kRpcHost = 0,
    kRpcHostReturn = 1,
    kRpcJoin = 2,
    kRpcJoinReturn = 3,
    kRpcLeave = 4,
    kRpcLeaveReturn = 5,
    kRpcRemove = 6,
    kRpcRemoveReturn = 7,
    kRpcLaunch = 10,
    kRpcLaunchReturn = 11,
    kRpcLogin = 12,
    kRpcLoginReturn = 13,
    kRpcSetWrapperId = 14,
    kRpcInsertGame = 15,
    kRpcRemoveGame = 16,
    kRpcUserJoinGame = 17,
    kRpcUserLeaveGame = 18,
    kRpcUserLogout = 19,
    kRpcUserLogin = 20,
    kRpcMessageGame = 21,
    kRpcChatToServer = 22,
    kRpcChatToClient = 23,
};
inline constexpr int kRpcSlots = 24;
inline constexpr int kRpcHeaderSize = 24;
// Messages sent are smaller than this.
inline constexpr int kRpcMaxSendSize = 1000;

// The received message's bytes: arguments are read from `at` up to `end`; a value that does
// not fit ends the decoding.
struct RPCCursor {
    char* at;
    char* end;
    bool bad = false;
};

namespace rpc_codec {

inline uint32_t ReadU4(RPCCursor& cursor)
{
    if (cursor.bad || cursor.end - cursor.at < 4) {
        cursor.bad = true;
        return 0;
    }
    UInteger4 value;
    std::memcpy(value.bytes, cursor.at, 4);
    cursor.at += 4;
    return value.Value();
}

// A string is used in place: its length counts the final 0, which must be there.
inline char* ReadString(RPCCursor& cursor)
{
    const uint32_t length = ReadU4(cursor);
    if (cursor.bad)
        return nullptr;
    if (length < 1 || length > static_cast<uint32_t>(cursor.end - cursor.at) ||
        cursor.at[length - 1] != '\0') {
        cursor.bad = true;
        return nullptr;
    }
    char* text = cursor.at;
    cursor.at += length;
    return text;
}

template <class A>
A Read(RPCCursor& cursor)
{
    if constexpr (std::is_same_v<A, char*>)
        return ReadString(cursor);
    else
        return static_cast<A>(ReadU4(cursor));
}

inline void Put(std::vector<uint8_t>& out, uint32_t value)
{
    const UInteger4 bytes(value);
    out.insert(out.end(), bytes.bytes, bytes.bytes + 4);
}
inline void Put(std::vector<uint8_t>& out, int value)
{
    Put(out, static_cast<uint32_t>(value));
}
inline void Put(std::vector<uint8_t>& out, const char* text)
{
    const char* t = text != nullptr ? text : "";
    const size_t length = std::strlen(t) + 1;
    Put(out, static_cast<uint32_t>(length));
    out.insert(out.end(), t, t + length);
}
inline void Put(std::vector<uint8_t>& out, const std::string& text)
{
    Put(out, text.c_str());
}

void PutHeader(std::vector<uint8_t>& out, const JWCID& from, const JWCID& to, int32_t type);
void PutI32(uint8_t* at, int32_t value);
int32_t GetI32(const char* at);

} // namespace rpc_codec

class CHandler {
public:
    virtual ~CHandler() = default;
    // Decodes the arguments and calls the bound function; false when the target is of another
    // class or the arguments do not fit.
    virtual bool Notify(CJWIdentity* target, RPCCursor arguments) = 0;
};

template <class T, class... Args>
class CRPCN : public CHandler {
public:
    using Function = void (T::*)(Args...);
    explicit CRPCN(Function function) : _pFunction(function) {}
    bool Notify(CJWIdentity* target, RPCCursor arguments) override
    {
        auto* object = dynamic_cast<T*>(target);
        if (object == nullptr)
            return false;
        // Braces read the arguments from left to right.
        std::tuple<Args...> values{rpc_codec::Read<Args>(arguments)...};
        if (arguments.bad)
            return false;
        std::apply([&](auto... v) { (object->*_pFunction)(v...); }, values);
        return true;
    }

private:
    Function _pFunction;
};

template <class T, class... Args>
CHandler* MakeRPCHandler(void (T::*function)(Args...))
{
    return new CRPCN<T, Args...>(function);
}

class CRPC {
public:
    // A frame begun and not finished within frameTimeoutMs ends the connection.
    CRPC(Bsocket& socket, unsigned maximumFrame, unsigned frameTimeoutMs = kFrameTimeoutMs);
    ~CRPC();
    CRPC(const CRPC&) = delete;
    CRPC& operator=(const CRPC&) = delete;

    bool start();
    // Copies the message (its size field gives the length) into the outgoing queue.
    void Send(const char* message);
    bool joinNetReader();
    bool joinNetWriter();
    // Whether the reader has stopped (the connection ended) or never ran.
    bool readerStopped() const;
    // Waits until the writer has written everything queued, its thread ended, or `ms` of the
    // host clock passed; true when nothing is left to write.
    bool waitUntilWritten(unsigned ms);

    void Receive(const char* data, int size);
    void ProcessAllNotifications();

    // The object this engine serves: once set, a message reaches it when addressed to its
    // identity and is dropped otherwise.
    void SetOwner(CJWIdentity* owner) { _pOwner = owner; }
    // Told the number of every procedure that arrives, before it is handled, on the reader
    // thread (the lobby service's tests watch it).
    void SetObserver(std::function<void(int)> observer) { _Observer = std::move(observer); }

    static void TotalInit();
    static void TotalCleanup();
    static CHandler* _RPCTable[kRpcSlots];

private:
    void* runReader(PThread<CRPC>* thread);
    void* runWriter(PThread<CRPC>* thread);
    void readNet();
    void writeNet();

    std::deque<std::vector<char>> _Inbox;
    Bsocket& _Socket;
    NetworkReader<Bsocket> _Reader;
    PThread<CRPC> _ReaderThread;
    PThread<CRPC> _WriterThread;
    PSemaphoreList<NetworkBuffer> _Outgoing;
    std::atomic<bool> _bRunning{false};
    std::atomic<bool> _bWriting{false};
    CJWIdentity* _pOwner = nullptr;
    std::function<void(int)> _Observer;
};

// Reports "pFrom->IsCreated() && pTo->IsCreated()" when either is not.
void CheckCreated(const CJWIdentity* from, const CJWIdentity* to);

// The whole message as it travels, its size field filled in.
template <class... Args>
std::vector<uint8_t> BuildRPC(const JWCID& from, const JWCID& to, RPCType type, const Args&... args)
{
    std::vector<uint8_t> message;
    rpc_codec::PutHeader(message, from, to, type);
    (rpc_codec::Put(message, args), ...);
    rpc_codec::PutI32(message.data(), static_cast<int32_t>(message.size()));
    return message;
}

// Builds one message from and to these identities and hands it to the engine.
template <class... Args>
void NotifyRPCAt(CRPC& engine, const JWCID& from, const JWCID& to, RPCType type,
                 const Args&... args)
{
    const std::vector<uint8_t> message = BuildRPC(from, to, type, args...);
    engine.Send(reinterpret_cast<const char*>(message.data()));
}

template <class... Args>
void NotifyRPC(CRPC& engine, CJWIdentity* from, CJWIdentity* to, RPCType type, const Args&... args)
{
    if constexpr (sizeof...(Args) > 0)
        CheckCreated(from, to);
    NotifyRPCAt(engine, from != nullptr ? from->GetID() : JWCID::JWNOID,
                to != nullptr ? to->GetID() : JWCID::JWNOID, type, args...);
}
