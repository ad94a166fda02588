#include "engine/server.h"

CQZServer* gpServer = nullptr;
