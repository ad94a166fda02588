/*
 * Gives the game a DirectPlay lobby object whose working part is building a connection address.
 * CreateCompoundAddress accepts TCP/IP as the one service provider and writes the internet address
 * as bare text at the start of the caller's buffer. Reference counting is passed on to
 * IUnknownImp. The other interface methods return DP_OK without touching their arguments.
 */
#include "platform/dplay/direct_play_lobby_imp3.h"

#include "platform/support/xj_assert.h"

#include <cstdlib>
#include <cstring>

namespace Korva {

using namespace Windows;

namespace {

// The size of every compound address.
constexpr DWORD kAddressSize = 1024;

// Comparing raw bytes works because a GUID is 16 bytes with no padding between its fields.
bool sameGuid(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

} // namespace

HRESULT IDirectPlayLobbyImp3::QueryInterface(REFIID, void**)
{
    return DP_OK;
}

ULONG IDirectPlayLobbyImp3::AddRef()
{
    // The qualified name is essential: a bare AddRef() would call this override again and recurse
    // without end.
    return IUnknownImp::AddRef();
}

ULONG IDirectPlayLobbyImp3::Release()
{
    return IUnknownImp::Release();
}

// Walks the elements in order and skips types it doesn't know. Each internet address is written at
// the start of the buffer, so with two of them the later one overwrites the earlier.
HRESULT IDirectPlayLobbyImp3::CreateCompoundAddress(LPCDPCOMPOUNDADDRESSELEMENT elements,
                                                    DWORD count, LPVOID address,
                                                    LPDWORD addressSize)
{
    if (addressSize == nullptr)
        return DPERR_EMULATION_FAILED;
    // A null buffer is a size query: the caller learns how much to allocate and calls again.
    if (address == nullptr) {
        *addressSize = kAddressSize;
        return DP_OK;
    }
    // Read before the loop because *addressSize is overwritten with 1024 there; a second address
    // element must still be limited by the caller's real size.
    const DWORD capacity = *addressSize;
    // Null elements count as an empty list: the loop is skipped and the buffer stays as it was.
    for (DWORD i = 0; elements != nullptr && i < count; ++i) {
        const DPCOMPOUNDADDRESSELEMENT& element = elements[i];
        if (sameGuid(element.guidDataType, DPAID_ServiceProvider)) {
            // The provider is checked but not stored, so the finished buffer carries no trace of
            // it.
            const GUID* provider = static_cast<const GUID*>(element.lpData);
            if (provider == nullptr || !sameGuid(*provider, DPSPGUID_TCPIP)) {
                XJ_assert_failed("element.lpData == &DPSPGUID_TCPIP", __FILE__, __LINE__);
                std::exit(1);
            }
        } else if (sameGuid(element.guidDataType, DPAID_INet)) {
            if (element.dwDataSize > kAddressSize)
                XJ_assert_failed("element.dwDataSize <= 1024", __FILE__, __LINE__);
            // With no room at all, even the terminator below would be written out of bounds.
            if (capacity == 0)
                continue;
            char* text = static_cast<char*>(address);
            // The length becomes the smallest of element size, capacity and 1024. For 20 bytes
            // without a zero and a capacity of 16, 16 are copied and the last, text[15], becomes
            // the terminator. With a capacity of 64, all 20 stay and the zero goes to text[20].
            DWORD length = element.dwDataSize;
            if (length > capacity)
                length = capacity;
            if (length > kAddressSize)
                length = kAddressSize;
            // With no data the length drops to 0, the search below finds no zero, and text[0] is
            // cleared, which leaves an empty string.
            if (element.lpData != nullptr && length > 0)
                std::memcpy(text, element.lpData, length);
            else
                length = 0;
            // The text ends within the buffer, whatever the element held.
            if (std::memchr(text, '\0', length) == nullptr)
                text[length < capacity ? length : capacity - 1] = '\0';
            *addressSize = kAddressSize;
        }
    }
    return DP_OK;
}

HRESULT IDirectPlayLobbyImp3::Connect(DWORD, IDirectPlay2**, IUnknown*)
{
    return DP_OK;
}
HRESULT IDirectPlayLobbyImp3::CreateAddress(REFGUID, REFGUID, LPCVOID, DWORD, LPVOID, LPDWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayLobbyImp3::EnumAddress(LPDPENUMADDRESSCALLBACK, LPCVOID, DWORD, LPVOID)
{
    return DP_OK;
}
HRESULT IDirectPlayLobbyImp3::EnumAddressTypes(LPDPLENUMADDRESSTYPESCALLBACK, REFGUID, LPVOID,
                                               DWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayLobbyImp3::EnumLocalApplications(LPDPLENUMLOCALAPPLICATIONSCALLBACK, LPVOID,
                                                    DWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayLobbyImp3::GetConnectionSettings(DWORD, LPVOID, LPDWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayLobbyImp3::ReceiveLobbyMessage(DWORD, DWORD, LPDWORD, LPVOID, LPDWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayLobbyImp3::RunApplication(DWORD, LPDWORD, LPDPLCONNECTION, HANDLE)
{
    return DP_OK;
}
HRESULT IDirectPlayLobbyImp3::SendLobbyMessage(DWORD, DWORD, LPVOID, DWORD)
{
    return DP_OK;
}
HRESULT IDirectPlayLobbyImp3::SetConnectionSettings(DWORD, DWORD, LPDPLCONNECTION)
{
    return DP_OK;
}
HRESULT IDirectPlayLobbyImp3::SetLobbyMessageEvent(DWORD, DWORD, HANDLE)
{
    return DP_OK;
}
HRESULT IDirectPlayLobbyImp3::ConnectEx(DWORD, REFIID, LPVOID*, IUnknown*)
{
    return DP_OK;
}
HRESULT IDirectPlayLobbyImp3::RegisterApplication(DWORD, LPVOID)
{
    return DP_OK;
}
HRESULT IDirectPlayLobbyImp3::UnregisterApplication(DWORD, REFGUID)
{
    return DP_OK;
}
HRESULT IDirectPlayLobbyImp3::WaitForConnectionSettings(DWORD)
{
    return DP_OK;
}

} // namespace Korva
