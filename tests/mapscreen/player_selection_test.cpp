/*
 * Checks what the local player finds under the mouse, how the side panel follows the unit
 * selection, and what keys and right clicks do. The fixtures build on each other: the first sets
 * up a map with a port, its sea and a foreign province, the next adds armies out of sight, the
 * last a sound recorder and input helpers. A test places units, turns a province into a screen
 * point and calls the player directly, then reads its state, history and selection. Map mode,
 * focus, input state and several object pointers are global, so they must be restored before their
 * objects go.
 */
#include "map_world_fixture.h"

#include "engine/settings.h"
#include "events/event_classes_military.h"
#include "events/input_event.h"
#include "events/records_military.h"
#include "events/scheduler.h"
#include "frontend/options_menu.h"
#include "infowin/information_window.h"
#include "mapscreen/player_view.h"
#include "mapscreen/province_sprites.h"
#include "mapscreen/province_view.h"
#include "mapscreen/unit_view.h"
#include "military/combat.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "script/new_text.h"
#include "support/event_recorder.h"
#include "support/played_sounds.h"
#include "ui/display_list.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "ui/message_box.h"
#include "ui/sprite.h"
#include "world/construction.h"
#include "world/port.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Points as pairs, which GoogleTest can compare and print when a check fails.
std::pair<int, int> XY(CPoint p)
{
    return {p.x, p.y};
}

constexpr CQZCountryID kMe = 5;
constexpr CQZCountryID kOther = 6;

// What lies under the mouse on the sample world's map, for the local player.
class PlayerPicking : public GeneratedMap {
protected:
    void SetUp() override
    {
        GeneratedMap::SetUp();
        CGameMapBase::SetMapWindow(CRect(0, 0, 1024, 768));
        CGameMapBase::nZoomLevel = 0;
        CGameMapBase::MapMode.flags = CQZMapMode::kShowUnits;
        gCountryControl[kMe] = kControlLocal;
        SetGameView(&gPlayerView);
        // The cast is unchecked: MakeCountry must have returned a CQZPlayer for kMe, whose control
        // is set to local above.
        me = static_cast<CQZPlayer*>(MakeCountry(kMe));
        other = MakeCountry(kOther);
        gpSettings = new CSettings;
        // A land province with a harbour on a sea province, both ours to look at.
        for (int n = 1; n < kProvinceCount && port == 0; ++n) {
            // Both loops end as soon as port is set, so the first land province with a fitting sea
            // neighbour is taken.
            if (!P(n).IsLand())
                continue;
            for (int i = 0; i < P(n)._nNeighborCount && port == 0; ++i) {
                const int next = P(n)._pNeighbors[i].province;
                // Away from the world's edges, where screen points are clamped.
                const CPoint centre = CGameMap::GetCenterPoint(next);
                if (next > 0 && next < kProvinceCount && !P(next).IsLand() && centre.y > 800 &&
                    centre.y < CGameMapBase::kWorldHeight - 800 && centre.x > 800 &&
                    centre.x < CGameMapBase::kWorldWidth - 800) {
                    port = n;
                    sea = next;
                }
            }
        }
        ASSERT_GT(port, 0);
        own = port;
        P(own).SetOwner(kMe);
        P(own).SetController(kMe);
        // The port must be in place before its sea province can be written through _pPort.
        P(own).InitPort(new CQZPort(1));
        P(own)._pPort->_nSeaProvince = sea;
        // Searched from past our own province, so the two cannot be the same.
        foreign = Find({3}, own + 1);
        ASSERT_GT(foreign, 0);
        P(foreign).SetOwner(kOther);
        P(foreign).SetController(kOther);
    }
    void TearDown() override
    {
        CGameMapBase::MapMode.flags = 0;
        gCountryControl[kMe] = kControlComputer;
        GeneratedMap::TearDown();
        SetGameView(nullptr);
    }

    static CPoint World(CPoint screen) { return CGameMapBase::ScreenToWorld(screen); }

    // An army of the country standing at the screen point, with its pictures made as the map's
    // drawing makes them; its counter drawn at the same place.
    CQZLandUnit* ArmyAt(CQZCountry* owner, int province, CPoint screen)
    {
        auto* unit = new CQZLandUnit();
        unit->_nOwner = owner->GetNumber();
        owner->_UnitList.Append(unit);
        unit->SetInProvince(province);
        const CPoint world = World(screen);
        // The figure starts four units up and left of the point, which puts the point inside its
        // picture; the counter below starts at the point itself. Either can thus be hit, depending
        // on the settings.
        unit->_MapPosition = CPoint(world.x - 4, world.y - 4);
        SolidSquare(UnitView(*unit)._Counter);
        SolidSquare(UnitView(*unit)._Sprite.GetPicture());
        UnitView(*unit)._Counter.MoveTo(world.x, world.y);
        return unit;
    }
    CQZNavalUnit* FleetIn(CQZCountry* owner, int province)
    {
        auto* fleet = new CQZNavalUnit();
        fleet->_nOwner = owner->GetNumber();
        owner->_UnitList.Append(fleet);
        fleet->SetInProvince(province);
        // Far off the map, so the fleet's figure cannot be hit and a pick can find the fleet only
        // by way of the harbour.
        fleet->_MapPosition = CPoint(-5000, -5000);
        SolidSquare(UnitView(*fleet)._Counter);
        SolidSquare(UnitView(*fleet)._Sprite.GetPicture());
        return fleet;
    }
    // Puts the harbour of the port province at a point of its sea.
    CPoint HarbourInTheSea()
    {
        // PointIn brings the sea into view and returns a screen point there, which becomes the
        // harbour's place in world coordinates. A pick at this point meets the harbour first,
        // though the province beneath it is the sea.
        const CPoint at = PointIn(sea);
        P(port)._HarbourPoint = World(at);
        SolidSquare(CProvinceView::Sprites(P(port)).harbour);
        return at;
    }

    void Counters(bool on) { gpSettings->GetRecord().unitCounters = on ? 1 : 0; }

    CQZPlayer* me = nullptr;
    CQZCountry* other = nullptr;
    int port = 0;
    int sea = 0;
    int own = 0;
    int foreign = 0;
};

TEST_F(PlayerPicking, TheTestsRunInTheirOrderAndLeaveWhatTheyFound)
{
    struct Case {
        const char* name;
        // Run when its turn comes in the loop, not when the table is built: it moves the view,
        // changes global settings and fills `units` and `marker`, which it holds by reference.
        std::function<CPoint()> arrange;
        // As the cases show: 1 is an own unit, 2 a foreign one in sight, 6 an own province, 8 a
        // foreign one, 9 a harbour, 10 the sea, 11 a construction and 0 nothing.
        int code;
        // What the pick must leave: the unit (by index into `units`), the province, the marker.
        int unit;
        int province;
        bool construction;
    };
    // Plain pointers; the loop deletes the units after each case.
    std::vector<CQZUnit*> units;
    std::unique_ptr<CQZConstruction> marker;
    const Case cases[] = {
        {"own army",
         [&] {
             const CPoint p = PointIn(own);
             units.push_back(ArmyAt(me, own, p));
             return p;
         },
         1, 0, -1, false},
        {"own army, units hidden",
         [&] {
             const CPoint p = PointIn(own);
             units.push_back(ArmyAt(me, own, p));
             // With units hidden the army is passed over, and the pick falls through to the
             // province under it.
             CGameMapBase::MapMode.flags = 0;
             return p;
         },
         6, -1, own, false},
        {"own army, counters on, figure only",
         [&] {
             CPoint p = PointIn(own);
             units.push_back(ArmyAt(me, own, p));
             // The counter is moved away while the figure stays under the point. With counters on,
             // the figure no longer counts, so the province is found.
             UnitView(*units.back())._Counter.MoveTo(-9000, -9000);
             Counters(true);
             return p;
         },
         6, -1, own, false},
        {"own army, counters on, its counter",
         [&] {
             const CPoint p = PointIn(own);
             units.push_back(ArmyAt(me, own, p));
             Counters(true);
             return p;
         },
         1, 0, -1, false},
        {"foreign army under fog",
         [&] {
             const CPoint p = PointIn(foreign);
             units.push_back(ArmyAt(other, foreign, p));
             return p;
         },
         8, -1, foreign, false},
        {"foreign army in sight",
         [&] {
             const CPoint p = PointIn(foreign);
             units.push_back(ArmyAt(other, foreign, p));
             // The one difference from the case before: a foreign army can be picked only where
             // the province is in sight.
             P(foreign)._bViewable = true;
             return p;
         },
         2, 0, -1, false},
        {"harbour with foreign ships",
         [&] {
             // Foreign ships do not become the pick themselves; the harbour is reported with the
             // port's number, not that of the sea around it.
             units.push_back(FleetIn(other, port));
             P(port)._bViewable = true;
             return HarbourInTheSea();
         },
         9, -1, port, false},
        {"harbour of an own fleet",
         [&] {
             // An own fleet in port is found through its harbour, although its figure is far away.
             units.push_back(FleetIn(me, port));
             P(port)._bViewable = true;
             return HarbourInTheSea();
         },
         1, 0, -1, false},
        {"harbour of an own fleet, counters on",
         [&] {
             units.push_back(FleetIn(me, port));
             // With counters on, the harbour no longer stands for the fleet: its counter is
             // elsewhere, so the harbour itself is the answer.
             UnitView(*units.back())._Counter.MoveTo(-9000, -9000);
             P(port)._bViewable = true;
             Counters(true);
             return HarbourInTheSea();
         },
         9, -1, port, false},
        {"harbour without ships",
         [&] {
             P(port)._bViewable = true;
             return HarbourInTheSea();
         },
         9, -1, port, false},
        {"construction marker over an empty harbour",
         [&] {
             P(port)._bViewable = true;
             const CPoint p = HarbourInTheSea();
             CGameMapBase::MapMode.flags |= 1u << 4;
             marker = std::make_unique<CQZConstruction>();
             // The marker begins two units up and left of the point, so the point falls on it. It
             // is listed under the port province, yet the pick names the sea, the province at that
             // point.
             marker->MoveTo(World(p).x - 2, World(p).y - 2);
             P(port)._Constructions.Append(marker.get());
             return p;
         },
         11, -1, sea, true},
        {"construction marker under a harbour with ships",
         [&] {
             // The same marker at the same point as in the case before; the ships are the
             // difference, and with them the harbour goes before the marker.
             units.push_back(FleetIn(other, port));
             P(port)._bViewable = true;
             const CPoint p = HarbourInTheSea();
             CGameMapBase::MapMode.flags |= 1u << 4;
             marker = std::make_unique<CQZConstruction>();
             marker->MoveTo(World(p).x - 2, World(p).y - 2);
             P(port)._Constructions.Append(marker.get());
             return p;
         },
         9, -1, port, false},
        {"sea", [&] { return PointIn(sea); }, 10, -1, sea, false},
        {"off the world",
         [&] {
             // The view is held close to the world's lower edge, so a point low in the window lies
             // beyond it and belongs to no province.
             CGameMapBase::SetFocus(100, CGameMapBase::kWorldHeight - 10);
             return CPoint(500, 760);
         },
         0, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        units.clear();
        // Flags and counters go back to their defaults before arrange runs, because some cases
        // change them.
        CGameMapBase::MapMode.flags = CQZMapMode::kShowUnits;
        Counters(false);
        const CPoint p = c.arrange();
        // Set to values the pick must replace, so that a result left from the case before cannot
        // pass for a new one.
        me->_pUnitUnderCursor = nullptr;
        me->_nProvinceUnderCursor = -1;
        EXPECT_EQ(me->GetSelectionAt(p.x, p.y), c.code);
        // A case that expects a unit does not check the province; its -1 in the table is a filler.
        if (c.unit >= 0)
            EXPECT_EQ(me->_pUnitUnderCursor, units[size_t(c.unit)]);
        else
            EXPECT_EQ(me->_nProvinceUnderCursor, c.province);
        EXPECT_EQ(me->_pConstructionUnderCursor, c.construction ? marker.get() : nullptr);
        // Back to an empty map for the next case.
        for (CQZUnit* unit : units) {
            // The owner's list and the unit's view must both let go of the unit before it is
            // deleted, or they would keep a dead pointer.
            CQZCountry* owner = CQZCountry::_pCountry[unit->_nOwner];
            owner->_UnitList.Remove(unit);
            ForgetUnitView(*unit);
            delete unit;
        }
        // The province lists the marker without owning it, so it is taken out before the marker is
        // destroyed.
        if (marker != nullptr)
            P(port)._Constructions.Remove(marker.get());
        marker.reset();
        P(port)._bViewable = false;
        P(foreign)._bViewable = false;
    }
}

TEST_F(PlayerPicking, AProvinceNumberPastTheLastIsNothing)
{
    // Looks at every fourth pixel in both directions; a smaller patch may be missed, and then the
    // test is skipped.
    CPoint found(-1, -1);
    for (int y = 0; y < CGameMapBase::kWorldHeight && found.x < 0; y += 4)
        for (int x = 0; x < CGameMapBase::kWorldWidth && found.x < 0; x += 4)
            if (CGameMap::GetId(x, y) >= 2863)
                found = CPoint(x, y);
    if (found.x < 0)
        GTEST_SKIP() << "the sample map has no pixel numbered 2863 or more";
    CGameMapBase::SetFocus(found.x, found.y);
    const CPoint at = CGameMapBase::WorldToScreen(found);
    // Confirms that the point on the screen still shows that pixel after the view has moved, as
    // the focus may not land exactly where asked.
    ASSERT_GE(IdAt(at), 2863);
    me->_nProvinceUnderCursor = -1;
    EXPECT_EQ(me->GetSelectionAt(at.x, at.y), 0);
    // The province is set to 0, not left at the -1 given before the pick.
    EXPECT_EQ(me->_nProvinceUnderCursor, 0);
}

// The side panel follows the selection.
class PlayerSelection : public PlayerPicking {
protected:
    CQZLandUnit* Army(CQZCountry* owner, int province)
    {
        // Placed off the screen, since these tests choose units by pointer and the mouse must not
        // find them.
        return ArmyAt(owner, province, CPoint(-500, -500));
    }
};

TEST_F(PlayerSelection, TheStateFollowsTheSelectionAndItsBattle)
{
    CQZLandUnit* a = Army(me, own);
    CQZLandUnit* b = Army(me, own);
    me->SelectUnit(a);
    // State 8 belongs to one selected unit, 9 to several and 3 to a battle with both sides
    // present.
    me->SwitchToCorrectUnitState(false);
    EXPECT_EQ(me->_nState, 8);
    me->SelectUnit(b);
    me->SwitchToCorrectUnitState(false);
    EXPECT_EQ(me->_nState, 9);
    // Without the reset flag the state left is recorded.
    ASSERT_EQ(me->_BackStack.GetSize(), 1);
    EXPECT_EQ((*me->_BackStack.Head())->_nState, 8);

    // With it the history holds only the military overview.
    me->SwitchState(12, true);
    // Leaves 12 in the history, so the check below shows that the reset replaces old entries and
    // does not add to them.
    me->SwitchState(13, false);
    me->SelectUnit(a);
    me->SwitchToCorrectUnitState(true);
    EXPECT_EQ(me->_nState, 8);
    ASSERT_EQ(me->_BackStack.GetSize(), 1);
    CStateSelection* entry = *me->_BackStack.Head();
    EXPECT_EQ(entry->_nState, 26);
    EXPECT_EQ(entry->_ID, NOID);

    // A lead unit whose battle has lost its other side leaves the panel as it was.
    CQZLandCombat combat(&P(own), DynamicID(CQZID(kFirstDynamicKind, 777)));
    // Only one side is filled, so the battle has no opponent yet; adding the enemy further down is
    // what makes the panel go to the battle.
    combat.Side(true).AddUnit(a);
    me->SwitchState(13, true);
    // Emptied so that a state wrongly recorded by the next call would show.
    me->ClearStack();
    me->SelectUnit(a);
    me->SwitchToCorrectUnitState(false);
    EXPECT_EQ(me->_nState, 13);
    EXPECT_TRUE(me->_BackStack.IsEmpty());
    CQZLandUnit* enemy = Army(other, own);
    combat.Side(false).AddUnit(enemy);
    me->SelectUnit(a);
    me->SwitchToCorrectUnitState(false);
    EXPECT_EQ(me->_nState, 3);
}

TEST_F(PlayerSelection, DeselectingSwitchesOnlyWhenTheUnitWasSelected)
{
    CQZLandUnit* a = Army(me, own);
    CQZLandUnit* b = Army(me, own);
    me->SelectUnit(a);
    me->SwitchToCorrectUnitState(true);
    ASSERT_EQ(me->_nState, 8);
    // This unit was not selected, so the call must leave the state alone.
    me->DeselectUnit(b);
    EXPECT_EQ(me->_nState, 8);
    // The last one gone, the panel goes back to the military overview.
    me->DeselectUnit(a);
    EXPECT_EQ(me->_nState, 26);
    EXPECT_TRUE(me->_BackStack.IsEmpty());
    EXPECT_TRUE(me->_pSelection->IsEmpty());
}

TEST_F(PlayerSelection, OnlyOwnOrAllowedUnitsMayBeSelected)
{
    CQZLandUnit* mine = Army(me, own);
    CQZLandUnit* theirs = Army(other, foreign);
    EXPECT_TRUE(me->CanSelectUnit(mine));
    EXPECT_FALSE(me->CanSelectUnit(theirs));
    // Null is a permitted argument and is answered with no.
    EXPECT_FALSE(me->CanSelectUnit(nullptr));
}

TEST_F(PlayerSelection, AMapModePushedAndPoppedComesBackWhole)
{
    // Takes off a mode that may be left on the stack, so that the check for an empty stack at the
    // end holds; with nothing there it changes nothing.
    me->PopCurrentMapMode();
    // A copy, which the colour change below cannot touch.
    const CQZMapMode before = CGameMapBase::MapMode;
    me->PushCurrentMapMode();
    CGameMap::SetColorCoding(kOther, 2);
    EXPECT_EQ(CGameMapBase::MapMode.coding, 2);
    me->PopCurrentMapMode();
    EXPECT_EQ(CGameMapBase::MapMode.coding, before.coding);
    // The country comes back together with the coding: it was set to kOther above.
    EXPECT_EQ(CGameMapBase::MapMode.country, kMe);
    EXPECT_TRUE(me->_MapModes.IsEmpty());
    // Nothing pushed: nothing changes.
    CGameMap::SetColorCoding(kMe, 0);
    me->PopCurrentMapMode();
    EXPECT_EQ(CGameMapBase::MapMode.coding, 0);
}

TEST_F(PlayerSelection, ADragOfSixteenPixelsIsStillAClick)
{
    me->_nDragX = 300;
    me->_nDragY = 300;
    me->_bDragStarted = true;
    // The distance is the sum of both directions: 10 + 6 and 16 + 0 give 16 and are still clicks,
    // 10 + 7 gives 17 and is a drag. The straight-line distance of the last is the shorter one,
    // about 12.
    for (auto [x, y, drag] :
         {std::tuple{310, 306, false}, std::tuple{316, 300, false}, std::tuple{310, 307, true}}) {
        CInput::_ClippedPos = CPoint(x, y);
        EXPECT_EQ(me->IsTrulyDragBoxing(), drag) << x << " " << y;
    }
    me->_bDragStarted = false;
}

// The keys of the main screen and the orders of a right click.
class PlayerKeys : public PlayerSelection {
protected:
    void SetUp() override
    {
        PlayerSelection::SetUp();
        // The recorder belongs to the fixture, so TearDown has to take it out of the global
        // pointer before the fixture is destroyed.
        gpSound = &sound;
    }
    void TearDown() override
    {
        gpSound = nullptr;
        // The modifier keys are static and would stay pressed for later tests.
        CInput::_isControl = false;
        CInput::_isShift = false;
        PlayerSelection::TearDown();
    }
    CQZReturnType Key(int key)
    {
        // Keys are sent as releases, with the code passed as it is: digits as characters, special
        // keys as numbers.
        CQZInputEvent event(CQZEVT_KEYUP, key, 0, CPoint());
        return me->HandleKeyPress(&event);
    }
    CQZReturnType RightClick(CPoint p)
    {
        CInput::_ClippedPos = p;
        CQZInputEvent event(CQZEVT_MOUSERBUP, 0, 0, p);
        return me->HandleUnitShortcuts(&event);
    }
    static CPoint Focus() { return CPoint(CGameMapBase::nFocusX, CGameMapBase::nFocusY); }
    std::vector<CQZUnit*> Selected() const
    {
        std::vector<CQZUnit*> units;
        for (CQZUnit* unit : *me->_pSelection)
            units.push_back(unit);
        return units;
    }

    CPlayedSounds sound;
};

TEST_F(PlayerKeys, HomeCentresOnTheActingCapital)
{
    // The capital is read from the player even where, as here, the province belongs to another
    // country.
    me->_nCapital = foreign;
    CGameMapBase::SetFocus(0, 0);
    EXPECT_EQ(Key(16), kHandled);
    const CPoint centre = CGameMap::GetCenterPoint(foreign);
    EXPECT_EQ(XY(Focus()), XY(CPoint(centre.x, centre.y)));
}

TEST_F(PlayerKeys, GroupsAreStoredRecalledAndCentredOn)
{
    CQZLandUnit* a = Army(me, own);
    CQZLandUnit* b = Army(me, own);
    // Groups hold IDs and not pointers, so each unit needs an ID of its own to be found again.
    a->Create(DynamicID(CQZID(kFirstDynamicKind, 41)));
    b->Create(DynamicID(CQZID(kFirstDynamicKind, 42)));
    a->_MapPosition = CPoint(1001, 2000);
    b->_MapPosition = CPoint(1004, 2003);
    me->SelectUnit(a);
    me->SelectUnit(b);
    CInput::_isControl = true;
    EXPECT_EQ(Key('3'), kHandled);
    CInput::_isControl = false;
    EXPECT_EQ(sound.played, std::vector<int>{20});
    ASSERT_EQ(me->_UnitGroups[3].GetSize(), 2);

    // The selection is cleared so that what is found afterwards comes from the group alone.
    me->_pSelection->DeSelectAll();
    CGameMapBase::SetFocus(0, 0);
    EXPECT_EQ(Key('3'), kHandled);
    EXPECT_EQ(Selected(), (std::vector<CQZUnit*>{a, b}));
    EXPECT_EQ(sound.played, (std::vector<int>{20, 21}));
    EXPECT_EQ(me->_nState, 9);
    EXPECT_EQ(me->_nLastGroup, 3);
    // Recalled once, the map stays; the same digit again centres on the integer average.
    EXPECT_EQ(XY(Focus()), XY(CPoint(0, 0)));
    EXPECT_EQ(Key('3'), kHandled);
    // The sums are 2005 and 4003; halved as integers they give 1002 and 2001.
    EXPECT_EQ(XY(Focus()), XY(CPoint(1002, 2001)));

    // A unit that is gone is skipped; the group still remembers it.
    b->Destroy();
    // The ID of the destroyed unit finds nothing, so just the other unit is selected, while the
    // group still counts two.
    EXPECT_EQ(Key('3'), kHandled);
    EXPECT_EQ(Selected(), std::vector<CQZUnit*>{a});
    EXPECT_EQ(me->_UnitGroups[3].GetSize(), 2);
    // A unit marked for deletion is skipped like one already gone. The group is then recalled with
    // nothing to select, and it still counts as the last one used.
    a->_bDeleting = true;
    EXPECT_EQ(Key('3'), kHandled);
    EXPECT_TRUE(me->_pSelection->IsEmpty());
    EXPECT_EQ(me->_nLastGroup, 3);
    a->_bDeleting = false;

    // Control with nothing selected empties the group.
    me->_pSelection->DeSelectAll();
    CInput::_isControl = true;
    Key('3');
    EXPECT_TRUE(me->_UnitGroups[3].IsEmpty());
}

TEST_F(PlayerKeys, DigitsDoNothingWhileUnitsAreHidden)
{
    CQZLandUnit* a = Army(me, own);
    me->SelectUnit(a);
    CGameMapBase::MapMode.flags = 0;
    CInput::_isControl = true;
    // The digit is refused as a whole: nothing is stored, nothing sounds, and the key is left for
    // others to handle.
    EXPECT_EQ(Key('5'), kNotHandled);
    EXPECT_TRUE(me->_UnitGroups[5].IsEmpty());
    EXPECT_TRUE(sound.played.empty());
}

TEST_F(PlayerKeys, PageUpAndDownStepThroughTheUnitsRoundTheEnds)
{
    CQZLandUnit* a = Army(me, own);
    Army(me, own);
    CQZLandUnit* c = Army(me, own);
    me->SelectUnit(c);
    // From the last of three units the step goes round to the first, and the other key goes back
    // from there to the last. The key is reported as not handled although the selection changes.
    EXPECT_EQ(Key(260), kNotHandled);
    EXPECT_EQ(Selected(), std::vector<CQZUnit*>{a});
    EXPECT_EQ(me->_nState, 8);
    Key(261);
    EXPECT_EQ(Selected(), std::vector<CQZUnit*>{c});
}

TEST_F(PlayerKeys, ARightClickOrdersTheSelectionWithItsMarkerAndSound)
{
    CDisplayList display;
    // Set before the interface is made, which enters itself in this list; it is taken out again at
    // the end of the test.
    gpDisplayList = &display;
    CInterface screen;
    gpInterface = &screen;
    // A client: the orders go to the host.
    test_support::EventRecorder host;
    // The recorder stands in for the network; as a client the player sends its orders, and they
    // can be read back here.
    host._bHost = false;
    CQZLandUnit* army = Army(me, own);
    army->Create(DynamicID(CQZID(kFirstDynamicKind, 51)));
    me->SelectUnit(army);
    const auto markers = [&display] {
        std::vector<CSpriteWorld*> found;
        // Markers are told from other drawn things by their priority of 401. The cast gives null
        // for another kind of object, so the entry is checked before use.
        for (CDrawEntry* e : display)
            if (e->priority == 401)
                found.push_back(dynamic_cast<CSpriteWorld*>(e->drawable));
        return found;
    };
    const auto destinations = [&host] {
        std::vector<int> found;
        // Runs the scheduler and takes what was processed, so each call returns just the orders
        // given since the last one.
        gEventScheduler.ProcessAll();
        for (const test_support::RecordedEvent& e : host.TakeProcessed())
            if (e.type == CQZEVT_UNITMOVE_ADD_DEST)
                found.push_back(e.As<CQZUnitMoveAddDestEventData>().destination);
        return found;
    };

    // Off the map: the notice, no order.
    CGameMapBase::SetFocus(100, CGameMapBase::kWorldHeight - 10);
    EXPECT_EQ(RightClick(CPoint(500, 760)), kHandled);
    EXPECT_EQ(sound.played, (std::vector<int>{14, 14}));
    EXPECT_TRUE(destinations().empty());
    ASSERT_EQ(screen._Windows.GetSize(), 1);
    EXPECT_NE(dynamic_cast<CMessageBox*>(*screen._Windows.Head()), nullptr);

    // The marker, at 4 ticks a frame, gone when it ends: the illegal one for a province the
    // army cannot surely reach.
    ASSERT_EQ(markers().size(), 1u);
    CSpriteWorld* marker = markers()[0];
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->_nTicksPerFrame, 4);
    EXPECT_EQ(marker->_nTotalFrames, 10);
    EXPECT_TRUE(marker->_bRemoveWhenDone);

    // A province it cannot surely reach (it has no divisions): still ordered, with the illegal
    // marker and sound, and the march.
    sound.played.clear();
    EXPECT_EQ(RightClick(PointIn(foreign)), kHandled);
    EXPECT_EQ(sound.played, (std::vector<int>{14, 16}));
    EXPECT_EQ(destinations(), std::vector<int>{foreign});
    // The first marker is still in the list because no time has passed to play it out.
    ASSERT_EQ(markers().size(), 2u);
    EXPECT_EQ(markers()[0]->_nTotalFrames, 10);

    // Over the in-game menu nothing is ordered.
    auto* menu = new COptMain;
    // The menu's own picture is freed before another takes its place. The new one covers 300 to
    // 700 across and 200 to 600 down, which takes in the middle of the 1024 by 768 window.
    delete menu->_pBackground;
    menu->_pBackground = new CSprite(400, 400, 16);
    menu->_pBackground->MoveTo(300, 200);
    gpOptions = menu;
    sound.played.clear();
    EXPECT_EQ(RightClick(PointIn(foreign)), kNotHandled);
    delete menu;
    // Deleting the menu also clears the global pointer to it.
    EXPECT_EQ(gpOptions, nullptr);
    EXPECT_TRUE(sound.played.empty());
    EXPECT_TRUE(destinations().empty());

    me->_pSelection->DeSelectAll();
    gpInterface = nullptr;
    // The screen is a local object and must leave the list first, since the loop below deletes
    // everything still in it.
    display.RemoveThis(&screen);
    for (CDrawEntry* e : display)
        delete e->drawable;
    // The list itself is local too, so the pointer must not outlast this test.
    gpDisplayList = nullptr;
}

TEST_F(PlayerKeys, TheSavedGameTakesAndGivesBackThePlayersGroups)
{
    ASSERT_EQ(gpPlayer, me);
    me->_UnitGroups[2].Append(DynamicID(CQZID(kFirstDynamicKind, 7)));
    me->_UnitGroups[9].Append(DynamicID(CQZID(kFirstDynamicKind, 8)));
    CList<CQZID> groups[10];
    // An entry left in the caller's array, which must be gone afterwards: the groups are replaced,
    // not added to.
    groups[4].Append(CQZID(1, 1));
    gPlayerView.UnitGroupsWanted(groups, 10);
    EXPECT_TRUE(groups[4].IsEmpty());
    ASSERT_EQ(groups[2].GetSize(), 1);
    // The saved game holds plain IDs while the player holds dynamic ones; they are converted on
    // the way out and again on the way back.
    EXPECT_EQ(*groups[2].Head(), CQZID(kFirstDynamicKind, 7));
    ASSERT_EQ(groups[9].GetSize(), 1);

    groups[2].RemoveAll();
    groups[5].Append(CQZID(kFirstDynamicKind, 9));
    // The whole array replaces the player's groups: 2 was emptied and becomes empty, 5 gains its
    // entry, and 9 keeps the one copied out before.
    gPlayerView.UnitGroupsRead(groups, 10);
    EXPECT_TRUE(me->_UnitGroups[2].IsEmpty());
    ASSERT_EQ(me->_UnitGroups[5].GetSize(), 1);
    EXPECT_EQ(*me->_UnitGroups[5].Head(), DynamicID(CQZID(kFirstDynamicKind, 9)));
    EXPECT_EQ(me->_UnitGroups[9].GetSize(), 1);
}

TEST_F(PlayerSelection, AUnitPickedOnceIsNotNamedAfterItGoesOrByALaterPick)
{
    const CPoint p = PointIn(own);
    CQZLandUnit* army = ArmyAt(me, own, p);
    // The first pick sets the pointer that both later steps have to clear.
    ASSERT_EQ(me->GetSelectionAt(p.x, p.y), 1);
    EXPECT_EQ(me->_pUnitUnderCursor, army);
    // A later pick of the province alone names no unit.
    const CPoint sea_ = PointIn(sea);
    EXPECT_EQ(me->GetSelectionAt(sea_.x, sea_.y), 10);
    EXPECT_EQ(me->_pUnitUnderCursor, nullptr);
    // A unit that goes while hovered is forgotten.
    PointIn(own);
    // The view is back where it was when p was taken, so the same point meets the army again.
    ASSERT_EQ(me->GetSelectionAt(p.x, p.y), 1);
    // The view is told directly and the army itself is not deleted, so the cleared pointer comes
    // from this call alone.
    gPlayerView.UnitGone(*army);
    EXPECT_EQ(me->_pUnitUnderCursor, nullptr);
}

} // namespace
