#pragma once

#include "country/government.h"
#include "infowin/information_window.h"

#include <vector>

class CQZBtn;
class CQZFrame;

// The reform windows' shared design: one titled section per reform with the level in force and
// its monthly cost, and a button for every other level, greyed where the country refuses it.
class CReformsWindow : public CInformationWindow {
public:
    // One reform's section.
    struct SSection {
        QZReformType reform;
        const char* title;
        int frameHeight;
        const char* picture;
        int levels;
        const char* const* buttonKeys;
        const char* const* longHelpKeys;
    };

    CReformsWindow(CQZPlayer* player, const SSection* sections, int count, int firstRow,
                   bool social);
    ~CReformsWindow() override;

    void InitState() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;

    // A button's section and level (for public meetings: 0 allowed, 1 not).
    struct SButton {
        int section;
        int level;
        CQZBtn* button;
        float cost; // the one-time cost, refreshed by every draw
    };
    // The level in force of a section, counted as its buttons are.
    int LevelInForce(int section) const;
    bool Allowed(int section, int level) const;
    const char* Refusal(int section, int level) const;
    void Reform(int section, int level);
    // The world's record of that level; null when there is none.
    static class CReform* Record(QZReformType reform, int level);
    // The militancy change that the level in force causes for a workforce type.
    float CurrentChange(int section, int type) const;
    const char* LevelName(int section) const;

    const SSection* _pSections;
    int _nSections;
    int _nFirstRow; // the militancy table's row of the first button
    bool _bSocial;
    std::vector<CQZFrame*> _Frames;
    std::vector<CSprite*> _Pictures;
    std::vector<SButton> _Buttons;
};

// Player state 46: voting rights, public meetings, press rights, political parties, trade
// unions.
class CPoliticalReformsWindow : public CReformsWindow {
public:
    explicit CPoliticalReformsWindow(CQZPlayer* player);
};

// Player state 47: minimum wages, work hours, safety, health care, unemployment, pensions.
class CSocialReformsWindow : public CReformsWindow {
public:
    explicit CSocialReformsWindow(CQZPlayer* player);
};
