#pragma once

#include "engine/date.h"
#include "infowin/information_window.h"

#include <vector>

class CPieChart;
class CQZClickableFrame;
class CQZFrame;
class CQZGenericButton;

// The side panel's window of player state 34: government, ruling party, the reforms in force,
// a poll of the voters' ideologies and the election campaign.
class CPoliticWindow : public CInformationWindow {
public:
    static constexpr int kPollIdeologies = 7;

    explicit CPoliticWindow(CQZPlayer* player);
    ~CPoliticWindow() override;

    void InitState() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    // Whether a workforce type votes under a voting-rights level.
    static bool Votes(int votingRights, int workforce);
    // The poll of the country's voters into the records, sorted, most votes first.
    void Poll();
    // The poll's lines: the records with votes, most first, at most six.
    std::vector<CPopStat> PollLines() const;
    // Nine months after the campaign began.
    CDate ElectionDate() const;

    CQZClickableFrame* _pSocialReforms = nullptr;
    CQZClickableFrame* _pPoliticalReforms = nullptr;
    CQZFrame* _pElectionFrame = nullptr;
    CQZFrame* _pPollFrame = nullptr;
    CPieChart* _pPollChart = nullptr;
    CQZGenericButton* _pElection = nullptr;
    CQZClickableFrame* _pParties = nullptr;
    CPopStat _Poll[kPollIdeologies] = {};
    float _vTotalVotes = 0;
};
