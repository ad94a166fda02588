#pragma once

#include "engine/date.h"
#include "engine/identity.h"
#include "engine/object.h"
#include "history/command.h"
#include "history/trigger.h"

#include <cstdint>
#include <string>
#include <vector>

class CQZCountry;
class CQZEvent;
struct CQZGameEventEventData;
class CQZParser;
using CQZCountryID = int32_t;

// The last random province (or country, leader, invention) a placeholder picked; -3 reads it.
extern int32_t gLastRandomProv;
// The identity number of the last building `remove_building` picked.
extern int32_t gLastRandomFactory;

// One scripted happening of the event files: a trigger, a date window, texts and up to four
// actions. Registered under kind 7 and its event number.
class CQZGameEvent : public CQZObj, public CIdentity {
public:
    static constexpr int kChoices = 4;
    static constexpr size_t kDescriptionSize = 4096;
    static constexpr size_t kTitleSize = 256;
    static constexpr size_t kPictureSize = 260;

    CQZGameEvent();
    CQZGameEvent(const CQZGameEvent&) = delete;
    CQZGameEvent& operator=(const CQZGameEvent&) = delete;
    ~CQZGameEvent() override;

    // Game events 144 (run for a country with a seed) and 114 (the chosen action); answers 3.
    CQZReturnType Update(CQZEvent* event) override;
    // Reads an event block (its opening brace taken) up to and including its closing brace.
    int ParseFields(CQZParser& parser) override;
    // Registers the identity (kind 7, the event number).
    virtual void Init(int id);
    // Prepares one run: a campaign's province, then every action's working values.
    void Init();

    // Reads an action block (its opening brace taken) into the list, up to and including the
    // closing brace.
    static int ParseCommandList(CQZParser& parser, CQZCommandList* list);

    void RandomizeHistoricalDate();
    CDate GetLastDate() const;
    // While today is before the deathdate.
    bool IsReCheck() const;
    // The owner of the event's province, when it names one.
    CQZCountry* GetProvinceTarget() const;

    const char* GetTitle() const;
    const char* GetDescription() const { return _sDescription.c_str(); }
    const char* GetPicture() const { return _sPicture.c_str(); }
    const char* GetButtonName(int choice) const;
    const char* GetButtonNameA() const { return GetButtonName(0); }
    const char* GetButtonNameB() const { return GetButtonName(1); }
    const char* GetButtonNameC() const { return GetButtonName(2); }
    const char* GetButtonNameD() const { return GetButtonName(3); }
    CQZCommandList& GetChoice(int choice) { return _Choices[choice]; }
    const CQZCommandList& GetChoice(int choice) const { return _Choices[choice]; }
    void FormatStrings();

    bool IsValid();
    bool IsCommandListValid(CQZCommandList& list);
    // Outside an event's run, where only the host tests: the list stays whole and its
    // applicable commands are appended to `applicable`, which must not delete them.
    bool IsCommandListValid(CQZCommandList& list, CQZCommandList& applicable);
    bool IsCommandValid(CQZCommand* command);
    void RandomizeData(CQZCommandList& list);
    static int GetRandomOwnedProvince(CQZCountryID country);
    // A run starts afresh: no last pick for -3, no building left out.
    static void ForgetRandomPicks();

    // 0 to 3: sends the choice to every machine.
    void SetSelection(int choice);
    void ExecuteSelection(int choice);
    // The host's pick for a computer-run country, drawn from the actions' chances.
    int PickAIAction() const;

    int GetEventNumber() const { return static_cast<int>(GetID().number); }
    bool IsInvention() const { return _bInvention; }
    bool IsRandom() const { return _bRandom; }
    bool IsCampaign() const { return _bCampaign; }
    bool IsHistorical() const { return !_bInvention && !_bCampaign && !_bRandom; }
    // The event read under that number, or none.
    static CQZGameEvent* GetEvent(int id);

    CQZCountry* _pCurrentCountry = nullptr;
    std::string _sDescription;
    std::string _sTitle;
    std::string _sPicture = "default";
    int32_t _nProvince = -1;
    int32_t _nStyle = 0;
    // Pending for at least one country; the countries are in _PendingFor, as the same event may
    // run for another country before the first one's selection comes.
    bool _bPending = false;
    std::vector<CQZCountryID> _PendingFor;
    bool _bSleeping = false;
    bool _bShow = false;
    bool _bRandom = false;
    bool _bInvention = false;
    bool _bPersistent = false;
    bool _bCampaign = false;
    int32_t _nChosenProvince = 0;
    CDate _Date;
    CDate _DeathDate;
    int32_t _nOffset = 0;
    CQZCountryID _nCountry = 0;
    CQZCommandList _Choices[kChoices];
    CAndTrigger _Trigger;
    bool _bAIOnly = false;
    // The player who decided, as the window last saw it.
    int32_t _nDecidingPlayer = 0;
    // The button names as last asked for.
    mutable std::string _sButtons[kChoices];

private:
    // A fire of the event for the country, as the 144 carries it.
    void Run(const CQZGameEventEventData& record, CQZCountry* country);
    // Without `applicable` the inapplicable commands leave the list for good.
    bool CheckCommands(CQZCommandList& list, CQZCommandList* applicable);
    // The text of a `name` or `desc` value: the table's when it knows the key.
    void ReadText(const char* value, std::string& into, size_t size, bool asWritten);
};
