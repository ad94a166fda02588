#pragma once

#include "world/game_tables_seam.h"

class CProvince;

// The owner area a province lies in. (Stand-in until the owner areas land: no province has
// one yet.)
inline const CQZOwnerArea* OwnerAreaOf(const CProvince*)
{
    return nullptr;
}

// A land area of one controller: how many provinces it holds and its best port (0 none).
// (Stand-in until the owner areas land: tests fill them.)
class CQZLandArea : public CQZOwnerArea {
public:
    int GetNumberOfProvinces() const { return _nProvinces; }
    int GetBestPort() const { return _nBestPort; }

    int _nProvinces = 0;
    int _nBestPort = 0;
};
