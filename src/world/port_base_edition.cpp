// The base edition's harbours have no level: a saved or finished naval base changes nothing.

#include "world/port.h"

CQZPort::CQZPort() = default;

CQZPort* CQZPort::ForTable(int)
{
    return new CQZPort();
}

void CQZPort::SetLevel(int) {}
