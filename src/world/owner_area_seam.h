#pragma once

class CProvince;
class CQZOwnerArea;

// The owner area a province lies in. (Stand-in until the owner areas land: no province has
// one yet.)
inline const CQZOwnerArea* OwnerAreaOf(const CProvince*)
{
    return nullptr;
}
