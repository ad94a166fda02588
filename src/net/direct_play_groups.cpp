#include "net/direct_play.h"

bool CDirectPlay::CreateGroup(const char*, int group)
{
    return group >= 0 && group < 10;
}

bool CDirectPlay::CloseGroup(int group)
{
    return group >= 0 && group < 10;
}

bool CDirectPlay::SendMessageToGroup(const char*, int group)
{
    return group >= 0 && group < 10;
}

bool CDirectPlay::AddPlayerToGroup(Windows::DPID, int group)
{
    return group >= 0 && group < 10;
}

bool CDirectPlay::RemovePlayerFromGroup(Windows::DPID, int group)
{
    return group >= 0 && group < 10;
}
