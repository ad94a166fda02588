#pragma once

#include "engine/list.h"
#include "engine/object_id.h"
#include "engine/point.h"
#include "infowin/information_window.h"
#include "ui/sprite.h"

#include <string>

class CDivision;
class CQZCombat;
class CQZCombatant;
class CQZCountry;
class CQZUnit;

// A modifier in force: its icon and the key of its text.
struct CBattleModifier {
    CSprite* _pIcon = nullptr;
    const char* _szKey = nullptr;
    bool operator==(const CBattleModifier&) const = default;
};

// What the land and naval battle windows share: a side each with its flag, leader, counts,
// morale and divisions, the modifiers in force. They follow the first selected unit's battle
// and hand back to the unit window when it ends.
class CBattleWindow : public CInformationWindow {
public:
    static constexpr int kModifiers = 18;
    // The order the modifiers are listed in.
    static const int kModifierOrder[kModifiers];

    explicit CBattleWindow(CQZPlayer* player);
    ~CBattleWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void EndState() override;
    char* GetInstantRollover(int x, int y) override;
    virtual void PrintCurrentTroopSize(CQZCombatant& side, CPoint at);
    // A division's strength as its row shows it.
    static std::string StrengthText(const CDivision& division);

    CQZUnit* GetUnit() const;
    // The remembered unit's current battle; null when the unit or its battle is gone.
    CQZCombat* GetCombat() const;
    // The country a side fights for: its leader's, else its first; null for none.
    static CQZCountry* SideCountry(const CQZCombatant& side);
    // The defender's country, else the owner of the battle's province.
    static CQZCountry* DefenderShown(const CQZCombat& combat);
    // The whole pixels of the 66-pixel morale bar an elan fills.
    static int MoraleFill(float elan);
    void RebuildModifiers(const CQZCombat& combat);
    void BuildDivisionList(CQZCombatant& side);
    // The hit division's tooltip, bounded and cut at a line end.
    static const char* DivisionText(const CDivision& division);

    DynamicID _Combat = NOID;
    DynamicID _Unit = NOID;
    CSprite* _pAttackerFlag = nullptr;
    CSprite* _pDefenderFlag = nullptr;
    CSprite* _pAttackerLeader = nullptr;
    CSprite* _pDefenderLeader = nullptr;
    CSprite* _pAttackerFrame = nullptr;
    CSprite* _pDefenderFrame = nullptr;
    CSprite* _pModifierFrame = nullptr;
    CSprite* _pUnits = nullptr;
    CSprite* _pStrength = nullptr;
    CSprite* _pMorale = nullptr;
    CSprite* _pModifierIcons[kModifiers] = {};
    CList<CBattleModifier> _Modifiers;
    CList<CDivision*> _Divisions;
    std::string _szAttacker;
    std::string _szDefender;
    // The countries the flags were loaded for; 0 for none.
    int _nAttackerCountry = 0;
    int _nDefenderCountry = 0;
    // The division rows the last side drawn showed.
    int _nRowsDrawn = 0;

protected:
    void ShowSide(CQZCombatant& side, int x0, bool attacker);
};

// Player state 3.
class CLandBattleWindow : public CBattleWindow {
public:
    using CBattleWindow::CBattleWindow;
    void InitState() override;
};

// A puff of the naval window's smoke, at its place from the window's corner.
class CSmokePuff : public CSprite {
public:
    CSmokePuff(const char* file, CPoint at) : CSprite(file), _At(at) {}
    CPoint _At;
};

// Player state 4: the land window with the two fleets and their smoke.
class CNavalBattleWindow : public CBattleWindow {
public:
    explicit CNavalBattleWindow(CQZPlayer* player);
    ~CNavalBattleWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    virtual void SetTroopTypes() {}
    virtual float GetMaxMorale() { return 1.0f; }
    // A side's place in the position tables: its first unit's sprite level less one, held in 0
    // to 3; -1 for a side without units.
    static int PositionIndex(const CQZCombatant& side);
    static int IndexOfLevel(int level);
    void BuildFleets(const CQZCombat& combat);

    static const CPoint AttackerPos[4];
    static const CPoint DefenderPos[4];
    static const CPoint AttackerSmoke[4][4];
    static const CPoint DefenderSmoke[4][4];

    CSprite* _pAttackerFleet = nullptr;
    CSprite* _pDefenderFleet = nullptr;
    CSpriteList _Smoke;
    bool _bAttackerFleet = false;
    bool _bDefenderFleet = false;
    CPoint _AttackerAt;
    CPoint _DefenderAt;
};
