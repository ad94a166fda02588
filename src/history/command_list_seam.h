#pragma once

#include "engine/list.h"

#include <cstdint>
#include <string>

class CQZCountry;
class CQZParser;
class CToken;

// One effect command as read: its kind and arguments. Stand-in until the scripted events land:
// words other than numbers, "yes" and "no" are kept as text and count 0, and nothing runs.
class CQZCommand {
public:
    virtual ~CQZCommand() = default;
    // Reads one command block up to and including its closing brace.
    virtual int ParseFields(CQZParser& parser);
    // The command's display text: its keyword, cut to the buffer.
    void BuildEffectString(char* text, size_t size) const;

    // The kind of a keyword; -1 for none.
    static int GetCommandType(const char* keyword);
    static const char* GetKeyword(int type);

    int32_t _nType = -1;
    float _vValue = 0.0f;
    int32_t _nWhich = 0;
    int32_t _nWhen = 0;
    int32_t _nWhere = 0;
    std::string _Text;
};

// An action's commands; the list deletes them.
class CQZCommandList : public CList<CQZCommand*> {
public:
    CQZCommandList() = default;
    CQZCommandList(const CQZCommandList&) = delete;
    CQZCommandList& operator=(const CQZCommandList&) = delete;
    ~CQZCommandList() override;

    // On the host: the commands' changes for the acting country. Stand-in: notes the call.
    void Execute(CQZCountry* acting, CQZCountry* other);
    // This machine's part of the changes. Stand-in: notes the call.
    void ExecuteLocal(CQZCountry* acting);

    std::string _Name;
    int32_t _nAIChance = 0;
};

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
    // 0 to 3: applies the chosen action.
    void SetSelection(int choice);

    std::string _sTitle;
    std::string _sDescription;
    std::string _sPicture;
    std::string _sButtons[kChoices];
    CQZCommandList _Choices[kChoices];
    // The player who decided.
    int32_t _nDecidingPlayer = 0;
};
