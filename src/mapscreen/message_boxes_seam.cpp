/*
 * Records message boxes instead of showing them. A box lists itself and copies its type's banner
 * when constructed, and InitBox notes the text it holds at that moment, so InsertText has to come
 * first.
 */
#include "mapscreen/message_boxes_seam.h"

#include "engine/reset.h"
#include "engine/seam_recorder.h"

namespace {

const CResetRegistration kReset(ResetStage::kObjects, "game message boxes", [] {
    // The destructor leaves the list alone, so it can be walked while deleting; clearing it then
    // drops the dangling pointers.
    for (CGameMessageBoxSeam* box : CGameMessageBoxSeam::Made())
        delete box;
    CGameMessageBoxSeam::Made().clear();
});

} // namespace

std::vector<CGameMessageBoxSeam*>& CGameMessageBoxSeam::Made()
{
    static std::vector<CGameMessageBoxSeam*> boxes;
    return boxes;
}

CGameMessageBoxSeam::CGameMessageBoxSeam(const char* kind, CQZCountryID country, MessageType type)
    : _szKind(kind), _nCountry(country), _nType(type)
{
    if (type >= 0 && type < kMessageTypes)
        _szBanner = CMessageHandler::_MessType[type].banner;
    Made().push_back(this);
}

void CGameMessageBoxSeam::InitBox(const char* button1)
{
    SeamNote("box " + _szKind + " " + std::to_string(_nType) + " " + _szBanner + "|" + _szText +
             "|" + button1);
}

void CGameMessageBoxSeam::InitBox(const char* button1, const char* button2, int target)
{
    SeamNote("box " + _szKind + " " + std::to_string(_nType) + " " + _szBanner + "|" + _szText +
             "|" + button1 + "|" + button2 + "|" + std::to_string(target));
}
