#include "ui/interface_seam.h"

CInterface* gpInterface = nullptr;
