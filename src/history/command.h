#pragma once

#include "engine/list.h"

#include <cstdint>
#include <string>

class CQZCountry;
class CQZParser;
class CToken;

// One effect command as read: its kind and arguments. Words other than numbers, "yes" and "no"
// are kept as text and count 0 until the word finders are wired in.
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
    // The arguments as read; the working fields above are reset from them before each run.
    int32_t _nWhenRead = 0;
    float _vValueRead = 0.0f;
    int32_t _nWhichRead = 0;
    int32_t _nWhereRead = 0;
    std::string _Text;
    // Token numbers of the arguments as read, 0 for an argument not given.
    int32_t _nTypeToken = 0;
    int32_t _nWhichToken = 0;
    int32_t _nValueToken = 0;
    int32_t _nWhenToken = 0;
    int32_t _nWhereToken = 0;
    // The which word named a division extra rather than a division type.
    bool _bExtra = false;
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
