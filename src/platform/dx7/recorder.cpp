/*
 * Appends each recorded draw to a text file as a PolyLine block with one vertex position per
 * index, indented by depth; MakeOnce must run before me is used.
 */
#include "platform/dx7/recorder.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace Korva {

Recorder* Recorder::me = nullptr;

Recorder::Recorder() : mOut("rendering.3dmf", std::ios::out | std::ios::trunc) {}

void Recorder::MakeOnce()
{
    if (!me)
        me = new Recorder;
}

void Recorder::line(const char* text)
{
    for (int i = 0; i < depth; ++i)
        mOut << '\t';
    mOut << text << '\n';
}

void Recorder::recIndexedPrimitive(uint32_t primitive, uint32_t indexCount, const uint16_t* indices,
                                   const uint8_t* vertices, uint32_t stride)
{
    // mOut tests false once opening or an earlier write has failed.
    if (!on || !mOut)
        return;
    const char* name = "unknown";
    switch (primitive) {
    case GL_POINTS:
        name = "GL_POINTS";
        break;
    case GL_LINE_STRIP:
        name = "GL_LINE_STRIP";
        break;
    case GL_TRIANGLES:
        name = "GL_TRIANGLES";
        break;
    case GL_TRIANGLE_STRIP:
        name = "GL_TRIANGLE_STRIP";
        break;
    case GL_QUADS:
        name = "GL_QUADS";
        break;
    default:
        break;
    }
    line("######");
    line("# Indexed primitive ");
    line("######");
    line(("# recIndexedPrimitive ( " + std::string(name) + ", " + std::to_string(indexCount) + " )")
             .c_str());
    line("PolyLine (");
    ++depth;
    line((std::to_string(indexCount) + " # nVertices").c_str());
    for (uint32_t i = 0; i < indexCount; ++i) {
        float p[3];
        // The position is the first three floats of a vertex: index 3 with stride 32 reads bytes
        // 96 to 107. memcpy needs no float alignment.
        std::memcpy(p, vertices + size_t(indices[i]) * stride, sizeof(p));
        char buffer[96];
        // Very large floats can exceed 96 characters; snprintf then cuts the line short.
        std::snprintf(buffer, sizeof(buffer), "%f %f %f", double(p[0]), double(p[1]), double(p[2]));
        line(buffer);
    }
    --depth;
    line(")");
    line("######");
    // Flushed per primitive so that the text survives a later crash.
    mOut.flush();
}

} // namespace Korva
