/*
 * Holds the pages that lead into a network game: the choice of connection with the player's name,
 * the list of games found over IPX, and the join by address over TCP/IP. The first page picks the
 * next through _nNext; the other two work on the shared session object CNetwork::pDP, which they
 * replace when they open, and go on to page 7 after hosting or page 6 after joining. A page ends
 * by answering kRemoveMe, with _bAccepted cleared when the player goes back.
 */
#include "frontend/front_end_connection.h"

#include "engine/game.h"
#include "engine/settings.h"
#include "engine/text_copy.h"
#include "engine/text_format.h"
#include "engine/timer.h"
#include "events/input_event.h"
#include "events/posting.h"
#include "frontend/front_end_main.h"
#include "net/network.h"
#include "platform/shell/simple_sound.h"
#include "platform/win32/other_calls.h"
#include "platform/win32/win_time.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/drop_down.h"
#include "ui/edit_box.h"
#include "ui/font.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/sprite.h"
#include "ui/video.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kBigButton = "GFX\\interface\\frontend\\btn_frontend_big.bmp";
constexpr const char* kSmallButton = "GFX\\interface\\frontend\\btn_frontend.bmp";
constexpr const char* kDoubleBox = "GFX\\interface\\frontend\\box_doublesize.bmp";
constexpr const char* kTripleBox = "GFX\\interface\\frontend\\box_triplesize.bmp";
constexpr int kInitialise = 65537;
constexpr int kFailBoxNumber = 4;

CFont* FontOf(const char* file)
{
    return gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
}

// The left edge that centres something of this width: on a 1024 pixel back buffer a width of 200
// gives 512 - 100 = 412.
int Centred(int width)
{
    return CVideo::GetBackBufferWidth() / 2 - width / 2;
}

CQZBtn* CentredButton(const char* picture, const char* key, char hotKey, int y)
{
    CQZBtn* button = MakeFrontEndButton(picture, key, hotKey);
    button->MoveTo(Centred(button->GetWidth()), y);
    return button;
}

// A box picture of its own with the key's text printed into it once.
CSprite* LabelledBox(const char* picture, const char* key, const char* font, int textY, int y)
{
    auto* box = new CSprite(picture);
    // Must come before the print, because the label is drawn into _pImage itself and should not
    // land in a picture that other sprites use. textY counts from the top of that picture, y from
    // the top of the screen.
    box->Individualize();
    box->MoveTo(Centred(box->GetWidth()), y);
    if (CFont* label = FontOf(font); label != nullptr && box->_pImage != nullptr)
        label->PrintCenter(TextStrings.GetString(key), box->GetWidth() / 2, textY, box->_pImage,
                           CVideo::TrueToHigh(255, 255, 255));
    return box;
}

// Places the edit line relative to the box, so the box must already stand at its final position.
// The caller owns the result.
CEditBox* BoxEdit(CSprite* box, int width, int maxChars, const char* text)
{
    const CPoint at = box->GetPosition();
    auto* edit = new CEditBox(at.x + 30, at.y + 38, width, maxChars,
                              FontOf("gfx\\fonts\\Quenterre30.bmp"), CVideo::pBackBuffer, text);
    edit->SetColor("%777");
    return edit;
}

// Falls back to an empty string, so callers can pass the result on without a null test.
const char* SettingsName()
{
    return gpSettings != nullptr ? gpSettings->GetRecord().playerName : "";
}

// Changes the settings in memory only; JoinAtAddress calls SaveSettings itself.
void StoreAddress(const char* address)
{
    if (gpSettings != nullptr)
        gpSettings->SetLastIp(address);
}

void PostPointer()
{
    PostLocalEvent(new CQZInputEvent(CQZEVT_MOUSEMOVE, 0, 0, CInput::GetMousePosition()));
}

} // namespace

// Leaves a new session object with its service providers listed. Whatever the old one had found is
// gone, so pointers and indices into it must not be kept across this call.
void ResetSessionObject()
{
    if (CNetwork::pDP != nullptr) {
        CNetwork::pDP->ShutdownConnection();
        delete CNetwork::pDP;
    }
    CNetwork::pDP = nullptr;
    CNetwork::CreateDirectPlay();
    CNetwork::pDP->GetServiceProviders();
}

// Both values must match. The casts compare the checksum as 32 unsigned bits, so a checksum held
// as a negative number still equals its unsigned form: -1 matches 4294967295.
bool IsSameBuild(unsigned long user1, unsigned long user2)
{
    return static_cast<uint32_t>(user1) == static_cast<uint32_t>(CQZGame::_Version.checksum) &&
           user2 == kGameVersionNumber;
}

CFrontEndConnection::CFrontEndConnection() : CFrontEndPageBase(nullptr)
{
    TickleQTSoundtrack();
    LoadBackground(StartPictureName());
    // The order is shared with kNext in Update: the first three entries lead to pages 4, 13 and 5,
    // and the last one goes back.
    static const struct {
        const char* key;
        char hotKey;
    } kLabels[kButtons] = {{"FECONNBTN_IPX", 'l'},
                           {"FECONNBTN_LANTHOR", 'e'},
                           {"FECONNBTN_TCPIP", 'i'},
                           {"FEBTN_BACK", char(kKeyEscape)}};
    for (int i = 0; i < kButtons; ++i)
        _pButtons[i] = CentredButton(kBigButton, kLabels[i].key, kLabels[i].hotKey, 250 + 40 * i);
    CopyText(_szPlayerName, SettingsName());
    _pNameBox = LabelledBox(kDoubleBox, "FECONN_ENTERNAME", "gfx\\fonts\\proformaB12.bmp", 11, 410);
    _pName = BoxEdit(_pNameBox, 176, kNameLength, _szPlayerName);
    PostPointer();
    TickleQTSoundtrack();
}

CFrontEndConnection::~CFrontEndConnection()
{
    for (CQZBtn* button : _pButtons)
        delete button;
    delete _pName;
    delete _pNameBox;
}

void CFrontEndConnection::TakeName()
{
    CopyText(_szPlayerName, _pName->GetString());
}

CQZReturnType CFrontEndConnection::Update(CQZEvent* event)
{
    if (const CQZReturnType settling = CFrontEndPageBase::Update(event); settling != kNotHandled)
        return settling;
    // The name field sees events before the buttons do; otherwise typing an l, e or i into the
    // name could press the button with that hot key.
    if (const CQZReturnType typed = _pName->Update(event); typed != kNotHandled) {
        if (_pName->_bEntered) {
            _pName->_bEntered = false;
            TakeName();
        }
        return typed;
    }
    static constexpr int kNext[3] = {4, 13, 5};
    for (int i = 0; i < kButtons; ++i) {
        if (!Pressed(_pButtons[i], event))
            continue;
        // Takes the name on any button, so text that was typed but not finished with Return is
        // kept as well.
        TakeName();
        if (i < 3)
            _nNext = kNext[i];
        else
            _bAccepted = false;
        return kRemoveMe;
    }
    return kNotHandled;
}

int CFrontEndConnection::Draw(CQZDrawType type)
{
    CFrontEndPageBase::Draw(type);
    _pNameBox->Draw(type);
    _pName->Draw(type);
    for (CQZBtn* button : _pButtons)
        button->Draw(type);
    return 0;
}

CFrontEndIpx::CFrontEndIpx() : CFrontEndPageBase(nullptr)
{
    TickleQTSoundtrack();
    LoadBackground(StartPictureName());
    _pHost = CentredButton(kBigButton, "FETCPIPXBTN_HOST", 'h', 250);
    _pJoin = CentredButton(kSmallButton, "FETCPIPXBTN_JOIN", 'j', 386);
    // Stays off until Update finds a game chosen in the list.
    _pJoin->Disable();
    _pBack = CentredButton(kBigButton, "FEBTN_BACK", char(kKeyEscape), 410);
    _pGameBox =
        LabelledBox(kTripleBox, "FETCPIPX_CHOOSEGAME", "gfx\\fonts\\proformaB12.bmp", 10, 290);
    _pGames = new CDropDown(206, 108, DROPDOWN_DARK);
    const CPoint at = _pGameBox->GetPosition();
    _pGames->MoveTo(at.x + 14, at.y + 26);
    if (gpTimer != nullptr)
        gpTimer->_bRunning = false;
    // The new session object must exist before ConnectSP is called on it.
    ResetSessionObject();
    CNetwork::pDP->ConnectSP(1, kInitialise, nullptr);
    TickleQTSoundtrack();
}

CFrontEndIpx::~CFrontEndIpx()
{
    delete _pHost;
    delete _pJoin;
    delete _pBack;
    delete _pGameBox;
    delete _pGames;
}

// The index is the game's place in _FoundSessions. It comes back through GetInt when the player
// joins, so it must not be a row number of the list.
void CFrontEndIpx::AddGame(const char* name, int index)
{
    _pGames->AddEntry(name, index, true);
}

void CFrontEndIpx::AddDisabledGame(const char* name)
{
    _pGames->AddDisabledEntry(name);
}

// Adds only what is new since the last call, with _nListed as the mark: 3 listed and 5 found adds
// entries 3 and 4. If the count has dropped below the mark, listing starts again from 0. Games of
// another build are shown but disabled.
void CFrontEndIpx::ListFoundGames()
{
    CDirectPlay* session = CNetwork::pDP;
    if (session == nullptr)
        return;
    if (session->_nSessions < _nListed)
        _nListed = 0;
    for (; _nListed < session->_nSessions && _nListed < kMaxFoundSessions; ++_nListed) {
        const Windows::DPSESSIONDESC2& found = session->_FoundSessions[_nListed];
        const char* name = session->_FoundNames[_nListed].c_str();
        if (IsSameBuild(found.dwUser1, found.dwUser2))
            AddGame(name, _nListed);
        else
            AddDisabledGame(name);
    }
}

CQZReturnType CFrontEndIpx::Update(CQZEvent* event)
{
    if (const CQZReturnType settling = CFrontEndPageBase::Update(event); settling != kNotHandled) {
        // Raises the Host button while the page base keeps the event, since the code that serves
        // the button is not reached.
        _pHost->Up();
        return settling;
    }
    if (CNetwork::pDP != nullptr) {
        CNetwork::pDP->GetSessions();
        ListFoundGames();
    }
    if (const CQZReturnType listed = _pGames->Update(event); listed != kNotHandled)
        return listed;
    if (_pGames->GetInt() == -1)
        _pJoin->Disable();
    else
        _pJoin->Enable();
    // The drop-down sits at y 316, above Join at 386 and Back at 410, so an open list can cover
    // them. The buttons get no events until it closes.
    if (!_pGames->IsClosed())
        return kNotHandled;
    if (Pressed(_pHost, event)) {
        if (CNetwork::pDP != nullptr && CNetwork::pDP->Host(SettingsName(), nullptr)) {
            CNetwork::pDP->ClearPlayers();
            _nNext = 7;
            return kRemoveMe;
        }
        ResetSessionObject();
        return kHandled;
    }
    if (Pressed(_pJoin, event)) {
        const int chosen = _pGames->GetInt();
        // Join answers 0 on success, unlike Host. The test for a negative choice comes first,
        // because -1, meaning nothing chosen, would turn into a huge index in the cast.
        if (chosen >= 0 && CNetwork::pDP != nullptr &&
            CNetwork::pDP->Join(SettingsName(), static_cast<unsigned long>(chosen)) == 0) {
            _nNext = 6;
            return kRemoveMe;
        }
        ResetSessionObject();
        // The replaced session has found nothing yet, so the mark goes back to the start with it.
        _nListed = 0;
        return kHandled;
    }
    if (Pressed(_pBack, event)) {
        _bAccepted = false;
        return kRemoveMe;
    }
    return kNotHandled;
}

int CFrontEndIpx::Draw(CQZDrawType type)
{
    CFrontEndPageBase::Draw(type);
    _pGameBox->Draw(type);
    _pHost->Draw(type);
    _pJoin->Draw(type);
    _pBack->Draw(type);
    _pGames->Draw(type);
    return 0;
}

CFrontEndTcpIp::CFrontEndTcpIp() : CFrontEndPageBase(nullptr)
{
    TickleQTSoundtrack();
    LoadBackground(StartPictureName());
    _pHost = CentredButton(kBigButton, "FETCPIPXBTN_HOST", 'h', 250);
    _pJoin = CentredButton(kBigButton, "FETCPIPXBTN_JOIN", 'j', 290);
    _pBack = CentredButton(kBigButton, "FEBTN_BACK", char(kKeyEscape), 330);
    _pAddressBox =
        LabelledBox(kDoubleBox, "FETCPIPX_IPADDRESS", "gfx\\fonts\\Quenterre30.bmp", 11, 370);
    _pAddress = BoxEdit(_pAddressBox, 115, kAddressLength,
                        gpSettings != nullptr ? gpSettings->GetRecord().lastIp : "");
    ResetSessionObject();
    CNetwork::pDP->ConnectSP(1, kInitialise, nullptr);
    TickleQTSoundtrack();
}

CFrontEndTcpIp::~CFrontEndTcpIp()
{
    delete _pHost;
    delete _pJoin;
    delete _pBack;
    delete _pAddress;
    delete _pAddressBox;
}

// Tries to join the first game found at the typed address. On false the page stays open, and only
// a fruitless search or a different build brings up a message box.
bool CFrontEndTcpIp::JoinAtAddress()
{
    Windows::WSADATA data{};
    if (Windows::WSAStartup(257, &data) != 0)
        return false;
    Windows::WSACleanup();
    // Stored and saved before the attempt, so the address is kept even if joining fails; the
    // failure text below also reads it from the settings.
    StoreAddress(_pAddress->GetString());
    if (gpSettings != nullptr)
        gpSettings->SaveSettings();
    delete CNetwork::pDP;
    CNetwork::pDP = nullptr;
    CNetwork::CreateDirectPlay();
    CDirectPlay* session = CNetwork::pDP;
    session->GetServiceProviders();
    char address[kAddressLength + 1];
    CopyText(address, _pAddress->GetString());
    if (!session->ConnectSP(1, kInitialise, address))
        return false;
    // Blocks the caller: each round clears the count, searches and sleeps kRoundMs. The first
    // round that finds a game ends the wait, and with none it lasts kSearchRounds * kRoundMs.
    for (int round = 0; round < kSearchRounds; ++round) {
        session->_nSessions = 0;
        session->GetSessions();
        Windows::Sleep(kRoundMs);
        if (round < kSearchRounds - 1 && session->_nSessions != 0)
            break;
    }
    if (session->_nSessions == 0) {
        session->ShutdownConnection();
        char text[512];
        FormatText(text, TextStrings.GetString("FETCP_FAILTEXT"),
                   {gpSettings != nullptr ? gpSettings->GetRecord().lastIp : ""});
        new CMessageBox(TextStrings.GetString("FETCP_FAIL"), text, kFailBoxNumber);
        return false;
    }
    // Only the first game found counts, and the 0 passed to Join below is this same index.
    const Windows::DPSESSIONDESC2& found = session->_FoundSessions[0];
    if (!IsSameBuild(found.dwUser1, found.dwUser2)) {
        new CMessageBox(TextStrings.GetString("FETCP_FAIL"),
                        TextStrings.GetString("JW_WRONG_VERSION"), kFailBoxNumber);
        return false;
    }
    if (session->Join(SettingsName(), 0) == 0) {
        _nNext = 6;
        return true;
    }
    session->ShutdownConnection();
    return false;
}

CQZReturnType CFrontEndTcpIp::Update(CQZEvent* event)
{
    if (const CQZReturnType settling = CFrontEndPageBase::Update(event); settling != kNotHandled)
        return settling;
    // The buttons come before the address field here, so their hot keys act even while an address
    // is being typed.
    if (Pressed(_pHost, event)) {
        if (CNetwork::pDP != nullptr && CNetwork::pDP->Host(SettingsName(), nullptr)) {
            CNetwork::pDP->ClearPlayers();
            StoreAddress(_pAddress->GetString());
            _nNext = 7;
            return kRemoveMe;
        }
        ResetSessionObject();
        return kHandled;
    }
    if (Pressed(_pJoin, event))
        return JoinAtAddress() ? kRemoveMe : kHandled;
    if (Pressed(_pBack, event)) {
        StoreAddress(_pAddress->GetString());
        _bAccepted = false;
        return kRemoveMe;
    }
    if (const CQZReturnType typed = _pAddress->Update(event); typed != kNotHandled) {
        if (_pAddress->_bEntered) {
            _pAddress->_bEntered = false;
            StoreAddress(_pAddress->GetString());
        }
        return typed;
    }
    // Join needs some text in the address. Events used by the field return above, so after typing
    // the button changes only with the next event nothing else takes.
    if (_pAddress->GetString()[0] != '\0')
        _pJoin->Enable();
    else
        _pJoin->Disable();
    return kNotHandled;
}

int CFrontEndTcpIp::Draw(CQZDrawType type)
{
    CFrontEndPageBase::Draw(type);
    _pAddressBox->Draw(type);
    _pAddress->Draw(type);
    _pHost->Draw(type);
    _pJoin->Draw(type);
    _pBack->Draw(type);
    return 0;
}
