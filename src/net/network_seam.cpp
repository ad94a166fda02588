/*
 * Answers the CNetwork calls from the smaller CDirectPlay of network_seam.h, with single-player
 * answers when pDP is null; network.cpp defines the same members, so a program can link only one
 * of the two.
 */
#include "net/network_seam.h"

#include "engine/reset.h"

CDirectPlay* CNetwork::pDP = nullptr;

namespace {
// The session object belongs to whoever made it.
const CResetRegistration kResetNetwork(ResetStage::kValues, "network",
                                       [] { CNetwork::pDP = nullptr; });
} // namespace

bool CNetwork::IsHost()
{
    return !(IsConnected() && !pDP->_bHost);
}

bool CNetwork::IsConnected()
{
    return pDP != nullptr && pDP->_bConnected;
}

bool CNetwork::IsMultiPlayer()
{
    return pDP != nullptr && pDP->_nPlayers > 1;
}

void CNetwork::SendEvent(CQZNetEvent* event)
{
    if (pDP != nullptr)
        pDP->SendEvent(event);
}

void CNetwork::HandlePing(int index)
{
    if (pDP != nullptr)
        pDP->HandlePing(index);
}

// The first row with that country wins, and 0 matches nobody because it is a row's default. The
// result points into the table's own string, so it lasts only while that row is unchanged.
const char* CNetwork::GetPlayerName(int32_t country)
{
    if (pDP == nullptr)
        return nullptr;
    for (const CDirectPlay::Player& player : pDP->_Players) {
        if (player.country == country && country != 0)
            return player.name.c_str();
    }
    return nullptr;
}

int CNetwork::GetLocalPlayer()
{
    return pDP != nullptr ? pDP->_nLocalPlayer : 0;
}

int32_t CNetwork::GetPlayerCountry(int player)
{
    // Negative numbers are refused before the cast to size_t below, which would turn -1 into a
    // huge index.
    if (pDP == nullptr || player < 0 || player >= static_cast<int>(pDP->_Players.size()))
        return 0;
    return pDP->_Players[static_cast<size_t>(player)].country;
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
