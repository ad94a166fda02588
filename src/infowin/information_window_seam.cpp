#include "infowin/information_window_seam.h"

#include "engine/reset.h"
#include "events/event.h"
#include "mapscreen/player.h"
#include "script/new_text.h"

#include <cstdio>
#include <string>

int CInformationWindow::_nMade = 0;

namespace {

const CResetRegistration kReset(ResetStage::kValues, "information windows",
                                [] { CInformationWindow::_nMade = 0; });

} // namespace

CInformationWindow::CInformationWindow(CQZPlayer* player) : _pPlayer(player), _nSerial(_nMade++) {}

CQZReturnType CInformationWindow::Update(CQZEvent* event)
{
    const int type = event != nullptr ? event->GetType() : -1;
    _Calls.push_back("update " + std::to_string(type));
    return _nAnswerType < 0 || _nAnswerType == type ? _nAnswer : 0;
}

int CInformationWindow::Draw(CQZDrawType type)
{
    _Calls.push_back("draw " + std::to_string(type));
    return 0;
}

void CInformationWindow::MoveTo(int x, int y)
{
    _nX = x;
    _nY = y;
    _Calls.push_back("move " + std::to_string(x) + " " + std::to_string(y));
}

void CInformationWindow::InitState()
{
    _InitID = _pPlayer != nullptr ? _pPlayer->_UsedID : NOID;
    _Calls.push_back("init");
}

void CInformationWindow::EndState()
{
    _Calls.push_back("end");
}

CQZReturnType CInformationWindow::UpdatePrevNext(CQZEvent* event)
{
    _Calls.push_back("prevnext " + std::to_string(event != nullptr ? event->GetType() : -1));
    return 0;
}

void CInformationWindow::DrawPrevNext(CQZDrawType, int y)
{
    _Calls.push_back("drawprevnext " + std::to_string(y));
}

void CInformationWindow::AddToGraphs(float a, float b)
{
    _Graph1.push_back(a);
    _Graph2.push_back(b);
}

void CInformationWindow::GetRankName(int rank, char* out)
{
    static const char* const kDigits[10] = {"0TH", "1ST", "2ND", "3RD", "4TH",
                                            "5TH", "6TH", "7TH", "8TH", "9TH"};
    const int last = (rank % 100 + 100) % 100;
    const char* key = last == 13   ? "3TH"
                      : last == 12 ? "2TH"
                      : last == 11 ? "1TH"
                                   : kDigits[last % 10];
    std::snprintf(out, 64, "%d%s", rank, TextStrings.GetString(key));
}
