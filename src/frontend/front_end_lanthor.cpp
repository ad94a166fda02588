/*
 * Runs the online lobby page: it lists channels, logs the player in to one, shows its users, games
 * and chat, and leads on to hosting or joining a game. Listing and changing channels run on worker
 * threads, which leave chat lines, boxes, channel names and button wishes in queues and flags.
 * Update drains these on the page's own thread, decodes the client's messages and then offers the
 * event to the controls. _LobbyLock guards the client and the player list, _QueueLock the queues
 * and the chat list, and a non-null thread slot means that thread may still touch the page.
 */
#include "frontend/front_end_lanthor.h"

#include "app/start_up.h"
#include "engine/game.h"
#include "engine/settings.h"
#include "engine/text_copy.h"
#include "engine/text_format.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/event_table.h"
#include "events/input_event.h"
#include "frontend/front_end_connection.h"
#include "frontend/front_end_main.h"
#include "frontend/new_front_end.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "platform/shell/settings_file.h"
#include "platform/shell/simple_sound.h"
#include "platform/support/xj_assert.h"
#include "platform/win32/threads.h"
#include "platform/win32/win_time.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/drop_down.h"
#include "ui/edit_box.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input_codes.h"
#include "ui/message_box.h"
#include "ui/new_list_box.h"
#include "ui/video.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

// Stays 0 until the page's constructor sets it to white in the screen's own colour format.
unsigned short CFrontEndLanthor::DefaultChatTextColor = 0;

namespace {

constexpr const char* kBigButton = "GFX\\interface\\frontend\\btn_frontend_big.bmp";
constexpr const char* kListFont = "gfx\\fonts\\proforma12.bmp";
constexpr const char* kHeadlineFont = "gfx\\fonts\\Quenterre30.bmp";
constexpr int kInitialise = 65537;
// Each round of the session search sleeps 100 ms, so 101 rounds without an answer take a little
// over 10.1 seconds.
constexpr int kSearchRounds = 101;
// Longest name, in bytes, that a list row is built from. Game rows keep the uncut name beside it
// for lookups.
constexpr int kNameLimit = 127;
// A thread's handle slot holds this from before the thread starts until it clears it.
const Windows::HANDLE kRunning = reinterpret_cast<Windows::HANDLE>(uintptr_t{1});

// Null without a font database, so callers must test the result or pass it to something that
// accepts null.
CFont* FontOf(const char* file)
{
    return gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
}

// List heights are multiples of this, and the fallback of 12 gives them a size without a font: the
// games list of 6 lines is then 72 high.
int LineHeight()
{
    CFont* font = FontOf(kListFont);
    return font != nullptr ? font->GetCellHeight() : 12;
}

const char* PlayerName()
{
    return gpSettings != nullptr ? gpSettings->GetRecord().playerName : "";
}

const char* VersionText()
{
    return CQZGame::_Version.text;
}

// Copies at most `size` - 1 bytes and the terminator.
void CutCopy(char* target, size_t size, const char* text)
{
    // A null text counts as empty. `size` must be at least 1, because size - 1 would wrap round at
    // 0.
    const size_t length = text != nullptr ? strnlen(text, size - 1) : 0;
    if (length > 0)
        std::memcpy(target, text, length);
    target[length] = '\0';
}

std::string Cut(const std::string& text, size_t limit)
{
    return text.size() > limit ? text.substr(0, limit) : text;
}

} // namespace

// The row builds its shortened display name once, here. A later change to _sName, as
// ListGamesLanthor makes, doesn't alter what is drawn.
CCurrentGamesListEntry::CCurrentGamesListEntry(CFont* font, const char* name, int id)
    : _nGameID(id), _pFont(font), _sName(name != nullptr ? name : "")
{
    const size_t length = _sName.size();
    _pFullName = new char[length + 1];
    std::memcpy(_pFullName, _sName.c_str(), length + 1);
    // Leaves room for the dots. With "abc" the buffer has 14 bytes, and the longest shortened
    // form, "ab..." with its terminator, takes 6.
    _pDisplayName = new char[length + 11];
    ScaleString(_pFullName);
    _bSelectable = true;
}

CCurrentGamesListEntry::~CCurrentGamesListEntry()
{
    delete[] _pFullName;
    delete[] _pDisplayName;
}

// Copies characters while their summed width stays below kNameWidth; the one that reaches it is
// replaced by the dots. If the limit were 100 and each glyph 10 wide, the tenth would reach it,
// leaving nine characters and the dots. Without a font each width counts as 0 and the whole name
// is kept.
void CCurrentGamesListEntry::ScaleString(const char* name)
{
    int width = 0;
    size_t length = 0;
    for (const char* p = name; *p != '\0'; ++p) {
        width += _pFont != nullptr ? GlyphWidth(_pFont, static_cast<unsigned char>(*p)) : 0;
        if (width >= kNameWidth) {
            std::memcpy(_pDisplayName + length, "...", 4);
            return;
        }
        _pDisplayName[length++] = *p;
    }
    _pDisplayName[length] = '\0';
}

int CCurrentGamesListEntry::GetWidth()
{
    return _pFont != nullptr ? _pFont->Length(_pDisplayName) : 0;
}

int CCurrentGamesListEntry::GetHeight()
{
    return _pFont != nullptr ? _pFont->GetCellHeight() : 0;
}

// All edges are inclusive, and the hit area runs 20 pixels past the text: a row at x 788 with text
// 50 wide answers from 788 to 858.
bool CCurrentGamesListEntry::IsWithin(int x, int y)
{
    return _nY <= y && y <= _nY + GetHeight() && _nX <= x && x <= _nX + GetWidth() + 20;
}

int CCurrentGamesListEntry::Draw(CQZDrawType)
{
    // A row that was given no target image draws straight to the back buffer.
    CImage* target = _pDest != nullptr ? _pDest : CVideo::pBackBuffer;
    if (_pFont == nullptr || target == nullptr)
        return 0;
    if (_bSelected) {
        CRect band(_nX, _nY, _nX + kBandWidth, _nY + _pFont->GetCellHeight());
        target->GammaRect(&band, 20);
    }
    _pFont->Print(_pDisplayName, _nX, _nY, target, CVideo::TrueToHigh(255, 255, 255));
    return 0;
}

// A row marks itself but doesn't unmark the others, and it reports the event as not handled. The
// page's Update clears the old marks after a click, going by the list's own selection.
CQZReturnType CCurrentGamesListEntry::Update(CQZEvent* event)
{
    if (event != nullptr && event->GetType() == CQZEVT_MOUSELBUP) {
        const CPoint at = EventPoint(event);
        if (IsWithin(at.x, at.y))
            _bSelected = true;
    }
    return kNotHandled;
}

CFrontEndLanthor::CFrontEndLanthor(const char* background) : CFrontEndPageBase(background)
{
    if (background == nullptr)
        LoadBackground(StartPictureName());
    DefaultChatTextColor = CVideo::TrueToHigh(255, 255, 255);
    _sServerHost = FernholtName;
    _nServerPort = static_cast<uint32_t>(FernholtPort);
    // These texts are fetched before the thread starts, since it reads the game name and box
    // header. _sCurrentChannel must equal _sNoChannel exactly, because SendChatMessage compares
    // the two to tell whether a channel is chosen.
    _sNoChannel = Text("JW_NO_CHANNEL");
    _sGameName = Text("JW_GAME_NAME");
    _sBoxHeader = Text("JW_NAME");
    _sCurrentChannel = _sNoChannel;
    TickleQTSoundtrack();
    FontOf(kHeadlineFont);
    if (gpTimer != nullptr)
        gpTimer->_bRunning = false;
    ResetSessionObject();
    CNetwork::pDP->ConnectSP(1, kInitialise, nullptr);
    InitButtons();
    InitListBoxes();
    // Comes after the server, the texts and the controls are set up, because from here on another
    // thread reads the page's fields.
    ConnectLanthorThread();
    TickleQTSoundtrack();
}

CFrontEndLanthor::~CFrontEndLanthor()
{
    // Every thread the page started ends before anything it may touch goes.
    _bStatusRunning = false;
    // The connection thread comes first because it can still start the status thread and set
    // _bStatusRunning to true again. Once it has ended, the flag is false and no new status thread
    // can appear, so the next wait is final.
    WaitFor(_hConnection);
    WaitFor(_hStatus);
    WaitFor(_hDispatcher);
    delete _pHost;
    delete _pJoin;
    delete _pBack;
    delete _pPlayers;
    delete _pChat;
    _GamesLock.Lock();
    delete _pGames;
    _pGames = nullptr;
    _GamesLock.Unlock();
    _InfoLock.Lock();
    delete _pGameInfo;
    _pGameInfo = nullptr;
    _InfoLock.Unlock();
    delete _pEdit;
    delete _pChannels;
    _LobbyLock.Lock();
    delete _pClientLobby;
    _pClientLobby = nullptr;
    _LobbyLock.Unlock();
    CRPC::TotalCleanup();
    ClearAllMessageBoxParams();
}

// A missing key gives an empty string, so the result can be joined to other text without a null
// test. It is a copy that the caller owns.
std::string CFrontEndLanthor::Text(const char* key)
{
    const char* text = TextStrings.GetString(key);
    return text != nullptr ? text : "";
}

// Polls every 10 ms until the thread clears its slot. Don't call it while holding _LobbyLock: the
// connection and dispatcher threads need that lock to finish, and both sides would wait for ever.
void CFrontEndLanthor::WaitFor(const std::atomic<Windows::HANDLE>& handle)
{
    while (handle.load() != nullptr)
        Windows::Sleep(10);
}

// Creates the box at once, so it belongs to the page's own thread. Worker threads go through
// AddMessageBoxParams, whose requests Update turns into boxes.
void CFrontEndLanthor::Box(const char* key, int seconds)
{
    new CMessageBox(Cut(_sBoxHeader, kHeaderSize - 1).c_str(),
                    Cut(Text(key), kTextSize - 1).c_str(), seconds);
}

void CFrontEndLanthor::InitButtons()
{
    // The reference member lets the loop store each new button straight into the page's field. A
    // hot key of 0 is passed for the buttons that have none.
    struct {
        CQZBtn*& button;
        const char* key;
        char hotKey;
        int y;
    } buttons[] = {{_pHost, "FETCPIPXBTN_HOST", 0, 596},
                   {_pJoin, "FETCPIPXBTN_JOIN", 0, 636},
                   {_pBack, "FEBTN_BACK", char(kKeyEscape), 676}};
    for (auto& b : buttons) {
        b.button = MakeFrontEndButton(kBigButton, b.key, b.hotKey);
        b.button->MoveTo(764, b.y);
    }
    // Host is enabled through _nHostWish after a login, and Join by a click on a game row.
    _pHost->Disable();
    _pJoin->Disable();
}

// Overwrites _pGames, so a caller that rebuilds the list must delete the old one first and hold
// _GamesLock. The same pattern holds for the player list under _LobbyLock and the game information
// under _InfoLock.
void CFrontEndLanthor::CreateCurrentGamesList()
{
    _pGames = new CNewListBox(40, 6 * LineHeight(), LISTBOX_NOSHADOW, 0);
    _pGames->SetFont(FontOf(kListFont));
    _pGames->_bShadowLines = false;
    _pGames->MoveTo(788, 152);
}

void CFrontEndLanthor::CreatePlayerList()
{
    _pPlayers = new CNewListBox(170, 27 * LineHeight() + 1, LISTBOX_NOSHADOW, 0);
    _pPlayers->SetFont(FontOf(kListFont));
    _pPlayers->_bShadowLines = false;
    _pPlayers->MoveTo(548, 210);
}

void CFrontEndLanthor::CreateGameInfo()
{
    _pGameInfo = new CNewListBox(210, 10 * LineHeight() + 1, LISTBOX_NOSHADOW, 0);
    _pGameInfo->SetFont(FontOf(kListFont));
    _pGameInfo->_bShadowLines = false;
    _pGameInfo->MoveTo(788, 356);
}

void CFrontEndLanthor::InitListBoxes()
{
    CreatePlayerList();
    _pChat = new CNewListBox(400, 30 * LineHeight() + 1, LISTBOX_NOSHADOW, 30);
    _pChat->SetFont(FontOf(kListFont));
    _pChat->_bShadowLines = false;
    _pChat->MoveTo(80, 176);
    CreateCurrentGamesList();
    CreateGameInfo();
    _pEdit = new CEditBox(64, 668, 440, 120, FontOf(kListFont), CVideo::pBackBuffer, "");
    _pEdit->SetColor("%777");
    // Starts without entries. ApplyWishes fills it once the connection thread has delivered the
    // channel names.
    _pChannels = new CDropDown(210, 108, DROPDOWN_DARK);
    _pChannels->MoveTo(530, 132);
}

// Can be called from any thread, as it touches the queue and not the list control. The line
// becomes visible when FlushChat next runs.
void CFrontEndLanthor::AddChatString(const char* text, int, bool, unsigned colour)
{
    if (text == nullptr)
        return;
    _QueueLock.Lock();
    _PendingChat.push_back(ChatLine{text, colour});
    _QueueLock.Unlock();
}

// Moves the queued lines into the list in the order they arrived. It is called from Update and
// Draw, so the control isn't changed by a worker thread.
void CFrontEndLanthor::FlushChat()
{
    _QueueLock.Lock();
    for (const ChatLine& line : _PendingChat)
        _pChat->AppendText(line.text.c_str(), static_cast<unsigned short>(line.colour));
    _PendingChat.clear();
    _QueueLock.Unlock();
}

// Worker threads ask for a box here. Null texts become empty ones, and an empty header later
// selects the box form that takes no header.
void CFrontEndLanthor::AddMessageBoxParams(const char* text, int seconds, const char* header)
{
    const char* h = header != nullptr ? header : "";
    const char* t = text != nullptr ? text : "";
    XJ_ASSERT(::strlen(h) + 1 < 256);
    XJ_ASSERT(::strlen(t) + 1 < 4096);
    _QueueLock.Lock();
    // The request is made inside the queue and filled through a reference, so the lock must be
    // held until its last field is set; otherwise Update could show it half filled.
    _Boxes.emplace_back();
    BoxRequest& request = _Boxes.back();
    CutCopy(request.header, sizeof request.header, h);
    CutCopy(request.text, sizeof request.text, t);
    request.seconds = seconds;
    _QueueLock.Unlock();
}

void CFrontEndLanthor::ClearAllMessageBoxParams()
{
    _QueueLock.Lock();
    _Boxes.clear();
    _QueueLock.Unlock();
}

// Shows the requests oldest first. Each is removed after its box has been constructed, because the
// constructor is handed the request's own buffers.
void CFrontEndLanthor::ProcessMessageBoxQueue()
{
    _QueueLock.Lock();
    while (!_Boxes.empty()) {
        const BoxRequest& request = _Boxes.front();
        if (request.header[0] != '\0')
            new CMessageBox(request.header, request.text, request.seconds);
        else
            new CMessageBox(request.text, request.seconds);
        _Boxes.pop_front();
    }
    _QueueLock.Unlock();
}

void CFrontEndLanthor::ConnectLanthorThread()
{
    // Set before the thread is created. Were it set afterwards, a quick thread could clear the
    // slot first, the marker would then overwrite that, and WaitFor would never return. If
    // creation fails, the slot is cleared here instead.
    _hConnection = kRunning;
    Windows::DWORD id = 0;
    if (Windows::CreateThread(nullptr, 0, &TheConnectionThread, this, 0, &id) == nullptr) {
        _hConnection = nullptr;
        AddChatString(Text("JW_NOT_CREATE_CONNECT_THREAD").c_str(), 0, false, DefaultChatTextColor);
    }
}

Windows::DWORD CFrontEndLanthor::TheConnectionThread(void* page)
{
    auto* self = static_cast<CFrontEndLanthor*>(page);
    self->ConnectLanthor();
    // Must be the last use of the page in this thread: a destructor waiting on the slot goes on to
    // free the members as soon as it reads null.
    self->_hConnection = nullptr;
    return 0;
}

Windows::DWORD CFrontEndLanthor::TheConnectionStatusThread(void* page)
{
    auto* self = static_cast<CFrontEndLanthor*>(page);
    self->ConnectLanthorStatus();
    self->_hStatus = nullptr;
    return 0;
}

// Runs on the connection thread and returns 0 if channels were found, 1 if not. The status thread
// is started first so that the chat shows progress while the list request is pending.
int CFrontEndLanthor::ConnectLanthor()
{
    _bStatusRunning = true;
    _hStatus = kRunning;
    Windows::DWORD id = 0;
    if (Windows::CreateThread(nullptr, 0, &TheConnectionStatusThread, this, 0, &id) == nullptr) {
        _hStatus = nullptr;
        AddChatString(Text("JW_NOT_CREATE_STATUS_THREAD").c_str(), 0, false, DefaultChatTextColor);
    }
    _LobbyLock.Lock();
    if (_pClientLobby == nullptr)
        _pClientLobby = new ClientLobby(10000);
    _LobbyLock.Unlock();
    CJWIdentity::TotalInit(JWCID::JWNOID);
    CRPC::TotalInit();
    bool timedOut = false;
    const int channels = ListLanthorChannels(&timedOut);
    // Ends the progress lines. The status thread may still be in its sleep, so its slot can stay
    // set for up to about 800 ms more.
    _bStatusRunning = false;
    if (channels > 0) {
        const std::string text = Text("JW_CHOOSE_CHANNEL");
        AddMessageBoxParams(text.c_str(), 2, _sBoxHeader.c_str());
        AddChatString(text.c_str(), 0, false, DefaultChatTextColor);
        _LobbyLock.Lock();
        // Tested again because the lock was released after the client was made, and choosing "no
        // channel" on the page deletes it.
        if (_pClientLobby != nullptr)
            _pClientLobby->start();
        _LobbyLock.Unlock();
        return 0;
    }
    // The box goes after seconds; the chat keeps why there are no channels.
    const std::string text = Text(timedOut ? "JW_SERVER_TIMED_OUT" : "JW_NO_NAME_SERVER");
    AddMessageBoxParams(text.c_str(), 4, Text("JW_NAME").c_str());
    AddChatString(text.c_str(), 0, false, DefaultChatTextColor);
    return 1;
}

// Adds a line about every 800 ms until the flag falls. If the list takes 2 seconds, lines appear
// at about 0, 0.8 and 1.6 seconds, numbered 1 to 3. The number counts lines, not requests to the
// server.
void CFrontEndLanthor::ConnectLanthorStatus()
{
    const std::string text = Text("JW_GETTING_CHANNEL_LIST");
    for (int attempt = 1; _bStatusRunning.load(); ++attempt) {
        char line[1036];
        std::snprintf(line, sizeof line, "%s try:%d", text.c_str(), attempt);
        AddChatString(line, 0, false, DefaultChatTextColor);
        if (!_bStatusRunning.load())
            break;
        Windows::Sleep(800);
    }
}

// Holds _LobbyLock for the whole request so that the client can't be deleted under it. Without a
// client it returns 0 and leaves `timedOut` as the caller set it.
int CFrontEndLanthor::ListLanthorChannels(bool* timedOut)
{
    CScopedLock lobby(_LobbyLock);
    if (_pClientLobby == nullptr)
        return 0;
    _pClientLobby->lock();
    _pClientLobby->getChannelList(_sServerHost.c_str(), _nServerPort, _sGameName.c_str());
    const std::vector<std::string> names = _pClientLobby->returnChannelList();
    if (timedOut != nullptr)
        *timedOut = _pClientLobby->channelListTimedOut();
    _pClientLobby->unlock();
    _QueueLock.Lock();
    _PendingChannels = names;
    // Set for an empty list too, so that ApplyWishes still adds the "no channel" entry.
    _bChannelsListed = true;
    _QueueLock.Unlock();
    return static_cast<int>(names.size());
}

Windows::DWORD CFrontEndLanthor::myDispatcher(void* page)
{
    auto* self = static_cast<CFrontEndLanthor*>(page);
    // Copied without a lock: Update waits for the dispatcher's slot to clear before it writes a
    // new request.
    const std::string channel = self->_sRequestedChannel;
    self->ChangeChannel(channel);
    self->_hDispatcher = nullptr;
    return 0;
}

// Runs on the dispatcher thread and replaces the client with a new one that is connected, started,
// given its ID and then logged in, in that order. It waits for the connection thread first, so the
// RPC set-up and the channel list are finished. _LobbyLock is held from the deletion of the old
// client to the end of the login.
void CFrontEndLanthor::ChangeChannel(std::string channel)
{
    WaitFor(_hConnection);
    AddChatString(Text("JW_CHANGING_CHANNEL").c_str(), 0, false, DefaultChatTextColor);
    _nJoinWish = kDisable;
    {
        CScopedLock lobby(_LobbyLock);
        delete _pClientLobby;
        _bLoggedIn = false;
        _pClientLobby = new ClientLobby(10000);
        const unsigned result = _pClientLobby->connect(_sServerHost.c_str(), _nServerPort,
                                                       _sGameName.c_str(), channel.c_str());
        // The order of the keys is the order of connect's results: 0 is found and 5 is channel not
        // found. A result of 6 or more falls back to the general "no connection" text.
        static const char* const kTexts[] = {"JW_GAME_CHANNEL_FOUND", "JW_NO_NAME_SERVER",
                                             "JW_SERVER_TIMED_OUT",   "JW_CONNECTION_BROKE",
                                             "JW_GAME_NOT_FOUND",     "JW_CHANNEL_NOT_FOUND"};
        const char* key = result < 6 ? kTexts[result] : "JW_NO_CONNECTION";
        if (result == 0)
            AddMessageBoxParams(Text(key).c_str(), 0, nullptr);
        else
            AddMessageBoxParams(Text(key).c_str(), 4, _sBoxHeader.c_str());
        _sCurrentChannel = channel;
        // Has three states: null means all went well, an empty string means connect failed and its
        // box is already queued, and a key names a later failure that still needs a box.
        const char* failure = nullptr;
        if (result != 0)
            failure = "";
        else if (!_pClientLobby->start())
            failure = "JW_ERROR_RPC_THREAD";
        else if (!_pClientLobby->waitForID())
            failure = "JW_CONNECTION_BROKE";
        if (failure != nullptr) {
            // No login on this side: back to no channel, so the channel can be chosen again.
            if (failure[0] != '\0')
                AddMessageBoxParams(Text(failure).c_str(), 4, _sBoxHeader.c_str());
            delete _pClientLobby;
            _pClientLobby = nullptr;
            _sCurrentChannel = _sNoChannel;
            _nHostWish = kDisable;
            // The player list is drawn by the page's thread, so its removal is left to
            // ApplyWishes.
            _bBackToNoChannel = true;
        } else {
            _pClientLobby->login(PlayerName());
            _bLoggedIn = true;
            _nHostWish = kEnable;
            std::string line = Text("JW_PLAYER_LOGGED_IN_TO_CHANNEL");
            _pClientLobby->sendChatMessage(line);
        }
    }
    // Raised on success and on failure alike. Without a client both list methods return at once,
    // so the wish does no harm after a failed login.
    _bRebuildWish = true;
}

// Carries out on the page's thread what the workers asked for. Each wish is taken and reset in one
// atomic step, so one raised meanwhile is kept for the next call. If two wishes for a button
// arrive between calls, the later one wins.
void CFrontEndLanthor::ApplyWishes()
{
    if (const int wish = _nHostWish.exchange(kNoWish); wish != kNoWish)
        wish == kEnable ? _pHost->Enable() : _pHost->Disable();
    if (const int wish = _nJoinWish.exchange(kNoWish); wish != kNoWish)
        wish == kEnable ? _pJoin->Enable() : _pJoin->Disable();
    std::vector<std::string> channels;
    bool listed = false;
    // Swapping into locals keeps the lock short and empties the pending list, so the names are
    // added once.
    _QueueLock.Lock();
    std::swap(channels, _PendingChannels);
    std::swap(listed, _bChannelsListed);
    _QueueLock.Unlock();
    if (listed) {
        _pChannels->AddEntry(_sNoChannel.c_str(), 0, true);
        // Value 0 belongs to "no channel"; two channels get 1 and 2.
        int value = 1;
        for (const std::string& name : channels)
            _pChannels->AddEntry(name.c_str(), value++, true);
    }
    if (_bBackToNoChannel.exchange(false)) {
        CScopedLock lobby(_LobbyLock);
        delete _pPlayers;
        // Null stands for "no channel", and Update and Draw test for it. This step comes before
        // the rebuild, which can create the list again.
        _pPlayers = nullptr;
    }
    if (_bRebuildWish.exchange(false)) {
        ListGamesLanthor();
        ListLanthorUsers();
    }
}

// Disables the button directly, so it must run on the page's thread. Its callers already hold
// _LobbyLock, which therefore has to allow the same thread in again.
void CFrontEndLanthor::DropClient()
{
    CScopedLock lobby(_LobbyLock);
    delete _pClientLobby;
    _pClientLobby = nullptr;
    _bLoggedIn = false;
    _pHost->Disable();
}

// Handles the given message and then pops more until the code is -1, so one call empties the
// client's queue. It returns -1 if it dropped the client on the way, and 0 otherwise.
int CFrontEndLanthor::DecodeMessage(ClientLobby::ClientLobbyMessage message)
{
    while (message.code != -1) {
        const int value = message.value;
        switch (message.code) {
        case 1:
            if (value == 0) {
                ListGamesLanthor();
            } else if (value == 1) {
                Box("JW_GAME_EXISTS");
            } else if (value == 2) {
                Box("JW_GAME_LIMIT_REACHED");
                AddChatString("the game limit at the server has been reached", 0, false,
                              DefaultChatTextColor);
            }
            break;
        case 3:
            if (value == 0)
                AddChatString(Text("JW_GAME_OK").c_str(), 0, false, DefaultChatTextColor);
            else if (value == 2)
                Box("JW_GAME_FULL");
            else if (value == 3)
                Box("JW_GAME_JOINED_FAILED_NOT_EXIST");
            break;
        case 5:
            if (value == 0)
                AddChatString(Text("JW_GAME_OK").c_str(), 0, false, DefaultChatTextColor);
            else if (value == 3 || value == 4)
                AddChatString(Text("JW_GAME_JOINED_FAILED_NOT_EXIST").c_str(), 0, false,
                              DefaultChatTextColor);
            else if (value == 5)
                AddChatString(Text("JW_GAME_LEAVE_HOST").c_str(), 0, false, DefaultChatTextColor);
            break;
        case 7:
            if (value == 0)
                ListGamesLanthor();
            break;
        case 11:
            if (value == 3)
                new CMessageBox(_sBoxHeader.c_str(), "launch failed the game does not exist.", 4);
            break;
        case 13:
            if (value == 0) {
                ListGamesLanthor();
                ListLanthorUsers();
            } else if (value == 12) {
                Box("JW_USER_EXISTS_CHANNEL");
                CScopedLock lobby(_LobbyLock);
                if (_pClientLobby != nullptr) {
                    DropClient();
                    // Leaves at once, because the client that the next message would come from has
                    // just been deleted.
                    return -1;
                }
            }
            break;
        case 19:
        case 20:
            ListLanthorUsers();
            break;
        case 21:
            if (value == 10) {
                // The address is copied under the client's own lock, since the client's threads
                // may change it; the chat line is built after both locks are released.
                std::string address;
                {
                    CScopedLock lobby(_LobbyLock);
                    if (_pClientLobby != nullptr) {
                        _pClientLobby->lock();
                        address = _pClientLobby->_sLaunchAddress;
                        _pClientLobby->unlock();
                    }
                }
                AddChatString((Text("JW_RPC_UPDATE_MESSAGE_GAME_LAUNCH") + address).c_str(), 0,
                              false, DefaultChatTextColor);
            } else if (value == 11) {
                AddChatString(Text("JW_RPC_UPDATE_MESSAGE_GAME_FORCE_LEAVE").c_str(), 0, false,
                              DefaultChatTextColor);
            }
            break;
        default:
            std::fputs("CFrontEndLanthor::DecodeMessage unknown message type", stderr);
            break;
        }
        CScopedLock lobby(_LobbyLock);
        // With no client left, a default message takes the popped one's place. Its code has to be
        // -1, or the loop wouldn't end.
        message = _pClientLobby != nullptr ? _pClientLobby->popMessage()
                                           : ClientLobby::ClientLobbyMessage{};
    }
    return 0;
}

// Builds the games list anew from the client's map and finds the old selection again by game ID,
// because the row objects are replaced. Without a client the old list stays as it is.
void CFrontEndLanthor::ListGamesLanthor()
{
    CScopedLock lobby(_LobbyLock);
    if (_pClientLobby == nullptr)
        return;
    _GamesLock.Lock();
    delete _pGames;
    CreateCurrentGamesList();
    _GamesLock.Unlock();
    _InfoLock.Lock();
    delete _pGameInfo;
    _pGameInfo = nullptr;
    _InfoLock.Unlock();
    _pJoin->Disable();
    _InfoLock.Lock();
    CreateGameInfo();
    _InfoLock.Unlock();
    // The pointer is tested for null and not followed, as the list it pointed into has already
    // been deleted.
    const bool wasSelected = _pSelectedRow != nullptr && _nSelectedGame != kNoGame;
    _pClientLobby->lock();
    _GamesLock.Lock();
    _pSelectedRow = nullptr;
    CFont* font = FontOf(kListFont);
    for (const auto& [id, game] : _pClientLobby->getGameMap()) {
        auto* row = new CCurrentGamesListEntry(font, Cut(game.getName(), kNameLimit).c_str(),
                                               static_cast<int>(id));
        // Puts back the full name after the row was built from a cut one. A 200-byte name is shown
        // from its first 127 bytes, yet still equals game.getName() in the lookups by name.
        row->_sName = game.getName();
        _pGames->AddEntry(row);
        if (wasSelected && id == _nSelectedGame) {
            row->_bSelected = true;
            _pGames->_pSelected = row;
            _pSelectedRow = row;
        }
    }
    // The chosen game is no longer in the map, so its ID is forgotten as well.
    if (_pSelectedRow == nullptr)
        _nSelectedGame = kNoGame;
    _GamesLock.Unlock();
    _pClientLobby->unlock();
}

// Rebuilds the player list from the client's users and gives the player's own name a yellowish
// tint. The delete also covers the null list left by "no channel".
void CFrontEndLanthor::ListLanthorUsers()
{
    CScopedLock lobby(_LobbyLock);
    if (_pClientLobby == nullptr)
        return;
    delete _pPlayers;
    CreatePlayerList();
    _pClientLobby->lock();
    CFont* font = FontOf(kListFont);
    const std::string& me = _pClientLobby->getUserName();
    for (const auto& [id, user] : _pClientLobby->getUsers()) {
        const unsigned short colour = user->getName() == me ? CVideo::TrueToHigh(255, 255, 200)
                                                            : CVideo::TrueToHigh(255, 255, 255);
        auto* row = new CNewListBoxString(font, Cut(user->getName(), kNameLimit).c_str(), 170,
                                          colour, false, false);
        row->_bDropShadow = false;
        _pPlayers->AddEntry(row);
    }
    _pClientLobby->unlock();
}

// Empties the panel first, so a missing client, selection or game leaves it blank. The game is
// found by its full name, and the search stops at the first match.
void CFrontEndLanthor::UpdateGameInfo()
{
    _InfoLock.Lock();
    delete _pGameInfo;
    CreateGameInfo();
    _InfoLock.Unlock();
    CScopedLock lobby(_LobbyLock);
    if (_pClientLobby == nullptr || _pSelectedRow == nullptr)
        return;
    // Locks are taken in the order _LobbyLock, the client's own, _GamesLock, _InfoLock. Code that
    // nests them must keep this order, or two threads could each wait for the other.
    _pClientLobby->lock();
    _GamesLock.Lock();
    _InfoLock.Lock();
    const unsigned short white = CVideo::TrueToHigh(255, 255, 255);
    for (const auto& [id, game] : _pClientLobby->getGameMap()) {
        if (game.getName() != _pSelectedRow->_sName)
            continue;
        // Kept on the page because Join reads the address from it later, when no lock on the
        // client's map is held.
        _SelectedGame = game;
        _pGameInfo->AddText((Text("JW_GAME_INFO_IP_ADDRESS") + game.getIP()).c_str(), white);
        _pGameInfo->AddText((Text("JW_VERSION") + game.getVersion()).c_str(), white);
        _pGameInfo->AddText((Text("JW_GAME_INFO_HOSTED_BY") + game.getHost().getName()).c_str(),
                            white);
        _pGameInfo->AddText(Text("JW_GAME_INFO_PLAYERS").c_str(), white);
        for (const auto& [userId, user] : game.getPlayers())
            _pGameInfo->AddText(user->getName().c_str(), white);
        break;
    }
    _InfoLock.Unlock();
    _GamesLock.Unlock();
    _pClientLobby->unlock();
}

// True if the selected game is still listed with exactly this program's version. Another version
// brings a box; a game that has gone gives false without one.
bool CFrontEndLanthor::CheckVersions()
{
    CScopedLock lobby(_LobbyLock);
    if (_pClientLobby == nullptr || _pSelectedRow == nullptr)
        return false;
    _pClientLobby->lock();
    int found = 0; // 1 same version, 2 another
    for (const auto& [id, game] : _pClientLobby->getGameMap()) {
        if (game.getName() == _pSelectedRow->_sName) {
            found = game.getVersion() == VersionText() ? 1 : 2;
            break;
        }
    }
    _pClientLobby->unlock();
    if (found == 2)
        Box("JW_WRONG_VERSION");
    return found == 1;
}

// Enters the game at the lobby, after Update has joined the network session itself. The map is
// searched again because the session search can take seconds, in which the game may have gone. The
// join is sent after the client's own lock is released.
void CFrontEndLanthor::JoinLanthorGame()
{
    CScopedLock lobby(_LobbyLock);
    if (_pClientLobby == nullptr || _pSelectedRow == nullptr)
        return;
    _pClientLobby->lock();
    unsigned gameId = 0;
    int found = 0;
    for (const auto& [id, game] : _pClientLobby->getGameMap()) {
        if (game.getName() == _pSelectedRow->_sName) {
            found = game.getVersion() == VersionText() ? 1 : 2;
            gameId = id;
            break;
        }
    }
    _pClientLobby->unlock();
    if (found == 2)
        Box("JW_WRONG_VERSION");
    else if (found == 1)
        _pClientLobby->join(gameId);
}

// Announces a session that is already hosted. The game is named after the user, and the version
// given here is what CheckVersions on the other machines compares with theirs.
void CFrontEndLanthor::HostLanthorGame()
{
    CScopedLock lobby(_LobbyLock);
    if (_pClientLobby == nullptr) {
        std::fputs("HostLanthorGame _ClientLobby==NULL", stderr);
        return;
    }
    _pClientLobby->lock();
    const std::string name = _pClientLobby->getUserName() + Text("JW_HOST_GAME_NAME");
    _pClientLobby->host(name.c_str(), VersionText(), 32, VersionText());
    std::string line = Text("JW_GAME_STARTED_WITH_NAME") + name;
    _pClientLobby->sendChatMessage(line);
    _pClientLobby->unlock();
}

// In a channel, an empty line is ignored and a sent one is cleared. Outside a channel the typed
// text is discarded and a box asks for a channel.
void CFrontEndLanthor::SendChatMessage()
{
    CScopedLock lobby(_LobbyLock);
    if (_pClientLobby != nullptr && _pClientLobby->isConnected() &&
        _sCurrentChannel != _sNoChannel) {
        if (_pEdit->GetString()[0] != '\0') {
            std::string line = _pEdit->GetString();
            _pClientLobby->sendChatMessage(line);
            _pEdit->ClearString();
        }
        return;
    }
    _pEdit->ClearString();
    Box("JW_CHOOSE_CHANNEL");
}

CQZReturnType CFrontEndLanthor::Update(CQZEvent* event)
{
    // While the base page uses the event itself, nothing below runs and the queues wait.
    if (const CQZReturnType settling = CFrontEndPageBase::Update(event); settling != kNotHandled)
        return settling;
    Windows::Sleep(1);
    ProcessMessageBoxQueue();
    ApplyWishes();
    {
        CScopedLock lobby(_LobbyLock);
        if (_pClientLobby != nullptr) {
            const int decoded = DecodeMessage(_pClientLobby->popMessage());
            // The client is tested again, since decoding may have dropped it.
            if (decoded != -1 && _pClientLobby != nullptr) {
                _pClientLobby->lock();
                if (_pClientLobby->_bChatWaiting) {
                    AddChatString(_pClientLobby->_sLastChat.c_str(), 0, false,
                                  CVideo::TrueToHigh(208, 232, 248));
                    _pClientLobby->_bChatWaiting = false;
                }
                _pClientLobby->unlock();
            }
            // A connection that ended after login is shown once, and the page is back to no
            // channel.
            if (_pClientLobby != nullptr && _bLoggedIn && _pClientLobby->Engine().readerStopped()) {
                Box("JW_CONNECTION_BROKE");
                DropClient();
                _sCurrentChannel = _sNoChannel;
                delete _pPlayers;
                _pPlayers = nullptr;
            }
        }
    }
    FlushChat();
    // The work above runs without an event too, so chat, boxes and messages keep moving while the
    // player does nothing.
    if (event == nullptr)
        return kNotHandled;
    if (event->GetType() == CQZEVT_GAME_STARTED) {
        CScopedLock lobby(_LobbyLock);
        if (_pClientLobby != nullptr) {
            // The lobby hears of the launch before its client is deleted; the page then asks to be
            // removed.
            _pClientLobby->launch();
            delete _pClientLobby;
            _pClientLobby = nullptr;
        }
        return kRemoveMe;
    }
    if (event->GetType() == CQZEVT_KEYUP &&
        static_cast<CQZInputEvent*>(event)->GetRecord()->value == kKeyReturn) {
        SendChatMessage();
        // The key's release is used up here and doesn't reach the edit box below.
        return kHandled;
    }
    if (Pressed(_pHost, event)) {
        bool hosted = false;
        {
            CScopedLock lobby(_LobbyLock);
            const std::string name =
                _pClientLobby != nullptr ? _pClientLobby->getUserName() : std::string();
            // The network session is opened first and announced at the lobby afterwards, so others
            // don't see a game that failed to open. On failure the session object is made anew and
            // connected again, which lets Host be tried once more.
            if (CNetwork::pDP != nullptr && CNetwork::pDP->Host(name.c_str(), nullptr)) {
                CNetwork::pDP->ClearPlayers();
                if (gpSettings != nullptr) {
                    gpSettings->SetLastIp("localhost");
                    gpSettings->SetPlayerName(name.c_str());
                }
                _nNext = 7;
                // Page 7 is the hosting lobby, which takes over this page and owns it. The page
                // has to outlive the call, since HostLanthorGame still uses its client.
                gFrontEnd.ActivateFromLanthor(7, this);
                hosted = true;
            } else {
                ResetSessionObject();
                CNetwork::pDP->ConnectSP(1, kInitialise, nullptr);
            }
        }
        if (hosted)
            HostLanthorGame();
        return kHandled;
    }
    if (Pressed(_pJoin, event)) {
        if (!CheckVersions())
            return kHandled;
        const std::string address = _SelectedGame.getIP();
        if (gpSettings != nullptr) {
            gpSettings->SetLastIp(address.c_str());
            gpSettings->SaveSettings();
        }
        // Join starts from a new session object, because the one made by the constructor was
        // connected without an address.
        delete CNetwork::pDP;
        CNetwork::pDP = nullptr;
        CNetwork::CreateDirectPlay();
        CDirectPlay* session = CNetwork::pDP;
        session->GetServiceProviders();
        char typed[64];
        // ConnectSP gets its own buffer; an address of more than 63 bytes is cut to fit.
        CutCopy(typed, sizeof typed, address.c_str());
        if (!session->ConnectSP(1, kInitialise, typed))
            return kHandled;
        for (int round = 0; round < kSearchRounds; ++round) {
            // Reset in each round, so the test below sees what this round's search found. The loop
            // holds up the page until a session answers or the rounds run out.
            session->_nSessions = 0;
            session->GetSessions();
            Windows::Sleep(100);
            if (session->_nSessions != 0)
                break;
        }
        if (session->_nSessions == 0) {
            session->ShutdownConnection();
            char text[kTextSize];
            FormatText(text, TextStrings.GetString("FETCP_FAILTEXT"),
                       {gpSettings != nullptr ? gpSettings->GetRecord().lastIp : ""});
            new CMessageBox(TextStrings.GetString("FETCP_FAIL"), text, 4);
            return kHandled;
        }
        // Any result other than 0 is a failure, and the connection is closed again. The lobby is
        // told of the join once this has worked.
        if (session->Join(PlayerName(), 0) != 0) {
            session->ShutdownConnection();
            return kHandled;
        }
        _nNext = 6;
        JoinLanthorGame();
        gFrontEnd.ActivateFromLanthor(6, this);
        return kHandled;
    }
    if (Pressed(_pBack, event)) {
        bool told = false;
        {
            CScopedLock lobby(_LobbyLock);
            if (_pClientLobby != nullptr) {
                std::string line = Text("JW_USER_LEFT_CHANNEL");
                _pClientLobby->sendChatMessage(line);
                told = _pClientLobby->isConnected();
            }
        }
        // A player who is still connected waits 3 seconds, so the farewell has time to go out
        // before the page and its client are removed.
        if (told)
            Windows::Sleep(3000);
        _bStatusRunning = false;
        WaitFor(_hConnection);
        _bAccepted = false;
        return kRemoveMe;
    }
    {
        CScopedLock lobby(_LobbyLock);
        if (_pPlayers != nullptr)
            if (const CQZReturnType used = _pPlayers->Update(event); used != kNotHandled)
                return used;
    }
    {
        // The chat list shares the queue's lock, as FlushChat changes it under the same one.
        _QueueLock.Lock();
        const CQZReturnType used = _pChat->Update(event);
        _QueueLock.Unlock();
        if (used != kNotHandled)
            return used;
    }
    if (_pSelectedRow != nullptr && _nSelectedGame != kNoGame) {
        _InfoLock.Lock();
        const CQZReturnType used = _pGameInfo->Update(event);
        _InfoLock.Unlock();
        if (used != kNotHandled)
            return used;
    }
    _GamesLock.Lock();
    const CQZReturnType listed = _pGames->Update(event);
    // Brings the rows' marks into line with the list's selection: all are cleared and the chosen
    // one is set again. The cast holds because ListGamesLanthor adds rows of this one type.
    if (listed != kNotHandled && event->GetType() == CQZEVT_MOUSELBUP) {
        CCurrentGamesListEntry* chosen = nullptr;
        for (auto it = _pGames->Head(); it; ++it) {
            auto* row = static_cast<CCurrentGamesListEntry*>(*it);
            if (row == _pGames->_pSelected)
                chosen = row;
            row->_bSelected = false;
        }
        _pSelectedRow = chosen;
        if (chosen != nullptr) {
            chosen->_bSelected = true;
            _nSelectedGame = static_cast<unsigned>(chosen->_nGameID);
        }
        // Released before UpdateGameInfo, which takes _LobbyLock first; keeping it would reverse
        // the lock order.
        _GamesLock.Unlock();
        UpdateGameInfo();
        if (chosen != nullptr)
            _pJoin->Enable();
        return listed;
    }
    _GamesLock.Unlock();
    if (listed != kNotHandled)
        return listed;
    if (const CQZReturnType typed = _pEdit->Update(event); typed != kNotHandled)
        return typed;
    const CQZReturnType dropped = _pChannels->Update(event);
    if (dropped == kNotHandled)
        return kNotHandled;
    if (event->GetType() == CQZEVT_MOUSELBUP) {
        // One channel change runs at a time. A second choice waits here for the first to end,
        // which also makes it safe to overwrite _sRequestedChannel.
        WaitFor(_hDispatcher);
        const char* chosen = _pChannels->GetSelectedString();
        // The drop-down shows its names in upper case.
        if (chosen != nullptr && strncasecmp(chosen, _sNoChannel.c_str(), 5) != 0) {
            _sRequestedChannel = chosen;
            std::string current;
            {
                CScopedLock lobby(_LobbyLock);
                current = _sCurrentChannel;
            }
            // Both names come from the drop-down, so an exact comparison is enough to ignore a
            // repeated choice. After a failed login the current channel is "no channel" again, and
            // the same one can be retried.
            if (_sRequestedChannel != current) {
                _nSelectedGame = kNoGame;
                _pJoin->Disable();
                // Marked before the thread exists, for the same reason as in ConnectLanthorThread.
                _hDispatcher = kRunning;
                Windows::DWORD id = 0;
                if (Windows::CreateThread(nullptr, 0, &myDispatcher, this, 0, &id) == nullptr)
                    _hDispatcher = nullptr;
            }
        } else {
            // Leaving a channel needs no connection and is done on this thread, so the button and
            // the player list can be changed directly instead of through wishes.
            CScopedLock lobby(_LobbyLock);
            _sCurrentChannel = _sNoChannel;
            _pHost->Disable();
            delete _pClientLobby;
            _pClientLobby = nullptr;
            _bLoggedIn = false;
            delete _pPlayers;
            _pPlayers = nullptr;
        }
    }
    return kHandled;
}

int CFrontEndLanthor::Draw(CQZDrawType type)
{
    CFrontEndPageBase::Draw(type);
    // Picks up lines that workers queued after the last Update, so they show in this frame.
    FlushChat();
    {
        CScopedLock lobby(_LobbyLock);
        if (_pPlayers != nullptr)
            _pPlayers->Draw(type);
    }
    _QueueLock.Lock();
    _pChat->Draw(type);
    _QueueLock.Unlock();
    _GamesLock.Lock();
    _pGames->Draw(type);
    _GamesLock.Unlock();
    _InfoLock.Lock();
    _pGameInfo->Draw(type);
    _InfoLock.Unlock();
    _pEdit->Draw(type);
    // Drawn after the player list so that its opened part lies on top where the two overlap.
    _pChannels->Draw(type);
    if (CFont* font = FontOf(kHeadlineFont); font != nullptr && CVideo::pBackBuffer != nullptr) {
        const unsigned short colour = CVideo::TrueToHigh(116, 101, 94);
        font->PrintCenter(TextStrings.GetString("LANTHOR_CHAT_HEADLINE"), 260, 132,
                          CVideo::pBackBuffer, colour);
        // The opened drop-down covers the place of this headline, so it is left out until the
        // drop-down closes.
        if (_pChannels->IsClosed())
            font->PrintCenter(TextStrings.GetString("LANTHOR_PLAYER_LIST_HEADLINE"), 632, 192,
                              CVideo::pBackBuffer, colour);
        font->PrintCenter(TextStrings.GetString("LANTHOR_CURRENT_GAMES_HEADLINE"), 876, 132,
                          CVideo::pBackBuffer, colour);
        font->PrintCenter(TextStrings.GetString("LANTHOR_GAME_INFO"), 876, 336, CVideo::pBackBuffer,
                          colour);
    }
    _pHost->Draw(type);
    _pJoin->Draw(type);
    _pBack->Draw(type);
    return 0;
}
