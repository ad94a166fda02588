#pragma once

#include "ui/ui_fixture.h"

#include "engine/timer.h"
#include "engine/trace_notes.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "worldgen/ui_files.h"

#include <cstring>
#include <string>
#include <vector>

// A headless screen with the toolkit's files, fonts and text table, a clock and no notes.
class ScreenTest : public VideoTest {
protected:
    void SetUp() override
    {
        VideoTest::SetUp();
        ASSERT_TRUE(worldgen::WriteToolkitFiles("."));
        ASSERT_TRUE(worldgen::WriteFontStrips("."));
        TextStrings.Init(0);
        InitFonts();
        gpTimer = new CQZTimer(15);
        TraceNotes().clear();
    }

    static void SetText(const std::string& key, const std::string& text)
    {
        // The table replaces a text without freeing it.
        char* old = TextStrings.Get(key.c_str());
        char* copy = new char[text.size() + 1];
        std::memcpy(copy, text.c_str(), text.size() + 1);
        TextStrings.Add(key.c_str(), copy);
        delete[] old;
    }

    static std::vector<std::string> NotesStartingWith(const std::string& start)
    {
        std::vector<std::string> found;
        for (const std::string& note : TraceNotes()) {
            if (note.rfind(start, 0) == 0)
                found.push_back(note);
        }
        return found;
    }
};
