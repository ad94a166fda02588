/*
 * Forwards the game's network calls to one shared session object, pDP, and gives single-player
 * answers when there is none. CreateDirectPlay makes the object and ShutDown deletes it;
 * destroying a CNetwork leaves it alive. Some of the forwarding calls test pDP and do nothing or
 * answer false without it. Others, such as Host, Join and EnumPlayer, use it at once and need
 * CreateDirectPlay to have run first.
 */
#include "net/network.h"

#include "engine/global.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/text_copy.h"

CDirectPlay* CNetwork::pDP = nullptr;
CNetwork* gpNetwork = nullptr;

namespace {
// The session object belongs to whoever made it.
const CResetRegistration kResetNetwork(ResetStage::kValues, "network", [] {
    CNetwork::pDP = nullptr;
    gpNetwork = nullptr;
});
} // namespace

CNetwork::CNetwork(int method)
{
    if (method == 0)
        CreateDirectPlay();
}

CNetwork::~CNetwork() = default;

bool CNetwork::CreateDirectPlay()
{
    // An existing session object is kept, so a second CNetwork shares it.
    if (pDP == nullptr)
        pDP = new CDirectPlay;
    return true;
}

// Without a connected session this is true whatever _bHost holds, whereas AmITheHost answers false
// when there is no session object.
bool CNetwork::IsHost()
{
    return !(IsConnected() && !pDP->_bHost);
}

bool CNetwork::AmITheHost()
{
    return pDP != nullptr && pDP->_bHost;
}

bool CNetwork::IsConnected()
{
    return pDP != nullptr && pDP->_bConnected;
}

bool CNetwork::IsMultiPlayer()
{
    return pDP != nullptr && pDP->_nPlayers > 1;
}

void CNetwork::EnableCheckForPlayers()
{
    if (pDP != nullptr)
        pDP->_bCheckForPlayers = true;
}

void CNetwork::DisableCheckForPlayers()
{
    if (pDP != nullptr)
        pDP->_bCheckForPlayers = false;
}

void CNetwork::SendEvent(CQZNetEvent* event)
{
    if (pDP != nullptr)
        pDP->SendEvent(event);
}

void CNetwork::SendEvent(CQZNetEvent* event, unsigned long dpid)
{
    if (pDP != nullptr)
        pDP->SendEvent(event, static_cast<Windows::DPID>(dpid));
}

bool CNetwork::SendPing()
{
    return pDP != nullptr && pDP->SendPing();
}

void CNetwork::HandlePing(int index)
{
    if (pDP != nullptr)
        pDP->HandlePing(index);
}

bool CNetwork::CheckLag(int pollTicks, int nowTicks)
{
    return pDP != nullptr && pDP->CheckLag(pollTicks, nowTicks);
}

// The result points into one static buffer that the next call overwrites. When connected, the loop
// does not stop at a match, so the last matching row gives the name. Otherwise only a country from
// 0 to 296 whose gCountryControl is 1 gets the name from the settings. An empty name comes back as
// null.
const char* CNetwork::GetPlayerName(int32_t country)
{
    static char name[64];
    name[0] = '\0';
    if (IsConnected()) {
        for (int row = 0; row < pDP->_nPlayers && row < kMaxPlayers; ++row)
            if (pDP->_Players[row].country == country)
                CopyText(name, pDP->_Players[row].name.c_str());
    } else if (country >= 0 && country < 297 && gCountryControl[country] == 1) {
        if (gpSettings != nullptr)
            CopyText(name, gpSettings->GetRecord().playerName);
    }
    return name[0] != '\0' ? name : nullptr;
}

int CNetwork::GetLocalPlayer()
{
    return pDP != nullptr ? pDP->_nLocalPlayer : 0;
}

int32_t CNetwork::GetPlayerCountry(int player)
{
    // A row must lie inside both the array and the player count. A row that has no country yet
    // gives its default of -1, not 0.
    if (pDP == nullptr || player < 0 || player >= kMaxPlayers || player >= pDP->_nPlayers)
        return 0;
    return pDP->_Players[player].country;
}

bool CNetwork::Host(const char* name, const char* unused)
{
    return pDP->Host(name, unused);
}

int CNetwork::Join(const char* name, unsigned long session)
{
    return pDP->Join(name, session);
}

int CNetwork::GetSessions()
{
    return pDP->GetSessions();
}

void CNetwork::SetNumOfSessions(int count)
{
    pDP->_nSessions = count;
}

int CNetwork::GetNumOfSessions()
{
    return pDP->_nSessions;
}

bool CNetwork::ConnectSP(short slot, unsigned long mode, const char* address)
{
    return pDP != nullptr && pDP->ConnectSP(slot, mode, address);
}

bool CNetwork::GetServiceProviders()
{
    return pDP != nullptr && pDP->GetServiceProviders();
}

bool CNetwork::EnumPlayer(void*)
{
    return pDP->EnumPlayer();
}

void CNetwork::ClearPlayers()
{
    if (pDP != nullptr)
        pDP->ClearPlayers();
}

bool CNetwork::RemovePlayer(unsigned long dpid)
{
    return pDP->RemovePlayer(static_cast<Windows::DPID>(dpid));
}

// The result is false whatever the session's check did.
bool CNetwork::CheckForPlayers(void*)
{
    pDP->CheckForPlayers();
    return false;
}

void CNetwork::SendStartGame()
{
    pDP->SendStartGame();
}

void CNetwork::SendScenarioFile(const char* name, int seed)
{
    pDP->SendScenarioFile(name, seed);
}

void CNetwork::SendConfirmedCountry(unsigned long dpid)
{
    pDP->SendConfirmedCountry(static_cast<Windows::DPID>(dpid));
}

void CNetwork::CountryControl()
{
    pDP->CountryControl();
}

void CNetwork::ShutDown()
{
    delete pDP;
    // With the pointer null, the guarded calls return to their single-player answers and a second
    // ShutDown deletes nothing.
    pDP = nullptr;
}
