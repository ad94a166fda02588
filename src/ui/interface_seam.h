#pragma once

class CWindow;

// Stand-in for the interface root until it lands: the least the video front and the pause ask
// of it.
class CInterface {
public:
    // Registers the interface's cursors with the video front again; none so far.
    void InitCursors() {}
    // Takes the window out of the interface's window list; the pause's window is never in it.
    void RemoveWindow(CWindow*) {}
};

// The interface root; null until it exists.
extern CInterface* gpInterface;
