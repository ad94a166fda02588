#pragma once

#include "infowin/information_window.h"

// The side panel's window of player state 38: the rankings' header over the empty side bar,
// refreshed each month.
class CRankingsWindow : public CInformationWindow {
public:
    using CInformationWindow::CInformationWindow;

    void InitState() override;
    CQZReturnType Update(CQZEvent* event) override;
};
