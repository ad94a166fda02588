/*
 * Declares a concrete object to be used through an IDirectPlayLobby3 pointer, and overrides each
 * method that interface and its lobby base declare. A caller asks CreateCompoundAddress for the
 * size, calls it again with a buffer, and passes the resulting text on to a DirectPlay object's
 * InitializeConnection. The class declares no data members, so nothing of its own links one call
 * to the next.
 */
#pragma once

#include "platform/dplay/dplay.h"
#include "platform/support/iunknown_imp.h"

namespace Korva {

// The DirectPlay lobby as far as the game needs it: it turns a typed address into the
// connection text that InitializeConnection takes. Everything else succeeds and does nothing.
class IDirectPlayLobbyImp3 : public Windows::IDirectPlayLobby3, public IUnknownImp {
public:
    IDirectPlayLobbyImp3() = default;
    // `override` compiles only because a base class has a virtual destructor. The one in
    // IDirectPlayLobby3 is protected, so a holder of the interface pointer has to end its use with
    // Release.
    ~IDirectPlayLobbyImp3() override = default;

    // These three must be declared here even though IUnknownImp is a base. It is a sibling of the
    // interface, and a method in one base does not override the pure virtual of another.
    Windows::HRESULT QueryInterface(Windows::REFIID iid, void** out) override;
    Windows::ULONG AddRef() override;
    Windows::ULONG Release() override;

    // `out` takes the address of an IDirectPlay2 pointer. The address of an IDirectPlay4 pointer
    // does not convert to it, although the objects' own pointers do.
    Windows::HRESULT Connect(Windows::DWORD flags, Windows::IDirectPlay2** out,
                             Windows::IUnknown* outer) override;
    // With `override` on each of these methods, a signature changed in dplay.h stops the build
    // here instead of quietly leaving a new, unrelated method beside a pure one.
    Windows::HRESULT CreateAddress(Windows::REFGUID serviceProvider, Windows::REFGUID dataType,
                                   Windows::LPCVOID data, Windows::DWORD dataSize,
                                   Windows::LPVOID address, Windows::LPDWORD addressSize) override;
    Windows::HRESULT EnumAddress(Windows::LPDPENUMADDRESSCALLBACK callback,
                                 Windows::LPCVOID address, Windows::DWORD addressSize,
                                 Windows::LPVOID context) override;
    Windows::HRESULT EnumAddressTypes(Windows::LPDPLENUMADDRESSTYPESCALLBACK callback,
                                      Windows::REFGUID serviceProvider, Windows::LPVOID context,
                                      Windows::DWORD flags) override;
    Windows::HRESULT EnumLocalApplications(Windows::LPDPLENUMLOCALAPPLICATIONSCALLBACK callback,
                                           Windows::LPVOID context, Windows::DWORD flags) override;
    Windows::HRESULT GetConnectionSettings(Windows::DWORD application, Windows::LPVOID data,
                                           Windows::LPDWORD dataSize) override;
    Windows::HRESULT ReceiveLobbyMessage(Windows::DWORD flags, Windows::DWORD application,
                                         Windows::LPDWORD messageFlags, Windows::LPVOID data,
                                         Windows::LPDWORD dataSize) override;
    Windows::HRESULT RunApplication(Windows::DWORD flags, Windows::LPDWORD application,
                                    Windows::LPDPLCONNECTION connection,
                                    Windows::HANDLE event) override;
    Windows::HRESULT SendLobbyMessage(Windows::DWORD flags, Windows::DWORD application,
                                      Windows::LPVOID data, Windows::DWORD dataSize) override;
    Windows::HRESULT SetConnectionSettings(Windows::DWORD flags, Windows::DWORD application,
                                           Windows::LPDPLCONNECTION connection) override;
    Windows::HRESULT SetLobbyMessageEvent(Windows::DWORD flags, Windows::DWORD application,
                                          Windows::HANDLE event) override;
    // With no buffer, answers the size needed (1024). Otherwise copies the address text of the
    // DPAID_INet element, cut to the buffer and kept zero-terminated. A service provider other
    // than TCP/IP is a programming error and ends the program.
    Windows::HRESULT CreateCompoundAddress(Windows::LPCDPCOMPOUNDADDRESSELEMENT elements,
                                           Windows::DWORD count, Windows::LPVOID address,
                                           Windows::LPDWORD addressSize) override;
    // Unlike Connect, this takes an interface id and an untyped `out`, so the compiler cannot
    // check that the pointer's type matches `iid`.
    Windows::HRESULT ConnectEx(Windows::DWORD flags, Windows::REFIID iid, Windows::LPVOID* out,
                               Windows::IUnknown* outer) override;
    Windows::HRESULT RegisterApplication(Windows::DWORD flags,
                                         Windows::LPVOID description) override;
    Windows::HRESULT UnregisterApplication(Windows::DWORD flags,
                                           Windows::REFGUID application) override;
    Windows::HRESULT WaitForConnectionSettings(Windows::DWORD flags) override;
};

} // namespace Korva
