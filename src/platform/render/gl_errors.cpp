/*
 * Reads GL's pending errors until none is left or a limit is reached, and logs them with the
 * caller's label and source position.
 */
#include "platform/render/gl_errors.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/support/logging.h"
#include "platform/support/xj_assert.h"

namespace Korva {

namespace {

KORVA_FILE_LOGGER(gLog);

const char* errorText(GLenum e)
{
    const GLubyte* s = gluErrorString(e);
    return s ? reinterpret_cast<const char*>(s) : "unknown";
}

} // namespace

int getGLErrors_(const char* label, const char* file, int line)
{
    GLenum first = glGetError();
    // GL_INVALID_OPERATION in first place counts as no error: nothing is logged, and errors behind
    // it stay pending.
    if (first == GL_NO_ERROR || first == GL_INVALID_OPERATION)
        return 0;
    gLog.error("gl has err %s (0x%05X) from %s (%s:%d)", errorText(first), first,
               label ? label : "", sourceFileBaseName(file), line);
    int messages = 1;
    for (;;) {
        GLenum next = glGetError();
        if (next == GL_NO_ERROR)
            return static_cast<int>(first);
        if (next == GL_INVALID_OPERATION) {
            // Two in a row: GL keeps answering it, so stop reading.
            if (glGetError() == GL_INVALID_OPERATION)
                return GL_INVALID_OPERATION;
        }
        gLog.error("... and %s (0x%05X)", errorText(next), next);
        ++messages;
        if (messages > 10 && next == GL_INVALID_OPERATION)
            return static_cast<int>(first);
        // Bounds the loop should GL never report an empty queue: it ends after 65 messages, the
        // first included.
        if (messages > 64)
            return static_cast<int>(first);
    }
}

} // namespace Korva
