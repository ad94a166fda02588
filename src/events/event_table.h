#pragma once

// Every event type code in one row, in code order: what GetName answers, the class that the
// event factory rebuilds a received event of the code as, how the code travels, and the name
// of its CQZEvtType enumerator. The rows are transcribed from the event catalogue; the tests
// check their totals and invariants (catalogue_test.cpp, wire_test.cpp) and pin every
// enumerator to its number (event_names_test.cpp).
//
//   ROW(code, name, network, wire[, enumerator])
//   name     the debug name, blanks included; nullptr when the code has none
//   network  the network class, or NoNetworkSupport (named as having none) or UnknownToFactory
//            (never meant to travel)
//   wire     the payload layout (wire_layouts.cpp), or NoPayload, Unsupported or ReceiveOnly
//   enumerator  for the codes that the program names; after the catalogue name where the code
//            has one, otherwise after what the event does

// clang-format off
#define QZ_EVENT_TABLE(ROW) \
    ROW(0, " APPMSG_CHATSTRING ", CQZChatEvent, kChatEventData, APPMSG_CHATSTRING) \
    ROW(1, " APPMSG_LOADGAME ", CQZGenericEvent, NoPayload, APPMSG_LOADGAME) \
    ROW(2, " APPMSG_SCENARIO ", CQZSetScenarioEvent, kSetScenarioEventData, APPMSG_SCENARIO) \
    ROW(3, " APPMSG_COUNTRY ", CQZSetCountryEvent, kSetCountryEventData, APPMSG_COUNTRY) \
    ROW(4, nullptr, NoNetworkSupport, ReceiveOnly) \
    ROW(5, " APPSET_VICTORY ", NoNetworkSupport, ReceiveOnly, APPSET_VICTORY) \
    ROW(6, " APPSET_OPTIONS ", CQZSetOptionsEvent, kSetOptionsEventData, APPSET_OPTIONS) \
    ROW(7, nullptr, UnknownToFactory, Unsupported, CQZEVT_LOBBY_REFRESH) \
    ROW(8, "_CQZEVT_PLAYER_DATA_", CQZSendPlayerEvent, kSendPlayerEventData, CQZEVT_PLAYER_DATA) \
    ROW(9, " _CQZEVT_PLAYER_REMOVE_ ", CQZRemovePlayerEvent, kRemovePlayerEventData, CQZEVT_PLAYER_REMOVE) \
    ROW(10, "_CQZEVT_SESSION_REMOVED_ ", CQZGenericEvent, NoPayload, CQZEVT_SESSION_REMOVED) \
    ROW(11, " _CQZEVT_BOOTUP_READY_ ", CQZBootUpEvent, kBootUpEventData, CQZEVT_BOOTUP_READY) \
    ROW(12, nullptr, UnknownToFactory, Unsupported, CQZEVT_MOUSEWHEEL) \
    ROW(13, " _CQZEVT_MOUSEMOVE_ ", UnknownToFactory, Unsupported, CQZEVT_MOUSEMOVE) \
    ROW(14, " _CQZEVT_MOUSELBUP_ ", UnknownToFactory, Unsupported, CQZEVT_MOUSELBUP) \
    ROW(15, " _CQZEVT_MOUSERBUP_ ", UnknownToFactory, Unsupported, CQZEVT_MOUSERBUP) \
    ROW(16, nullptr, UnknownToFactory, Unsupported, CQZEVT_POINTER_RESERVED) \
    ROW(17, " _CQZEVT_MOUSELBDOWN_ ", UnknownToFactory, Unsupported, CQZEVT_MOUSELBDOWN) \
    ROW(18, nullptr, UnknownToFactory, Unsupported, CQZEVT_MOUSERBDOWN) \
    ROW(19, " _CQZEVT_MOUSELBHELD_ ", UnknownToFactory, Unsupported, CQZEVT_MOUSELBHELD) \
    ROW(20, " _CQZEVT_MOUSELBDOUBLECLICK_ ", UnknownToFactory, Unsupported, CQZEVT_MOUSELBDOUBLECLICK) \
    ROW(21, "_CQZEVT_FRONTEND_COUNTRY_CHANGE_", CQZTwoCountryEvent, kTwoCountryEventData, CQZEVT_FRONTEND_COUNTRY_CHANGE) \
    ROW(22, " _CQZEVT_KEYUP_ ", UnknownToFactory, Unsupported, CQZEVT_KEYUP) \
    ROW(23, nullptr, CQZTimerEvent, kTimerEventData, CQZEVT_TIMER_DAY) \
    ROW(24, " _CQZEVT_TIMER_MONTH_ ", CQZTimerEvent, kTimerEventData, CQZEVT_TIMER_MONTH) \
    ROW(25, " _CQZEVT_TIMER_YEAR_ ", CQZTimerEvent, kTimerEventData, CQZEVT_TIMER_YEAR) \
    ROW(26, " _CQZEVT_TIMER_TICK_LOOP_ ", CQZGenericEvent, NoPayload, CQZEVT_TIMER_TICK_LOOP) \
    ROW(27, " _CQZEVT_TICK_ANIMATIONS_ ", UnknownToFactory, Unsupported, CQZEVT_TICK_ANIMATIONS) \
    ROW(28, " _CQZEVT_COMBAT_CREATE_", CQZCombatEvent, kCombatEventData, CQZEVT_COMBAT_CREATE) \
    ROW(29, " _CQZEVT_COMBAT_DELETE_", CQZCombatEvent, kCombatEventData, CQZEVT_COMBAT_DELETE) \
    ROW(30, " _CQZEVT_COMBAT_ADD_UNIT_", CQZCombatUnitEvent, kCombatUnitEventData, CQZEVT_COMBAT_ADD_UNIT) \
    ROW(31, " _CQZEVT_COMBAT_DELETE_UNIT_", CQZCombatUnitEvent, kCombatUnitEventData, CQZEVT_COMBAT_DELETE_UNIT) \
    ROW(32, " _CQZEVT_COMBAT_REMOVE_UNIT_", CQZCombatUnitEvent, kCombatUnitEventData, CQZEVT_COMBAT_REMOVE_UNIT) \
    ROW(33, " _CQZEVT_COMBAT_PHASE_", CQZCombatEvent, kCombatEventData, CQZEVT_COMBAT_PHASE) \
    ROW(34, " _CQZEVT_COMBAT_STARTED_", CQZCombatEvent, kCombatEventData, CQZEVT_COMBAT_STARTED) \
    ROW(35, " _CQZEVT_COMBAT_ENDED_", CQZCombatEvent, kCombatEventData, CQZEVT_COMBAT_ENDED) \
    ROW(36, " _CQZEVT_COMBAT_RETREAT_", CQZRetreatEvent, kRetreatEventData, CQZEVT_COMBAT_RETREAT) \
    ROW(37, " _CQZEVT_COMBAT_RETREAT_NOW_", CQZRetreatEvent, kRetreatEventData, CQZEVT_COMBAT_RETREAT_NOW) \
    ROW(38, nullptr, CQZSiegeResultEvent, kSiegeResultEventData) \
    ROW(39, " _CQZEVT_CREATE_FORTRESS_UNIT_", CQZCreateFortressUnitEvent, kCreateFortressUnitEventData, CQZEVT_CREATE_FORTRESS_UNIT) \
    ROW(40, " _CQZEVT_FORTRESS_DAMAGE_", CQZFortressEvent, kFortressEventData, CQZEVT_FORTRESS_DAMAGE) \
    ROW(41, " _CQZEVT_CITY_DAMAGE_", CQZLevelEvent, kLevelEventData, CQZEVT_CITY_DAMAGE) \
    ROW(42, " _CQZEVT_UNIT_ADD_DESTINATION_ ", CQZUnitMoveEvent, kUnitMoveEventData, CQZEVT_UNIT_ADD_DESTINATION) \
    ROW(43, " _CQZEVT_UNIT_PATROL_ ", CQZPatrolEvent, kPatrolEventData, CQZEVT_UNIT_PATROL) \
    ROW(44, " _CQZEVT_UNITMOVE_ ", CQZUnitMoveEvent, kUnitMoveEventData, CQZEVT_UNITMOVE) \
    ROW(45, nullptr, CQZUnitMoveDateEvent, kUnitMoveDateEventData, CQZEVT_UNIT_MOVE_DATES) \
    ROW(46, " _CQZEVT_UNITMOVECANCEL_ ", CQZUnitEvent, kUnitEventData, CQZEVT_UNITMOVECANCEL) \
    ROW(47, " _CQZEVT_UNITMOVE_INVALID_ ", CQZUnitEvent, kUnitEventData, CQZEVT_UNITMOVE_INVALID) \
    ROW(48, " _CQZEVT_UNITCONTINUE_ ", CQZUnitEvent, kUnitEventData, CQZEVT_UNITCONTINUE) \
    ROW(49, " _CQZEVT_UNITMOVEPATH_", CQZUnitMovePathEvent, kUnitMovePathEventData, CQZEVT_UNITMOVEPATH) \
    ROW(50, " _CQZEVT_UNITMOVE_ADD_DEST_ ", CQZUnitMoveAddDestEvent, kUnitMoveAddDestEventData, CQZEVT_UNITMOVE_ADD_DEST) \
    ROW(51, " _CQZEVT_UNITDELETE_ ", CQZUnitEvent, kUnitEventData, CQZEVT_UNITDELETE) \
    ROW(52, "_CQZEVT_SET_RETREAT_MORALE_", CQZRetreatMoraleEvent, kRetreatMoraleEventData, CQZEVT_SET_RETREAT_MORALE) \
    ROW(53, " _CQZEVT_GOTO_FRIENDLY_PROVINCE_ ", CQZGenericEvent, kGotoFriendlyProvince, CQZEVT_GOTO_FRIENDLY_PROVINCE) \
    ROW(54, "_CQZEVT_SET_IN_PROVINCE_", CQZProvEvent, kProvEventData, CQZEVT_SET_IN_PROVINCE) \
    ROW(55, " _CQZEVT_RENAME_OBJECT_", CQZRenameObjectEvent, kRenameObjectEventData, CQZEVT_RENAME_OBJECT) \
    ROW(56, nullptr, CQZUnitServerMoveUpdateEvent, kUnitServerMoveUpdateEventData, CQZEVT_UNIT_SERVER_MOVE_UPDATE) \
    ROW(57, nullptr, CQZProvEvent, kProvEventData) \
    ROW(58, " _CQZEVT_BUILD_FACILITY_ ", CQZProvEvent, kProvEventData, CQZEVT_BUILD_FACILITY) \
    ROW(59, " _CQZEVT_REQUEST_SPLIT_ARMY_ ", CQZUnitEvent, kUnitEventData, CQZEVT_REQUEST_SPLIT_ARMY) \
    ROW(60, " _CQZEVT_REQUEST_DISBAND_UNIT_ ", CQZUnitEvent, kUnitEventData, CQZEVT_REQUEST_DISBAND_UNIT) \
    ROW(61, " _CQZEVT_DISBAND_UNIT_ ", CQZUnitEvent, kUnitEventData, CQZEVT_DISBAND_UNIT) \
    ROW(62, nullptr, CQZIdentityEvent, kIdentityEventData, CQZEVT_DEFECT_DIVISION) \
    ROW(63, nullptr, CQZIntEvent, kIntData, CQZEVT_UNIT_ADD_PATH_PROVINCE) \
    ROW(64, " _CQZEVT_UNIT_HALT_ ", CQZUnitEvent, kUnitEventData, CQZEVT_UNIT_HALT) \
    ROW(65, " _CQZEVT_UNIT_ASSAULT_ ", CQZUnitEvent, kUnitEventData, CQZEVT_UNIT_ASSAULT) \
    ROW(66, " _CQZEVT_UNIT_UNLOADONARRIVAL_ ", CQZUnitEvent, kUnitEventData, CQZEVT_UNIT_UNLOADONARRIVAL) \
    ROW(67, " _CQZEVT_UNIT_REMAINONBOARD_ ", CQZUnitEvent, kUnitEventData, CQZEVT_UNIT_REMAINONBOARD) \
    ROW(68, "_CQZEVT_UNIT_FINISH_", CQZUnitFinishedEvent, kUnitFinishedEventData, CQZEVT_UNIT_FINISH) \
    ROW(69, " _CQZEVT_REQUEST_MERGE_ ", CQZUnitMergeEvent, kUnitMergeEventData, CQZEVT_REQUEST_MERGE) \
    ROW(70, nullptr, CQZGenericEvent, NoPayload) \
    ROW(71, " _CQZEVT_REFRESHWINDOWS_ ", CQZGenericEvent, NoPayload, CQZEVT_REFRESHWINDOWS) \
    ROW(72, " _CQZEVT_CLOSEALLWINDOWS_ ", CQZGenericEvent, NoPayload, CQZEVT_CLOSEALLWINDOWS) \
    ROW(73, " _CQZEVT_GAME_STARTED_ ", CQZGenericEvent, NoPayload, CQZEVT_GAME_STARTED) \
    ROW(74, " _CQZEVT_GAME_END_ ", CQZGenericEvent, NoPayload, CQZEVT_GAME_END) \
    ROW(75, "_CQZEVT_GAME_WINNER_", CQZWinnerEvent, kWinnerEventData, CQZEVT_GAME_WINNER) \
    ROW(76, " _CQZEVT_TOGGLE_CONSOLE_ ", UnknownToFactory, Unsupported, CQZEVT_TOGGLE_CONSOLE) \
    ROW(77, " _CQZEVT_CHAT_WINDOW_ ", CQZGenericEvent, NoPayload, CQZEVT_CHAT_WINDOW) \
    ROW(78, " _CQZEVT_CHANGE_PLAYER_ ", CQZGenericEvent, NoPayload, CQZEVT_CHANGE_PLAYER) \
    ROW(79, nullptr, CQZMoneyEvent, kMoneyEventData, CQZEVT_GAIN_MONEY) \
    ROW(80, nullptr, CQZMoneyEvent, kMoneyEventData, CQZEVT_LOSE_MONEY) \
    ROW(81, " _CQZEVT_TRANSFER_ALL_ARMIES_ ", CQZTransferTroopsEvent, kTransferTroopsEventData, CQZEVT_TRANSFER_ALL_ARMIES) \
    ROW(82, " _CQZEVT_TRANSFER_ALL_LEADERS_ ", CQZTransferTroopsEvent, kTransferTroopsEventData, CQZEVT_TRANSFER_ALL_LEADERS) \
    ROW(83, " _CQZEVT_REQUEST_TRANSFER_OVERLOAD_FIX_ ", CQZTransferTroopsEvent, kTransferTroopsEventData, CQZEVT_REQUEST_TRANSFER_OVERLOAD_FIX) \
    ROW(84, " _CQZEVT_TRANSFER_ONE_LEADER_ ", CQZTransferLeaderEvent, kTransferLeaderEventData, CQZEVT_TRANSFER_ONE_LEADER) \
    ROW(85, nullptr, CQZProvEvent, kProvEventData) \
    ROW(86, " _CQZEVT_REQ_BUILD_FACILITY_ ", CQZBuildEvent, kBuildEventData, CQZEVT_REQ_BUILD_FACILITY) \
    ROW(87, " _CQZEVT_EXEC_BUILD_FACILITY_ ", CQZBuildEvent, kBuildEventData, CQZEVT_EXEC_BUILD_FACILITY) \
    ROW(88, " _CQZEVT_BUILDFACILITY_FAILED_ ", CQZBuildEvent, kBuildEventData, CQZEVT_BUILDFACILITY_FAILED) \
    ROW(89, " _CQZEVT_INCREASE_STABILITY_ ", CQZBuildEvent, kBuildEventData, CQZEVT_INCREASE_STABILITY) \
    ROW(90, " _CQZEVT_DECREASE_STABILITY_ ", CQZBuildEvent, kBuildEventData, CQZEVT_DECREASE_STABILITY) \
    ROW(91, "_CQZEVT_REQ_BOOST_INVESTMENT_", CQZBoostEvent, kBoostEventData, CQZEVT_REQ_BOOST_INVESTMENT) \
    ROW(92, "_CQZEVT_EXEC_BOOST_INVESTMENT_", CQZBoostEvent, kBoostEventData, CQZEVT_EXEC_BOOST_INVESTMENT) \
    ROW(93, nullptr, CQZIntEvent, kIntData, CQZEVT_GAIN_MANPOWER) \
    ROW(94, nullptr, UnknownToFactory, Unsupported) \
    ROW(95, nullptr, UnknownToFactory, Unsupported) \
    ROW(96, " _CQZEVT_CREATE_ARMY_ ", CQZBuildArmyEvent, kBuildArmyEventData, CQZEVT_CREATE_ARMY) \
    ROW(97, nullptr, UnknownToFactory, Unsupported) \
    ROW(98, " _CQZEVT_CREATE_ARMY_ON_FLEET_ ", CQZCreateArmyOnFleetEvent, kCreateArmyOnFleetEventData, CQZEVT_CREATE_ARMY_ON_FLEET) \
    ROW(99, " _CQZEVT_CREATE_FLEET_ ", CQZBuildFleetEvent, kBuildFleetEventData, CQZEVT_CREATE_FLEET) \
    ROW(100, nullptr, CQZDivisionEvent, kDivisionEventData, CQZEVT_CREATE_DIVISION) \
    ROW(101, nullptr, CQZAddDivisionEvent, kAddDivisionEventData, CQZEVT_ADD_DIVISION) \
    ROW(102, nullptr, CQZKillDivisionEvent, kKillDivisionEventData, CQZEVT_KILL_DIVISION) \
    ROW(103, nullptr, CQZAddDivisionEvent, kAddDivisionEventData, CQZEVT_REMOVE_DIVISION) \
    ROW(104, nullptr, CQZUpgradeDivisionEvent, kKillDivisionEventData, CQZEVT_UPGRADE_DIVISION) \
    ROW(105, nullptr, CQZReinforceDivisionEvent, kReinforceDivisionEventData, CQZEVT_REINFORCE_DIVISION) \
    ROW(106, nullptr, CQZProvinceProjectEvent, kProvinceProjectEventData, CQZEVT_START_PROVINCE_PROJECT) \
    ROW(107, " _CQZEVT_PROVCHANGECONTROL_ ", CQZProvEvent, kProvEventData, CQZEVT_PROVCHANGECONTROL) \
    ROW(108, " _CQZEVT_PROVCHANGEOWNER_ ", CQZProvEvent, kProvEventData, CQZEVT_PROVCHANGEOWNER) \
    ROW(109, " _CQZEVT_PROVBATTLEWON_ ", CQZBattleWonEvent, kBattleWonEventData, CQZEVT_PROVBATTLEWON) \
    ROW(110, " _CQZEVT_PROVBATTLELOST_ ", CQZBattleLostEvent, kBattleLostEventData, CQZEVT_PROVBATTLELOST) \
    ROW(111, " _CQZEVT_PROVSIEGEWON_ ", CQZBattleWonEvent, kBattleWonEventData, CQZEVT_PROVSIEGEWON) \
    ROW(112, " _CQZEVT_PROVSIEGELOST_ ", CQZBattleLostEvent, kBattleLostEventData, CQZEVT_PROVSIEGELOST) \
    ROW(113, " _CQZEVT_DISCOVERPROVINCE_", CQZProvEvent, kProvEventData, CQZEVT_DISCOVERPROVINCE) \
    ROW(114, nullptr, CQZGameEventEvent, kGameEventEventData, CQZEVT_EVENT_SELECTION) \
    ROW(115, nullptr, CQZTaskEvent, kTaskEventData, CQZEVT_UNIT_TASK) \
    ROW(116, nullptr, CQZUnitControlEvent, kUnitControlEventData, CQZEVT_UNIT_CONTROL) \
    ROW(117, nullptr, CQZDiplomaticEvent, kDiplomaticEventData, CQZEVT_DIPLOMATIC_ACTION) \
    ROW(118, nullptr, CQZDetoriateWarscoreEvent, kDetoriateWarscoreEventData) \
    ROW(119, "_CQZEVT_EXPIRE_CONSTRUCTION_", CQZConstructionSpriteEvent, kConstructionSpriteEventData, CQZEVT_EXPIRE_CONSTRUCTION) \
    ROW(120, "_CQZEVT_CHANGE_MODIFIER_", CQZChangeModifierEvent, kChangeModifierEventData, CQZEVT_CHANGE_MODIFIER) \
    ROW(121, nullptr, CQZCountryEvent, kCountryEventData, CQZEVT_ASK_NEW_LEADER) \
    ROW(122, "_CQZEVT_CREATE_LEADER_", CQZCreateLeaderEvent, kCreateLeaderEventData, CQZEVT_CREATE_LEADER) \
    ROW(123, "_CQZEVT_ACTIVATE_LEADER_", CQZActivateLeaderEvent, kActivateLeaderEventData, CQZEVT_ACTIVATE_LEADER) \
    ROW(124, "_CQZEVT_REQUEST_REPLACEMENT_LEADER_", CQZRequestReplacementLeaderEvent, kRequestReplacementLeaderEventData, CQZEVT_REQUEST_REPLACEMENT_LEADER) \
    ROW(125, "_CQZEVT_REQUEST_NEW_LEADER_", CQZRequestLeaderEvent, kRequestLeaderEventData, CQZEVT_REQUEST_NEW_LEADER) \
    ROW(126, "_CQZEVT_KILL_LEADER_", CQZLeaderEvent, kLeaderEventData, CQZEVT_KILL_LEADER) \
    ROW(127, "_CQZEVT_ARRIVE_LEADER_", CQZLeaderEvent, kLeaderEventData, CQZEVT_ARRIVE_LEADER) \
    ROW(128, "_CQZEVT_CREATE_MONARCH_", CQZCreateMonarchEvent, kCreateMonarchEventData, CQZEVT_CREATE_MONARCH) \
    ROW(129, "_CQZEVT_SET_ADM_", CQZIntEvent, kIntData, CQZEVT_SET_ADM) \
    ROW(130, "_CQZEVT_SET_MIL_", CQZIntEvent, kIntData, CQZEVT_SET_MIL) \
    ROW(131, "_CQZEVT_SET_DIP_", CQZIntEvent, kIntData, CQZEVT_SET_DIP) \
    ROW(132, nullptr, CQZGenericEvent, NoPayload) \
    ROW(133, nullptr, UnknownToFactory, Unsupported) \
    ROW(134, "_CQZEVT_REQUEST_REPLACEMENT_MONARCH_", CQZMonarchEvent, kMonarchEventData, CQZEVT_REQUEST_REPLACEMENT_MONARCH) \
    ROW(135, "_CQZEVT_ACTIVATE_MONARCH_", CQZMonarchEvent, kMonarchEventData, CQZEVT_ACTIVATE_MONARCH) \
    ROW(136, "_CQZEVT_REQUEST_INVESTMENT_CHANGE_", CQZInvestmentEvent, kInvestmentEventData, CQZEVT_REQUEST_INVESTMENT_CHANGE) \
    ROW(137, "_CQZEVT_INVESTMENT_CHANGE_", CQZInvestmentEvent, kInvestmentEventData, CQZEVT_INVESTMENT_CHANGE) \
    ROW(138, nullptr, CQZGenericEvent, NoPayload, CQZEVT_YEAR_REPORT) \
    ROW(139, nullptr, CQZGenericEvent, NoPayload) \
    ROW(140, nullptr, CQZGenericEvent, NoPayload) \
    ROW(141, nullptr, CQZColonyEvent, kColonyEventData, CQZEVT_CLAIM_COLONY) \
    ROW(142, nullptr, UnknownToFactory, Unsupported) \
    ROW(143, nullptr, UnknownToFactory, Unsupported, CQZEVT_REMOVE_ARROWS) \
    ROW(144, "_CQZEVT_EXECUTE_EVENT_", CQZGameEventEvent, kGameEventEventData, CQZEVT_EXECUTE_EVENT) \
    ROW(145, "_CQZEVT_CREATE_COUNTRY_", CQZCreateCountryEvent, kCreateCountryEventData, CQZEVT_CREATE_COUNTRY) \
    ROW(146, "_CQZEVT_INFLATION_", CQZInflationEvent, kInflationEventData, CQZEVT_INFLATION) \
    ROW(147, "_CQZEVT_REQUEST_CONQUISTADOR_TEST_", CQZProvEvent, kProvEventData, CQZEVT_REQUEST_CONQUISTADOR_TEST) \
    ROW(148, "_CQZEVT_REQUEST_NATIVE_ATTACK_", CQZProvEvent, kProvEventData, CQZEVT_REQUEST_NATIVE_ATTACK) \
    ROW(149, "_CQZEVT_REQUEST_PERHAPS_NATIVE_ATTACK_", CQZProvEvent, kProvEventData, CQZEVT_REQUEST_PERHAPS_NATIVE_ATTACK) \
    ROW(150, nullptr, CQZIdentityEvent, kIdentityEventData, CQZEVT_DESTROY_BUILDING) \
    ROW(151, nullptr, CQZIdentityEvent, kIdentityEventData) \
    ROW(152, nullptr, CQZIdentityEvent, kIdentityEventData) \
    ROW(153, "_CQZEVT_SET_SEND_DATE_", CQZSetAllowedToSendDateEvent, kSetAllowedToSendDateEventData, CQZEVT_SET_SEND_DATE) \
    ROW(154, "_CQZEVT_SWITCH_ALLEGIANCE_", CQZUnitEvent, kUnitEventData, CQZEVT_SWITCH_ALLEGIANCE) \
    ROW(155, "_CQZEVT_ENABLE_GODMODE_", CQZGenericEvent, NoPayload, CQZEVT_ENABLE_GODMODE) \
    ROW(156, "_CQZEVT_DISABLE_GODMODE_", CQZGenericEvent, NoPayload, CQZEVT_DISABLE_GODMODE) \
    ROW(157, "_CQZEVT_AI_TICK_", UnknownToFactory, Unsupported, CQZEVT_AI_TICK) \
    ROW(158, "_CQZEVT_KILL_", CQZIdentityEvent, kIdentityEventData, CQZEVT_KILL) \
    ROW(159, "_CQZEVT_PAUSE_", CQZPauseEvent, kPauseEventData, CQZEVT_PAUSE) \
    ROW(160, "_CQZEVT_UNPAUSE_", CQZPauseEvent, NoPayload, CQZEVT_UNPAUSE) \
    ROW(161, "_CQZEVT_PAUSEADD_", CQZPauseEvent, kPauseEventData, CQZEVT_PAUSEADD) \
    ROW(162, nullptr, CQZLoanEvent, kLoanEventData, CQZEVT_SET_TARIFF) \
    ROW(163, "_CQZEVT_REQUEST_SET_MAINTENANCE_", CQZMaintenanceEvent, kMaintenanceEventData, CQZEVT_REQUEST_SET_MAINTENANCE) \
    ROW(164, "_CQZEVT_SET_MAINTENANCE_", CQZMaintenanceEvent, kMaintenanceEventData, CQZEVT_SET_MAINTENANCE) \
    ROW(165, nullptr, CQZPriceEvent, kPriceEventData, CQZEVT_BUY_AT_WORLD_PRICES) \
    ROW(166, "_CQZEVT_ECOTYPEGOODS_", CQZEconomicBoomEvent, kEconomicBoomEventData, CQZEVT_ECOTYPEGOODS) \
    ROW(167, nullptr, UnknownToFactory, Unsupported) \
    ROW(168, nullptr, CQZMonarchNameEvent, kMonarchNameEventData) \
    ROW(169, "_CQZEVT_TICK_RESOURCE_", CQZTickResourceEvent, kTickResourceEventData, CQZEVT_TICK_RESOURCE) \
    ROW(170, " _CQZEVT_CREATE_ALLIANCE_ ", CQZCreateAllianceEvent, kCreateAllianceEventData, CQZEVT_CREATE_ALLIANCE) \
    ROW(171, " _CQZEVT_ALLIANCE_ADD_OFFER_ ", CQZAllianceEvent, kAllianceEventData, CQZEVT_ALLIANCE_ADD_OFFER) \
    ROW(172, " _CQZEVT_ALLIANCE_SUB_OFFER_ ", CQZAllianceEvent, kAllianceEventData, CQZEVT_ALLIANCE_SUB_OFFER) \
    ROW(173, nullptr, CQZLeaveWarEvent, kLeaveWarEventData, CQZEVT_LEAVE_WAR) \
    ROW(174, nullptr, CQZRequestSplitWarEvent, kRequestSplitWarEventData, CQZEVT_REQUEST_SPLIT_WAR) \
    ROW(175, nullptr, CQZSplitWarEvent, kSplitWarEventData, CQZEVT_SPLIT_WAR) \
    ROW(176, " _CQZEVT_WE_DECLARE_WAR_ ", CQZWarEvent, kWarEventData, CQZEVT_WE_DECLARE_WAR) \
    ROW(177, " _CQZEVT_THEY_DECLARE_WAR_ ", CQZWarEvent, kWarEventData, CQZEVT_THEY_DECLARE_WAR) \
    ROW(178, " _CQZEVT_REQUEST_HONOR_ALLIANCE_ ", CQZHonorAllianceEvent, kHonorAllianceEventData, CQZEVT_REQUEST_HONOR_ALLIANCE) \
    ROW(179, " _CQZEVT_REQUEST_HONOR_GUARANTEE_ ", CQZHonorAllianceEvent, kHonorAllianceEventData, CQZEVT_REQUEST_HONOR_GUARANTEE) \
    ROW(180, " _CQZEVT_JOIN_WAR_ ", CQZWarEvent, kWarEventData, CQZEVT_JOIN_WAR) \
    ROW(181, " _CQZEVT_OFFER_PEACE_ ", CQZPeaceOfferEvent, kPeaceOfferEventData, CQZEVT_OFFER_PEACE) \
    ROW(182, " _CQZEVT_REQ_OFFER_ANNEXATION_ ", CQZAnnexationEvent, kAnnexationEventData, CQZEVT_REQ_OFFER_ANNEXATION) \
    ROW(183, " _CQZEVT_REQ_SET_ANNEXATION_ ", CQZAnnexationEvent, kAnnexationEventData, CQZEVT_REQ_SET_ANNEXATION) \
    ROW(184, " _CQZEVT_REQ_DECLINE_ANNEXATION_ ", CQZAnnexationEvent, kAnnexationEventData, CQZEVT_REQ_DECLINE_ANNEXATION) \
    ROW(185, " _CQZEVT_REQ_DESTROY_ALLIANCE_ ", CQZAllianceEvent, kAllianceEventData, CQZEVT_REQ_DESTROY_ALLIANCE) \
    ROW(186, " _CQZEVT_REQ_JOIN_ALLIANCE_ ", CQZAllianceEvent, kAllianceEventData, CQZEVT_REQ_JOIN_ALLIANCE) \
    ROW(187, " _CQZEVT_REQ_LEAVE_ALLIANCE_ ", CQZAllianceEvent, kAllianceEventData, CQZEVT_REQ_LEAVE_ALLIANCE) \
    ROW(188, " _CQZEVT_REQ_INVITE_ALLIANCE_ ", CQZAllianceEvent, kAllianceFromCreation, CQZEVT_REQ_INVITE_ALLIANCE) \
    ROW(189, " _CQZEVT_REQ_ASKJOIN_ALLIANCE_ ", CQZAllianceEvent, kAllianceEventData, CQZEVT_REQ_ASKJOIN_ALLIANCE) \
    ROW(190, " _CQZEVT_REQ_DECLINE_ALLIANCE_OFFER_ ", CQZAllianceEvent, kAllianceEventData, CQZEVT_REQ_DECLINE_ALLIANCE_OFFER) \
    ROW(191, " _CQZEVT_REQ_DECLINE_ALLIANCE_JOIN_ ", CQZAllianceEvent, kAllianceEventData, CQZEVT_REQ_DECLINE_ALLIANCE_JOIN) \
    ROW(192, " _CQZEVT_REQ_ACCEPT_PEACE_ ", CQZPeaceOfferEvent, kPeaceOfferEventData, CQZEVT_REQ_ACCEPT_PEACE) \
    ROW(193, " _CQZEVT_REQ_DECLINE_PEACE_ ", CQZPeaceOfferEvent, kPeaceOfferEventData, CQZEVT_REQ_DECLINE_PEACE) \
    ROW(194, " _CQZEVT_REQ_CREATE_PEACE_OFFER_ ", CQZCreatePeaceOfferEvent, kCreatePeaceOfferEventData, CQZEVT_REQ_CREATE_PEACE_OFFER) \
    ROW(195, " _CQZEVT_REQ_SETUP_WAR_ ", CQZWarEvent, kWarEventData, CQZEVT_REQ_SETUP_WAR) \
    ROW(196, " _CQZEVT_REQ_DISHONOR_ALLIANCE_ ", CQZHonorAllianceEvent, kHonorAllianceEventData, CQZEVT_REQ_DISHONOR_ALLIANCE) \
    ROW(197, " _CQZEVT_REQ_HONOR_ALLIANCE_ ", CQZHonorAllianceEvent, kHonorAllianceEventData, CQZEVT_REQ_HONOR_ALLIANCE) \
    ROW(198, " _CQZEVT_REQ_DISHONOR_GUARANTEE_ ", CQZHonorAllianceEvent, kHonorAllianceEventData, CQZEVT_REQ_DISHONOR_GUARANTEE) \
    ROW(199, " _CQZEVT_REQ_HONOR_GUARANTEE_ ", CQZHonorAllianceEvent, kHonorAllianceEventData, CQZEVT_REQ_HONOR_GUARANTEE) \
    ROW(200, " _CQZEVT_EXEC_OFFER_ANNEXATION_ ", CQZAnnexationEvent, kAnnexationEventData, CQZEVT_EXEC_OFFER_ANNEXATION) \
    ROW(201, " _CQZEVT_EXEC_SET_ANNEXATION_ ", CQZAnnexationEvent, kAnnexationEventData, CQZEVT_EXEC_SET_ANNEXATION) \
    ROW(202, " _CQZEVT_EXEC_DECLINE_ANNEXATION_ ", CQZAnnexationEvent, kAnnexationEventData, CQZEVT_EXEC_DECLINE_ANNEXATION) \
    ROW(203, " _CQZEVT_EXEC_DESTROY_ALLIANCE_ ", CQZAllianceEvent, kAllianceEventData, CQZEVT_EXEC_DESTROY_ALLIANCE) \
    ROW(204, " _CQZEVT_EXEC_JOIN_ALLIANCE_ ", CQZAllianceEvent, kAllianceEventData, CQZEVT_EXEC_JOIN_ALLIANCE) \
    ROW(205, " _CQZEVT_EXEC_LEAVE_ALLIANCE_ ", CQZAllianceEvent, kAllianceEventData, CQZEVT_EXEC_LEAVE_ALLIANCE) \
    ROW(206, " _CQZEVT_EXEC_INVITE_ALLIANCE_ ", CQZAllianceEvent, kAllianceFromCreation, CQZEVT_EXEC_INVITE_ALLIANCE) \
    ROW(207, " _CQZEVT_EXEC_ASKJOIN_ALLIANCE_ ", CQZAllianceEvent, kAllianceEventData, CQZEVT_EXEC_ASKJOIN_ALLIANCE) \
    ROW(208, " _CQZEVT_EXEC_DECLINE_ALLIANCE_OFFER_ ", CQZAllianceEvent, kAllianceEventData, CQZEVT_EXEC_DECLINE_ALLIANCE_OFFER) \
    ROW(209, " _CQZEVT_EXEC_DECLINE_ALLIANCE_JOIN_ ", CQZAllianceEvent, kAllianceEventData, CQZEVT_EXEC_DECLINE_ALLIANCE_JOIN) \
    ROW(210, " _CQZEVT_EXEC_ACCEPT_PEACE_ ", CQZPeaceOfferEvent, kPeaceOfferEventData, CQZEVT_EXEC_ACCEPT_PEACE) \
    ROW(211, " _CQZEVT_EXEC_DECLINE_PEACE_ ", CQZPeaceOfferEvent, kPeaceOfferEventData, CQZEVT_EXEC_DECLINE_PEACE) \
    ROW(212, " _CQZEVT_EXEC_CREATE_PEACE_OFFER_ ", CQZCreatePeaceOfferEvent, kCreatePeaceOfferEventData, CQZEVT_EXEC_CREATE_PEACE_OFFER) \
    ROW(213, " _CQZEVT_EXEC_SETUP_WAR_ ", CQZWarEvent, kWarEventData, CQZEVT_EXEC_SETUP_WAR) \
    ROW(214, " _CQZEVT_EXEC_DISHONOR_ALLIANCE_ ", CQZHonorAllianceEvent, kHonorAllianceEventData, CQZEVT_EXEC_DISHONOR_ALLIANCE) \
    ROW(215, " _CQZEVT_EXEC_HONOR_ALLIANCE_ ", CQZHonorAllianceEvent, kHonorAllianceEventData, CQZEVT_EXEC_HONOR_ALLIANCE) \
    ROW(216, " _CQZEVT_EXEC_DISHONOR_GUARANTEE_ ", CQZHonorAllianceEvent, kHonorAllianceEventData, CQZEVT_EXEC_DISHONOR_GUARANTEE) \
    ROW(217, " _CQZEVT_EXEC_HONOR_GUARANTEE_ ", CQZHonorAllianceEvent, kHonorAllianceEventData, CQZEVT_EXEC_HONOR_GUARANTEE) \
    ROW(218, "_CQZEVT_SENDGIFT_", CQZGiftEvent, kGiftEventData, CQZEVT_SENDGIFT) \
    ROW(219, "_CQZEVT_COUNTRY_BROKEN_", CQZGenericEvent, NoPayload, CQZEVT_COUNTRY_BROKEN) \
    ROW(220, nullptr, CQZIdentityEvent, kIdentityEventData, CQZEVT_SET_TASK_ACTIVE) \
    ROW(221, nullptr, CQZIdentityEvent, kIdentityEventData, CQZEVT_CLEAR_TASK_ACTIVE) \
    ROW(222, "newdiplo", CQZTwoCountryEvent, kTwoCountryEventData, CQZEVT_ASK_ACCESS) \
    ROW(223, nullptr, CQZTwoCountryEvent, kTwoCountryEventData, CQZEVT_ACCEPT_ACCESS) \
    ROW(224, nullptr, CQZTwoCountryEvent, kTwoCountryEventData, CQZEVT_DECLINE_ACCESS) \
    ROW(225, "newdiplo", CQZTwoCountryEvent, kTwoCountryEventData, CQZEVT_CANCEL_ACCESS) \
    ROW(226, "newdiplo", CQZTwoCountryEvent, kTwoCountryEventData, CQZEVT_REVOKE_ACCESS) \
    ROW(227, nullptr, CQZFlagNameEvent, kFlagNameEventData, CQZEVT_FLAG_NAME) \
    ROW(228, "_CQZEVT_CHANGE_CREDIT_", CQZCreditPercentageEvent, kCreditPercentageEventData, CQZEVT_CHANGE_CREDIT) \
    ROW(229, "newdiplo", CQZTwoCountryEvent, kTwoCountryEventData, CQZEVT_GUARANTEE) \
    ROW(230, nullptr, CQZTwoCountryEvent, kTwoCountryEventData) \
    ROW(231, "newdiplo", CQZTwoCountryEvent, kTwoCountryEventData, CQZEVT_EXEC_ASK_ACCESS) \
    ROW(232, nullptr, CQZTwoCountryEvent, kTwoCountryEventData, CQZEVT_EXEC_ACCEPT_ACCESS) \
    ROW(233, nullptr, CQZTwoCountryEvent, kTwoCountryEventData) \
    ROW(234, "newdiplo", CQZTwoCountryEvent, kTwoCountryEventData, CQZEVT_EXEC_CANCEL_ACCESS) \
    ROW(235, "newdiplo", CQZTwoCountryEvent, kTwoCountryEventData, CQZEVT_EXEC_REVOKE_ACCESS) \
    ROW(236, "newdiplo", CQZTwoCountryEvent, kTwoCountryEventData, CQZEVT_EXEC_GUARANTEE) \
    ROW(237, nullptr, CQZTwoCountryEvent, kTwoCountryEventData, CQZEVT_RELEASE_NATION) \
    ROW(238, nullptr, CQZCountryEvent, kCountryEventData, CQZEVT_CHANGE_TAG) \
    ROW(239, nullptr, CQZActivateLeaderEvent, kActivateLeaderEventData, CQZEVT_REPLACE_LEADER) \
    ROW(240, "_CQZEVT_REQUEST_CANCEL_CONSTRUCTION_", CQZIdentityEvent, kIdentityEventData, CQZEVT_REQUEST_CANCEL_CONSTRUCTION) \
    ROW(241, "_CQZEVT_CANCEL_CONSTRUCTION_", CQZIdentityEvent, kIdentityEventData, CQZEVT_CANCEL_CONSTRUCTION) \
    ROW(242, "_CQZEVT_CHANGE_INCOME_PROVINCE_", CQZProvinceIncomeEvent, kProvinceIncomeData, CQZEVT_CHANGE_INCOME_PROVINCE) \
    ROW(243, "_CQZEVT_CHANGE_MANPOWER_PROVINCE_", CQZProvinceIncomeEvent, kProvinceIncomeData, CQZEVT_CHANGE_MANPOWER_PROVINCE) \
    ROW(244, "_CQZEVT_CHANGE_MINE_PROVINCE_", CQZProvinceIncomeEvent, kProvinceIncomeData, CQZEVT_CHANGE_MINE_PROVINCE) \
    ROW(245, nullptr, CQZProvinceIncomeEvent, kProvinceIncomeData) \
    ROW(246, nullptr, CQZProvinceIncomeEvent, kProvinceIncomeData, CQZEVT_ADD_REVOLT_RISK) \
    ROW(247, nullptr, CQZProvEvent, kProvEventData) \
    ROW(248, "_CQZEVT_CREATE_PRODUCTION_FACILITY_", UnknownToFactory, Unsupported, CQZEVT_CREATE_PRODUCTION_FACILITY) \
    ROW(249, nullptr, UnknownToFactory, Unsupported, CQZEVT_SHOW_NOTHING) \
    ROW(250, "_CQZEVT_CHANGE_TE_", CQZEfficiencyEvent, kEfficiencyData, CQZEVT_CHANGE_TE) \
    ROW(251, "_CQZEVT_CHANGE_PE_", CQZEfficiencyEvent, kEfficiencyData, CQZEVT_CHANGE_PE) \
    ROW(252, "_CQZEVT_TRADE_RESTRICTIONS_", CQZGenericEvent, NoPayload, CQZEVT_TRADE_RESTRICTIONS) \
    ROW(253, nullptr, CQZProvEvent, kProvEventData, CQZEVT_GAIN_CORE) \
    ROW(254, nullptr, CQZProvEvent, kProvEventData) \
    ROW(255, "_CQZEVT_CREATE_COT_", CQZCOTEvent, kCOTData, CQZEVT_CREATE_COT) \
    ROW(256, "_CQZEVT_CREATE_BANK_", CQZGenericEvent, NoPayload, CQZEVT_CREATE_BANK) \
    ROW(257, "_CQZEVT_CREATE_STOCK_", CQZGenericEvent, NoPayload, CQZEVT_CREATE_STOCK) \
    ROW(258, "_CQZEVT_GOLD_LOST_", CQZGenericEvent, NoPayload, CQZEVT_GOLD_LOST) \
    ROW(259, "_CQZEVT_ADD_OWNERAREA_", CQZGenericEvent, NoPayload, CQZEVT_ADD_OWNERAREA) \
    ROW(260, "_CQZEVT_REQ_RELATION_", CQZRelationEvent, kRelationEventData, CQZEVT_REQ_RELATION) \
    ROW(261, "_CQZEVT_EXEC_RELATION_", CQZRelationEvent, kRelationEventData, CQZEVT_EXEC_RELATION) \
    ROW(262, "_CQZEVT_START_GAME_TIMER_", CQZGenericEvent, NoPayload, CQZEVT_START_GAME_TIMER) \
    ROW(263, "_CQZEVT_PLAYER_START_", CQZBootUpEvent, kBootUpEventData, CQZEVT_PLAYER_START) \
    ROW(264, nullptr, CQZVictoryEvent, kVictoryEventData, CQZEVT_GAME_DECIDED) \
    ROW(265, "_CQZEVT_WHITE_PEACE_", CQZWhitePeaceEvent, kWhitePeaceEventData, CQZEVT_WHITE_PEACE) \
    ROW(266, nullptr, UnknownToFactory, Unsupported, CQZEVT_QUESTION_FIRST_BUTTON) \
    ROW(267, nullptr, UnknownToFactory, Unsupported, CQZEVT_QUESTION_SECOND_BUTTON) \
    ROW(268, nullptr, CQZIntEvent, kIntData, CQZEVT_LOBBY_REMOVE_PLAYER) \
    ROW(269, "_CQZEVT_TIMER_DATE_", CQZIntEvent, kIntData, CQZEVT_TIMER_DATE) \
    ROW(270, "_CQZEVT_PING_", CQZIntEvent, kIntData, CQZEVT_PING) \
    ROW(271, nullptr, CQZIntEvent, kIntData, CQZEVT_FILE_TRANSFER_REQUEST) \
    ROW(272, nullptr, CQZInitPacketEvent, kInitPacketData, CQZEVT_FILE_TRANSFER_BEGIN) \
    ROW(273, nullptr, CQZPacketEvent, kPacketData, CQZEVT_FILE_TRANSFER_CHUNK) \
    ROW(274, nullptr, CQZIntEvent, kIntData, CQZEVT_FILE_TRANSFER_ACK) \
    ROW(275, nullptr, CQZVpEvent, kVpData, CQZEVT_ADD_BASE_VP) \
    ROW(276, "_CQZEVT_CHECK_ECO_DATA_", CQZIntEvent, kIntData, CQZEVT_CHECK_ECO_DATA) \
    ROW(277, nullptr, CQZOptionsEvent, kOptionsEventData, CQZEVT_SCENARIO_OPTIONS) \
    ROW(278, "_CQZEVT_UNITSIZELOSSES_", CQZUnitSizeLossesEvent, kUnitSizeLossesData, CQZEVT_UNITSIZELOSSES) \
    ROW(279, nullptr, UnknownToFactory, Unsupported) \
    ROW(280, nullptr, CQZDevelopmentEvent, kDevelopmentEventData, CQZEVT_START_DEVELOPMENT) \
    ROW(281, nullptr, CQZDeployDevelopmentEvent, kDeployDevelopmentEventData, CQZEVT_DEPLOY_DEVELOPMENT) \
    ROW(282, nullptr, CQZIdentityEvent, kIdentityEventData, CQZEVT_CANCEL_DEVELOPMENT) \
    ROW(283, nullptr, CQZDivisionLossesEvent, kDivisionLossesEventData, CQZEVT_DIVISION_LOSSES) \
    ROW(284, nullptr, CQZDeployDevelopmentEvent, kDeployDevelopmentEventData, CQZEVT_DEPLOY_TO_POOL) \
    ROW(285, nullptr, CQZLeaderEvent, kLeaderEventData) \
    ROW(286, nullptr, CQZPopEvent, kPopEventData, CQZEVT_ADD_WORKER) \
    ROW(287, nullptr, CQZPopEvent, kPopEventData, CQZEVT_REMOVE_WORKER) \
    ROW(288, nullptr, CQZBuildingEvent, kBuildingEventData, CQZEVT_BUILD_FACTORY) \
    ROW(289, nullptr, CQZBuildingEvent, kBuildingEventData, CQZEVT_ADD_BUILDING) \
    ROW(290, nullptr, CQZBuildingEvent, kBuildingEventData, CQZEVT_REMOVE_BUILDING) \
    ROW(291, nullptr, CQZTaxEvent, kTaxEventData, CQZEVT_CHANGE_TAX) \
    ROW(292, nullptr, CQZPopEvent, kPopEventData, CQZEVT_EXPAND_FACTORY) \
    ROW(293, nullptr, CQZIntBoolBoolEvent, kIntBoolBoolData, CQZEVT_EXPAND_RAILROAD) \
    ROW(294, nullptr, CQZIntBoolEvent, kIntBoolData, CQZEVT_EXPAND_NAVAL_BASE) \
    ROW(295, nullptr, CQZLoanEvent, kLoanEventData, CQZEVT_TAKE_LOAN) \
    ROW(296, nullptr, CQZLoanEvent, kLoanEventData, CQZEVT_PAY_LOAN) \
    ROW(297, nullptr, CQZIntEvent, kIntData, CQZEVT_RAILROAD_LEVEL) \
    ROW(298, nullptr, CQZIntEvent, kIntData, CQZEVT_FORT_LEVEL) \
    ROW(299, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(300, nullptr, CQZFloatEvent, kFloatEventData, CQZEVT_ADD_TO_MODIFIER) \
    ROW(301, nullptr, CQZActivateBuildingTypeEvent, kActivateBuildingTypeData) \
    ROW(302, nullptr, CQZGenericEvent, NoPayload) \
    ROW(303, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(304, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(305, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(306, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(307, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(308, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(309, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(310, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(311, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(312, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(313, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(314, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(315, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(316, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(317, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(318, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(319, nullptr, CQZGenericEvent, NoPayload) \
    ROW(320, nullptr, CQZGenericEvent, NoPayload) \
    ROW(321, nullptr, CQZGenericEvent, NoPayload) \
    ROW(322, nullptr, CQZGenericEvent, NoPayload) \
    ROW(323, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(324, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(325, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(326, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(327, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(328, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(329, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(330, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(331, nullptr, CQZAccountEvent, kAccountEventData, CQZEVT_ACCOUNT_EFFICIENCY) \
    ROW(332, nullptr, CQZPopComplexEvent, kPopComplexEventData, CQZEVT_CONVERT_POP_TYPE) \
    ROW(333, nullptr, CQZConvertSpecificPopEvent, kConvertSpecificPopEventData, CQZEVT_CONVERT_SPECIFIC_POP) \
    ROW(334, nullptr, CQZConvoyEvent, kConvoyEventData, CQZEVT_ADD_SHIPS_TO_CONVOY) \
    ROW(335, nullptr, CQZGoodsEvent, kGoodsEventData) \
    ROW(336, nullptr, CQZGoodsEvent, kGoodsEventData, CQZEVT_CHANGE_PROVINCE_GOODS) \
    ROW(337, nullptr, CQZGoodsEvent, kGoodsEventData, CQZEVT_ADD_PRODUCTION) \
    ROW(338, nullptr, CQZIntFloatEvent, kIntFloatEventData, CQZEVT_EVENT_CHANCE) \
    ROW(339, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(340, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(341, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(342, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(343, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(344, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(345, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(346, nullptr, CQZGenericEvent, NoPayload) \
    ROW(347, nullptr, CQZPopComplexEvent, kPopComplexEventData) \
    ROW(348, nullptr, CQZPopComplexEvent, kPopComplexEventData) \
    ROW(349, nullptr, CQZPopComplexEvent, kPopComplexEventData) \
    ROW(350, nullptr, CQZPopComplexEvent, kPopComplexEventData) \
    ROW(351, nullptr, CQZIntEvent, kIntData, CQZEVT_ADD_CULTURE) \
    ROW(352, nullptr, CQZIntEvent, kIntData) \
    ROW(353, nullptr, CQZIntEvent, kIntData, CQZEVT_SET_RELIGION) \
    ROW(354, nullptr, CQZUnitRevoltEvent, kUnitRevoltEventData, CQZEVT_UNIT_REVOLT) \
    ROW(355, nullptr, CQZIntFloatEvent, kIntFloatEventData, CQZEVT_LIFE_SUSTAINABILITY) \
    ROW(356, nullptr, CQZPopCategoryEvent, kPopCategoryEventData, CQZEVT_POP_RESEARCH_MODIFIER) \
    ROW(357, nullptr, CQZPopComplexEvent, kPopComplexEventData) \
    ROW(358, nullptr, CQZBoolEvent, kBoolData, CQZEVT_SOCIAL_ANTHROPOLOGY) \
    ROW(359, nullptr, CQZBoolEvent, kBoolData) \
    ROW(360, nullptr, CQZCountryEvent, kCountryEventData, CQZEVT_INCREASE_MOBILISATION) \
    ROW(361, nullptr, CQZCountryEvent, kCountryEventData, CQZEVT_DECREASE_MOBILISATION) \
    ROW(362, nullptr, CQZCountryEvent, kCountryEventData, CQZEVT_MOBILISE) \
    ROW(363, nullptr, CQZCountryEvent, kCountryEventData, CQZEVT_DEMOBILISE) \
    ROW(364, nullptr, CQZIntEvent, kIntData, CQZEVT_ESTABLISHMENT) \
    ROW(365, nullptr, CQZIntEvent, kIntData, CQZEVT_GOVERNMENT) \
    ROW(366, nullptr, CQZIntEvent, kIntData) \
    ROW(367, nullptr, CQZIntEvent, kIntData) \
    ROW(368, nullptr, CQZIntEvent, kIntData) \
    ROW(369, nullptr, CQZIntBoolEvent, kIntBoolData, CQZEVT_VOTING_RIGHTS) \
    ROW(370, nullptr, CQZIntBoolEvent, kIntBoolData) \
    ROW(371, nullptr, CQZIntBoolEvent, kIntBoolData) \
    ROW(372, nullptr, CQZIntBoolEvent, kIntBoolData) \
    ROW(373, nullptr, CQZIntBoolEvent, kIntBoolData, CQZEVT_PUBLIC_MEETINGS) \
    ROW(374, nullptr, CQZIntBoolEvent, kIntBoolData) \
    ROW(375, nullptr, CQZIntBoolEvent, kIntBoolData) \
    ROW(376, nullptr, CQZIntBoolEvent, kIntBoolData) \
    ROW(377, nullptr, CQZIntBoolEvent, kIntBoolData) \
    ROW(378, nullptr, CQZIntBoolEvent, kIntBoolData) \
    ROW(379, nullptr, CQZIntBoolEvent, kIntBoolData) \
    ROW(380, nullptr, CQZIntEvent, kIntData, CQZEVT_BAN_PARTY) \
    ROW(381, nullptr, CQZIntEvent, kIntData, CQZEVT_ALLOW_PARTY) \
    ROW(382, nullptr, CQZIntEvent, kIntData, CQZEVT_PARTY_SLEEP) \
    ROW(383, nullptr, CQZIntEvent, kIntData, CQZEVT_PARTY_WAKE) \
    ROW(384, nullptr, CQZIntFloatEvent, kIntFloatEventData) \
    ROW(385, nullptr, CQZIntFloatEvent, kIntFloatEventData) \
    ROW(386, nullptr, CQZPopComplexEvent, kPopComplexEventData) \
    ROW(387, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(388, nullptr, CQZGetTechEvent, kGetTechEventData, CQZEVT_GET_TECHNOLOGY) \
    ROW(389, nullptr, CQZSetLeaderSkillEvent, kLeaderValueEventData) \
    ROW(390, nullptr, CQZSetLeaderLoyaltyEvent, kLeaderValueEventData) \
    ROW(391, nullptr, NoNetworkSupport, Unsupported) \
    ROW(392, nullptr, CQZCivilWarEvent, kCivilWarEventData, CQZEVT_CIVIL_WAR) \
    ROW(393, nullptr, CQZCivilWarSplitEvent, kCivilWarSplitEventData, CQZEVT_CIVIL_WAR_SPLIT) \
    ROW(394, nullptr, CQZTransferDivisionEvent, kTransferDivisionEventData, CQZEVT_TRANSFER_DIVISION) \
    ROW(395, nullptr, CQZGenericEvent, NoPayload, CQZEVT_ELECTION) \
    ROW(396, nullptr, CQZGenericEvent, NoPayload, CQZEVT_ELECTION_CAMPAIGN) \
    ROW(397, nullptr, CQZGenericEvent, NoPayload, CQZEVT_CLEAR_DOUBLE_VOTING) \
    ROW(398, nullptr, CQZIntEvent, kIntData, CQZEVT_ADD_DOUBLE_VOTING) \
    ROW(399, nullptr, CQZIntBoolEvent, kIntBoolData, CQZEVT_SET_RULING_PARTY) \
    ROW(400, nullptr, CQZIntFloatEvent, kIntFloatEventData, CQZEVT_PARTY_IDEOLOGY) \
    ROW(401, nullptr, CQZIntFloatEvent, kIntFloatEventData, CQZEVT_PARTY_POLICY) \
    ROW(402, nullptr, CQZBoolEvent, kBoolData, CQZEVT_SET_CIVILIZED) \
    ROW(403, nullptr, CQZBoolEvent, kBoolData) \
    ROW(404, nullptr, CQZStealTechEvent, kCountryIDEventData) \
    ROW(405, nullptr, CQZIntEvent, kIntData, CQZEVT_GAIN_TECHNOLOGY) \
    ROW(406, nullptr, CQZIndustryEvent, kIndustryEventData) \
    ROW(407, nullptr, CQZInfrastructureEvent, kInfrastructureEventData, CQZEVT_INFRASTRUCTURE) \
    ROW(408, nullptr, CQZCoastalFortEvent, kFortEventData, CQZEVT_COASTAL_FORT) \
    ROW(409, nullptr, CQZLandFortEvent, kFortEventData, CQZEVT_LAND_FORT) \
    ROW(410, nullptr, CQZProvinceKeypointsEvent, kProvinceKeypointsData, CQZEVT_PROVINCE_KEYPOINTS) \
    ROW(411, nullptr, CQZResourceEvent, kResourceData, CQZEVT_ADD_PRESTIGE) \
    ROW(412, nullptr, CQZResourceEvent, kResourceData, CQZEVT_ADD_LEADERSHIP) \
    ROW(413, nullptr, CQZResourceEvent, kResourceData, CQZEVT_ADD_LITERACY) \
    ROW(414, nullptr, CQZPeaceEvent, kCountryIDEventData, CQZEVT_MAKE_PEACE) \
    ROW(415, nullptr, CQZAccessEvent, kCountryIDEventData, CQZEVT_ACCESS) \
    ROW(416, nullptr, CQZIntEvent, kIntData, CQZEVT_GRANT_STATEHOOD) \
    ROW(417, nullptr, CQZUpdateDivisionEvent, kUpdateDivisionData, CQZEVT_DIVISION_UPGRADE) \
    ROW(418, nullptr, CQZUpdateDivisionEvent, kUpdateDivisionData, CQZEVT_DIVISION_EXTRA_UPGRADE) \
    ROW(419, nullptr, CQZNewModelEvent, kNewModelData, CQZEVT_NEW_MODEL) \
    ROW(420, nullptr, CQZActivateDivisionTypeEvent, kActivateDivisionTypeData, CQZEVT_ACTIVATE_DIVISION_TYPE) \
    ROW(421, nullptr, CQZResearchModifierEvent, kResearchModifierData, CQZEVT_RESEARCH_COST_MODIFIER) \
    ROW(422, nullptr, CQZResearchModifierEvent, kResearchModifierData, CQZEVT_RESEARCH_TIME_MODIFIER) \
    ROW(423, nullptr, CQZResearchModifierEvent, kResearchModifierData) \
    ROW(424, nullptr, CQZResearchModifierEvent, kResearchModifierData) \
    ROW(425, nullptr, CQZProductionModifierEvent, kProductionModifierData, CQZEVT_PRODUCTION_MODIFIER) \
    ROW(426, nullptr, CQZDeactivateTechEvent, kDeactivateTechData, CQZEVT_DEACTIVATE_TECH) \
    ROW(427, nullptr, CQZIdentityEvent, kIdentityEventData, CQZEVT_PRIO_DEVELOPMENT) \
    ROW(428, nullptr, CQZTradeDealEvent, kTradeDealEventData, CQZEVT_SET_TRADE_DEAL) \
    ROW(429, nullptr, CQZPriceEvent, kPriceEventData, CQZEVT_AUTO_TRADE) \
    ROW(430, nullptr, CQZProjectEvent, kProjectEventData, CQZEVT_PRIO_PROJECT) \
    ROW(431, nullptr, CQZStartProjectEvent, kStartProjectEventData, CQZEVT_START_PROJECT) \
    ROW(432, nullptr, CQZIdentityEvent, kIdentityEventData, CQZEVT_CANCEL_PROJECT) \
    ROW(433, nullptr, CQZPortTakeoverEvent, kPortTakeoverEventData) \
    ROW(434, nullptr, CQZIntEvent, kIntData) \
    ROW(435, nullptr, CQZCountryEvent, kCountryEventData) \
    ROW(436, nullptr, CQZCountryEvent, kCountryEventData) \
    ROW(437, nullptr, CQZCountryEvent, kCountryEventData) \
    ROW(438, nullptr, CQZCountryEvent, kCountryEventData) \
    ROW(439, nullptr, CQZFlagEvent, kFlagEventData) \
    ROW(440, nullptr, CQZFlagEvent, kFlagEventData) \
    ROW(441, nullptr, NoNetworkSupport, Unsupported) \
    ROW(442, nullptr, CQZIntEvent, kIntData) \
    ROW(443, nullptr, CQZBoolEvent, kBoolData) \
    ROW(444, nullptr, CQZBoolEvent, kBoolData) \
    ROW(445, nullptr, CQZBoolEvent, kBoolData) \
    ROW(446, nullptr, CQZGenericEvent, NoPayload) \
    ROW(447, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(448, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(449, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(450, nullptr, CQZPopIdeologyEvent, kPopIdeologyEventData, CQZEVT_REBEL_SPAWN_RATE) \
    ROW(451, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(452, nullptr, CQZCountryEvent, kCountryEventData, CQZEVT_BREAK_GUARANTEE) \
    ROW(453, nullptr, CQZGenericEvent, NoPayload, CQZEVT_NEUTRALITY) \
    ROW(454, nullptr, CQZIntFloatEvent, kIntFloatEventData, CQZEVT_ARMY_REVOLT) \
    ROW(455, nullptr, CQZFloatEvent, kFloatEventData) \
    ROW(456, nullptr, CQZSplitPopEvent, kSplitPopEventData, CQZEVT_SPLIT_POP) \
    ROW(457, nullptr, CQZChangePopIncomeEvent, kChangePopIncomeEventData, CQZEVT_CHANGE_POP_INCOME) \
    ROW(458, "_CQZEVT_INCREASE_MINIMUM_COLONIZATION_LIFE_RATING_", CQZIncreaseMinimumColonizationLifeRatingEvent, kIncreaseMinimumColonizationLifeRatingData, CQZEVT_INCREASE_MINIMUM_COLONIZATION_LIFE_RATING)
// clang-format on
