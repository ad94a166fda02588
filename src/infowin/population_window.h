#pragma once

#include "infowin/information_window.h"

class CPieChart;
class CPop;
class CQZFrame;

// The side panel's window of player state 35: every pop of the nation in six pie charts with
// their largest six shares (workforce, ideology, religion, nationality, dominant and secondary
// issue). Counted when it opens; drawing reads the stored figures.
class CPopulationOverviewWindow : public CInformationWindow {
public:
    static constexpr int kSections = 6;
    static constexpr int kLegendLines = 6;
    static constexpr int kWorkforce = 10;
    static constexpr int kIdeologies = 7;
    static constexpr int kReligions = 32;
    static constexpr int kCultures = 329;
    static constexpr int kIssues = 18;
    static constexpr float kLeastTotal = 0.001f;

    explicit CPopulationOverviewWindow(CQZPlayer* player);
    ~CPopulationOverviewWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void HandleButtonPressed(int id) override;
    char* GetInstantRollover(int, int) override { return nullptr; }
    char* GetDelayedRollover(int, int) override { return nullptr; }
    // Adds the counted pops to the statistics and the total.
    virtual void FillInStats();

    // The entries of a section in their sorted order, and their count.
    const CPopStat* Section(int k, int& count) const;
    // The text of an entry's name and its colour on this screen.
    static const char* EntryName(int section, int type);
    static unsigned short EntryColour(int section, int type);

    CPieChart* _pCharts[kSections] = {};
    CQZFrame* _pFrames[kSections] = {};
    CPopStat _Workforce[kWorkforce] = {};
    CPopStat _Ideology[kIdeologies] = {};
    CPopStat _Religion[kReligions] = {};
    CPopStat _Culture[kCultures] = {};
    CPopStat _Dominant[kIssues] = {};
    CPopStat _Secondary[kIssues] = {};
    float _vTotal = 0;

protected:
    // One pop into every list; a value outside its table is skipped.
    void Count(const CPop& pop);
    // The opening without the header.
    void Open();
};

// The side panel's window of player state 15: the same charts for the pops of one state, the
// state of the province selected when it opens. Follows the calendar.
class CPopulationWindow : public CPopulationOverviewWindow {
public:
    using CPopulationOverviewWindow::CPopulationOverviewWindow;

    CQZReturnType Update(CQZEvent* event) override;
    void InitState() override;
    void HandleButtonPressed(int id) override;
    CQZID GetUsedID() override;
    void FillInStats() override;

    int _nUsedProvince = 0;
};
