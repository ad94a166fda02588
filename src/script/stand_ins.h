#pragma once

#include "country/country_db.h"
#include "engine/list.h"
#include "engine/object_id.h"
#include "engine/point.h"
#include "script/raw_block.h"

#include <memory>
#include <string>
#include <vector>

// What the reader and the writer of saved games ask of owners that are not built yet. Each
// member stands in for one owner; the real owners replace them one by one. (Stand-ins for the
// world state, scenario header, year-end report, interface and map view, the game session's flags and its loading bar.)
namespace standin {

struct CWorld {
    CWorld() = default;
    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;

    // Year-end report pages 17 (land), 18 (naval) and 26 (history), kept as read while no
    // book has installed its hook (an unattended game).
    CRawBlock eyrLand, eyrNaval, eyrHistory;
    // Interface: the remembered mouse position, the map focus, colour coding and zoom.
    CPoint mouse;
    CPoint mapFocus;
    int colorCoding = 0;
    int zoomLevel = 0;

    // Back to a world with nothing read.
    void Clear();
};

CWorld& World();

// Whether an identity can name a live unit: until the dynamic registry holds the game's units,
// every identity of a kind minted during play does.
bool IsLiveObject(const CQZID& id);

} // namespace standin
