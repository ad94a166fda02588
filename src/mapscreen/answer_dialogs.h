#pragma once

#include "engine/object_id.h"
#include "events/records_diplomacy.h"
#include "mapscreen/player.h"
#include "mapscreen/popup_dialog.h"

// The answers to other countries' proposals: each dialog fixes its texts, what Accept and
// Decline send, while the proposal stands and the icon's tooltip.

// The tooltips of every dialog are written into one buffer of this size.
inline constexpr size_t kAnswerRolloverSize = 1024;

class CQZAnswerOfferAnnexationWindow : public CPopupDialog {
public:
    CQZAnswerOfferAnnexationWindow(CQZPlayer* player, CQZCountryID country);
    bool IsValid() override;
    void OnOk() override;
    void OnCancel() override;
    const char* GetRollover() override;

    CQZCountryID _nProposer;
};

class CQZAnswerOfferMilitaryAccessWindow : public CPopupDialog {
public:
    CQZAnswerOfferMilitaryAccessWindow(CQZPlayer* player, CQZCountryID country);
    bool IsValid() override;
    void OnOk() override;
    void OnCancel() override;
    const char* GetRollover() override;

    CQZCountryID _nProposer;
};

class CQZAnswerOfferNavalAccessWindow : public CPopupDialog {
public:
    CQZAnswerOfferNavalAccessWindow(CQZPlayer* player, CQZCountryID country);
    bool IsValid() override;
    void OnOk() override;
    void OnCancel() override;
    const char* GetRollover() override;

    CQZCountryID _nProposer;
};

class CQZAnswerTradeWindow : public CPopupDialog {
public:
    CQZAnswerTradeWindow(CQZPlayer* player, const CQZDiplomaticEventData* data);
    bool IsValid() override;
    void OnOk() override;
    void OnCancel() override;
    const char* GetRollover() override;
    // The items of one side of a deal joined by ", ", the money last; `asked` chooses the
    // second half of each pair.
    static std::string ItemList(const CQZDiplomaticEventData& data, bool asked);

    CQZCountryID _nProposer;
    CQZDiplomaticEventData _Data;
};

class CQZAnswerCallAlliesWindow : public CPopupDialog {
public:
    CQZAnswerCallAlliesWindow(CQZPlayer* player, const DynamicID& ownSide, const DynamicID& war,
                              CQZCountryID enemy, bool attacker);
    void OnOk() override;
    const char* GetRollover() override;
    // The alliances of the player that a call would reach in this war; shared with
    // ConsiderCallAllies.
    static bool Counts(const CQZPlayer& player, const CQZAlliance& alliance,
                       const CQZAlliance* ownSide, CQZCountryID enemy, bool attacker);

    DynamicID _OwnSide;
    DynamicID _War;
    CQZCountryID _nEnemy;
};

class CQZAnswerDemandStopColonialismWindow : public CPopupDialog {
public:
    CQZAnswerDemandStopColonialismWindow(CQZPlayer* player, CQZCountryID country,
                                         QZContinent continent);
    bool IsValid() override;
    void OnOk() override;
    void OnCancel() override;
    const char* GetRollover() override;

    CQZCountryID _nProposer;
    QZContinent _nContinent;
};

class CQZAnswerDemandExclusionActWindow : public CPopupDialog {
public:
    CQZAnswerDemandExclusionActWindow(CQZPlayer* player, CQZCountryID country,
                                      QZContinent continent);
    bool IsValid() override;
    void OnOk() override;
    void OnCancel() override;
    const char* GetRollover() override { return ""; }

    CQZCountryID _nProposer;
    QZContinent _nContinent;
};

// A request to honour an alliance, and (the subclass) a guarantee.
class CQZAnswerHonorWindow : public CPopupDialog {
public:
    CQZAnswerHonorWindow(CQZPlayer* player, const DynamicID& first, const DynamicID& second,
                         const DynamicID& third, CQZCountryID enemy, CQZCountryID asker);
    bool IsValid() override;
    void OnOk() override;
    void OnCancel() override;
    const char* GetRollover() override;

    DynamicID _First;
    DynamicID _Second;
    DynamicID _Third;
    CQZCountryID _nEnemy;
    CQZCountryID _nAsker;

protected:
    struct GuaranteeTag {};
    CQZAnswerHonorWindow(GuaranteeTag, CQZPlayer* player, const DynamicID& first,
                         const DynamicID& second, const DynamicID& third, CQZCountryID enemy,
                         CQZCountryID asker);
    void FillTexts(const char* first, const char* second, const char* third);
};

class CQZAnswerHonorGuaranteeWindow : public CQZAnswerHonorWindow {
public:
    CQZAnswerHonorGuaranteeWindow(CQZPlayer* player, const DynamicID& first,
                                  const DynamicID& second, const DynamicID& third,
                                  CQZCountryID enemy, CQZCountryID asker);
    bool IsValid() override;
    void OnOk() override;
    void OnCancel() override;
    const char* GetRollover() override;
};

class CQZAnswerOfferPeaceWindow : public CPopupDialog {
public:
    // The terms text is cut at this many bytes.
    static constexpr size_t kTermsSize = 8192;

    CQZAnswerOfferPeaceWindow(CQZPlayer* player, const DynamicID& offer, CQZCountryID offerer);

    // The offer exists, its offerer exists and the player is still at war with the offerer.
    bool IsValid() override;
    void OnOk() override;
    void OnCancel() override;
    const char* GetRollover() override;
    // The provinces and terms of an offer as part 5 shows them.
    static std::string TermsText(const CQZPeaceOffer& offer, const CQZPlayer& player);

    DynamicID _Offer;
    CQZCountryID _nOfferer;
};

class CQZAnswerInvitationWindow : public CPopupDialog {
public:
    CQZAnswerInvitationWindow(CQZPlayer* player, const DynamicID& alliance);
    bool IsValid() override;
    void OnOk() override;
    void OnCancel() override;
    const char* GetRollover() override;

    DynamicID _Alliance;
};

class CQZAnswerJoinWindow : public CPopupDialog {
public:
    CQZAnswerJoinWindow(CQZPlayer* player, const DynamicID& alliance, CQZCountryID asker);
    bool IsValid() override;
    void OnOk() override;
    void OnCancel() override;
    const char* GetRollover() override;

    DynamicID _Alliance;
    CQZCountryID _nAsker;
};
