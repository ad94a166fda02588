#pragma once

// Stand-in for the front-end page base until the front end lands.
class CFrontEndPageBase {
public:
    // Lets go of the page's pictures before the video mode is set again; nothing to do yet.
    static void Destroy() {}
};
