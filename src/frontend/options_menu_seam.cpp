/*
 * Defines the pointer to the open menu, which starts null.
 */
#include "frontend/options_menu_seam.h"

COptMain* gpOptions = nullptr;
