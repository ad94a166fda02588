#pragma once

#include "infowin/information_window.h"

#include <string>
#include <utility>

class CGraph;
class CQZClickableFrame;

// The side panel's window of player state 32: the nation at a glance in seven sections, each
// leading to its own window, and two running graphs fed once a day.
class CCountryWindow : public CInformationWindow {
public:
    enum Section : int {
        kTrade,
        kPolitics,
        kPopulation,
        kBudget,
        kTechnology,
        kRelations,
        kStockpile,
        kSections
    };

    explicit CCountryWindow(CQZPlayer* player);
    ~CCountryWindow() override;

    void InitState() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;

    // One day's point of each graph: the whole stockpile and the day's balance.
    void AddToGraphs(float stockpile, float balance);

    // The population line for a total of T thousands ("1, 203 000" for 12.03).
    static std::string PopulationLine(float total);
    // The research arrow's frame for the country's research points.
    static int ResearchArrowFrame(float points);
    // The part of the research bar filled: 0 to 1, full when the time is 0 or past its end.
    static float ResearchFraction(float researchDays, int daysLeft);
    // The countries whose flags the relations rows show, in their order.
    struct Flags {
        int wars[6] = {};
        int allies[6] = {};
        int warCount = 0;
        int allyCount = 0;
    };
    Flags RelationFlags() const;
    // The politics section's ruling-party line, its name in black after the label.
    std::string RulingLine() const;
    // The budget section's income and expense as printed: yesterday's.
    std::pair<std::string, std::string> BudgetLines() const;

private:
    CSprite* RelationFlag(int slot, int country);
    // False, and the picture left alone, for no country or one without a tag.
    static bool SetFlag(CSprite* sprite, int country);

public:
    CQZClickableFrame* _pSections[kSections] = {};
    CSprite* _pPictures[kSections] = {};
    CSprite* _pFlagFrame = nullptr;
    CSprite* _pShield = nullptr;
    CSprite* _pLeaderFlags[3] = {}; // prestige, military, industrial
    CGraph* _pStockpileGraph = nullptr;
    CGraph* _pCashFlowGraph = nullptr;
    CSprite* _pResearchArrow = nullptr;
    CSprite* _pSpareArrow = nullptr;
    CSprite* _pResearchBar = nullptr;
    CSprite* _pSmallPopPictures = nullptr;
    CSprite* _pRelationFlags[12] = {}; // six war flags, then six ally flags
    int _nFlagCountry[12] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool _bFlagShown[12] = {};
    bool _bLeaderShown[3] = {};
    CPopStat _PopStats[10] = {};
    // The section buttons that fired in the last update, in their order.
    bool _bFired[kSections] = {};
};
