#pragma once

#include "frontend/front_end_page_base.h"

#include <cstdint>

// Stand-in for the front-end page that later work builds: the online lobby. It shows its
// background and goes back to the previous page on Esc; it fails in its constructor, as the real
// one does without its server.

// Shared by the stand-ins: Esc clears the accepted flag and finishes the page.
class CFrontEndStandInPage : public CFrontEndPageBase {
public:
    CFrontEndStandInPage(const char* background, int id, bool startPicture);
    CQZReturnType Update(CQZEvent* event) override;
    int GetThis() override { return _nThis; }

    int32_t _nThis = -1;
};

// Throws std::runtime_error from its constructor.
class CFrontEndLanthor : public CFrontEndStandInPage {
public:
    CFrontEndLanthor();
};
