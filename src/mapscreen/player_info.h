#pragma once

#include "engine/date.h"
#include "engine/list.h"
#include "engine/object_id.h"
#include "engine/point.h"
#include "ui/drawable.h"

#include <cstdint>
#include <string>

class CSprite;
class CWindow;

// A short-lived marker of the main screen: it goes once the game date passes its expiry.
class CPlayerInfo : public CDrawable, public DynamicID {
public:
    // The expiry is today plus the duration; a duration with a day in it never expires in play.
    explicit CPlayerInfo(CDate duration);
    ~CPlayerInfo() override = default;

    CQZReturnType Update(CQZEvent*) override { return kNotHandled; }
    int Draw(CQZDrawType) override { return 0; }

    CDate _Expiry;
};

// An arrow pointing at a province, a screen point or a main-screen button.
class CPlayerInfoArrow : public CPlayerInfo {
public:
    static constexpr int kSize = 64;

    // A map arrow pointing at the province.
    CPlayerInfoArrow(int province, int value, CDate duration);
    // A screen arrow pointing at the point, with an optional text beside it.
    CPlayerInfoArrow(CPoint point, const char* text);
    // An arrow beside a main-screen button; it goes when the button is pressed down.
    static CPlayerInfoArrow* ForButton(int button, CDate duration);
    ~CPlayerInfoArrow() override;
    CPlayerInfoArrow(const CPlayerInfoArrow&) = delete;
    CPlayerInfoArrow& operator=(const CPlayerInfoArrow&) = delete;

    // 1 when the arrow is to go.
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void DrawArrow(short angle);

    // The direction from the position to the target, in the arrow's degrees.
    static int AngleTo(CPoint position, CPoint target);
    // The stand of a screen arrow pointing at the point, on a back buffer that wide.
    static CPoint ScreenStand(CPoint point, int width);

    int _nAngle = 0;
    int _nProvince = 0;
    CSprite* _pSprite = nullptr;
    CWindow* _pTextWindow = nullptr;
    CPoint _Target;
    CPoint _Position;
    CPoint _ScreenPoint{-1, -1};
    int _nValue = 0;
    int _nButton = 0;

private:
    CPlayerInfoArrow(CDate duration, int province, int value);
    void MakeSprite();
    void UpdateMapArrow();
    // False once the button has been pressed down or is gone.
    bool UpdateButtonArrow();
    void PlaceText(int x, int y);
    int _nDrawnAngle = -1;
    int _nLastPressed = -1;
};

// A countdown of the timer's ticks, 70 to the second, and its text.
class CPlayerInfoTimer : public CPlayerInfo {
public:
    static constexpr int32_t kTicksPerSecond = 70;

    CPlayerInfoTimer(int seconds, const char* text);

    // 1 once the tick count has reached the end, else 0.
    CQZReturnType Update(CQZEvent* event) override;
    bool IsExpired() const;
    int GetSecondsLeft() const;

    std::string _sText;
    int32_t _nEnd;
};

// The markers of the main screen, drawn above the map; owns them.
class CPlayerInfoList : public CList<CPlayerInfo*>, public CDrawable {
public:
    static constexpr int kPriority = 3000;

    CPlayerInfoList();
    ~CPlayerInfoList() override;
    CPlayerInfoList(const CPlayerInfoList&) = delete;
    CPlayerInfoList& operator=(const CPlayerInfoList&) = delete;

    static void Init();
    static void Kill();

    // Every marker gets the event; those that answer 1 are deleted. Always 0.
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
};

extern CPlayerInfoList* gpPlayerInfo;
