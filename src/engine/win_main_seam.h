#pragma once

// Stand-ins for start-up's state until start-up and the window procedure land.

// 1 while the application is active (set by the window procedure from the activate message);
// frames are not presented while it is 0.
extern int isActive;

// The interface's select cursor number, set when the cursors are registered again.
extern int gSelectCursor;
