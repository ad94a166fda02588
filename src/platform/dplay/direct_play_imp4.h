/*
 * Lets a game written for the DirectPlay 4 interface play over ENet. Incoming events run from
 * HandleEvent to HandlePacket and on to the Host or Client handlers, depending on the role; these
 * update the player slots and the message queue, which the game drains through Receive. Session
 * discovery runs beside this on its own socket, since a searching machine has no ENet connection
 * yet. A client normally goes through EnumSessions or InitializeConnection, then Open, then
 * CreatePlayer. The slots, queue and discovery state are plain members with no lock beside them,
 * so calls from a second thread would race.
 */
#pragma once

#include "platform/dplay/dplay.h"
#include "platform/dplay/enet_wire.h"
#include "platform/dplay/enumerated_session.h"
#include "platform/dplay/pending_message.h"
#include "platform/dplay/player_data.h"
#include "platform/support/iunknown_imp.h"

#include <enet/enet.h>
#include <vector>

namespace Korva {

// A DirectPlay 4 session over ENet. It is a star: every client holds one ENet connection to
// the host, and the host relays between clients. The host gives every player its id, so ids
// agree on all machines; it checks that a client speaks only for its own players.
//
// Driven from one thread: the game calls Receive and Tick from its main loop.
class IDirectPlayImp4 : public Windows::IDirectPlay4, public IUnknownImp {
public:
    IDirectPlayImp4();
    // Closes the session and shuts ENet down.
    ~IDirectPlayImp4() override;

    // These three are overridden here because a sibling base class can't implement the pure
    // virtual methods of an interface: deriving from IUnknownImp alone would leave this class
    // abstract.
    Windows::HRESULT QueryInterface(Windows::REFIID iid, void** out) override;
    Windows::ULONG AddRef() override;
    Windows::ULONG Release() override;

    // IDirectPlay2
    Windows::HRESULT AddPlayerToGroup(Windows::DPID group, Windows::DPID player) override;
    // This also ends the life of the message last handed out by Receive, so the game must be done
    // with that data first.
    Windows::HRESULT Close() override;
    Windows::HRESULT CreateGroup(Windows::LPDPID group, Windows::LPDPNAME name,
                                 Windows::LPVOID data, Windows::DWORD dataSize,
                                 Windows::DWORD flags) override;
    // On a client the id comes from the host, so the call depends on a round trip and may give up
    // waiting. The host's answer can still arrive afterwards, and mAbandonedAnswers keeps it from
    // being taken for the answer to a later request.
    Windows::HRESULT CreatePlayer(Windows::LPDPID player, Windows::LPDPNAME name,
                                  Windows::HANDLE event, Windows::LPVOID data,
                                  Windows::DWORD dataSize, Windows::DWORD flags) override;
    Windows::HRESULT DeletePlayerFromGroup(Windows::DPID group, Windows::DPID player) override;
    Windows::HRESULT DestroyGroup(Windows::DPID group) override;
    Windows::HRESULT DestroyPlayer(Windows::DPID player) override;
    Windows::HRESULT EnumGroupPlayers(Windows::DPID group, Windows::LPGUID instance,
                                      Windows::LPDPENUMPLAYERSCALLBACK2 callback,
                                      Windows::LPVOID context, Windows::DWORD flags) override;
    Windows::HRESULT EnumGroups(Windows::LPGUID instance,
                                Windows::LPDPENUMPLAYERSCALLBACK2 callback, Windows::LPVOID context,
                                Windows::DWORD flags) override;
    Windows::HRESULT EnumPlayers(Windows::LPGUID instance,
                                 Windows::LPDPENUMPLAYERSCALLBACK2 callback,
                                 Windows::LPVOID context, Windows::DWORD flags) override;
    Windows::HRESULT EnumSessions(Windows::LPDPSESSIONDESC2 desc, Windows::DWORD timeout,
                                  Windows::LPDPENUMSESSIONSCALLBACK2 callback,
                                  Windows::LPVOID context, Windows::DWORD flags) override;
    Windows::HRESULT GetCaps(Windows::LPDPCAPS caps, Windows::DWORD flags) override;
    Windows::HRESULT GetGroupData(Windows::DPID group, Windows::LPVOID data,
                                  Windows::LPDWORD dataSize, Windows::DWORD flags) override;
    Windows::HRESULT GetGroupName(Windows::DPID group, Windows::LPVOID data,
                                  Windows::LPDWORD dataSize) override;
    Windows::HRESULT GetMessageCount(Windows::DPID player, Windows::LPDWORD count) override;
    Windows::HRESULT GetPlayerAddress(Windows::DPID player, Windows::LPVOID data,
                                      Windows::LPDWORD dataSize) override;
    Windows::HRESULT GetPlayerCaps(Windows::DPID player, Windows::LPDPCAPS caps,
                                   Windows::DWORD flags) override;
    Windows::HRESULT GetPlayerData(Windows::DPID player, Windows::LPVOID data,
                                   Windows::LPDWORD dataSize, Windows::DWORD flags) override;
    Windows::HRESULT GetPlayerName(Windows::DPID player, Windows::LPVOID data,
                                   Windows::LPDWORD dataSize) override;
    Windows::HRESULT GetSessionDesc(Windows::LPVOID data, Windows::LPDWORD dataSize) override;
    Windows::HRESULT Initialize(Windows::LPGUID guid) override;
    // The flags say whether to create a session or join one, and so decide the role that mIsServer
    // keeps. An address given to InitializeConnection has to be set before this call to have an
    // effect on it.
    Windows::HRESULT Open(Windows::LPDPSESSIONDESC2 desc, Windows::DWORD flags) override;
    // The ids are passed by pointer because they work both ways: the flags can make them filters
    // on input, and on return they name the sender and receiver of the message.
    Windows::HRESULT Receive(Windows::LPDPID from, Windows::LPDPID to, Windows::DWORD flags,
                             Windows::LPVOID data, Windows::LPDWORD dataSize) override;
    Windows::HRESULT Send(Windows::DPID from, Windows::DPID to, Windows::DWORD flags,
                          Windows::LPVOID data, Windows::DWORD dataSize) override;
    Windows::HRESULT SetGroupData(Windows::DPID group, Windows::LPVOID data,
                                  Windows::DWORD dataSize, Windows::DWORD flags) override;
    Windows::HRESULT SetGroupName(Windows::DPID group, Windows::LPDPNAME name,
                                  Windows::DWORD flags) override;
    Windows::HRESULT SetPlayerData(Windows::DPID player, Windows::LPVOID data,
                                   Windows::DWORD dataSize, Windows::DWORD flags) override;
    Windows::HRESULT SetPlayerName(Windows::DPID player, Windows::LPDPNAME name,
                                   Windows::DWORD flags) override;
    Windows::HRESULT SetSessionDesc(Windows::LPDPSESSIONDESC2 desc, Windows::DWORD flags) override;

    // IDirectPlay3
    Windows::HRESULT AddGroupToGroup(Windows::DPID parent, Windows::DPID group) override;
    Windows::HRESULT CreateGroupInGroup(Windows::DPID parent, Windows::LPDPID group,
                                        Windows::LPDPNAME name, Windows::LPVOID data,
                                        Windows::DWORD dataSize, Windows::DWORD flags) override;
    Windows::HRESULT DeleteGroupFromGroup(Windows::DPID parent, Windows::DPID group) override;
    Windows::HRESULT EnumConnections(Windows::LPCGUID application,
                                     Windows::LPDPENUMCONNECTIONSCALLBACK callback,
                                     Windows::LPVOID context, Windows::DWORD flags) override;
    Windows::HRESULT EnumGroupsInGroup(Windows::DPID group, Windows::LPGUID instance,
                                       Windows::LPDPENUMPLAYERSCALLBACK2 callback,
                                       Windows::LPVOID context, Windows::DWORD flags) override;
    Windows::HRESULT GetGroupConnectionSettings(Windows::DWORD flags, Windows::DPID group,
                                                Windows::LPVOID data,
                                                Windows::LPDWORD dataSize) override;
    // The connection is an untyped pointer with no length, so the text in it must be terminated.
    // The lobby's CreateCompoundAddress produces such a buffer: bare address text at its start,
    // without the tagged chunks of a native compound address.
    Windows::HRESULT InitializeConnection(Windows::LPVOID connection,
                                          Windows::DWORD flags) override;
    Windows::HRESULT SecureOpen(Windows::LPCDPSESSIONDESC2 desc, Windows::DWORD flags,
                                Windows::LPCDPSECURITYDESC security,
                                Windows::LPCDPCREDENTIALS credentials) override;
    Windows::HRESULT SendChatMessage(Windows::DPID from, Windows::DPID to, Windows::DWORD flags,
                                     Windows::LPDPCHAT chat) override;
    Windows::HRESULT SetGroupConnectionSettings(Windows::DWORD flags, Windows::DPID group,
                                                Windows::LPDPLCONNECTION connection) override;
    Windows::HRESULT StartSession(Windows::DWORD flags, Windows::DPID group) override;
    Windows::HRESULT GetGroupFlags(Windows::DPID group, Windows::LPDWORD flags) override;
    Windows::HRESULT GetGroupParent(Windows::DPID group, Windows::LPDPID parent) override;
    Windows::HRESULT GetPlayerAccount(Windows::DPID player, Windows::DWORD flags,
                                      Windows::LPVOID data, Windows::LPDWORD dataSize) override;
    Windows::HRESULT GetPlayerFlags(Windows::DPID player, Windows::LPDWORD flags) override;

    // IDirectPlay4
    Windows::HRESULT GetGroupOwner(Windows::DPID group, Windows::LPDPID owner) override;
    Windows::HRESULT SetGroupOwner(Windows::DPID group, Windows::DPID owner) override;
    Windows::HRESULT SendEx(Windows::DPID from, Windows::DPID to, Windows::DWORD flags,
                            Windows::LPVOID data, Windows::DWORD dataSize, Windows::DWORD priority,
                            Windows::DWORD timeout, Windows::LPVOID context,
                            Windows::LPDWORD messageId) override;
    Windows::HRESULT GetMessageQueue(Windows::DPID from, Windows::DPID to, Windows::DWORD flags,
                                     Windows::LPDWORD messages, Windows::LPDWORD bytes) override;
    Windows::HRESULT CancelMessage(Windows::DWORD messageId, Windows::DWORD flags) override;
    Windows::HRESULT CancelPriority(Windows::DWORD minPriority, Windows::DWORD maxPriority,
                                    Windows::DWORD flags) override;

    // The network pump: services ENet at most every 50 ms and polls the discovery socket. Any
    // number of calls is fine.
    void Tick();

private:
    // Players and slots.
    int TakeFreeSlot();
    // Counterpart of TakeFreeSlot. A slot must be released once per use: entered twice in the free
    // list, it would later be given to two players.
    void ReleaseSlot(int slot);
    // Slots are positions in this machine's mPlayers, while ids are agreed across machines.
    // Convert an id here before indexing, and don't use it as an index itself.
    int SlotOfId(Windows::DPID id) const;
    int SlotOfServerIndex(int32_t serverIndex) const;
    // Slot and id are checked together because slots are reused and ids are not. If slot 3 held
    // player 5 and now holds player 9, the pair 3 and 5 no longer matches, though the slot is
    // occupied.
    bool SlotHolds(int32_t slot, Windows::DPID id) const;
    bool IsFull() const;
    void CountPlayer(int delta);
    // `notify` must be spelled out by each caller, but `announce` is on by default, so a caller
    // that wants no announcement has to pass false.
    void DestroyPlayerInSlot(int slot, bool notify, bool announce = true);

    // The message queue.
    void QueueFor(int toSlot, const void* bytes, size_t size, int fromSlot);
    // Takes a message that is already built, where QueueFor starts from raw bytes. Appending to an
    // empty queue has to set both mQueueHead and mQueueTail.
    void Enqueue(PendingMessage* message, int toSlot);
    void QueueCreated(int slot);
    void QueueDestroyed(int slot);
    void QueueSessionLost();
    void EmptyQueue();

    // ENet.
    bool SendTo(ENetPeer* peer, const std::vector<uint8_t>& bytes);
    // Takes a plain range, so bytes that already lie in a received packet can be sent on without
    // first being copied into a vector.
    bool SendTo(ENetPeer* peer, const uint8_t* bytes, size_t size);
    // Every client peer that has made its connect request (host only), each once.
    std::vector<ENetPeer*> JoinedPeers() const;
    void AnnouncePlayer(int slot, ENetPeer* except);
    // Pumps until `done()`, the host connection drops or the host stays silent too long.
    template <class Done>
    bool WaitForHost(Done done);
    // ENet leaves the packet of a receive event to the application, which must destroy it.
    // Pointers into its data are dead after that, so whatever has to outlive the event needs a
    // copy.
    void HandleEvent(ENetEvent& event);
    void HandlePacket(ENetPeer* peer, const uint8_t* bytes, size_t size);
    // The meaning depends on the role. For the host, the peer is one client among several; for a
    // client it is the link to the host, and in a star its loss cuts off the other players too.
    void HandleDisconnect(ENetPeer* peer);
    void DropPacket(ENetPeer* peer, const char* why);
    // Host side.
    void HostConnectRequest(ENetPeer* peer);
    void HostPlayerCreate(ENetPeer* peer, const wire::Packet& packet);
    void HostPlayerDestroy(ENetPeer* peer, const wire::Packet& packet);
    // Gets the raw bytes beside the parsed packet, unlike ClientUserData: the host may have to
    // relay the message, while a client is always the end of the line.
    void HostUserData(ENetPeer* peer, const wire::Packet& packet, const uint8_t* bytes,
                      size_t size);
    // Client side.
    void ClientPlayerCreate(const wire::Packet& packet);
    // Answers are matched by counting, which relies on them arriving in the order of the requests.
    // With mAbandonedAnswers at 2, the next two answers belong to requests given up earlier, and
    // the third is the one a waiting CreatePlayer wants.
    void ClientCreationAnswer(const wire::Packet& packet);
    void ClientPlayerDestroy(const wire::Packet& packet);
    void ClientUserData(const wire::Packet& packet);

    // Session description.
    void CopySessionDesc(const Windows::DPSESSIONDESC2& desc);

    // Discovery (direct_play_enumeration.cpp).
    bool OpenEnumerationSocket(uint16_t port);
    void CloseEnumerationSocket();
    void SendRequest(uint32_t address);
    void BroadcastRequest();
    // Both roles share the one socket: a host reads requests and answers them from mReplyData, a
    // searching client reads replies and collects sessions.
    void PollEnumerationSocket(bool asHost);
    void HandOutSessions(const Windows::GUID& application,
                         Windows::LPDPENUMSESSIONSCALLBACK2 callback, Windows::LPVOID context,
                         bool timedOut);
    // The array and its counts belong together. Freeing mFoundSessions without resetting
    // mFoundCount and mHandedOutCount would leave counts that index freed memory.
    void DeleteFoundSessions();
    void EndDiscovery();

    // DPSESSIONDESC2 holds its name and password as pointers, so plain assignment would share the
    // caller's strings. Use CopySessionDesc to take over a description.
    Windows::DPSESSIONDESC2 mSessionDesc{};

    // From InitializeConnection: a typed address, and a port after its colon.
    bool mUseGivenAddress = false;
    // Typed text such as "gamepc:4000" is split at the colon into "gamepc" here and "4000" in
    // mPortString. The size includes the terminating zero.
    char mHostString[ENET_STRING_LEN] = {};
    // Room for nine characters and the terminator; the highest port, 65535, needs five.
    char mPortString[10] = {};
    bool mPortGiven = false;

    // ENet's local endpoint, which a client needs as much as the host does; it says nothing about
    // the role. Peers live inside it, so destroying it makes mOurPeer dangle, and both must be
    // cleared together.
    ENetHost* mOurHost = nullptr;
    ENetPeer* mOurPeer = nullptr; // a client's connection to its host

    EnumeratedSession mReplyData; // what the host answers discovery with

    EnumeratedSession* mFoundSessions = nullptr;
    int mFoundCount = 0;
    // Counted apart from mFoundCount so a session isn't reported twice: with 3 found and 1 handed
    // out, 2 are still to come.
    int mHandedOutCount = 0;
    bool mEnumerating = false;
    bool mEnumerationFinished = false;
    Windows::DWORD mEnumerationStart = 0;

    Windows::DWORD mLastService = 0;
    // Needed because 0 is a possible clock value, so mLastService alone can't tell whether ENet
    // has been serviced yet.
    bool mServiced = false;

    bool mConnectionAccepted = false;
    // Creation answers still due for requests whose CreatePlayer gave up waiting.
    int mAbandonedAnswers = 0;

    // The host's next player id; ids are never reused within a session object.
    Windows::DPID mNextPlayerId = 1;
    // A null entry is an empty slot, so check before following a pointer.
    PlayerData* mPlayers[ENET_MAX_PLAYERS] = {};
    // Only the first mFreeCount entries count. Zero initialisation leaves the list empty, not
    // full, so it has to be filled with the slot numbers before the first TakeFreeSlot.
    int32_t mFreeSlots[ENET_MAX_PLAYERS] = {};
    int mFreeCount = 0;

    bool mIsServer = false;

    // Head and tail are both null when the queue is empty; taking out the last message must clear
    // both.
    PendingMessage* mQueueHead = nullptr;
    PendingMessage* mQueueTail = nullptr;
    PendingMessage* mHandedOut = nullptr; // valid until the next Receive or Close

    // -1 means no socket, since 0 is a valid descriptor.
    int mEnumerationSocket = -1;
    uint32_t mLastRequest = 0;
    std::vector<uint8_t> mDatagram; // receive buffer of the discovery socket
};

} // namespace Korva
