#pragma once

#include "engine/date.h"
#include "engine/dynamic_object.h"
#include "engine/identity.h"
#include "engine/list.h"
#include "engine/object.h"
#include "script/scripter.h"

#include <memory>
#include <string>
#include <vector>

class CQZCountry;
class CQZCommandList;
class CQZParser;
class CTechnologyApp;

inline constexpr int kTechGroups = 5;
inline constexpr int kTechAreas = 5;
// An application without a year of its own.
inline constexpr int kDefaultTechYear = 1830;

// What an application is to a country.
enum : int {
    TECH_AVAILABLE = 0,
    TECH_RESEARCHED = 1,
    TECH_DEACTIVATED = 2,
    TECH_PREREQUISITES_MISSING = 5,
    TECH_TOO_EARLY = 8,
};

// The base of areas and applications: research values, year, and who requires it.
class CTechnologyObject : public CQZObj, public CIdentity, public CLScripter {
public:
    CTechnologyObject() = default;
    ~CTechnologyObject() override;

    CQZReturnType Update(CQZEvent*) override { return kNotHandled; }
    int ParseFields(CQZParser&) override { return 0; }
    const char* GetName() const override { return CQZObj::GetName(); }
    virtual bool IsApp() const { return false; }
    virtual CTechnologyApp* GetAppObject() { return nullptr; }
    virtual const CTechnologyApp* GetAppObject() const { return nullptr; }
    virtual CTechnologyObject* GetLevelObject() { return nullptr; }

    // 1 researched, 2 deactivated (applications), 8 before its year, 5 a prerequisite missing,
    // else 0.
    int GetStatus(const CQZCountry* country) const;
    // The applications whose required list names this object; built on first request.
    CList<CQZID>* GetRequiredBy();
    // Forgets the required-by list (the applications it names are gone).
    void ForgetRequiredBy();
    // Shared static buffers, overwritten by the next call.
    const char* GetJustEffects(const CQZCountry* country) const;
    const char* GetTriggers(const CQZCountry* country) const;
    const char* GetEffect(const CQZCountry* country);

    float _vCost = 0.0f;
    float _vTime = 0.0f;
    float _vPosOffset = 0.0f;
    float _vNegOffset = 0.0f;
    int32_t _nCategory = 0;
    int32_t _nYear = kDefaultTechYear;
    CList<CQZID> _RequiredBy;
    bool _bRequiredByBuilt = false;
    // The inventions a technology enables; no rule fills it.
    CList<CQZID> _Triggers;
    std::string _Desc;
};

// A researchable technology.
class CTechnologyApp : public CTechnologyObject {
public:
    CTechnologyApp();
    ~CTechnologyApp() override;

    int ParseFields(CQZParser& parser) override;
    bool IsApp() const override { return true; }
    CTechnologyApp* GetAppObject() override { return this; }
    const CTechnologyApp* GetAppObject() const override { return this; }
    CLScript* GetScript() const override;

    // On the host only: the effect commands for the country.
    void Execute(CQZCountry* country);
    // This machine's part of the effect commands.
    void ExecuteLocal(CQZCountry* country);
    // The effect commands of the deactivate kind name these technology numbers.
    std::vector<int> GetDeactivated() const;

    // The prestige of a new technology (or invention) of that number: 200 less 50 for every
    // country that has it, divided by a factor of the country's size; at least 1.
    static float GetTechPrestige(int number, const CQZCountry* country);
    // The application of that identity; null when there is none.
    static CTechnologyApp* Find(const CQZID& id);

    CList<CQZID> _Required;
    std::unique_ptr<CQZCommandList> _pEffects;
    CQZID _Area = NOID;
};

// One of a group's five areas.
class CTechnologyArea : public CTechnologyObject {
public:
    ~CTechnologyArea() override;
    int ParseFields(CQZParser& parser) override;
    CLScript* GetScript() const override;
    // Deletes its applications.
    void DeleteApplications();

    CList<CTechnologyApp*> _Applications;
    int32_t _nIndex = 0;
};

// A technology group: army, navy, commerce, culture or industry.
class CTechnology : public CQZObj, public CIdentity, public CLScripter {
public:
    CTechnology() = default;

    CQZReturnType Update(CQZEvent*) override { return kNotHandled; }
    int ParseFields(CQZParser& parser) override;
    const char* GetName() const override { return CQZObj::GetName(); }
    CLScript* GetScript() const override;

    // Reads the five files of "db/tech" into the groups.
    static void Init();
    // Deletes every application and forgets what the files gave the groups and areas.
    static void Shutdown();
    // The group of a technology number (0 army to 4 industry); -1 for none.
    static int GetGroup(uint32_t number);

    // A new list (the caller deletes it) of the group's applications the country may start:
    // all of them with the flag, else as many of each category as its establishment offers.
    CList<CTechnologyObject*>* GetAvailableObjects(const CQZCountry* country, bool all);
    // How many technologies of each category a country with that establishment and that many
    // technologies is offered.
    static void GetOfferCounts(int establishment, int technologies, int (&counts)[kTechGroups]);

    CTechnologyArea _Areas[kTechAreas];
    int32_t _nAreas = 0;
    int32_t _nCategory = 0;
    std::string _Desc;

    static CTechnology _TechGroups[kTechGroups];
    static const char* const _FileNames[kTechGroups];
};

// A research project, owned by its country's list.
class CTechApplicationProject;
class CTechnologyProject : public CQZObj, public CQZDynamicObject, public CLScripter {
public:
    explicit CTechnologyProject(CQZCountry* country = nullptr) : _pCountry(country) {}

    CQZReturnType Update(CQZEvent*) override { return kNotHandled; }
    int ParseFields(CQZParser& parser) override;
    const char* GetName() const override { return CQZObj::GetName(); }
    CLScript* GetScript() const override;
    virtual CTechApplicationProject* GetApplication() { return nullptr; }
    virtual CTechnologyObject* GetObjectA() const { return nullptr; }

    // The expected date has come and the points are done.
    bool IsFinished() const;

    CDate _Date;
    bool _bProgressing = false;
    float _vCost = 0.0f;
    float _vDone = 0.0f;
    CQZCountry* _pCountry = nullptr;

protected:
    // The technology object the block's "project" names; NOID when none.
    CQZID _Project = NOID;
};

// The project of one application.
class CTechApplicationProject : public CTechnologyProject {
public:
    explicit CTechApplicationProject(CQZCountry* country = nullptr) : CTechnologyProject(country) {}

    // A block whose "project" names no application is a parse error.
    int ParseFields(CQZParser& parser) override;
    CTechApplicationProject* GetApplication() override { return this; }
    CTechnologyObject* GetObjectA() const override { return _pApplication; }
    void SetApplication(CTechnologyApp* application);

    CTechnologyApp* _pApplication = nullptr;
};
