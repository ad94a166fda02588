/*
 * Ties a group on the DirectPlay transport to the life of one object, while chat lines for it go
 * through the game's own event posting.
 */
#include "net/network_group.h"

#include "events/event_classes_variable.h"
#include "events/posting.h"
#include "net/network.h"

using namespace Windows;

CNetWorkGroup::CNetWorkGroup(IDirectPlay4* transport, const char* name) : _pDirectPlay(transport)
{
    if (_pDirectPlay == nullptr)
        return;
    _pDirectPlay->AddRef();
    DPNAME groupName{};
    groupName.dwSize = sizeof(DPNAME);
    groupName.lpszShortNameA = const_cast<char*>(name);
    _bValid = _pDirectPlay->CreateGroup(&_GroupID, &groupName, nullptr, 0, 0) == DP_OK;
}

CNetWorkGroup::~CNetWorkGroup()
{
    if (_pDirectPlay == nullptr)
        return;
    // The group is destroyed before Release, since that call may drop the last reference to the
    // transport.
    if (_bValid)
        _pDirectPlay->DestroyGroup(_GroupID);
    _pDirectPlay->Release();
}

bool CNetWorkGroup::AddPlayer(DPID player)
{
    // _bValid becomes true only with a transport, so this one test also covers a null
    // _pDirectPlay.
    return _bValid && _pDirectPlay->AddPlayerToGroup(_GroupID, player) == DP_OK;
}

bool CNetWorkGroup::RemovePlayer(DPID player)
{
    return _bValid && _pDirectPlay->DeletePlayerFromGroup(_GroupID, player) == DP_OK;
}

void CNetWorkGroup::SendMessageA(const char* text)
{
    if (_bValid)
        PostGlobalEvent(
            new CQZChatEvent(text, CNetwork::GetLocalPlayer(), CQZID(kFrontEndKind, _GroupID)));
}
