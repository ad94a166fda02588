/*
 * Defines the mutable globals for session and discovery settings, with their start values.
 */
#include "platform/dplay/dplay_settings.h"

uint16_t gServerPort = 25712;
uint16_t gEnumerationTargetPort = 25713;
uint16_t gEnumerationPort = 25711;
char gEnumerationTarget[64] = "255.255.255.255";
uint32_t gHostAnswerTimeoutMs = 10000;
char gGameName[kGameNameSize] = "DEFAULT_GAMENAME";
