#pragma once

// Stand-ins for the parts of the interface toolkit that the game session uses and that are not
// built yet: an empty sprite, and the loading picture shown while a game is replaced.
class CSprite {};

class CLoadingPicture {
public:
    // Notes "picture <path>".
    static void Show(const char* path);
    // Notes "present".
    static void Present();
};
