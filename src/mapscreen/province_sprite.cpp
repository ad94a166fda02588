/*
 * Decides when a province's unit picture may be drawn, and runs the short fade of the pictures
 * left behind. The classes filter in turn, fading sprite first, then province sprite, and pass on
 * to CUnitSprite what they let through. Each fading sprite enters a shared registry under its own
 * serial when it is built and leaves it in its destructor, so that the object reset can delete
 * those still there.
 */
#include "mapscreen/province_sprite.h"

#include "engine/game.h"
#include "engine/reset.h"
#include "events/anim_tick_event.h"
#include "events/event_type.h"
#include "mapscreen/game_map.h"
#include "mapscreen/map_base.h"
#include "ui/display_list.h"
#include "world/province.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

// The fading sprites alive, by the order they were made.
std::map<uint64_t, CFadingProvinceSprite*>& Fading()
{
    // Never freed, so that a sprite deleted late still finds it.
    static auto* fading = new std::map<uint64_t, CFadingProvinceSprite*>;
    return *fading;
}
uint64_t gFadingSerials = 0;

const CResetRegistration kResetFading(ResetStage::kObjects, "fading unit pictures",
                                      [] { CFadingProvinceSprite::DeleteAll(); });

bool Viewable(int number)
{
    const CProvince* province = CProvince::GetProvince(number);
    return province != nullptr && province->_bViewable;
}

} // namespace

CQZReturnType CProvinceSprite::Update(CQZEvent* event)
{
    if (CQZGame::InFrontEnd())
        return kRemoveMe;
    return CUnitSprite::Update(event);
}

int CProvinceSprite::Draw(CQZDrawType type)
{
    _pPicture->_nPaletteVariant = Viewable(_nProvince) ? 0 : 1;
    if (!CGameMap::IsProvinceShown(_nProvince))
        return 0;
    if ((CGameMapBase::MapMode.flags & CQZMapMode::kShowUnits) == 0 && !IsStraits())
        return 0;
    return CUnitSprite::Draw(type);
}

CFadingProvinceSprite::CFadingProvinceSprite(int province, int duration)
    : CProvinceSprite(province), _nDuration(duration), _nSerial(++gFadingSerials)
{
    Fading()[_nSerial] = this;
}

CFadingProvinceSprite::~CFadingProvinceSprite()
{
    Fading().erase(_nSerial);
}

void CFadingProvinceSprite::DeleteAll()
{
    // The destructor erases the sprite's entry, so the first entry is looked up afresh each time;
    // an iterator kept across the delete would be invalid. The sprite leaves the display list
    // before it is freed, or the list would keep a dangling pointer.
    while (!Fading().empty()) {
        CFadingProvinceSprite* sprite = Fading().begin()->second;
        if (gpDisplayList != nullptr)
            gpDisplayList->RemoveThis(sprite);
        delete sprite;
    }
}

CQZReturnType CFadingProvinceSprite::Update(CQZEvent* event)
{
    if (event != nullptr && event->GetType() == CQZEVT_TICK_ANIMATIONS) {
        _nElapsed += static_cast<CQZAnimTickEvent*>(event)->GetTicks();
        // Opacity falls from 32 to 0: with a duration of 40, 10 elapsed ticks give 32 - 8 = 24.
        // The clamp absorbs a tick that overshoots the end.
        const int level = _nDuration > 0 ? 32 - static_cast<int>(_nElapsed * 32.0 / _nDuration) : 0;
        _pPicture->_nOpacity = std::clamp(level, 0, 32);
        if (_nElapsed >= _nDuration)
            return kRemoveMe;
    }
    return CProvinceSprite::Update(event);
}

int CFadingProvinceSprite::Draw(CQZDrawType type)
{
    if (!Viewable(_nProvince))
        return 0;
    return CProvinceSprite::Draw(type);
}
