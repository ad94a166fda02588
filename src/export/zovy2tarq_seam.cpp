/*
 * Notes "export " and the path, a null path counting as empty.
 */
#include "export/zovy2tarq_seam.h"

#include "engine/seam_recorder.h"

#include <string>

CZovy2Tarq::CZovy2Tarq(const char* path)
{
    SeamNote(std::string("export ") + (path != nullptr ? path : ""));
}
