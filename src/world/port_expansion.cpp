// The expansion's harbours are naval bases with a level.

#include "world/port.h"

CQZPort::CQZPort(int level) : _nLevel(level) {}

CQZPort* CQZPort::ForTable(int level)
{
    return new CQZPort(level);
}

void CQZPort::SetLevel(int level)
{
    _nLevel = level;
}
