#pragma once

#include <string>
#include <vector>

// What the game's servers were asked to do at set-up and tear-down, in order, so that tests can
// follow a game's start and end through them. Each notes one line per call.
std::vector<std::string>& TraceNotes();
void TraceNote(const std::string& what);
// Called with every note as it is made (null: nobody), so that a test can act at that point.
void SetTraceObserver(void (*observer)(const std::string& what));
