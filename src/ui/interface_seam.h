#pragma once

// Stand-in for the interface root until it lands: the least the video front asks of it.
class CInterface {
public:
    // Registers the interface's cursors with the video front again; none so far.
    void InitCursors() {}
};

// The interface root; null until it exists.
extern CInterface* gpInterface;
