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
