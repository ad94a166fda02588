/*
 * Records each call to run a command list through SeamNote, giving the list's size and the acting
 * country's number, -1 for null, and runs no command.
 */
#include "history/command.h"

#include "country/country.h"
#include "engine/seam_recorder.h"

#include <string>

void CQZCommandList::Execute(CQZCountry* acting, CQZCountry*)
{
    SeamNote("execute " + std::to_string(GetSize()) + " for " +
             std::to_string(acting != nullptr ? acting->GetNumber() : -1));
}

void CQZCommandList::ExecuteLocal(CQZCountry* acting)
{
    SeamNote("execute locally " + std::to_string(GetSize()) + " for " +
             std::to_string(acting != nullptr ? acting->GetNumber() : -1));
}
