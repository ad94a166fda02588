#pragma once

// Case-insensitive comparison of two NUL-terminated texts; answers exactly -1, 0 or 1.
int stricmp(const char* a, const char* b);
