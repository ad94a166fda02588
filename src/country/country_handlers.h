/*
 * Two macro lists tie event codes to a country's handlers: one names the handlers and their event
 * classes, the other maps codes to those names. Each list is expanded with macros that the user
 * supplies, here into forward declarations and the slot enum, so the row order of the first list
 * fixes the slot numbers. CountryRouteOf turns a code into a slot or a negative route, and the
 * slot then keys the name lookups and the recorder's call counts. The other functions judge
 * whether a sender may decide for a country, and retarget waiting events after an annexation or a
 * tag change.
 */
#pragma once

// The country's event handlers and its routing table, one row each, and the free functions and
// recorder that go with them.
//
//   H(name, event class, answer, kind)   one handler slot, in slot order; handle<name> takes
//                                        the event class and, until its rule lands, records the
//                                        call and gives the answer. kind: Slot (records only),
//                                        SubObjects (also offers the event to the sub-objects),
//                                        Own (a handler with a body of its own here).
//   GODMODE(name)                        the one handler that takes a flag instead of an event.
//
//   ROUTE(code, name)                    the event code goes to handle<name>.
//   GODMODE(code, flag)                  the event code goes to handleGodMode(flag).
//   BASEVP(code)                         the event code adds to the base victory points.

#include "country/creation_info.h"
#include "engine/list.h"
#include "engine/object_id.h"
#include "engine/return_type.h"
#include "events/event_type.h"
#include "military/diplomacy.h"

#include <cstdint>

// The functions below take CQZEvent only by pointer or reference, so the incomplete type is enough
// for them. Code that reads a member, or that converts between this class and a handler's event
// class, needs the full definitions. BannedFromAlliance, CityControlChange and CountryEnum take
// CQZEvent itself, so the list expansion further down declares it again, which C++ allows any
// number of times.
class CQZEvent;
class CQZUnit;

// clang-format off
#define QZ_COUNTRY_HANDLERS(H, GODMODE) \
    H(BuyPrice, CQZPriceEvent, kHandled, Own) \
    H(ClaimColony, CQZProvEvent, kHandled, Own) \
    H(AddCulture, CQZIntEvent, kHandled, Own) \
    H(RemoveCulture, CQZIntEvent, kHandled, Own) \
    H(ChangeCredit, CQZCreditPercentageEvent, kHandled, Own) \
    H(SetTariff, CQZLoanEvent, kHandled, Own) \
    H(AddShipsToConvoys, CQZConvoyEvent, kHandled, Own) \
    H(SetMaintenance, CQZMaintenanceEvent, kHandled, Own) \
    GODMODE(GodMode) \
    H(CountryBroken, CQZGenericEvent, kHandled, Own) \
    H(StartDevelopment, CQZDevelopmentEvent, kHandled, Own) \
    H(DeployDevelopment, CQZDeployDevelopmentEvent, kHandled, Own) \
    H(DeployToPool, CQZDeployDevelopmentEvent, kHandled, Own) \
    H(GetTech, CQZGetTechEvent, kHandled, Own) \
    H(DiplomaticEvent, CQZDiplomaticEvent, kHandled, Own) \
    H(BreakGuarantee, CQZCountryEvent, kHandled, Own) \
    H(ChangeTag, CQZCountryEvent, kHandled, Own) \
    H(EndSatellite, CQZCountryEvent, kHandled, Own) \
    H(EndSatelliteMastery, CQZCountryEvent, kHandled, Own) \
    H(EndDominion, CQZCountryEvent, kHandled, Own) \
    H(EndDominionMastery, CQZCountryEvent, kHandled, Own) \
    H(ExecuteEvent, CQZGameEventEvent, kHandled, Own) \
    H(GameStarted, CQZGenericEvent, kNotHandled, Own) \
    H(GrantStatehood, CQZIntEvent, kHandled, Own) \
    H(GetLoan, CQZLoanEvent, kHandled, Own) \
    H(PayLoan, CQZLoanEvent, kHandled, Own) \
    H(SetReligion, CQZIntEvent, kHandled, Own) \
    H(GetGoods, CQZGoodsEvent, kHandled, Own) \
    H(OfferMilitaryAccess, CQZTwoCountryEvent, kHandled, Own) \
    H(AcceptMilitaryAccess, CQZTwoCountryEvent, kHandled, Own) \
    H(DeclineMilitaryAccess, CQZTwoCountryEvent, kHandled, Own) \
    H(CancelMilitaryAccess, CQZTwoCountryEvent, kHandled, Own) \
    H(RevokeMilitaryAccess, CQZTwoCountryEvent, kHandled, Own) \
    H(Guarantee, CQZTwoCountryEvent, kHandled, Own) \
    H(OfferAnnexation, CQZAnnexationEvent, kHandled, Own) \
    H(SetAnnexation, CQZAnnexationEvent, kHandled, Own) \
    H(DeclineAnnexation, CQZAnnexationEvent, kHandled, Own) \
    H(OfferPeace, CQZPeaceOfferEvent, kHandled, Own) \
    H(AcceptPeace, CQZPeaceOfferEvent, kHandled, Own) \
    H(DeclinePeace, CQZPeaceOfferEvent, kHandled, Own) \
    H(CreatePeaceOffer, CQZCreatePeaceOfferEvent, kHandled, Own) \
    H(DestroyAlliance, CQZAllianceEvent, kHandled, Own) \
    H(JoinAlliance, CQZAllianceEvent, kHandled, Own) \
    H(LeaveAlliance, CQZAllianceEvent, kHandled, Own) \
    H(InviteAlliance, CQZCreateAllianceEvent, kHandled, Own) \
    H(AskJoinAlliance, CQZAllianceEvent, kHandled, Own) \
    H(DeclineAllianceOffer, CQZAllianceEvent, kHandled, Own) \
    H(BannedFromAlliance, CQZEvent, kHandled, Own) \
    H(DeclineAllianceJoin, CQZAllianceEvent, kHandled, Own) \
    H(AllianceAddOffer, CQZAllianceEvent, kHandled, Own) \
    H(AllianceSubOffer, CQZAllianceEvent, kHandled, Own) \
    H(CreateAlliance, CQZCreateAllianceEvent, kHandled, Own) \
    H(SetUpWar, CQZWarEvent, kHandled, Own) \
    H(WeDeclareWar, CQZWarEvent, kHandled, Own) \
    H(TheyDeclareWar, CQZWarEvent, kHandled, Own) \
    H(JoinWar, CQZWarEvent, kHandled, Own) \
    H(LeaveWar, CQZLeaveWarEvent, kHandled, Own) \
    H(SplitWar, CQZSplitWarEvent, kHandled, Own) \
    H(WhitePeace, CQZWhitePeaceEvent, kHandled, Own) \
    H(RequestHonorAlliance, CQZHonorAllianceEvent, kHandled, Own) \
    H(DisHonorAlliance, CQZHonorAllianceEvent, kHandled, Own) \
    H(HonorAlliance, CQZHonorAllianceEvent, kHandled, Own) \
    H(RequestHonorGuarantee, CQZHonorAllianceEvent, kHandled, Own) \
    H(DisHonorGuarantee, CQZHonorAllianceEvent, kHandled, Own) \
    H(HonorGuarantee, CQZHonorAllianceEvent, kHandled, Own) \
    H(ProvinceChangeControl, CQZProvEvent, kHandled, Own) \
    H(ProvinceChangeOwner, CQZProvEvent, kHandled, Own) \
    H(BattleWon, CQZBattleWonEvent, kHandled, Own) \
    H(SiegeWon, CQZBattleWonEvent, kHandled, Own) \
    H(BattleLost, CQZBattleLostEvent, kHandled, Own) \
    H(SiegeLost, CQZBattleLostEvent, kHandled, Own) \
    H(ChangeProduction, CQZInvestmentEvent, kHandled, Own) \
    H(UnitDelete, CQZUnitEvent, kHandled, Own) \
    H(ChangeTax, CQZTaxEvent, kHandled, Own) \
    H(DisbandUnit, CQZUnitEvent, kHandled, Own) \
    H(LeaderKilled, CQZLeaderEvent, kHandled, Own) \
    H(RenameObject, CQZRenameObjectEvent, kHandled, Own) \
    H(ChangeModifier, CQZChangeModifierEvent, kHandled, Own) \
    H(ActivateLeader, CQZActivateLeaderEvent, kHandled, Own) \
    H(TransferAllArmies, CQZTransferTroopsEvent, kHandled, Own) \
    H(TransferAllLeaders, CQZTransferTroopsEvent, kHandled, Own) \
    H(TransferOneLeader, CQZTransferLeaderEvent, kHandled, Own) \
    H(TimerTickLoop, CQZGenericEvent, kNotHandled, Own) \
    H(TimerYear, CQZTimerEvent, kNotHandled, Own) \
    H(TimerMonth, CQZTimerEvent, kNotHandled, Own) \
    H(TimerDay, CQZTimerEvent, kNotHandled, Own) \
    H(CreateLeader, CQZCreateLeaderEvent, kHandled, Own) \
    H(ReplaceLeader, CQZActivateLeaderEvent, kHandled, Own) \
    H(CreateArmy, CQZBuildArmyEvent, kHandled, Own) \
    H(CreateFleet, CQZBuildFleetEvent, kHandled, Own) \
    H(CreateArmyOnFleet, CQZCreateArmyOnFleetEvent, kHandled, Own) \
    H(CreateDivision, CQZDivisionEvent, kHandled, Own) \
    H(AddDivision, CQZAddDivisionEvent, kHandled, Own) \
    H(RemoveDivision, CQZAddDivisionEvent, kHandled, Own) \
    H(ReinforceDivision, CQZReinforceDivisionEvent, kHandled, Own) \
    H(KillDivision, CQZKillDivisionEvent, kHandled, Own) \
    H(UpgradeDivision, CQZUpgradeDivisionEvent, kHandled, Own) \
    H(StartProject, CQZStartProjectEvent, kHandled, Own) \
    H(PrioProject, CQZProjectEvent, kHandled, Own) \
    H(PrioDevelopment, CQZIdentityEvent, kHandled, Own) \
    H(CancelDevelopment, CQZIdentityEvent, kHandled, Own) \
    H(CancelProject, CQZIdentityEvent, kHandled, Own) \
    H(DestroyBuilding, CQZIdentityEvent, kHandled, Own) \
    H(FreezeBuilding, CQZIdentityEvent, kHandled, Own) \
    H(UnfreezeBuilding, CQZIdentityEvent, kHandled, Own) \
    H(CityControlChange, CQZEvent, kHandled, Slot) \
    H(CreateCountryEvent, CQZCreateCountryEvent, kHandled, Own) \
    H(SetSendDate, CQZSetAllowedToSendDateEvent, kHandled, Own) \
    H(SwitchAllegiance, CQZUnitEvent, kHandled, Own) \
    H(SetTradeDeal, CQZTradeDealEvent, kHandled, Own) \
    H(ComplexTradeDeal, CQZPriceEvent, kHandled, Own) \
    H(CancelConstructionEvent, CQZIdentityEvent, kHandled, Own) \
    H(AddCore, CQZProvEvent, kHandled, Own) \
    H(RemoveCore, CQZProvEvent, kHandled, Own) \
    H(FlagName, CQZFlagNameEvent, kHandled, Own) \
    H(CheckEcoData, CQZIntEvent, kHandled, Own) \
    H(ExecRelation, CQZRelationEvent, kHandled, Own) \
    H(GainManpower, CQZIntEvent, kHandled, Own) \
    H(GainMoney, CQZMoneyEvent, kHandled, Own) \
    H(LoseMoney, CQZMoneyEvent, kHandled, Own) \
    H(AddBuilding, CQZBuildingEvent, kHandled, Own) \
    H(BuildFactory, CQZBuildingEvent, kHandled, Own) \
    H(RemoveBuilding, CQZBuildingEvent, kHandled, Own) \
    H(IncreaseMobilization, CQZCountryEvent, kHandled, Own) \
    H(DecreaseMobilization, CQZCountryEvent, kHandled, Own) \
    H(Mobilize, CQZCountryEvent, kHandled, Own) \
    H(DeMobilize, CQZCountryEvent, kHandled, Own) \
    H(DivisionUpgrade, CQZUpdateDivisionEvent, kHandled, Own) \
    H(DivisionExtraUpgrade, CQZUpdateDivisionEvent, kHandled, Own) \
    H(NewModel, CQZNewModelEvent, kHandled, Own) \
    H(ActivateDivisionType, CQZActivateDivisionTypeEvent, kHandled, Own) \
    H(ResearchCostModifier, CQZResearchModifierEvent, kHandled, Own) \
    H(ResearchTimeModifier, CQZResearchModifierEvent, kHandled, Own) \
    H(ResearchPosOffsetModifier, CQZResearchModifierEvent, kHandled, Own) \
    H(ResearchNegOffsetModifier, CQZResearchModifierEvent, kHandled, Own) \
    H(ProductionModifier, CQZProductionModifierEvent, kHandled, Own) \
    H(ActivateBuildingType, CQZActivateBuildingTypeEvent, kHandled, Own) \
    H(ActivateTorpedoAttack, CQZGenericEvent, kHandled, Own) \
    H(DeactivateTech, CQZDeactivateTechEvent, kHandled, Own) \
    H(StealTech, CQZStealTechEvent, kHandled, Own) \
    H(GainTech, CQZIntEvent, kHandled, Own) \
    H(Modifier, CQZFloatEvent, kHandled, Own) \
    H(RebelSpawnRate, CQZPopIdeologyEvent, kHandled, Own) \
    H(RailRoadLevel, CQZIntEvent, kHandled, Own) \
    H(FortLevel, CQZIntEvent, kHandled, Own) \
    H(CountryEnum, CQZEvent, kHandled, Own) \
    H(ConvertPop, CQZConvertSpecificPopEvent, kHandled, Own) \
    H(SplitPop, CQZSplitPopEvent, kHandled, Own) \
    H(AddPop, CQZPopComplexEvent, kHandled, Own) \
    H(DefectDivision, CQZIdentityEvent, kHandled, Own) \
    H(BanParty, CQZIntEvent, kHandled, Own) \
    H(AllowParty, CQZIntEvent, kHandled, Own) \
    H(SleepParty, CQZIntEvent, kHandled, Own) \
    H(WakeParty, CQZIntEvent, kHandled, Own) \
    H(PublicMeetings, CQZIntBoolEvent, kHandled, Own) \
    H(SetCivilized, CQZBoolEvent, kHandled, Own) \
    H(SetSlavery, CQZBoolEvent, kHandled, Own) \
    H(EventChance, CQZIntFloatEvent, kHandled, Own) \
    H(ArmyRevolt, CQZIntFloatEvent, kHandled, Own) \
    H(PopMilitancy, CQZPopComplexEvent, kHandled, Own) \
    H(PopConsciousness, CQZPopComplexEvent, kHandled, Own) \
    H(PopCash, CQZPopComplexEvent, kHandled, Own) \
    H(UnitRevolt, CQZUnitRevoltEvent, kHandled, Own) \
    H(LifeSustainability, CQZIntFloatEvent, kHandled, Own) \
    H(PopResearchModifier, CQZPopCategoryEvent, kHandled, Own) \
    H(DominantIssue, CQZPopComplexEvent, kHandled, Own) \
    H(PopIdeology, CQZPopComplexEvent, kHandled, Own) \
    H(SocialAnthropology, CQZBoolEvent, kHandled, Own) \
    H(VoteOnIdeology, CQZBoolEvent, kHandled, Own) \
    H(AccountEfficiency, CQZAccountEvent, kHandled, Own) \
    H(ConvertPopType, CQZPopComplexEvent, kHandled, Own) \
    H(GasAttack, CQZGenericEvent, kHandled, Own) \
    H(GasProtection, CQZGenericEvent, kHandled, Own) \
    H(MayIncreaseCapacity, CQZGenericEvent, kHandled, Own) \
    H(MayDecreaseCapacity, CQZGenericEvent, kHandled, Own) \
    H(Neutrality, CQZGenericEvent, kHandled, Own) \
    H(CivilWar, CQZCivilWarEvent, kHandled, Own) \
    H(CivilWarSplit, CQZCivilWarSplitEvent, kHandled, Own) \
    H(TransferDivision, CQZTransferDivisionEvent, kHandled, Own) \
    H(PortTakeover, CQZPortTakeoverEvent, kHandled, Own) \
    H(Industry, CQZIndustryEvent, kHandled, Own) \
    H(Infrastructure, CQZInfrastructureEvent, kHandled, Own) \
    H(CoastalFort, CQZCoastalFortEvent, kHandled, Own) \
    H(LandFort, CQZLandFortEvent, kHandled, Own) \
    H(Resource, CQZResourceEvent, kHandled, Own) \
    H(ProvinceKeypoints, CQZProvinceKeypointsEvent, kHandled, Own) \
    H(Peace, CQZPeaceEvent, kHandled, Own) \
    H(Access, CQZAccessEvent, kHandled, Own) \
    H(ResearchPoints, CQZIntEvent, kHandled, Own) \
    H(NationalTrauma, CQZBoolEvent, kHandled, Own) \
    H(Separatism, CQZBoolEvent, kHandled, Own) \
    H(Revanchism, CQZBoolEvent, kHandled, Own) \
    H(TerminateLoans, CQZGenericEvent, kHandled, Own) \
    H(StartElection, CQZGenericEvent, kHandled, Own) \
    H(HoldElection, CQZGenericEvent, kHandled, Own) \
    H(AddDoubleVoting, CQZIntEvent, kHandled, Own) \
    H(ClearDoubleVoting, CQZGenericEvent, kHandled, Own) \
    H(SetRulingParty, CQZIntBoolEvent, kHandled, Own) \
    H(SetPartyIdeology, CQZIntFloatEvent, kHandled, Own) \
    H(SetPartyPolicy, CQZIntFloatEvent, kHandled, Own) \
    H(SecedeState, CQZIntFloatEvent, kHandled, Own) \
    H(GiveControlState, CQZIntFloatEvent, kHandled, Own) \
    H(IncreaseMinimumColonizationLifeRating, CQZIncreaseMinimumColonizationLifeRatingEvent, kHandled, Own)

// The rows rise by code and no code appears twice. Keep it so: a repeated code would not compile
// as switch cases, and would be ambiguous in a lookup table. Several codes may share a handler:
// 364 to 372 and 374 to 379 go to CountryEnum, but 373 between them goes to PublicMeetings, so the
// run can't be folded into one range. A row passes on no code to a shared handler, which has to
// tell its cases apart by the event. Put no line comment between rows: the backslashes join the
// lines first, and the comment would swallow all rows after it.
#define QZ_COUNTRY_ROUTES(ROUTE, GODMODE, BASEVP) \
    ROUTE(23, TimerDay) \
    ROUTE(24, TimerMonth) \
    ROUTE(25, TimerYear) \
    ROUTE(26, TimerTickLoop) \
    ROUTE(51, UnitDelete) \
    ROUTE(55, RenameObject) \
    ROUTE(61, DisbandUnit) \
    ROUTE(62, DefectDivision) \
    ROUTE(73, GameStarted) \
    ROUTE(79, GainMoney) \
    ROUTE(80, LoseMoney) \
    ROUTE(81, TransferAllArmies) \
    ROUTE(82, TransferAllLeaders) \
    ROUTE(84, TransferOneLeader) \
    ROUTE(93, GainManpower) \
    ROUTE(96, CreateArmy) \
    ROUTE(98, CreateArmyOnFleet) \
    ROUTE(99, CreateFleet) \
    ROUTE(100, CreateDivision) \
    ROUTE(101, AddDivision) \
    ROUTE(102, KillDivision) \
    ROUTE(103, RemoveDivision) \
    ROUTE(104, UpgradeDivision) \
    ROUTE(105, ReinforceDivision) \
    ROUTE(107, ProvinceChangeControl) \
    ROUTE(108, ProvinceChangeOwner) \
    ROUTE(109, BattleWon) \
    ROUTE(110, BattleLost) \
    ROUTE(111, SiegeWon) \
    ROUTE(112, SiegeLost) \
    ROUTE(117, DiplomaticEvent) \
    ROUTE(120, ChangeModifier) \
    ROUTE(122, CreateLeader) \
    ROUTE(123, ActivateLeader) \
    ROUTE(126, LeaderKilled) \
    ROUTE(137, ChangeProduction) \
    ROUTE(141, ClaimColony) \
    ROUTE(144, ExecuteEvent) \
    ROUTE(145, CreateCountryEvent) \
    ROUTE(150, DestroyBuilding) \
    ROUTE(151, FreezeBuilding) \
    ROUTE(152, UnfreezeBuilding) \
    ROUTE(153, SetSendDate) \
    ROUTE(154, SwitchAllegiance) \
    GODMODE(155, true) \
    GODMODE(156, false) \
    ROUTE(162, SetTariff) \
    ROUTE(164, SetMaintenance) \
    ROUTE(165, BuyPrice) \
    ROUTE(170, CreateAlliance) \
    ROUTE(171, AllianceAddOffer) \
    ROUTE(172, AllianceSubOffer) \
    ROUTE(173, LeaveWar) \
    ROUTE(175, SplitWar) \
    ROUTE(176, WeDeclareWar) \
    ROUTE(177, TheyDeclareWar) \
    ROUTE(178, RequestHonorAlliance) \
    ROUTE(179, RequestHonorGuarantee) \
    ROUTE(180, JoinWar) \
    ROUTE(181, OfferPeace) \
    ROUTE(200, OfferAnnexation) \
    ROUTE(201, SetAnnexation) \
    ROUTE(202, DeclineAnnexation) \
    ROUTE(203, DestroyAlliance) \
    ROUTE(204, JoinAlliance) \
    ROUTE(205, LeaveAlliance) \
    ROUTE(206, InviteAlliance) \
    ROUTE(207, AskJoinAlliance) \
    ROUTE(208, DeclineAllianceOffer) \
    ROUTE(209, DeclineAllianceJoin) \
    ROUTE(210, AcceptPeace) \
    ROUTE(211, DeclinePeace) \
    ROUTE(212, CreatePeaceOffer) \
    ROUTE(213, SetUpWar) \
    ROUTE(214, DisHonorAlliance) \
    ROUTE(215, HonorAlliance) \
    ROUTE(216, DisHonorGuarantee) \
    ROUTE(217, HonorGuarantee) \
    ROUTE(219, CountryBroken) \
    ROUTE(227, FlagName) \
    ROUTE(228, ChangeCredit) \
    ROUTE(231, OfferMilitaryAccess) \
    ROUTE(232, AcceptMilitaryAccess) \
    ROUTE(233, DeclineMilitaryAccess) \
    ROUTE(234, CancelMilitaryAccess) \
    ROUTE(235, RevokeMilitaryAccess) \
    ROUTE(236, Guarantee) \
    ROUTE(238, ChangeTag) \
    ROUTE(239, ReplaceLeader) \
    ROUTE(241, CancelConstructionEvent) \
    ROUTE(253, AddCore) \
    ROUTE(254, RemoveCore) \
    ROUTE(261, ExecRelation) \
    ROUTE(265, WhitePeace) \
    BASEVP(275) \
    ROUTE(276, CheckEcoData) \
    ROUTE(280, StartDevelopment) \
    ROUTE(281, DeployDevelopment) \
    ROUTE(282, CancelDevelopment) \
    ROUTE(284, DeployToPool) \
    ROUTE(288, BuildFactory) \
    ROUTE(289, AddBuilding) \
    ROUTE(290, RemoveBuilding) \
    ROUTE(291, ChangeTax) \
    ROUTE(295, GetLoan) \
    ROUTE(296, PayLoan) \
    ROUTE(297, RailRoadLevel) \
    ROUTE(298, FortLevel) \
    ROUTE(299, Modifier) \
    ROUTE(300, Modifier) \
    ROUTE(301, ActivateBuildingType) \
    ROUTE(302, ActivateTorpedoAttack) \
    ROUTE(303, Modifier) \
    ROUTE(304, Modifier) \
    ROUTE(305, Modifier) \
    ROUTE(306, Modifier) \
    ROUTE(307, Modifier) \
    ROUTE(308, Modifier) \
    ROUTE(309, Modifier) \
    ROUTE(310, Modifier) \
    ROUTE(311, Modifier) \
    ROUTE(312, Modifier) \
    ROUTE(313, Modifier) \
    ROUTE(314, Modifier) \
    ROUTE(315, Modifier) \
    ROUTE(316, Modifier) \
    ROUTE(317, Modifier) \
    ROUTE(318, Modifier) \
    ROUTE(319, GasAttack) \
    ROUTE(320, GasProtection) \
    ROUTE(321, MayIncreaseCapacity) \
    ROUTE(322, MayDecreaseCapacity) \
    ROUTE(323, Modifier) \
    ROUTE(324, Modifier) \
    ROUTE(325, Modifier) \
    ROUTE(326, Modifier) \
    ROUTE(327, Modifier) \
    ROUTE(328, Modifier) \
    ROUTE(329, Modifier) \
    ROUTE(330, Modifier) \
    ROUTE(331, AccountEfficiency) \
    ROUTE(332, ConvertPopType) \
    ROUTE(333, ConvertPop) \
    ROUTE(334, AddShipsToConvoys) \
    ROUTE(335, GetGoods) \
    ROUTE(338, EventChance) \
    ROUTE(339, Modifier) \
    ROUTE(340, Modifier) \
    ROUTE(341, Modifier) \
    ROUTE(342, Modifier) \
    ROUTE(343, Modifier) \
    ROUTE(344, Modifier) \
    ROUTE(345, Modifier) \
    ROUTE(347, PopMilitancy) \
    ROUTE(348, PopConsciousness) \
    ROUTE(349, PopCash) \
    ROUTE(350, PopIdeology) \
    ROUTE(351, AddCulture) \
    ROUTE(352, RemoveCulture) \
    ROUTE(353, SetReligion) \
    ROUTE(354, UnitRevolt) \
    ROUTE(355, LifeSustainability) \
    ROUTE(356, PopResearchModifier) \
    ROUTE(357, DominantIssue) \
    ROUTE(358, SocialAnthropology) \
    ROUTE(359, VoteOnIdeology) \
    ROUTE(360, IncreaseMobilization) \
    ROUTE(361, DecreaseMobilization) \
    ROUTE(362, Mobilize) \
    ROUTE(363, DeMobilize) \
    ROUTE(364, CountryEnum) \
    ROUTE(365, CountryEnum) \
    ROUTE(366, CountryEnum) \
    ROUTE(367, CountryEnum) \
    ROUTE(368, CountryEnum) \
    ROUTE(369, CountryEnum) \
    ROUTE(370, CountryEnum) \
    ROUTE(371, CountryEnum) \
    ROUTE(372, CountryEnum) \
    ROUTE(373, PublicMeetings) \
    ROUTE(374, CountryEnum) \
    ROUTE(375, CountryEnum) \
    ROUTE(376, CountryEnum) \
    ROUTE(377, CountryEnum) \
    ROUTE(378, CountryEnum) \
    ROUTE(379, CountryEnum) \
    ROUTE(380, BanParty) \
    ROUTE(381, AllowParty) \
    ROUTE(382, SleepParty) \
    ROUTE(383, WakeParty) \
    ROUTE(384, SecedeState) \
    ROUTE(385, GiveControlState) \
    ROUTE(386, AddPop) \
    ROUTE(387, Modifier) \
    ROUTE(388, GetTech) \
    ROUTE(392, CivilWar) \
    ROUTE(393, CivilWarSplit) \
    ROUTE(394, TransferDivision) \
    ROUTE(395, HoldElection) \
    ROUTE(396, StartElection) \
    ROUTE(397, ClearDoubleVoting) \
    ROUTE(398, AddDoubleVoting) \
    ROUTE(399, SetRulingParty) \
    ROUTE(400, SetPartyIdeology) \
    ROUTE(401, SetPartyPolicy) \
    ROUTE(402, SetCivilized) \
    ROUTE(403, SetSlavery) \
    ROUTE(404, StealTech) \
    ROUTE(405, GainTech) \
    ROUTE(406, Industry) \
    ROUTE(407, Infrastructure) \
    ROUTE(408, CoastalFort) \
    ROUTE(409, LandFort) \
    ROUTE(410, ProvinceKeypoints) \
    ROUTE(411, Resource) \
    ROUTE(412, Resource) \
    ROUTE(413, Resource) \
    ROUTE(414, Peace) \
    ROUTE(415, Access) \
    ROUTE(416, GrantStatehood) \
    ROUTE(417, DivisionUpgrade) \
    ROUTE(418, DivisionExtraUpgrade) \
    ROUTE(419, NewModel) \
    ROUTE(420, ActivateDivisionType) \
    ROUTE(421, ResearchCostModifier) \
    ROUTE(422, ResearchTimeModifier) \
    ROUTE(423, ResearchPosOffsetModifier) \
    ROUTE(424, ResearchNegOffsetModifier) \
    ROUTE(425, ProductionModifier) \
    ROUTE(426, DeactivateTech) \
    ROUTE(427, PrioDevelopment) \
    ROUTE(428, SetTradeDeal) \
    ROUTE(429, ComplexTradeDeal) \
    ROUTE(430, PrioProject) \
    ROUTE(431, StartProject) \
    ROUTE(432, CancelProject) \
    ROUTE(433, PortTakeover) \
    ROUTE(435, EndSatellite) \
    ROUTE(436, EndSatelliteMastery) \
    ROUTE(437, EndDominion) \
    ROUTE(438, EndDominionMastery) \
    ROUTE(442, ResearchPoints) \
    ROUTE(443, NationalTrauma) \
    ROUTE(444, Separatism) \
    ROUTE(445, Revanchism) \
    ROUTE(446, TerminateLoans) \
    ROUTE(447, Modifier) \
    ROUTE(448, Modifier) \
    ROUTE(449, Modifier) \
    ROUTE(450, RebelSpawnRate) \
    ROUTE(451, Modifier) \
    ROUTE(452, BreakGuarantee) \
    ROUTE(453, Neutrality) \
    ROUTE(454, ArmyRevolt) \
    ROUTE(455, Modifier) \
    ROUTE(456, SplitPop) \
    ROUTE(458, IncreaseMinimumColonizationLifeRating)
// clang-format on

#define QZ_COUNTRY_EVENT_CLASS(name, eventClass, answer, kind) class eventClass;
// GodMode takes a flag, so its row has no class to declare and this expands to nothing. The list
// puts no separator between its rows, so each row macro must bring its own semicolon or comma;
// here the semicolon sits in QZ_COUNTRY_EVENT_CLASS, and the empty body leaves no stray one
// behind. The list wants the H macro first and the GODMODE macro second. GODMODE has one parameter
// here but two in the routing table, the code and the flag, so one macro can't serve both lists.
#define QZ_COUNTRY_NO_CLASS(name)
// Turns each H row into a forward declaration, so BuyPrice yields one for CQZPriceEvent. A class
// used by several rows is declared again each time, as CQZIntEvent is for AddCulture and
// RemoveCulture, which does no harm. The expansion stands at global scope, so the event classes
// must be defined there too; inside a namespace the same names would be different types. A
// misspelt class name in a row compiles here as a new incomplete type, and the mistake shows up
// only where that class is used.
QZ_COUNTRY_HANDLERS(QZ_COUNTRY_EVENT_CLASS, QZ_COUNTRY_NO_CLASS)
#undef QZ_COUNTRY_EVENT_CLASS
#undef QZ_COUNTRY_NO_CLASS

// The handler slots, in slot order.
enum CountryHandlerSlot : int16_t {
// The ## pastes the row's name onto kHandle, and the closing comma separates the enumerator from
// the next one. No value is assigned, so the compiler counts from zero: kHandleBuyPrice is 0,
// kHandleClaimColony 1, kHandleAddCulture 2. Class, answer and kind are dropped here, yet the
// macro must accept all four arguments or the list does not expand. A name may stand in only one
// row, since a second would define the same enumerator twice. The enum is unscoped, so its values
// convert by themselves to the int that the lookups and the recorder take.
#define QZ_COUNTRY_SLOT(name, eventClass, answer, kind) kHandle##name,
// The god-mode row needs an enumerator too. An empty body, as in the class expansion above, would
// drop kHandleGodMode and move every later slot down by one. The row stands after SetMaintenance,
// which is 7, so it gets 8 and CountryBroken follows with 9. Codes 155 and 156 share this one
// slot, so the slot number alone does not tell which flag was meant; that comes from the routing
// row, true for 155 and false for 156.
#define QZ_COUNTRY_GODMODE_SLOT(name) kHandle##name,
    // The slots run from zero without gaps, so the enumerator that follows the expansion equals
    // the number of rows, and a valid slot lies between 0 and kCountryHandlerCount - 1. A row
    // inserted in the middle raises each slot behind it by one. A slot number therefore should not
    // be saved or exchanged between builds with different lists, and a table indexed by slot
    // should be expanded from this same list so that both stay in step. New rows at the end leave
    // the existing numbers alone. The int16_t base allows values up to 32767.
    QZ_COUNTRY_HANDLERS(QZ_COUNTRY_SLOT, QZ_COUNTRY_GODMODE_SLOT)
#undef QZ_COUNTRY_SLOT
#undef QZ_COUNTRY_GODMODE_SLOT
    kCountryHandlerCount
};

// The codes that the routing table spans; every other code goes to the sub-objects.
inline constexpr int kFirstRoutedCode = 23;
// Both ends are inclusive and repeat the table's first and last code by hand, so a row added below
// 23 or above 458 needs the matching constant changed with it. The span holds 458 - 23 + 1 = 436
// codes; in an index counted from the first one, 23 becomes 0 and 458 becomes 435. Check both
// bounds before such a subtraction, since code 22 would give -1. A code inside the span need not
// have a row: 27 to 50 and 457, for instance, have none.
inline constexpr int kLastRoutedCode = 458;

// Where the routing table sends a code.
inline constexpr int kRouteSubObjects = -1;
// Slots start at 0, so negative values can mark the two special routes without clashing with a
// handler, as long as they differ from each other. Code 275 is the only BASEVP row, and it names
// no handler, so there is no slot, name or class to look up for it. Compare a result of
// CountryRouteOf with both constants before using it as a slot: as an array index, -2 would reach
// in front of the first element. A further special route needs its own negative value, and each
// place that tells routes apart must learn it.
inline constexpr int kRouteBaseVP = -2;
// The handler slot of the code, or one of the two routes above.
int CountryRouteOf(CQZEvtType code);
// The slot's handler name without "handle" and the event class it takes ("" for god mode).
const char* CountryHandlerName(int slot);
// The argument is a slot, not an event code, and only 0 to kCountryHandlerCount - 1 stand for a
// row. A code has to go through CountryRouteOf first, and the two negative routes must be sorted
// out before the lookup. For example, code 165 is routed to BuyPrice, slot 0, whose class is
// CQZPriceEvent. The class does not identify the handler, because rows share classes:
// ComplexTradeDeal, reached by code 429, takes CQZPriceEvent as well. Compare the returned text by
// content, not by pointer.
const char* CountryHandlerClass(int slot);

// The decisions a country takes for itself, sent to every machine: a received one applies only
// when it comes from the host or from the player of the country it names.
bool IsSovereignDecision(CQZEvtType code);
// The country a player's decision is taken for: the addressed country for one of the codes
// above, the unit's owner for a unit's task (the move order's); -1 for any other event.
int DecisionCountry(const CQZEvent& event);
// The host (its own events, and on a client the player table's first row) decides for any
// country; another player only for the country the session gives that player.
bool MayDecideFor(const CQZEvent& event, CQZCountryID country);
// The event was made by the host (or no network game runs).
bool FromHostMachine(const CQZEvent& event);

// What the handlers that have no rule yet were called with, for the tests and the benchmark.
class CCountryHandlerRecorder {
public:
    // Slot and country together form the key, so one handler called for two countries is counted
    // separately. The function is static, so a handler needs no recorder object and the calls of
    // all countries end up in one shared place. Recording does not settle the handler's result:
    // the row's answer still has to be returned, which is kNotHandled for GameStarted and the four
    // timer rows and kHandled for the other H rows. CityControlChange is the single row of kind
    // Slot.
    static void Note(int slot, CQZCountryID country);
    // Leaving out the country still compiles but picks the overload below, which sums over
    // countries: after 2 calls for one country and 3 for another, this one gives 2 or 3 and the
    // other gives 5. The slot is a plain int, so an event code passed by mistake compiles too; use
    // the kHandle enumerators. A zero does not prove that a handler was never reached, because one
    // that already has its rule is not expected to record its calls.
    static uint32_t Calls(int slot, CQZCountryID country);
    // Over all countries.
    static uint32_t Calls(int slot);
    // The counts belong to the class and not to an object, so they carry over from one test or
    // benchmark run to the next, and clearing them affects all users at once. Clear first, then
    // send the events, then read Calls. The fields below are public and can be set directly.
    // _bLastGodMode keeps one value and no country: code 155 followed by 156 leaves it false, as
    // if only 156 had come. They are plain variables, so threads that write them at the same time
    // need their own synchronization.
    static void Clear();

    // The flag of the last god-mode call.
    static bool _bLastGodMode;
    // The sovereign decisions that were dropped because their sender may not take them.
    static uint32_t _nDroppedDecisions;
    // The events whose object was not of the class that their handler takes.
    static uint32_t _nWrongClass;
};

// Applied to every waiting event by the scheduler's ForEach once the sweep's identities are set.
// Annexation: events aimed at or sent by the annexed country (CQZCountry::_FromCountry) lose
// their target.
void ReDirectEvents(CQZEvent* event);
// Tag change: events aimed at the old country (CQZCountry::_FromCountry2) go to the new one
// (_ToCountry2), and the country fields of their records that hold the old number get the new.
void ReDirectEvents2(CQZEvent* event);
