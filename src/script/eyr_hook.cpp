/*
 * The one shared hook; it starts without functions, so not installed.
 */
#include "script/eyr_hook.h"

CEYRHook gEYRHook;
