#pragma once

#include "engine/ternary.h"

// The language column of the text files, 0 to 9.
using QZLanguageType = int;

// The localised text table: one language column of the ten text files under "config", keyed
// without regard to letter case.
class CNewText : public CTernary<char*> {
public:
    CNewText() = default;
    ~CNewText() override;

    // Reloads the table in the language; texts handed out before become invalid.
    int Init(QZLanguageType language);

    // Adds the texts of one file; a file that cannot be opened is skipped.
    void ParseFile(const char* path, QZLanguageType language);

    // The text of the key, or "UNKNOWN STRING WANTED\n".
    const char* GetString(const char* key);

    // Builds the tree as the template does, then frees the texts of keys that came more than
    // once and that the tree did not keep.
    void Unlock() override;

    void DeleteData(char* data) override { delete[] data; }
};

extern CNewText TextStrings;
