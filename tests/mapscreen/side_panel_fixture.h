#pragma once

// The local player on the sample world's map with a screen, its fonts and texts: the side
// panel's windows as the game builds them.

#include "map_world_fixture.h"

#include "engine/server.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/input_event.h"
#include "infowin/information_window.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/player_view.h"
#include "mapscreen/unit_view.h"
#include "military/unit.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "world/map_province.h"
#include "world/pop.h"
#include "world/state.h"

#include <string>
#include <vector>

namespace side_panel {

// The requests that reach the host's servers and what every machine is sent: event codes.
inline std::vector<int> gRequests;

class CRecordingServer : public CQZServer {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        const CQZID target = event->GetTarget();
        if (target.type == kServerKind && target != BASIC_SERVER)
            gRequests.push_back(event->GetType());
        return kNotHandled;
    }
};

inline std::string Text(const char* key)
{
    return TextStrings.GetString(key);
}

// The screen the side panel's windows draw on, as the game opens it: a back buffer of 1024 x 768
// under the map's window, the mini map, the interface with its side bar down to the screen's
// foot, the texts and fonts and the clock at 1 January 1836; `server` takes the host's requests,
// and the country `local` is the local player's, seen through the player's view.
class PanelScreen : public GeneratedMap {
protected:
    CQZPlayer* OpenScreen(CQZServer* server, CQZCountryID local)
    {
        GeneratedMap::SetUp();
        CVideo::pBackBuffer = new CImage(1024, 768, 16, IMAGE_SYSTEM);
        CGameMap::MiniMap = new CMiniMap;
        gpInterface = new CInterface;
        gpInterface->_pBottom->MoveTo(0, 768);
        TextStrings.Init(0);
        InitFonts();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(1, 1, 1836);
        gpServer = server;
        CGameMapBase::SetMapWindow(CRect(0, 0, 1024, 768));
        gCountryControl[local] = kControlLocal;
        SetGameView(&gPlayerView);
        auto* player = static_cast<CQZPlayer*>(MakeCountry(local));
        gpPlayer = player;
        return player;
    }
    void CloseScreen(CQZCountryID local)
    {
        gCountryControl[local] = kControlComputer;
        delete gpServer;
        gpServer = nullptr;
        delete CGameMap::MiniMap;
        CGameMap::MiniMap = nullptr;
        delete gpInterface;
        gpInterface = nullptr;
        delete CVideo::pBackBuffer;
        CVideo::pBackBuffer = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
        GeneratedMap::TearDown();
        SetGameView(nullptr);
    }

    // An army of the owner in the province, its counter at the province's unit point and its
    // figure both 16 pixels square and hit wherever they cover.
    CQZLandUnit* Army(CQZCountry* owner, int province)
    {
        auto* unit = new CQZLandUnit();
        unit->Create();
        unit->_nOwner = owner->GetNumber();
        owner->_UnitList.Append(unit);
        unit->SetInProvince(province);
        CSpriteWorld& counter = UnitView(*unit)._Counter;
        SolidSquare(counter);
        counter.MoveTo(P(province)._UnitPoint.x, P(province)._UnitPoint.y);
        SolidSquare(UnitView(*unit)._Sprite.GetPicture());
        return unit;
    }
};

class SidePanelTest : public PanelScreen {
protected:
    static constexpr CQZCountryID kMe = 5;
    static constexpr CQZCountryID kOther = 6;

    void SetUp() override
    {
        gRequests.clear();
        me = OpenScreen(new CRecordingServer, kMe);
        other = MakeCountry(kOther);
        me->SetName("Homeland");
        other->SetName("Otherland");
        own = Find({3});
        ASSERT_GT(own, 0);
        Own(own);
    }
    void TearDown() override { CloseScreen(kMe); }

    void Own(int province, CQZCountry* country = nullptr)
    {
        CQZCountry* owner = country != nullptr ? country : me;
        P(province).SetOwner(owner->GetNumber());
        P(province).SetController(owner->GetNumber());
        if (!owner->_OwnedProvinces.Contains(province))
            owner->_OwnedProvinces.Append(province);
    }

    // A pop of the type and size put in the province.
    CPop* MakePop(int province, int workforce, float size, int culture = 1, int religion = 1)
    {
        auto* pop = new CPop(workforce);
        pop->Create();
        pop->SetSize(size);
        pop->SetCulture(culture);
        pop->_nReligion = religion;
        P(province).AddPop(pop);
        return pop;
    }

    void Drop(int province, CPop* pop)
    {
        P(province)._Pops.Remove(pop);
        delete pop;
    }
    void DropAll(int province)
    {
        while (!P(province)._Pops.IsEmpty())
            Drop(province, *P(province)._Pops.Head());
    }

    // This fixture loads no pictures: a sprite that must be hit gets a surface of its own.
    static void Solid(CSprite* sprite, int width, int height)
    {
        sprite->Create(width, height, 16);
        sprite->_nTotalFrames = 1;
        sprite->_nFrameWidth = width;
        sprite->_bRectangleHit = true;
    }

    CQZReturnType Send(CInformationWindow* window, CQZEvtType type, CPoint p)
    {
        CInput::_ClippedPos = p;
        CQZInputEvent event(type, 0, 0, p);
        return window->Update(&event);
    }
    // A press and release at the point, through the window as the player hands them on.
    CQZReturnType Click(CInformationWindow* window, CPoint p)
    {
        Send(window, CQZEVT_MOUSELBDOWN, p);
        return Send(window, CQZEVT_MOUSELBUP, p);
    }
    static CPoint Inside(const CSprite* sprite) { return CPoint(sprite->_nX + 2, sprite->_nY + 2); }

    std::string Header() const { return me->_szHeader; }

    CQZPlayer* me = nullptr;
    CQZCountry* other = nullptr;
    int own = 0;
};

} // namespace side_panel
