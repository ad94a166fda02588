#pragma once

#include <cstddef>

// Fills a text-table format with the values the caller passes, in order of appearance: "%s"
// takes the text, "%d" or "%i" the whole number and "%f" or "%.Nf" the number; each is used
// once, and every other "%" stands as it is. Appends to the target, which always ends with a
// NUL.
void AppendFilled(char* target, size_t size, const char* format, const char* text, double number);

// Appends the text as it stands.
void AppendText(char* target, size_t size, const char* text);
