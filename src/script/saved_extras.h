#pragma once

#include "country/country_db.h"
#include "engine/list.h"
#include "engine/object_id.h"
#include "engine/point.h"
#include "script/raw_block.h"

#include <memory>
#include <string>
#include <vector>

// What a saved game carries for owners outside the model (the year-end report's pages of an
// unattended game, the interface's view), kept by the reader for the writer.
namespace saved {

struct CExtras {
    CExtras() = default;
    CExtras(const CExtras&) = delete;
    CExtras& operator=(const CExtras&) = delete;

    // Year-end report pages 17 (land), 18 (naval) and 26 (history), kept as read while no
    // book has installed its hook (an unattended game).
    CRawBlock eyrLand, eyrNaval, eyrHistory;
    // Interface: the remembered mouse position, the map focus, colour coding and zoom.
    CPoint mouse;
    CPoint mapFocus;
    int colorCoding = 0;
    int zoomLevel = 0;

    // Back to nothing read.
    void Clear();
};

CExtras& Extras();

// Whether an identity is of a kind minted during play, the only kind a unit group holds.
bool IsLiveObject(const CQZID& id);

} // namespace saved
