#pragma once

#include <string>

// Stand-in for the toolkit's loading bar until it lands: it keeps its value and text and notes
// "loading bar <value> <key>" each time it is drawn.
class CLoadingBar {
public:
    explicit CLoadingBar(int width) : _nWidth(width) {}
    void InitUndo() {}
    void SetPercentage(int value) { _nValue = value; }
    // The text of the key.
    void SetText(const char* key) { _Text = key != nullptr ? key : ""; }
    void Draw();

    int _nWidth;
    int _nValue = 0;
    std::string _Text;
};
