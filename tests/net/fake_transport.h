/*
 * Answers the DirectPlay interface from plain containers, so a session can run without a network.
 * Send appends to one list and Receive takes from the front of another; nothing moves between them
 * by itself, so a test carries messages across or queues its own with Deliver and DeliverRaw.
 * Group calls and destroyed players are written down for comparison, while EnumPlayers and
 * GetPlayerFlags answer from tables the test fills. The stubbed calls return DP_OK without writing
 * their out parameters. The object counts its references and deletes itself at the last Release,
 * so it must be created with new.
 */
#pragma once

#include "events/event.h"
#include "events/net_event.h"
#include "events/net_packing.h"
#include "platform/dplay/dplay.h"
#include "platform/dplay/message_buffer.h"

#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace net_test {

using namespace Windows;

// A transport that keeps what the session sends and hands out what a test queues, with the
// host mark of each player as the test sets it. The session owns it.
class FakeTransport final : public IDirectPlay4 {
public:
    // One message in either direction. Queued messages leave `to` at 0, because Deliver and
    // DeliverRaw set the sender and the bytes alone.
    struct Message {
        DPID from = 0;
        DPID to = 0;
        std::vector<uint8_t> bytes;
    };

    std::vector<Message> sent;
    std::deque<Message> inbox;
    // Read by both GetPlayerFlags and EnumPlayers. An id without an entry makes GetPlayerFlags
    // fail, which differs from an entry of 0.
    std::map<DPID, DWORD> flags;
    // Ids in the order DestroyPlayer got them; the call leaves `players` and `flags` as they were.
    std::vector<DPID> destroyed;
    // The session's players as EnumPlayers lists them, and which is this machine's.
    std::vector<std::pair<DPID, std::string>> players;
    // EnumPlayers compares each id with this to tell local from remote.
    DPID localId = 0;
    HRESULT openAnswer = DP_OK;
    // CreatePlayer hands out 1, 2, 3 and so on, but adds nothing to `players`; a test that wants
    // the new player listed must add it.
    DPID nextId = 1;
    // Release sets this just before the object goes, so a test can see the deletion without
    // touching the dead pointer. The bool must outlive the transport.
    bool* deleted = nullptr;
    // The group calls, one line each ("create <name>", "destroy <group>", "add <group>
    // <player>", "remove <group> <player>"); groups are numbered from 100.
    std::vector<std::string> groupCalls;
    // With a failure here CreateGroup still records its line, but it leaves the caller's id
    // unwritten and uses up no number.
    HRESULT createGroupAnswer = DP_OK;
    DPID nextGroupId = 100;

    // The codes of the events sent, in order.
    std::vector<int> SentCodes() const
    {
        std::vector<int> codes;
        for (const Message& message : sent) {
            // A message that does not unpack gives -1, so the result keeps one entry for each sent
            // message and positions still match `sent`.
            NetEventDataPtr flat = UnpackNetEvent(message.bytes.data(),
                                                  static_cast<unsigned long>(message.bytes.size()));
            codes.push_back(flat != nullptr ? CQZNetEvent(flat.get()).GetType() : -1);
        }
        return codes;
    }

    // Queues the event, packed, as a message from that player; deletes the event. False when
    // it could not be packed.
    bool Deliver(CQZEvent* event, DPID from)
    {
        // The copy is made before the delete, and the delete comes before packing can fail. The
        // event must therefore come from new, and the caller must not use it afterwards even when
        // the answer is false.
        CQZNetEvent copy(event);
        delete event;
        MessageBuffer buffer;
        if (!PackNetEvent(buffer, copy.GetNetData()))
            return false;
        buffer.EndWriting();
        Message message;
        message.from = from;
        message.bytes.assign(buffer.GetData(), buffer.GetData() + buffer.GetSize());
        inbox.push_back(message);
        return true;
    }

    // Queues the bytes as they are, without packing, so a test can hand the session input that is
    // no valid event.
    void DeliverRaw(const void* bytes, size_t size, DPID from)
    {
        Message message;
        message.from = from;
        message.bytes.assign(static_cast<const uint8_t*>(bytes),
                             static_cast<const uint8_t*>(bytes) + size);
        inbox.push_back(message);
    }

    HRESULT QueryInterface(REFIID, void**) override { return DP_OK; }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override
    {
        // The count starts at one for the creator, so a single Release without an AddRef deletes
        // the object.
        if (--refs_ <= 0) {
            if (deleted != nullptr)
                *deleted = true;
            delete this;
        }
        // The answer is 0 whatever the count, so callers cannot learn from it whether references
        // remain. After the delete no member may be read here.
        return 0;
    }

    HRESULT AddPlayerToGroup(DPID group, DPID player) override
    {
        groupCalls.push_back("add " + std::to_string(group) + " " + std::to_string(player));
        return DP_OK;
    }
    HRESULT Close() override { return DP_OK; }
    HRESULT CreateGroup(LPDPID group, LPDPNAME name, LPVOID, DWORD, DWORD) override
    {
        const char* text = name != nullptr ? name->lpszShortNameA : nullptr;
        // A missing name structure and a missing short name are both recorded as "create (none)".
        groupCalls.push_back(std::string("create ") + (text != nullptr ? text : "(none)"));
        if (createGroupAnswer == DP_OK)
            *group = nextGroupId++;
        return createGroupAnswer;
    }
    HRESULT CreatePlayer(LPDPID id, LPDPNAME, HANDLE, LPVOID, DWORD, DWORD) override
    {
        *id = nextId++;
        return DP_OK;
    }
    HRESULT DeletePlayerFromGroup(DPID group, DPID player) override
    {
        groupCalls.push_back("remove " + std::to_string(group) + " " + std::to_string(player));
        return DP_OK;
    }
    HRESULT DestroyGroup(DPID group) override
    {
        groupCalls.push_back("destroy " + std::to_string(group));
        return DP_OK;
    }
    HRESULT DestroyPlayer(DPID id) override
    {
        destroyed.push_back(id);
        return DP_OK;
    }
    HRESULT EnumGroupPlayers(DPID, LPGUID, LPDPENUMPLAYERSCALLBACK2, LPVOID, DWORD) override
    {
        return DP_OK;
    }
    HRESULT EnumGroups(LPGUID, LPDPENUMPLAYERSCALLBACK2, LPVOID, DWORD) override { return DP_OK; }
    HRESULT EnumPlayers(LPGUID, LPDPENUMPLAYERSCALLBACK2 callback, LPVOID context,
                        DWORD which) override
    {
        // With neither flag every entry is listed. With localId 1 and players 1 and 2,
        // DPENUMPLAYERS_REMOTE lists 2 and DPENUMPLAYERS_LOCAL lists 1. The callback must not add
        // or remove entries in `players`, since this loop is walking them.
        for (auto& [id, name] : players) {
            const bool local = id == localId;
            if (((which & DPENUMPLAYERS_LOCAL) && !local) ||
                ((which & DPENUMPLAYERS_REMOTE) && local))
                continue;
            DPNAME dpName{};
            dpName.dwSize = sizeof dpName;
            // Points into the entry's own string, so a callback that wants to keep the name has to
            // copy it.
            dpName.lpszShortNameA = name.data();
            // Looking up with [] adds a 0 entry for a player without flags, so GetPlayerFlags
            // succeeds for that player from then on.
            callback(id, DPPLAYERTYPE_PLAYER, &dpName, flags[id], context);
        }
        return DP_OK;
    }
    HRESULT EnumSessions(LPDPSESSIONDESC2, DWORD, LPDPENUMSESSIONSCALLBACK2, LPVOID, DWORD) override
    {
        return DP_OK;
    }
    HRESULT GetCaps(LPDPCAPS, DWORD) override { return DP_OK; }
    HRESULT GetGroupData(DPID, LPVOID, LPDWORD, DWORD) override { return DP_OK; }
    HRESULT GetGroupName(DPID, LPVOID, LPDWORD) override { return DP_OK; }
    HRESULT GetMessageCount(DPID, LPDWORD) override { return DP_OK; }
    HRESULT GetPlayerAddress(DPID, LPVOID, LPDWORD) override { return DP_OK; }
    HRESULT GetPlayerCaps(DPID, LPDPCAPS, DWORD) override { return DP_OK; }
    HRESULT GetPlayerData(DPID, LPVOID, LPDWORD, DWORD) override { return DP_OK; }
    HRESULT GetPlayerName(DPID, LPVOID, LPDWORD) override { return DP_OK; }
    HRESULT GetSessionDesc(LPVOID, LPDWORD) override { return DP_OK; }
    HRESULT Initialize(LPGUID) override { return DP_OK; }
    HRESULT Open(LPDPSESSIONDESC2, DWORD) override { return openAnswer; }
    HRESULT Receive(LPDPID from, LPDPID to, DWORD, LPVOID data, LPDWORD size) override
    {
        if (inbox.empty())
            return DPERR_NOMESSAGES;
        const Message& message = inbox.front();
        // The message stays queued and the needed size is written back. For 300 bytes and room for
        // 256, *size becomes 300, and a second call with a larger buffer gets the same message.
        if (*size < message.bytes.size()) {
            *size = static_cast<DWORD>(message.bytes.size());
            return DPERR_BUFFERTOOSMALL;
        }
        *from = message.from;
        *to = message.to;
        *size = static_cast<DWORD>(message.bytes.size());
        // An empty vector may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!message.bytes.empty())
            std::memcpy(data, message.bytes.data(), message.bytes.size());
        // `message` refers to the front entry, so the entry may go only after its fields and bytes
        // are copied out.
        inbox.pop_front();
        return DP_OK;
    }
    HRESULT Send(DPID from, DPID to, DWORD, LPVOID data, DWORD size) override
    {
        Message message;
        message.from = from;
        message.to = to;
        // The bytes are copied, so the caller may reuse its buffer at once. The send flags are not
        // kept.
        message.bytes.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        sent.push_back(message);
        return DP_OK;
    }
    HRESULT SetGroupData(DPID, LPVOID, DWORD, DWORD) override { return DP_OK; }
    HRESULT SetGroupName(DPID, LPDPNAME, DWORD) override { return DP_OK; }
    HRESULT SetPlayerData(DPID, LPVOID, DWORD, DWORD) override { return DP_OK; }
    HRESULT SetPlayerName(DPID, LPDPNAME, DWORD) override { return DP_OK; }
    HRESULT SetSessionDesc(LPDPSESSIONDESC2, DWORD) override { return DP_OK; }
    HRESULT AddGroupToGroup(DPID, DPID) override { return DP_OK; }
    HRESULT CreateGroupInGroup(DPID, LPDPID, LPDPNAME, LPVOID, DWORD, DWORD) override
    {
        return DP_OK;
    }
    HRESULT DeleteGroupFromGroup(DPID, DPID) override { return DP_OK; }
    HRESULT EnumConnections(LPCGUID, LPDPENUMCONNECTIONSCALLBACK, LPVOID, DWORD) override
    {
        return DP_OK;
    }
    HRESULT EnumGroupsInGroup(DPID, LPGUID, LPDPENUMPLAYERSCALLBACK2, LPVOID, DWORD) override
    {
        return DP_OK;
    }
    HRESULT GetGroupConnectionSettings(DWORD, DPID, LPVOID, LPDWORD) override { return DP_OK; }
    HRESULT InitializeConnection(LPVOID, DWORD) override { return DP_OK; }
    HRESULT SecureOpen(LPCDPSESSIONDESC2, DWORD, LPCDPSECURITYDESC, LPCDPCREDENTIALS) override
    {
        return DP_OK;
    }
    HRESULT SendChatMessage(DPID, DPID, DWORD, LPDPCHAT) override { return DP_OK; }
    HRESULT SetGroupConnectionSettings(DWORD, DPID, LPDPLCONNECTION) override { return DP_OK; }
    HRESULT StartSession(DWORD, DPID) override { return DP_OK; }
    HRESULT GetGroupFlags(DPID, LPDWORD) override { return DP_OK; }
    HRESULT GetGroupParent(DPID, LPDPID) override { return DP_OK; }
    HRESULT GetPlayerAccount(DPID, DWORD, LPVOID, LPDWORD) override { return DP_OK; }
    HRESULT GetPlayerFlags(DPID id, LPDWORD out) override
    {
        // Uses find instead of [], so asking about an unknown player does not create an entry and
        // turn the next answer into a success.
        auto found = flags.find(id);
        if (found == flags.end())
            return DPERR_EMULATION_FAILED;
        *out = found->second;
        return DP_OK;
    }
    HRESULT GetGroupOwner(DPID, LPDPID) override { return DP_OK; }
    HRESULT SetGroupOwner(DPID, DPID) override { return DP_OK; }
    HRESULT SendEx(DPID, DPID, DWORD, LPVOID, DWORD, DWORD, DWORD, LPVOID, LPDWORD) override
    {
        return DP_OK;
    }
    HRESULT GetMessageQueue(DPID, DPID, DWORD, LPDWORD, LPDWORD) override { return DP_OK; }
    HRESULT CancelMessage(DWORD, DWORD) override { return DP_OK; }
    HRESULT CancelPriority(DWORD, DWORD, DWORD) override { return DP_OK; }

private:
    int refs_ = 1;
};

} // namespace net_test
