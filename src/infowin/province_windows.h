#pragma once

#include "infowin/information_window.h"
#include "ui/new_list_box.h"
#include "world/province_project.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class CPieChart;
class CQZClickableFrame;
class CQZFrame;
class CQZGenericButton;

inline constexpr int kCultureStats = 329;

// What a window writes into its text buffers: at most `size` bytes with the end, a text that
// does not fit whole cut after its last line end that does.
void AppendBounded(char* buffer, size_t size, const char* text);

// The province's revolt risk, its revolt score left as the day made it: under a claimant's
// building the query recounts the score, and drawing must not change what every machine has.
float RevoltRiskOf(CProvince& province);

// The cultures of a province as a pie and as its largest six shares.
class CCultureChart {
public:
    CCultureChart();
    ~CCultureChart();
    CCultureChart(const CCultureChart&) = delete;
    CCultureChart& operator=(const CCultureChart&) = delete;

    void Build(const CProvince& province);
    // The frame at (x, y); the pie, then the lines beside it, from the given points.
    void Draw(CInformationWindow& window, int x, int y, CPoint pie, int lineX, int lineY);

    CPieChart* _pChart;
    CQZFrame* _pFrame;
    CPopStat _Stats[kCultureStats] = {};
    float _vTotal = 0.0001f;
};

// The side panel's window of player state 5: a province of the player's, with its investments.
class CHProvinceWindow : public CInformationWindow {
public:
    explicit CHProvinceWindow(CQZPlayer* player);
    ~CHProvinceWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void HandleButtonPressed(int id) override { CInformationWindow::HandleButtonPressed(id); }
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;
    CQZID GetUsedID() override { return CQZID(kProvinceKind, _nUsedID); }
    bool IsPrevNext() override { return true; }
    void OnNext() override { Step(1); }
    void OnPrev() override { Step(-1); }

    // The province shown; null when it is gone.
    CProvince* Shown() const;
    // A growth or immigration share as its line shows it, to two places: a share just below 0
    // is 0 there, and takes the plus sign of 0 rather than reading -0.00.
    static float ShownShare(float share);
    // The lines of the province's surroundings: each text key with its percentage.
    std::vector<std::pair<std::string, float>> AreaLines(const CProvince& province) const;

    int _nRGOType = 59;
    int _nUsedID = 0;
    CSprite* _pLife;
    CSprite* _pTopology;
    CSprite* _pVegetation;
    CSprite* _pRailroad;
    CSprite* _pHarbour;
    CSprite* _pFort;
    CSprite* _pShadow;
    CSprite* _pGoods;
    CSprite* _pCorruption;
    CQZFrame* _pTerrainFrame;
    CQZFrame* _pRailroadFrame;
    CQZFrame* _pNavalFrame;
    CQZFrame* _pLifeFrame;
    CQZClickableFrame* _pGoodsBox;
    CQZFrame* _pPlainGoodsBox;
    CQZClickableFrame* _pPopulationBox;
    CQZFrame* _pCrimeFrame;
    CQZFrame* _pGrowthFrame;
    CQZFrame* _pImmigrationFrame;
    CQZGenericButton* _pExpandRGO;
    CQZGenericButton* _pAddWorker;
    CQZGenericButton* _pRailroadButton;
    CQZGenericButton* _pFortButton;
    CQZGenericButton* _pNavalButton;

private:
    void Step(int direction);
    bool LaissezFaire() const;
    const char* RailroadRollover(const CProvince& province);
    const char* NavalRollover(const CProvince& province);
    const char* FortRollover(const CProvince& province);
    const char* RGORollover(const CProvince& province);
    const char* WorkerRollover(const CProvince& province);
};

// One unowned province of the shown one's area: its claimant and claim building.
class CIWColonySlot : public CNewListBoxEntry {
public:
    explicit CIWColonySlot(int province);
    ~CIWColonySlot() override;
    CIWColonySlot(const CIWColonySlot&) = delete;
    CIWColonySlot& operator=(const CIWColonySlot&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetHeight() override { return 22; }
    int GetWidth() override { return 198; }
    const char* GetInstantRollover(int x, int y) override;
    const char* GetDelayedRollover(int, int) override { return nullptr; }

    // The row's pictures, made when it is first drawn.
    void LoadSprites();

    int _nProvince;
    CSprite* _pIcons[4];
    CSprite* _pHammer = nullptr;
    CSprite* _pFlag = nullptr;
};

// The side panel's window of player state 6: a province nobody owns, where colonies begin.
class CNeutralProvinceWindow : public CInformationWindow {
public:
    explicit CNeutralProvinceWindow(CQZPlayer* player);
    ~CNeutralProvinceWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void HandleButtonPressed(int id) override { CInformationWindow::HandleButtonPressed(id); }
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;
    CQZID GetUsedID() override { return CQZID(kProvinceKind, _nUsedID); }

    // The first half of a greyed build button's reason.
    const char* GetDisabledInfo(CQZProvinceProject project);
    // The reason whole: the first half in the buffer, then each colonisation rule that fails.
    const char* GetAddWhyCanBuildColony(char* first);

    // The claim building a province shows: its claim, else the one its work is building; 0
    // for none.
    static int ShownClaim(const CProvince& province);
    CProvince* Shown() const;

    static constexpr size_t kReasonSize = 1024;
    int _nUsedID = 0;
    CQZFrame* _pListFrame;
    CNewListBox* _pColonies;
    // Mission, fort, coaling station, trade post.
    CQZGenericButton* _pBuild[4];
    CQZGenericButton* _pClaim;
    // Coaling station, mission, fort, trade post: by claim type less one.
    CSprite* _pIcons[4];
    CSprite* _pHammer;
    CSprite* _pTopology;
    CSprite* _pVegetation;
    CSprite* _pGoods;
    CSprite* _pFlag;
    CQZFrame* _pTerrainFrame;
    CQZFrame* _pGoodsFrame;
    CQZFrame* _pPopulationBox;
    CCultureChart _Cultures;
    char _szReason[kReasonSize] = {};

private:
    void ClearColonies();
};

// The side panel's window of player state 7: a province of another country, under a short
// profile of its owner.
class CEnemyProvinceWindow : public CInformationWindow {
public:
    explicit CEnemyProvinceWindow(CQZPlayer* player);
    ~CEnemyProvinceWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void HandleButtonPressed(int id) override { CInformationWindow::HandleButtonPressed(id); }
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;
    CQZID GetUsedID() override { return CQZID(kProvinceKind, _nUsedID); }
    CQZCountry* GetCountry() const;
    CProvince* Shown() const;

    // The countries of the war row (at war with the owner) and of the alliance row, six at
    // most each, in number order.
    void Rows(std::vector<int>& wars, std::vector<int>& allies) const;

    int _nUsedID = 0;
    CSprite* _pShield;
    CSprite* _pRankFrame;
    // Prestige, industry, military; a leader's country, 0 for none.
    CSprite* _pLeaders[3];
    int _nLeaders[3] = {};
    CQZClickableFrame* _pRelations;
    CSprite* _pLetter;
    CSprite* _pDividerPicture;
    CQZFrame* _pTerrainFrame;
    CQZFrame* _pLifeFrame;
    CQZFrame* _pGoodsFrame;
    CQZFrame* _pRailroadFrame;
    CQZFrame* _pNavalFrame;
    CSprite* _pTopology;
    CSprite* _pVegetation;
    CSprite* _pLife;
    CSprite* _pHarbour;
    CSprite* _pGoods;
    CSprite* _pFort;
    CSprite* _pRailroad;
    CSprite* _pSmallFlag;
    CCultureChart _Cultures;
};
