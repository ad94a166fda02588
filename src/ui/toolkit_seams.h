#pragma once

// Stand-ins for the parts of the interface toolkit that the game session uses and that are not
// built yet: the loading picture shown while a game is replaced.

class CLoadingPicture {
public:
    // Notes "picture <path>".
    static void Show(const char* path);
    // Notes "present".
    static void Present();
};
