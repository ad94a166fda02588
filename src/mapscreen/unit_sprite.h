#pragma once

#include "engine/hash_table.h"
#include "engine/point.h"
#include "ui/drawable.h"

#include <cstdint>

class CPalette;
class CQZEvent;
class CSpriteWorld;

using UnitType = int;
using UnitAction = int;
using UnitDirection = int;

inline constexpr UnitType kUnitTypeNone = 13;
inline constexpr UnitAction kUnitActionNone = 4;
inline constexpr UnitDirection kUnitDirectionNone = 10;

// The five keys that choose a unit picture.
struct UnitSpriteDescriptor {
    UnitType type = kUnitTypeNone;
    int32_t nationality = 0;
    UnitAction action = kUnitActionNone;
    UnitDirection direction = kUnitDirectionNone;
    int level = 1;

    unsigned long GetHashValue(unsigned long buckets) const;
    bool operator==(const UnitSpriteDescriptor&) const = default;
};

// The animated map picture of a unit or a construction marker, chosen by its five keys from
// the prototypes read once from the sprite folder.
class CUnitSprite : public CDrawable {
public:
    CUnitSprite();
    ~CUnitSprite() override;
    CUnitSprite(const CUnitSprite&) = delete;
    CUnitSprite& operator=(const CUnitSprite&) = delete;

    // Deletes every prototype and the table; the next first sprite does not read them again.
    static void ShutDown();

    void SetAll(int32_t nationality, UnitType type, UnitAction action, UnitDirection direction,
                int level);
    void SetNationality(int32_t nationality);
    void SetType(UnitType type);
    void SetAction(UnitAction action);
    void SetDirection(UnitDirection direction);
    void SetLevel(int level);
    // The prototype for the current keys, or null.
    CUnitSprite* GetDesired() const;
    bool HasDesired() const { return GetDesired() != nullptr; }
    // Without a prototype the picture stays as it is.
    void SetSprite(const CUnitSprite* prototype);
    void SetPalette(CPalette* palette);

    int Draw(CQZDrawType type) override;
    CQZReturnType Update(CQZEvent* event) override;
    // At a screen point.
    bool Within(int x, int y);
    void MoveTo(int x, int y);
    CPoint GetPosition() const;
    CSpriteWorld& GetPicture() const { return *_pPicture; }
    UnitSpriteDescriptor GetKeys() const
    {
        return {_nType, _nNationality, _nAction, _nDirection, _nLevel};
    }

    // The facing of a move from one world point to another.
    static UnitDirection GetDirection(CPoint from, CPoint to);

    CSpriteWorld* _pPicture; // owned
    UnitType _nType = kUnitTypeNone;
    int32_t _nNationality = 0;
    UnitAction _nAction = kUnitActionNone;
    UnitDirection _nDirection = kUnitDirectionNone;
    int _nLevel = 1;
    CPalette* _pPalette = nullptr;

    // A prototype's keys never change once it is in the table.
    static CHashTable<UnitSpriteDescriptor, CUnitSprite, true>* _pHashTable;
    static int ReferenceCount;

    // --- the scan, open for tests ---
    // Sets the keys a sprite file's name gives.
    void SetKeysFromName(const char* name);
    // Whether a folder entry's name is one the scan reads.
    static bool IsSpriteFileName(const char* name);
    // Reads every sprite file of the folder into the table; answers how many it read.
    static int LoadSprites(const char* folder = "GFX/Map/Units");

private:
    static void Init();
    void RestartTiming();
};

inline UnitSpriteDescriptor HashKeyOf(const CUnitSprite& sprite)
{
    return sprite.GetKeys();
}
