#pragma once

#include <string>
#include <vector>

// What the stand-ins of later subsystems were asked to do, in order, so that tests can follow
// the game's set-up and tear-down through them. Each stand-in notes one line per call.
std::vector<std::string>& SeamNotes();
void SeamNote(const std::string& what);
// Called with every note as it is made (null: nobody), so that a test can act at that point.
void SetSeamObserver(void (*observer)(const std::string& what));
