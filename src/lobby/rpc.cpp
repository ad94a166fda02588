/*
 * Carries remote calls over one socket and keeps the registry that finds an addressee by its
 * identity. Send queues a copy of a message for the writer thread; the reader thread passes each
 * frame through the inbox to its handler before it reads the next. When reading ends, the reader
 * queues an empty buffer that releases the writer. One mutex guards the registry and the id
 * counter, while the handler table is shared by the engines.
 */
#include "lobby/rpc.h"

#include "platform/support/xj_assert.h"
#include "platform/win32/win_time.h"

#include <memory>
#include <mutex>

const JWCID JWCID::JWNOID{0, 0};

namespace {

std::mutex gIdentityMutex; // "CJWIdentity Mutex"
std::unique_ptr<CHashTable<JWCID, CJWIdentity, true>> gRegistry;
JWCID gCurrentID;

// Makes the table on first use. Callers hold gIdentityMutex, as nothing here keeps two threads
// from creating it at once.
CHashTable<JWCID, CJWIdentity, true>& Registry()
{
    if (!gRegistry)
        gRegistry = std::make_unique<CHashTable<JWCID, CJWIdentity, true>>(CJWIdentity::kBuckets);
    return *gRegistry;
}

} // namespace

CHandler* CRPC::_RPCTable[kRpcSlots] = {};

void CheckCreated(const CJWIdentity* from, const CJWIdentity* to)
{
    XJ_ASSERT(from != nullptr && to != nullptr && from->IsCreated() && to->IsCreated());
}

namespace rpc_codec {

// Shifts fix the byte order whatever the host's is: 1000 (0x3E8) is stored as E8 03 00 00.
void PutI32(uint8_t* at, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
    at[2] = uint8_t(v >> 16);
    at[3] = uint8_t(v >> 24);
}

int32_t GetI32(const char* at)
{
    // Read as unsigned bytes, because a signed char such as 0xE8 would sign-extend and spoil the
    // higher bytes.
    const auto* b = reinterpret_cast<const uint8_t*>(at);
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                uint32_t(b[3]) << 24);
}

void PutHeader(std::vector<uint8_t>& out, const JWCID& from, const JWCID& to, int32_t type)
{
    const size_t at = out.size();
    out.resize(at + kRpcHeaderSize);
    // The size stays 0 until the arguments are appended, when BuildRPC overwrites it at offset 0.
    // The addressee lands at offsets 12 and 16 and the procedure at 20, where
    // ProcessAllNotifications reads them.
    const int32_t fields[6] = {0, from.kind, from.number, to.kind, to.number, type};
    for (int i = 0; i < 6; ++i)
        PutI32(out.data() + at + 4 * i, fields[i]);
}

} // namespace rpc_codec

CJWIdentity::~CJWIdentity()
{
    CJWIdentity::Destroy();
}

bool CJWIdentity::Create()
{
    return Create(GetUniqueID());
}

bool CJWIdentity::Create(unsigned kind, unsigned number)
{
    return Create(JWCID{static_cast<int>(kind), static_cast<int>(number)});
}

bool CJWIdentity::Create(JWCID id)
{
    // Must come before the lock: Destroy takes the same non-recursive mutex. It must also precede
    // the new _ID, since the table is keyed by the object's current identity.
    if (IsCreated())
        Destroy();
    std::lock_guard<std::mutex> lock(gIdentityMutex);
    _ID = id;
    Registry().Add(this);
    // Keeps GetUniqueID ahead of numbers chosen by callers: with (5, 10) current, creating (5, 40)
    // makes the next unique identity (5, 41), while creating (6, 40) leaves it at (5, 11).
    if (id.kind == gCurrentID.kind && id.number > gCurrentID.number)
        gCurrentID.number = id.number;
    return true;
}

bool CJWIdentity::Destroy()
{
    std::lock_guard<std::mutex> lock(gIdentityMutex);
    bool removed = false;
    if (IsCreated() && gRegistry)
        removed = gRegistry->Remove(this);
    // Cleared only after the removal, which needs the old key. A second Destroy then finds nothing
    // created and returns false.
    _ID = JWCID::JWNOID;
    return removed;
}

void CJWIdentity::TotalInit(JWCID current)
{
    std::lock_guard<std::mutex> lock(gIdentityMutex);
    Registry().RemoveAll();
    gCurrentID = current;
}

JWCID CJWIdentity::GetUniqueID()
{
    std::lock_guard<std::mutex> lock(gIdentityMutex);
    gCurrentID.number += 1;
    return gCurrentID;
}

JWCID CJWIdentity::CurrentID()
{
    std::lock_guard<std::mutex> lock(gIdentityMutex);
    return gCurrentID;
}

CJWIdentity* CJWIdentity::GetObjectFromID(const JWCID& id)
{
    std::lock_guard<std::mutex> lock(gIdentityMutex);
    return gRegistry ? gRegistry->Find(id) : nullptr;
}

CRPC::CRPC(Bsocket& socket, unsigned maximumFrame, unsigned frameTimeoutMs)
    : _Socket(socket), _Reader(socket, maximumFrame, frameTimeoutMs),
      _ReaderThread(this, "Noname Thread", 0, &CRPC::runReader),
      _WriterThread(this, "Noname Thread", 0, &CRPC::runWriter)
{
}

CRPC::~CRPC()
{
    // Messages never written still belong to the queue; the reader's end marker holds null, which
    // delete[] accepts.
    for (NetworkBuffer& buffer : _Outgoing)
        delete[] buffer.data;
}

bool CRPC::start()
{
    // Set before either thread starts, since both loops test it on entry and would end at once.
    _bRunning = true;
    if (!_ReaderThread.start())
        return false;
    return _WriterThread.start();
}

// The length comes from the message's own size field, and a size below the header's is dropped
// without notice. The caller keeps its buffer; the copy belongs to the queue.
void CRPC::Send(const char* message)
{
    const int size = rpc_codec::GetI32(message);
    XJ_ASSERT(size < kRpcMaxSendSize);
    if (size < kRpcHeaderSize)
        return;
    NetworkBuffer buffer{new char[size], size};
    std::memcpy(buffer.data, message, static_cast<size_t>(size));
    _Outgoing.lock();
    _Outgoing.push_back(buffer);
    _Outgoing.unlock();
    // Raised after the push, so the writer it wakes finds the item in the list.
    _Outgoing.up();
}

namespace {

// True only when this call did the waiting. A thread that never started, was joined before or has
// already finished gives false, though the last is still marked joined.
bool JoinThread(PThread<CRPC>& thread)
{
    if (!thread.isRunning() || thread.isFinished()) {
        if (thread.isRunning())
            thread.markJoined();
        return false;
    }
    while (!thread.isFinished())
        Windows::Sleep(10);
    thread.markJoined();
    return true;
}

} // namespace

bool CRPC::joinNetReader()
{
    return JoinThread(_ReaderThread);
}

bool CRPC::joinNetWriter()
{
    return JoinThread(_WriterThread);
}

bool CRPC::readerStopped() const
{
    return !_ReaderThread.isRunning() || _ReaderThread.isFinished();
}

void* CRPC::runReader(PThread<CRPC>*)
{
    readNet();
    return nullptr;
}

void* CRPC::runWriter(PThread<CRPC>*)
{
    writeNet();
    return nullptr;
}

void CRPC::readNet()
{
    while (_bRunning.load()) {
        NetworkBuffer buffer;
        if (!_Reader.readBuffer(buffer)) {
            _bRunning = false;
            break;
        }
        // Receive copies the bytes into the inbox, so the frame can be freed once the handlers
        // have run.
        Receive(buffer.data, buffer.size);
        ProcessAllNotifications();
        delete[] buffer.data;
    }
    // The writer may be waiting in down with no timeout, where clearing _bRunning would not wake
    // it; the null buffer does.
    _Outgoing.lock();
    _Outgoing.push_back(NetworkBuffer{});
    _Outgoing.unlock();
    _Outgoing.up();
}

void CRPC::writeNet()
{
    while (_bRunning.load()) {
        _Outgoing.down(0);
        _Outgoing.lock();
        if (_Outgoing.empty()) {
            _Outgoing.unlock();
            continue;
        }
        NetworkBuffer item = _Outgoing.front();
        _Outgoing.pop_front();
        // Set under the same lock as the pop, so waitUntilWritten cannot see an empty queue and a
        // clear flag while a message is in hand.
        _bWriting = item.data != nullptr;
        _Outgoing.unlock();
        if (item.data == nullptr)
            break;
        // Written outside the lock, so a Send never waits for the network; this thread alone
        // writes, which keeps the order.
        const int written =
            _Socket.writeWithZeroTerminatedStringLengthInBeginning(item.data, item.size);
        delete[] item.data;
        _bWriting = false;
        // A short or failed write ends the writer; what is still queued is freed by the
        // destructor.
        if (written != item.size)
            break;
    }
}

bool CRPC::waitUntilWritten(unsigned ms)
{
    const Windows::DWORD start = Windows::GetTickCount();
    for (;;) {
        _Outgoing.lock();
        bool left = _bWriting.load();
        for (const NetworkBuffer& item : _Outgoing)
            left = left || item.data != nullptr;
        _Outgoing.unlock();
        if (!left)
            return true;
        // The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32
        // ms.
        if (!_WriterThread.isRunning() || _WriterThread.isFinished() ||
            Windows::GetTickCount() - start >= ms)
            return false;
        Windows::Sleep(1);
    }
}

void CRPC::Receive(const char* data, int size)
{
    if (data == nullptr || size <= 0)
        return;
    _Inbox.emplace_back(data, data + size);
}

void CRPC::ProcessAllNotifications()
{
    while (!_Inbox.empty()) {
        std::vector<char> message = std::move(_Inbox.front());
        _Inbox.pop_front();
        if (message.size() < static_cast<size_t>(kRpcHeaderSize))
            continue;
        const JWCID to{rpc_codec::GetI32(message.data() + 12),
                       rpc_codec::GetI32(message.data() + 16)};
        const int32_t type = rpc_codec::GetI32(message.data() + 20);
        // The number comes from the wire, so it is checked against the table's bounds before it is
        // used as an index.
        if (type < 0 || type >= kRpcSlots || _RPCTable[type] == nullptr)
            continue;
        if (_Observer)
            _Observer(type);
        // A connection speaks for its own object alone: were any registered identity a target,
        // a peer could act as another connection's user by naming that connection's handler.
        CJWIdentity* target = nullptr;
        if (_pOwner != nullptr)
            target = _pOwner->GetID() == to ? _pOwner : nullptr;
        else
            target = CJWIdentity::GetObjectFromID(to);
        if (target == nullptr)
            continue;
        // The cursor points into message, and string arguments are used in place, so a handler's
        // char pointers are valid only during this call. A false result is ignored, which drops a
        // message whose arguments do not fit.
        _RPCTable[type]->Notify(
            target, RPCCursor{message.data() + kRpcHeaderSize, message.data() + message.size()});
    }
}

void CRPC::TotalCleanup()
{
    for (CHandler*& handler : _RPCTable) {
        delete handler;
        // Nulled so that a second cleanup deletes nothing twice.
        handler = nullptr;
    }
}
