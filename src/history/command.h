#pragma once

#include "engine/list.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class CQZCountry;
class CQZParser;
class CToken;

// A command keyword and the type number it reads as.
struct CQZCommandKeyword {
    const char* text;
    int type;
};

// One effect command as read: its type and its arguments, the words among them turned into the
// numbers they stand for.
class CQZCommand {
public:
    // The command's text holds at most 223 characters.
    static constexpr size_t kTextSize = 224;

    virtual ~CQZCommand() = default;
    // Reads one command block (its opening brace taken) up to and including its closing brace.
    virtual int ParseFields(CQZParser& parser);
    // The command's one line of effect text from its working values, cut to the buffer; a
    // command that describes nothing leaves the buffer as it was.
    void BuildEffectString(char* text, size_t size) const;
    // The name of the pops a pop command's which (its token and number) selects.
    static const char* GetPopInformationTextType(int token, int value);

    // The type of a command keyword; any other token is a parse error.
    static int GetCommandType(CQZParser& parser, const CToken& token);
    // The type of a keyword's text, letter case ignored; -1 for none.
    static int GetCommandType(const char* keyword);
    // The first keyword of a type; empty for a number without one.
    static const char* GetKeyword(int type);
    // Every command keyword, in type order.
    static std::span<const CQZCommandKeyword> GetKeywords();

    // The number a which, value, when or where word stands for under the command's type; a word
    // that stands for nothing is a parse error.
    float GetWhich(CQZParser& parser, const CToken& token);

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

    // On the host only: sends the commands' changes for the acting country to every machine;
    // `other` is the owner of the event's province, whom `trigger` fires for.
    void Execute(CQZCountry* acting, CQZCountry* other);
    // This machine's part of the changes, applied here alone.
    void ExecuteLocal(CQZCountry* acting);

    std::string _Name;
    int32_t _nAIChance = 0;
};
