#pragma once

#include "script/scripter.h"

#include <cstdint>
#include <string>
#include <vector>

class CQZParser;

// Named 16-bit flags of one owner. Stand-in until the scripted events land: names compared
// without regard to case, kept in the order they were made.
class CFlags : public CLScripter {
public:
    void SetFlag(const char* name, int16_t value);
    void IncFlag(const char* name, int16_t amount);
    // 0 for a flag that does not exist.
    int16_t GetFlag(const char* name) const;

    // name = yes / no / number statements up to and including the closing brace.
    int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;

private:
    struct Flag {
        std::string name;
        int16_t value;
    };
    Flag* Find(const char* name);
    std::vector<Flag> m_Flags;
};
