#pragma once

// Checks for GL errors after a GL call and logs them with the caller's label and place.

namespace Korva {

// The first GL error found, or 0. An invalid-operation error first is what GL reports between
// glBegin and glEnd, where errors cannot be read: it counts as none.
int getGLErrors_(const char* label, const char* file, int line);

} // namespace Korva

#define getGLErrors(label) Korva::getGLErrors_((label), __FILE__, __LINE__)
