#pragma once

#include "events/event.h"
#include "infowin/information_window.h"
#include "mapscreen/player.h"

#include <string>
#include <vector>

// A side panel window that notes what the player asks of it in `_Calls` ("init", "end",
// "update <type>", "prevnext <type>", "draw <type>", "drawprevnext <y>", "move <x> <y>"); tests
// set its answers.
class CRecordingWindow : public CInformationWindow {
public:
    using CInformationWindow::CInformationWindow;

    CQZReturnType Update(CQZEvent* event) override
    {
        const int type = event != nullptr ? event->GetType() : -1;
        _Calls.push_back("update " + std::to_string(type));
        return _nAnswerType < 0 || _nAnswerType == type ? _nAnswer : 0;
    }
    int Draw(CQZDrawType type) override
    {
        _Calls.push_back("draw " + std::to_string(type));
        return 0;
    }
    void MoveTo(int x, int y) override
    {
        CInformationWindow::MoveTo(x, y);
        _Calls.push_back("move " + std::to_string(x) + " " + std::to_string(y));
    }
    void InitState() override
    {
        _InitID = _pPlayer != nullptr ? _pPlayer->_UsedID : NOID;
        _Calls.push_back("init");
    }
    void EndState() override { _Calls.push_back("end"); }
    CQZID GetUsedID() override { return _UsedID; }
    bool IsPrevNext() override { return _bPrevNext; }
    CQZReturnType UpdatePrevNext(CQZEvent* event) override
    {
        _Calls.push_back("prevnext " + std::to_string(event != nullptr ? event->GetType() : -1));
        return 0;
    }
    int DrawPrevNext(CQZDrawType, int y) override
    {
        _Calls.push_back("drawprevnext " + std::to_string(y));
        return 0;
    }

    std::vector<std::string> _Calls;
    CQZID _UsedID = NOID;
    CQZID _InitID = NOID;
    bool _bPrevNext = false;
    // What Update answers.
    CQZReturnType _nAnswer = 0;
    // Only events of this type get `_nAnswer`; -1 any.
    int _nAnswerType = -1;
};

// Puts a recording window in the player's table for the state, in place of its own.
inline CRecordingWindow& Recorder(CQZPlayer& player, int state)
{
    auto* window = new CRecordingWindow(&player);
    delete player._pWindows[state];
    player._pWindows[state] = window;
    return *window;
}
