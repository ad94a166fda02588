/*
 * Gives a player its own copies of both names and frees them with it. The event and the peer are
 * just stored; the destructor releases neither.
 */
#include "platform/dplay/player_data.h"

#include <cstring>

namespace Korva {

namespace {

char* copyName(const char* name)
{
    // Null and empty both become null, so readers test one case. A name "ab" takes 3 bytes,
    // terminator included.
    if (name == nullptr || name[0] == '\0')
        return nullptr;
    size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    return copy;
}

} // namespace

PlayerData::PlayerData(const char* shortName, const char* longName, Windows::DWORD flags,
                       Windows::DPID id, MPEventID event, int32_t serverIndex, bool isLocal,
                       ENetPeer* peer)
    : mName{}, mFlags(flags), mID(id), mEvent(event), ServerIndex(serverIndex),
      IsLocal(isLocal ? 1 : 0), PlayerPeer(peer)
{
    mName.dwSize = sizeof(Windows::DPNAME);
    mName.dwFlags = 0;
    mName.lpszShortNameA = copyName(shortName);
    mName.lpszLongNameA = copyName(longName);
}

PlayerData::~PlayerData()
{
    delete[] mName.lpszShortNameA;
    delete[] mName.lpszLongNameA;
}

} // namespace Korva
