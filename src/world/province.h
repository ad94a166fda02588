#pragma once

#include "engine/identity.h"
#include "engine/list.h"

#include <cstdint>

class CPop;

// The province numbers: 0 none, 1 to 2863 real provinces.
inline constexpr int kProvinceCount = 2864;

// One province. Stand-in until the provinces land: the identity part, the records by number,
// the owner and controller, and the lists that the world state fills.
class CProvince : public CIdentity {
public:
    // The 2864 provinces and the four records of the map's drawing.
    static constexpr int kRecords = 2868;

    // The record of a province number (0 to 2867, unchecked); null while the records are not
    // made.
    static CProvince* GetProvince(int number);

    int32_t GetOwner() const { return _nOwner; }
    int32_t GetController() const { return _nController; }
    bool IsLand() const { return _bLand; }
    void SetOwner(int32_t country) { _nOwner = country; }
    void InitController(int32_t country) { _nController = country; }
    // Takes the pop; the pops are freed by Cleanup.
    void AddPop(CPop* pop);
    // Releases what the province holds at the end of a game.
    virtual void Cleanup();

    int32_t _nOwner = 0;
    int32_t _nController = 0;
    bool _bLand = true;
    // Countries that may arise here by revolt.
    CList<int32_t> _RevoltCountries;
    CList<CPop*> _Pops;

    // The records, made by the map's initialisation; null before.
    static CProvince* _pRecords;
    // A counter of the provinces, kept in the scenario header.
    static int32_t _rgo_index;
};
