#pragma once

// The X server may take the game's window away (a tool destroys it): the requests on it then
// fail, and Xlib's own error handler would end the process with exit(), whose static
// destructors run in the middle of a frame. This guard takes those errors instead: the program
// hears of the loss as a close of its window and ends as a close does.

namespace host::xerrors {

// Installs the guard on SDL's X connection; does nothing under another video driver.
void install();

// True once an X error said that a window or drawable is gone.
bool windowLost();

// True the first time it is asked after the loss: the one close request to post.
bool takeCloseRequest();

} // namespace host::xerrors
