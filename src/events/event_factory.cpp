#include "events/event_factory.h"

#include "events/event_catalogue.h"
#include "events/event_classes_country.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_classes_province.h"
#include "events/event_classes_variable.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/timer_event.h"
#include "events/victory_event.h"
#include "platform/win32/critical_section.h"

#include <cstdio>

Windows::CRITICAL_SECTION _NetLogMutex{};

namespace {

// The class that the catalogue gives for the code, built from the received copy; null for a
// code that has none.
CQZEvent* BuildNetworkClass(int32_t code, CQZNetEvent* received)
{
    switch (code) {
    case 0:
        return new CQZChatEvent(received);
    case 1:
    case 10:
    case 26:
    case 53:
    case 70:
    case 71:
    case 72:
    case 73:
    case 74:
    case 77:
    case 78:
    case 132:
    case 138:
    case 139:
    case 140:
    case 155:
    case 156:
    case 219:
    case 252:
    case 256:
    case 257:
    case 258:
    case 259:
    case 262:
    case 302:
    case 319:
    case 320:
    case 321:
    case 322:
    case 346:
    case 395:
    case 396:
    case 397:
    case 446:
    case 453:
        return new CQZGenericEvent(received);
    case 2:
        return new CQZSetScenarioEvent(received);
    case 3:
        return new CQZSetCountryEvent(received);
    case 6:
        return new CQZSetOptionsEvent(received);
    case 8:
        return new CQZSendPlayerEvent(received);
    case 9:
        return new CQZRemovePlayerEvent(received);
    case 11:
    case 263:
        return new CQZBootUpEvent(received);
    case 21:
    case 222:
    case 223:
    case 224:
    case 225:
    case 226:
    case 229:
    case 230:
    case 231:
    case 232:
    case 233:
    case 234:
    case 235:
    case 236:
    case 237:
        return new CQZTwoCountryEvent(received);
    case 23:
    case 24:
    case 25:
        return new CQZTimerEvent(received);
    case 28:
    case 29:
    case 33:
    case 34:
    case 35:
        return new CQZCombatEvent(received);
    case 30:
    case 31:
    case 32:
        return new CQZCombatUnitEvent(received);
    case 36:
    case 37:
        return new CQZRetreatEvent(received);
    case 38:
        return new CQZSiegeResultEvent(received);
    case 39:
        return new CQZCreateFortressUnitEvent(received);
    case 40:
        return new CQZFortressEvent(received);
    case 41:
        return new CQZLevelEvent(received);
    case 42:
    case 44:
        return new CQZUnitMoveEvent(received);
    case 43:
        return new CQZPatrolEvent(received);
    case 45:
        return new CQZUnitMoveDateEvent(received);
    case 46:
    case 47:
    case 48:
    case 51:
    case 59:
    case 60:
    case 61:
    case 64:
    case 65:
    case 66:
    case 67:
    case 154:
        return new CQZUnitEvent(received);
    case 49:
        return new CQZUnitMovePathEvent(received);
    case 50:
        return new CQZUnitMoveAddDestEvent(received);
    case 52:
        return new CQZRetreatMoraleEvent(received);
    case 54:
    case 57:
    case 58:
    case 85:
    case 107:
    case 108:
    case 113:
    case 147:
    case 148:
    case 149:
    case 247:
    case 253:
    case 254:
        return new CQZProvEvent(received);
    case 55:
        return new CQZRenameObjectEvent(received);
    case 56:
        return new CQZUnitServerMoveUpdateEvent(received);
    case 62:
    case 150:
    case 151:
    case 152:
    case 158:
    case 220:
    case 221:
    case 240:
    case 241:
    case 282:
    case 427:
    case 432:
        return new CQZIdentityEvent(received);
    case 63:
    case 93:
    case 129:
    case 130:
    case 131:
    case 268:
    case 269:
    case 270:
    case 271:
    case 274:
    case 276:
    case 297:
    case 298:
    case 351:
    case 352:
    case 353:
    case 364:
    case 365:
    case 366:
    case 367:
    case 368:
    case 380:
    case 381:
    case 382:
    case 383:
    case 398:
    case 405:
    case 416:
    case 434:
    case 442:
        return new CQZIntEvent(received);
    case 68:
        return new CQZUnitFinishedEvent(received);
    case 69:
        return new CQZUnitMergeEvent(received);
    case 75:
        return new CQZWinnerEvent(received);
    case 79:
    case 80:
        return new CQZMoneyEvent(received);
    case 81:
    case 82:
    case 83:
        return new CQZTransferTroopsEvent(received);
    case 84:
        return new CQZTransferLeaderEvent(received);
    case 86:
    case 87:
    case 88:
    case 89:
    case 90:
        return new CQZBuildEvent(received);
    case 91:
    case 92:
        return new CQZBoostEvent(received);
    case 96:
        return new CQZBuildArmyEvent(received);
    case 98:
        return new CQZCreateArmyOnFleetEvent(received);
    case 99:
        return new CQZBuildFleetEvent(received);
    case 100:
        return new CQZDivisionEvent(received);
    case 101:
    case 103:
        return new CQZAddDivisionEvent(received);
    case 102:
        return new CQZKillDivisionEvent(received);
    case 104:
        return new CQZUpgradeDivisionEvent(received);
    case 105:
        return new CQZReinforceDivisionEvent(received);
    case 106:
        return new CQZProvinceProjectEvent(received);
    case 109:
    case 111:
        return new CQZBattleWonEvent(received);
    case 110:
    case 112:
        return new CQZBattleLostEvent(received);
    case 114:
    case 144:
        return new CQZGameEventEvent(received);
    case 115:
        return new CQZTaskEvent(received);
    case 116:
        return new CQZUnitControlEvent(received);
    case 117:
        return new CQZDiplomaticEvent(received);
    case 118:
        return new CQZDetoriateWarscoreEvent(received);
    case 119:
        return new CQZConstructionSpriteEvent(received);
    case 120:
        return new CQZChangeModifierEvent(received);
    case 121:
    case 238:
    case 360:
    case 361:
    case 362:
    case 363:
    case 435:
    case 436:
    case 437:
    case 438:
    case 452:
        return new CQZCountryEvent(received);
    case 122:
        return new CQZCreateLeaderEvent(received);
    case 123:
    case 239:
        return new CQZActivateLeaderEvent(received);
    case 124:
        return new CQZRequestReplacementLeaderEvent(received);
    case 125:
        return new CQZRequestLeaderEvent(received);
    case 126:
    case 127:
    case 285:
        return new CQZLeaderEvent(received);
    case 128:
        return new CQZCreateMonarchEvent(received);
    case 134:
    case 135:
        return new CQZMonarchEvent(received);
    case 136:
    case 137:
        return new CQZInvestmentEvent(received);
    case 145:
        return new CQZCreateCountryEvent(received);
    case 146:
        return new CQZInflationEvent(received);
    case 153:
        return new CQZSetAllowedToSendDateEvent(received);
    case 159:
    case 160:
    case 161:
        return new CQZPauseEvent(received);
    case 162:
    case 295:
    case 296:
        return new CQZLoanEvent(received);
    case 163:
    case 164:
        return new CQZMaintenanceEvent(received);
    case 165:
    case 429:
        return new CQZPriceEvent(received);
    case 166:
        return new CQZEconomicBoomEvent(received);
    case 168:
        return new CQZMonarchNameEvent(received);
    case 169:
        return new CQZTickResourceEvent(received);
    case 170:
        return new CQZCreateAllianceEvent(received);
    case 171:
    case 172:
    case 185:
    case 186:
    case 187:
    case 188:
    case 189:
    case 190:
    case 191:
    case 203:
    case 204:
    case 205:
    case 206:
    case 207:
    case 208:
    case 209:
        return new CQZAllianceEvent(received);
    case 173:
        return new CQZLeaveWarEvent(received);
    case 174:
        return new CQZRequestSplitWarEvent(received);
    case 175:
        return new CQZSplitWarEvent(received);
    case 176:
    case 177:
    case 180:
    case 195:
    case 213:
        return new CQZWarEvent(received);
    case 178:
    case 179:
    case 196:
    case 197:
    case 198:
    case 199:
    case 214:
    case 215:
    case 216:
    case 217:
        return new CQZHonorAllianceEvent(received);
    case 181:
    case 192:
    case 193:
    case 210:
    case 211:
        return new CQZPeaceOfferEvent(received);
    case 182:
    case 183:
    case 184:
    case 200:
    case 201:
    case 202:
        return new CQZAnnexationEvent(received);
    case 194:
    case 212:
        return new CQZCreatePeaceOfferEvent(received);
    case 218:
        return new CQZGiftEvent(received);
    case 227:
        return new CQZFlagNameEvent(received);
    case 228:
        return new CQZCreditPercentageEvent(received);
    case 242:
    case 243:
    case 244:
    case 245:
    case 246:
        return new CQZProvinceIncomeEvent(received);
    case 250:
    case 251:
        return new CQZEfficiencyEvent(received);
    case 255:
        return new CQZCOTEvent(received);
    case 260:
    case 261:
        return new CQZRelationEvent(received);
    case 264:
        return new CQZVictoryEvent(received);
    case 265:
        return new CQZWhitePeaceEvent(received);
    case 272:
        return new CQZInitPacketEvent(received);
    case 273:
        return new CQZPacketEvent(received);
    case 275:
        return new CQZVpEvent(received);
    case 277:
        return new CQZOptionsEvent(received);
    case 278:
        return new CQZUnitSizeLossesEvent(received);
    case 280:
        return new CQZDevelopmentEvent(received);
    case 281:
    case 284:
        return new CQZDeployDevelopmentEvent(received);
    case 283:
        return new CQZDivisionLossesEvent(received);
    case 286:
    case 287:
    case 292:
        return new CQZPopEvent(received);
    case 288:
    case 289:
    case 290:
        return new CQZBuildingEvent(received);
    case 291:
        return new CQZTaxEvent(received);
    case 293:
        return new CQZIntBoolBoolEvent(received);
    case 294:
    case 369:
    case 370:
    case 371:
    case 372:
    case 373:
    case 374:
    case 375:
    case 376:
    case 377:
    case 378:
    case 379:
    case 399:
        return new CQZIntBoolEvent(received);
    case 299:
    case 300:
    case 303:
    case 304:
    case 305:
    case 306:
    case 307:
    case 308:
    case 309:
    case 310:
    case 311:
    case 312:
    case 313:
    case 314:
    case 315:
    case 316:
    case 317:
    case 318:
    case 323:
    case 324:
    case 325:
    case 326:
    case 327:
    case 328:
    case 329:
    case 330:
    case 339:
    case 340:
    case 341:
    case 342:
    case 343:
    case 344:
    case 345:
    case 387:
    case 447:
    case 448:
    case 449:
    case 451:
    case 455:
        return new CQZFloatEvent(received);
    case 301:
        return new CQZActivateBuildingTypeEvent(received);
    case 331:
        return new CQZAccountEvent(received);
    case 332:
    case 347:
    case 348:
    case 349:
    case 350:
    case 357:
    case 386:
        return new CQZPopComplexEvent(received);
    case 333:
        return new CQZConvertSpecificPopEvent(received);
    case 334:
        return new CQZConvoyEvent(received);
    case 335:
    case 336:
    case 337:
        return new CQZGoodsEvent(received);
    case 338:
    case 355:
    case 384:
    case 385:
    case 400:
    case 401:
    case 454:
        return new CQZIntFloatEvent(received);
    case 354:
        return new CQZUnitRevoltEvent(received);
    case 356:
        return new CQZPopCategoryEvent(received);
    case 358:
    case 359:
    case 402:
    case 403:
    case 443:
    case 444:
    case 445:
        return new CQZBoolEvent(received);
    case 388:
        return new CQZGetTechEvent(received);
    case 389:
        return new CQZSetLeaderSkillEvent(received);
    case 390:
        return new CQZSetLeaderLoyaltyEvent(received);
    case 392:
        return new CQZCivilWarEvent(received);
    case 393:
        return new CQZCivilWarSplitEvent(received);
    case 394:
        return new CQZTransferDivisionEvent(received);
    case 404:
        return new CQZStealTechEvent(received);
    case 406:
        return new CQZIndustryEvent(received);
    case 407:
        return new CQZInfrastructureEvent(received);
    case 408:
        return new CQZCoastalFortEvent(received);
    case 409:
        return new CQZLandFortEvent(received);
    case 410:
        return new CQZProvinceKeypointsEvent(received);
    case 411:
    case 412:
    case 413:
        return new CQZResourceEvent(received);
    case 414:
        return new CQZPeaceEvent(received);
    case 415:
        return new CQZAccessEvent(received);
    case 417:
    case 418:
        return new CQZUpdateDivisionEvent(received);
    case 419:
        return new CQZNewModelEvent(received);
    case 420:
        return new CQZActivateDivisionTypeEvent(received);
    case 421:
    case 422:
    case 423:
    case 424:
        return new CQZResearchModifierEvent(received);
    case 425:
        return new CQZProductionModifierEvent(received);
    case 426:
        return new CQZDeactivateTechEvent(received);
    case 428:
        return new CQZTradeDealEvent(received);
    case 430:
        return new CQZProjectEvent(received);
    case 431:
        return new CQZStartProjectEvent(received);
    case 433:
        return new CQZPortTakeoverEvent(received);
    case 439:
    case 440:
        return new CQZFlagEvent(received);
    case 450:
        return new CQZPopIdeologyEvent(received);
    case 456:
        return new CQZSplitPopEvent(received);
    case 457:
        return new CQZChangePopIncomeEvent(received);
    case 458:
        return new CQZIncreaseMinimumColonizationLifeRatingEvent(received);
    case 141:
        // The claim goes to the investment server; its execution, to the claiming country,
        // carries one province number where the claim has its first field.
        if (received->GetTarget().type == INVESTMENT_SERVER.type)
            return new CQZColonyEvent(received);
        return new CQZProvEvent(received);
    default:
        return nullptr;
    }
}

}  // namespace

CQZEvent* HandleNetEvents(CQZNetEvent* received)
{
    if (received == nullptr)
        return nullptr;
    Windows::EnterCriticalSection(&_NetLogMutex);
    const int32_t code = received->GetType();
    CQZEvent* event = BuildNetworkClass(code, received);
    Windows::LeaveCriticalSection(&_NetLogMutex);
    if (event == nullptr) {
        // A peer must not be able to stop this machine: the event is dropped.
        std::fprintf(stderr,
                     "Bad event type received in CDirectPlay::HandleNetEvents(): event %d has "
                     "no network support, dropped\n",
                     code);
    }
    return event;
}
