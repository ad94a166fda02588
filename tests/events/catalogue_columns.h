/*
 * Supplies a compile-time lookup table in which an event code is itself the array index: no row
 * stores its code, so position is the only key. The numbers after the rows are plain comments that
 * the compiler never checks. Codes without a class still hold a row of nulls, as 4 and 5 do;
 * deleting row 4 would make index 6 return the data of code 7 and shift everything after it. The
 * array takes its length from its rows, 459 for codes 0 to 458, so a reader must keep the index
 * below that. Being inline constexpr, it can be included in several source files and remain one
 * object.
 */
#pragma once

// The catalogue's columns that only the tests read, one row per event code in code order:
// the record of the code's class, the class that senders build when it is not the network
// class, and the usual target in words. Transcribed from the event catalogue; the catalogue
// tests check them against the program's own table.

struct CatalogueColumns {
    // The three members share one type and the rows fill them by position, so changing their order
    // here would still compile while silently giving each string another meaning. The pointers
    // refer to string literals, which last for the whole program and are never freed. Compare the
    // text and not the pointers, since equal literals need not share an address, and test for null
    // before calling strcmp or building a std::string. A null here does not mean the whole row is
    // empty: row 279 has no record yet names BASIC_CLIENT as its target.
    const char* record;  // the record of the code's class; null when the code has no class
    // Null means there is no exception to note, either because senders build the network class or
    // because the code has no class at all, so read it together with record. It belongs to the
    // code and can't be worked out from the record: codes 159, 160 and 161 all use
    // CQZPauseEventData, but only 160 gives CQZGenericEvent here. Likewise 185 and 188 share
    // CQZAllianceEventData, and only 188 names CQZCreateAllianceEvent. The name need not resemble
    // the record either, as row 141 pairs CQZColonyEventData with CQZProvEvent. Every row that
    // sets this member also has a record.
    const char* builtAs; // the class that senders build, when it is not the network class
    // This is free wording for people, with no fixed grammar to parse: it mixes identifiers such
    // as ALLID with phrases such as "the country", and joins alternatives or stages with "or",
    // "then", a semicolon or brackets. Row 43, for example, reads "UNIT_SERVER, then the unit",
    // which gives two stages in order, while row 0 gives two alternatives. A null is independent
    // of the record, so a code can have a class and still no target, as 37 does with
    // CQZRetreatEventData. Code that prints or compares this text has to handle that null first.
    const char* target;  // the usual target, in words; null when nothing addresses it
};

// clang-format off
inline constexpr CatalogueColumns kCatalogueColumns[] = {
    {"CQZChatEventData", nullptr, "ALLID or ALLFRONTENDS"},  // 0
    {"CQZEventData", nullptr, "ALLID"},  // 1
    {"CQZSetScenarioEventData", nullptr, "ALLID"},  // 2
    {"CQZSetCountryEventData", nullptr, "ALLID"},  // 3
    {nullptr, nullptr, nullptr},  // 4
    {nullptr, nullptr, nullptr},  // 5
    {"CQZSetOptionsEventData", nullptr, "ALLID"},  // 6
    {"CQZEventData", "CQZGenericEvent", "ALLID"},  // 7
    {"CQZSendPlayerEventData", nullptr, "ALLID"},  // 8
    {"CQZRemovePlayerEventData", nullptr, "ALLID"},  // 9
    {"CQZEventData", nullptr, "ALLID; ALLFRONTENDS from the host page"},  // 10
    {"CQZBootUpEventData", nullptr, "ALLID"},  // 11
    {"CQZInputEventData", "CQZInputEvent", "input list"},  // 12
    {"CQZInputEventData", "CQZInputEvent", "input list"},  // 13
    {"CQZInputEventData", "CQZInputEvent", "input list"},  // 14
    {"CQZInputEventData", "CQZInputEvent", "input list"},  // 15
    {nullptr, nullptr, nullptr},  // 16
    {"CQZInputEventData", "CQZInputEvent", "input list"},  // 17
    {"CQZInputEventData", "CQZInputEvent", "input list"},  // 18
    {"CQZInputEventData", "CQZInputEvent", "input list"},  // 19
    {"CQZInputEventData", "CQZInputEvent", "input list"},  // 20
    {"CQZTwoCountryEventData", nullptr, "ALLID"},  // 21
    {"CQZInputEventData", "CQZInputEvent", "input list"},  // 22
    {"CQZTimerEventData", nullptr, "ALLID"},  // 23
    {"CQZTimerEventData", nullptr, "ALLID"},  // 24
    {"CQZTimerEventData", nullptr, "ALLID"},  // 25
    {"CQZEventData", nullptr, "ALLID"},  // 26
    {"CQZAnimTickEventData", "CQZAnimTickEvent", "display list (CQZAnimTickEvent::Process)"},  // 27
    {"CQZCombatEventData", nullptr, "the province"},  // 28
    {"CQZCombatEventData", nullptr, "the province"},  // 29
    {"CQZCombatUnitEventData", nullptr, "the combat"},  // 30
    {"CQZCombatUnitEventData", nullptr, "the combat"},  // 31
    {"CQZCombatUnitEventData", nullptr, "COMBAT_SERVER, then the combat"},  // 32
    {"CQZCombatEventData", nullptr, "the combat"},  // 33
    {"CQZCombatEventData", nullptr, "the combat"},  // 34
    {"CQZCombatEventData", nullptr, "the combat, then COMBAT_SERVER"},  // 35
    {"CQZRetreatEventData", nullptr, "the combat"},  // 36
    {"CQZRetreatEventData", nullptr, nullptr},  // 37
    {"CQZSiegeResultEventData", nullptr, nullptr},  // 38
    {"CQZCreateFortressUnitEventData", nullptr, nullptr},  // 39
    {"CQZFortressEventData", nullptr, "the province"},  // 40
    {"CQZLevelEventData", nullptr, nullptr},  // 41
    {"CQZUnitMoveEventData", nullptr, nullptr},  // 42
    {"CQZPatrolEventData", nullptr, "UNIT_SERVER, then the unit"},  // 43
    {"CQZUnitMoveEventData", nullptr, "the unit"},  // 44
    {"CQZUnitMoveDateEventData", nullptr, "the unit"},  // 45
    {"CQZUnitEventData", nullptr, "the unit (also seen by COMBAT_SERVER)"},  // 46
    {"CQZUnitEventData", nullptr, nullptr},  // 47
    {"CQZUnitEventData", nullptr, nullptr},  // 48
    {"CQZUnitMovePathEventData", nullptr, "the unit"},  // 49
    {"CQZUnitMoveAddDestEventData", nullptr, "UNIT_SERVER"},  // 50
    {"CQZUnitEventData", nullptr, "the unit's country"},  // 51
    {"CQZRetreatMoraleEventData", nullptr, "the unit"},  // 52
    {"CQZEventData", nullptr, "UNIT_SERVER"},  // 53
    {"CQZProvEventData", nullptr, "the unit"},  // 54
    {"CQZRenameObjectEventData", nullptr, "the country, or the division"},  // 55
    {"CQZUnitServerMoveUpdateEventData", nullptr, "UNIT_SERVER"},  // 56
    {"CQZProvEventData", nullptr, nullptr},  // 57
    {"CQZProvEventData", nullptr, nullptr},  // 58
    {"CQZUnitEventData", nullptr, nullptr},  // 59
    {"CQZUnitEventData", nullptr, "ALLSERVER"},  // 60
    {"CQZUnitEventData", nullptr, "the unit's country"},  // 61
    {"CQZIdentityEventData", nullptr, "the country"},  // 62
    {"CQZIntData", nullptr, "the unit"},  // 63
    {"CQZUnitEventData", nullptr, nullptr},  // 64
    {"CQZUnitEventData", nullptr, nullptr},  // 65
    {"CQZUnitEventData", nullptr, "the fleet"},  // 66
    {"CQZUnitEventData", nullptr, "the fleet"},  // 67
    {"CQZUnitFinishedEventData", nullptr, "the unit"},  // 68
    {"CQZUnitMergeEventData", nullptr, "ALLSERVER"},  // 69
    {"CQZEventData", nullptr, nullptr},  // 70
    {"CQZEventData", nullptr, "ALLID"},  // 71
    {"CQZEventData", nullptr, nullptr},  // 72
    {"CQZEventData", nullptr, "ALLID"},  // 73
    {"CQZEventData", nullptr, "ALLID"},  // 74
    {"CQZWinnerEventData", nullptr, "ALLID"},  // 75
    {"CQZEventData", "CQZGenericEvent", "the console (gpConsole)"},  // 76
    {"CQZEventData", nullptr, nullptr},  // 77
    {"CQZEventData", nullptr, nullptr},  // 78
    {"CQZMoneyEventData", nullptr, "the country"},  // 79
    {"CQZMoneyEventData", nullptr, "the country"},  // 80
    {"CQZTransferTroopsEventData", nullptr, "the country"},  // 81
    {"CQZTransferTroopsEventData", nullptr, "the country"},  // 82
    {"CQZTransferTroopsEventData", nullptr, "any server"},  // 83
    {"CQZTransferLeaderEventData", nullptr, "the country"},  // 84
    {"CQZProvEventData", nullptr, nullptr},  // 85
    {"CQZBuildEventData", nullptr, nullptr},  // 86
    {"CQZBuildEventData", nullptr, nullptr},  // 87
    {"CQZBuildEventData", nullptr, nullptr},  // 88
    {"CQZBuildEventData", nullptr, nullptr},  // 89
    {"CQZBuildEventData", nullptr, nullptr},  // 90
    {"CQZBoostEventData", nullptr, nullptr},  // 91
    {"CQZBoostEventData", nullptr, nullptr},  // 92
    {"CQZIntData", nullptr, "the country"},  // 93
    {nullptr, nullptr, nullptr},  // 94
    {nullptr, nullptr, nullptr},  // 95
    {"CQZBuildArmyEventData", nullptr, "the country"},  // 96
    {nullptr, nullptr, nullptr},  // 97
    {"CQZCreateArmyOnFleetEventData", nullptr, "the country"},  // 98
    {"CQZBuildFleetEventData", nullptr, "the country"},  // 99
    {"CQZDivisionEventData", nullptr, "the country"},  // 100
    {"CQZAddDivisionEventData", nullptr, "the country"},  // 101
    {"CQZKillDivisionEventData", nullptr, "the country"},  // 102
    {"CQZAddDivisionEventData", nullptr, "the country"},  // 103
    {"CQZKillDivisionEventData", nullptr, "the country"},  // 104
    {"CQZReinforceDivisionEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 105
    {"CQZProvinceProjectEventData", nullptr, "INVESTMENT_SERVER, then the province"},  // 106
    {"CQZProvEventData", nullptr, "the country"},  // 107
    {"CQZProvEventData", nullptr, "the country"},  // 108
    {"CQZBattleWonEventData", nullptr, "the winning country"},  // 109
    {"CQZBattleLostEventData", nullptr, "the losing country"},  // 110
    {"CQZBattleWonEventData", nullptr, "the country"},  // 111
    {"CQZBattleLostEventData", nullptr, "the country"},  // 112
    {"CQZProvEventData", nullptr, nullptr},  // 113
    {"CQZGameEventEventData", nullptr, "the scripted event"},  // 114
    {"CQZTaskEventData", nullptr, "the unit"},  // 115
    {"CQZUnitControlEventData", nullptr, "UNIT_SERVER, then the unit"},  // 116
    {"CQZDiplomaticEventData", nullptr, "DIPLOMACY_SERVER, then the country"},  // 117
    {"CQZDetoriateWarscoreEventData", nullptr, nullptr},  // 118
    {"CQZConstructionSpriteEventData", nullptr, "the province"},  // 119
    {"CQZChangeModifierEventData", nullptr, "the country"},  // 120
    {"CQZCountryEventData", nullptr, "LEADER_SERVER"},  // 121
    {"CQZCreateLeaderEventData", nullptr, "the country"},  // 122
    {"CQZActivateLeaderEventData", nullptr, "the country"},  // 123
    {"CQZRequestReplacementLeaderEventData", nullptr, "LEADER_SERVER"},  // 124
    {"CQZRequestLeaderEventData", nullptr, nullptr},  // 125
    {"CQZLeaderEventData", nullptr, "the country (in combat: the combat)"},  // 126
    {"CQZLeaderEventData", nullptr, "LEADER_SERVER"},  // 127
    {"CQZCreateMonarchEventData", nullptr, nullptr},  // 128
    {"CQZIntData", nullptr, nullptr},  // 129
    {"CQZIntData", nullptr, nullptr},  // 130
    {"CQZIntData", nullptr, nullptr},  // 131
    {"CQZEventData", nullptr, "the province"},  // 132
    {nullptr, nullptr, nullptr},  // 133
    {"CQZMonarchEventData", nullptr, nullptr},  // 134
    {"CQZMonarchEventData", nullptr, nullptr},  // 135
    {"CQZInvestmentEventData", nullptr, "INVESTMENT_SERVER"},  // 136
    {"CQZInvestmentEventData", nullptr, "the country"},  // 137
    {"CQZEventData", nullptr, "ALLID"},  // 138
    {"CQZEventData", nullptr, nullptr},  // 139
    {"CQZEventData", nullptr, nullptr},  // 140
    {"CQZColonyEventData", "CQZProvEvent", "INVESTMENT_SERVER, then the claiming country"},  // 141
    {nullptr, nullptr, nullptr},  // 142
    {nullptr, nullptr, nullptr},  // 143
    {"CQZGameEventEventData", nullptr, "EVENT_SERVER (delivered to the client object), then the country or the scripted event"},  // 144
    {"CQZCreateCountryEventData", nullptr, "the country"},  // 145
    {"CQZInflationEventData", nullptr, nullptr},  // 146
    {"CQZProvEventData", nullptr, nullptr},  // 147
    {"CQZProvEventData", nullptr, nullptr},  // 148
    {"CQZProvEventData", nullptr, nullptr},  // 149
    {"CQZIdentityEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 150
    {"CQZIdentityEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 151
    {"CQZIdentityEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 152
    {"CQZSetAllowedToSendDateEventData", nullptr, "the sending country"},  // 153
    {"CQZUnitEventData", nullptr, "the country"},  // 154
    {"CQZEventData", nullptr, "the country"},  // 155
    {"CQZEventData", nullptr, "the country"},  // 156
    {"CQZIntData", "CQZIntEvent", "the agent"},  // 157
    {"CQZIdentityEventData", nullptr, "the object (an agent or a unit)"},  // 158
    {"CQZPauseEventData", nullptr, "ALLID"},  // 159
    {"CQZPauseEventData", "CQZGenericEvent", "ALLID"},  // 160
    {"CQZPauseEventData", nullptr, "ALLID"},  // 161
    {"CQZLoanEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 162
    {"CQZMaintenanceEventData", nullptr, "INVESTMENT_SERVER"},  // 163
    {"CQZMaintenanceEventData", nullptr, "the country"},  // 164
    {"CQZPriceEventData", nullptr, "the country"},  // 165
    {"CQZEconomicBoomEventData", nullptr, nullptr},  // 166
    {nullptr, nullptr, nullptr},  // 167
    {"CQZMonarchNameEventData", nullptr, nullptr},  // 168
    {"CQZTickResourceEventData", nullptr, "the AI king"},  // 169
    {"CQZCreateAllianceEventData", nullptr, "the country"},  // 170
    {"CQZAllianceEventData", nullptr, "the country"},  // 171
    {"CQZAllianceEventData", nullptr, "the country"},  // 172
    {"CQZLeaveWarEventData", nullptr, "the country"},  // 173
    {"CQZRequestSplitWarEventData", nullptr, "DIPLOMACY_SERVER"},  // 174
    {"CQZSplitWarEventData", nullptr, "the country"},  // 175
    {"CQZWarEventData", nullptr, "the country"},  // 176
    {"CQZWarEventData", nullptr, "the country"},  // 177
    {"CQZHonorAllianceEventData", nullptr, "each ally"},  // 178
    {"CQZHonorAllianceEventData", nullptr, "each guarantor"},  // 179
    {"CQZWarEventData", nullptr, "the country"},  // 180
    {"CQZPeaceOfferEventData", nullptr, "the country"},  // 181
    {"CQZAnnexationEventData", nullptr, "DIPLOMACY_SERVER"},  // 182
    {"CQZAnnexationEventData", nullptr, "DIPLOMACY_SERVER"},  // 183
    {"CQZAnnexationEventData", nullptr, "DIPLOMACY_SERVER"},  // 184
    {"CQZAllianceEventData", nullptr, "DIPLOMACY_SERVER"},  // 185
    {"CQZAllianceEventData", nullptr, "DIPLOMACY_SERVER"},  // 186
    {"CQZAllianceEventData", nullptr, "DIPLOMACY_SERVER"},  // 187
    {"CQZAllianceEventData", "CQZCreateAllianceEvent", "DIPLOMACY_SERVER"},  // 188
    {"CQZAllianceEventData", nullptr, "DIPLOMACY_SERVER"},  // 189
    {"CQZAllianceEventData", nullptr, "DIPLOMACY_SERVER"},  // 190
    {"CQZAllianceEventData", nullptr, "DIPLOMACY_SERVER"},  // 191
    {"CQZPeaceOfferEventData", nullptr, "DIPLOMACY_SERVER"},  // 192
    {"CQZPeaceOfferEventData", nullptr, "DIPLOMACY_SERVER"},  // 193
    {"CQZCreatePeaceOfferEventData", nullptr, "DIPLOMACY_SERVER"},  // 194
    {"CQZWarEventData", nullptr, "DIPLOMACY_SERVER"},  // 195
    {"CQZHonorAllianceEventData", nullptr, "DIPLOMACY_SERVER"},  // 196
    {"CQZHonorAllianceEventData", nullptr, "DIPLOMACY_SERVER"},  // 197
    {"CQZHonorAllianceEventData", nullptr, "DIPLOMACY_SERVER"},  // 198
    {"CQZHonorAllianceEventData", nullptr, "DIPLOMACY_SERVER"},  // 199
    {"CQZAnnexationEventData", nullptr, "the country"},  // 200
    {"CQZAnnexationEventData", nullptr, "the country"},  // 201
    {"CQZAnnexationEventData", nullptr, "the country"},  // 202
    {"CQZAllianceEventData", nullptr, "the country"},  // 203
    {"CQZAllianceEventData", nullptr, "the country"},  // 204
    {"CQZAllianceEventData", nullptr, "the country"},  // 205
    {"CQZAllianceEventData", "CQZCreateAllianceEvent", "the country"},  // 206
    {"CQZAllianceEventData", nullptr, "the country"},  // 207
    {"CQZAllianceEventData", nullptr, "the country"},  // 208
    {"CQZAllianceEventData", nullptr, "the country"},  // 209
    {"CQZPeaceOfferEventData", nullptr, "the country"},  // 210
    {"CQZPeaceOfferEventData", nullptr, "the country"},  // 211
    {"CQZCreatePeaceOfferEventData", nullptr, "the country"},  // 212
    {"CQZWarEventData", nullptr, "the country"},  // 213
    {"CQZHonorAllianceEventData", nullptr, "the country"},  // 214
    {"CQZHonorAllianceEventData", nullptr, "the country"},  // 215
    {"CQZHonorAllianceEventData", nullptr, "the country"},  // 216
    {"CQZHonorAllianceEventData", nullptr, "the country"},  // 217
    {"CQZGiftEventData", nullptr, nullptr},  // 218
    {"CQZEventData", nullptr, "the country"},  // 219
    {"CQZIdentityEventData", nullptr, "UNIT_SERVER, then the unit"},  // 220
    {"CQZIdentityEventData", nullptr, "UNIT_SERVER, then the unit"},  // 221
    {"CQZTwoCountryEventData", nullptr, "DIPLOMACY_SERVER"},  // 222
    {"CQZTwoCountryEventData", nullptr, "DIPLOMACY_SERVER"},  // 223
    {"CQZTwoCountryEventData", nullptr, "DIPLOMACY_SERVER"},  // 224
    {"CQZTwoCountryEventData", nullptr, "DIPLOMACY_SERVER"},  // 225
    {"CQZTwoCountryEventData", nullptr, "DIPLOMACY_SERVER"},  // 226
    {"CQZFlagNameEventData", nullptr, "the country"},  // 227
    {"CQZCreditPercentageEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 228
    {"CQZTwoCountryEventData", nullptr, "DIPLOMACY_SERVER"},  // 229
    {"CQZTwoCountryEventData", nullptr, nullptr},  // 230
    {"CQZTwoCountryEventData", nullptr, "the country"},  // 231
    {"CQZTwoCountryEventData", nullptr, "the country"},  // 232
    {"CQZTwoCountryEventData", nullptr, "the country"},  // 233
    {"CQZTwoCountryEventData", nullptr, "the country"},  // 234
    {"CQZTwoCountryEventData", nullptr, "the country"},  // 235
    {"CQZTwoCountryEventData", nullptr, "the country"},  // 236
    {"CQZTwoCountryEventData", nullptr, "DIPLOMACY_SERVER"},  // 237
    {"CQZCountryEventData", nullptr, "the country"},  // 238
    {"CQZActivateLeaderEventData", nullptr, "the country"},  // 239
    {"CQZIdentityEventData", nullptr, "ALLSERVER"},  // 240
    {"CQZIdentityEventData", nullptr, "the country"},  // 241
    {"CQZProvinceIncomeData", nullptr, nullptr},  // 242
    {"CQZProvinceIncomeData", nullptr, "the province"},  // 243
    {"CQZProvinceIncomeData", nullptr, "the province"},  // 244
    {"CQZProvinceIncomeData", nullptr, nullptr},  // 245
    {"CQZProvinceIncomeData", nullptr, "the province"},  // 246
    {"CQZProvEventData", nullptr, "the province"},  // 247
    {nullptr, nullptr, nullptr},  // 248
    {"CQZEventData", "CQZGenericEvent", "the local player"},  // 249
    {"CQZEfficiencyData", nullptr, nullptr},  // 250
    {"CQZEfficiencyData", nullptr, nullptr},  // 251
    {"CQZEventData", nullptr, nullptr},  // 252
    {"CQZProvEventData", nullptr, "the country"},  // 253
    {"CQZProvEventData", nullptr, "the country"},  // 254
    {"CQZCOTData", nullptr, nullptr},  // 255
    {"CQZEventData", nullptr, nullptr},  // 256
    {"CQZEventData", nullptr, nullptr},  // 257
    {"CQZEventData", nullptr, nullptr},  // 258
    {"CQZEventData", nullptr, "the AI king"},  // 259
    {"CQZRelationEventData", nullptr, nullptr},  // 260
    {"CQZRelationEventData", nullptr, "the country"},  // 261
    {"CQZEventData", nullptr, "ALLID"},  // 262
    {"CQZBootUpEventData", nullptr, "ALLID"},  // 263
    {"CQZVictoryEventData", nullptr, "BASIC_CLIENT"},  // 264
    {"CQZWhitePeaceEventData", nullptr, "the country"},  // 265
    {"CQZQuestionData", "CQZQuestionEvent", "the local player"},  // 266
    {"CQZQuestionData", "CQZQuestionEvent", "the local player"},  // 267
    {"CQZIntData", nullptr, "ALLID"},  // 268
    {"CQZIntData", nullptr, "BASIC_CLIENT"},  // 269
    {"CQZIntData", nullptr, "BASIC_CLIENT"},  // 270
    {"CQZIntData", nullptr, "ALLID"},  // 271
    {"CQZInitPacketData", nullptr, "ALLID"},  // 272
    {"CQZPacketData", nullptr, "ALLID"},  // 273
    {"CQZIntData", nullptr, "ALLID"},  // 274
    {"CQZVpData", nullptr, "the country"},  // 275
    {"CQZIntData", nullptr, "the country"},  // 276
    {"CQZOptionsEventData", nullptr, "ALLID"},  // 277
    {"CQZUnitSizeLossesData", nullptr, nullptr},  // 278
    {nullptr, nullptr, "BASIC_CLIENT"},  // 279
    {"CQZDevelopmentEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 280
    {"CQZDeployDevelopmentEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 281
    {"CQZIdentityEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 282
    {"CQZDivisionLossesEventData", nullptr, "the division"},  // 283
    {"CQZDeployDevelopmentEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 284
    {"CQZLeaderEventData", nullptr, nullptr},  // 285
    {"CQZPopEventData", nullptr, "INVESTMENT_SERVER, then the building"},  // 286
    {"CQZPopEventData", nullptr, "INVESTMENT_SERVER, then the building"},  // 287
    {"CQZBuildingEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 288
    {"CQZBuildingEventData", nullptr, "the country"},  // 289
    {"CQZBuildingEventData", nullptr, "the country (also INVESTMENT_SERVER)"},  // 290
    {"CQZTaxEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 291
    {"CQZPopEventData", nullptr, "INVESTMENT_SERVER, then the building"},  // 292
    {"CQZIntBoolBoolData", nullptr, "INVESTMENT_SERVER, then the province"},  // 293
    {"CQZIntBoolData", nullptr, "INVESTMENT_SERVER, then the province"},  // 294
    {"CQZLoanEventData", nullptr, "the country"},  // 295
    {"CQZLoanEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 296
    {"CQZIntData", nullptr, "the country"},  // 297
    {"CQZIntData", nullptr, "the country"},  // 298
    {"CQZFloatEventData", nullptr, "the country"},  // 299
    {"CQZFloatEventData", nullptr, "the country"},  // 300
    {"CQZActivateBuildingTypeData", nullptr, "the country"},  // 301
    {"CQZEventData", nullptr, "the country"},  // 302
    {"CQZFloatEventData", nullptr, "the country"},  // 303
    {"CQZFloatEventData", nullptr, "the country"},  // 304
    {"CQZFloatEventData", nullptr, "the country"},  // 305
    {"CQZFloatEventData", nullptr, "the country"},  // 306
    {"CQZFloatEventData", nullptr, "the country"},  // 307
    {"CQZFloatEventData", nullptr, "the country"},  // 308
    {"CQZFloatEventData", nullptr, "the country"},  // 309
    {"CQZFloatEventData", nullptr, "the country"},  // 310
    {"CQZFloatEventData", nullptr, "the country"},  // 311
    {"CQZFloatEventData", nullptr, "the country"},  // 312
    {"CQZFloatEventData", nullptr, "the country"},  // 313
    {"CQZFloatEventData", nullptr, "the country"},  // 314
    {"CQZFloatEventData", nullptr, "the country"},  // 315
    {"CQZFloatEventData", nullptr, "the country"},  // 316
    {"CQZFloatEventData", nullptr, "the country"},  // 317
    {"CQZFloatEventData", nullptr, "the country"},  // 318
    {"CQZEventData", nullptr, "the country"},  // 319
    {"CQZEventData", nullptr, "the country"},  // 320
    {"CQZEventData", nullptr, "the country"},  // 321
    {"CQZEventData", nullptr, "the country"},  // 322
    {"CQZFloatEventData", nullptr, "the country"},  // 323
    {"CQZFloatEventData", nullptr, "the country"},  // 324
    {"CQZFloatEventData", nullptr, "the country"},  // 325
    {"CQZFloatEventData", nullptr, "the country"},  // 326
    {"CQZFloatEventData", nullptr, "the country"},  // 327
    {"CQZFloatEventData", nullptr, "the country"},  // 328
    {"CQZFloatEventData", nullptr, "the country"},  // 329
    {"CQZFloatEventData", nullptr, "the country"},  // 330
    {"CQZAccountEventData", nullptr, "the country"},  // 331
    {"CQZPopComplexEventData", nullptr, "the country"},  // 332
    {"CQZConvertSpecificPopEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 333
    {"CQZConvoyEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 334
    {"CQZGoodsEventData", nullptr, "the country"},  // 335
    {"CQZGoodsEventData", nullptr, "the province"},  // 336
    {"CQZGoodsEventData", nullptr, "the province"},  // 337
    {"CQZIntFloatEventData", nullptr, "the country"},  // 338
    {"CQZFloatEventData", nullptr, "the country"},  // 339
    {"CQZFloatEventData", nullptr, "the country"},  // 340
    {"CQZFloatEventData", nullptr, "the country"},  // 341
    {"CQZFloatEventData", nullptr, "the country"},  // 342
    {"CQZFloatEventData", nullptr, "the country"},  // 343
    {"CQZFloatEventData", nullptr, "the country"},  // 344
    {"CQZFloatEventData", nullptr, "the country"},  // 345
    {"CQZEventData", nullptr, nullptr},  // 346
    {"CQZPopComplexEventData", nullptr, "the country"},  // 347
    {"CQZPopComplexEventData", nullptr, "the country"},  // 348
    {"CQZPopComplexEventData", nullptr, "the country"},  // 349
    {"CQZPopComplexEventData", nullptr, "the country"},  // 350
    {"CQZIntData", nullptr, "the country"},  // 351
    {"CQZIntData", nullptr, "the country"},  // 352
    {"CQZIntData", nullptr, "the country"},  // 353
    {"CQZUnitRevoltEventData", nullptr, "the country"},  // 354
    {"CQZIntFloatEventData", nullptr, "the country"},  // 355
    {"CQZPopCategoryEventData", nullptr, "the country"},  // 356
    {"CQZPopComplexEventData", nullptr, "the country"},  // 357
    {"CQZBoolData", nullptr, "the country"},  // 358
    {"CQZBoolData", nullptr, "the country"},  // 359
    {"CQZCountryEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 360
    {"CQZCountryEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 361
    {"CQZCountryEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 362
    {"CQZCountryEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 363
    {"CQZIntData", nullptr, "the country"},  // 364
    {"CQZIntData", nullptr, "the country"},  // 365
    {"CQZIntData", nullptr, "the country"},  // 366
    {"CQZIntData", nullptr, "the country"},  // 367
    {"CQZIntData", nullptr, "the country"},  // 368
    {"CQZIntBoolData", nullptr, "the country"},  // 369
    {"CQZIntBoolData", nullptr, "the country"},  // 370
    {"CQZIntBoolData", nullptr, "the country"},  // 371
    {"CQZIntBoolData", nullptr, "the country"},  // 372
    {"CQZIntBoolData", nullptr, "the country"},  // 373
    {"CQZIntBoolData", nullptr, "the country"},  // 374
    {"CQZIntBoolData", nullptr, "the country"},  // 375
    {"CQZIntBoolData", nullptr, "the country"},  // 376
    {"CQZIntBoolData", nullptr, "the country"},  // 377
    {"CQZIntBoolData", nullptr, "the country"},  // 378
    {"CQZIntBoolData", nullptr, "the country"},  // 379
    {"CQZIntData", nullptr, "the country"},  // 380
    {"CQZIntData", nullptr, "the country"},  // 381
    {"CQZIntData", nullptr, "the country"},  // 382
    {"CQZIntData", nullptr, "the country"},  // 383
    {"CQZIntFloatEventData", nullptr, "the country"},  // 384
    {"CQZIntFloatEventData", nullptr, "the country"},  // 385
    {"CQZPopComplexEventData", nullptr, "the country"},  // 386
    {"CQZFloatEventData", nullptr, "the country"},  // 387
    {"CQZGetTechEventData", nullptr, "DIPLOMACY_SERVER, then the country"},  // 388
    {"CQZLeaderValueEventData", nullptr, "the country"},  // 389
    {"CQZLeaderValueEventData", nullptr, "the country"},  // 390
    {nullptr, nullptr, nullptr},  // 391
    {"CQZCivilWarEventData", nullptr, "the country"},  // 392
    {"CQZCivilWarSplitEventData", nullptr, "the country"},  // 393
    {"CQZTransferDivisionEventData", nullptr, "the country"},  // 394
    {"CQZEventData", nullptr, "the country"},  // 395
    {"CQZEventData", nullptr, "the country"},  // 396
    {"CQZEventData", nullptr, "the country"},  // 397
    {"CQZIntData", nullptr, "the country"},  // 398
    {"CQZIntBoolData", nullptr, "the country"},  // 399
    {"CQZIntFloatEventData", nullptr, "the country"},  // 400
    {"CQZIntFloatEventData", nullptr, "the country"},  // 401
    {"CQZBoolData", nullptr, "the country"},  // 402
    {"CQZBoolData", nullptr, "the country"},  // 403
    {"CQZCountryIDEventData", nullptr, "the country"},  // 404
    {"CQZIntData", nullptr, "the country"},  // 405
    {"CQZIndustryEventData", nullptr, "the country"},  // 406
    {"CQZInfrastructureEventData", nullptr, "the country"},  // 407
    {"CQZFortEventData", nullptr, "the country"},  // 408
    {"CQZFortEventData", nullptr, "the country"},  // 409
    {"CQZProvinceKeypointsData", nullptr, "the country"},  // 410
    {"CQZResourceData", nullptr, "the country"},  // 411
    {"CQZResourceData", nullptr, "the country"},  // 412
    {"CQZResourceData", nullptr, "the country"},  // 413
    {"CQZCountryIDEventData", nullptr, "the country"},  // 414
    {"CQZCountryIDEventData", nullptr, "the country"},  // 415
    {"CQZIntData", nullptr, "INVESTMENT_SERVER, then the country"},  // 416
    {"CQZUpdateDivisionData", nullptr, "the country"},  // 417
    {"CQZUpdateDivisionData", nullptr, "the country"},  // 418
    {"CQZNewModelData", nullptr, "the country"},  // 419
    {"CQZActivateDivisionTypeData", nullptr, "the country"},  // 420
    {"CQZResearchModifierData", nullptr, "the country"},  // 421
    {"CQZResearchModifierData", nullptr, "the country"},  // 422
    {"CQZResearchModifierData", nullptr, "the country"},  // 423
    {"CQZResearchModifierData", nullptr, "the country"},  // 424
    {"CQZProductionModifierData", nullptr, "the country"},  // 425
    {"CQZDeactivateTechData", nullptr, "the country"},  // 426
    {"CQZIdentityEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 427
    {"CQZTradeDealEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 428
    {"CQZPriceEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 429
    {"CQZProjectEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 430
    {"CQZStartProjectEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 431
    {"CQZIdentityEventData", nullptr, "the country"},  // 432
    {"CQZPortTakeoverEventData", nullptr, "the country"},  // 433
    {"CQZIntData", nullptr, nullptr},  // 434
    {"CQZCountryEventData", nullptr, "the country"},  // 435
    {"CQZCountryEventData", nullptr, "the country"},  // 436
    {"CQZCountryEventData", nullptr, "the country"},  // 437
    {"CQZCountryEventData", nullptr, "the country"},  // 438
    {"CQZFlagEventData", nullptr, "ALLID"},  // 439
    {"CQZFlagEventData", nullptr, "ALLID"},  // 440
    {nullptr, nullptr, nullptr},  // 441
    {"CQZIntData", nullptr, "the country"},  // 442
    {"CQZBoolData", nullptr, "the country"},  // 443
    {"CQZBoolData", nullptr, "the country"},  // 444
    {"CQZBoolData", nullptr, "the country"},  // 445
    {"CQZEventData", nullptr, "the country"},  // 446
    {"CQZFloatEventData", nullptr, "the country"},  // 447
    {"CQZFloatEventData", nullptr, "the country"},  // 448
    {"CQZFloatEventData", nullptr, "the country"},  // 449
    {"CQZPopIdeologyEventData", nullptr, "the country"},  // 450
    {"CQZFloatEventData", nullptr, "the country"},  // 451
    {"CQZCountryEventData", nullptr, "the country"},  // 452
    {"CQZEventData", nullptr, "the country"},  // 453
    {"CQZIntFloatEventData", nullptr, "the country"},  // 454
    {"CQZFloatEventData", nullptr, "the country"},  // 455
    {"CQZSplitPopEventData", nullptr, "INVESTMENT_SERVER, then the country"},  // 456
    {"CQZChangePopIncomeEventData", nullptr, "ALLID"},  // 457
    {"CQZIncreaseMinimumColonizationLifeRatingData", nullptr, "the country"},  // 458
};
// clang-format on
