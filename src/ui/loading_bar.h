#pragma once

#include "ui/drawable.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class CScoreBar;
class CSprite;

// Progress while the program starts and a game is built: a bar and a line of text across the
// bottom of the back buffer, presented at once. The band it draws on is restored first.
class CLoadingBar : public CDrawable {
public:
    static constexpr int kBand = 250;

    CLoadingBar() = default;
    ~CLoadingBar() override;
    CLoadingBar(const CLoadingBar&) = delete;
    CLoadingBar& operator=(const CLoadingBar&) = delete;

    void InitUndo();
    void DrawUndo();
    void SetText(const char* text);
    int Draw(CQZDrawType type) override;

    std::vector<uint16_t> _Saved;
    char* _pText = nullptr;
    int _nProgress = 0;
    CScoreBar* _pBar = nullptr;
};

enum CQZShowDotsMode : int32_t {
    kShowDotsBattles = 0,
    kShowDotsUnits = 1,
    kShowDotsFleets = 2
};
enum ShowDotsColor : int32_t {
    kDotRed = 0,
    kDotPink = 1
};

// Dots on the mini-map: the player's battles over occupied land, its units or its fleets.
class CShowDots : public CDrawable {
public:
    explicit CShowDots(int32_t player);
    ~CShowDots() override;
    CShowDots(const CShowDots&) = delete;
    CShowDots& operator=(const CShowDots&) = delete;

    void SetMode(CQZShowDotsMode mode);
    void ShowNothingSoon();
    void DrawDot(int x, int y, ShowDotsColor colour);
    int Draw(CQZDrawType type) override;

    CQZShowDotsMode _nMode = kShowDotsBattles;
    int32_t _nPlayer;
    CSprite* _pDots[2] = {};
    std::list<int> _Marked;
};
