/*
 * Defines two chains of abstract classes, one for sessions (IDirectPlay2 to IDirectPlay4) and one
 * for the lobby (IDirectPlayLobby to IDirectPlayLobby3), both rooted in IUnknown. Each step only
 * appends pure virtual methods, so a pointer to a later interface also serves where an earlier one
 * is wanted. The chains meet in two places: the lobby's Connect hands out an IDirectPlay2, and the
 * address text the lobby builds is what InitializeConnection takes. The classes hold no data;
 * state belongs to the implementing objects.
 */
#pragma once

#include "platform/dplay/dplay_types.h"
#include "platform/win32/iunknown.h"

// The DirectPlay 4 and DirectPlay lobby 3 interfaces as the game calls them: the published
// methods in the published slot order. Objects are deleted through Release, never through an
// interface pointer.

namespace Windows {

// The slots declared here follow those of IUnknown and precede those of IDirectPlay3 and
// IDirectPlay4. A method inserted or moved in this class therefore shifts the later interfaces
// too, and code built against the old order would call the wrong method.
class IDirectPlay2 : public IUnknown {
public:
    virtual HRESULT AddPlayerToGroup(DPID group, DPID player) = 0;
    virtual HRESULT Close() = 0;
    virtual HRESULT CreateGroup(LPDPID group, LPDPNAME name, LPVOID data, DWORD dataSize,
                                DWORD flags) = 0;
    // The new id comes back through `player`. DPNAME keeps wide and narrow text in one union with
    // nothing in the record to tell them apart, so caller and implementation must agree on which
    // is meant.
    virtual HRESULT CreatePlayer(LPDPID player, LPDPNAME name, HANDLE event, LPVOID data,
                                 DWORD dataSize, DWORD flags) = 0;
    virtual HRESULT DeletePlayerFromGroup(DPID group, DPID player) = 0;
    virtual HRESULT DestroyGroup(DPID group) = 0;
    virtual HRESULT DestroyPlayer(DPID player) = 0;
    // Players and groups share one callback type; its `playerType` argument tells them apart, with
    // DPPLAYERTYPE_PLAYER for a player.
    virtual HRESULT EnumGroupPlayers(DPID group, LPGUID instance, LPDPENUMPLAYERSCALLBACK2 callback,
                                     LPVOID context, DWORD flags) = 0;
    virtual HRESULT EnumGroups(LPGUID instance, LPDPENUMPLAYERSCALLBACK2 callback, LPVOID context,
                               DWORD flags) = 0;
    virtual HRESULT EnumPlayers(LPGUID instance, LPDPENUMPLAYERSCALLBACK2 callback, LPVOID context,
                                DWORD flags) = 0;
    // The callback must test its flags for DPESC_TIMEDOUT before it reads the description, because
    // that closing call reports the end of the search and not a session.
    virtual HRESULT EnumSessions(LPDPSESSIONDESC2 desc, DWORD timeout,
                                 LPDPENUMSESSIONSCALLBACK2 callback, LPVOID context,
                                 DWORD flags) = 0;
    virtual HRESULT GetCaps(LPDPCAPS caps, DWORD flags) = 0;
    // In the Get methods the size goes by pointer since it works both ways: room in the buffer on
    // entry, size of the data on return. The Set methods take it by value. A buffer that is too
    // small is answered with DPERR_BUFFERTOOSMALL, so a caller can ask for the size, allocate and
    // call again.
    virtual HRESULT GetGroupData(DPID group, LPVOID data, LPDWORD dataSize, DWORD flags) = 0;
    virtual HRESULT GetGroupName(DPID group, LPVOID data, LPDWORD dataSize) = 0;
    virtual HRESULT GetMessageCount(DPID player, LPDWORD count) = 0;
    virtual HRESULT GetPlayerAddress(DPID player, LPVOID data, LPDWORD dataSize) = 0;
    virtual HRESULT GetPlayerCaps(DPID player, LPDPCAPS caps, DWORD flags) = 0;
    virtual HRESULT GetPlayerData(DPID player, LPVOID data, LPDWORD dataSize, DWORD flags) = 0;
    virtual HRESULT GetPlayerName(DPID player, LPVOID data, LPDWORD dataSize) = 0;
    virtual HRESULT GetSessionDesc(LPVOID data, LPDWORD dataSize) = 0;
    virtual HRESULT Initialize(LPGUID guid) = 0;
    // DPOPEN_CREATE in `flags` makes the caller the host of a new session, DPOPEN_JOIN enters an
    // existing one.
    virtual HRESULT Open(LPDPSESSIONDESC2 desc, DWORD flags) = 0;
    // `from` and `to` are pointers because they report the message's sender and receiver; with
    // DPRECEIVE_FROMPLAYER or DPRECEIVE_TOPLAYER they also select on entry. A sender of
    // DPID_SYSMSG means the data is a system record to be told apart by its dwType; otherwise it
    // is the game's own bytes. An empty queue gives DPERR_NOMESSAGES.
    virtual HRESULT Receive(LPDPID from, LPDPID to, DWORD flags, LPVOID data, LPDWORD dataSize) = 0;
    // An id of 0 depends on its place: as `to` it is DPID_ALLPLAYERS, as a sender it is
    // DPID_SYSMSG.
    virtual HRESULT Send(DPID from, DPID to, DWORD flags, LPVOID data, DWORD dataSize) = 0;
    virtual HRESULT SetGroupData(DPID group, LPVOID data, DWORD dataSize, DWORD flags) = 0;
    virtual HRESULT SetGroupName(DPID group, LPDPNAME name, DWORD flags) = 0;
    virtual HRESULT SetPlayerData(DPID player, LPVOID data, DWORD dataSize, DWORD flags) = 0;
    virtual HRESULT SetPlayerName(DPID player, LPDPNAME name, DWORD flags) = 0;
    virtual HRESULT SetSessionDesc(LPDPSESSIONDESC2 desc, DWORD flags) = 0;

protected:
    // Protected, so `delete` on an IDirectPlay2 pointer does not compile for users of the
    // interface, while derived classes can still run it as part of their own destruction.
    ~IDirectPlay2() = default;
};

class IDirectPlay3 : public IDirectPlay2 {
public:
    virtual HRESULT AddGroupToGroup(DPID parent, DPID group) = 0;
    virtual HRESULT CreateGroupInGroup(DPID parent, LPDPID group, LPDPNAME name, LPVOID data,
                                       DWORD dataSize, DWORD flags) = 0;
    virtual HRESULT DeleteGroupFromGroup(DPID parent, DPID group) = 0;
    virtual HRESULT EnumConnections(LPCGUID application, LPDPENUMCONNECTIONSCALLBACK callback,
                                    LPVOID context, DWORD flags) = 0;
    virtual HRESULT EnumGroupsInGroup(DPID group, LPGUID instance,
                                      LPDPENUMPLAYERSCALLBACK2 callback, LPVOID context,
                                      DWORD flags) = 0;
    virtual HRESULT GetGroupConnectionSettings(DWORD flags, DPID group, LPVOID data,
                                               LPDWORD dataSize) = 0;
    // No length is passed with `connection`, so the data must mark its own end; the text from the
    // lobby's CreateCompoundAddress does so with its terminating zero.
    virtual HRESULT InitializeConnection(LPVOID connection, DWORD flags) = 0;
    virtual HRESULT SecureOpen(LPCDPSESSIONDESC2 desc, DWORD flags, LPCDPSECURITYDESC security,
                               LPCDPCREDENTIALS credentials) = 0;
    virtual HRESULT SendChatMessage(DPID from, DPID to, DWORD flags, LPDPCHAT chat) = 0;
    virtual HRESULT SetGroupConnectionSettings(DWORD flags, DPID group,
                                               LPDPLCONNECTION connection) = 0;
    virtual HRESULT StartSession(DWORD flags, DPID group) = 0;
    virtual HRESULT GetGroupFlags(DPID group, LPDWORD flags) = 0;
    virtual HRESULT GetGroupParent(DPID group, LPDPID parent) = 0;
    virtual HRESULT GetPlayerAccount(DPID player, DWORD flags, LPVOID data, LPDWORD dataSize) = 0;
    virtual HRESULT GetPlayerFlags(DPID player, LPDWORD flags) = 0;

protected:
    ~IDirectPlay3() = default;
};

class IDirectPlay4 : public IDirectPlay3 {
public:
    virtual HRESULT GetGroupOwner(DPID group, LPDPID owner) = 0;
    virtual HRESULT SetGroupOwner(DPID group, DPID owner) = 0;
    // `messageId` receives the number by which CancelMessage can later name this message.
    virtual HRESULT SendEx(DPID from, DPID to, DWORD flags, LPVOID data, DWORD dataSize,
                           DWORD priority, DWORD timeout, LPVOID context, LPDWORD messageId) = 0;
    virtual HRESULT GetMessageQueue(DPID from, DPID to, DWORD flags, LPDWORD messages,
                                    LPDWORD bytes) = 0;
    virtual HRESULT CancelMessage(DWORD messageId, DWORD flags) = 0;
    virtual HRESULT CancelPriority(DWORD minPriority, DWORD maxPriority, DWORD flags) = 0;

protected:
    ~IDirectPlay4() = default;
};

class IDirectPlayLobby : public IUnknown {
public:
    virtual HRESULT Connect(DWORD flags, IDirectPlay2** out, IUnknown* outer) = 0;
    virtual HRESULT CreateAddress(REFGUID serviceProvider, REFGUID dataType, LPCVOID data,
                                  DWORD dataSize, LPVOID address, LPDWORD addressSize) = 0;
    virtual HRESULT EnumAddress(LPDPENUMADDRESSCALLBACK callback, LPCVOID address,
                                DWORD addressSize, LPVOID context) = 0;
    virtual HRESULT EnumAddressTypes(LPDPLENUMADDRESSTYPESCALLBACK callback,
                                     REFGUID serviceProvider, LPVOID context, DWORD flags) = 0;
    virtual HRESULT EnumLocalApplications(LPDPLENUMLOCALAPPLICATIONSCALLBACK callback,
                                          LPVOID context, DWORD flags) = 0;
    virtual HRESULT GetConnectionSettings(DWORD application, LPVOID data, LPDWORD dataSize) = 0;
    virtual HRESULT ReceiveLobbyMessage(DWORD flags, DWORD application, LPDWORD messageFlags,
                                        LPVOID data, LPDWORD dataSize) = 0;
    virtual HRESULT RunApplication(DWORD flags, LPDWORD application, LPDPLCONNECTION connection,
                                   HANDLE event) = 0;
    virtual HRESULT SendLobbyMessage(DWORD flags, DWORD application, LPVOID data,
                                     DWORD dataSize) = 0;
    virtual HRESULT SetConnectionSettings(DWORD flags, DWORD application,
                                          LPDPLCONNECTION connection) = 0;
    virtual HRESULT SetLobbyMessageEvent(DWORD flags, DWORD application, HANDLE event) = 0;

protected:
    ~IDirectPlayLobby() = default;
};

class IDirectPlayLobby3 : public IDirectPlayLobby {
public:
    // `elements` points to an array of `count` records, each giving a type GUID, a byte count and
    // a pointer to the data. The data is not inside the record, so it must stay valid during the
    // call.
    virtual HRESULT CreateCompoundAddress(LPCDPCOMPOUNDADDRESSELEMENT elements, DWORD count,
                                          LPVOID address, LPDWORD addressSize) = 0;
    virtual HRESULT ConnectEx(DWORD flags, REFIID iid, LPVOID* out, IUnknown* outer) = 0;
    virtual HRESULT RegisterApplication(DWORD flags, LPVOID description) = 0;
    virtual HRESULT UnregisterApplication(DWORD flags, REFGUID application) = 0;
    virtual HRESULT WaitForConnectionSettings(DWORD flags) = 0;

protected:
    ~IDirectPlayLobby3() = default;
};

} // namespace Windows
