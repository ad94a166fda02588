#pragma once

#include "engine/date.h"

#include <cstddef>

// Text helpers. Every helper that writes a text is given the size of its target and never writes
// past it; a result that does not fit is cut and still ends with a NUL.

// The layout of displayed dates: 'M' month name, 'D' day, 'Y' year, anything else as it stands.
// Set at start-up from the text of "DATE".
extern char dateorder[256];

// The text keys of the month names, January first.
extern const char* const pMonthIDs[12];

// Copies the text, then turns each character to upper case; source and target may be the same.
void toupperstring(const char* source, char* target, size_t size);

// Between the internal form of a text and the form stored in files: the same on this platform.
void ConvertToUnicode(const char* source, char* target, size_t size);
void ConvertFromUnicode(const char* source, char* target, size_t size);

// A file name standing alone, fit to be put below a folder: not empty, no folder, no drive,
// not "." or "..".
bool IsPlainFileName(const char* name);

// The number at the start of the text in single precision; 0 when there is none.
float qsk_atof(const char* text);

// Formats the date by dateorder, the day counted from 1 in the real length of its month.
void ConvertToLocaleDate(char* target, size_t size, const CDate& date);

template <size_t N>
void toupperstring(const char* source, char (&target)[N])
{
    toupperstring(source, target, N);
}

template <size_t N>
void ConvertToLocaleDate(char (&target)[N], const CDate& date)
{
    ConvertToLocaleDate(target, N, date);
}
