#pragma once

#include "platform/win32/windows_types.h"

// The DirectPlay 4 records, flags and results that the game and the emulation share. Records
// keep the published field order; pointers are 64 bits here, so sizes are this build's own.

namespace Windows {

using DPID = DWORD;
using LPDPID = DPID*;
using REFGUID = const GUID&;
using LPGUID = GUID*;
using LPCGUID = const GUID*;
using LPDWORD = DWORD*;
using LPCVOID = const void*;

// Sender of system messages; as a receiver, every player.
constexpr DPID DPID_SYSMSG = 0;
constexpr DPID DPID_ALLPLAYERS = 0;

constexpr HRESULT DP_OK = 0;
constexpr HRESULT DPERR_BUFFERTOOSMALL = static_cast<HRESULT>(0x8877001E);
constexpr HRESULT DPERR_NOMESSAGES = static_cast<HRESULT>(0x887700BE);
// Every other failure of the emulation.
constexpr HRESULT DPERR_EMULATION_FAILED = -1;

constexpr DWORD DPOPEN_JOIN = 0x1;
constexpr DWORD DPOPEN_CREATE = 0x2;
constexpr DWORD DPOPEN_RETURNSTATUS = 0x80;

constexpr DWORD DPSESSION_NEWPLAYERSDISABLED = 0x1;
constexpr DWORD DPSESSION_MIGRATEHOST = 0x4;
constexpr DWORD DPSESSION_JOINDISABLED = 0x20;
constexpr DWORD DPSESSION_KEEPALIVE = 0x40;

constexpr DWORD DPSEND_GUARANTEED = 0x1;

constexpr DWORD DPRECEIVE_ALL = 0x1;
constexpr DWORD DPRECEIVE_TOPLAYER = 0x2;
constexpr DWORD DPRECEIVE_FROMPLAYER = 0x4;
constexpr DWORD DPRECEIVE_PEEK = 0x8;

constexpr DWORD DPENUMPLAYERS_LOCAL = 0x8;
constexpr DWORD DPENUMPLAYERS_REMOTE = 0x10;
constexpr DWORD DPENUMPLAYERS_SESSION = 0x80;

constexpr DWORD DPENUMSESSIONS_ASYNC = 0x10;
constexpr DWORD DPENUMSESSIONS_STOPASYNC = 0x20;
constexpr DWORD DPENUMSESSIONS_RETURNSTATUS = 0x80;
// Flag of the last enumeration callback: no further sessions follow.
constexpr DWORD DPESC_TIMEDOUT = 0x1;

constexpr DWORD DPPLAYERTYPE_PLAYER = 1;

// Player flag: the player belongs to the host's machine. Only the host sets it; a client's
// request cannot claim it.
constexpr DWORD DPPLAYER_SERVERPLAYER = 0x100;

constexpr DWORD DPSYS_CREATEPLAYERORGROUP = 0x3;
constexpr DWORD DPSYS_DESTROYPLAYERORGROUP = 0x5;
constexpr DWORD DPSYS_SESSIONLOST = 0x31;

struct DPNAME {
    DWORD dwSize;
    DWORD dwFlags;
    union {
        wchar_t* lpszShortName;
        char* lpszShortNameA;
    };
    union {
        wchar_t* lpszLongName;
        char* lpszLongNameA;
    };
};
using LPDPNAME = DPNAME*;
using LPCDPNAME = const DPNAME*;

struct DPSESSIONDESC2 {
    DWORD dwSize;
    DWORD dwFlags;
    GUID guidInstance;
    GUID guidApplication;
    DWORD dwMaxPlayers;
    DWORD dwCurrentPlayers;
    union {
        wchar_t* lpszSessionName;
        char* lpszSessionNameA;
    };
    union {
        wchar_t* lpszPassword;
        char* lpszPasswordA;
    };
    DWORD dwReserved1;
    DWORD dwReserved2;
    DWORD dwUser1;
    DWORD dwUser2;
    DWORD dwUser3;
    DWORD dwUser4;
};
using LPDPSESSIONDESC2 = DPSESSIONDESC2*;
using LPCDPSESSIONDESC2 = const DPSESSIONDESC2*;

// System messages, as Receive hands them out with sender DPID_SYSMSG.
struct DPMSG_GENERIC {
    DWORD dwType;
};

struct DPMSG_CREATEPLAYERORGROUP {
    DWORD dwType;
    DWORD dwPlayerType;
    DPID dpId;
    DWORD dwCurrentPlayers;
    LPVOID lpData;
    DWORD dwDataSize;
    DPNAME dpnName;
    DPID dpIdParent;
    DWORD dwFlags;
};

struct DPMSG_DESTROYPLAYERORGROUP {
    DWORD dwType;
    DWORD dwPlayerType;
    DPID dpId;
    LPVOID lpLocalData;
    DWORD dwLocalDataSize;
    LPVOID lpRemoteData;
    DWORD dwRemoteDataSize;
    DPNAME dpnName;
    DPID dpIdParent;
    DWORD dwFlags;
};

struct DPMSG_SESSIONLOST {
    DWORD dwType;
};

// One element of a compound address: its data type, then its data.
struct DPCOMPOUNDADDRESSELEMENT {
    GUID guidDataType;
    DWORD dwDataSize;
    LPVOID lpData;
};
using LPCDPCOMPOUNDADDRESSELEMENT = const DPCOMPOUNDADDRESSELEMENT*;

// Records that only stubs take.
struct DPCAPS;
struct DPSECURITYDESC;
struct DPCREDENTIALS;
struct DPCHAT;
struct DPLCONNECTION;
using LPDPCAPS = DPCAPS*;
using LPCDPSECURITYDESC = const DPSECURITYDESC*;
using LPCDPCREDENTIALS = const DPCREDENTIALS*;
using LPDPCHAT = DPCHAT*;
using LPDPLCONNECTION = DPLCONNECTION*;

using LPDPENUMPLAYERSCALLBACK2 = BOOL (*)(DPID id, DWORD playerType, LPCDPNAME name, DWORD flags,
                                          LPVOID context);
using LPDPENUMSESSIONSCALLBACK2 = BOOL (*)(LPCDPSESSIONDESC2 desc, LPDWORD timeOut, DWORD flags,
                                           LPVOID context);
using LPDPENUMCONNECTIONSCALLBACK = BOOL (*)(LPCGUID serviceProvider, LPVOID connection,
                                             DWORD connectionSize, LPCDPNAME name, DWORD flags,
                                             LPVOID context);
using LPDPENUMADDRESSCALLBACK = BOOL (*)(REFGUID dataType, DWORD dataSize, LPCVOID data,
                                         LPVOID context);
using LPDPLENUMADDRESSTYPESCALLBACK = BOOL (*)(REFGUID dataType, LPVOID context, DWORD flags);
using LPDPLENUMLOCALAPPLICATIONSCALLBACK = BOOL (*)(const void* application, LPVOID context,
                                                    DWORD flags);

// The TCP/IP service provider and the two address element types.
extern const GUID DPSPGUID_TCPIP;
extern const GUID DPAID_ServiceProvider;
extern const GUID DPAID_INet;

} // namespace Windows
