#pragma once

#include "script/new_text.h"

#include <cstring>
#include <initializer_list>

// Enters each key into the text table with the key itself as its text, as a loaded table that
// holds the game's own wording would answer.
inline void AddTextsNamedByTheirKeys(std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        // The table replaces a text without freeing it.
        delete[] TextStrings.Get(key);
        char* text = new char[std::strlen(key) + 1];
        std::strcpy(text, key);
        TextStrings.Add(key, text);
    }
}

// Empties the text table.
inline void ClearTexts()
{
    TextStrings.DeleteAll();
}
