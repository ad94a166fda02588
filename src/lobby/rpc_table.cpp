/*
 * Fills the table that maps a slot number to the handler of a lobby call. Requests such as host,
 * join, launch and login go to NetLobbyWrapper methods, while their answers and the notices about
 * games and users go to ClientLobby methods.
 */
#include "lobby/client_lobby.h"
#include "lobby/game_provider.h"
#include "lobby/rpc.h"

void CRPC::TotalInit()
{
    // Has to come before the first assignment, because set overwrites a slot without looking at
    // the pointer already there.
    TotalCleanup();
    // The slot is a plain array index with no range check, so a new kRpc constant must lie inside
    // _RPCTable and differ from the others; on a duplicate the later handler wins.
    auto set = [](int slot, CHandler* handler) { _RPCTable[slot] = handler; };
    set(kRpcHost, MakeRPCHandler(&NetLobbyWrapper::host));
    set(kRpcHostReturn, MakeRPCHandler(&ClientLobby::hostReturn));
    set(kRpcJoin, MakeRPCHandler(&NetLobbyWrapper::join));
    set(kRpcJoinReturn, MakeRPCHandler(&ClientLobby::joinReturn));
    set(kRpcLeave, MakeRPCHandler(&NetLobbyWrapper::leave));
    set(kRpcLeaveReturn, MakeRPCHandler(&ClientLobby::leaveReturn));
    set(kRpcRemove, MakeRPCHandler(&NetLobbyWrapper::remove));
    set(kRpcRemoveReturn, MakeRPCHandler(&ClientLobby::removeReturn));
    set(kRpcLaunch, MakeRPCHandler(&NetLobbyWrapper::launch));
    set(kRpcLaunchReturn, MakeRPCHandler(&ClientLobby::launchReturn));
    set(kRpcLogin, MakeRPCHandler(&NetLobbyWrapper::login));
    set(kRpcLoginReturn, MakeRPCHandler(&ClientLobby::loginReturn));
    set(kRpcSetWrapperId, MakeRPCHandler(&ClientLobby::setNetLobbyWrapperID));
    set(kRpcInsertGame, MakeRPCHandler(&ClientLobby::insertGame));
    set(kRpcRemoveGame, MakeRPCHandler(&ClientLobby::removeGame));
    set(kRpcUserJoinGame, MakeRPCHandler(&ClientLobby::userJoinGame));
    set(kRpcUserLeaveGame, MakeRPCHandler(&ClientLobby::userLeaveGame));
    set(kRpcUserLogout, MakeRPCHandler(&ClientLobby::userLogout));
    set(kRpcUserLogin, MakeRPCHandler(&ClientLobby::userLogin));
    set(kRpcMessageGame, MakeRPCHandler(&ClientLobby::messageGame));
    set(kRpcChatToServer, MakeRPCHandler(&NetLobbyWrapper::receiveChatMesssage));
    set(kRpcChatToClient, MakeRPCHandler(&ClientLobby::receiveChatMessage));
}
