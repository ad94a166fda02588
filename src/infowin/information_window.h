#pragma once

#include "engine/object_id.h"
#include "engine/point.h"
#include "engine/return_type.h"
#include "infowin/button_handler.h"
#include "ui/sprite.h"

#include <cstdint>
#include <string>

class CProvince;
class CQZBtn;
class CQZCountry;
class CQZEvent;
class CQZPlayer;
class CState;

// A (type number, value) pair that the windows sort, largest value first.
struct CPopStat {
    int32_t _nType;
    float _vValue;
};

// The side panel's window of one player state: its origin and size, the paging buttons, and
// the drawing aids every window shares. The plain window is the panel shown when nothing is
// selected: it draws and handles nothing.
class CInformationWindow : public CSprite, public CButtonHandler {
public:
    explicit CInformationWindow(CQZPlayer* player);
    ~CInformationWindow() override;
    CInformationWindow(const CInformationWindow&) = delete;
    CInformationWindow& operator=(const CInformationWindow&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    virtual void InitState() {}
    virtual void EndState() {}
    // The editor's buttons are not the game's; every other button goes to the player.
    void HandleButtonPressed(int id) override;
    virtual char* GetInstantRollover(int, int) { return nullptr; }
    virtual char* GetDelayedRollover(int, int) { return nullptr; }
    virtual CQZID GetUsedID() { return NOID; }
    virtual bool IsPrevNext() { return false; }
    virtual void OnNext() {}
    virtual void OnPrev() {}
    virtual CQZReturnType UpdatePrevNext(CQZEvent* event);
    virtual int DrawPrevNext(CQZDrawType type, int y);

    void ShowPop(int type, CPoint at);
    void ShowAll(CProvince& province, CPoint at, bool box);
    void ShowUnemployed(CState* state, CPoint at);
    void ShowOccupation(int provinceId, CPoint at);
    void ShowDirection(int x, int y, float change);
    void DrawColorIndicator(int x, int y, unsigned short colour);
    static void SortList(CPopStat* items, int count);
    // The ordinal text of a rank ("%d" and the text of its suffix key) into `out`, which holds
    // at least 64 characters.
    static void GetRankName(int rank, char* out);
    static void KillEmptyUnitsAt(CQZCountry* country, int provinceId);
    // The arrow's frame for a change: 15 for none, 1 for a rise of 1, 29 for a fall of 1.
    static int DirectionFrame(float change);
    // The attacker that the occupation line names: the last enemy of the controller standing
    // there, neither retreating nor marching; null when none.
    static CQZCountry* OccupationAttacker(const CProvince& province);

    CQZBtn* _pForward = nullptr;
    CQZBtn* _pBack = nullptr;
    CSprite* _pDirectionArrow = nullptr;
    CQZPlayer* _pPlayer;
    CSprite* _pSmallPops = nullptr;
    CSprite* _pPopStrip = nullptr;
    CSprite* _pPopStripBox = nullptr;
    CSprite* _pOccupationBox = nullptr;
    CSprite* _pColorIndicator = nullptr;
    CSprite* _pColorTemplate = nullptr;
    CSprite* _pDivider = nullptr;
    CSprite* _pSymbols = nullptr;
    // The occupation line's text as last drawn; empty when none was.
    std::string _szOccupation;

private:
    void ShowCounts(const int (&counts)[10], CPoint at);
};
