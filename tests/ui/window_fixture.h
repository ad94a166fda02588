#pragma once

#include "ui_fixture.h"

#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "ui/font.h"
#include "ui/input.h"
#include "script/new_text.h"
#include "ui/window.h"
#include "worldgen/countries.h"
#include "worldgen/ui_files.h"

#include <gtest/gtest.h>

#include <filesystem>

// A generated data folder with the toolkit's files, fonts and text tables loaded, the span
// buffer and the three tile sets made as start-up makes them, and a game timer.
class WindowTest : public VideoTest {
protected:
    void SetUp() override
    {
        VideoTest::SetUp();
        ASSERT_TRUE(worldgen::WriteToolkitFiles("."));
        ASSERT_TRUE(worldgen::WriteFontStrips("."));
        // The country table's folder is the whole world's to make.
        std::filesystem::create_directories("db");
        ASSERT_TRUE(worldgen::WriteCountries("."));
        TextStrings.Init(0);
        InitFonts();
        gpTimer = new CQZTimer(15);
        CWindow::InitClass();
        gpWindowsTiles16 = new CWindowsTiles(16);
        gpWindowsTiles8 = new CWindowsTiles(8);
        gpWindowsTiles7 = new CWindowsTiles(7);
        CWindow::ClearSBuffer();
        CInput::_isLeftButton = false;
        CInput::_isShift = false;
        CInput::_ClippedPos = CPoint(0, 0);
    }

    void TearDown() override
    {
        CInput::_isLeftButton = false;
        CInput::_isShift = false;
        VideoTest::TearDown();
    }

    static CQZReturnType Send(CDrawable& to, CQZEvtType type, int x, int y, int value = 0)
    {
        CInput::_ClippedPos = CPoint(x, y);
        CQZInputEvent event(type, value, 0, CPoint(x, y));
        return to.Update(&event);
    }

    static CQZReturnType Tick(CDrawable& to)
    {
        CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
        return to.Update(&tick);
    }

    static CFont* Regular() { return gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp"); }

    static uint16_t Back(int x, int y) { return Pixel(*CVideo::pBackBuffer, x, y); }

    static uint16_t Rgb(int r, int g, int b) { return CVideo::TrueToHigh(r, g, b); }
};
