/*
 * Runs a multiplayer session over DirectPlay: it finds or opens the session, keeps the table of
 * players and moves events between machines. GetServiceProviders comes before ConnectSP, which
 * checks the providers found; then a machine calls Host, or GetSessions and Join. SendEvent packs
 * an outgoing event and SendData gives it to the transport, while incoming ones pass from Receive
 * through ReceiveMessage and Accept before they are posted. The host fills the table in EnumPlayer
 * and sends out its rows, which StorePlayerData writes on arrival. The booted and started flags in
 * those rows tell the host when all players are ready.
 */
#include "net/direct_play.h"

#include "country/country_db.h"
#include "country/country_handlers.h"
#include "engine/file.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/text_copy.h"
#include "events/event_catalogue.h"
#include "events/event_classes.h"
#include "events/event_factory.h"
#include "events/int_event.h"
#include "events/net_event.h"
#include "events/net_packing.h"
#include "events/posting.h"
#include "platform/dplay/direct_play_imp4.h"
#include "platform/dplay/direct_play_lobby_imp3.h"
#include "platform/dplay/message_buffer.h"
#include "platform/win32/critical_section.h"
#include "platform/win32/other_calls.h"
#include "script/new_text.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

using namespace Windows;

// Identifies the game to DirectPlay. It goes into the session description, so that a search finds
// sessions of this application and not those of others.
const GUID APP_GUID = {
    0xE8DACC40, 0xCF21, 0x11D3, {0x9D, 0x65, 0x00, 0x20, 0xFE, 0x00, 0xA7, 0x7D}};

// The transport's records in this build's layout: the sizes the session writes into them.
static_assert(sizeof(DPSESSIONDESC2) == 88);
static_assert(sizeof(DPNAME) == 24);

namespace {

constexpr HRESULT kBusy = static_cast<HRESULT>(0x8877010E);
constexpr DWORD kSendFlags = 9;
constexpr int32_t kLastCountry = 295;

// Accepts -1 for a player without a country, and 1 to 295. Zero is refused, as is 296.
bool ValidCountry(int32_t country)
{
    return country == -1 || (country >= 1 && country <= kLastCountry);
}

// Gives null when the record is shorter than Data, so callers test the pointer before they read a
// field.
template <class Data>
const Data* RecordOf(const CQZEvent* event)
{
    if (event->GetDataSize() < sizeof(Data))
        return nullptr;
    return static_cast<const Data*>(event->GetData());
}

// The line is posted locally: each machine writes its own from the system message it received, and
// nothing goes over the network.
void PostChat(const char* text)
{
    PostLocalEvent(new CQZChatEvent(text, -1, ALLID));
}

} // namespace

CDirectPlay::CDirectPlay()
    : CDirectPlay(new Korva::IDirectPlayImp4, new Korva::IDirectPlayLobbyImp3)
{
}

// Takes over both interfaces: the destructor releases them, so the caller must not release the
// same references again.
CDirectPlay::CDirectPlay(IDirectPlay4* transport, IDirectPlayLobby3* lobby)
    : _pDirectPlay(transport), _pLobby(lobby)
{
    CoInitialize(nullptr);
    SetSessionDesc(1);
    // CreateLocalPlayer hands this event to the transport and Receive waits on it. A failure is
    // reported, but construction goes on.
    if (MPCreateEvent(&_hPlayerEvent) != 0)
        std::fprintf(stderr, "The session's player event could not be made\n");
    DisablePlayersToJoin();
}

CDirectPlay::~CDirectPlay()
{
    // The groups go while the session they belong to is still open.
    for (std::unique_ptr<CNetWorkGroup>& group : _pGroups)
        group.reset();
    // The local player leaves before the session closes, and the transport is released last. After
    // ShutdownConnection the pointer is already null and this block is skipped.
    if (_pDirectPlay != nullptr) {
        if (_bConnected)
            _pDirectPlay->DestroyPlayer(_LocalDPID);
        _pDirectPlay->Close();
        _pDirectPlay->Release();
        _pDirectPlay = nullptr;
    }
    if (_pLobby != nullptr)
        _pLobby->Release();
    _pLobby = nullptr;
    // Deleted after the transport, which was given this event for the local player.
    if (_hPlayerEvent != nullptr)
        MPDeleteEvent(_hPlayerEvent);
}

// Wipes the whole description before setting the common fields. Callers must therefore fill in
// names, the instance and the user values after this call, as Host and Join do.
void CDirectPlay::SetSessionDesc(DWORD flags)
{
    _SessionDesc = {};
    _SessionDesc.dwSize = sizeof(DPSESSIONDESC2);
    _SessionDesc.dwFlags = flags;
    _SessionDesc.guidApplication = APP_GUID;
}

// Drops the transport but keeps the lobby interface and the player event. While the pointer stays
// null, Host returns false, Join returns 1 and sending fails.
void CDirectPlay::ShutdownConnection()
{
    if (_pDirectPlay != nullptr) {
        _pDirectPlay->Close();
        _pDirectPlay->Release();
        _pDirectPlay = nullptr;
    }
    _bConnected = false;
    _bHost = false;
    _bPlayersChanged = false;
}

namespace {

BOOL EnumConnectionsCallback(LPCGUID provider, LPVOID connection, DWORD size, LPCDPNAME, DWORD,
                             LPVOID context)
{
    auto* session = static_cast<CDirectPlay*>(context);
    if (provider == nullptr || std::memcmp(provider, &DPSPGUID_TCPIP, sizeof(GUID)) != 0)
        return 1; // only the TCP/IP provider exists here
    const auto* bytes = static_cast<const uint8_t*>(connection);
    // The provider's data is copied because DirectPlay lends it only for the length of the
    // callback. Slot 1 and bit 1 belong together: ConnectSP tests the bit to see whether slot 1
    // was found.
    session->_ServiceProviderBlocks[1].assign(bytes, bytes + size);
    session->_nServiceProviders |= 1u << 1;
    return 1;
}

BOOL EnumSessionsCallback2(LPCDPSESSIONDESC2 desc, LPDWORD, DWORD flags, LPVOID context)
{
    auto* session = static_cast<CDirectPlay*>(context);
    // Returning 0 ends the enumeration, and returning 1 asks for the next session. It ends on a
    // timeout or once the table of found sessions is full.
    if ((flags & DPESC_TIMEDOUT) || session->_nSessions >= kMaxFoundSessions || desc == nullptr)
        return 0;
    // Sessions closed to new players are left out of the list. DisablePlayersToJoin sets both of
    // these flags when a game starts.
    if (desc->dwFlags & (DPSESSION_JOINDISABLED | DPSESSION_NEWPLAYERSDISABLED))
        return 1;
    const int index = session->_nSessions++;
    session->_FoundSessions[index] = *desc;
    // The name must be copied, since the description's strings last only as long as the callback.
    // The stored description is then pointed at that copy, and its password pointer is cleared
    // rather than left dangling.
    session->_FoundNames[index] = desc->lpszSessionNameA != nullptr ? desc->lpszSessionNameA : "";
    session->_FoundSessions[index].lpszSessionNameA = session->_FoundNames[index].data();
    session->_FoundSessions[index].lpszPasswordA = nullptr;
    return 1;
}

BOOL EnumPlayersCallback(DPID id, DWORD, LPCDPNAME name, DWORD flags, LPVOID context)
{
    auto* session = static_cast<CDirectPlay*>(context);
    const char* shortName =
        name != nullptr && name->lpszShortNameA != nullptr ? name->lpszShortNameA : "";
    // A player already in the table with the same id and name is skipped, so repeated enumerations
    // add newcomers without disturbing existing rows.
    for (int row = 0; row < session->_nPlayers && row < kMaxPlayers; ++row)
        if (session->_Players[row].dpid == id && session->_Players[row].name == shortName)
            return 1;
    if (session->_nPlayers >= kMaxPlayers)
        return 1;
    DPPLAYER& row = session->_Players[session->_nPlayers];
    row = DPPLAYER{};
    row.dpid = id;
    row.name = shortName;
    row.flags = flags;
    // The count goes up before AddPlayer, because the message carries it. A second player takes
    // row 1 and is sent with a count of 2.
    ++session->_nPlayers;
    session->AddPlayer(session->_nPlayers - 1);
    session->_bPlayersChanged = true;
    return 1;
}

} // namespace

bool CDirectPlay::GetServiceProviders()
{
    if (_pDirectPlay == nullptr)
        return false;
    // Cleared first, so that the bits set by the callback describe this enumeration and not an
    // earlier one.
    _nServiceProviders = 0;
    return _pDirectPlay->EnumConnections(&APP_GUID, EnumConnectionsCallback, this, 1) == DP_OK;
}

// Mode 0x10000 just asks whether the slot's provider was found, and 0x10001 makes the connection.
// Any other mode fails. The player table is cleared in all cases, even when the answer is false.
bool CDirectPlay::ConnectSP(short slot, unsigned long mode, const char* address)
{
    ClearPlayers();
    if (_pDirectPlay == nullptr)
        return false;
    // The range test comes first and keeps the shift within bits 0 to 3. With _nServiceProviders
    // equal to 2, slot 1 is available and slot 0 is not.
    const bool available = slot >= 0 && slot < 4 && (_nServiceProviders & (1u << slot));
    if (mode == 0x10000)
        return available;
    if (mode != 0x10001)
        return false;
    std::vector<DPCOMPOUNDADDRESSELEMENT> elements;
    std::string text = address != nullptr ? address : "";
    if (available && slot == 1) {
        elements.push_back(
            {DPAID_ServiceProvider, sizeof(GUID), const_cast<GUID*>(&DPSPGUID_TCPIP)});
        // The size counts the terminating zero, so an address of 9 characters is passed as 10
        // bytes. The element points into text, which must stay unchanged until the address block
        // has been built.
        elements.push_back({DPAID_INet, static_cast<DWORD>(text.size() + 1), text.data()});
    }
    DWORD size = 0;
    // The first call has no buffer and just reports the size needed; the second one fills a block
    // of that size.
    _pLobby->CreateCompoundAddress(elements.data(), static_cast<DWORD>(elements.size()), nullptr,
                                   &size);
    std::vector<uint8_t> block(size);
    _pLobby->CreateCompoundAddress(elements.data(), static_cast<DWORD>(elements.size()),
                                   block.data(), &size);
    _LastResult = _pDirectPlay->InitializeConnection(block.data(), 0);
    // Three results count as failure and any other as success, so the return value alone does not
    // prove DP_OK. The exact result stays in _LastResult.
    return _LastResult != static_cast<HRESULT>(0x88770078) &&
           _LastResult != static_cast<HRESULT>(0x80070057) &&
           _LastResult != static_cast<HRESULT>(0x887700FA);
}

int CDirectPlay::GetSessions()
{
    if (_pDirectPlay == nullptr)
        return 2;
    // Rebuilding the description with its own flags drops the name, instance and user values left
    // by an earlier Host or Join, so they cannot narrow the search.
    SetSessionDesc(_SessionDesc.dwFlags);
    // An asynchronous search goes on after the call returns. Calling again reports the sessions
    // found meanwhile, so the list is filled by repeated calls.
    _LastResult = _pDirectPlay->EnumSessions(&_SessionDesc, 0, EnumSessionsCallback2, this,
                                             DPENUMSESSIONS_ASYNC | DPENUMSESSIONS_RETURNSTATUS);
    return _LastResult == DP_OK ? 0 : 2;
}

// Needs an open session and a transport that is not null; neither is checked here. On success
// _LocalDPID holds the new id, by which RowOf later finds this machine's row.
bool CDirectPlay::CreateLocalPlayer(const char* name)
{
    DPNAME playerName{};
    playerName.dwSize = sizeof(DPNAME);
    playerName.lpszShortNameA = const_cast<char*>(name);
    _LastResult =
        _pDirectPlay->CreatePlayer(&_LocalDPID, &playerName, _hPlayerEvent, nullptr, 0, 0);
    return _LastResult == DP_OK;
}

// Empties the rows but leaves _nPlayers as it is; ClearPlayers is the one that sets the count.
void CDirectPlay::ResetRows()
{
    for (DPPLAYER& row : _Players.rows)
        row = DPPLAYER{};
}

bool CDirectPlay::Host(const char* name, const char*)
{
    if (_pDirectPlay == nullptr)
        return false;
    // The flags must be set before the other fields, since SetSessionDesc clears them all.
    SetSessionDesc(DPSESSION_KEEPALIVE);
    _SessionDesc.dwMaxPlayers = kMaxPlayers;
    _SessionName = name != nullptr ? name : "QZ2";
    // The description keeps a pointer to this text. It lives in a member because the description
    // is used again after Host returns, when DisablePlayersToJoin passes it to the transport.
    _SessionDesc.lpszSessionNameA = _SessionName.data();
    _SessionDesc.dwUser1 = static_cast<DWORD>(CQZGame::_Version.checksum);
    _SessionDesc.dwUser2 = kGameVersionNumber;
    if (_pDirectPlay->Open(&_SessionDesc, DPOPEN_CREATE | DPOPEN_RETURNSTATUS) != DP_OK)
        return false;
    // A session without its local player is of no use, so it is closed again. The host and
    // connected flags are set only after both steps have succeeded.
    if (!CreateLocalPlayer(name)) {
        _pDirectPlay->Close();
        return false;
    }
    ResetRows();
    _bHost = true;
    _bConnected = true;
    return true;
}

int CDirectPlay::Join(const char* name, unsigned long session)
{
    _bHost = false;
    // The index refers to the list filled by GetSessions: with three sessions found, 0 to 2 are
    // valid. Zero is the return value for success here, unlike in Host.
    if (_pDirectPlay == nullptr || session >= static_cast<unsigned long>(_nSessions))
        return 1;
    SetSessionDesc(0);
    _SessionDesc.guidInstance = _FoundSessions[session].guidInstance;
    _SessionDesc.dwUser1 = static_cast<DWORD>(CQZGame::_Version.checksum);
    _SessionDesc.dwUser2 = kGameVersionNumber;
    if (_pDirectPlay->Open(&_SessionDesc, DPOPEN_JOIN) != DP_OK)
        return 1;
    if (!CreateLocalPlayer(name)) {
        _pDirectPlay->Close();
        return 1;
    }
    ResetRows();
    _bHost = false;
    _bPlayersChanged = false;
    _bConnected = true;
    return 0;
}

void CDirectPlay::ClearPlayers()
{
    for (DPPLAYER& row : _Players.rows) {
        row.name.clear();
        row.country = -1;
        row.booted = false;
        row.started = false;
    }
    // Without a connection the table counts one row, the local player's. With one it starts at
    // zero, and EnumPlayer or received rows fill it.
    _nPlayers = _bConnected ? 0 : 1;
}

bool CDirectPlay::EnumPlayer()
{
    bool ok = false;
    if (_bHost && _bConnected && _pDirectPlay != nullptr) {
        // Local players come before remote ones, so in an empty table the host takes row 0.
        // SendStartGame and HandleSystemMessage rely on row 0 being the host's.
        ok = _pDirectPlay->EnumPlayers(nullptr, EnumPlayersCallback, this, DPENUMPLAYERS_LOCAL) ==
                 DP_OK &&
             _pDirectPlay->EnumPlayers(nullptr, EnumPlayersCallback, this, DPENUMPLAYERS_REMOTE) ==
                 DP_OK;
    }
    // The local row is looked up even when nothing was enumerated. If the id is not in the table,
    // the previous index stays.
    const int local = RowOf(_LocalDPID);
    if (local >= 0)
        _nLocalPlayer = local;
    return ok;
}

int CDirectPlay::RowOf(DPID id) const
{
    // Zero is never a player's id: DirectPlay uses it for system messages and for addressing
    // everybody.
    if (id == 0)
        return -1;
    for (int row = 0; row < _nPlayers && row < kMaxPlayers; ++row)
        if (_Players[row].dpid == id)
            return row;
    return -1;
}

// Sends one row to the other machines together with the current player count. A row without a name
// is taken as unused and is not sent.
void CDirectPlay::AddPlayer(int index)
{
    if (index < 0 || index >= kMaxPlayers || _Players[index].name.empty())
        return;
    const DPPLAYER& row = _Players[index];
    DPPLAYERSend send{};
    send.index = index;
    send.dpid = row.dpid;
    send.playerWord = row.playerWord;
    CopyText(send.name, row.name.c_str());
    send.flags = row.flags;
    send.country = row.country;
    send.playerCount = _nPlayers;
    PostExternalEvent(new CQZSendPlayerEvent(CQZEVT_PLAYER_DATA, send));
}

void CDirectPlay::StorePlayerData(const DPPLAYERSend* send)
{
    // The whole record is checked before anything is written, so a bad one leaves the table
    // untouched. The name must hold a zero within its array, or the string assignment below would
    // read past its end.
    if (send == nullptr || send->index < 0 || send->index >= kMaxPlayers || send->playerCount < 1 ||
        send->playerCount > kMaxPlayers ||
        std::memchr(send->name, 0, sizeof send->name) == nullptr || !ValidCountry(send->country))
        return;
    DPPLAYER& row = _Players[send->index];
    row.dpid = send->dpid;
    row.playerWord = send->playerWord;
    row.name = send->name;
    row.flags = send->flags;
    row.country = send->country;
    row.booted = false;
    row.started = false;
    // The count can only grow here: with 2 rows known, a record saying 3 raises it and one saying
    // 1 does not. RemovePlayerData is what lowers it.
    if (send->playerCount > _nPlayers)
        _nPlayers = send->playerCount;
    const int local = RowOf(_LocalDPID);
    if (local >= 0)
        _nLocalPlayer = local;
}

void CDirectPlay::RemovePlayerData(int index, bool resend)
{
    if (index < 0 || index >= _nPlayers || index >= kMaxPlayers)
        return;
    // The count drops before the rows are sent again, so that AddPlayer reports the new one.
    // Removing row 1 of 4 moves rows 2 and 3 to 1 and 2 and leaves a count of 3.
    --_nPlayers;
    for (int row = index; row < kMaxPlayers - 1; ++row)
        _Players[row] = _Players[row + 1];
    _Players[kMaxPlayers - 1] = DPPLAYER{};
    if (resend)
        for (int row = 0; row < _nPlayers; ++row)
            AddPlayer(row);
    // The local row may have moved up with the others, so its index is found again by id.
    const int local = RowOf(_LocalDPID);
    if (local >= 0)
        _nLocalPlayer = local;
}

// Destroys the player in the transport but leaves the table alone; the row goes when DirectPlay's
// message about the departure reaches HandleSystemMessage.
bool CDirectPlay::RemovePlayer(DPID id)
{
    return _bConnected && _pDirectPlay != nullptr && _pDirectPlay->DestroyPlayer(id) == DP_OK;
}

void CDirectPlay::StoreNewCountryID(int32_t country)
{
    if (_nLocalPlayer < 0 || _nLocalPlayer >= kMaxPlayers)
        return;
    // An unchanged choice is not sent, so choosing the same country twice costs no message.
    if (_Players[_nLocalPlayer].country != country) {
        _Players[_nLocalPlayer].country = country;
        SendCountry();
    }
}

void CDirectPlay::SendCountry()
{
    if (_bConnected)
        PostExternalEvent(
            new CQZSetCountryEvent(_LocalDPID, _Players[_nLocalPlayer].country, _bHost));
}

// The host repeats a player's country in its own name. The last argument marks it as the host's
// word, which lets Accept pass an id that is not the sender's.
void CDirectPlay::SendConfirmedCountry(DPID id)
{
    if (!_bHost || !_bConnected)
        return;
    const int row = RowOf(id);
    if (row >= 0)
        PostExternalEvent(new CQZSetCountryEvent(id, _Players[row].country, true));
}

void CDirectPlay::CountryControl()
{
    // Cleared first, so a country given up by a player does not keep its old mark. The local
    // player's country then gets 1 and those of other players get 2; if two rows name the same
    // country, the later row decides.
    CQZGlobal::ClearCountryControl();
    for (int row = 0; row < _nPlayers && row < kMaxPlayers; ++row) {
        const int32_t country = _Players[row].country;
        if (country < 1 || country > kLastCountry)
            continue; // none, or not a country
        gCountryControl[country] = row == _nLocalPlayer ? 1 : 2;
    }
}

// Announces the scenario by name, size and checksum; the file's contents are not sent. A file that
// cannot be opened sends nothing.
void CDirectPlay::SendScenarioFile(const char* name, int seed)
{
    if (!_bConnected || name == nullptr)
        return;
    const std::string path = std::string(name) + ".qzg";
    FILE* file = fopen_fixed(path.c_str(), "rb");
    if (file == nullptr)
        return;
    int32_t size = 0;
    uint32_t checksum = static_cast<uint32_t>(seed);
    int byte;
    while ((byte = std::fgetc(file)) != EOF) {
        // Bytes are added as signed values, and the sum wraps at 32 bits. With seed 5, the bytes
        // 0x01 and 0xFF give 5 + 1 - 1 = 5. Both sides must use the same signedness to reach the
        // same sum.
        checksum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(byte)));
        ++size;
    }
    std::fclose(file);
    PostExternalEvent(new CQZSetScenarioEvent(seed, name, size, static_cast<int>(checksum)));
}

void CDirectPlay::SendStartGame()
{
    if (!_bHost || !_bConnected)
        return;
    PostExternalEvent(new CQZGenericEvent(APPMSG_LOADGAME, ALLID));
    // Marks left from an earlier start are wiped, so that each client has to report again. The
    // host's row 0 counts as booted at once.
    for (DPPLAYER& row : _Players.rows)
        row.booted = false;
    _Players[0].booted = true;
}

// Meant to be called repeatedly while _bCheckForPlayers is set. A client reports itself once and
// stops; the host reports itself on each call and starts the game when the booted rows equal the
// player count.
void CDirectPlay::CheckForPlayers()
{
    if (!_bCheckForPlayers || !_bConnected)
        return;
    PostGlobalEvent(new CQZBootUpEvent(CQZEVT_BOOTUP_READY, _LocalDPID));
    if (!_bHost) {
        _bCheckForPlayers = false;
        return;
    }
    int booted = 0;
    for (int row = 0; row < _nPlayers && row < kMaxPlayers; ++row)
        booted += _Players[row].booted ? 1 : 0;
    if (booted == _nPlayers)
        SendStartGameMessage();
}

void CDirectPlay::SendStartGameMessage()
{
    PostGlobalEvent(new CQZGenericEvent(CQZEVT_GAME_STARTED, ALLID));
    // Stopping the check keeps the host from announcing the start a second time on its next call.
    _bCheckForPlayers = false;
    DisablePlayersToJoin();
}

void CDirectPlay::DisablePlayersToJoin()
{
    // Does nothing before a connection exists, as there is no session whose description could be
    // changed.
    if (!_bConnected || _pDirectPlay == nullptr)
        return;
    _SessionDesc.dwFlags =
        DPSESSION_KEEPALIVE | DPSESSION_JOINDISABLED | DPSESSION_NEWPLAYERSDISABLED;
    _pDirectPlay->SetSessionDesc(&_SessionDesc, 0);
    _SessionDesc.dwFlags = DPSESSION_JOINDISABLED;
}

void CDirectPlay::SendEvent(CQZNetEvent* event)
{
    SendEvent(event, DPID_ALLPLAYERS);
}

// An event without network data, or one that cannot be packed, is dropped without a report to the
// caller.
void CDirectPlay::SendEvent(CQZNetEvent* event, DPID to)
{
    if (event == nullptr || event->GetNetData() == nullptr)
        return;
    MessageBuffer buffer;
    if (!PackNetEvent(buffer, event->GetNetData()))
        return;
    // Writing must be ended before the size and data are taken from the buffer.
    buffer.EndWriting();
    // The lock covers the log line and the send together, so that lines from two threads stand in
    // the order in which their messages went out.
    EnterCriticalSection(&_NetLogMutex);
    netlog("Sending %d (%s)\n", event->GetType(), GetEventName(event->GetType()));
    SendData(static_cast<unsigned long>(buffer.GetSize()), buffer.GetData(), to);
    LeaveCriticalSection(&_NetLogMutex);
}

bool CDirectPlay::SendData(unsigned long size, const void* data)
{
    return SendData(size, data, DPID_ALLPLAYERS);
}

bool CDirectPlay::SendData(unsigned long size, const void* data, DPID to)
{
    if (_pDirectPlay == nullptr)
        return false;
    // Rounded up to whole words: the packer's filler is zeros.
    std::vector<uint8_t> padded(static_cast<const uint8_t*>(data),
                                static_cast<const uint8_t*>(data) + size);
    // A message of 5 bytes becomes 8, and one of 8 stays 8. Padding a copy leaves the caller's
    // data as it was.
    padded.resize((size + 3) & ~3ul, 0);
    HRESULT result;
    // A busy transport is asked again until it gives another result, so this call may block. Any
    // result other than DP_OK then counts as failure.
    do {
        result = _pDirectPlay->Send(_LocalDPID, to, kSendFlags, padded.data(),
                                    static_cast<DWORD>(padded.size()));
    } while (result == kBusy);
    return result == DP_OK;
}

void CDirectPlay::Receive()
{
    if (_pDirectPlay == nullptr)
        return;
    // This transport needs its Tick called before the event is polled; one of another class, given
    // to the constructor, is left alone.
    if (auto* imp = dynamic_cast<Korva::IDirectPlayImp4*>(_pDirectPlay))
        imp->Tick();
    // The wait does not block: it returns at once with a timeout when nothing is signalled, which
    // ends the loop.
    while (MPWaitForEvent(_hPlayerEvent, nullptr, kDurationImmediate) != kMPTimeoutErr)
        ReceiveMessage();
}

// Keeps the transport running without reading any messages, for times when events must not be
// taken in.
void CDirectPlay::ReceiveTick()
{
    if (_pDirectPlay == nullptr)
        return;
    if (auto* imp = dynamic_cast<Korva::IDirectPlayImp4*>(_pDirectPlay))
        imp->Tick();
}

void CDirectPlay::ReceiveMessage()
{
    if (_pDirectPlay == nullptr)
        return;
    // One buffer serves the whole loop and only grows. A message of 700 bytes fails at 512,
    // reports its size, and is read on the next pass after the buffer has been enlarged.
    std::vector<uint8_t> buffer(512);
    for (;;) {
        DPID from = 0;
        DPID to = 0;
        DWORD size = static_cast<DWORD>(buffer.size());
        HRESULT result = _pDirectPlay->Receive(&from, &to, DPRECEIVE_ALL, buffer.data(), &size);
        if (result == DPERR_BUFFERTOOSMALL) {
            // A size the buffer already holds would make the loop repeat without progress, so it
            // ends the reading, as does a size above BIG_ENOUGH.
            if (size > BIG_ENOUGH || size <= buffer.size()) {
                std::fprintf(stderr, "A message of %u bytes is larger than any sent\n", size);
                return;
            }
            buffer.resize(size);
            continue;
        }
        // An empty queue also ends here, since DirectPlay reports it as a result other than DP_OK.
        if (result != DP_OK)
            return;
        if (size > buffer.size())
            return;
        // SendData pads to whole words, so a message it sent with any content has at least 4
        // bytes.
        if (size <= 3)
            continue;
        // System messages come from DirectPlay itself and are not packed events, so they must be
        // taken out before unpacking.
        if (from == DPID_SYSMSG) {
            HandleSystemMessage(buffer.data(), size, from, to);
            continue;
        }
        NetEventDataPtr flat = UnpackNetEvent(buffer.data(), size);
        if (flat == nullptr)
            continue;
        CQZNetEvent copy(flat.get());
        flat.reset();
        CQZEvent* event = HandleNetEvents(&copy);
        if (event == nullptr)
            continue;
        // An accepted event is handed over to the queue, while a refused one is still owned here
        // and must be deleted.
        if (Accept(event, from))
            PostReceivedEvent(event);
        else
            delete event;
    }
}

// Asks the transport for the player's flags instead of trusting the table, whose rows arrive over
// the network. An id the transport does not know is not the host.
bool CDirectPlay::IsHostPlayer(DPID id) const
{
    if (_bHost)
        return false; // every remote player of the host's session is a client's
    if (_pDirectPlay == nullptr)
        return false;
    DWORD flags = 0;
    if (const_cast<IDirectPlay4*>(_pDirectPlay)->GetPlayerFlags(id, &flags) != DP_OK)
        return false;
    return (flags & DPPLAYER_SERVERPLAYER) != 0;
}

// Counts and reports the refusal, then returns false so that Accept can return the result
// directly. The event is not deleted; that is left to ReceiveMessage.
bool CDirectPlay::Drop(CQZEvent* event, DPID from, const char* why)
{
    ++_nDropped;
    std::fprintf(stderr, "Dropped event %d from player %u: %s\n", event->GetType(), from, why);
    return false;
}

// Decides whether a received event may be posted. The sender's role is checked first against the
// event's type, then the fields that name a player or row against the machine it came from, so
// that one player cannot speak for another.
bool CDirectPlay::Accept(CQZEvent* event, DPID from)
{
    const CQZEventTypeInfo* info = GetEventTypeInfo(event->GetType());
    if (info == nullptr)
        return Drop(event, from, "unknown code");
    const bool fromHost = IsHostPlayer(from);
    switch (info->sender) {
    case EventSender::LocalOnly:
        return Drop(event, from, "never sent between machines");
    case EventSender::HostOnly:
        if (!fromHost)
            return Drop(event, from, "only the host sends it");
        break;
    case EventSender::HostExecution:
        // A client may ask the server to execute something, so its event passes when the target is
        // of the server kind.
        if (!fromHost && event->GetTarget().type != kServerKind)
            return Drop(event, from, "only the host executes it");
        break;
    case EventSender::Anyone:
        break;
    }
    const int sender = RowOf(from);
    // Points at the field that names the sender's row, for the types that have one; the comparison
    // after the switch then serves them all. A chat line naming row 2 from the player in row 1 is
    // dropped.
    const int32_t* value = nullptr;
    switch (event->GetType()) {
    case APPMSG_CHATSTRING:
        if (const auto* record = RecordOf<CQZChatEventData>(event))
            value = &record->int20;
        break;
    case CQZEVT_PING:
        // A joining machine's pings may come before the table that holds its sender's row:
        // not posted, and no fault.
        if (sender < 0)
            return false;
        [[fallthrough]];
    case CQZEVT_PAUSE:
    case CQZEVT_FILE_TRANSFER_REQUEST:
    case CQZEVT_FILE_TRANSFER_ACK:
        if (const auto* record = RecordOf<CQZIntData>(event))
            value = &record->value;
        break;
    case CQZEVT_GAME_WINNER:
        // Anyone may end the game without a winner; only the host may name one.
        if (const auto* record = RecordOf<CQZWinnerEventData>(event))
            if (!fromHost && record->winner != -1)
                return Drop(event, from, "only the host names a winner");
        break;
    case CQZEVT_PLAYER_START:
        if (const auto* record = RecordOf<CQZBootUpEventData>(event)) {
            // Compared in 64 bits, so that a value too large for an int is refused here before the
            // cast could turn it negative.
            if (static_cast<int64_t>(record->value20) >= _nPlayers)
                return Drop(event, from, "names no row");
            if (static_cast<int>(record->value20) != sender)
                return Drop(event, from, "names another row");
        }
        break;
    case CQZEVT_BOOTUP_READY:
        if (const auto* record = RecordOf<CQZBootUpEventData>(event)) {
            if (record->value20 != from || RowOf(from) < 0)
                return Drop(event, from, "names another player");
        }
        break;
    case APPMSG_COUNTRY:
        if (const auto* record = RecordOf<CQZSetCountryEventData>(event)) {
            if (!ValidCountry(record->country24))
                return Drop(event, from, "names no country");
            // The host may name any player when it marks the record as its own. Without that mark,
            // the id must be the sender's.
            if (record->fromHost ? !fromHost : record->value20 != from)
                return Drop(event, from, "names another player");
        }
        break;
    case CQZEVT_PLAYER_DATA:
        if (const auto* record = RecordOf<CQZSendPlayerEventData>(event)) {
            // These are the limits StorePlayerData applies as well; checking here drops the event
            // before it is posted, and counts it.
            if (!ValidCountry(record->country100) || record->value20 < 0 ||
                record->value20 >= kMaxPlayers || record->value104 < 1 ||
                record->value104 > kMaxPlayers ||
                std::memchr(record->playerName, 0, sizeof record->playerName) == nullptr)
                return Drop(event, from, "a row outside the table");
        }
        break;
    default:
        break;
    }
    if (value != nullptr && *value != sender)
        return Drop(event, from, "names another row");
    // Later handlers learn the sender from this index; it is -1 when the table has no row for that
    // id.
    event->_nOriginPlayer = sender;
    if (IsCountryDecision(*event)) {
        // A client's decision runs where the host puts it among its days, and goes on from
        // there: the others take it as the host's, so the host passes on only one it takes.
        if (!_bHost && !fromHost)
            return Drop(event, from, "a client's decision comes through the host");
        if (_bHost && MayDecideFor(*event, static_cast<CQZCountryID>(DecisionCountry(*event))))
            event->_bSendToNetwork = true;
    }
    return true;
}

// Each message is measured against its structure and then copied into one, so no field is read
// beyond the received bytes and the buffer's alignment does not matter.
void CDirectPlay::HandleSystemMessage(const void* message, unsigned long size, DPID, DPID)
{
    if (size < sizeof(DPMSG_GENERIC))
        return;
    DPMSG_GENERIC generic;
    std::memcpy(&generic, message, sizeof generic);
    const bool frontEnd = !CQZGame::_inGame;
    switch (generic.dwType) {
    case DPSYS_CREATEPLAYERORGROUP: {
        if (size < sizeof(DPMSG_CREATEPLAYERORGROUP))
            return;
        DPMSG_CREATEPLAYERORGROUP created;
        std::memcpy(&created, message, sizeof created);
        const bool player = created.dwPlayerType == DPPLAYERTYPE_PLAYER;
        const char* name =
            created.dpnName.lpszShortNameA != nullptr ? created.dpnName.lpszShortNameA : "unknown";
        char line[512];
        if (player)
            std::snprintf(line, sizeof line, "%s %s", TextStrings.GetString("JOINMPGAME"), name);
        else
            std::snprintf(line, sizeof line, "%s\n", "%%707Group Created");
        // Joins are announced only in the lobby. The host then sends its country and all rows
        // again, because a newcomer has none of the rows sent earlier.
        if (frontEnd) {
            PostChat(line);
            if (_bHost) {
                PostLocalEvent(new CQZGenericEvent(CQZEVT_LOBBY_REFRESH, ALLID));
                SendCountry();
                if (player)
                    for (int row = 0; row < _nPlayers; ++row)
                        AddPlayer(row);
            }
        }
        break;
    }
    case DPSYS_DESTROYPLAYERORGROUP: {
        if (size < sizeof(DPMSG_DESTROYPLAYERORGROUP))
            return;
        DPMSG_DESTROYPLAYERORGROUP destroyed;
        std::memcpy(&destroyed, message, sizeof destroyed);
        const char* name = destroyed.dpnName.lpszShortNameA != nullptr
                               ? destroyed.dpnName.lpszShortNameA
                               : "unknown";
        // The departed player is the one of that DPID: names need not be unique.
        const int row = RowOf(destroyed.dpId);
        if (row < 0)
            return;
        char line[512];
        // In the lobby the row is removed and later rows move up. During a game it stays in place,
        // so that row indexes held elsewhere keep their meaning.
        if (!CQZGame::_inGame) {
            RemovePlayerData(row, _bHost);
            std::snprintf(line, sizeof line, "%s %s", TextStrings.GetString("LEFTMPGAME"), name);
            PostChat(line);
            _bPlayersChanged = true;
        } else if (row != 0) {
            const char* country = CCountryDB::IDToName(_Players[row].country);
            std::snprintf(line, sizeof line, "%s %s %s", TextStrings.GetString("CLIENTLEFT"), name,
                          country != nullptr ? country : "");
            PostChat(line);
            // CheckLag skips rows that are not booted, so a departed player no longer counts as
            // lagging.
            _Players[row].booted = false;
        } else {
            PostChat(TextStrings.GetString("HOSTLEFT"));
        }
        break;
    }
    case DPSYS_SESSIONLOST:
        if (frontEnd)
            PostLocalEvent(new CQZGenericEvent(CQZEVT_SESSION_REMOVED, ALLFRONTENDS));
        break;
    default:
        break;
    }
}

CQZReturnType CDirectPlay::Update(CQZEvent* event)
{
    switch (event->GetType()) {
    case CQZEVT_BOOTUP_READY:
        if (const auto* record = RecordOf<CQZBootUpEventData>(event)) {
            // This event names a player by id, whereas CQZEVT_PLAYER_START names a row directly.
            // An id without a row is ignored.
            const int row = RowOf(record->value20);
            if (row >= 0)
                _Players[row].booted = true;
        }
        return kHandled;
    case CQZEVT_PLAYER_START: {
        if (!_bHost)
            return kNotHandled;
        if (const auto* record = RecordOf<CQZBootUpEventData>(event)) {
            if (static_cast<int64_t>(record->value20) < _nPlayers)
                _Players[static_cast<int>(record->value20)].started = true;
        }
        int started = 0;
        for (int row = 0; row < _nPlayers; ++row)
            started += _Players[row].started ? 1 : 0;
        // With three players, the timer event is posted once the third row is marked. A repeated
        // report from one player sets the same flag and does not raise the sum.
        if (started == _nPlayers)
            PostGlobalEvent(new CQZGenericEvent(CQZEVT_START_GAME_TIMER, ALLID));
        return kHandled;
    }
    default:
        return kNotHandled;
    }
}

bool CDirectPlay::SendPing()
{
    const int row = RowOf(_LocalDPID);
    if (!_bConnected || row < 0)
        return false;
    // Addressed to BASIC_CLIENT, so the client on the receiving machine takes it. No ping goes out
    // until the table holds the local row, because the row is what identifies the sender.
    PostExternalEvent(new CQZIntEvent(CQZEVT_PING, BASIC_CLIENT, row));
    return true;
}

void CDirectPlay::HandlePing(int index)
{
    if (index < 0 || index >= _nPlayers || index >= kMaxPlayers)
        return;
    // A ping takes 100 off the lag that CheckLag builds up, but never below zero, so early pings
    // cannot be saved against a later silence.
    _Players[index].lag -= 100;
    if (_Players[index].lag < 0)
        _Players[index].lag = 0;
}

bool CDirectPlay::CheckLag(int pollTicks, int nowTicks)
{
    bool lagging = false;
    for (int row = 0; row < _nPlayers && row < kMaxPlayers; ++row) {
        if (row == _nLocalPlayer || !_Players[row].booted)
            continue;
        // The time since the last poll is charged to each booted remote player. With polls 100
        // ticks apart and no pings, a row starting at 0 reaches the limit of 1000 on the tenth
        // poll.
        _Players[row].lag += nowTicks - pollTicks;
        if (_Players[row].lag >= 1000)
            lagging = true;
    }
    return lagging;
}
