/*
 * Carries a game's DirectPlay calls over ENet, with one machine as host and the others as clients
 * connected to it alone. Open sets up the connection; afterwards Receive, or a wait for the host,
 * runs Tick, which turns arriving packets into changes of the player table and entries in the
 * message queue. Receive then takes a fitting entry from that queue. The host gives out ids and
 * server indexes and relays between clients, which mirror what it announces. A player must be in
 * its slot before anything is queued for it or about it.
 */
#include "platform/dplay/direct_play_imp4.h"

#include "engine/text_copy.h"
#include "platform/dplay/dplay_settings.h"
#include "platform/support/logging.h"
#include "platform/support/xj_assert.h"
#include "platform/win32/win_time.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Korva {

using namespace Windows;

namespace {

KORVA_FILE_LOGGER(gLog);

// Marks a client peer that has made its connect request (ENetPeer::data).
char gJoinedMarker;

// Between two looks at the network while waiting for the host.
constexpr DWORD kWaitStepMs = 5;
// Tick serves ENet when more than this has passed since the last time. The 5 ms steps of
// WaitForHost in between reach just the discovery socket.
constexpr DWORD kServiceIntervalMs = 50;
// Close waits this long for the host to confirm a disconnect, in steps of kCloseStepMs.
constexpr DWORD kCloseWaitMs = 3000;
// This makes at most 3000 / 20 = 150 rounds.
constexpr DWORD kCloseStepMs = 20;

// A silent peer is given up only after this long. The game's own lag check lists a player who
// has not been heard from for 1000 timer ticks (15 s, more on a loaded machine, which loses
// ticks) and lets the host drop him 990 ticks later; the transport must not drop him first.
// The limit of resends stays the transport's own.
constexpr enet_uint32 kPeerTimeoutMinimumMs = 120000;
constexpr enet_uint32 kPeerTimeoutMaximumMs = 180000;

// Needed for every new connection, because ENet puts a peer back to its default limits when it
// resets it. The 0 keeps ENet's own resend limit.
void keepSilentPeer(ENetPeer* peer)
{
    enet_peer_timeout(peer, 0, kPeerTimeoutMinimumMs, kPeerTimeoutMaximumMs);
}

// The flags every queued message signals its player's event with.
constexpr MPEventFlags kMessageFlags = 31;

// Server index of a local player that the host refused.
constexpr int32_t kRefusedIndex = -2;

// Null stays null. The copy comes from new[] and belongs to the caller, who passes it to
// PendingMessage::Keep.
char* copyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

// Copies a session text into a 256-byte field; a longer one is cut and reported.
void copyBounded(char (&field)[ENET_STRING_LEN], const char* text)
{
    if (!CopyText(field, text))
        XJ_assert_failed("strlen(text) < ENET_STRING_LEN", __FILE__, __LINE__);
}

// For log lines; "?" stands in for a missing peer or an address that cannot be written out.
std::string peerName(const ENetPeer* peer)
{
    if (peer == nullptr)
        return "?";
    char host[64] = "?";
    enet_address_get_host_ip(&peer->address, host, sizeof host);
    return std::string(host) + ":" + std::to_string(peer->address.port);
}

} // namespace

IDirectPlayImp4::IDirectPlayImp4()
{
    if (enet_initialize() != 0)
        std::fprintf(stderr, "Error initialising Enet\n");
    // All slots start free in rising order, so the first player gets slot 0.
    for (int i = 0; i < ENET_MAX_PLAYERS; ++i)
        mFreeSlots[i] = i;
    mFreeCount = ENET_MAX_PLAYERS;
    mSessionDesc.dwSize = sizeof(DPSESSIONDESC2);
}

// Close destroys the ENet host, which must happen before ENet itself is shut down.
IDirectPlayImp4::~IDirectPlayImp4()
{
    Close();
    enet_deinitialize();
}

HRESULT IDirectPlayImp4::QueryInterface(REFIID, void**)
{
    return DP_OK;
}

ULONG IDirectPlayImp4::AddRef()
{
    return IUnknownImp::AddRef();
}

ULONG IDirectPlayImp4::Release()
{
    return IUnknownImp::Release();
}

// ---- players and slots ----

int IDirectPlayImp4::TakeFreeSlot()
{
    // Callers take -1 as "table full".
    if (mFreeCount == 0)
        return -1;
    // Slots are taken from the front and returned at the back, so a freed slot rests as long as
    // possible: from 0, 1, 2 taking 0 leaves 1, 2, and releasing it gives 1, 2, 0.
    int slot = mFreeSlots[0];
    std::memmove(mFreeSlots, mFreeSlots + 1, sizeof(int32_t) * (mFreeCount - 1));
    --mFreeCount;
    return slot;
}

// Deletes the player and frees the slot, without touching the player count or telling anyone.
// DestroyPlayerInSlot does the full job; CreatePlayer uses this one for a player that was not
// counted yet.
void IDirectPlayImp4::ReleaseSlot(int slot)
{
    delete mPlayers[slot];
    mPlayers[slot] = nullptr;
    if (mFreeCount < ENET_MAX_PLAYERS)
        mFreeSlots[mFreeCount++] = slot;
}

int IDirectPlayImp4::SlotOfId(DPID id) const
{
    // Id 0 marks a local player still waiting for the host's answer, so it must not be found by
    // id.
    if (id == 0)
        return -1;
    for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot)
        if (mPlayers[slot] != nullptr && mPlayers[slot]->mID == id)
            return slot;
    return -1;
}

int IDirectPlayImp4::SlotOfServerIndex(int32_t serverIndex) const
{
    // Negative values are marks such as kRefusedIndex and not places in a table. An index from a
    // packet that turns negative in the cast from unsigned ends here too.
    if (serverIndex < 0)
        return -1;
    for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot)
        if (mPlayers[slot] != nullptr && mPlayers[slot]->ServerIndex == serverIndex)
            return slot;
    return -1;
}

// Slots are reused, so a slot number alone does not identify a player. Together with the id it
// shows whether the same player is still there.
bool IDirectPlayImp4::SlotHolds(int32_t slot, DPID id) const
{
    return slot >= 0 && slot < ENET_MAX_PLAYERS && mPlayers[slot] != nullptr &&
           mPlayers[slot]->mID == id;
}

bool IDirectPlayImp4::IsFull() const
{
    // A maximum of 0 leaves the limit to the slots, as DirectPlay reads it.
    DWORD limit = mSessionDesc.dwMaxPlayers != 0 ? mSessionDesc.dwMaxPlayers : ENET_MAX_PLAYERS;
    return mSessionDesc.dwCurrentPlayers >= limit;
}

// The count also goes into mReplyData, so that replies to searchers show the current number of
// players.
void IDirectPlayImp4::CountPlayer(int delta)
{
    if (delta > 0) {
        // The count stops at 0; one step lower would wrap to 4294967295 and make IsFull true.
        ++mSessionDesc.dwCurrentPlayers;
    } else if (mSessionDesc.dwCurrentPlayers > 0) {
        --mSessionDesc.dwCurrentPlayers;
    }
    mReplyData.currentPlayers = mSessionDesc.dwCurrentPlayers;
}

// Removes a player: notify tells the other machines, announce tells the local players through the
// queue. An empty slot is left alone, so Close can call this for every slot.
void IDirectPlayImp4::DestroyPlayerInSlot(int slot, bool notify, bool announce)
{
    PlayerData* player = mPlayers[slot];
    if (player == nullptr)
        return;
    // A player without a server index is unknown to the other side, so there is nothing to take
    // back.
    if (notify && player->ServerIndex >= 0) {
        std::vector<uint8_t> bytes = wire::encodePlayerDestroy(player->ServerIndex);
        // The host tells every joined client, including one that asked for the removal itself;
        // that client no longer finds the index and ignores the message.
        if (mIsServer) {
            for (ENetPeer* peer : JoinedPeers())
                SendTo(peer, bytes);
        } else if (mOurPeer != nullptr) {
            SendTo(mOurPeer, bytes);
        }
    }
    // Must come before ReleaseSlot, because the message is built from the player's id and names.
    if (announce)
        QueueDestroyed(slot);
    ReleaseSlot(slot);
    CountPlayer(-1);
}

// ---- the message queue ----

void IDirectPlayImp4::Enqueue(PendingMessage* message, int toSlot)
{
    // Appends at the tail, so messages are received in the order they were queued. From here on
    // the message belongs to the queue.
    if (mQueueTail != nullptr)
        mQueueTail->mNext = message;
    else
        mQueueHead = message;
    mQueueTail = message;
    // Wakes whoever waits on the receiver's event. The slot must hold a player; the event itself
    // is optional.
    if (mPlayers[toSlot]->mEvent != nullptr)
        MPSetEvent(mPlayers[toSlot]->mEvent, kMessageFlags);
}

// Stores slot and id of both sides, so that Receive can later tell whether either player has left.
// A negative fromSlot gives sender id 0.
void IDirectPlayImp4::QueueFor(int toSlot, const void* bytes, size_t size, int fromSlot)
{
    PlayerData* receiver = mPlayers[toSlot];
    PlayerData* sender = fromSlot >= 0 ? mPlayers[fromSlot] : nullptr;
    Enqueue(new PendingMessage(bytes, size, fromSlot, sender != nullptr ? sender->mID : 0, toSlot,
                               receiver->mID),
            toSlot);
}

// Tells each local player that has an id about a player just added, including the new one if it is
// local. CountPlayer must have run before, because the message carries the new total.
void IDirectPlayImp4::QueueCreated(int slot)
{
    const PlayerData* player = mPlayers[slot];
    for (int to = 0; to < ENET_MAX_PLAYERS; ++to) {
        const PlayerData* receiver = mPlayers[to];
        if (receiver == nullptr || !receiver->IsLocal || receiver->mID == 0)
            continue;
        // Each message gets its own copies of the names, since it can outlive the player.
        char* shortName = copyText(player->mName.lpszShortNameA);
        char* longName = copyText(player->mName.lpszLongNameA);
        DPMSG_CREATEPLAYERORGROUP message{};
        message.dwType = DPSYS_CREATEPLAYERORGROUP;
        message.dwPlayerType = DPPLAYERTYPE_PLAYER;
        message.dpId = player->mID;
        message.dwCurrentPlayers = mSessionDesc.dwCurrentPlayers;
        message.dpnName.dwSize = sizeof(DPNAME);
        message.dpnName.lpszShortNameA = shortName;
        message.dpnName.lpszLongNameA = longName;
        message.dwFlags = player->mFlags;
        // Sender slot -1 with id 0 marks a system message, for which Receive does not look for a
        // sender.
        auto* pending = new PendingMessage(&message, sizeof message, -1, 0, to, receiver->mID);
        pending->Keep(shortName);
        pending->Keep(longName);
        Enqueue(pending, to);
    }
}

// Works like QueueCreated, but must run while the player is still in its slot. A local player that
// is itself removed gets an entry too, which Receive discards because its receiver is gone.
void IDirectPlayImp4::QueueDestroyed(int slot)
{
    const PlayerData* player = mPlayers[slot];
    for (int to = 0; to < ENET_MAX_PLAYERS; ++to) {
        const PlayerData* receiver = mPlayers[to];
        if (receiver == nullptr || !receiver->IsLocal || receiver->mID == 0)
            continue;
        char* shortName = copyText(player->mName.lpszShortNameA);
        char* longName = copyText(player->mName.lpszLongNameA);
        DPMSG_DESTROYPLAYERORGROUP message{};
        message.dwType = DPSYS_DESTROYPLAYERORGROUP;
        message.dwPlayerType = DPPLAYERTYPE_PLAYER;
        message.dpId = player->mID;
        message.dpnName.dwSize = sizeof(DPNAME);
        message.dpnName.lpszShortNameA = shortName;
        message.dpnName.lpszLongNameA = longName;
        message.dwFlags = player->mFlags;
        auto* pending = new PendingMessage(&message, sizeof message, -1, 0, to, receiver->mID);
        pending->Keep(shortName);
        pending->Keep(longName);
        Enqueue(pending, to);
    }
}

// Reaches local players alone, one message each; they stay in the table after the connection is
// lost so that they can read it.
void IDirectPlayImp4::QueueSessionLost()
{
    for (int to = 0; to < ENET_MAX_PLAYERS; ++to) {
        const PlayerData* receiver = mPlayers[to];
        if (receiver == nullptr || !receiver->IsLocal || receiver->mID == 0)
            continue;
        DPMSG_SESSIONLOST message{DPSYS_SESSIONLOST};
        Enqueue(new PendingMessage(&message, sizeof message, -1, 0, to, receiver->mID), to);
    }
}

// Also frees the message last returned by Receive, so name pointers the game took from it end
// here.
void IDirectPlayImp4::EmptyQueue()
{
    while (mQueueHead != nullptr) {
        PendingMessage* next = mQueueHead->mNext;
        delete mQueueHead;
        mQueueHead = next;
    }
    mQueueTail = nullptr;
    delete mHandedOut;
    mHandedOut = nullptr;
}

// ---- ENet ----

bool IDirectPlayImp4::SendTo(ENetPeer* peer, const std::vector<uint8_t>& bytes)
{
    return SendTo(peer, bytes.data(), bytes.size());
}

// Everything goes out reliably on channel 0, so a peer sees messages in the order they were sent.
// The handshake and the matching of creation answers depend on that.
bool IDirectPlayImp4::SendTo(ENetPeer* peer, const uint8_t* bytes, size_t size)
{
    if (peer == nullptr || mOurHost == nullptr)
        return false;
    ENetPacket* packet = enet_packet_create(bytes, size, ENET_PACKET_FLAG_RELIABLE);
    if (packet == nullptr)
        return false;
    // ENet owns the packet once it is queued. After a failed send a reference count of 0 means it
    // is still ours to destroy.
    if (enet_peer_send(peer, 0, packet) < 0) {
        if (packet->referenceCount == 0)
            enet_packet_destroy(packet);
        return false;
    }
    // Sends at once instead of waiting for the next service round in Tick.
    enet_host_flush(mOurHost);
    return true;
}

// Gives the clients whose connect request was accepted; on a client the list is empty.
std::vector<ENetPeer*> IDirectPlayImp4::JoinedPeers() const
{
    std::vector<ENetPeer*> peers;
    if (mOurHost == nullptr || !mIsServer)
        return peers;
    for (size_t i = 0; i < mOurHost->peerCount; ++i) {
        ENetPeer* peer = &mOurHost->peers[i];
        // The marker counts by its address, its content is not read. A peer that is connected but
        // has not made its request fails this test.
        if (peer->state == ENET_PEER_STATE_CONNECTED && peer->data == &gJoinedMarker)
            peers.push_back(peer);
    }
    return peers;
}

// Tells the joined clients of a new player. The client named by except is left out, because it
// learns of its own player through the creation answer.
void IDirectPlayImp4::AnnouncePlayer(int slot, ENetPeer* except)
{
    const PlayerData* player = mPlayers[slot];
    std::vector<uint8_t> bytes =
        wire::encodePlayerCreate(player->mName.lpszShortNameA, player->mName.lpszLongNameA,
                                 player->mFlags, player->ServerIndex, player->mID);
    // Every client hears of every player, including clients that have none yet: they will.
    for (ENetPeer* peer : JoinedPeers())
        if (peer != except)
            SendTo(peer, bytes);
}

template <class Done>
bool IDirectPlayImp4::WaitForHost(Done done)
{
    // Runs Tick until done() holds, the connection is lost or the time is up. Packets are handled
    // meanwhile, so players can appear or vanish during the wait and callers must look at the
    // table again afterwards.
    const DWORD start = GetTickCount();
    while (!done()) {
        if (mOurPeer == nullptr)
            return false;
        if (GetTickCount() - start >= gHostAnswerTimeoutMs) {
            std::fprintf(stderr, "No answer from the host within %u ms\n", gHostAnswerTimeoutMs);
            return false;
        }
        Tick();
        // The second test saves a sleep when this Tick brought the answer.
        if (!done())
            Sleep(kWaitStepMs);
    }
    return true;
}

void IDirectPlayImp4::Tick()
{
    if (mOurHost != nullptr) {
        const DWORD now = GetTickCount();
        // Open clears mServiced, so a new session is served at the first Tick whatever
        // mLastService says.
        if (!mServiced || now - mLastService > kServiceIntervalMs) {
            mServiced = true;
            mLastService = now;
            ENetEvent event;
            for (;;) {
                if (mOurHost == nullptr)
                    break;
                int result = enet_host_service(mOurHost, &event, 0);
                if (result < 0) {
                    std::fprintf(stderr, "Error %d in enet_host_service()\n", result);
                    break;
                }
                // A result of 0 means no event is left; until then every waiting event is handled
                // in this one call.
                if (result == 0)
                    break;
                HandleEvent(event);
            }
        }
    }
    // Runs on every Tick, outside the interval above, and as a host answers searchers.
    PollEnumerationSocket(mIsServer);
}

void IDirectPlayImp4::HandleEvent(ENetEvent& event)
{
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
        // The handshake is the connect request message; until then a peer may say nothing.
        event.peer->data = nullptr;
        keepSilentPeer(event.peer);
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        if (event.channelID != 0)
            XJ_assert_failed("event.channelID == 0", __FILE__, __LINE__);
        HandlePacket(event.peer, event.packet->data, event.packet->dataLength);
        // The packet is ours after the receive event. Its bytes are gone after this line, so
        // handlers must not keep pointers into them.
        enet_packet_destroy(event.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        HandleDisconnect(event.peer);
        break;
    case ENET_EVENT_TYPE_NONE:
        break;
    }
}

// Logs the reason and nothing more; the connection stays open.
void IDirectPlayImp4::DropPacket(ENetPeer* peer, const char* why)
{
    gLog.error("Dropped a packet from %s: %s", peerName(peer).c_str(), why);
}

// Decodes a packet and passes it on by role. The host takes requests from its clients, a client
// takes answers and news from its host, and a kind that belongs to the other direction is dropped.
void IDirectPlayImp4::HandlePacket(ENetPeer* peer, const uint8_t* bytes, size_t size)
{
    wire::Packet packet;
    wire::Fault fault = wire::decode(bytes, size, packet);
    if (fault == wire::Fault::UnknownKind) {
        std::fprintf(stderr, "Got unknown message in connection callback - handle it\n");
        DropPacket(peer, wire::describe(fault));
        return;
    }
    if (fault != wire::Fault::None) {
        DropPacket(peer, wire::describe(fault));
        return;
    }

    if (mIsServer) {
        // Comes before the marker test, because this message is what earns the marker.
        if (packet.kind == wire::Kind::ConnectRequest) {
            HostConnectRequest(peer);
            return;
        }
        if (peer->data != &gJoinedMarker) {
            DropPacket(peer, "message before the connect request");
            return;
        }
        switch (packet.kind) {
        case wire::Kind::PlayerCreate:
            HostPlayerCreate(peer, packet);
            break;
        case wire::Kind::PlayerDestroy:
            HostPlayerDestroy(peer, packet);
            break;
        case wire::Kind::UserData:
            HostUserData(peer, packet, bytes, size);
            break;
        default:
            DropPacket(peer, "a message only the host sends");
            break;
        }
        return;
    }

    // Once the connection is lost mOurPeer is null, so late packets end here as well.
    if (peer != mOurPeer) {
        DropPacket(peer, "not from our host");
        return;
    }
    switch (packet.kind) {
    case wire::Kind::ConnectionAccepted:
        // Open waits for this flag.
        mConnectionAccepted = true;
        break;
    case wire::Kind::PlayerCreate:
        ClientPlayerCreate(packet);
        break;
    case wire::Kind::CreationAnswer:
        ClientCreationAnswer(packet);
        break;
    case wire::Kind::PlayerDestroy:
        ClientPlayerDestroy(packet);
        break;
    case wire::Kind::UserData:
        ClientUserData(packet);
        break;
    default:
        DropPacket(peer, "a message only clients send");
        break;
    }
}

// Accepts a client and brings it up to date: first the acceptance, then one create message per
// existing player. Later players reach it through AnnouncePlayer.
void IDirectPlayImp4::HostConnectRequest(ENetPeer* peer)
{
    // The disconnect ends the client's wait in Open, since its HandleDisconnect clears mOurPeer.
    if (mSessionDesc.dwFlags & DPSESSION_JOINDISABLED) {
        enet_peer_disconnect(peer, 0);
        return;
    }
    if (peer->data == &gJoinedMarker) {
        DropPacket(peer, "second connect request");
        return;
    }
    peer->data = &gJoinedMarker;
    SendTo(peer, wire::encodeConnectionAccepted());
    for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot) {
        const PlayerData* player = mPlayers[slot];
        if (player == nullptr)
            continue;
        SendTo(peer,
               wire::encodePlayerCreate(player->mName.lpszShortNameA, player->mName.lpszLongNameA,
                                        player->mFlags, player->ServerIndex, player->mID));
    }
}

// Adds a player for a client. The asker gets an answer with index and id, the other clients get a
// create message, and the local players get a queued one.
void IDirectPlayImp4::HostPlayerCreate(ENetPeer* peer, const wire::Packet& packet)
{
    int slot = -1;
    if (!(mSessionDesc.dwFlags & DPSESSION_NEWPLAYERSDISABLED) && !IsFull())
        slot = TakeFreeSlot();
    // A closed session, a full one and a full table all lead to the same refusal, so the asker
    // does not wait until its timeout.
    if (slot < 0) {
        SendTo(peer, wire::encodeCreationAnswer(false, wire::kNoIndex, 0));
        return;
    }
    // CreatePlayer draws from the same counter, so the host's own players and those of clients do
    // not share ids.
    DPID id = mNextPlayerId++;
    // DPPLAYER_SERVERPLAYER is kept for players the host creates itself, so it is masked out of a
    // client's flags. On the host the server index is the slot number.
    mPlayers[slot] =
        new PlayerData(packet.shortName, packet.longName, packet.flags & ~DPPLAYER_SERVERPLAYER, id,
                       nullptr, slot, false, peer);
    SendTo(peer, wire::encodeCreationAnswer(true, slot, id));
    AnnouncePlayer(slot, peer);
    CountPlayer(+1);
    QueueCreated(slot);
}

void IDirectPlayImp4::HostPlayerDestroy(ENetPeer* peer, const wire::Packet& packet)
{
    int slot = SlotOfServerIndex(packet.serverIndex);
    if (slot < 0)
        return; // gone already
    // A client may remove just the players that came in over its own connection.
    if (mPlayers[slot]->IsLocal || mPlayers[slot]->PlayerPeer != peer) {
        DropPacket(peer, "destroys a player of another machine");
        return;
    }
    DestroyPlayerInSlot(slot, true);
}

// Delivers a client's message to local players and relays it to other clients. The sender must be
// a player of the connection the packet came from.
void IDirectPlayImp4::HostUserData(ENetPeer* peer, const wire::Packet& packet, const uint8_t* bytes,
                                   size_t size)
{
    int from = SlotOfServerIndex(static_cast<int32_t>(packet.sender));
    if (from < 0 || mPlayers[from]->IsLocal || mPlayers[from]->PlayerPeer != peer) {
        DropPacket(peer, "sender is not a player of that machine");
        return;
    }
    if (packet.receiver == wire::kToAll) {
        // Each machine gets a broadcast once and spreads it among its own players. Starting with
        // the sender's peer keeps the message from going back: if slots 2 and 3 share a machine
        // and 2 sends, slot 3 finds its peer in the list and is skipped.
        std::vector<ENetPeer*> relayed{peer};
        for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot) {
            PlayerData* player = mPlayers[slot];
            if (player == nullptr)
                continue;
            if (player->IsLocal) {
                QueueFor(slot, packet.data, packet.length, from);
                continue;
            }
            ENetPeer* target = player->PlayerPeer;
            if (target == nullptr ||
                std::find(relayed.begin(), relayed.end(), target) != relayed.end())
                continue;
            relayed.push_back(target);
            // The bytes can go on unchanged, because sender and receiver are server indexes, which
            // mean the same on every machine.
            SendTo(target, bytes, size);
        }
        return;
    }
    int to = SlotOfServerIndex(static_cast<int32_t>(packet.receiver));
    // The receiver may have left while the message was under way.
    if (to < 0)
        return;
    if (mPlayers[to]->IsLocal)
        QueueFor(to, packet.data, packet.length, from);
    else
        SendTo(mPlayers[to]->PlayerPeer, bytes, size);
}

void IDirectPlayImp4::ClientPlayerCreate(const wire::Packet& packet)
{
    if (packet.serverIndex < 0 || packet.playerId == 0) {
        DropPacket(mOurPeer, "player without server index or id");
        return;
    }
    // Index and id must each stay unique in the table, or the lookups would find the wrong player.
    if (SlotOfServerIndex(packet.serverIndex) >= 0 || SlotOfId(packet.playerId) >= 0) {
        DropPacket(mOurPeer, "player already known");
        return;
    }
    int slot = TakeFreeSlot();
    if (slot < 0) {
        DropPacket(mOurPeer, "no free player slot");
        return;
    }
    // The local slot may differ from the server index, which is why packets are resolved through
    // SlotOfServerIndex. There is no peer to store, since a client reaches others through its
    // host.
    mPlayers[slot] = new PlayerData(packet.shortName, packet.longName, packet.flags,
                                    packet.playerId, nullptr, packet.serverIndex, false, nullptr);
    CountPlayer(+1);
    QueueCreated(slot);
}

// Answers carry no request number and are matched by order. If one request timed out,
// mAbandonedAnswers is 1: the first answer to arrive is used up for it, and the next one goes to
// the player now waiting.
void IDirectPlayImp4::ClientCreationAnswer(const wire::Packet& packet)
{
    if (mAbandonedAnswers > 0) {
        // The answer to a request we stopped waiting for: take the player back off the host.
        --mAbandonedAnswers;
        if (packet.accepted)
            SendTo(mOurPeer, wire::encodePlayerDestroy(packet.serverIndex));
        return;
    }
    // A waiting player is a local one whose index is still kNoIndex.
    int waiting = -1;
    for (int slot = 0; slot < ENET_MAX_PLAYERS && waiting < 0; ++slot)
        if (mPlayers[slot] != nullptr && mPlayers[slot]->IsLocal &&
            mPlayers[slot]->ServerIndex == wire::kNoIndex)
            waiting = slot;
    if (waiting < 0) {
        DropPacket(mOurPeer, "creation answer while no player waits");
        return;
    }
    PlayerData* player = mPlayers[waiting];
    if (!packet.accepted) {
        // Any value other than kNoIndex ends the wait in CreatePlayer, and a negative one tells it
        // that the host refused.
        player->ServerIndex = kRefusedIndex;
        return;
    }
    if (SlotOfServerIndex(packet.serverIndex) >= 0 || SlotOfId(packet.playerId) >= 0) {
        DropPacket(mOurPeer, "creation answer names a player already known");
        player->ServerIndex = kRefusedIndex;
        return;
    }
    // Index and id are both set before CreatePlayer looks again, so it does not see one without
    // the other.
    player->ServerIndex = packet.serverIndex;
    player->mID = packet.playerId;
}

// The host has told everyone already, so no notice goes out. An unknown index is normal here: it
// is the echo of a removal this client made itself.
void IDirectPlayImp4::ClientPlayerDestroy(const wire::Packet& packet)
{
    int slot = SlotOfServerIndex(packet.serverIndex);
    if (slot >= 0)
        DestroyPlayerInSlot(slot, false);
}

// Puts data from a remote player into the queues of local ones. A broadcast goes to every local
// player that has an id.
void IDirectPlayImp4::ClientUserData(const wire::Packet& packet)
{
    int from = SlotOfServerIndex(static_cast<int32_t>(packet.sender));
    // A message between two players of this machine is queued by Send directly and does not come
    // through the host.
    if (from < 0 || mPlayers[from]->IsLocal) {
        DropPacket(mOurPeer, "unknown sender");
        return;
    }
    if (packet.receiver == wire::kToAll) {
        for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot)
            if (mPlayers[slot] != nullptr && mPlayers[slot]->IsLocal && mPlayers[slot]->mID != 0)
                QueueFor(slot, packet.data, packet.length, from);
        return;
    }
    int to = SlotOfServerIndex(static_cast<int32_t>(packet.receiver));
    if (to < 0)
        return;
    if (!mPlayers[to]->IsLocal) {
        XJ_assert_failed("receiver->IsLocal", __FILE__, __LINE__);
        return;
    }
    QueueFor(to, packet.data, packet.length, from);
}

// On a client the loss of the host ends the session; on the host the loss of a client removes that
// client's players.
void IDirectPlayImp4::HandleDisconnect(ENetPeer* peer)
{
    if (!mIsServer) {
        if (peer != mOurPeer || mOurPeer == nullptr)
            return;
        // Remote players are removed first and the session loss is queued last, so the game reads
        // the departures before DPSYS_SESSIONLOST. The ENet host object stays until Close.
        mOurPeer = nullptr;
        for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot)
            if (mPlayers[slot] != nullptr && !mPlayers[slot]->IsLocal)
                DestroyPlayerInSlot(slot, false);
        QueueSessionLost();
        return;
    }
    // Without the marker JoinedPeers leaves this peer out while its players' removal is sent
    // around, and a later connection in the same place must make its own request.
    peer->data = nullptr;
    for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot) {
        PlayerData* player = mPlayers[slot];
        if (player != nullptr && !player->IsLocal && player->PlayerPeer == peer) {
            player->PlayerPeer = nullptr;
            DestroyPlayerInSlot(slot, true);
        }
    }
}

// ---- the session ----

void IDirectPlayImp4::CopySessionDesc(const DPSESSIONDESC2& desc)
{
    // Copies the values into the session and the parts a searcher needs into mReplyData. Open
    // fills the name and password of the reply itself.
    mSessionDesc.dwFlags = desc.dwFlags;
    mSessionDesc.guidInstance = desc.guidInstance;
    mSessionDesc.guidApplication = desc.guidApplication;
    mSessionDesc.dwMaxPlayers = desc.dwMaxPlayers;
    mSessionDesc.dwCurrentPlayers = desc.dwCurrentPlayers;
    mSessionDesc.dwUser1 = desc.dwUser1;
    mSessionDesc.dwUser2 = desc.dwUser2;
    mSessionDesc.dwUser3 = desc.dwUser3;
    mSessionDesc.dwUser4 = desc.dwUser4;
    // The two texts are taken as pointers, so the caller's strings must live as long as they are
    // read through mSessionDesc.
    mSessionDesc.lpszSessionNameA = desc.lpszSessionNameA;
    mSessionDesc.lpszPasswordA = desc.lpszPasswordA;

    mReplyData.flags = desc.dwFlags;
    mReplyData.user[0] = desc.dwUser1;
    mReplyData.user[1] = desc.dwUser2;
    mReplyData.user[2] = desc.dwUser3;
    mReplyData.user[3] = desc.dwUser4;
    mReplyData.maxPlayers = desc.dwMaxPlayers;
    mReplyData.currentPlayers = desc.dwCurrentPlayers;
}

HRESULT IDirectPlayImp4::SetSessionDesc(LPDPSESSIONDESC2 desc, DWORD)
{
    if (desc == nullptr)
        return DPERR_EMULATION_FAILED;
    CopySessionDesc(*desc);
    return DP_OK;
}

// Creates a session as host, or joins one at the address in guidInstance. Joining blocks, first
// for the ENet connection and then for the host's acceptance of the connect request.
HRESULT IDirectPlayImp4::Open(LPDPSESSIONDESC2 desc, DWORD flags)
{
    if (desc == nullptr)
        return DPERR_EMULATION_FAILED;
    // The old ENet host would otherwise be leaked and keep its port bound.
    if (mOurHost != nullptr)
        Close();
    if (desc->dwFlags & DPSESSION_MIGRATEHOST)
        XJ_assert_failed("!(desc->dwFlags & DPSESSION_MIGRATEHOST)", __FILE__, __LINE__);
    CopySessionDesc(*desc);

    if (flags & DPOPEN_CREATE) {
        if (!(flags & DPOPEN_RETURNSTATUS))
            XJ_assert_failed("flags & DPOPEN_RETURNSTATUS", __FILE__, __LINE__);
        // Copied before EndDiscovery, because texts handed out by EnumSessions point into the list
        // that it frees.
        copyBounded(mReplyData.name, desc->lpszSessionNameA);
        copyBounded(mReplyData.password, desc->lpszPasswordA);
        EmptyQueue();
        EndDiscovery();

        ENetAddress address;
        address.host = ENET_HOST_ANY;
        address.port = gServerPort;
        // A typed host name chooses the local address to bind; without one the session listens on
        // all interfaces.
        if (mUseGivenAddress && mHostString[0] != '\0' &&
            enet_address_set_host(&address, mHostString) != 0) {
            std::fprintf(stderr, "Error creating Enet host\n");
            return DPERR_EMULATION_FAILED;
        }
        // InitializeConnection has checked the digits and the range 1 to 65535, so the cast loses
        // nothing.
        if (mPortGiven)
            address.port = static_cast<enet_uint16>(std::atoi(mPortString));
        // One peer per possible player, one channel and no bandwidth limits.
        mOurHost = enet_host_create(&address, ENET_MAX_PLAYERS, 1, 0, 0);
        if (mOurHost == nullptr) {
            std::fprintf(stderr, "Error creating Enet host\n");
            return DPERR_EMULATION_FAILED;
        }
        mReplyData.address = address.host;
        // Searchers get this port in the reply and bring it back in guidInstance.Data2 when they
        // join.
        mReplyData.port = mOurHost->address.port;
        // Requests are sent to this port, so the host listens here and not on gEnumerationPort. If
        // it fails the session still runs but does not answer searchers.
        if (!OpenEnumerationSocket(gEnumerationTargetPort))
            std::fprintf(stderr, "Failed to create server enumeration socket\n");
        mIsServer = true;
        mServiced = false;
        return DP_OK;
    }

    if (!(flags & DPOPEN_JOIN))
        XJ_assert_failed("flags & DPOPEN_JOIN", __FILE__, __LINE__);
    EmptyQueue();
    EndDiscovery();
    mIsServer = false;
    mServiced = false;
    // Left over from an earlier session, this flag would end the wait below before the new host
    // has answered.
    mConnectionAccepted = false;
    mAbandonedAnswers = 0;
    // Without an address ENet makes a client host; one peer is enough for the connection to the
    // session's host.
    mOurHost = enet_host_create(nullptr, 1, 1, 0, 0);
    if (mOurHost == nullptr) {
        std::fprintf(stderr, "Error creating Enet client\n");
        return DPERR_EMULATION_FAILED;
    }
    ENetAddress address;
    // The address is in network byte order, as HandOutSessions stored it and as ENet expects it,
    // while the port is an ordinary number.
    address.host = desc->guidInstance.Data1;
    address.port = desc->guidInstance.Data2;
    mOurPeer = enet_host_connect(mOurHost, &address, 1, 0);
    if (mOurPeer == nullptr) {
        std::fprintf(stderr, "Connection to server failed in Enet\n");
        return DPERR_EMULATION_FAILED;
    }
    keepSilentPeer(mOurPeer);
    ENetEvent event;
    // Waits up to 5 seconds; 0 means that time ran out and a negative result is an error.
    int result = enet_host_service(mOurHost, &event, 5000);
    if (result <= 0) {
        // A reset drops the connection without telling the other side. The ENet host stays in
        // mOurHost until the next Open or Close destroys it.
        enet_peer_reset(mOurPeer);
        mOurPeer = nullptr;
        std::fprintf(stderr, "Connection to server failed in Enet () - %d\n", result);
        return DPERR_EMULATION_FAILED;
    }
    if (event.type != ENET_EVENT_TYPE_CONNECT) {
        if (event.type == ENET_EVENT_TYPE_RECEIVE)
            enet_packet_destroy(event.packet);
        enet_peer_reset(mOurPeer);
        mOurPeer = nullptr;
        std::fprintf(stderr, "Connection to server failed in Enet () - unexpected event came: %d\n",
                     static_cast<int>(event.type));
        return DPERR_EMULATION_FAILED;
    }
    // An ENet connection alone does not count as joined: the host drops other messages until it
    // has this request.
    SendTo(mOurPeer, wire::encodeConnectRequest());
    if (WaitForHost([this] { return mConnectionAccepted; }))
        return DP_OK;
    if (mOurPeer != nullptr) {
        // The host is there but silent: give the connection up.
        enet_peer_reset(mOurPeer);
        mOurPeer = nullptr;
    }
    return DPERR_EMULATION_FAILED;
}

// The host adds its player at once. A client asks its host and blocks until the answer, a lost
// connection or the timeout.
HRESULT IDirectPlayImp4::CreatePlayer(LPDPID id, LPDPNAME name, HANDLE event, LPVOID data,
                                      DWORD dataSize, DWORD flags)
{
    if (data != nullptr)
        XJ_assert_failed("data == nullptr", __FILE__, __LINE__);
    if (dataSize != 0)
        XJ_assert_failed("dataSize == 0", __FILE__, __LINE__);
    if (flags != 0)
        XJ_assert_failed("flags == 0", __FILE__, __LINE__);
    if (id == nullptr || mOurHost == nullptr)
        return DPERR_EMULATION_FAILED;
    // The host applies the limits of HostPlayerCreate to itself; a client leaves that decision to
    // its host.
    if (mIsServer && ((mSessionDesc.dwFlags & DPSESSION_NEWPLAYERSDISABLED) || IsFull()))
        return DPERR_EMULATION_FAILED;
    if (!mIsServer && mOurPeer == nullptr)
        return DPERR_EMULATION_FAILED;
    int slot = TakeFreeSlot();
    if (slot < 0)
        return DPERR_EMULATION_FAILED;

    const char* shortName = name != nullptr ? name->lpszShortNameA : nullptr;
    const char* longName = name != nullptr ? name->lpszLongNameA : nullptr;
    MPEventID playerEvent = static_cast<MPEventID>(event);
    if (mIsServer) {
        DPID newId = mNextPlayerId++;
        mPlayers[slot] = new PlayerData(shortName, longName, flags | DPPLAYER_SERVERPLAYER, newId,
                                        playerEvent, slot, true, nullptr);
        // No client owns this player, so none is left out.
        AnnouncePlayer(slot, nullptr);
        CountPlayer(+1);
        QueueCreated(slot);
        *id = newId;
        return DP_OK;
    }

    // The player goes into its slot before the request is sent, so that ClientCreationAnswer can
    // find it. Until the answer comes, id 0 keeps it out of EnumPlayers and the message queue.
    PlayerData* player =
        new PlayerData(shortName, longName, flags, 0, playerEvent, wire::kNoIndex, true, nullptr);
    mPlayers[slot] = player;
    SendTo(mOurPeer, wire::encodePlayerCreate(shortName, longName, flags, wire::kNoIndex, 0));
    // The pointer is compared first, because the player may be deleted during the wait.
    bool answered = WaitForHost([this, slot, player] {
        return mPlayers[slot] != player || player->ServerIndex != wire::kNoIndex;
    });
    if (mPlayers[slot] != player)
        return DPERR_EMULATION_FAILED; // the host took it away meanwhile
    // An answer may still come and must not be given to the next waiting player. With the
    // connection gone none will come, so nothing is counted.
    if (!answered && mOurPeer != nullptr)
        ++mAbandonedAnswers;
    if (!answered || player->ServerIndex < 0) {
        // The player was neither counted nor announced, so freeing the slot undoes everything.
        ReleaseSlot(slot);
        return DPERR_EMULATION_FAILED;
    }
    CountPlayer(+1);
    QueueCreated(slot);
    *id = player->mID;
    return DP_OK;
}

HRESULT IDirectPlayImp4::DestroyPlayer(DPID player)
{
    int slot = SlotOfId(player);
    if (slot < 0)
        return DPERR_EMULATION_FAILED;
    // A client speaks only for its own players; the host would refuse anything else.
    if (!mIsServer && !mPlayers[slot]->IsLocal)
        return DPERR_EMULATION_FAILED;
    // The player is gone here at once; the host's notice that follows finds no such index and is
    // ignored.
    DestroyPlayerInSlot(slot, true);
    return DP_OK;
}

HRESULT IDirectPlayImp4::EnumPlayers(LPGUID instance, LPDPENUMPLAYERSCALLBACK2 callback,
                                     LPVOID context, DWORD flags)
{
    if (instance != nullptr)
        XJ_assert_failed("instance == nullptr", __FILE__, __LINE__);
    if (flags & DPENUMPLAYERS_SESSION)
        XJ_assert_failed("!(flags & DPENUMPLAYERS_SESSION)", __FILE__, __LINE__);
    if (callback == nullptr)
        return DP_OK;
    for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot) {
        const PlayerData* player = mPlayers[slot];
        // Leaves out empty slots and a player still waiting for the host. Without the local or
        // remote flag both groups are listed.
        if (player == nullptr || player->mID == 0)
            continue;
        if ((flags & DPENUMPLAYERS_REMOTE) && player->IsLocal)
            continue;
        if ((flags & DPENUMPLAYERS_LOCAL) && !player->IsLocal)
            continue;
        callback(player->mID, DPPLAYERTYPE_PLAYER, &player->mName, player->mFlags, context);
    }
    return DP_OK;
}

// Queues for local receivers and sends to remote ones. An unknown sender or receiver yields DP_OK
// with nothing sent, so the result does not prove delivery.
HRESULT IDirectPlayImp4::Send(DPID from, DPID to, DWORD flags, LPVOID data, DWORD dataSize)
{
    if (!(flags & DPSEND_GUARANTEED))
        XJ_assert_failed("flags & DPSEND_GUARANTEED", __FILE__, __LINE__);
    if (dataSize > BIG_ENOUGH || (data == nullptr && dataSize > 0)) {
        gLog.error("Refused to send a message of %u bytes", dataSize);
        return DPERR_EMULATION_FAILED;
    }
    // Only a player of this machine sends from it.
    int fromSlot = SlotOfId(from);
    if (fromSlot < 0 || !mPlayers[fromSlot]->IsLocal)
        return DP_OK;
    // Packets name players by server index, since slots differ between machines.
    const uint32_t senderIndex = static_cast<uint32_t>(mPlayers[fromSlot]->ServerIndex);

    // The host sends one addressed packet per remote player. A client sends a single kToAll packet
    // however many are remote: with two other local players and five remote ones it queues two
    // messages and sends one packet.
    if (to == DPID_ALLPLAYERS) {
        bool toHost = false;
        for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot) {
            PlayerData* player = mPlayers[slot];
            // The sender does not get its own broadcast.
            if (player == nullptr || slot == fromSlot || player->mID == 0)
                continue;
            if (player->IsLocal) {
                QueueFor(slot, data, dataSize, fromSlot);
            } else if (mIsServer) {
                SendTo(player->PlayerPeer,
                       wire::encodeUserData(senderIndex, static_cast<uint32_t>(player->ServerIndex),
                                            data, dataSize));
            } else {
                toHost = true;
            }
        }
        // Local players already have the message at this point, even if the call fails because the
        // host is gone.
        if (toHost) {
            if (mOurPeer == nullptr)
                return DPERR_EMULATION_FAILED;
            SendTo(mOurPeer, wire::encodeUserData(senderIndex, wire::kToAll, data, dataSize));
        }
        return DP_OK;
    }

    int toSlot = SlotOfId(to);
    if (toSlot < 0)
        return DP_OK;
    PlayerData* receiver = mPlayers[toSlot];
    if (receiver->IsLocal) {
        QueueFor(toSlot, data, dataSize, fromSlot);
        return DP_OK;
    }
    std::vector<uint8_t> bytes = wire::encodeUserData(
        senderIndex, static_cast<uint32_t>(receiver->ServerIndex), data, dataSize);
    if (mIsServer) {
        SendTo(receiver->PlayerPeer, bytes);
        return DP_OK;
    }
    if (mOurPeer == nullptr)
        return DPERR_EMULATION_FAILED;
    SendTo(mOurPeer, bytes);
    return DP_OK;
}

// Returns the first queued message that fits the filter, and on the way removes entries whose
// sender or receiver has left.
HRESULT IDirectPlayImp4::Receive(LPDPID from, LPDPID to, DWORD flags, LPVOID data, LPDWORD dataSize)
{
    if (dataSize == nullptr)
        return DPERR_EMULATION_FAILED;
    // Runs first, so that a packet arriving now can be returned by this same call.
    Tick();
    // The message from the previous call is kept until here, because the game may still use the
    // name pointers inside it.
    delete mHandedOut;
    mHandedOut = nullptr;

    PendingMessage* previous = nullptr;
    PendingMessage* message = mQueueHead;
    while (message != nullptr) {
        // If id 5 leaves slot 2 and id 9 moves in, an entry for slot 2 with id 5 no longer matches
        // and is removed. System messages have no sender to test.
        bool senderGone =
            message->mFromSlot != -1 && !SlotHolds(message->mFromSlot, message->mFromId);
        if (senderGone || !SlotHolds(message->mToSlot, message->mToId)) {
            PendingMessage* next = message->mNext;
            (previous != nullptr ? previous->mNext : mQueueHead) = next;
            // If the last entry goes, the tail moves back to its predecessor, or to null when the
            // queue is now empty.
            if (mQueueTail == message)
                mQueueTail = previous;
            delete message;
            message = next;
            continue;
        }
        // DPRECEIVE_ALL ignores both filters. Otherwise each filter that is set must match the id
        // the caller passed in, and with none set the first entry fits.
        if (flags & DPRECEIVE_ALL)
            break;
        bool fromMatches =
            !(flags & DPRECEIVE_FROMPLAYER) || (from != nullptr && *from == message->mFromId);
        bool toMatches = !(flags & DPRECEIVE_TOPLAYER) || (to != nullptr && *to == message->mToId);
        if (fromMatches && toMatches)
            break;
        previous = message;
        message = message->mNext;
    }
    if (message == nullptr)
        return DPERR_NOMESSAGES;
    const DWORD size = static_cast<DWORD>(message->GetSize());
    // The needed size is reported and the message stays queued, so the caller can come back with a
    // larger buffer.
    if (data == nullptr || *dataSize < size) {
        *dataSize = size;
        return DPERR_BUFFERTOOSMALL;
    }
    // A peek copies the message and leaves it in the queue for the next call.
    if (!(flags & DPRECEIVE_PEEK)) {
        (previous != nullptr ? previous->mNext : mQueueHead) = message->mNext;
        if (mQueueTail == message)
            mQueueTail = previous;
        message->mNext = nullptr;
        // The bytes copied below can contain pointers to names this message owns, so it must
        // outlive this call.
        mHandedOut = message;
    }
    if (from != nullptr)
        *from = message->mFromId;
    if (to != nullptr)
        *to = message->mToId;
    *dataSize = size;
    if (size > 0)
        std::memcpy(data, message->GetData(), size);
    return DP_OK;
}

// Ends the session and can be called when none is open. The queue is emptied first and the players
// go without announcement, so nothing new is queued.
HRESULT IDirectPlayImp4::Close()
{
    EmptyQueue();
    EndDiscovery();
    for (int slot = 0; slot < ENET_MAX_PLAYERS; ++slot)
        DestroyPlayerInSlot(slot, false, false);
    // A client says goodbye and serves ENet until the host confirms or about 3 seconds have
    // passed. An event that comes early uses up a whole step, so the real wait can be shorter.
    if (mOurHost != nullptr && !mIsServer && mOurPeer != nullptr) {
        enet_peer_disconnect(mOurPeer, 0);
        bool disconnected = false;
        ENetEvent event;
        for (DWORD waited = 0; waited < kCloseWaitMs && !disconnected; waited += kCloseStepMs) {
            int result = enet_host_service(mOurHost, &event, kCloseStepMs);
            if (result < 0)
                break;
            if (result == 0)
                continue;
            // Data that still arrives has no reader any more, but its packet must be released.
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
            else if (event.type == ENET_EVENT_TYPE_DISCONNECT)
                disconnected = true;
        }
        // Without confirmation the peer is dropped on this side alone.
        if (!disconnected)
            enet_peer_reset(mOurPeer);
    }
    // Peers live inside the ENet host, so the pointer must not remain once that is destroyed.
    mOurPeer = nullptr;
    if (mOurHost != nullptr) {
        enet_host_destroy(mOurHost);
        mOurHost = nullptr;
    }
    mConnectionAccepted = false;
    mAbandonedAnswers = 0;
    return DP_OK;
}

// ---- stubs: succeed and write nothing ----

HRESULT IDirectPlayImp4::AddPlayerToGroup(DPID, DPID)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::CreateGroup(LPDPID, LPDPNAME, LPVOID, DWORD, DWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::DeletePlayerFromGroup(DPID, DPID)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::DestroyGroup(DPID)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::EnumGroupPlayers(DPID, LPGUID, LPDPENUMPLAYERSCALLBACK2, LPVOID, DWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::EnumGroups(LPGUID, LPDPENUMPLAYERSCALLBACK2, LPVOID, DWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::GetCaps(LPDPCAPS, DWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::GetGroupData(DPID, LPVOID, LPDWORD, DWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::GetGroupName(DPID, LPVOID, LPDWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::GetMessageCount(DPID, LPDWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::GetPlayerAddress(DPID, LPVOID, LPDWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::GetPlayerCaps(DPID, LPDPCAPS, DWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::GetPlayerData(DPID, LPVOID, LPDWORD, DWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::GetPlayerName(DPID, LPVOID, LPDWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::GetSessionDesc(LPVOID, LPDWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::Initialize(LPGUID)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::SetGroupData(DPID, LPVOID, DWORD, DWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::SetGroupName(DPID, LPDPNAME, DWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::SetPlayerData(DPID, LPVOID, DWORD, DWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::SetPlayerName(DPID, LPDPNAME, DWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::AddGroupToGroup(DPID, DPID)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::CreateGroupInGroup(DPID, LPDPID, LPDPNAME, LPVOID, DWORD, DWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::DeleteGroupFromGroup(DPID, DPID)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::EnumGroupsInGroup(DPID, LPGUID, LPDPENUMPLAYERSCALLBACK2, LPVOID, DWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::GetGroupConnectionSettings(DWORD, DPID, LPVOID, LPDWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::SecureOpen(LPCDPSESSIONDESC2, DWORD, LPCDPSECURITYDESC, LPCDPCREDENTIALS)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::SendChatMessage(DPID, DPID, DWORD, LPDPCHAT)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::SetGroupConnectionSettings(DWORD, DPID, LPDPLCONNECTION)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::StartSession(DWORD, DPID)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::GetGroupFlags(DPID, LPDWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::GetGroupParent(DPID, LPDPID)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::GetPlayerAccount(DPID, DWORD, LPVOID, LPDWORD)
{
    return DP_OK;
}
// Unlike its neighbours this one does real work: it reports the flags stored at creation, where
// DPPLAYER_SERVERPLAYER marks the host's own players. An unknown id or a null pointer is an error.
HRESULT IDirectPlayImp4::GetPlayerFlags(DPID player, LPDWORD flags)
{
    const int slot = SlotOfId(player);
    if (slot < 0 || flags == nullptr)
        return DPERR_EMULATION_FAILED;
    *flags = mPlayers[slot]->mFlags;
    return DP_OK;
}
HRESULT IDirectPlayImp4::GetGroupOwner(DPID, LPDPID)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::SetGroupOwner(DPID, DPID)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::SendEx(DPID, DPID, DWORD, LPVOID, DWORD, DWORD, DWORD, LPVOID, LPDWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::GetMessageQueue(DPID, DPID, DWORD, LPDWORD, LPDWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::CancelMessage(DWORD, DWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayImp4::CancelPriority(DWORD, DWORD, DWORD)
{
    return DP_OK;
}

} // namespace Korva
