#pragma once

#include "ui/new_list_box.h"

// The base edition's drop-down row: a choosable text line that owns a copy of its text. Nothing
// makes one; the drop-down lists take plain choosable lines, as in the expansion. Defined in
// the base edition only.
class CDropDownEntry : public CSelectableListBoxString {
public:
    CDropDownEntry(CFont* font, const char* text, int width, int value, const CQZID& identity);
    ~CDropDownEntry() override;
    CDropDownEntry(const CDropDownEntry&) = delete;
    CDropDownEntry& operator=(const CDropDownEntry&) = delete;

    // The copy of the text (never null).
    const char* GetText() const { return _pText; }

private:
    char* _pText = nullptr;
};
