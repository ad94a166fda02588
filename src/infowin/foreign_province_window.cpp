/*
 * Shows the information panel for a province that some country owns, with the owner's scores,
 * rankings and diplomacy above and the province itself below. InitState settles which province is
 * shown and loads the pictures that depend on countries, and Draw then places and paints
 * everything. The rollover methods test the mouse against the positions that Draw last gave the
 * sprites, so they depend on a Draw having run. Draw and the instant rollover both get their flag
 * rows from Rows, and the rollover texts share one static buffer. Update leaves for another player
 * state once the province has no live owner.
 */
#include "engine/global.h"
#include "events/event.h"
#include "infowin/province_windows.h"
#include "infowin/window_aids.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "military/diplomacy.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "world/goods.h"
#include "world/port.h"
#include "world/religion.h"
#include "world/terrain.h"

#include <algorithm>
#include <cstdio>

using namespace window_aids;

namespace {

constexpr int kDiplomacyState = 2;
constexpr int kUnownedState = 6;
// Rows walks the country numbers from 0 up to and including this one.
constexpr int kRebels = 296;
constexpr int kRowFlags = 6;
// Used both to place the flags in Draw and to find the flag under the mouse in GetInstantRollover.
constexpr int kFlagStep = 18;
constexpr int kWideName = 134;
constexpr size_t kRolloverSize = 1024;

// One buffer serves the instant and the delayed rollovers, so a returned pointer holds its text
// only until the next rollover is made.
char gRollover[kRolloverSize];

// Copies a constant text into the writable buffer that the rollover methods must return. Null
// stays null, meaning no rollover, and a text longer than 1023 characters is cut.
char* Give(const char* text)
{
    if (text == nullptr)
        return nullptr;
    // The text goes in as an argument, not as the format, because names and descriptions may
    // contain percent signs.
    std::snprintf(gRollover, sizeof gRollover, "%s", text);
    return gRollover;
}

// Builds the text key from the stem and the level, with the level held between 0 and last. For
// example, FORT_IRO with level 9 and last 6 looks up FORT_IRO6.
char* Leveled(const char* stem, int level, int last)
{
    char key[64];
    std::snprintf(key, sizeof key, "%s%d", stem, std::clamp(level, 0, last));
    return Give(Text(key));
}

// The caller owns the returned sprite and must delete it.
CSprite* Strip(const char* file, int frames)
{
    auto* sprite = new CSprite(file);
    sprite->SetTotalFrames(frames);
    return sprite;
}

// Gives the text key for the owner's kind, either its label or its rollover. The first match wins,
// so a great power is called that whatever else is true of it. Only an ordinary country's rollover
// gives null, which the caller has to check.
const char* KindKey(const CQZCountry& owner, bool rollover)
{
    if (owner.IsGreatPower())
        return rollover ? "ROL_GREATER_POWER" : "CTYPE_GREATER";
    if (owner._bPrimitive)
        return rollover ? "ROL_PRIMITIVE" : "CTYPE_PRIMITIVE";
    if (owner.IsSatellite())
        return rollover ? "ROL_SATELLITE" : "CTYPE_SATELLITE";
    if (owner.IsDominion())
        return rollover ? "ROL_DOMINION" : "CTYPE_DOMINION";
    return rollover ? nullptr : "CTYPE_NORMAL";
}

// The first country of a ranking table; 0 for an empty one.
int Leader(int table)
{
    // A top entry whose country is not live also gives 0, which InitState and Draw both take as no
    // leader.
    const int country = gGlobal._Ranks[table][0].country;
    return Live(country) != nullptr ? country : 0;
}

} // namespace

// The shield, the leaders' flags and the small flag start without a bitmap because theirs depend
// on countries. The frame counts set here are the limits that the clamps in Draw must respect, so
// a strip with more frames needs both places changed.
CEnemyProvinceWindow::CEnemyProvinceWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pShield = new CSprite();
    _pRankFrame = Strip("gfx\\interface\\flagframe_mn.bmp", 2);
    for (CSprite*& leader : _pLeaders)
        leader = new CSprite();
    _pRelations = new CQZClickableFrame(214, 49, Text("COIW_REL"));
    _pLetter = new CSprite("gfx\\interface\\letter_btn.bmp");
    _pDividerPicture = new CSprite("gfx\\interface\\divider.bmp");
    _pTerrainFrame = new CQZFrame(112, 132, Text("HP_TERRAIN"));
    _pLifeFrame = new CQZFrame(112, 50, Text("HPOP_LIFE"));
    _pGoodsFrame = new CQZFrame(90, 75, Text("HPOP_RES"));
    _pRailroadFrame = new CQZFrame(90, 50, Text("HP_TRANS"));
    _pNavalFrame = new CQZFrame(90, 50, Text("HP_NAVALBASE"));
    _pTopology = Strip("gfx\\interface\\topology.bmp", 8);
    _pVegetation = Strip("gfx\\interface\\vegetation.bmp", 6);
    _pLife = Strip("gfx\\interface\\liferating.bmp", 15);
    _pHarbour = Strip("gfx\\interface\\harbour_size.bmp", 6);
    _pGoods = Strip("gfx\\interface\\big_resources.bmp", 49);
    _pFort = Strip("gfx\\interface\\fortifications.bmp", 7);
    _pRailroad = Strip("gfx\\interface\\train.bmp", 7);
    _pSmallFlag = new CSprite();
}

CEnemyProvinceWindow::~CEnemyProvinceWindow()
{
    for (CSprite* sprite : _pLeaders)
        delete sprite;
    // The casts give the list a single element type. A sprite added to the constructor has to be
    // added here too, and only once.
    for (CSprite* sprite :
         {_pShield, _pRankFrame, static_cast<CSprite*>(_pRelations), _pLetter, _pDividerPicture,
          static_cast<CSprite*>(_pTerrainFrame), static_cast<CSprite*>(_pLifeFrame),
          static_cast<CSprite*>(_pGoodsFrame), static_cast<CSprite*>(_pRailroadFrame),
          static_cast<CSprite*>(_pNavalFrame), _pTopology, _pVegetation, _pLife, _pHarbour, _pGoods,
          _pFort, _pRailroad, _pSmallFlag})
        delete sprite;
}

// Looks the province up by number on each call, so the panel stays on the province chosen in
// InitState even when the map's selection moves on.
CProvince* CEnemyProvinceWindow::Shown() const
{
    return ProvinceOf(_nUsedID);
}

// Null means either no province or no live owner. Update, Draw and Rows treat the two alike.
CQZCountry* CEnemyProvinceWindow::GetCountry() const
{
    const CProvince* p = Shown();
    return p != nullptr ? Live(p->GetOwner()) : nullptr;
}

void CEnemyProvinceWindow::InitState()
{
    // A province number handed over in the player's _UsedID takes precedence over what the map has
    // selected.
    if (_pPlayer->_UsedID != NOID)
        CGameMap::Select(static_cast<int>(_pPlayer->_UsedID.number));
    // Recorded before the fallback to the capital below, so when nothing is selected this holds 0
    // and not the capital.
    _pPlayer->_nLastShownProvince = CGameMapProvince::nSelected;
    if (CGameMapProvince::nSelected == 0)
        if (const CProvince* capital = _pPlayer->GetCapitalProvince())
            CGameMap::Select(capital->GetNumber());
    const CProvince* province = ProvinceOf(CGameMapProvince::nSelected);
    _nUsedID = province != nullptr ? province->GetNumber() : 0;
    if (province == nullptr)
        return;
    _pPlayer->SetHeader(province->GetName());
    // Without an owner the shield keeps its former bitmap, which does no harm because Draw returns
    // before painting it.
    if (const CQZCountry* owner = GetCountry()) {
        _pShield->SetBitmap(CQZCountry::GetShieldName(owner->GetNumber()));
        _pShield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
        _pShield->SetTotalFrames(4);
    }
    // The order must match the score rows and leaderTops in Draw, since index i means the same
    // ranking in all three.
    const int tables[3] = {kRankPrestige, kRankIndustrial, kRankMilitary};
    for (int i = 0; i < 3; ++i) {
        _nLeaders[i] = Leader(tables[i]);
        if (_nLeaders[i] == 0)
            continue;
        _pLeaders[i]->SetBitmap(CQZCountry::GetFlagName(_nLeaders[i]));
        _pLeaders[i]->SetTotalFrames(25);
        _pLeaders[i]->SetLocalPalette(CPalette::FindPalette("flag palette.bmp"));
    }
    _Cultures.Build(*province);
}

// Fills both lists in ascending country number, with at most six entries each; further countries
// are dropped. War is tested first, so a country at war with the owner is not listed as an ally.
void CEnemyProvinceWindow::Rows(std::vector<int>& wars, std::vector<int>& allies) const
{
    wars.clear();
    allies.clear();
    const CQZCountry* owner = GetCountry();
    if (owner == nullptr)
        return;
    for (int n = 0; n <= kRebels; ++n) {
        // Numbers without a live country are left out, which lets the callers use the listed
        // countries without a null check.
        if (n == owner->GetNumber() || Live(n) == nullptr)
            continue;
        if (owner->_pDiplomacy->_Relations[n]._bAtWar) {
            // A separate test inside the branch, so that a seventh enemy is dropped and does not
            // fall through to the alliance test.
            if (wars.size() < kRowFlags)
                wars.push_back(n);
        } else if (owner->_pDiplomacy->AreWeAllied(n) && allies.size() < kRowFlags) {
            allies.push_back(n);
        }
    }
}

CQZReturnType CEnemyProvinceWindow::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    // Checked on each event because the province can lose its owner while the panel is open.
    if (GetCountry() == nullptr) {
        _pPlayer->SwitchState(kUnownedState, true);
        return kNotHandled;
    }
    // Cleared first, so that a press found after the update belongs to this event and not to an
    // earlier one.
    _pRelations->_bPressed = false;
    const CQZReturnType answer = _pRelations->Update(event);
    if (_pRelations->_bPressed) {
        _pRelations->_bPressed = false;
        _pPlayer->SwitchState(kDiplomacyState, false);
        return kHandled;
    }
    // The base window gets the event only when the relations frame had no use for it.
    return answer == kNotHandled ? CInformationWindow::Update(event) : answer;
}

int CEnemyProvinceWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    CProvince* p = Shown();
    CQZCountry* owner = GetCountry();
    _pSmallFlag->MoveTo(-1000, -1000);
    if (p == nullptr || owner == nullptr)
        return 0;
    const int x = _nX, y = _nY;
    CFont* font = Font(kRegular);
    CFont* big = Font(kBig30);
    CImage* back = CVideo::pBackBuffer;
    char text[256];

    _pShield->MoveTo(x + 28, y + 63);
    _pShield->Draw(0);
    const int rank = owner->GetCurrentRank();
    // Ranks count from 0, so ranks 0 to 7, shown as 1 to 8, take the first frame and all lower
    // places the second.
    _pRankFrame->SetFrame(rank > 7 ? 1 : 0);
    _pRankFrame->MoveTo(x + 8, y + 21);
    _pRankFrame->Draw(0);
    Rule(x + 92, y + 78, x + 232, y + 78);
    Rule(x + 92, y + 100, x + 232, y + 100);
    Rule(x + 176, y + 60, x + 176, y + 120);
    // A name wider than 134 pixels grows to the left, keeping its right edge at x + 226. One of
    // 150 pixels has an excess of 16 and starts at x + 76.
    const int excess = std::max(0, big->Length(owner->GetName()) - kWideName);
    big->Print(owner->GetName(), x + 92 - excess, y + 26, back, White());
    if (const char* religion = CQZReligion::GetName(static_cast<QZReligionType>(owner->_nReligion)))
        font->Print(religion, x + 92, y + 48, back, kBlack);
    // The casts drop the fraction, so a prestige of 12.9 is shown as 12. The last member is the
    // row's height below the window's top.
    const struct {
        const char* key;
        int value;
        int rank;
        int top;
    } scores[3] = {
        {"COTIW_PRESTIGE", static_cast<int>(owner->_vPrestige), owner->GetCurrentPrestigeRank(),
         64},
        {"COTIW_INDP", static_cast<int>(owner->CalcIndustrialScore(false)),
         owner->GetCurrentIndustrialRank(), 86},
        {"COTIW_MILP", static_cast<int>(owner->CalcMilitaryScore()),
         owner->GetCurrentMilitaryRank(), 109},
    };
    for (int i = 0; i < 3; ++i) {
        font->Print(Text(scores[i].key), x + 92, y + scores[i].top, back, Label());
        std::snprintf(text, sizeof text, "%d", scores[i].value);
        font->PrintRight(text, x + 175, y + scores[i].top, back, White());
        // GetRankName writes up to 64 characters without being told the size, so this buffer must
        // not be made smaller.
        char ordinal[64];
        GetRankName(scores[i].rank + 1, ordinal);
        font->Print(ordinal, x + 182, y + scores[i].top, back, White());
    }
    const int leaderTops[3] = {59, 81, 104};
    for (int i = 0; i < 3; ++i) {
        _pLeaders[i]->MoveTo(-1000, -1000);
        // An empty ranking has no leader to show.
        if (_nLeaders[i] == 0)
            continue;
        _pLeaders[i]->MoveTo(x + 206, y + leaderTops[i]);
        _pLeaders[i]->Draw(0);
    }
    std::snprintf(text, sizeof text, "%d", rank + 1);
    font->PrintCenter(text, x + 57, y + 129, back, White());
    font->Print(Text(KindKey(*owner, false)), x + 92, y + 132, back, kBlack);
    if (owner->AmIAtWar()) {
        // The literal is split after the hex escape because the letter B is itself a hex digit and
        // would be read as part of it. The value is shown times ten, so an exhaustion of 1.25
        // reads 12.5.
        std::snprintf(text, sizeof text,
                      "%s: \xA7"
                      "B%.1f\\%%",
                      Text("WAREXHAUSTION"), 10.0 * owner->_vWarExhaustion);
        font->Print(text, x + 92, y + 145, back, Label());
    }
    _pRelations->MoveTo(x + 16, y + 181);
    _pRelations->Draw(0);
    _pLetter->MoveTo(x + 22, y + 197);
    _pLetter->Draw(0);
    font->Print(Text("COTIW_WAR"), x + 66, y + 195, back, Label());
    font->Print(Text("COTIW_ALLIANCE"), x + 66, y + 213, back, Label());
    std::vector<int> wars, allies;
    Rows(wars, allies);
    int loaded = -1;
    for (size_t i = 0; i < wars.size(); ++i) {
        LoadFlag(*_pSmallFlag, loaded, wars[i]);
        // The same offsets stand in GetInstantRollover, 189 for wars and 209 for allies, and must
        // change together with these. The third flag, index 2, stands at x + 140.
        _pSmallFlag->MoveTo(x + 104 + kFlagStep * int(i), y + 189);
        _pSmallFlag->Draw(0);
    }
    for (size_t i = 0; i < allies.size(); ++i) {
        LoadFlag(*_pSmallFlag, loaded, allies[i]);
        _pSmallFlag->MoveTo(x + 104 + kFlagStep * int(i), y + 209);
        _pSmallFlag->Draw(0);
    }
    _pSmallFlag->MoveTo(-1000, -1000);

    _pDividerPicture->MoveTo(0, y + 248);
    _pDividerPicture->Draw(0);
    big->PrintCenter(p->GetName(), x + 122, y + 262, back, White());
    _pGoodsFrame->MoveTo(x + 15, y + 280);
    _pGoodsFrame->Draw(0);
    // The clamp keeps an out-of-range resource on the first or last of the 49 frames; the other
    // strips below are guarded in the same way.
    _pGoods->SetFrame(std::clamp(p->_nResource, 0, 48));
    _pGoods->MoveTo(x + 30, y + 300);
    _pGoods->Draw(0);
    _pTerrainFrame->MoveTo(x + 116, y + 280);
    _pTerrainFrame->Draw(0);
    _pTopology->SetFrame(std::clamp(p->_nTopology, 0, 7));
    _pTopology->MoveTo(x + 126, y + 295);
    _pTopology->Draw(0);
    _pVegetation->SetFrame(std::clamp(p->_nVegetation, 0, 5));
    _pVegetation->MoveTo(x + 174, y + 295);
    _pVegetation->Draw(0);
    _pFort->SetFrame(std::clamp(p->GetLandFortressLevel(), 0, 6));
    _pFort->MoveTo(x + 146, y + 352);
    _pFort->Draw(0);
    _pRailroadFrame->MoveTo(x + 15, y + 362);
    _pRailroadFrame->Draw(0);
    _pRailroad->SetFrame(std::clamp(p->_nRailroadLevel, 0, 6));
    _pRailroad->MoveTo(x + 25, y + 377);
    _pRailroad->Draw(0);
    _pNavalFrame->MoveTo(x + 15, y + 417);
    _pNavalFrame->Draw(0);
    // Parked off screen first, so that a province without a built port leaves no harbour picture
    // for the rollover to hit.
    _pHarbour->MoveTo(-1000, -1000);
    if (p->_pPort != nullptr && p->_pPort->_nLevel > 0) {
        // Level 1 is the first frame, since level 0 has no picture. Levels above 6 stay on the
        // sixth.
        _pHarbour->SetFrame(std::clamp(p->_pPort->_nLevel - 1, 0, 5));
        _pHarbour->MoveTo(x + 25, y + 432);
        _pHarbour->Draw(0);
    }
    _pLifeFrame->MoveTo(x + 116, y + 417);
    _pLifeFrame->Draw(0);
    _pLife->SetFrame(p->GetLifeFrame());
    _pLife->MoveTo(x + 141, y + 437);
    _pLife->Draw(0);
    _Cultures.Draw(*this, x + 14, y + 465, CPoint(x + 18, y + 477), x + 100, y + 475);
    ShowOccupation(p->GetNumber(), CPoint(x + 16, y + 556));
    return 0;
}

// Tests the pictures one after another and answers for the first one hit. Null means there is
// nothing to explain at that point.
char* CEnemyProvinceWindow::GetInstantRollover(int x, int y)
{
    CProvince* p = Shown();
    CQZCountry* owner = GetCountry();
    if (p == nullptr || owner == nullptr)
        return nullptr;
    if (_pTopology->Within(x, y))
        return Give(CTerrain::GetTopologyName(p->_nTopology));
    if (_pVegetation->Within(x, y))
        return Give(CTerrain::GetVegetationName(p->_nVegetation));
    if (_pGoods->Within(x, y))
        return Give(CGoods::GetInformation(_pPlayer, p->_nResource));
    if (_pRailroad->Within(x, y))
        return Leveled("TRAIN_IRO", p->_nRailroadLevel, 5);
    if (_pFort->Within(x, y))
        return Leveled("FORT_IRO", p->GetLandFortressLevel(), 6);
    // The port must exist before its level is read. A port of level 0 is not hit, because Draw has
    // parked the harbour picture.
    if (p->_pPort != nullptr && _pHarbour->Within(x, y))
        return Leveled("NAVALBASE_IRO", p->_pPort->_nLevel, 5);
    std::vector<int> wars, allies;
    Rows(wars, allies);
    // Gives the country whose flag is at the mouse, or 0 for none. Each flag answers for a cell 18
    // wide and 16 high, so the third one covers 140 to 157 across from the window's left edge.
    const auto flagAt = [&](const std::vector<int>& row, int top) -> int {
        for (size_t i = 0; i < row.size(); ++i) {
            const int left = _nX + 104 + kFlagStep * int(i);
            if (x >= left && x < left + kFlagStep && y >= _nY + top && y < _nY + top + 16)
                return row[i];
        }
        return 0;
    };
    // Rows has just listed this country as live, so its name can be read directly.
    if (const int war = flagAt(wars, 189); war != 0)
        return Give(Live(war)->GetName());
    if (const int ally = flagAt(allies, 209); ally != 0)
        return Give(Live(ally)->GetName());
    if (_pLifeFrame->Within(x, y) || _pLife->Within(x, y)) {
        std::snprintf(gRollover, sizeof gRollover, "%s: %d\\%%", Text("HPOP_LIFE"),
                      p->_nLifeSustainability);
        return gRollover;
    }
    if (_pRelations->Within(x, y))
        return Give(Text("DIPLODETAIL"));
    // A fixed box over the line that names the owner's kind, whatever the length of the printed
    // text.
    if (x > _nX + 92 && x < _nX + 144 && y >= _nY + 132 && y <= _nY + 142) {
        const char* key = KindKey(*owner, true);
        return key != nullptr ? Give(Text(key)) : nullptr;
    }
    return nullptr;
}

// Only the two terrain pictures have a longer description. The owner is not needed here, so a
// province without one still answers.
char* CEnemyProvinceWindow::GetDelayedRollover(int x, int y)
{
    CProvince* p = Shown();
    if (p == nullptr)
        return nullptr;
    if (_pTopology->Within(x, y))
        return Give(CTerrain::GetTopologyDesc(p->_nTopology));
    if (_pVegetation->Within(x, y))
        return Give(CTerrain::GetVegetationDesc(p->_nVegetation));
    return nullptr;
}
