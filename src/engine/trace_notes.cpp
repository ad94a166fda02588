/*
 * Keeps an in-memory log of notes. Each new one goes first to the observer, if one is set, then to
 * the end of the list; a values-stage reset empties the list but leaves the observer in place.
 */
#include "engine/trace_notes.h"

#include "engine/reset.h"

std::vector<std::string>& TraceNotes()
{
    static std::vector<std::string> notes;
    return notes;
}

namespace {
void (*gObserver)(const std::string&) = nullptr;
}

void SetTraceObserver(void (*observer)(const std::string& what))
{
    gObserver = observer;
}

void TraceNote(const std::string& what)
{
    if (gObserver != nullptr)
        gObserver(what);
    // Bounded: a long unattended run keeps only the latest notes.
    std::vector<std::string>& notes = TraceNotes();
    // With 100000 notes held, the oldest 50000 go, so the push below leaves 50001.
    if (notes.size() >= 100000)
        notes.erase(notes.begin(), notes.begin() + 50000);
    notes.push_back(what);
}

namespace {
const CResetRegistration kResetTraceNotes(ResetStage::kValues, "trace notes",
                                         [] { TraceNotes().clear(); });
} // namespace
