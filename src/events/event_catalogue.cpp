// The catalogue: one entry per event code, in code order.
#include "events/event_catalogue.h"

#include <cstdio>

namespace {

using enum EventNetwork;

constexpr CQZEventTypeInfo kCatalogue[kLastEventCode + 1] = {
    {" APPMSG_CHATSTRING ", "CQZChatEvent", "CQZChatEventData", nullptr, "ALLID or ALLFRONTENDS", Class},  // 0
    {" APPMSG_LOADGAME ", "CQZGenericEvent", "CQZEventData", nullptr, "ALLID", Class},  // 1
    {" APPMSG_SCENARIO ", "CQZSetScenarioEvent", "CQZSetScenarioEventData", nullptr, "ALLID", Class},  // 2
    {" APPMSG_COUNTRY ", "CQZSetCountryEvent", "CQZSetCountryEventData", nullptr, "ALLID", Class},  // 3
    {nullptr, nullptr, nullptr, nullptr, nullptr, NoNetworkSupport},  // 4
    {" APPSET_VICTORY ", nullptr, nullptr, nullptr, nullptr, NoNetworkSupport},  // 5
    {" APPSET_OPTIONS ", "CQZSetOptionsEvent", "CQZSetOptionsEventData", nullptr, "ALLID", Class},  // 6
    {nullptr, nullptr, "CQZEventData", "CQZGenericEvent", "ALLID", UnknownToFactory},  // 7
    {"_CQZEVT_PLAYER_DATA_", "CQZSendPlayerEvent", "CQZSendPlayerEventData", nullptr, "ALLID", Class},  // 8
    {" _CQZEVT_PLAYER_REMOVE_ ", "CQZRemovePlayerEvent", "CQZRemovePlayerEventData", nullptr, "ALLID", Class},  // 9
    {"_CQZEVT_SESSION_REMOVED_ ", "CQZGenericEvent", "CQZEventData", nullptr, "ALLID; ALLFRONTENDS from the host page", Class},  // 10
    {" _CQZEVT_BOOTUP_READY_ ", "CQZBootUpEvent", "CQZBootUpEventData", nullptr, "ALLID", Class},  // 11
    {nullptr, nullptr, "CQZInputEventData", "CQZInputEvent", "input list", UnknownToFactory},  // 12
    {" _CQZEVT_MOUSEMOVE_ ", nullptr, "CQZInputEventData", "CQZInputEvent", "input list", UnknownToFactory},  // 13
    {" _CQZEVT_MOUSELBUP_ ", nullptr, "CQZInputEventData", "CQZInputEvent", "input list", UnknownToFactory},  // 14
    {" _CQZEVT_MOUSERBUP_ ", nullptr, "CQZInputEventData", "CQZInputEvent", "input list", UnknownToFactory},  // 15
    {nullptr, nullptr, nullptr, nullptr, nullptr, UnknownToFactory},  // 16
    {" _CQZEVT_MOUSELBDOWN_ ", nullptr, "CQZInputEventData", "CQZInputEvent", "input list", UnknownToFactory},  // 17
    {nullptr, nullptr, "CQZInputEventData", "CQZInputEvent", "input list", UnknownToFactory},  // 18
    {" _CQZEVT_MOUSELBHELD_ ", nullptr, "CQZInputEventData", "CQZInputEvent", "input list", UnknownToFactory},  // 19
    {" _CQZEVT_MOUSELBDOUBLECLICK_ ", nullptr, "CQZInputEventData", "CQZInputEvent", "input list", UnknownToFactory},  // 20
    {"_CQZEVT_FRONTEND_COUNTRY_CHANGE_", "CQZTwoCountryEvent", "CQZTwoCountryEventData", nullptr, "ALLID", Class},  // 21
    {" _CQZEVT_KEYUP_ ", nullptr, "CQZInputEventData", "CQZInputEvent", "input list", UnknownToFactory},  // 22
    {nullptr, "CQZTimerEvent", "CQZTimerEventData", nullptr, "ALLID", Class},  // 23
    {" _CQZEVT_TIMER_MONTH_ ", "CQZTimerEvent", "CQZTimerEventData", nullptr, "ALLID", Class},  // 24
    {" _CQZEVT_TIMER_YEAR_ ", "CQZTimerEvent", "CQZTimerEventData", nullptr, "ALLID", Class},  // 25
    {" _CQZEVT_TIMER_TICK_LOOP_ ", "CQZGenericEvent", "CQZEventData", nullptr, "ALLID", Class},  // 26
    {" _CQZEVT_TICK_ANIMATIONS_ ", nullptr, "CQZAnimTickEventData", "CQZAnimTickEvent", "display list (CQZAnimTickEvent::Process)", UnknownToFactory},  // 27
    {" _CQZEVT_COMBAT_CREATE_", "CQZCombatEvent", "CQZCombatEventData", nullptr, "the province", Class},  // 28
    {" _CQZEVT_COMBAT_DELETE_", "CQZCombatEvent", "CQZCombatEventData", nullptr, "the province", Class},  // 29
    {" _CQZEVT_COMBAT_ADD_UNIT_", "CQZCombatUnitEvent", "CQZCombatUnitEventData", nullptr, "the combat", Class},  // 30
    {" _CQZEVT_COMBAT_DELETE_UNIT_", "CQZCombatUnitEvent", "CQZCombatUnitEventData", nullptr, "the combat", Class},  // 31
    {" _CQZEVT_COMBAT_REMOVE_UNIT_", "CQZCombatUnitEvent", "CQZCombatUnitEventData", nullptr, "COMBAT_SERVER, then the combat", Class},  // 32
    {" _CQZEVT_COMBAT_PHASE_", "CQZCombatEvent", "CQZCombatEventData", nullptr, "the combat", Class},  // 33
    {" _CQZEVT_COMBAT_STARTED_", "CQZCombatEvent", "CQZCombatEventData", nullptr, "the combat", Class},  // 34
    {" _CQZEVT_COMBAT_ENDED_", "CQZCombatEvent", "CQZCombatEventData", nullptr, "the combat, then COMBAT_SERVER", Class},  // 35
    {" _CQZEVT_COMBAT_RETREAT_", "CQZRetreatEvent", "CQZRetreatEventData", nullptr, "the combat", Class},  // 36
    {" _CQZEVT_COMBAT_RETREAT_NOW_", "CQZRetreatEvent", "CQZRetreatEventData", nullptr, nullptr, Class},  // 37
    {nullptr, "CQZSiegeResultEvent", "CQZSiegeResultEventData", nullptr, nullptr, Class},  // 38
    {" _CQZEVT_CREATE_FORTRESS_UNIT_", "CQZCreateFortressUnitEvent", "CQZCreateFortressUnitEventData", nullptr, nullptr, Class},  // 39
    {" _CQZEVT_FORTRESS_DAMAGE_", "CQZFortressEvent", "CQZFortressEventData", nullptr, "the province", Class},  // 40
    {" _CQZEVT_CITY_DAMAGE_", "CQZLevelEvent", "CQZLevelEventData", nullptr, nullptr, Class},  // 41
    {" _CQZEVT_UNIT_ADD_DESTINATION_ ", "CQZUnitMoveEvent", "CQZUnitMoveEventData", nullptr, nullptr, Class},  // 42
    {" _CQZEVT_UNIT_PATROL_ ", "CQZPatrolEvent", "CQZPatrolEventData", nullptr, "UNIT_SERVER, then the unit", Class},  // 43
    {" _CQZEVT_UNITMOVE_ ", "CQZUnitMoveEvent", "CQZUnitMoveEventData", nullptr, "the unit", Class},  // 44
    {nullptr, "CQZUnitMoveDateEvent", "CQZUnitMoveDateEventData", nullptr, "the unit", Class},  // 45
    {" _CQZEVT_UNITMOVECANCEL_ ", "CQZUnitEvent", "CQZUnitEventData", nullptr, "the unit (also seen by COMBAT_SERVER)", Class},  // 46
    {" _CQZEVT_UNITMOVE_INVALID_ ", "CQZUnitEvent", "CQZUnitEventData", nullptr, nullptr, Class},  // 47
    {" _CQZEVT_UNITCONTINUE_ ", "CQZUnitEvent", "CQZUnitEventData", nullptr, nullptr, Class},  // 48
    {" _CQZEVT_UNITMOVEPATH_", "CQZUnitMovePathEvent", "CQZUnitMovePathEventData", nullptr, "the unit", Class},  // 49
    {" _CQZEVT_UNITMOVE_ADD_DEST_ ", "CQZUnitMoveAddDestEvent", "CQZUnitMoveAddDestEventData", nullptr, "UNIT_SERVER", Class},  // 50
    {" _CQZEVT_UNITDELETE_ ", "CQZUnitEvent", "CQZUnitEventData", nullptr, "the unit's country", Class},  // 51
    {"_CQZEVT_SET_RETREAT_MORALE_", "CQZRetreatMoraleEvent", "CQZRetreatMoraleEventData", nullptr, "the unit", Class},  // 52
    {" _CQZEVT_GOTO_FRIENDLY_PROVINCE_ ", "CQZGenericEvent", "CQZEventData", nullptr, "UNIT_SERVER", Class},  // 53
    {"_CQZEVT_SET_IN_PROVINCE_", "CQZProvEvent", "CQZProvEventData", nullptr, "the unit", Class},  // 54
    {" _CQZEVT_RENAME_OBJECT_", "CQZRenameObjectEvent", "CQZRenameObjectEventData", nullptr, "the country, or the division", Class},  // 55
    {nullptr, "CQZUnitServerMoveUpdateEvent", "CQZUnitServerMoveUpdateEventData", nullptr, "UNIT_SERVER", Class},  // 56
    {nullptr, "CQZProvEvent", "CQZProvEventData", nullptr, nullptr, Class},  // 57
    {" _CQZEVT_BUILD_FACILITY_ ", "CQZProvEvent", "CQZProvEventData", nullptr, nullptr, Class},  // 58
    {" _CQZEVT_REQUEST_SPLIT_ARMY_ ", "CQZUnitEvent", "CQZUnitEventData", nullptr, nullptr, Class},  // 59
    {" _CQZEVT_REQUEST_DISBAND_UNIT_ ", "CQZUnitEvent", "CQZUnitEventData", nullptr, "ALLSERVER", Class},  // 60
    {" _CQZEVT_DISBAND_UNIT_ ", "CQZUnitEvent", "CQZUnitEventData", nullptr, "the unit's country", Class},  // 61
    {nullptr, "CQZIdentityEvent", "CQZIdentityEventData", nullptr, "the country", Class},  // 62
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the unit", Class},  // 63
    {" _CQZEVT_UNIT_HALT_ ", "CQZUnitEvent", "CQZUnitEventData", nullptr, nullptr, Class},  // 64
    {" _CQZEVT_UNIT_ASSAULT_ ", "CQZUnitEvent", "CQZUnitEventData", nullptr, nullptr, Class},  // 65
    {" _CQZEVT_UNIT_UNLOADONARRIVAL_ ", "CQZUnitEvent", "CQZUnitEventData", nullptr, "the fleet", Class},  // 66
    {" _CQZEVT_UNIT_REMAINONBOARD_ ", "CQZUnitEvent", "CQZUnitEventData", nullptr, "the fleet", Class},  // 67
    {"_CQZEVT_UNIT_FINISH_", "CQZUnitFinishedEvent", "CQZUnitFinishedEventData", nullptr, "the unit", Class},  // 68
    {" _CQZEVT_REQUEST_MERGE_ ", "CQZUnitMergeEvent", "CQZUnitMergeEventData", nullptr, "ALLSERVER", Class},  // 69
    {nullptr, "CQZGenericEvent", "CQZEventData", nullptr, nullptr, Class},  // 70
    {" _CQZEVT_REFRESHWINDOWS_ ", "CQZGenericEvent", "CQZEventData", nullptr, "ALLID", Class},  // 71
    {" _CQZEVT_CLOSEALLWINDOWS_ ", "CQZGenericEvent", "CQZEventData", nullptr, nullptr, Class},  // 72
    {" _CQZEVT_GAME_STARTED_ ", "CQZGenericEvent", "CQZEventData", nullptr, "ALLID", Class},  // 73
    {" _CQZEVT_GAME_END_ ", "CQZGenericEvent", "CQZEventData", nullptr, "ALLID", Class},  // 74
    {"_CQZEVT_GAME_WINNER_", "CQZWinnerEvent", "CQZWinnerEventData", nullptr, "ALLID", Class},  // 75
    {" _CQZEVT_TOGGLE_CONSOLE_ ", nullptr, "CQZEventData", "CQZGenericEvent", "the console (gpConsole)", UnknownToFactory},  // 76
    {" _CQZEVT_CHAT_WINDOW_ ", "CQZGenericEvent", "CQZEventData", nullptr, nullptr, Class},  // 77
    {" _CQZEVT_CHANGE_PLAYER_ ", "CQZGenericEvent", "CQZEventData", nullptr, nullptr, Class},  // 78
    {nullptr, "CQZMoneyEvent", "CQZMoneyEventData", nullptr, "the country", Class},  // 79
    {nullptr, "CQZMoneyEvent", "CQZMoneyEventData", nullptr, "the country", Class},  // 80
    {" _CQZEVT_TRANSFER_ALL_ARMIES_ ", "CQZTransferTroopsEvent", "CQZTransferTroopsEventData", nullptr, "the country", Class},  // 81
    {" _CQZEVT_TRANSFER_ALL_LEADERS_ ", "CQZTransferTroopsEvent", "CQZTransferTroopsEventData", nullptr, "the country", Class},  // 82
    {" _CQZEVT_REQUEST_TRANSFER_OVERLOAD_FIX_ ", "CQZTransferTroopsEvent", "CQZTransferTroopsEventData", nullptr, "any server", Class},  // 83
    {" _CQZEVT_TRANSFER_ONE_LEADER_ ", "CQZTransferLeaderEvent", "CQZTransferLeaderEventData", nullptr, "the country", Class},  // 84
    {nullptr, "CQZProvEvent", "CQZProvEventData", nullptr, nullptr, Class},  // 85
    {" _CQZEVT_REQ_BUILD_FACILITY_ ", "CQZBuildEvent", "CQZBuildEventData", nullptr, nullptr, Class},  // 86
    {" _CQZEVT_EXEC_BUILD_FACILITY_ ", "CQZBuildEvent", "CQZBuildEventData", nullptr, nullptr, Class},  // 87
    {" _CQZEVT_BUILDFACILITY_FAILED_ ", "CQZBuildEvent", "CQZBuildEventData", nullptr, nullptr, Class},  // 88
    {" _CQZEVT_INCREASE_STABILITY_ ", "CQZBuildEvent", "CQZBuildEventData", nullptr, nullptr, Class},  // 89
    {" _CQZEVT_DECREASE_STABILITY_ ", "CQZBuildEvent", "CQZBuildEventData", nullptr, nullptr, Class},  // 90
    {"_CQZEVT_REQ_BOOST_INVESTMENT_", "CQZBoostEvent", "CQZBoostEventData", nullptr, nullptr, Class},  // 91
    {"_CQZEVT_EXEC_BOOST_INVESTMENT_", "CQZBoostEvent", "CQZBoostEventData", nullptr, nullptr, Class},  // 92
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 93
    {nullptr, nullptr, nullptr, nullptr, nullptr, UnknownToFactory},  // 94
    {nullptr, nullptr, nullptr, nullptr, nullptr, UnknownToFactory},  // 95
    {" _CQZEVT_CREATE_ARMY_ ", "CQZBuildArmyEvent", "CQZBuildArmyEventData", nullptr, "the country", Class},  // 96
    {nullptr, nullptr, nullptr, nullptr, nullptr, UnknownToFactory},  // 97
    {" _CQZEVT_CREATE_ARMY_ON_FLEET_ ", "CQZCreateArmyOnFleetEvent", "CQZCreateArmyOnFleetEventData", nullptr, "the country", Class},  // 98
    {" _CQZEVT_CREATE_FLEET_ ", "CQZBuildFleetEvent", "CQZBuildFleetEventData", nullptr, "the country", Class},  // 99
    {nullptr, "CQZDivisionEvent", "CQZDivisionEventData", nullptr, "the country", Class},  // 100
    {nullptr, "CQZAddDivisionEvent", "CQZAddDivisionEventData", nullptr, "the country", Class},  // 101
    {nullptr, "CQZKillDivisionEvent", "CQZKillDivisionEventData", nullptr, "the country", Class},  // 102
    {nullptr, "CQZAddDivisionEvent", "CQZAddDivisionEventData", nullptr, "the country", Class},  // 103
    {nullptr, "CQZUpgradeDivisionEvent", "CQZKillDivisionEventData", nullptr, "the country", Class},  // 104
    {nullptr, "CQZReinforceDivisionEvent", "CQZReinforceDivisionEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 105
    {nullptr, "CQZProvinceProjectEvent", "CQZProvinceProjectEventData", nullptr, "INVESTMENT_SERVER, then the province", Class},  // 106
    {" _CQZEVT_PROVCHANGECONTROL_ ", "CQZProvEvent", "CQZProvEventData", nullptr, "the country", Class},  // 107
    {" _CQZEVT_PROVCHANGEOWNER_ ", "CQZProvEvent", "CQZProvEventData", nullptr, "the country", Class},  // 108
    {" _CQZEVT_PROVBATTLEWON_ ", "CQZBattleWonEvent", "CQZBattleWonEventData", nullptr, "the winning country", Class},  // 109
    {" _CQZEVT_PROVBATTLELOST_ ", "CQZBattleLostEvent", "CQZBattleLostEventData", nullptr, "the losing country", Class},  // 110
    {" _CQZEVT_PROVSIEGEWON_ ", "CQZBattleWonEvent", "CQZBattleWonEventData", nullptr, "the country", Class},  // 111
    {" _CQZEVT_PROVSIEGELOST_ ", "CQZBattleLostEvent", "CQZBattleLostEventData", nullptr, "the country", Class},  // 112
    {" _CQZEVT_DISCOVERPROVINCE_", "CQZProvEvent", "CQZProvEventData", nullptr, nullptr, Class},  // 113
    {nullptr, "CQZGameEventEvent", "CQZGameEventEventData", nullptr, "the scripted event", Class},  // 114
    {nullptr, "CQZTaskEvent", "CQZTaskEventData", nullptr, "the unit", Class},  // 115
    {nullptr, "CQZUnitControlEvent", "CQZUnitControlEventData", nullptr, "UNIT_SERVER, then the unit", Class},  // 116
    {nullptr, "CQZDiplomaticEvent", "CQZDiplomaticEventData", nullptr, "DIPLOMACY_SERVER, then the country", Class},  // 117
    {nullptr, "CQZDetoriateWarscoreEvent", "CQZDetoriateWarscoreEventData", nullptr, nullptr, Class},  // 118
    {"_CQZEVT_EXPIRE_CONSTRUCTION_", "CQZConstructionSpriteEvent", "CQZConstructionSpriteEventData", nullptr, "the province", Class},  // 119
    {"_CQZEVT_CHANGE_MODIFIER_", "CQZChangeModifierEvent", "CQZChangeModifierEventData", nullptr, "the country", Class},  // 120
    {nullptr, "CQZCountryEvent", "CQZCountryEventData", nullptr, "LEADER_SERVER", Class},  // 121
    {"_CQZEVT_CREATE_LEADER_", "CQZCreateLeaderEvent", "CQZCreateLeaderEventData", nullptr, "the country", Class},  // 122
    {"_CQZEVT_ACTIVATE_LEADER_", "CQZActivateLeaderEvent", "CQZActivateLeaderEventData", nullptr, "the country", Class},  // 123
    {"_CQZEVT_REQUEST_REPLACEMENT_LEADER_", "CQZRequestReplacementLeaderEvent", "CQZRequestReplacementLeaderEventData", nullptr, "LEADER_SERVER", Class},  // 124
    {"_CQZEVT_REQUEST_NEW_LEADER_", "CQZRequestLeaderEvent", "CQZRequestLeaderEventData", nullptr, nullptr, Class},  // 125
    {"_CQZEVT_KILL_LEADER_", "CQZLeaderEvent", "CQZLeaderEventData", nullptr, "the country (in combat: the combat)", Class},  // 126
    {"_CQZEVT_ARRIVE_LEADER_", "CQZLeaderEvent", "CQZLeaderEventData", nullptr, "LEADER_SERVER", Class},  // 127
    {"_CQZEVT_CREATE_MONARCH_", "CQZCreateMonarchEvent", "CQZCreateMonarchEventData", nullptr, nullptr, Class},  // 128
    {"_CQZEVT_SET_ADM_", "CQZIntEvent", "CQZIntData", nullptr, nullptr, Class},  // 129
    {"_CQZEVT_SET_MIL_", "CQZIntEvent", "CQZIntData", nullptr, nullptr, Class},  // 130
    {"_CQZEVT_SET_DIP_", "CQZIntEvent", "CQZIntData", nullptr, nullptr, Class},  // 131
    {nullptr, "CQZGenericEvent", "CQZEventData", nullptr, "the province", Class},  // 132
    {nullptr, nullptr, nullptr, nullptr, nullptr, UnknownToFactory},  // 133
    {"_CQZEVT_REQUEST_REPLACEMENT_MONARCH_", "CQZMonarchEvent", "CQZMonarchEventData", nullptr, nullptr, Class},  // 134
    {"_CQZEVT_ACTIVATE_MONARCH_", "CQZMonarchEvent", "CQZMonarchEventData", nullptr, nullptr, Class},  // 135
    {"_CQZEVT_REQUEST_INVESTMENT_CHANGE_", "CQZInvestmentEvent", "CQZInvestmentEventData", nullptr, "INVESTMENT_SERVER", Class},  // 136
    {"_CQZEVT_INVESTMENT_CHANGE_", "CQZInvestmentEvent", "CQZInvestmentEventData", nullptr, "the country", Class},  // 137
    {nullptr, "CQZGenericEvent", "CQZEventData", nullptr, "ALLID", Class},  // 138
    {nullptr, "CQZGenericEvent", "CQZEventData", nullptr, nullptr, Class},  // 139
    {nullptr, "CQZGenericEvent", "CQZEventData", nullptr, nullptr, Class},  // 140
    {nullptr, "CQZColonyEvent", "CQZColonyEventData", "CQZProvEvent", "INVESTMENT_SERVER, then the claiming country", Class},  // 141
    {nullptr, nullptr, nullptr, nullptr, nullptr, UnknownToFactory},  // 142
    {nullptr, nullptr, nullptr, nullptr, nullptr, UnknownToFactory},  // 143
    {"_CQZEVT_EXECUTE_EVENT_", "CQZGameEventEvent", "CQZGameEventEventData", nullptr, "EVENT_SERVER (delivered to the client object), then the country or the scripted event", Class},  // 144
    {"_CQZEVT_CREATE_COUNTRY_", "CQZCreateCountryEvent", "CQZCreateCountryEventData", nullptr, "the country", Class},  // 145
    {"_CQZEVT_INFLATION_", "CQZInflationEvent", "CQZInflationEventData", nullptr, nullptr, Class},  // 146
    {"_CQZEVT_REQUEST_CONQUISTADOR_TEST_", "CQZProvEvent", "CQZProvEventData", nullptr, nullptr, Class},  // 147
    {"_CQZEVT_REQUEST_NATIVE_ATTACK_", "CQZProvEvent", "CQZProvEventData", nullptr, nullptr, Class},  // 148
    {"_CQZEVT_REQUEST_PERHAPS_NATIVE_ATTACK_", "CQZProvEvent", "CQZProvEventData", nullptr, nullptr, Class},  // 149
    {nullptr, "CQZIdentityEvent", "CQZIdentityEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 150
    {nullptr, "CQZIdentityEvent", "CQZIdentityEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 151
    {nullptr, "CQZIdentityEvent", "CQZIdentityEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 152
    {"_CQZEVT_SET_SEND_DATE_", "CQZSetAllowedToSendDateEvent", "CQZSetAllowedToSendDateEventData", nullptr, "the sending country", Class},  // 153
    {"_CQZEVT_SWITCH_ALLEGIANCE_", "CQZUnitEvent", "CQZUnitEventData", nullptr, "the country", Class},  // 154
    {"_CQZEVT_ENABLE_GODMODE_", "CQZGenericEvent", "CQZEventData", nullptr, "the country", Class},  // 155
    {"_CQZEVT_DISABLE_GODMODE_", "CQZGenericEvent", "CQZEventData", nullptr, "the country", Class},  // 156
    {"_CQZEVT_AI_TICK_", nullptr, "CQZIntData", "CQZIntEvent", "the agent", UnknownToFactory},  // 157
    {"_CQZEVT_KILL_", "CQZIdentityEvent", "CQZIdentityEventData", nullptr, "the object (an agent or a unit)", Class},  // 158
    {"_CQZEVT_PAUSE_", "CQZPauseEvent", "CQZPauseEventData", nullptr, "ALLID", Class},  // 159
    {"_CQZEVT_UNPAUSE_", "CQZPauseEvent", "CQZPauseEventData", "CQZGenericEvent", "ALLID", Class},  // 160
    {"_CQZEVT_PAUSEADD_", "CQZPauseEvent", "CQZPauseEventData", nullptr, "ALLID", Class},  // 161
    {nullptr, "CQZLoanEvent", "CQZLoanEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 162
    {"_CQZEVT_REQUEST_SET_MAINTENANCE_", "CQZMaintenanceEvent", "CQZMaintenanceEventData", nullptr, "INVESTMENT_SERVER", Class},  // 163
    {"_CQZEVT_SET_MAINTENANCE_", "CQZMaintenanceEvent", "CQZMaintenanceEventData", nullptr, "the country", Class},  // 164
    {nullptr, "CQZPriceEvent", "CQZPriceEventData", nullptr, "the country", Class},  // 165
    {"_CQZEVT_ECOTYPEGOODS_", "CQZEconomicBoomEvent", "CQZEconomicBoomEventData", nullptr, nullptr, Class},  // 166
    {nullptr, nullptr, nullptr, nullptr, nullptr, UnknownToFactory},  // 167
    {nullptr, "CQZMonarchNameEvent", "CQZMonarchNameEventData", nullptr, nullptr, Class},  // 168
    {"_CQZEVT_TICK_RESOURCE_", "CQZTickResourceEvent", "CQZTickResourceEventData", nullptr, "the AI king", Class},  // 169
    {" _CQZEVT_CREATE_ALLIANCE_ ", "CQZCreateAllianceEvent", "CQZCreateAllianceEventData", nullptr, "the country", Class},  // 170
    {" _CQZEVT_ALLIANCE_ADD_OFFER_ ", "CQZAllianceEvent", "CQZAllianceEventData", nullptr, "the country", Class},  // 171
    {" _CQZEVT_ALLIANCE_SUB_OFFER_ ", "CQZAllianceEvent", "CQZAllianceEventData", nullptr, "the country", Class},  // 172
    {nullptr, "CQZLeaveWarEvent", "CQZLeaveWarEventData", nullptr, "the country", Class},  // 173
    {nullptr, "CQZRequestSplitWarEvent", "CQZRequestSplitWarEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 174
    {nullptr, "CQZSplitWarEvent", "CQZSplitWarEventData", nullptr, "the country", Class},  // 175
    {" _CQZEVT_WE_DECLARE_WAR_ ", "CQZWarEvent", "CQZWarEventData", nullptr, "the country", Class},  // 176
    {" _CQZEVT_THEY_DECLARE_WAR_ ", "CQZWarEvent", "CQZWarEventData", nullptr, "the country", Class},  // 177
    {" _CQZEVT_REQUEST_HONOR_ALLIANCE_ ", "CQZHonorAllianceEvent", "CQZHonorAllianceEventData", nullptr, "each ally", Class},  // 178
    {" _CQZEVT_REQUEST_HONOR_GUARANTEE_ ", "CQZHonorAllianceEvent", "CQZHonorAllianceEventData", nullptr, "each guarantor", Class},  // 179
    {" _CQZEVT_JOIN_WAR_ ", "CQZWarEvent", "CQZWarEventData", nullptr, "the country", Class},  // 180
    {" _CQZEVT_OFFER_PEACE_ ", "CQZPeaceOfferEvent", "CQZPeaceOfferEventData", nullptr, "the country", Class},  // 181
    {" _CQZEVT_REQ_OFFER_ANNEXATION_ ", "CQZAnnexationEvent", "CQZAnnexationEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 182
    {" _CQZEVT_REQ_SET_ANNEXATION_ ", "CQZAnnexationEvent", "CQZAnnexationEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 183
    {" _CQZEVT_REQ_DECLINE_ANNEXATION_ ", "CQZAnnexationEvent", "CQZAnnexationEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 184
    {" _CQZEVT_REQ_DESTROY_ALLIANCE_ ", "CQZAllianceEvent", "CQZAllianceEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 185
    {" _CQZEVT_REQ_JOIN_ALLIANCE_ ", "CQZAllianceEvent", "CQZAllianceEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 186
    {" _CQZEVT_REQ_LEAVE_ALLIANCE_ ", "CQZAllianceEvent", "CQZAllianceEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 187
    {" _CQZEVT_REQ_INVITE_ALLIANCE_ ", "CQZAllianceEvent", "CQZAllianceEventData", "CQZCreateAllianceEvent", "DIPLOMACY_SERVER", Class},  // 188
    {" _CQZEVT_REQ_ASKJOIN_ALLIANCE_ ", "CQZAllianceEvent", "CQZAllianceEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 189
    {" _CQZEVT_REQ_DECLINE_ALLIANCE_OFFER_ ", "CQZAllianceEvent", "CQZAllianceEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 190
    {" _CQZEVT_REQ_DECLINE_ALLIANCE_JOIN_ ", "CQZAllianceEvent", "CQZAllianceEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 191
    {" _CQZEVT_REQ_ACCEPT_PEACE_ ", "CQZPeaceOfferEvent", "CQZPeaceOfferEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 192
    {" _CQZEVT_REQ_DECLINE_PEACE_ ", "CQZPeaceOfferEvent", "CQZPeaceOfferEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 193
    {" _CQZEVT_REQ_CREATE_PEACE_OFFER_ ", "CQZCreatePeaceOfferEvent", "CQZCreatePeaceOfferEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 194
    {" _CQZEVT_REQ_SETUP_WAR_ ", "CQZWarEvent", "CQZWarEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 195
    {" _CQZEVT_REQ_DISHONOR_ALLIANCE_ ", "CQZHonorAllianceEvent", "CQZHonorAllianceEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 196
    {" _CQZEVT_REQ_HONOR_ALLIANCE_ ", "CQZHonorAllianceEvent", "CQZHonorAllianceEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 197
    {" _CQZEVT_REQ_DISHONOR_GUARANTEE_ ", "CQZHonorAllianceEvent", "CQZHonorAllianceEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 198
    {" _CQZEVT_REQ_HONOR_GUARANTEE_ ", "CQZHonorAllianceEvent", "CQZHonorAllianceEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 199
    {" _CQZEVT_EXEC_OFFER_ANNEXATION_ ", "CQZAnnexationEvent", "CQZAnnexationEventData", nullptr, "the country", Class},  // 200
    {" _CQZEVT_EXEC_SET_ANNEXATION_ ", "CQZAnnexationEvent", "CQZAnnexationEventData", nullptr, "the country", Class},  // 201
    {" _CQZEVT_EXEC_DECLINE_ANNEXATION_ ", "CQZAnnexationEvent", "CQZAnnexationEventData", nullptr, "the country", Class},  // 202
    {" _CQZEVT_EXEC_DESTROY_ALLIANCE_ ", "CQZAllianceEvent", "CQZAllianceEventData", nullptr, "the country", Class},  // 203
    {" _CQZEVT_EXEC_JOIN_ALLIANCE_ ", "CQZAllianceEvent", "CQZAllianceEventData", nullptr, "the country", Class},  // 204
    {" _CQZEVT_EXEC_LEAVE_ALLIANCE_ ", "CQZAllianceEvent", "CQZAllianceEventData", nullptr, "the country", Class},  // 205
    {" _CQZEVT_EXEC_INVITE_ALLIANCE_ ", "CQZAllianceEvent", "CQZAllianceEventData", "CQZCreateAllianceEvent", "the country", Class},  // 206
    {" _CQZEVT_EXEC_ASKJOIN_ALLIANCE_ ", "CQZAllianceEvent", "CQZAllianceEventData", nullptr, "the country", Class},  // 207
    {" _CQZEVT_EXEC_DECLINE_ALLIANCE_OFFER_ ", "CQZAllianceEvent", "CQZAllianceEventData", nullptr, "the country", Class},  // 208
    {" _CQZEVT_EXEC_DECLINE_ALLIANCE_JOIN_ ", "CQZAllianceEvent", "CQZAllianceEventData", nullptr, "the country", Class},  // 209
    {" _CQZEVT_EXEC_ACCEPT_PEACE_ ", "CQZPeaceOfferEvent", "CQZPeaceOfferEventData", nullptr, "the country", Class},  // 210
    {" _CQZEVT_EXEC_DECLINE_PEACE_ ", "CQZPeaceOfferEvent", "CQZPeaceOfferEventData", nullptr, "the country", Class},  // 211
    {" _CQZEVT_EXEC_CREATE_PEACE_OFFER_ ", "CQZCreatePeaceOfferEvent", "CQZCreatePeaceOfferEventData", nullptr, "the country", Class},  // 212
    {" _CQZEVT_EXEC_SETUP_WAR_ ", "CQZWarEvent", "CQZWarEventData", nullptr, "the country", Class},  // 213
    {" _CQZEVT_EXEC_DISHONOR_ALLIANCE_ ", "CQZHonorAllianceEvent", "CQZHonorAllianceEventData", nullptr, "the country", Class},  // 214
    {" _CQZEVT_EXEC_HONOR_ALLIANCE_ ", "CQZHonorAllianceEvent", "CQZHonorAllianceEventData", nullptr, "the country", Class},  // 215
    {" _CQZEVT_EXEC_DISHONOR_GUARANTEE_ ", "CQZHonorAllianceEvent", "CQZHonorAllianceEventData", nullptr, "the country", Class},  // 216
    {" _CQZEVT_EXEC_HONOR_GUARANTEE_ ", "CQZHonorAllianceEvent", "CQZHonorAllianceEventData", nullptr, "the country", Class},  // 217
    {"_CQZEVT_SENDGIFT_", "CQZGiftEvent", "CQZGiftEventData", nullptr, nullptr, Class},  // 218
    {"_CQZEVT_COUNTRY_BROKEN_", "CQZGenericEvent", "CQZEventData", nullptr, "the country", Class},  // 219
    {nullptr, "CQZIdentityEvent", "CQZIdentityEventData", nullptr, "UNIT_SERVER, then the unit", Class},  // 220
    {nullptr, "CQZIdentityEvent", "CQZIdentityEventData", nullptr, "UNIT_SERVER, then the unit", Class},  // 221
    {"newdiplo", "CQZTwoCountryEvent", "CQZTwoCountryEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 222
    {nullptr, "CQZTwoCountryEvent", "CQZTwoCountryEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 223
    {nullptr, "CQZTwoCountryEvent", "CQZTwoCountryEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 224
    {"newdiplo", "CQZTwoCountryEvent", "CQZTwoCountryEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 225
    {"newdiplo", "CQZTwoCountryEvent", "CQZTwoCountryEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 226
    {nullptr, "CQZFlagNameEvent", "CQZFlagNameEventData", nullptr, "the country", Class},  // 227
    {"_CQZEVT_CHANGE_CREDIT_", "CQZCreditPercentageEvent", "CQZCreditPercentageEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 228
    {"newdiplo", "CQZTwoCountryEvent", "CQZTwoCountryEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 229
    {nullptr, "CQZTwoCountryEvent", "CQZTwoCountryEventData", nullptr, nullptr, Class},  // 230
    {"newdiplo", "CQZTwoCountryEvent", "CQZTwoCountryEventData", nullptr, "the country", Class},  // 231
    {nullptr, "CQZTwoCountryEvent", "CQZTwoCountryEventData", nullptr, "the country", Class},  // 232
    {nullptr, "CQZTwoCountryEvent", "CQZTwoCountryEventData", nullptr, "the country", Class},  // 233
    {"newdiplo", "CQZTwoCountryEvent", "CQZTwoCountryEventData", nullptr, "the country", Class},  // 234
    {"newdiplo", "CQZTwoCountryEvent", "CQZTwoCountryEventData", nullptr, "the country", Class},  // 235
    {"newdiplo", "CQZTwoCountryEvent", "CQZTwoCountryEventData", nullptr, "the country", Class},  // 236
    {nullptr, "CQZTwoCountryEvent", "CQZTwoCountryEventData", nullptr, "DIPLOMACY_SERVER", Class},  // 237
    {nullptr, "CQZCountryEvent", "CQZCountryEventData", nullptr, "the country", Class},  // 238
    {nullptr, "CQZActivateLeaderEvent", "CQZActivateLeaderEventData", nullptr, "the country", Class},  // 239
    {"_CQZEVT_REQUEST_CANCEL_CONSTRUCTION_", "CQZIdentityEvent", "CQZIdentityEventData", nullptr, "ALLSERVER", Class},  // 240
    {"_CQZEVT_CANCEL_CONSTRUCTION_", "CQZIdentityEvent", "CQZIdentityEventData", nullptr, "the country", Class},  // 241
    {"_CQZEVT_CHANGE_INCOME_PROVINCE_", "CQZProvinceIncomeEvent", "CQZProvinceIncomeData", nullptr, nullptr, Class},  // 242
    {"_CQZEVT_CHANGE_MANPOWER_PROVINCE_", "CQZProvinceIncomeEvent", "CQZProvinceIncomeData", nullptr, "the province", Class},  // 243
    {"_CQZEVT_CHANGE_MINE_PROVINCE_", "CQZProvinceIncomeEvent", "CQZProvinceIncomeData", nullptr, "the province", Class},  // 244
    {nullptr, "CQZProvinceIncomeEvent", "CQZProvinceIncomeData", nullptr, nullptr, Class},  // 245
    {nullptr, "CQZProvinceIncomeEvent", "CQZProvinceIncomeData", nullptr, "the province", Class},  // 246
    {nullptr, "CQZProvEvent", "CQZProvEventData", nullptr, "the province", Class},  // 247
    {"_CQZEVT_CREATE_PRODUCTION_FACILITY_", nullptr, nullptr, nullptr, nullptr, UnknownToFactory},  // 248
    {nullptr, nullptr, "CQZEventData", "CQZGenericEvent", "the local player", UnknownToFactory},  // 249
    {"_CQZEVT_CHANGE_TE_", "CQZEfficiencyEvent", "CQZEfficiencyData", nullptr, nullptr, Class},  // 250
    {"_CQZEVT_CHANGE_PE_", "CQZEfficiencyEvent", "CQZEfficiencyData", nullptr, nullptr, Class},  // 251
    {"_CQZEVT_TRADE_RESTRICTIONS_", "CQZGenericEvent", "CQZEventData", nullptr, nullptr, Class},  // 252
    {nullptr, "CQZProvEvent", "CQZProvEventData", nullptr, "the country", Class},  // 253
    {nullptr, "CQZProvEvent", "CQZProvEventData", nullptr, "the country", Class},  // 254
    {"_CQZEVT_CREATE_COT_", "CQZCOTEvent", "CQZCOTData", nullptr, nullptr, Class},  // 255
    {"_CQZEVT_CREATE_BANK_", "CQZGenericEvent", "CQZEventData", nullptr, nullptr, Class},  // 256
    {"_CQZEVT_CREATE_STOCK_", "CQZGenericEvent", "CQZEventData", nullptr, nullptr, Class},  // 257
    {"_CQZEVT_GOLD_LOST_", "CQZGenericEvent", "CQZEventData", nullptr, nullptr, Class},  // 258
    {"_CQZEVT_ADD_OWNERAREA_", "CQZGenericEvent", "CQZEventData", nullptr, "the AI king", Class},  // 259
    {"_CQZEVT_REQ_RELATION_", "CQZRelationEvent", "CQZRelationEventData", nullptr, nullptr, Class},  // 260
    {"_CQZEVT_EXEC_RELATION_", "CQZRelationEvent", "CQZRelationEventData", nullptr, "the country", Class},  // 261
    {"_CQZEVT_START_GAME_TIMER_", "CQZGenericEvent", "CQZEventData", nullptr, "ALLID", Class},  // 262
    {"_CQZEVT_PLAYER_START_", "CQZBootUpEvent", "CQZBootUpEventData", nullptr, "ALLID", Class},  // 263
    {nullptr, "CQZVictoryEvent", "CQZVictoryEventData", nullptr, "BASIC_CLIENT", Class},  // 264
    {"_CQZEVT_WHITE_PEACE_", "CQZWhitePeaceEvent", "CQZWhitePeaceEventData", nullptr, "the country", Class},  // 265
    {nullptr, nullptr, "CQZQuestionData", "CQZQuestionEvent", "the local player", UnknownToFactory},  // 266
    {nullptr, nullptr, "CQZQuestionData", "CQZQuestionEvent", "the local player", UnknownToFactory},  // 267
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "ALLID", Class},  // 268
    {"_CQZEVT_TIMER_DATE_", "CQZIntEvent", "CQZIntData", nullptr, "BASIC_CLIENT", Class},  // 269
    {"_CQZEVT_PING_", "CQZIntEvent", "CQZIntData", nullptr, "BASIC_CLIENT", Class},  // 270
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "ALLID", Class},  // 271
    {nullptr, "CQZInitPacketEvent", "CQZInitPacketData", nullptr, "ALLID", Class},  // 272
    {nullptr, "CQZPacketEvent", "CQZPacketData", nullptr, "ALLID", Class},  // 273
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "ALLID", Class},  // 274
    {nullptr, "CQZVpEvent", "CQZVpData", nullptr, "the country", Class},  // 275
    {"_CQZEVT_CHECK_ECO_DATA_", "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 276
    {nullptr, "CQZOptionsEvent", "CQZOptionsEventData", nullptr, "ALLID", Class},  // 277
    {"_CQZEVT_UNITSIZELOSSES_", "CQZUnitSizeLossesEvent", "CQZUnitSizeLossesData", nullptr, nullptr, Class},  // 278
    {nullptr, nullptr, nullptr, nullptr, "BASIC_CLIENT", UnknownToFactory},  // 279
    {nullptr, "CQZDevelopmentEvent", "CQZDevelopmentEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 280
    {nullptr, "CQZDeployDevelopmentEvent", "CQZDeployDevelopmentEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 281
    {nullptr, "CQZIdentityEvent", "CQZIdentityEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 282
    {nullptr, "CQZDivisionLossesEvent", "CQZDivisionLossesEventData", nullptr, "the division", Class},  // 283
    {nullptr, "CQZDeployDevelopmentEvent", "CQZDeployDevelopmentEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 284
    {nullptr, "CQZLeaderEvent", "CQZLeaderEventData", nullptr, nullptr, Class},  // 285
    {nullptr, "CQZPopEvent", "CQZPopEventData", nullptr, "INVESTMENT_SERVER, then the building", Class},  // 286
    {nullptr, "CQZPopEvent", "CQZPopEventData", nullptr, "INVESTMENT_SERVER, then the building", Class},  // 287
    {nullptr, "CQZBuildingEvent", "CQZBuildingEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 288
    {nullptr, "CQZBuildingEvent", "CQZBuildingEventData", nullptr, "the country", Class},  // 289
    {nullptr, "CQZBuildingEvent", "CQZBuildingEventData", nullptr, "the country (also INVESTMENT_SERVER)", Class},  // 290
    {nullptr, "CQZTaxEvent", "CQZTaxEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 291
    {nullptr, "CQZPopEvent", "CQZPopEventData", nullptr, "INVESTMENT_SERVER, then the building", Class},  // 292
    {nullptr, "CQZIntBoolBoolEvent", "CQZIntBoolBoolData", nullptr, "INVESTMENT_SERVER, then the province", Class},  // 293
    {nullptr, "CQZIntBoolEvent", "CQZIntBoolData", nullptr, "INVESTMENT_SERVER, then the province", Class},  // 294
    {nullptr, "CQZLoanEvent", "CQZLoanEventData", nullptr, "the country", Class},  // 295
    {nullptr, "CQZLoanEvent", "CQZLoanEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 296
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 297
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 298
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 299
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 300
    {nullptr, "CQZActivateBuildingTypeEvent", "CQZActivateBuildingTypeData", nullptr, "the country", Class},  // 301
    {nullptr, "CQZGenericEvent", "CQZEventData", nullptr, "the country", Class},  // 302
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 303
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 304
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 305
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 306
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 307
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 308
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 309
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 310
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 311
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 312
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 313
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 314
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 315
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 316
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 317
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 318
    {nullptr, "CQZGenericEvent", "CQZEventData", nullptr, "the country", Class},  // 319
    {nullptr, "CQZGenericEvent", "CQZEventData", nullptr, "the country", Class},  // 320
    {nullptr, "CQZGenericEvent", "CQZEventData", nullptr, "the country", Class},  // 321
    {nullptr, "CQZGenericEvent", "CQZEventData", nullptr, "the country", Class},  // 322
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 323
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 324
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 325
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 326
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 327
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 328
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 329
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 330
    {nullptr, "CQZAccountEvent", "CQZAccountEventData", nullptr, "the country", Class},  // 331
    {nullptr, "CQZPopComplexEvent", "CQZPopComplexEventData", nullptr, "the country", Class},  // 332
    {nullptr, "CQZConvertSpecificPopEvent", "CQZConvertSpecificPopEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 333
    {nullptr, "CQZConvoyEvent", "CQZConvoyEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 334
    {nullptr, "CQZGoodsEvent", "CQZGoodsEventData", nullptr, "the country", Class},  // 335
    {nullptr, "CQZGoodsEvent", "CQZGoodsEventData", nullptr, "the province", Class},  // 336
    {nullptr, "CQZGoodsEvent", "CQZGoodsEventData", nullptr, "the province", Class},  // 337
    {nullptr, "CQZIntFloatEvent", "CQZIntFloatEventData", nullptr, "the country", Class},  // 338
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 339
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 340
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 341
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 342
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 343
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 344
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 345
    {nullptr, "CQZGenericEvent", "CQZEventData", nullptr, nullptr, Class},  // 346
    {nullptr, "CQZPopComplexEvent", "CQZPopComplexEventData", nullptr, "the country", Class},  // 347
    {nullptr, "CQZPopComplexEvent", "CQZPopComplexEventData", nullptr, "the country", Class},  // 348
    {nullptr, "CQZPopComplexEvent", "CQZPopComplexEventData", nullptr, "the country", Class},  // 349
    {nullptr, "CQZPopComplexEvent", "CQZPopComplexEventData", nullptr, "the country", Class},  // 350
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 351
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 352
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 353
    {nullptr, "CQZUnitRevoltEvent", "CQZUnitRevoltEventData", nullptr, "the country", Class},  // 354
    {nullptr, "CQZIntFloatEvent", "CQZIntFloatEventData", nullptr, "the country", Class},  // 355
    {nullptr, "CQZPopCategoryEvent", "CQZPopCategoryEventData", nullptr, "the country", Class},  // 356
    {nullptr, "CQZPopComplexEvent", "CQZPopComplexEventData", nullptr, "the country", Class},  // 357
    {nullptr, "CQZBoolEvent", "CQZBoolData", nullptr, "the country", Class},  // 358
    {nullptr, "CQZBoolEvent", "CQZBoolData", nullptr, "the country", Class},  // 359
    {nullptr, "CQZCountryEvent", "CQZCountryEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 360
    {nullptr, "CQZCountryEvent", "CQZCountryEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 361
    {nullptr, "CQZCountryEvent", "CQZCountryEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 362
    {nullptr, "CQZCountryEvent", "CQZCountryEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 363
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 364
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 365
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 366
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 367
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 368
    {nullptr, "CQZIntBoolEvent", "CQZIntBoolData", nullptr, "the country", Class},  // 369
    {nullptr, "CQZIntBoolEvent", "CQZIntBoolData", nullptr, "the country", Class},  // 370
    {nullptr, "CQZIntBoolEvent", "CQZIntBoolData", nullptr, "the country", Class},  // 371
    {nullptr, "CQZIntBoolEvent", "CQZIntBoolData", nullptr, "the country", Class},  // 372
    {nullptr, "CQZIntBoolEvent", "CQZIntBoolData", nullptr, "the country", Class},  // 373
    {nullptr, "CQZIntBoolEvent", "CQZIntBoolData", nullptr, "the country", Class},  // 374
    {nullptr, "CQZIntBoolEvent", "CQZIntBoolData", nullptr, "the country", Class},  // 375
    {nullptr, "CQZIntBoolEvent", "CQZIntBoolData", nullptr, "the country", Class},  // 376
    {nullptr, "CQZIntBoolEvent", "CQZIntBoolData", nullptr, "the country", Class},  // 377
    {nullptr, "CQZIntBoolEvent", "CQZIntBoolData", nullptr, "the country", Class},  // 378
    {nullptr, "CQZIntBoolEvent", "CQZIntBoolData", nullptr, "the country", Class},  // 379
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 380
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 381
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 382
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 383
    {nullptr, "CQZIntFloatEvent", "CQZIntFloatEventData", nullptr, "the country", Class},  // 384
    {nullptr, "CQZIntFloatEvent", "CQZIntFloatEventData", nullptr, "the country", Class},  // 385
    {nullptr, "CQZPopComplexEvent", "CQZPopComplexEventData", nullptr, "the country", Class},  // 386
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 387
    {nullptr, "CQZGetTechEvent", "CQZGetTechEventData", nullptr, "DIPLOMACY_SERVER, then the country", Class},  // 388
    {nullptr, "CQZSetLeaderSkillEvent", "CQZLeaderValueEventData", nullptr, "the country", Class},  // 389
    {nullptr, "CQZSetLeaderLoyaltyEvent", "CQZLeaderValueEventData", nullptr, "the country", Class},  // 390
    {nullptr, nullptr, nullptr, nullptr, nullptr, NoNetworkSupport},  // 391
    {nullptr, "CQZCivilWarEvent", "CQZCivilWarEventData", nullptr, "the country", Class},  // 392
    {nullptr, "CQZCivilWarSplitEvent", "CQZCivilWarSplitEventData", nullptr, "the country", Class},  // 393
    {nullptr, "CQZTransferDivisionEvent", "CQZTransferDivisionEventData", nullptr, "the country", Class},  // 394
    {nullptr, "CQZGenericEvent", "CQZEventData", nullptr, "the country", Class},  // 395
    {nullptr, "CQZGenericEvent", "CQZEventData", nullptr, "the country", Class},  // 396
    {nullptr, "CQZGenericEvent", "CQZEventData", nullptr, "the country", Class},  // 397
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 398
    {nullptr, "CQZIntBoolEvent", "CQZIntBoolData", nullptr, "the country", Class},  // 399
    {nullptr, "CQZIntFloatEvent", "CQZIntFloatEventData", nullptr, "the country", Class},  // 400
    {nullptr, "CQZIntFloatEvent", "CQZIntFloatEventData", nullptr, "the country", Class},  // 401
    {nullptr, "CQZBoolEvent", "CQZBoolData", nullptr, "the country", Class},  // 402
    {nullptr, "CQZBoolEvent", "CQZBoolData", nullptr, "the country", Class},  // 403
    {nullptr, "CQZStealTechEvent", "CQZCountryIDEventData", nullptr, "the country", Class},  // 404
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 405
    {nullptr, "CQZIndustryEvent", "CQZIndustryEventData", nullptr, "the country", Class},  // 406
    {nullptr, "CQZInfrastructureEvent", "CQZInfrastructureEventData", nullptr, "the country", Class},  // 407
    {nullptr, "CQZCoastalFortEvent", "CQZFortEventData", nullptr, "the country", Class},  // 408
    {nullptr, "CQZLandFortEvent", "CQZFortEventData", nullptr, "the country", Class},  // 409
    {nullptr, "CQZProvinceKeypointsEvent", "CQZProvinceKeypointsData", nullptr, "the country", Class},  // 410
    {nullptr, "CQZResourceEvent", "CQZResourceData", nullptr, "the country", Class},  // 411
    {nullptr, "CQZResourceEvent", "CQZResourceData", nullptr, "the country", Class},  // 412
    {nullptr, "CQZResourceEvent", "CQZResourceData", nullptr, "the country", Class},  // 413
    {nullptr, "CQZPeaceEvent", "CQZCountryIDEventData", nullptr, "the country", Class},  // 414
    {nullptr, "CQZAccessEvent", "CQZCountryIDEventData", nullptr, "the country", Class},  // 415
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 416
    {nullptr, "CQZUpdateDivisionEvent", "CQZUpdateDivisionData", nullptr, "the country", Class},  // 417
    {nullptr, "CQZUpdateDivisionEvent", "CQZUpdateDivisionData", nullptr, "the country", Class},  // 418
    {nullptr, "CQZNewModelEvent", "CQZNewModelData", nullptr, "the country", Class},  // 419
    {nullptr, "CQZActivateDivisionTypeEvent", "CQZActivateDivisionTypeData", nullptr, "the country", Class},  // 420
    {nullptr, "CQZResearchModifierEvent", "CQZResearchModifierData", nullptr, "the country", Class},  // 421
    {nullptr, "CQZResearchModifierEvent", "CQZResearchModifierData", nullptr, "the country", Class},  // 422
    {nullptr, "CQZResearchModifierEvent", "CQZResearchModifierData", nullptr, "the country", Class},  // 423
    {nullptr, "CQZResearchModifierEvent", "CQZResearchModifierData", nullptr, "the country", Class},  // 424
    {nullptr, "CQZProductionModifierEvent", "CQZProductionModifierData", nullptr, "the country", Class},  // 425
    {nullptr, "CQZDeactivateTechEvent", "CQZDeactivateTechData", nullptr, "the country", Class},  // 426
    {nullptr, "CQZIdentityEvent", "CQZIdentityEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 427
    {nullptr, "CQZTradeDealEvent", "CQZTradeDealEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 428
    {nullptr, "CQZPriceEvent", "CQZPriceEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 429
    {nullptr, "CQZProjectEvent", "CQZProjectEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 430
    {nullptr, "CQZStartProjectEvent", "CQZStartProjectEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 431
    {nullptr, "CQZIdentityEvent", "CQZIdentityEventData", nullptr, "the country", Class},  // 432
    {nullptr, "CQZPortTakeoverEvent", "CQZPortTakeoverEventData", nullptr, "the country", Class},  // 433
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, nullptr, Class},  // 434
    {nullptr, "CQZCountryEvent", "CQZCountryEventData", nullptr, "the country", Class},  // 435
    {nullptr, "CQZCountryEvent", "CQZCountryEventData", nullptr, "the country", Class},  // 436
    {nullptr, "CQZCountryEvent", "CQZCountryEventData", nullptr, "the country", Class},  // 437
    {nullptr, "CQZCountryEvent", "CQZCountryEventData", nullptr, "the country", Class},  // 438
    {nullptr, "CQZFlagEvent", "CQZFlagEventData", nullptr, "ALLID", Class},  // 439
    {nullptr, "CQZFlagEvent", "CQZFlagEventData", nullptr, "ALLID", Class},  // 440
    {nullptr, nullptr, nullptr, nullptr, nullptr, NoNetworkSupport},  // 441
    {nullptr, "CQZIntEvent", "CQZIntData", nullptr, "the country", Class},  // 442
    {nullptr, "CQZBoolEvent", "CQZBoolData", nullptr, "the country", Class},  // 443
    {nullptr, "CQZBoolEvent", "CQZBoolData", nullptr, "the country", Class},  // 444
    {nullptr, "CQZBoolEvent", "CQZBoolData", nullptr, "the country", Class},  // 445
    {nullptr, "CQZGenericEvent", "CQZEventData", nullptr, "the country", Class},  // 446
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 447
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 448
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 449
    {nullptr, "CQZPopIdeologyEvent", "CQZPopIdeologyEventData", nullptr, "the country", Class},  // 450
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 451
    {nullptr, "CQZCountryEvent", "CQZCountryEventData", nullptr, "the country", Class},  // 452
    {nullptr, "CQZGenericEvent", "CQZEventData", nullptr, "the country", Class},  // 453
    {nullptr, "CQZIntFloatEvent", "CQZIntFloatEventData", nullptr, "the country", Class},  // 454
    {nullptr, "CQZFloatEvent", "CQZFloatEventData", nullptr, "the country", Class},  // 455
    {nullptr, "CQZSplitPopEvent", "CQZSplitPopEventData", nullptr, "INVESTMENT_SERVER, then the country", Class},  // 456
    {nullptr, "CQZChangePopIncomeEvent", "CQZChangePopIncomeEventData", nullptr, "ALLID", Class},  // 457
    {"_CQZEVT_INCREASE_MINIMUM_COLONIZATION_LIFE_RATING_", "CQZIncreaseMinimumColonizationLifeRatingEvent", "CQZIncreaseMinimumColonizationLifeRatingData", nullptr, "the country", Class},  // 458
};

} // namespace

const CQZEventTypeInfo* GetEventTypeInfo(int32_t code)
{
    if (code < 0 || code > kLastEventCode)
        return nullptr;
    return &kCatalogue[code];
}

const char* GetEventName(int32_t code)
{
    const CQZEventTypeInfo* info = GetEventTypeInfo(code);
    if (info != nullptr && info->name != nullptr)
        return info->name;
    static char unknown[256];
    std::snprintf(unknown, sizeof unknown, "Uknown event %d", code);
    return unknown;
}
