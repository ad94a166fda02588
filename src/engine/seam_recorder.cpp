/*
 * Collects notes in one list and passes each to an optional observer first; a game reset empties
 * the list but leaves the observer set.
 */
#include "engine/seam_recorder.h"

#include "engine/reset.h"

std::vector<std::string>& SeamNotes()
{
    static std::vector<std::string> notes;
    return notes;
}

namespace {
void (*gObserver)(const std::string&) = nullptr;
}

void SetSeamObserver(void (*observer)(const std::string& what))
{
    gObserver = observer;
}

void SeamNote(const std::string& what)
{
    if (gObserver != nullptr)
        gObserver(what);
    // Bounded: a long unattended run keeps only the latest notes.
    std::vector<std::string>& notes = SeamNotes();
    // At 100000 notes the oldest 50000 go, so a position remembered from before then points at
    // another note.
    if (notes.size() >= 100000)
        notes.erase(notes.begin(), notes.begin() + 50000);
    notes.push_back(what);
}

namespace {
const CResetRegistration kResetSeamNotes(ResetStage::kValues, "seam notes",
                                         [] { SeamNotes().clear(); });
} // namespace
