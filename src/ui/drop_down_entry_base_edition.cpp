/*
 * Copies the row's text into a heap buffer of its own at construction, an empty string for null,
 * and frees that buffer at destruction.
 */
#include "ui/drop_down_entry.h"

#include <cstring>

CDropDownEntry::CDropDownEntry(CFont* font, const char* text, int width, int value,
                               const CQZID& identity)
    : CSelectableListBoxString(font, text, width, value, identity)
{
    const char* source = text != nullptr ? text : "";
    const size_t length = std::strlen(source);
    _pText = new char[length + 1];
    std::memcpy(_pText, source, length + 1);
}

CDropDownEntry::~CDropDownEntry()
{
    delete[] _pText;
}
