#pragma once

#include "engine/object_id.h"
#include "mapscreen/player.h"
#include "mapscreen/popup_dialog.h"

// Stand-in for the answer to a peace offer until the answer dialogs land: it waits in the
// player's popup column with the offer and the offerer, and answers through the player's
// acceptance or refusal of that offer.
class CQZAnswerOfferPeaceWindow : public CPopupDialog {
public:
    CQZAnswerOfferPeaceWindow(CQZPlayer* player, const DynamicID& offer, CQZCountryID offerer);

    // The offer exists, its offerer exists and the player is still at war with the offerer.
    bool IsValid() override;
    void OnOk() override;
    void OnCancel() override;
    const char* GetRollover() override { return ""; }

    DynamicID _Offer;
    CQZCountryID _nOfferer;
};
