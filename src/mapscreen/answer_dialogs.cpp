/*
 * Builds the pop-up dialogs in which the player answers a proposal, from annexation, access and
 * trade to peace and alliances, or decides on calling allies. A constructor writes its texts into
 * numbered parts through Put and ends in Finish, which sets up the diplomat, shield and icon. The
 * world can change while a dialog waits, so the dialogs keep country numbers, object ids or a copy
 * of the deal and look the rest up again when they are checked or answered. OnOk and OnCancel hand
 * the decision to a CQZPlayer method. The tooltips share one buffer.
 */
#include "mapscreen/answer_dialogs.h"

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/text_format.h"
#include "mapscreen/message_handler.h"
#include "military/diplomacy.h"
#include "military/war.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/new_list_box.h"
#include "ui/video.h"
#include "world/area.h"
#include "world/province.h"
#include "world/technology.h"

#include <cctype>
#include <cmath>

namespace {

constexpr const char* kBold = "gfx\\fonts\\proformaB12.bmp";
constexpr MessageType kCallAllies = 24;
constexpr MessageType kPeaceProposal = 27;
constexpr MessageType kAllianceProposal = 30;
constexpr MessageType kJoinProposal = 36;
constexpr MessageType kHonorWish = 37;
constexpr MessageType kGuaranteeWish = 38;
constexpr MessageType kColonyStop = 76;
constexpr MessageType kDeal = 92;
constexpr MessageType kAnnexToUs = 99;
constexpr MessageType kAccessToUs = 100;
// The invitation dialog's scan for enemies stops one short of this, so the last number it tries is
// 295.
constexpr int kCountrySlots = 297;

// Overwritten by the next dialog that builds a tooltip, so a caller must use or copy the returned
// text before asking for another.
char gRollover[kAnswerRolloverSize];

// Turns a country number into its object, or null. Number 0 counts as no country, and a number
// within range can still give null when its table entry is empty, so callers test the result
// instead of the number.
CQZCountry* Live(CQZCountryID number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

const char* Text(const char* key)
{
    return TextStrings.GetString(key);
}

// Gives an empty string for a missing country, so the result can go straight into a format without
// a null test.
const char* NameOf(CQZCountryID number)
{
    const CQZCountry* country = Live(number);
    return country != nullptr ? country->GetName() : "";
}

// The line is built in a local buffer of kAnswerRolloverSize bytes and copied into the returned
// string, so the result stays valid after the buffer is gone.
std::string Format(const char* format, std::initializer_list<FormatArg> args)
{
    char line[kAnswerRolloverSize];
    FormatText(line, format, args);
    return line;
}

// The text of a key with the player's title put in, filled with one name.
std::string Title(const char* key, const char* name)
{
    std::string text = Text(key);
    // The title goes in before the name is filled in, so nothing inside a country's name can be
    // taken for part of the template.
    CMessageHandler::InsertTitle(text);
    return Format(text.c_str(), {name});
}

std::string Upper(const char* text)
{
    std::string out = text != nullptr ? text : "";
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which accented letters give where char is signed.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The tooltip of a key filled with a country's name; empty when the country is gone.
const char* Rollover(const char* key, CQZCountryID country)
{
    // Cleared first, so that a vanished country yields an empty tooltip and not the one another
    // dialog left behind.
    gRollover[0] = '\0';
    if (Live(country) != nullptr)
        FormatText(gRollover, Text(key), {NameOf(country)});
    return gRollover;
}

// Text for a part the box does not have is dropped silently. Repeated calls for one part add to
// it, which several dialogs use to stack lines in part 3 or 4.
void Put(CNiceMsgBoxBase& box, int part, const std::string& text)
{
    if (CNewListBox* list = box.GetPart(part))
        list->AddText(text.c_str());
}

// Appends with a bound: the text never grows past `limit` bytes.
void Append(std::string& out, const std::string& piece, size_t limit)
{
    // Without this test the subtraction below would wrap around to a huge size_t once the text is
    // longer than the limit.
    if (out.size() >= limit)
        return;
    // With a limit of 4096 and 4090 bytes already written, a piece of 10 bytes adds its first 6.
    // The cut counts bytes, not words.
    out.append(piece, 0, limit - out.size());
}

// Valid province numbers run from 1 to kProvinceCount - 1; 0 marks an empty slot and gives null
// like a number out of range.
const CProvince* ProvinceOf(int number)
{
    return number >= 1 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

// Gives null both when the id no longer resolves and when it resolves to an object of another
// class. The dialogs repeat this lookup at each use and keep the id, not the pointer, because the
// object may go away while they are open.
template <class T>
T* Find(const DynamicID& id)
{
    return dynamic_cast<T*>(CQZDynamicObject::GetObjectFromID(id));
}

// The closing step of the constructors, called once the parts are filled. A negative frame leaves
// the icon strip alone, as the demand to stop colonialism does, while 0 is a real frame and is
// set.
void Finish(CPopupDialog& dialog, CQZCountryID diplomat, int frame)
{
    dialog.PrintDiplomatFromCountry(diplomat);
    // The icon's flag and the box's shield show the proposing country.
    dialog._nCountry = diplomat;
    dialog.Init();
    dialog.InitShield(diplomat);
    if (frame >= 0 && dialog._pStrip != nullptr)
        dialog._pStrip->SetFrame(frame);
}

} // namespace

// --- annexation and access ---

CQZAnswerOfferAnnexationWindow::CQZAnswerOfferAnnexationWindow(CQZPlayer* player,
                                                               CQZCountryID country)
    : CPopupDialog(player, 240, 77), _nProposer(country)
{
    _nMessageType = kAnnexToUs;
    Put(*this, 2, Title("AOW_ANNEX", NameOf(country)));
    Put(*this, 3, Text("AOW_ANNEX2"));
    Put(*this, 4, Text("AOW_ANNEX3"));
    Finish(*this, country, 7);
}

// Nothing but the proposer's existence is tested, so the offer stands for as long as that country
// does.
bool CQZAnswerOfferAnnexationWindow::IsValid()
{
    return Live(_nProposer) != nullptr;
}

void CQZAnswerOfferAnnexationWindow::OnOk()
{
    _pPlayer->AcceptAnnexation(_nProposer);
}

void CQZAnswerOfferAnnexationWindow::OnCancel()
{
    _pPlayer->DeclineAnnexation(_nProposer);
}

const char* CQZAnswerOfferAnnexationWindow::GetRollover()
{
    return Rollover("ANNEX_ROLL", _nProposer);
}

CQZAnswerOfferMilitaryAccessWindow::CQZAnswerOfferMilitaryAccessWindow(CQZPlayer* player,
                                                                       CQZCountryID country)
    : CPopupDialog(player, 240, 77), _nProposer(country)
{
    _nMessageType = kAccessToUs;
    Put(*this, 2, Title("AOW_MILACC1", NameOf(country)));
    Put(*this, 3, Text("AOW_MILACC2"));
    // Goes into the same part as the line before, as a second entry.
    Put(*this, 3, Text("AOW_MILACC3"));
    Finish(*this, country, 8);
}

// The request lapses once the asker already has access with the player, for instance through
// another agreement. The null test must stay first, since the right side reads through the
// pointer.
bool CQZAnswerOfferMilitaryAccessWindow::IsValid()
{
    const CQZCountry* asker = Live(_nProposer);
    return asker != nullptr && !asker->_pDiplomacy->HasAccessWith(_pPlayer->GetNumber());
}

void CQZAnswerOfferMilitaryAccessWindow::OnOk()
{
    _pPlayer->AcceptMilitaryAccess(_nProposer);
}

void CQZAnswerOfferMilitaryAccessWindow::OnCancel()
{
    _pPlayer->DeclineMilitaryAccess(_nProposer);
}

const char* CQZAnswerOfferMilitaryAccessWindow::GetRollover()
{
    return Rollover("MILACC_ROLL", _nProposer);
}

CQZAnswerOfferNavalAccessWindow::CQZAnswerOfferNavalAccessWindow(CQZPlayer* player,
                                                                 CQZCountryID country)
    : CPopupDialog(player, 240, 77), _nProposer(country)
{
    // Military and naval requests share this message type, so the type alone does not tell them
    // apart; the texts, the icon frame (8 or 9) and the answers do.
    _nMessageType = kAccessToUs;
    Put(*this, 2, Title("AOW_NAVACC1", NameOf(country)));
    Put(*this, 3, Text("AOW_NAVACC2"));
    Put(*this, 3, Text("AOW_NAVACC3"));
    Finish(*this, country, 9);
}

// Tests naval access alone; military access already granted between the two countries does not end
// this request.
bool CQZAnswerOfferNavalAccessWindow::IsValid()
{
    const CQZCountry* asker = Live(_nProposer);
    return asker != nullptr && !asker->_pDiplomacy->HasNavalAccessWith(_pPlayer->GetNumber());
}

void CQZAnswerOfferNavalAccessWindow::OnOk()
{
    _pPlayer->AcceptNavalAccess(_nProposer);
}

void CQZAnswerOfferNavalAccessWindow::OnCancel()
{
    _pPlayer->DeclineNavalAccess(_nProposer);
}

const char* CQZAnswerOfferNavalAccessWindow::GetRollover()
{
    return Rollover("NAVACC_ROLL", _nProposer);
}

// --- trade ---

CQZAnswerTradeWindow::CQZAnswerTradeWindow(CQZPlayer* player, const CQZDiplomaticEventData* data)
    : CPopupDialog(player, 240, 77), _nProposer(data != nullptr ? data->country28 : 0), _Data()
{
    // The deal is copied, so the dialog does not depend on the caller's record. With null data the
    // proposer is 0 and the lists stay empty; IsValid then returns false, because number 0 is no
    // country.
    if (data != nullptr)
        _Data = *data;
    _nMessageType = kDeal;
    Put(*this, 2, Title("AOW_DEAL", NameOf(_nProposer)));
    // Part 3 lists the side with asked false and part 5 the side with asked true, with the
    // AOW_DEAL2 text between them.
    Put(*this, 3, ItemList(_Data, false));
    Put(*this, 4, Text("AOW_DEAL2"));
    Put(*this, 5, ItemList(_Data, true));
    Finish(*this, _nProposer, 10);
}

// The arrays come in pairs: 0 and 1 hold provinces, 2 and 3 provinces worded through AOW_DEAL3, 4
// and 5 technologies. With asked set, side is 1 and the loops read arrays 1, 3 and 5; otherwise 0,
// 2 and 4.
std::string CQZAnswerTradeWindow::ItemList(const CQZDiplomaticEventData& data, bool asked)
{
    constexpr size_t kLimit = 4096;
    const int side = asked ? 1 : 0;
    std::string out;
    // The separator goes in front of each item but the first, so an item skipped by the loops
    // leaves no stray comma.
    auto add = [&](const std::string& item) {
        if (!out.empty())
            Append(out, ", ", kLimit);
        Append(out, item, kLimit);
    };
    // A slot outside the world's provinces comes from another machine: it is skipped like an
    // empty one.
    for (int slot : data.arrays44[0 + side])
        if (const CProvince* province = ProvinceOf(slot))
            add(province->GetName());
    for (int slot : data.arrays44[2 + side])
        if (const CProvince* province = ProvinceOf(slot))
            add(Format(Text("AOW_DEAL3"), {province->GetName()}));
    for (int slot : data.arrays44[4 + side]) {
        // Has to come before the cast below, which would turn a negative slot into a very large
        // unsigned number.
        if (slot <= 0)
            continue;
        const CIdentity* tech =
            CIdentity::GetObjectFromID(CQZID(kTechnologyKind, static_cast<unsigned long>(slot)));
        // An unknown number gives a null identity, and dynamic_cast of null is null again, so such
        // a slot is skipped as well.
        if (const auto* object = dynamic_cast<const CTechnologyObject*>(tech))
            add(object->GetName());
    }
    const float money = asked ? data.float168 : data.float164;
    // Money follows the items with INVAND in place of a comma: items A and B with an amount of 250
    // give "A, B", then the INVAND text, then the amount. A deal of money alone gets no joining
    // word, and an amount of zero or less is left out.
    if (money > 0) {
        if (!out.empty())
            Append(out, Text("INVAND"), kLimit);
        Append(out, Format("%.f$", {money}), kLimit);
    }
    return out;
}

bool CQZAnswerTradeWindow::IsValid()
{
    return Live(_nProposer) != nullptr;
}

void CQZAnswerTradeWindow::OnOk()
{
    // The player's method gets a pointer to a copy, so whatever it writes there leaves _Data as it
    // was received. The copy lives until this method returns, so the pointer must not be kept.
    CQZDiplomaticEventData copy = _Data;
    _pPlayer->AcceptTrade(&copy);
}

void CQZAnswerTradeWindow::OnCancel()
{
    CQZDiplomaticEventData copy = _Data;
    _pPlayer->DeclineTrade(&copy);
}

const char* CQZAnswerTradeWindow::GetRollover()
{
    // A trade has no tooltip; the shared buffer is emptied so that the text of another dialog does
    // not show here.
    gRollover[0] = '\0';
    return gRollover;
}

// --- the call to allies ---

bool CQZAnswerCallAlliesWindow::Counts(const CQZPlayer& player, const CQZAlliance& alliance,
                                       const CQZAlliance* ownSide, CQZCountryID enemy,
                                       bool attacker)
{
    const CQZCountryID self = player.GetNumber();
    // War sides are alliance objects too, but they are not treaties a call could go through, so
    // they are left out together with alliances the player is not in.
    if (alliance._bWarSide || !alliance.IsParticipant(self))
        return false;
    // A defensive alliance does not count when the attacker flag is set, and no alliance counts
    // against the country it names as its exception.
    if ((alliance._bDefensive && attacker) || alliance._nException == enemy)
        return false;
    // One other member already on the player's side rules out the whole alliance. For player 1 and
    // an alliance of 1, 2 and 3, an own side of 1 and 2 gives false, while an own side of 1 alone
    // gives true. Without an own side this test is skipped.
    if (ownSide != nullptr)
        for (CQZCountryID member : ownSide->_Participants)
            if (member != self && alliance.IsParticipant(member))
                return false;
    return true;
}

CQZAnswerCallAlliesWindow::CQZAnswerCallAlliesWindow(CQZPlayer* player, const DynamicID& ownSide,
                                                     const DynamicID& war, CQZCountryID enemy,
                                                     bool attacker)
    : CPopupDialog(player, 240, 77), _OwnSide(ownSide), _War(war), _nEnemy(enemy)
{
    _nMessageType = kCallAllies;
    std::string call = Text("ANCALL1");
    CMessageHandler::InsertTitle(call);
    Put(*this, 2, call);
    Put(*this, 3, Upper(NameOf(enemy)));
    Put(*this, 4, Text("ANCALL2"));
    // May be null when the id does not resolve; Counts accepts that and then skips its overlap
    // test.
    const auto* side = Find<CQZAlliance>(ownSide);
    // A local alliance used merely as a list of countries, so that a country met in several
    // alliances is named once. For player 1 with alliances 1, 2, 3 and 1, 3, 4 it ends up holding
    // 2, 3 and 4.
    CQZAlliance gathered(false);
    for (CQZObj* object : gGlobal._Alliances) {
        // The cast is unchecked, so the global list must hold nothing but CQZAlliance objects.
        const auto* alliance = static_cast<const CQZAlliance*>(object);
        if (!Counts(*player, *alliance, side, enemy, attacker))
            continue;
        for (CQZCountryID member : alliance->_Participants)
            if (member != player->GetNumber() && !gathered._Participants.Contains(member))
                gathered._Participants.Append(member);
    }
    std::string names;
    CNiceMsgBoxBase::AddCountryList(names, &gathered._Participants, player->GetNumber(),
                                    player->GetNumber());
    // AddCountryList takes no limit, so the finished text is cut afterwards to the size the peace
    // terms use.
    if (names.size() > CQZAnswerOfferPeaceWindow::kTermsSize)
        names.resize(CQZAnswerOfferPeaceWindow::kTermsSize);
    Put(*this, 5, names);
    // Passes the player's own country as the diplomat, since no foreign country is asking here.
    Finish(*this, player->GetNumber(), 4);
}

// This class overrides neither IsValid nor OnCancel, so the base dialog decides how long it stands
// and what a refusal does.
void CQZAnswerCallAlliesWindow::OnOk()
{
    _pPlayer->RequestCallAllies(_nEnemy, _OwnSide, _War);
}

const char* CQZAnswerCallAlliesWindow::GetRollover()
{
    FormatText(gRollover, Text("CALL_ROLL"), {});
    return gRollover;
}

// --- colonies ---

CQZAnswerDemandStopColonialismWindow::CQZAnswerDemandStopColonialismWindow(CQZPlayer* player,
                                                                           CQZCountryID country,
                                                                           QZContinent continent)
    : CPopupDialog(player, 240, 77), _nProposer(country), _nContinent(continent)
{
    _nMessageType = kColonyStop;
    Put(*this, 2, Title("ANSWERCOLSTOP1", NameOf(country)));
    Put(*this, 3, Text("ANSWERCOLSTOP2"));
    Put(*this, 4, Text("ANSWERCOLSTOP3"));
    Put(*this, 5, CQZAreaDB::GetContinentName(static_cast<int>(continent)));
    // The -1 leaves the icon strip's frame unset, unlike the other dialogs.
    Finish(*this, country, -1);
}

// Besides a living proposer this needs a continent from 1 to 5; a value of 0 or 6 makes the demand
// invalid.
bool CQZAnswerDemandStopColonialismWindow::IsValid()
{
    const int continent = static_cast<int>(_nContinent);
    return Live(_nProposer) != nullptr && continent >= 1 && continent <= 5;
}

void CQZAnswerDemandStopColonialismWindow::OnOk()
{
    // The player's method takes the country object here, not its number, so it is looked up at the
    // moment of the answer.
    _pPlayer->AcceptColonyStop(Live(_nProposer), _nContinent);
}

void CQZAnswerDemandStopColonialismWindow::OnCancel()
{
    _pPlayer->DeclineColonyStop(Live(_nProposer), _nContinent);
}

const char* CQZAnswerDemandStopColonialismWindow::GetRollover()
{
    return Rollover("COLSTOP_ROLL", _nProposer);
}

CQZAnswerDemandExclusionActWindow::CQZAnswerDemandExclusionActWindow(CQZPlayer* player,
                                                                     CQZCountryID country,
                                                                     QZContinent continent)
    : CPopupDialog(player, 240, 77), _nProposer(country), _nContinent(continent)
{
    Put(*this, 5, CQZAreaDB::GetContinentName(static_cast<int>(continent)));
    Finish(*this, country, 0);
}

bool CQZAnswerDemandExclusionActWindow::IsValid()
{
    return Live(_nProposer) != nullptr;
}

void CQZAnswerDemandExclusionActWindow::OnOk()
{
    _pPlayer->AcceptExclusionAct(Live(_nProposer), _nContinent);
}

void CQZAnswerDemandExclusionActWindow::OnCancel()
{
    _pPlayer->DeclineExclusionAct(Live(_nProposer), _nContinent);
}

// --- honour ---

CQZAnswerHonorWindow::CQZAnswerHonorWindow(CQZPlayer* player, const DynamicID& first,
                                           const DynamicID& second, const DynamicID& third,
                                           CQZCountryID enemy, CQZCountryID asker)
    : CPopupDialog(player, 240, 77), _First(first), _Second(second), _Third(third), _nEnemy(enemy),
      _nAsker(asker)
{
    _nMessageType = kHonorWish;
    // The texts are filled only while the first object still exists; the dialog is finished either
    // way, and IsValid returns false for a missing one.
    if (CQZDynamicObject::GetObjectFromID(first) != nullptr)
        FillTexts("ANSWERHONOR1", "ANSWERHONOR2", "ANSWERHONOR3");
    Finish(*this, asker, 4);
}

// The tag selects this overload for the guarantee subclass, which thereby gets its own message
// type, texts and icon frame without running the alliance constructor first. It is protected, so
// code outside the class family cannot choose it.
CQZAnswerHonorWindow::CQZAnswerHonorWindow(GuaranteeTag, CQZPlayer* player, const DynamicID& first,
                                           const DynamicID& second, const DynamicID& third,
                                           CQZCountryID enemy, CQZCountryID asker)
    : CPopupDialog(player, 240, 77), _First(first), _Second(second), _Third(third), _nEnemy(enemy),
      _nAsker(asker)
{
    _nMessageType = kGuaranteeWish;
    FillTexts("ANSWERGUARHONOR1", "ANSWERGUARHONOR2", "ANSWERGUARHONOR3");
    Finish(*this, asker, 5);
}

// Reads _nAsker and _nEnemy from the members, so it may be called only after the initialiser list
// has set them. The keys vary by caller; the enemy's name in capitals and the war warning are
// common to both kinds of request.
void CQZAnswerHonorWindow::FillTexts(const char* first, const char* second, const char* third)
{
    Put(*this, 2, Title(first, NameOf(_nAsker)));
    Put(*this, 3, Text(second));
    Put(*this, 4, Text(third));
    Put(*this, 5, Upper(NameOf(_nEnemy)));
    Put(*this, 6, Format("(%s)", {Text("GREAT_WAR_WARNING")}));
}

bool CQZAnswerHonorWindow::IsValid()
{
    if (CQZDynamicObject::GetObjectFromID(_First) == nullptr || Live(_nAsker) == nullptr)
        return false;
    // The request lapses when the player is at war with the asker or already at war with the
    // enemy. An enemy that no longer exists does not end it: the Live test merely keeps
    // GetRelation from being asked about a missing country.
    return !_pPlayer->GetRelation(_nAsker)._bAtWar &&
           !(Live(_nEnemy) != nullptr && _pPlayer->GetRelation(_nEnemy)._bAtWar);
}

void CQZAnswerHonorWindow::OnOk()
{
    _pPlayer->HonorAlliance(_First, _Second, _Third, _nEnemy, _nAsker);
}

void CQZAnswerHonorWindow::OnCancel()
{
    _pPlayer->DisHonorAlliance(_First, _Second, _Third, _nEnemy, _nAsker);
}

const char* CQZAnswerHonorWindow::GetRollover()
{
    return Rollover("HONOR_ROLL", _nAsker);
}

CQZAnswerHonorGuaranteeWindow::CQZAnswerHonorGuaranteeWindow(CQZPlayer* player,
                                                             const DynamicID& first,
                                                             const DynamicID& second,
                                                             const DynamicID& third,
                                                             CQZCountryID enemy, CQZCountryID asker)
    : CQZAnswerHonorWindow(GuaranteeTag{}, player, first, second, third, enemy, asker)
{
}

// Replaces the alliance test rather than adding to it: the player must still be guaranteeing the
// asker, while _First and a war with the asker are not looked at.
bool CQZAnswerHonorGuaranteeWindow::IsValid()
{
    if (Live(_nAsker) == nullptr || !_pPlayer->_pDiplomacy->AmIGuaranteeing(_nAsker))
        return false;
    return !(Live(_nEnemy) != nullptr && _pPlayer->GetRelation(_nEnemy)._bAtWar);
}

// The ids and countries are the same as in the base class, but they go to the guarantee methods,
// so both answers need their own override.
void CQZAnswerHonorGuaranteeWindow::OnOk()
{
    _pPlayer->HonorGuarantee(_First, _Second, _Third, _nEnemy, _nAsker);
}

void CQZAnswerHonorGuaranteeWindow::OnCancel()
{
    _pPlayer->DisHonorGuarantee(_First, _Second, _Third, _nEnemy, _nAsker);
}

const char* CQZAnswerHonorGuaranteeWindow::GetRollover()
{
    return Rollover("HONOR_GUAR_ROLL", _nAsker);
}

// --- peace ---

std::string CQZAnswerOfferPeaceWindow::TermsText(const CQZPeaceOffer& offer,
                                                 const CQZPlayer& player)
{
    constexpr size_t kLimit = kTermsSize;
    std::string terms;
    // Keeps the loop inside the fixed arrays whatever count the offer carries: a negative count
    // becomes 0 and one that is too large becomes kMaxProvinces.
    const int count = std::clamp(offer._nProvinceCount, 0, CQZPeaceOffer::kMaxProvinces);
    for (int i = 0; i < count; ++i) {
        const CProvince* province = ProvinceOf(offer._nProvinces[i]);
        // An unknown province keeps its place in the sentence with an empty name, so the joining
        // words still match the count.
        const char* name = province != nullptr ? province->GetName() : "";
        const CQZCountryID owner = offer._nNewOwners[i];
        // The new owner is named only when it is a living country other than the player. For
        // player 5 and new owners 5 and 8, the first province uses PEACEPROV with its name alone
        // and the second PEACETERM_PROV with country 8 added.
        if (Live(owner) != nullptr && owner != player.GetNumber())
            Append(terms, Format(Text("PEACETERM_PROV"), {name, NameOf(owner)}), kLimit);
        else
            Append(terms, Format(Text("PEACEPROV"), {name}), kLimit);
        // Joins neighbours but adds nothing after the last one, so three provinces get two joining
        // words.
        if (i + 1 < count)
            Append(terms, Text("INVAND"), kLimit);
        // Once the text is full, further calls to Append change nothing, so the rest of the
        // provinces need not be formatted.
        if (terms.size() >= kLimit)
            break;
    }
    if (count > 0)
        Append(terms, ". ", kLimit);
    // The order of this table is the order in which the terms appear in the text.
    const std::pair<bool, const char*> flags[] = {{offer._bAccess, "PEACE_ACCESS"},
                                                  {offer._bSatellite, "PEACE_SATELLITE"},
                                                  {offer._bDisarmament, "PEACE_DISARM"},
                                                  {offer._bHumiliate, "PEACE_HUMILIATE"},
                                                  {offer._bWarIndemnities, "PEACE_INDEMNITIES"}};
    for (const auto& [set, key] : flags)
        if (set)
            Append(terms, Text(key), kLimit);
    // The last line names both parties, the offer's sender and then the player, each worded by
    // whether that side deals separately or as a leader. It is written last, so it is the first
    // thing lost when the terms reach the limit.
    Append(terms, "\n(", kLimit);
    Append(terms,
           Format(Text(offer._bSeparateFrom ? "PONATION" : "POLEADER"), {NameOf(offer._nFrom)}),
           kLimit);
    Append(terms, " / ", kLimit);
    Append(terms, Format(Text(offer._bSeparateTo ? "PONATION" : "POLEADER"), {player.GetName()}),
           kLimit);
    Append(terms, ")", kLimit);
    return terms;
}

CQZAnswerOfferPeaceWindow::CQZAnswerOfferPeaceWindow(CQZPlayer* player, const DynamicID& offer,
                                                     CQZCountryID offerer)
    : CPopupDialog(player, 240, 77), _Offer(offer), _nOfferer(offerer)
{
    _nMessageType = kPeaceProposal;
    _pAccept->_nHotKey = -1;
    if (const auto* peace = Find<CQZPeaceOffer>(offer)) {
        Put(*this, 2, Title("ANSWERPEACE1", NameOf(offerer)));
        Put(*this, 3, Text("ANSWERPEACE2"));
        // A white peace has no terms to list, so part 5 gets a fixed sentence and keeps its usual
        // font.
        if (peace->IsWhitePeace()) {
            Put(*this, 4, Text("ANSWERPEACEOFF"));
            Put(*this, 5, Text("ANSWERPEACEWHI"));
        } else {
            Put(*this, 4, Text(peace->_bDemanding ? "ANSWERPEACEDEM" : "ANSWERPEACEOFF"));
            // Falls back to SmallFont when there is no font database or the bold font cannot be
            // found, so part 5 is created either way. That must happen before the terms are put
            // into it.
            CFont* bold = gpFontDB != nullptr ? gpFontDB->GetFont(kBold) : nullptr;
            SetNewPart(5, bold != nullptr ? bold : &SmallFont, CVideo::TrueToHigh(255, 255, 255),
                       256);
            Put(*this, 5, TermsText(*peace, *player));
        }
        // Rounds to the nearest whole number, halves away from zero: 2.5 shows as 3 and -2.5 as
        // -3, where a bare cast would cut both to 2 and -2. It is shown for a white peace too.
        Put(*this, 6,
            Format(Text("PRESTIGEGAIN"), {static_cast<int>(std::lroundf(
                                             peace->CalcPrestigeChange(player->GetNumber())))}));
    }
    Finish(*this, offerer, 6);
}

bool CQZAnswerOfferPeaceWindow::IsValid()
{
    // The order matters: the relation is read only after the offerer is known to exist.
    return Find<CQZPeaceOffer>(_Offer) != nullptr && Live(_nOfferer) != nullptr &&
           _pPlayer->GetRelation(_nOfferer)._bAtWar;
}

void CQZAnswerOfferPeaceWindow::OnOk()
{
    // Nothing is sent when the offerer has vanished. The offer itself is passed on by id.
    if (Live(_nOfferer) != nullptr)
        _pPlayer->AcceptPeace(_nOfferer, _Offer);
}

void CQZAnswerOfferPeaceWindow::OnCancel()
{
    if (Live(_nOfferer) != nullptr)
        _pPlayer->DeclinePeace(_nOfferer, _Offer);
}

const char* CQZAnswerOfferPeaceWindow::GetRollover()
{
    return Rollover("PEACE_ROLL", _nOfferer);
}

// --- alliances ---

CQZAnswerInvitationWindow::CQZAnswerInvitationWindow(CQZPlayer* player, const DynamicID& alliance)
    : CPopupDialog(player, 240, 77), _Alliance(alliance)
{
    _pAccept->_nHotKey = -1;
    // Stays 0, which means no country, when the alliance is gone or empty; Finish then runs with
    // that number.
    CQZCountryID leader = 0;
    if (auto* found = Find<CQZAlliance>(alliance);
        found != nullptr && found->GetNumOfParticipants() > 0) {
        leader = found->GetLeader();
        Put(*this, 2, Title("ANSWERINVITATION", NameOf(leader)));
        _nMessageType = kAllianceProposal;
        Put(*this, 3, Text(found->_bDefensive ? "INVDEFMIL" : "INVMIL"));
        constexpr size_t kLimit = CQZAnswerOfferPeaceWindow::kTermsSize;
        // Part 4 can collect up to three lines: the excepted country, the members and the leader's
        // enemies. Each is added only when it has something to say.
        if (Live(found->_nException) != nullptr)
            Put(*this, 4, Format("%s %s", {Text("INVEXCEPT"), NameOf(found->_nException)}));
        // With a single participant, the leader named in part 2 is the whole alliance, so the list
        // of members is left out.
        if (found->GetNumOfParticipants() > 1) {
            std::string names;
            CNiceMsgBoxBase::AddCountryList(names, &found->_Participants, player->GetNumber(),
                                            player->GetNumber());
            std::string line;
            Append(line, Text("INVALONG"), kLimit);
            Append(line, names, kLimit);
            Put(*this, 4, line);
        }
        CQZCountryList enemies;
        if (CQZCountry* head = Live(leader))
            for (CQZCountryID n = 0; n < kCountrySlots - 1; ++n)
                if (Live(n) != nullptr && head->GetRelation(n)._bAtWar)
                    enemies.Append(n);
        if (!enemies.IsEmpty()) {
            std::string names;
            CNiceMsgBoxBase::AddCountryList(names, &enemies, 0, 0);
            std::string line;
            Append(line, Text("INWARWITH"), kLimit);
            Append(line, names, kLimit);
            Put(*this, 4, line);
        }
    }
    Finish(*this, leader, 2);
}

bool CQZAnswerInvitationWindow::IsValid()
{
    auto* alliance = Find<CQZAlliance>(_Alliance);
    if (alliance == nullptr)
        return false;
    const CQZCountryID leader = alliance->GetLeader();
    // The invitation is pointless once the player is allied with the leader, by this alliance or
    // another.
    if (Live(leader) != nullptr && _pPlayer->GetRelation(leader)._bAllied)
        return false;
    // One member at war with the player is enough to end the invitation, even if the leader is at
    // peace with the player.
    for (CQZCountryID member : alliance->_Participants)
        if (Live(member) != nullptr && _pPlayer->GetRelation(member)._bAtWar)
            return false;
    return true;
}

void CQZAnswerInvitationWindow::OnOk()
{
    // The leader is read at the moment of the answer, so the reply names the current one even if
    // it changed while the dialog was open. An alliance that is gone or empty has no leader to
    // name, and nothing is sent.
    if (auto* alliance = Find<CQZAlliance>(_Alliance);
        alliance != nullptr && alliance->GetNumOfParticipants() > 0)
        _pPlayer->JoinAlliance(_Alliance, alliance->GetLeader());
}

void CQZAnswerInvitationWindow::OnCancel()
{
    if (auto* alliance = Find<CQZAlliance>(_Alliance);
        alliance != nullptr && alliance->GetNumOfParticipants() > 0)
        _pPlayer->DeclineAlliance(_Alliance, alliance->GetLeader());
}

const char* CQZAnswerInvitationWindow::GetRollover()
{
    // Needed for the path where the alliance is gone, because Rollover, which clears the buffer
    // itself, is then not called.
    gRollover[0] = '\0';
    if (auto* alliance = Find<CQZAlliance>(_Alliance))
        return Rollover("INV_M_ROLL", alliance->GetLeader());
    return gRollover;
}

CQZAnswerJoinWindow::CQZAnswerJoinWindow(CQZPlayer* player, const DynamicID& alliance,
                                         CQZCountryID asker)
    : CPopupDialog(player, 240, 77), _Alliance(alliance), _nAsker(asker)
{
    _nMessageType = kJoinProposal;
    if (Find<CQZAlliance>(alliance) != nullptr) {
        Put(*this, 2, Title("ANSWERJOIN1", NameOf(asker)));
        Put(*this, 3, Text("ANSWERJOIN2"));
        Put(*this, 4, Text("ANSWERJOIN3"));
    }
    Finish(*this, asker, 3);
}

// The request lapses when the alliance or the asker is gone, or when the asker has a military
// alliance by now. The null test on the asker comes before its diplomacy is read.
bool CQZAnswerJoinWindow::IsValid()
{
    const CQZCountry* asker = Live(_nAsker);
    return Find<CQZAlliance>(_Alliance) != nullptr && asker != nullptr &&
           !asker->_pDiplomacy->DoWeHaveAMilitaryAlliance();
}

void CQZAnswerJoinWindow::OnOk()
{
    // The alliance is looked up just to see that it still exists; the player's method receives the
    // id, and a vanished alliance gets no answer at all.
    if (Find<CQZAlliance>(_Alliance) != nullptr)
        _pPlayer->AllowToJoinAlliance(_Alliance, _nAsker);
}

void CQZAnswerJoinWindow::OnCancel()
{
    if (Find<CQZAlliance>(_Alliance) != nullptr)
        _pPlayer->DeclineToJoinAlliance(_Alliance, _nAsker);
}

const char* CQZAnswerJoinWindow::GetRollover()
{
    gRollover[0] = '\0';
    if (Find<CQZAlliance>(_Alliance) != nullptr)
        return Rollover("JOIN_ROLL", _nAsker);
    return gRollover;
}
