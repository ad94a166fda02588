#pragma once

#include "history/command.h"

#include <cstdint>
#include <string>

class CQZParser;

// A scripted historical event as the event window shows it. Stand-in until the scripted events
// land: what the window reads, and a selection that is noted "event selection <choice> <player>".
class CQZGameEvent {
public:
    static constexpr int kChoices = 4;

    CQZGameEvent() = default;
    CQZGameEvent(const CQZGameEvent&) = delete;
    CQZGameEvent& operator=(const CQZGameEvent&) = delete;
    virtual ~CQZGameEvent() = default;

    // Reads an action block (its opening brace taken) into the list, up to and including the
    // closing brace.
    static int ParseCommandList(CQZParser& parser, CQZCommandList* list);

    const char* GetTitle() const { return _sTitle.c_str(); }
    const char* GetDescription() const { return _sDescription.c_str(); }
    const char* GetPicture() const { return _sPicture.c_str(); }
    const char* GetButtonName(int choice) const { return _sButtons[choice].c_str(); }
    const char* GetButtonNameA() const { return GetButtonName(0); }
    const char* GetButtonNameB() const { return GetButtonName(1); }
    const char* GetButtonNameC() const { return GetButtonName(2); }
    const char* GetButtonNameD() const { return GetButtonName(3); }
    CQZCommandList& GetChoice(int choice) { return _Choices[choice]; }
    bool IsInvention() const { return _bInvention; }
    // The event read under that number, or none.
    static CQZGameEvent* GetEvent(int id);
    // 0 to 3: applies the chosen action.
    void SetSelection(int choice);

    std::string _sTitle;
    std::string _sDescription;
    std::string _sPicture;
    std::string _sButtons[kChoices];
    CQZCommandList _Choices[kChoices];
    // The player who decided.
    int32_t _nDecidingPlayer = 0;
    bool _bInvention = false;
};
