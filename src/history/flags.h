#pragma once

#include "engine/ternary.h"
#include "script/scripter.h"

#include <cstdint>
#include <memory>

class CQZParser;

// One named flag; longer names are cut to 255 characters.
struct CFlag {
    static constexpr int kNameSize = 256;
    char _szName[kNameSize] = {};
    int16_t _nValue = 0;
};

// The named 16-bit flags of one owner, keyed without regard to case; the set owns its flags.
class CFlags : public CTernary<CFlag*>, public CLScripter {
public:
    CFlags() = default;
    ~CFlags() override;

    void Unlock() override;

    // Adds a new flag, replacing one of the same name.
    CFlag* NewFlag(const char* name, int16_t value);
    void SetFlag(const char* name, int16_t value);
    // 16-bit arithmetic: 32767 + 1 holds -32768.
    void IncFlag(const char* name, int16_t amount);
    // A missing flag is made with 0, so that the next save names it.
    bool IsFlagSet(const char* name);
    bool IsGreaterThan(const char* name, int16_t n);
    // 0 for a flag that does not exist; makes nothing.
    int16_t GetFlag(const char* name) const;

    // name = yes / no / number statements up to and including the closing brace.
    int ParseFields(CQZParser& parser);
    // Alphabetical, a name before the longer names that begin with it.
    CLScript* GetScript() const override;

private:
    CFlag* FindOrMake(const char* name);

    // The tree holds no empty key; the set still owns a flag made under one.
    std::unique_ptr<CFlag> _pUnnamed;
};
