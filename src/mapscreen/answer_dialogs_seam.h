#pragma once

#include "engine/object_id.h"
#include "mapscreen/player.h"

// Stand-in for the answer to a peace offer until the answer dialogs land: it waits in the
// player's popup column with the offer and the offerer, and answers through the player's
// acceptance or refusal of that offer.
class CQZAnswerOfferPeaceWindow : public CPopupDialog {
public:
    CQZAnswerOfferPeaceWindow(CQZPlayer* player, const DynamicID& offer, CQZCountryID offerer);
    ~CQZAnswerOfferPeaceWindow() override;
    CQZAnswerOfferPeaceWindow(const CQZAnswerOfferPeaceWindow&) = delete;
    CQZAnswerOfferPeaceWindow& operator=(const CQZAnswerOfferPeaceWindow&) = delete;

    // A proposal that no longer stands declines itself at the next event and goes.
    CQZReturnType Update(CQZEvent* event) override;
    // The offer exists, its offerer exists and the player is still at war with the offerer.
    bool IsValid() const;
    void OnOk();
    void OnCancel();

    CQZPlayer* _pPlayer;
    DynamicID _Offer;
    CQZCountryID _nOfferer;
};
