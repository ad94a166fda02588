/*
 * Shows the battle of the first selected unit: both sides with flag, leader, strength, morale and
 * divisions, and the modifiers in force. InitState stores the unit's ID and loads the pictures,
 * and later calls look the combat up afresh through GetCombat, so a battle that ends makes Update
 * switch to another window state. Draw rebuilds the modifier list and each side's division list
 * before using them, and GetInstantRollover relies on the positions the sprites were last drawn
 * at. CNavalBattleWindow adds fleets and smoke on top of the shared window; CLandBattleWindow only
 * changes the start of the state.
 */
#include "infowin/battle_windows.h"

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "infowin/bounded_text.h"
#include "infowin/window_aids.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/unit_view.h"
#include "military/combat.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "ui/frame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace window_aids;

namespace {

constexpr int kBarWidth = 66;
constexpr int kBarHeight = 16;
// The distance from one division row to the next.
constexpr int kRowStep = 32;
constexpr int kFlagTicks = 4;

struct ModifierArt {
    const char* icon;
    const char* key;
};

// The position in this table is the modifier's bit number in the combat's _nModifierFlags and also
// its index in _pModifierIcons, so entries cannot be reordered freely.
const ModifierArt kModifierArt[CBattleWindow::kModifiers] = {
    {"gfx\\interface\\cm_leader.bmp", "CRB_LEADER"},
    {"gfx\\interface\\cm_encircled.bmp", "CRB_ENCIRCLE"},
    {"gfx\\interface\\cm_enveloped.bmp", "CRB_ENVELOPED"},
    {"gfx\\interface\\cm_fortification.bmp", "CRB_FORT"},
    {"gfx\\interface\\cm_terrain.bmp", "CRB_TOPOLOGY"},
    {"gfx\\interface\\cm_vegetation.bmp", "CRB_VEGE"},
    {"gfx\\interface\\cm_climate.bmp", "CRB_CLIMATE"},
    {"gfx\\interface\\cm_infrastructure.bmp", "CRB_INFRA"},
    {"gfx\\interface\\cm_tanks.bmp", "CRB_TANKS"},
    {"gfx\\interface\\cm_artillery.bmp", "CRB_ARTY"},
    {"gfx\\interface\\cm_gas.bmp", "CRB_GAS"},
    {"gfx\\interface\\cm_river.bmp", "CRB_RIVER"},
    {"gfx\\interface\\cm_amphibious.bmp", "CRB_AMPH"},
    {"gfx\\interface\\cm_division.bmp", "CRB_DIVPEN"},
    {"gfx\\interface\\cm_shorebombardment.bmp", "CRB_SHORE"},
    {"gfx\\interface\\cm_dugin.bmp", "CRB_DUGIN"},
    {"gfx\\interface\\cm_experience.bmp", "CRB_EXP"},
    {"gfx\\interface\\cm_stormtrooper.bmp", "CRB_STORM_TROOPERS"},
};

// The tooltips' buffer; a text that would not fit whole is left out from its line on.
constexpr size_t kTooltipSize = 2048;
// Give and DivisionText both write here and return its address, so a tooltip is good until the
// next one is made.
char gTooltip[kTooltipSize];

void DrawAt(CSprite* sprite, int x, int y)
{
    sprite->MoveTo(x, y);
    sprite->Draw(0);
}

// Null passes through as "no tooltip"; a longer text is cut at 2047 characters.
char* Give(const char* text)
{
    if (text == nullptr)
        return nullptr;
    std::snprintf(gTooltip, sizeof gTooltip, "%s", text);
    return gTooltip;
}

void LoadSideFlag(CSprite& sprite, int& loadedFor, const CQZCountry* country)
{
    const int number = country != nullptr ? country->GetNumber() : 0;
    // Without a country the sprite is hidden, which also keeps the flag out of the tooltip tests,
    // and loadedFor returns to 0 so that it does not name a country no longer shown.
    if (number == 0) {
        loadedFor = 0;
        sprite._bHidden = true;
        return;
    }
    sprite._bHidden = false;
    LoadFlag(sprite, loadedFor, number);
    sprite._nTicksPerFrame = kFlagTicks;
}

} // namespace

// The order of display, as indices into kModifierArt, each of the 18 once. Draw places the first
// ones nearest the centre, so amphibious (12) comes before leader (0).
const int CBattleWindow::kModifierOrder[kModifiers] = {12, 13, 14, 0, 1,  2,  3,  4,  5,
                                                       6,  7,  8,  9, 10, 16, 11, 15, 17};

CBattleWindow::CBattleWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pAttackerFlag = new CSprite();
    _pDefenderFlag = new CSprite();
    _pAttackerLeader = new CSprite();
    _pDefenderLeader = new CSprite();
    // The modifier frame has a fixed caption and can be made here; the frames of the two sides
    // carry the countries' names and wait for InitState.
    _pModifierFrame = new CQZFrame(208, 84, Text("CRB_MODIFIERS"));
    _pUnits = new CSprite("gfx\\interface\\units_small.bmp");
    // The 25 frames are what the clamp to 0..24 in PrintCurrentTroopSize relies on.
    _pUnits->SetTotalFrames(25);
    _pStrength = new CSprite("gfx\\interface\\army_strength.bmp");
    _pMorale = new CSprite("gfx\\interface\\army_morale.bmp");
    for (int i = 0; i < kModifiers; ++i)
        _pModifierIcons[i] = new CSprite(kModifierArt[i].icon);
}

CBattleWindow::~CBattleWindow()
{
    for (CSprite* sprite :
         {_pAttackerFlag, _pDefenderFlag, _pAttackerLeader, _pDefenderLeader, _pAttackerFrame,
          _pDefenderFrame, _pModifierFrame, _pUnits, _pStrength, _pMorale})
        delete sprite;
    for (CSprite* icon : _pModifierIcons)
        delete icon;
}

// The window keeps an ID instead of a pointer and looks it up on each call; an object that is not
// a unit gives null.
CQZUnit* CBattleWindow::GetUnit() const
{
    return _Unit == NOID ? nullptr
                         : dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(_Unit));
}

// Null when the unit is missing or not fighting, so each caller tests the result. The unit's own
// combat ID is tried first, and CombatOf is asked when that ID does not lead to a combat.
CQZCombat* CBattleWindow::GetCombat() const
{
    const CQZUnit* unit = GetUnit();
    if (unit == nullptr || !unit->InCombat())
        return nullptr;
    if (auto* combat = dynamic_cast<CQZCombat*>(CQZDynamicObject::GetObjectFromID(unit->_CombatID)))
        return combat;
    return CombatOf(unit);
}

// The leader's country comes first, then the first country of the side that exists; null when
// there is neither.
CQZCountry* CBattleWindow::SideCountry(const CQZCombatant& side)
{
    if (side._pLeaderCountry != nullptr)
        return side._pLeaderCountry;
    for (const CQZCountryID number : side._Countries)
        if (CQZCountry* country = Live(number))
            return country;
    return nullptr;
}

// A defending side without a country is shown under the owner of the battle's province, so the
// result may differ from SideCountry.
CQZCountry* CBattleWindow::DefenderShown(const CQZCombat& combat)
{
    if (CQZCountry* country = SideCountry(*combat._pDefender))
        return country;
    const CProvince* province =
        combat._pProvince != nullptr ? combat._pProvince : ProvinceOf(combat._nProvince);
    return province != nullptr ? Live(province->GetOwner()) : nullptr;
}

// The range is clamped before scaling and the result is cut to whole pixels: 50 fills 33 of 66, 75
// gives 49.5 and fills 49, and values above 100 fill 66.
int CBattleWindow::MoraleFill(float elan)
{
    const float fraction = std::clamp(elan / 100.0f, 0.0f, 1.0f);
    return static_cast<int>(kBarWidth * fraction);
}

void CBattleWindow::InitState()
{
    CQZPlayer& me = *_pPlayer;
    me.SetHeader(Text("BATTLE_IW"));
    // Both IDs are cleared before the early returns, so the window does not keep the battle of an
    // earlier visit.
    _Combat = NOID;
    _Unit = NOID;
    if (me._pSelection == nullptr || me._pSelection->IsEmpty())
        return;
    // Must be set before GetCombat, which starts from _Unit.
    _Unit = (*me._pSelection->Head())->GetID();
    CQZCombat* combat = GetCombat();
    if (combat == nullptr)
        return;
    const CQZCountry* attacker = SideCountry(*combat->_pAttacker);
    LoadSideFlag(*_pAttackerFlag, _nAttackerCountry, attacker);
    _szAttacker = attacker != nullptr ? attacker->GetName() : "";
    if (const CQZLeader* leader = combat->_pAttacker->Leader();
        leader != nullptr && leader->GetPictureName() != nullptr)
        _pAttackerLeader->SetBitmap(leader->GetPictureName());
    const CQZCountry* defender = DefenderShown(*combat);
    LoadSideFlag(*_pDefenderFlag, _nDefenderCountry, defender);
    _szDefender = defender != nullptr ? defender->GetName() : "";
    // The portrait needs a real defending country: the name shown may be just the province
    // owner's, taken by DefenderShown.
    if (const CQZLeader* leader = combat->_pDefender->Leader();
        SideCountry(*combat->_pDefender) != nullptr && leader != nullptr &&
        leader->GetPictureName() != nullptr)
        _pDefenderLeader->SetBitmap(leader->GetPictureName());
    // A frame takes its caption on construction, so the pair of an earlier visit is replaced
    // whenever a battle is shown.
    delete _pAttackerFrame;
    delete _pDefenderFrame;
    _pAttackerFrame = new CQZFrame(106, 420, _szAttacker.c_str());
    _pDefenderFrame = new CQZFrame(106, 420, _szDefender.c_str());
    combat->SoundOn();
    // Remembered so that EndState can find the combat again and turn its sound off.
    _Combat = combat->GetID();
}

void CBattleWindow::EndState()
{
    // The cast gives null when the ID no longer leads to a combat, and there is then no sound to
    // stop.
    if (auto* combat = dynamic_cast<CQZCombat*>(CQZDynamicObject::GetObjectFromID(_Combat)))
        combat->SoundOff();
}

CQZReturnType CBattleWindow::Update(CQZEvent* event)
{
    if (const CQZReturnType answer = _pPlayer->HandleUnitShortcuts(event); answer != kNotHandled)
        return answer;
    _pAttackerFlag->Update(event);
    _pDefenderFlag->Update(event);
    if (const CQZCombat* combat = GetCombat()) {
        _Combat = combat->GetID();
    } else {
        // The switch leaves this window: nothing of it is read after.
        _pPlayer->SwitchToCorrectUnitState(true);
        return kNotHandled;
    }
    return CInformationWindow::Update(event);
}

void CBattleWindow::RebuildModifiers(const CQZCombat& combat)
{
    _Modifiers.RemoveAll();
    for (const int modifier : kModifierOrder)
        if ((combat._nModifierFlags & (1u << modifier)) != 0)
            _Modifiers.Append(
                CBattleModifier{_pModifierIcons[modifier], kModifierArt[modifier].key});
}

void CBattleWindow::BuildDivisionList(CQZCombatant& side)
{
    // The list is shared by both sides and holds borrowed pointers. It describes the side of the
    // latest call, so it has to be rebuilt just before use.
    _Divisions.RemoveAll();
    for (CQZUnit* unit : *side.GetUnits())
        for (CDivision* division : unit->_Divisions)
            _Divisions.Append(division);
}

int CBattleWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    CQZCombat* combat = GetCombat();
    if (combat == nullptr)
        return 0;
    const int left = _nX;
    const int top = _nY;
    const int width = GetWidth() > 0 ? GetWidth() : 246;
    const CProvince* province =
        combat->_pProvince != nullptr ? combat->_pProvince : ProvinceOf(combat->_nProvince);
    char line[512];
    FormatText(line, Text("BATTLE_OF"), {province != nullptr ? province->GetName() : ""});
    Font(kBig30)->PrintCenter(line, left + width / 2, top + 30, CVideo::pBackBuffer, White());

    RebuildModifiers(*combat);
    DrawAt(_pModifierFrame, left + 16, top + 482);
    int k = 0;
    int row = 0;
    const int centre = left + width / 2;
    for (const CBattleModifier& modifier : _Modifiers) {
        // Icons spread out from the centre, even k to the right and odd k to the left: the offsets
        // for k = 0 to 5 are 0, -32, 32, -64, 64, -96. A seventh icon starts a new row 32 pixels
        // lower.
        const int x = k % 2 == 0 ? centre + 32 * (k / 2) : centre - 32 * ((k + 1) / 2);
        DrawAt(modifier._pIcon, x, top + 482 + 20 + 32 * row);
        if (++k == 6) {
            k = 0;
            ++row;
        }
    }
    if (!combat->_pAttacker->GetUnits()->IsEmpty())
        ShowSide(*combat->_pAttacker, left + 16, true);
    if (!combat->_pDefender->GetUnits()->IsEmpty())
        ShowSide(*combat->_pDefender, left + 128, false);
    return 0;
}

void CBattleWindow::ShowSide(CQZCombatant& side, int x0, bool attacker)
{
    const CQZLeader* leader = side.Leader();
    // A side without a leader is left out entirely, its frame and divisions included.
    if (leader == nullptr)
        return;
    const int top = _nY;
    const int y0 = top + 60;
    CSprite* frame = attacker ? _pAttackerFrame : _pDefenderFrame;
    if (frame != nullptr)
        DrawAt(frame, x0, y0);
    DrawAt(attacker ? _pAttackerFlag : _pDefenderFlag, x0 + 68, y0 - 4);
    DrawAt(attacker ? _pAttackerLeader : _pDefenderLeader, x0 + 6, top + 77);
    CFont* font = Font(kRegular);
    CImage* back = CVideo::pBackBuffer;
    font->Print(leader->GetName(), x0 + 7, top + 123, back, kBlack);
    font->Print(Text("BATTLE_DIV"), x0 + 7, top + 135, back, Label());
    char text[64];
    std::snprintf(text, sizeof text, "%d", side.GetUnits()->GetTotalSize());
    font->Print(text, x0 + 31, top + 135, back, White());
    DrawAt(_pStrength, x0 + 6, top + 148);
    // A naval battle shows the combatant's current strength, other battles the visible strength of
    // its units.
    const float strength = side._pCombat != nullptr && side._pCombat->_nType == kNavalCombat
                               ? side.GetCurrentStrength()
                               : side.GetUnits()->GetTotalVisibleStrength();
    std::snprintf(text, sizeof text, "%.f", strength);
    font->Print(text, x0 + 32, top + 148, back, White());
    DrawAt(_pMorale, x0 + 6, top + 166);
    const int fill = MoraleFill(side.GetCurrentElan());
    // The bar is written straight into the back buffer as 16-bit pixels, so another pixel size
    // skips it. An empty bar needs no lock, and a lock that gives null leaves the bar out.
    if (back != nullptr && back->_nBytesPerPixel == 2 && fill > 0)
        if (uint8_t* pixels = back->Lock()) {
            const uint16_t green = CVideo::TrueToHigh(31, 98, 22);
            for (int r = 0; r < kBarHeight; ++r)
                for (int c = 0; c < fill; ++c) {
                    const int px = x0 + 30 + c;
                    const int py = top + 166 + r;
                    // Writing to raw memory has no clipping of its own, so each pixel is checked
                    // against the buffer. The pitch counts bytes: the row is added to the byte
                    // pointer first, and px indexes after the cast to 16 bits.
                    if (px >= 0 && py >= 0 && px < back->GetWidth() && py < back->GetHeight())
                        reinterpret_cast<uint16_t*>(pixels + static_cast<size_t>(py) *
                                                                 back->_nPitch)[px] = green;
                }
            back->Unlock();
        }
    Rule(x0, top + 192, x0 + 106, top + 192);
    DrawAt(_pStrength, x0 + 54, top + 196);
    DrawAt(_pMorale, x0 + 78, top + 198);
    // Must come before PrintCurrentTroopSize, which reads _Divisions and does not use the side it
    // is given.
    BuildDivisionList(side);
    PrintCurrentTroopSize(side, CPoint(x0, y0));
}

void CBattleWindow::PrintCurrentTroopSize(CQZCombatant&, CPoint at)
{
    const int top = _nY;
    CFont* font = Font(kRegular);
    CImage* back = CVideo::pBackBuffer;
    char text[64];
    _nRowsDrawn = 0;
    // ShowSide passes top + 60, so the first row lies at top + 218, where the tooltip search also
    // starts. Rows follow every 32 pixels while below top + 450: the eighth, at 442, is the last,
    // and further divisions are not shown.
    int y = at.y + 158;
    for (CDivision* division : _Divisions) {
        if (y >= top + 450)
            break;
        // The type picks the frame; the clamp keeps an unexpected value within the sprite's 25
        // frames.
        _pUnits->SetFrame(std::clamp(static_cast<int>(division->_nType), 0, 24));
        DrawAt(_pUnits, at.x + 6, y);
        std::snprintf(text, sizeof text, "%s", StrengthText(*division).c_str());
        font->Print(text, at.x + (division->IsNaval() ? 62 : 52), y + 10, back, Label());
        std::snprintf(text, sizeof text, "%.f", division->_vElan);
        font->Print(text, at.x + 88, y + 10, back, White());
        ++_nRowsDrawn;
        y += kRowStep;
    }
}

std::string CBattleWindow::StrengthText(const CDivision& division)
{
    char text[64];
    // The two kinds are scaled differently: a naval strength of 75 is printed as it stands, with a
    // backslash and percent sign after it, while a land strength of 0.75 is multiplied to give
    // "75".
    if (division.IsNaval())
        std::snprintf(text, sizeof text, "%.f\\%%", division._vStrength);
    else
        std::snprintf(text, sizeof text, "%.f", 100.0f * division._vStrength);
    return text;
}

const char* CBattleWindow::DivisionText(const CDivision& division)
{
    // Writes into gTooltip through the bounded buffer, so the text is already in place when the
    // address is returned.
    CBoundedText text(gTooltip, sizeof gTooltip);
    char line[512];
    std::snprintf(line, sizeof line, "%s (%s)\n", division.GetName(),
                  CDivision::GetName(division._nType));
    text.Append(line);
    // Each factor on a line of its own.
    FormatText(line, Text("BATTLE_ATTACKMOD"), {100.0f * division._vAttackFactor});
    text.Append((std::string(line) + "\n").c_str());
    FormatText(line, Text("BATTLE_DEFENDMOD"), {100.0f * division._vDefenceFactor});
    text.Append((std::string(line) + "\n").c_str());
    // Values are shown as hundredths with an explicit plus: 0.15 gives "+15.00", and a negative
    // value brings its own minus. The first line that does not fit ends the list, so no later,
    // shorter line slips in after a gap.
    for (const CDivisionModifier* modifier : division._Modifiers) {
        if (modifier == nullptr)
            continue;
        const char* key = CQZCombat::GetModifierName(modifier->kind);
        std::snprintf(line, sizeof line, "%s: %s%.2f\n", key != nullptr ? Text(key) : "",
                      modifier->value > 0 ? "+" : "", 100.0f * modifier->value);
        if (!text.Append(line))
            break;
    }
    return gTooltip;
}

char* CBattleWindow::GetInstantRollover(int x, int y)
{
    CQZCombat* combat = GetCombat();
    if (combat == nullptr)
        return nullptr;
    // The first match wins, from the small icons to the wide division rows. The list is the one
    // Draw last built, which matches the positions the icons were drawn at.
    for (const CBattleModifier& modifier : _Modifiers)
        if (modifier._pIcon->Within(x, y))
            return Give(Text(modifier._szKey));
    if (combat->_pAttacker->Leader() != nullptr && _pAttackerLeader->Within(x, y))
        return Give(combat->_pAttacker->Leader()->GetInfo());
    if (combat->_pDefender->Leader() != nullptr && _pDefenderLeader->Within(x, y))
        return Give(combat->_pDefender->Leader()->GetInfo());
    if (!_pAttackerFlag->_bHidden && _pAttackerFlag->Within(x, y))
        return Give(_szAttacker.c_str());
    if (!_pDefenderFlag->_bHidden && _pDefenderFlag->Within(x, y))
        return _szDefender.empty() ? nullptr : Give(_szDefender.c_str());
    // Testing y - 20 moves each flag's area 20 pixels down, to the headings below it.
    if ((!_pAttackerFlag->_bHidden && _pAttackerFlag->Within(x, y - 20)) ||
        (!_pDefenderFlag->_bHidden && _pDefenderFlag->Within(x, y - 20)))
        return Give(Text("BATTLE_DIVRATIO"));
    const int width = GetWidth() > 0 ? GetWidth() : 246;
    const int top = _nY;
    // The half of the window the point lies in chooses the side. Whatever list Draw left is
    // replaced here.
    BuildDivisionList(x < _nX + width / 2 ? *combat->_pAttacker : *combat->_pDefender);
    // At least 1, so that the rows advance even if the sprite reports no height.
    const int height = std::max(_pUnits->GetHeight(), 1);
    int row = top + 218;
    for (const CDivision* division : _Divisions) {
        if (row > top + 480)
            break;
        if (y >= row && y < row + height)
            return const_cast<char*>(DivisionText(*division));
        row += height;
    }
    return nullptr;
}

void CLandBattleWindow::InitState()
{
    CBattleWindow::InitState();
    CGameMap::UnSelectProvince();
    CGameMap::InvalidateMap();
}

// ---- the naval window ------------------------------------------------------------------------

const CPoint CNavalBattleWindow::AttackerPos[4] = {CPoint(40, 79), CPoint(52, 74), CPoint(24, 74),
                                                   CPoint(30, 72)};
const CPoint CNavalBattleWindow::DefenderPos[4] = {CPoint(120, 101), CPoint(104, 96),
                                                   CPoint(102, 103), CPoint(102, 98)};
// The first index is the place given by PositionIndex, the second the puff. A place has 2, 3, 4 or
// 4 puffs, and (-100, -100) marks an unused slot.
const CPoint CNavalBattleWindow::AttackerSmoke[4][4] = {
    {CPoint(60, 94), CPoint(50, 97), CPoint(-100, -100), CPoint(-100, -100)},
    {CPoint(64, 102), CPoint(58, 104), CPoint(54, 105), CPoint(-100, -100)},
    {CPoint(30, 99), CPoint(42, 97), CPoint(52, 95), CPoint(62, 92)},
    {CPoint(30, 99), CPoint(42, 97), CPoint(52, 95), CPoint(62, 92)}};
const CPoint CNavalBattleWindow::DefenderSmoke[4][4] = {
    {CPoint(94, 96), CPoint(80, 99), CPoint(-100, -100), CPoint(-100, -100)},
    {CPoint(74, 98), CPoint(70, 102), CPoint(64, 105), CPoint(-100, -100)},
    {CPoint(88, 100), CPoint(80, 103), CPoint(70, 105), CPoint(98, 97)},
    {CPoint(88, 100), CPoint(80, 103), CPoint(70, 105), CPoint(98, 97)}};

CNavalBattleWindow::CNavalBattleWindow(CQZPlayer* player) : CBattleWindow(player)
{
    _pAttackerFleet = new CSprite();
    _pDefenderFleet = new CSprite();
}

CNavalBattleWindow::~CNavalBattleWindow()
{
    delete _pAttackerFleet;
    delete _pDefenderFleet;
}

// Gives the place in the position tables from the sprite level of the side's first unit, or -1 for
// a side without units. The view follows the unit before its level is read.
int CNavalBattleWindow::PositionIndex(const CQZCombatant& side)
{
    const CQZUnitList* units = side.GetUnits();
    if (units == nullptr || units->IsEmpty() || *units->Head() == nullptr)
        return -1;
    const CQZUnit& first = **units->Head();
    CUnitView& view = UnitView(first);
    view.Follow(first);
    return IndexOfLevel(view._Sprite._nLevel);
}

int CNavalBattleWindow::IndexOfLevel(int level)
{
    // Levels count from 1 and the tables from 0: level 3 gives 2, while 0 gives 0 and 9 gives 3,
    // so the result is a valid index.
    return std::clamp(level - 1, 0, 3);
}

void CNavalBattleWindow::BuildFleets(const CQZCombat& combat)
{
    // Puffs of an earlier build go first, otherwise they would pile up in _Smoke.
    while (!_Smoke.IsEmpty())
        _Smoke.Delete(*_Smoke.Head());
    const auto build = [&](const CQZCombatant& side, CSprite& fleet, bool& shown, CPoint& at,
                           const CPoint(&places)[4], const CPoint(&smoke)[4][4], const char* file,
                           int frames, int firstFrame) {
        const int index = PositionIndex(side);
        shown = false;
        // A side without units gets neither fleet nor smoke; shown is already false, so Draw
        // passes it by.
        if (index < 0)
            return;
        // Head() can be read here because PositionIndex has ruled out an empty list and a null
        // first unit.
        const CSpriteWorld& picture = UnitView(**side.GetUnits()->Head())._Sprite.GetPicture();
        if (const char* name = picture.GetFileName(); name != nullptr && *name != '\0') {
            fleet.SetBitmap(name);
            fleet.SetTotalFrames(std::max(picture._nTotalFrames, 1));
            fleet._nTicksPerFrame = 10;
            shown = true;
        }
        at = places[index];
        // Gives 2, 3, 4 and 4 for the places 0 to 3, the number of used slots in the smoke tables.
        const int count = std::min(index + 2, 4);
        for (int i = 0; i < count; ++i) {
            if (smoke[index][i].x == -100)
                continue;
            auto* puff = new CSmokePuff(file, smoke[index][i]);
            puff->SetTotalFrames(frames);
            puff->SetLocalPalette(CPalette::FindPalette("navysmoke palette.bmp"));
            // The puffs start 5 frames apart so that they do not move in step: 0, 5, 10, 15 for
            // the attacker and 20, 25, 30, 35 for the defender, within their 45 and 51 frames.
            puff->SetFrame(firstFrame + 5 * i);
            puff->_nTicksPerFrame = 2;
            _Smoke.Append(puff);
        }
    };
    build(*combat._pAttacker, *_pAttackerFleet, _bAttackerFleet, _AttackerAt, AttackerPos,
          AttackerSmoke, "gfx\\interface\\T-NAVY A-SMOKE D-SE.bmp", 45, 0);
    build(*combat._pDefender, *_pDefenderFleet, _bDefenderFleet, _DefenderAt, DefenderPos,
          DefenderSmoke, "gfx\\interface\\T-NAVY A-SMOKE D-NW.bmp", 51, 20);
}

void CNavalBattleWindow::InitState()
{
    CBattleWindow::InitState();
    CGameMap::UnSelectProvince();
    CGameMap::InvalidateMap();
    // Cleared even when there is no combat, so that Draw does not show the fleets and smoke of an
    // earlier battle.
    _bAttackerFleet = false;
    _bDefenderFleet = false;
    while (!_Smoke.IsEmpty())
        _Smoke.Delete(*_Smoke.Head());
    if (const CQZCombat* combat = GetCombat())
        BuildFleets(*combat);
}

CQZReturnType CNavalBattleWindow::Update(CQZEvent* event)
{
    // Tested before the animations advance and before the base handles the event; after the switch
    // nothing of the window is touched.
    if (GetCombat() == nullptr) {
        _pPlayer->SwitchToCorrectUnitState(true);
        return kNotHandled;
    }
    _pAttackerFleet->Update(event);
    _pDefenderFleet->Update(event);
    _Smoke.Update(event);
    // Comes last because the base may itself switch the window away.
    return CBattleWindow::Update(event);
}

int CNavalBattleWindow::Draw(CQZDrawType type)
{
    CBattleWindow::Draw(type);
    // The base returns 0 with or without a battle, so its answer cannot tell and the combat is
    // looked up again.
    if (GetCombat() == nullptr)
        return 0;
    if (_bAttackerFleet)
        DrawAt(_pAttackerFleet, _nX + _AttackerAt.x, _nY + _AttackerAt.y);
    if (_bDefenderFleet)
        DrawAt(_pDefenderFleet, _nX + _DefenderAt.x, _nY + _DefenderAt.y);
    // Drawn after the fleets so that the smoke lies over them. _Smoke yields plain drawables, and
    // the cast is needed to reach each puff's place relative to the window.
    for (CDrawable* drawable : _Smoke)
        if (auto* puff = dynamic_cast<CSmokePuff*>(drawable))
            DrawAt(puff, _nX + puff->_At.x, _nY + puff->_At.y);
    return 0;
}
