/*
 * Keeps the session's numbered groups in _pGroups, where a slot is either null or owns a valid
 * group, so the message and membership calls need only a range test and a null test.
 */
#include "net/direct_play.h"

namespace {

bool InRange(int group)
{
    return group >= 0 && group < kNetworkGroups;
}

} // namespace

bool CDirectPlay::CreateGroup(const char* name, int group)
{
    if (!InRange(group))
        return false;
    // The old group goes before the session is tested, so a call that then fails leaves the slot
    // empty instead of holding the earlier group.
    _pGroups[group].reset();
    if (!_bConnected || _pDirectPlay == nullptr)
        return false;
    auto made = std::make_unique<CNetWorkGroup>(_pDirectPlay, name);
    if (!made->IsValid())
        return false;
    _pGroups[group] = std::move(made);
    return true;
}

bool CDirectPlay::CloseGroup(int group)
{
    if (!InRange(group))
        return false;
    _pGroups[group].reset();
    return true;
}

bool CDirectPlay::SendMessageToGroup(const char* text, int group)
{
    if (!InRange(group) || _pGroups[group] == nullptr)
        return false;
    _pGroups[group]->SendMessageA(text);
    return true;
}

bool CDirectPlay::AddPlayerToGroup(Windows::DPID player, int group)
{
    return InRange(group) && _pGroups[group] != nullptr && _pGroups[group]->AddPlayer(player);
}

bool CDirectPlay::RemovePlayerFromGroup(Windows::DPID player, int group)
{
    return InRange(group) && _pGroups[group] != nullptr && _pGroups[group]->RemovePlayer(player);
}
