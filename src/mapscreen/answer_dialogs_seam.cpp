/*
 * Keeps a peace offer open while it can still be answered and passes the player's choice on,
 * looking up the offer by id and the offerer by number each time instead of holding pointers to
 * them.
 */
#include "mapscreen/answer_dialogs_seam.h"

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "military/war.h"

namespace {

CQZCountry* Live(CQZCountryID number)
{
    // Numbers outside the table and empty slots both give null.
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

} // namespace

CQZAnswerOfferPeaceWindow::CQZAnswerOfferPeaceWindow(CQZPlayer* player, const DynamicID& offer,
                                                     CQZCountryID offerer)
    : CPopupDialog(player, 240, 77), _Offer(offer), _nOfferer(offerer)
{
    // The icon shows the offerer's flag; the box's texts and shield come with the real dialog.
    _nCountry = offerer;
}

bool CQZAnswerOfferPeaceWindow::IsValid()
{
    return dynamic_cast<CQZPeaceOffer*>(CQZDynamicObject::GetObjectFromID(_Offer)) != nullptr &&
           Live(_nOfferer) != nullptr && _pPlayer->GetRelation(_nOfferer)._bAtWar;
}

void CQZAnswerOfferPeaceWindow::OnOk()
{
    // The offerer may have gone since the box was opened.
    if (Live(_nOfferer) != nullptr)
        _pPlayer->AcceptPeace(_nOfferer, _Offer);
}

void CQZAnswerOfferPeaceWindow::OnCancel()
{
    if (Live(_nOfferer) != nullptr)
        _pPlayer->DeclinePeace(_nOfferer, _Offer);
}
