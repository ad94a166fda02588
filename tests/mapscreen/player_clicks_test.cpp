/*
 * Plays mouse clicks and drags of the local player on a generated map and checks which side panel
 * state, history and unit selection come out. The fixture makes two countries with a province
 * each; a test places armies, turns map positions into screen points and passes button events
 * directly to the player's HandleInput. Map window, zoom, map mode, country control and mouse
 * position are static or global, so what a test changes there outlasts it unless it is put back.
 */
#include "map_world_fixture.h"

#include "events/input_event.h"
#include "infowin/province_windows.h"
#include "mapscreen/player_view.h"
#include "mapscreen/unit_view.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "recording_window.h"
#include "ui/input.h"

#include <string>
#include <vector>

namespace {

constexpr CQZCountryID kMe = 5;
constexpr CQZCountryID kOther = 6;

// Clicks of the local player on the sample world's map.
class PlayerClicks : public GeneratedMap {
protected:
    void SetUp() override
    {
        // The base builds the world first. The static_cast below is unchecked, so MakeCountry must
        // really return a CQZPlayer for kMe, whose control is set to local before the call.
        GeneratedMap::SetUp();
        CGameMapBase::SetMapWindow(CRect(0, 0, 1024, 768));
        CGameMapBase::nZoomLevel = 0;
        gCountryControl[kMe] = kControlLocal;
        SetGameView(&gPlayerView);
        me = static_cast<CQZPlayer*>(MakeCountry(kMe));
        other = MakeCountry(kOther);
        own = Find({3});
        // The search starts past the first province found, so the two provinces differ.
        foreign = Find({3}, own + 1);
        ASSERT_GT(foreign, 0);
        P(own).SetOwner(kMe);
        P(foreign).SetOwner(kOther);
    }
    void TearDown() override
    {
        gCountryControl[kMe] = kControlComputer;
        GeneratedMap::TearDown();
        // Done last, so the player's view is still installed while the base takes the world down.
        SetGameView(nullptr);
    }

    // A point of the unit's figure on the screen.
    static CPoint MarkerOf(const CQZUnit& unit)
    {
        // Two pixels in from the figure's corner, so the point lies inside the picture and not on
        // its edge.
        const CPoint at = CGameMapBase::WorldToScreen(unit._MapPosition);
        return CPoint(at.x + 2, at.y + 2);
    }

    static std::vector<CQZUnit*> Listed(const CQZUnitList& list)
    {
        std::vector<CQZUnit*> units;
        for (CQZUnit* unit : list)
            units.push_back(unit);
        return units;
    }

    CQZLandUnit* Army(CQZCountry* owner, int province)
    {
        auto* unit = new CQZLandUnit();
        unit->_nOwner = owner->GetNumber();
        // The unit stays in its owner's list after the test; nothing in this fixture deletes it.
        owner->_UnitList.Append(unit);
        unit->SetInProvince(province);
        // As the map's drawing makes its pictures.
        UnitView(*unit);
        SolidSquare(UnitView(*unit)._Sprite.GetPicture());
        return unit;
    }

    CQZReturnType Release(CPoint p)
    {
        // The position goes both into CInput and into the event, because the test for a drag box
        // reads CInput's clipped position.
        CInput::_ClippedPos = p;
        CQZInputEvent event(CQZEVT_MOUSELBUP, 0, 0, p);
        return me->HandleInput(&event);
    }
    void Press(CPoint p)
    {
        CInput::_ClippedPos = p;
        CQZInputEvent event(CQZEVT_MOUSELBDOWN, 0, 0, p);
        me->HandleInput(&event);
    }

    std::vector<int> StackStates() const
    {
        // Oldest state first: leaving 13 with 12 already in the history gives {12, 13}.
        std::vector<int> states;
        for (CStateSelection* entry : me->_BackStack)
            states.push_back(entry->_nState);
        return states;
    }

    CQZPlayer* me = nullptr;
    CQZCountry* other = nullptr;
    int own = 0;
    int foreign = 0;
};

TEST_F(PlayerClicks, OwnProvinceClicksGoFromTheStateInfoToTheProvinceAndThenStay)
{
    // From state 32 the first click leads to 13 with a history of just 12, so 32 is not kept; the
    // second leads to 5 and adds 13.
    me->SwitchState(32, true);
    const CPoint p = PointIn(own);
    EXPECT_EQ(Release(p), 0);
    EXPECT_EQ(CGameMapProvince::nSelected, own);
    EXPECT_EQ(me->_nState, 13);
    EXPECT_EQ(StackStates(), std::vector<int>{12});
    Release(p);
    EXPECT_EQ(me->_nState, 5);
    EXPECT_EQ(StackStates(), (std::vector<int>{12, 13}));
    // The province already shown in state 5: nothing changes.
    CRecordingWindow& shown = Recorder(*me, 5);
    Release(p);
    EXPECT_EQ(me->_nState, 5);
    EXPECT_EQ(StackStates(), (std::vector<int>{12, 13}));
    // The third click reaches the window as a single update, without a switch of state.
    EXPECT_EQ(shown._Calls, std::vector<std::string>{"update 14"});

    // A province of another country shows the foreign province window.
    Release(PointIn(foreign));
    EXPECT_EQ(me->_nState, 7);
    EXPECT_TRUE(StackStates().empty());
}

TEST_F(PlayerClicks, InTheDiplomaticModeAnOwnedProvinceNamesTheDiplomacyTarget)
{
    CGameMapBase::MapMode.coding = 2;
    Release(PointIn(foreign));
    EXPECT_EQ(me->GetDiplomacyTarget(), other);
    EXPECT_EQ(CGameMapProvince::nSelected, foreign);
    // In this mode the click picks the target and leaves the side panel alone.
    EXPECT_EQ(me->_nState, 0);
    CGameMapBase::MapMode.coding = 1;
}

TEST_F(PlayerClicks, AnEnemyUnitInAnOwnProvinceOpensTheForeignProvinceWindow)
{
    CQZLandUnit* enemy = Army(other, own);
    P(own)._bViewable = true;
    const CPoint at = MarkerOf(*enemy);
    const CPoint world = CGameMapBase::ScreenToWorld(at);
    // The marker may lie over a neighbour of the army's province, so whichever province is under
    // the point is made ours.
    P(CGameMap::GetId(world.x, world.y)).SetOwner(kMe);
    Release(at);
    EXPECT_EQ(me->_nState, 7);
    EXPECT_TRUE(me->_pSelection->IsEmpty());
}

TEST_F(PlayerClicks, ClicksOnAStackSelectItsUnitsInTurnAndLeaveItsOrder)
{
    std::vector<CQZUnit*> units;
    for (int i = 0; i < 3; ++i)
        units.push_back(Army(me, own));
    const std::vector<CQZUnit*> order = Listed(P(own)._Units);
    // Called for its effect on the view: the province must be on the screen before MarkerOf gives
    // a point to click.
    PointIn(own);
    const CPoint at = MarkerOf(*units[0]);
    for (int click = 0; click < 4; ++click) {
        EXPECT_EQ(Release(at), kHandled);
        ASSERT_EQ(me->_pSelection->GetSize(), 1);
        // Clicks 0, 1, 2 and 3 pick units 0, 1, 2 and 0 again, while the province's own list keeps
        // its order.
        EXPECT_EQ(*me->_pSelection->Head(), units[size_t(click % 3)]) << click;
        EXPECT_EQ(me->_nState, 8);
        EXPECT_EQ(Listed(P(own)._Units), order);
    }
}

TEST_F(PlayerClicks, ADragBoxDrawnBackwardsSelectsTheSameUnits)
{
    CQZLandUnit* a = Army(me, own);
    CQZLandUnit* b = Army(me, own);
    // A foreign army inside the box, which must stay out of the selection: the size checked below
    // is 2, not 3.
    Army(other, own);
    PointIn(own);
    const CPoint marker = MarkerOf(*a);
    const CPoint topLeft(marker.x - 30, marker.y - 30);
    const CPoint bottomRight(marker.x + 30, marker.y + 30);
    for (auto [from, to] : {std::pair{topLeft, bottomRight}, std::pair{bottomRight, topLeft}}) {
        // Emptied before each drag, or the second one would pass on the units chosen by the first.
        me->_pSelection->DeSelectAll();
        Press(from);
        EXPECT_EQ(Release(to), kHandled);
        ASSERT_EQ(me->_pSelection->GetSize(), 2);
        EXPECT_TRUE(me->_pSelection->Contains(a));
        EXPECT_TRUE(me->_pSelection->Contains(b));
        EXPECT_EQ(me->_nState, 9);
        EXPECT_FALSE(me->_bBoxCornersSwapped);
    }
}

} // namespace
