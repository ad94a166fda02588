#pragma once

#include "engine/list.h"
#include "engine/object.h"
#include "engine/object_id.h"
#include "script/scripter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CBuilding;
class CPop;
class CProductionWalk;
class CProvince;
class CQZCountry;
class CQZEvent;
class CQZParser;

// A named group of provinces of one owner, the first its capital: it owns and runs its
// factories, counts its clergy and its unemployed, and places the unemployed in factories.
class CState : public CList<CProvince*>, public CLScripter, public CQZObj {
public:
    CState() = default;
    // The provinces survive; the factories go.
    ~CState() override;
    CState(const CState&) = delete;
    CState& operator=(const CState&) = delete;

    CLScript* GetScript() const override;
    void SetScript(CLScript*) override {}
    // The keys in any order up to the closing brace; the owner is set first.
    int ParseFields(CQZParser& parser) override;
    // The day timer runs the factories; always 0, so the event goes on.
    CQZReturnType Update(CQZEvent* event) override;
    // The same, within a walk over the owner's buildings that shares what their efficiencies
    // read alike.
    CQZReturnType Update(CQZEvent* event, CProductionWalk& walk);

    // Appends it and makes this its state; an unnamed state takes the area's name.
    void AddProvince(CProvince* province);
    void GenerateName();
    // The first province's number; 0 without provinces.
    int GetCapital() const;
    void CalculateValues();
    void CalcUnemployed();
    // The number of pops, not their size.
    float GetTotalPopulation() const;
    float GetPopulationChange() const;
    float GetFactoryEfficiency() const;
    // The factories whose level x 5 exceeds their workers.
    void BuildFreeFactoryList(CList<CBuilding*>& list) const;
    // The largest unemployed pop the building can take, foreign cultures counting half.
    CPop* GetBestPopFor(const CBuilding* building) const;
    // Places the unemployed in free factory places, at once or through the owner's command.
    void AddAllUnemployed(bool direct);
    // The factories' workers of the factory workforce types.
    void RecountFactoryWorkers();

    float _vClergyCount = 0;
    float _vInfrastructure = 0;
    bool _bColony = false;
    float _vUnemployed = 0;
    CList<CBuilding*> _Factories; // owned
    // The clerks the last placing left without a job, by identity: pops are deleted under it.
    CList<CQZID> _UnemployedClerks;
    CQZCountry* _pOwner = nullptr;
    // Factory-type pops working in its factories.
    int32_t _nFactoryWorkers = 0;
    // The capitalists' size summed over its provinces, and the day number it was summed on:
    // every factory of the state reads it, once a day.
    float _vCapitalistSize = 0;
    int32_t _nCapitalistSizeDay = -1;

private:
    // The placing's lists of free factories and of unemployed clerks, craftsmen and the rest.
    struct Placing {
        std::vector<CBuilding*> free;
        std::vector<CPop*> pops[3];
    };
    void PlaceUnemployed(bool direct, Placing& lists);
    // Leaves clerks[first..] in _UnemployedClerks, changing only what differs.
    void KeepUnemployedClerks(const std::vector<CPop*>& clerks, size_t first);
    Placing _Placing;
    bool _bPlacing = false;
    // _UnemployedClerks side by side, as the last placing left it under the list's stamp: a few
    // in the state itself, more in a block of their own (taken once a state first has that many).
    static constexpr size_t kClerkRoom = 32;
    std::array<CQZID, kClerkRoom> _ClerkRoom{};
    std::vector<CQZID> _ClerkBlock;
    size_t _nClerkRow = 0;
    const CQZID* ClerkRow() const
    {
        return _nClerkRow <= kClerkRoom ? _ClerkRoom.data() : _ClerkBlock.data();
    }
    uint64_t _nClerkRowStamp = 0;
    bool _bClerkRowKnown = false;

    // The provinces side by side as the list stood under its stamp, beside the clerks' row
    // (which the day reads too): the day's walks read them without chasing the list's nodes.
    // A state of more provinces than the room walks its list.
    static constexpr uint32_t kProvinceRoom = 16;
    static constexpr uint32_t kNoProvinceRow = kProvinceRoom + 1;
    mutable uint64_t _nProvinceRowStamp = 0;
    mutable uint32_t _nProvinceRow = kNoProvinceRow;
    mutable bool _bProvinceRowKnown = false;
    mutable std::array<CProvince*, kProvinceRoom> _ProvinceRow{};
    // The row and its length; null when the list holds more than the room.
    CProvince* const* ProvinceRow(size_t& count) const;
    // Each province in list order, their pop lines asked for at once where the row holds them.
    template <class Visit>
    void VisitProvinces(Visit&& visit) const;
};
