/*
 * Skips a losses block when reading and supplies a new empty list for writing.
 */
#include "military/saved_blocks_seam.h"

#include "script/cl_list.h"
#include "script/parser.h"

int CQZLosses::ParseFields(CQZParser& parser)
{
    parser.SkipBlock();
    return 0;
}

CLScript* CQZLosses::GetScript() const
{
    return new CLSList;
}
