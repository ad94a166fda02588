#pragma once

#include "country/country_db.h"
#include "engine/date.h"
#include "engine/dynamic_object.h"
#include "engine/list.h"
#include "engine/point.h"
#include "military/leader.h"
#include "military/unit_list.h"
#include "script/raw_block.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CAIAgent;
class CDivision;
class CLScript;
class CQZCountry;
class CProvince;
class CQZNavalUnit;
class CQZParser;
class CQZUnitEvent;
class CQZUnitMoveEvent;
class CQZUnitServerMoveUpdateEvent;
class CToken;

// The longest unit name: what the rename record holds, without its terminating zero.
inline constexpr size_t kUnitNameLength = 63;
// The identity kinds of units read without one.
inline constexpr uint16_t kLandUnitKind = 5298;
inline constexpr uint16_t kNavalUnitKind = 5299;
// No controller recorded.
inline constexpr int32_t kNoController = 195;

// The country a unit serves under while lent, kNoController when none. Read and written as the
// number it holds; every unit's value is counted per country, so that a search for the units
// serving under a country can be skipped when there are none.
class CQZUnitController {
public:
    CQZUnitController() { Count(_nValue, 1); }
    CQZUnitController(const CQZUnitController& other) : _nValue(other._nValue)
    {
        Count(_nValue, 1);
    }
    ~CQZUnitController() { Count(_nValue, -1); }
    CQZUnitController& operator=(const CQZUnitController& other) { return *this = other._nValue; }
    CQZUnitController& operator=(int32_t value)
    {
        Count(_nValue, -1);
        _nValue = value;
        Count(_nValue, 1);
        return *this;
    }
    operator int32_t() const { return _nValue; }

    // How many units hold the number; 0 for a number outside the countries.
    static int UnitsHolding(int32_t country)
    {
        return country >= 0 && country < kCountryCount ? _nHolding[country] : 0;
    }

private:
    static void Count(int32_t country, int change)
    {
        if (country >= 0 && country < kCountryCount)
            _nHolding[country] += change;
    }

    static inline int _nHolding[kCountryCount] = {};
    int32_t _nValue = kNoController;
};

// The divisions of the country's armies and fleets, the armies aboard included, in the order of
// its unit list.
std::vector<CDivision*> UnitDivisions(CQZCountryID country);

// Where a unit's counter stands in its province.
enum UnitStackType : int {
    kStackStanding = 0,
    kStackAttacker,
    kStackDefender,
    kStackMoving
};

// A unit: an army or a fleet, a stack of divisions in one province.
class CQZUnit : public CQZDynamicObject {
public:
    CQZUnit();
    ~CQZUnit() override;

    virtual bool isLandUnit() const { return false; }
    virtual bool isNavalUnit() const { return false; }
    // The number of divisions.
    virtual int GetUnitSize() const { return _Divisions.GetSize(); }
    // May the unit enter the province: the canals' rule, then a friendly province or, for a
    // fleet, the port's country; an army's way into an unfriendly province.
    virtual bool HaveAccess(CProvince& province);
    // Land without enemies of the unit, held by its side or by a country it fights.
    bool IsFriendly(const CProvince& province) const;
    // May the unit be ordered there: the sea and its ports for fleets; for armies land that is
    // friendly or held by a side of a war, or where its fleet can put it ashore.
    bool CanMoveTo(int province);
    // As CanMoveTo, with divisions and a path found.
    bool CanMoveToForSure(int province);
    // Not retreating, not fighting, with divisions; armies with morale.
    bool CanMove() const;
    // Provinces a day; armies and fleets work out their own.
    virtual float GetMovementSpeed(CProvince&) { return _vSpeed; }
    // The country that lent the unit to its owner when it exists, otherwise the owner.
    int32_t GetController() const;
    // Either side's owner, or a lending controller, is at war with the other side.
    bool IsEnemy(const CQZUnit* other) const;
    bool InCombat() const { return _pBattle != nullptr; }
    // A path, and the step under way has begun.
    bool isReallyMoving() const;
    // A fleet at sea, neither retreating nor fighting, is hidden from its owner's enemies
    // while the fog of war is on; every other unit shows.
    bool ShowFor(int32_t country) const;
    // The divisions' strength summed; shown a hundred times larger for armies.
    float GetTotalStrength() const;
    virtual float GetTotalVisibleStrength() const { return GetTotalStrength(); }
    // The divisions' mean morale, 0 without divisions.
    float GetAverageElan() const;
    // The divisions' mean monthly attrition in whole percent, 0 without divisions or province.
    virtual int GetAverageAttrition() const;
    // It has divisions and all of them are rockets.
    bool IsPureRocket() const;
    // Some division is a steam ship: types 4 to 18, 21, 22 and 23.
    bool IsSteam() const;
    // It has divisions and every one is cavalry (1) or dragoons (2).
    bool IsHorse() const;
    // The stack's kind as a division type, for the computer opponents: 25 (no type) when mixed.
    virtual int GetUnitType() const;
    // The first province of the path, 0 when the unit does not move.
    int GetNextProv() const { return _Path.IsEmpty() ? 0 : *_Path.Head(); }
    // The last province of the path; where it stands without one.
    int GetFinalDestination() const { return _Path.IsEmpty() ? _nLocation : *_Path.Tail(); }
    // In a battle, on its attacking side.
    bool isAttackerCombat() const { return InCombat() && _bAttacker; }
    // The mean morale times the strength, an irregular division's at a third, a hundredth.
    float GetStrengthFactor() const;
    // The attrition of every province of the path, the running total cut to a whole number
    // after each.
    float CalcPathAttrition();
    // The AI agent steering the unit, null for none.
    CAIAgent* GetAgent() const;
    void SetAgent(CAIAgent* agent);
    // The leader in command: the built-in one when no other commands.
    CQZLeader* GetCommander() const
    {
        return _pCommander != nullptr ? _pCommander : const_cast<CQZLeader*>(&_BuiltInLeader);
    }
    // A new owner: the leaders and divisions join it, and its flag shows. A lender that no
    // longer exists is forgotten.
    virtual void SetCountry(CQZCountry* country);
    // The unit joins the battle of that identity; the step under way is remembered.
    void CombatStarted(const DynamicID& combat, bool attacker);
    // The battle of that identity is over for the unit.
    void CombatEnded(const DynamicID& combat);
    // The AI router hears that the unit entered its province, or stopped.
    void NotifyRouterMoved();
    void NotifyRouterStopped();
    // The divisions' upkeep times the owner's maintenance share, a thirtieth a day.
    virtual float GetMaintenanceCost() const { return 0; }
    // The divisions' upkeep at that share, whatever the owner's share is.
    float GetMaintenanceCostAt(float share) const;
    // Fleets, and armies aboard them, are always supplied.
    virtual bool HasSupply() const { return true; }
    bool IsInSupply() const { return HasSupply(); }

    // --- saved block (unit_script.cpp) ---
    // Reads the block after its opening brace, up to and including its closing brace; the
    // base reads the common keys only.
    virtual int ParseFields(CQZParser& parser);
    // The common keys.
    virtual CLScript* GetScript() const;
    const char* GetName() const { return _Name.c_str(); }
    // Longer names are cut, so that every name fits the rename record.
    void SetName(const char* name);
    // Stops: no path, no arrival to come, standing.
    virtual void CancelAllMovement();
    // Installs a path: replacing the old one, or appended to it.
    void handleUnitMovePathEvent(bool replace, const CList<int>& provinces);
    // --- movement (unit_movement.cpp) ---
    // The same from the path event's 16-bit provinces.
    void handleUnitMovePathEvent(bool replace, const uint16_t* provinces, int count);
    // Enters the province of the move (44), aboard or off the fleet it names.
    CQZReturnType handleUnitMoveEvent(CQZUnitMoveEvent* event);
    CQZReturnType handleUnitMoveCancelEvent(CQZUnitEvent* event);
    // The arrival at the path's last province; today without a path.
    CDate GetFinalDestinationTime();
    // Shows the retreat flag unless already retreating.
    void Retreat(int);
    void SetNotUnderDevelopment() { _bUnderDevelopment = false; }
    // The selection's marks; the arrows show while selected.
    virtual void Selected();
    virtual void Deselected();

    // --- on the map (unit_picture.cpp) ---
    // Moves the picture to the point of the position in its province and records it.
    void SetStack(int position);
    // Turns the picture towards the next province, or stands it.
    virtual void SetMovementSprite();
    // The picture's nationality, type and counter from the divisions.
    virtual void SetCorrectSprite() {}
    // The bar's length from the strength, its colour from the morale.
    virtual void RefreshStatusBar();
    void ShowRegularFlag();
    void ShowRetreatFlag();
    // The arrows along the path, from the picture's point.
    void CreateArrows();
    void AddArrows(const CList<int>& provinces);
    // A step is taken: its point goes.
    void HideCurrentArrow();
    void DestroyArrows();
    // The colour index of a morale fraction: 0 high to 4 low.
    static int GetMoraleColor(float morale);
    // The facing for a move from one point to another: 0 north, clockwise to 7 north-west.
    static int GetDirection(CPoint from, CPoint to);
    // Where the unit's counters stand: the port point for a fleet in a land province, the unit
    // point otherwise (of its fleet's province for an army aboard).
    CPoint GetMapPoint() const;
    // The frame of the direction counter for each sprite direction.
    static const int DirIndex[8];

    // --- places (unit_place.cpp, army.cpp, fleet.cpp) ---
    CProvince* GetProvince() const;
    // The list the unit stands in: its province's, a port's or its fleet's.
    virtual CQZUnitList* GetProvinceUnitList() const;
    // Leaves the list of its province for that of the new one and takes its stack position.
    // (The arrival message, fog of war, combat server and AI router come with the main screen,
    // the battles and the AI.)
    virtual void SetInProvince(int province);
    // --- the day (unit_day.cpp) ---
    // The day timer (23), the month timer (24), the step's dates (45), the development's end
    // (68), the task (115) and its mark (220, 221); other events are not the unit's.
    CQZReturnType Update(CQZEvent* event) override;
    // The players concerned hear of the unit changing hands (event 116).
    void TellControlChange(CQZCountryID giver) const;
    // Morale comes back a little each day outside battles and retreats.
    void RegainElan();
    // A walk over a country's units may lend a unit its divisions side by side, as its list
    // holds them, for the unit's update: the day's walks over the divisions read them instead
    // of the list's nodes while neither `units` (the list the row was taken from) nor any
    // division list has changed. Lending to null ends the loan.
    static void LendDivisions(const CQZUnit* unit, std::span<CDivision* const> divisions,
                              const CList<CQZUnit*>* units);
    // The lent divisions while the loan holds; otherwise null data.
    std::span<CDivision* const> LentDivisions() const;
    // Visits the divisions in list order, from the loan while it holds.
    template <class Visit>
    void ForEachDivision(Visit&& visit) const
    {
        if (const std::span<CDivision* const> lent = LentDivisions(); lent.data() != nullptr) {
            for (CDivision* division : lent)
                visit(division);
            return;
        }
        for (CDivision* division : _Divisions)
            visit(division);
    }
    // The daily update: morale, digging in, the end of a retreat, a unit lost in enemy land.
    void DailyUpdate();
    // The monthly attrition, booked to the owner's war; divisions worn out leave the unit.
    void CheckAttrition();
    // The fort value and stack size the monthly attrition is taken with.
    void AttritionConditions(const CProvince& province, int& fort, int& stack) const;
    // A human country's unit finished from a saved game joins an idle unit of its kind
    // beside it: the merge request keeps that unit and absorbs this one. Answers the unit kept,
    // null when there is none (or a battle is on).
    CQZUnit* AutoMerge();
    // What a month here wears off the unit's divisions, as a fraction.
    virtual float GetAttritionValue(CProvince&) { return 0; }
    virtual float GetAttritionValue() { return 0; }

    void* _pBattle = nullptr; // the battle it fights; null when none
    bool _bDeleting = false;  // the country's delete step has begun
    bool _bRetreating = false;
    // Event 220 sets it and keeps the task and its province below; event 221 clears it. Never
    // saved: a game read back starts with it clear.
    bool _bTaskSaved = false;
    int32_t _nOwner = 0;
    CQZUnitController _nController;
    // Beside the owner and the battle, so that the walks over a country's units read one place.
    int _nLocation = 0; // 0 while an army is aboard a fleet
    // The AI agent steering the unit; NOID for none.
    CQZID _AgentID;
    // Moved by every change of the owner, place, battle, retreat or agent above: what a reader
    // kept of them holds while the count does (the divisions have their list's stamp).
    uint32_t _nChanges = 0;
    void MarkChanged() { ++_nChanges; }
    float _vSpeed = 1;
    CList<CDivision*> _Divisions; // owned: the unit deletes them
    CList<int> _Path;             // provinces still to enter, next first

    std::string _Name;
    CQZLeader* _pCommander = nullptr;
    int _nPrevProv = 0;
    int _nTask = 0; // 1 move, 2 feint
    int _nTaskProv = 0;
    int _nSavedTask = 0; // kept by event 220
    int _nSavedTaskProv = 0;
    int _nStackPosition = 0; // an UnitStackType
    bool _bPatrol = false;   // on each step the unit orders itself back
    bool _bLostToAttrition = false;
    bool _bRemoved = false;  // goes without a message or a fading copy
    bool _bAttacker = false; // on the attacking side of its battle
    bool _bSelected = false;
    CDate _CompletionDate;
    bool _bUnderDevelopment = false;
    float _vRetreatMorale = 0.5f;
    CDate _ArrivalDate;
    CDate _DepartureDate;
    // Host only: the scheduled arrival of the current step; not owned.
    CQZUnitServerMoveUpdateEvent* _pPendingArrival = nullptr;
    // Where a battle stopped the unit's step, and the days it had marched; a winner resumes.
    int _nResumeProv = 0;
    int _nResumeDays = 0;
    // The agents that turned the unit down, the latest first; each forgets it when it goes.
    CList<CAIAgent*> _RejectingAgents;
    // The commander read from the unit's own block: the unit deletes it. A commander of the
    // owner's leaders in service is only let go.
    std::unique_ptr<CQZLeader> _pOwnCommander;
    // Commands while no other leader does: "noname", a general or an admiral.
    CQZLeader _BuiltInLeader;
    DynamicID _CombatID; // the battle it fights

    // What the map shows of the unit, read when it is drawn: the picture's point, action,
    // facing, nationality, type and level; the counters' frames; the bar's length and colour;
    // the flag's picture, and how many times it was given one (each time it starts again).
    CPoint _MapPosition;
    int _nAction = 0;
    int _nDirection = 10;
    int _nNationality = 0;
    int _nPictureType = 13;
    int _nPictureLevel = 0;
    int32_t _nPaletteCountry = -1; // whose counter palette the picture takes; -1 none
    int _nCounterFrame = 0;
    int _nDirectionFrame = 0;
    int _nBarLength = 0;
    int _nBarColor = 0;
    bool _bRetreatFlag = false; // the flag shows the retreat picture
    std::string _FlagFile;      // the picture the flag was given
    int _nFlagLoads = 0;
    bool _bPortFlag = false; // the flag is in its port form
    // Tells the map's pictures of the unit apart from those of a unit made later.
    const uint64_t _nSerial;

protected:
    // One common key; false when the key is not one of them.
    bool ParseCommonField(CQZParser& parser, const CToken& name, const CToken& value);
    // At the closing brace: an identity of the kind when none was read, the path installed
    // and, on the host, the arrival of the step under way scheduled.
    void EndBlock(uint16_t kind, uint32_t& counter);

    CList<int> _ReadPath;       // the `movement` list while the block is read
    bool _bReadRetreat = false; // `retreat` was read
};

class CQZLandUnit : public CQZUnit {
public:
    CQZLandUnit();
    // Leaves its fleet or its province.
    ~CQZLandUnit() override;
    void SetCountry(CQZCountry* country) override;
    float GetMaintenanceCost() const override;
    void SetCorrectSprite() override;
    bool isLandUnit() const override { return true; }
    float GetTotalVisibleStrength() const override { return GetTotalStrength() * 100; }
    // Infantry (0) when no division is cavalry, cavalry (1) when all are; 25 when mixed or empty.
    int GetUnitType() const override;
    // What the army takes of a fleet's transport capacity: its number of divisions.
    int GetWeight() const { return GetUnitSize(); }
    int ParseFields(CQZParser& parser) override;
    CLScript* GetScript() const override;

    CQZUnitList* GetProvinceUnitList() const override;
    // Boards the fleet or lands from it; without a fleet, enters a land province.
    void SetInProvince(int province, CQZNavalUnit* fleet);
    void SetInProvince(int province) override { SetInProvince(province, nullptr); }
    // A sea province beside the army where the owner's fleets have room for it and for the
    // owner's armies about to board there.
    bool CanLoadTo(CProvince& province);
    float GetAttritionValue(CProvince& province) override;
    float GetAttritionValue() override;
    // Entrenches a standing army a little each day, up to what forts and engineers allow.
    void DigIn();
    // The slowest division's pace, halved and slowed further when disorganised or unsupplied.
    float GetMovementSpeed(CProvince& province) override;
    // Supplied where the owner draws supply; in battle also beside the owner's own land or an
    // ally's home area.
    bool HasSupply() const override;
    // A neighbour it may fall back to: land it may enter that is open to it, or the sea where
    // the owner's fleets can take it; never for the rebels.
    bool CanRetreatTo(int province);
    // Host only: the best neighbour to fall back to, 0 when none (and on other machines).
    int GetRetreatProvinceID();

    float _vDigIn = 0;
    CQZNavalUnit* _pFleet = nullptr; // the fleet it is aboard
    // The counter of identities made for armies read without one.
    static uint32_t land_id;
};

class CQZNavalUnit : public CQZUnit {
public:
    CQZNavalUnit();
    // Leaves its province or port; the armies aboard go with it.
    ~CQZNavalUnit() override;

    bool isNavalUnit() const override { return true; }
    void SetCountry(CQZCountry* country) override;
    // A battle fleet (4) when at least half its divisions are capital ships (types 4 to 15).
    int GetUnitType() const override;
    float GetMaintenanceCost() const override;
    void SetCorrectSprite() override;
    // The divisions' transport capability, truncated to a whole number.
    virtual float GetTPC() const;
    // The number of divisions of the armies aboard.
    virtual float GetUsedTPC() const;
    float GetFreeCapacity() const { return GetTPC() - GetUsedTPC(); }
    // The number of transport divisions.
    virtual int GetTransportUnitSize() const;
    // Takes the army aboard: it leaves its province and stands nowhere.
    bool LoadArmy(CQZLandUnit& army);
    // Lets the army go; where it then stands is the army's business.
    void UnloadArmy(CQZLandUnit& army);
    bool HasTroopsOn() const { return !_pArmies->IsEmpty(); }
    // Armies aboard may land in the province beside the fleet; or, without a path, in any.
    bool CanUnload(CProvince& province) const;
    bool CanUnload() const;
    // A sea province beside the fleet, or a port beside it on the owner's side.
    bool CanRetreatTo(int province) const;
    // Host only: towards the owner's nearest port, else a neighbour at random; 0 when there is
    // none to go to (and on other machines).
    int GetRetreatProvinceID();
    int ParseFields(CQZParser& parser) override;
    CLScript* GetScript() const override;

    CQZUnitList* GetProvinceUnitList() const override;
    // Ports only: a land province without one is not entered. A fleet that ends its movement
    // in a port lands its armies there.
    void SetInProvince(int province) override;
    float GetAttritionValue(CProvince& province) override;
    float GetAttritionValue() override;
    // The slowest division's speed; 200 without divisions.
    float GetMovementSpeed(CProvince&) override;
    // In a port the armies aboard land first.
    void CancelAllMovement() override;
    // The shortest range of its ships, a hundredth; the farthest any has sailed since a port,
    // a hundredth; some ship sailed beyond its range.
    float GetRange() const;
    float GetMaxTravelled() const;
    bool IsOutOfRange() const;
    // Whole months spent at sea since the last port; counted in memory only, a load starts
    // again from 0.
    int GetMonthsAtSea() const { return _nMonthsAtSea; }
    // A month passed: one more at sea unless the fleet lies in a port.
    void CountMonthAtSea();

    // The armies aboard, owned: they go with the fleet.
    std::unique_ptr<CQZUnitList> _pArmies;
    int _nPort = 0;
    int _nMonthsAtSea = 0;
    // The counter of identities made for fleets read without one.
    static uint32_t naval_id;
};
