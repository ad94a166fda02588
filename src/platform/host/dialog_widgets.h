#pragma once

#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

typedef struct _TTF_Font TTF_Font;

// The few controls of the host layer's own dialogs, drawn with SDL and SDL_ttf.

namespace host {

// A small modal panel: its own window, the controls on it, and a loop that runs until one of
// its buttons ends it.
class DialogPanel {
public:
    struct Control {
        enum Kind {
            Button,
            CheckBox,
            PopUp,
            TextField,
            Label
        } kind = Label;
        SDL_Rect rect{};
        std::string title;              // button, check box and label text
        std::vector<std::string> items; // pop-up choices
        int selected = 0;               // pop-up choice
        bool on = false;                // check box state
        std::string text;               // text field contents
        std::function<void()> action;   // buttons
    };

    DialogPanel(const char* title, int width, int height);
    ~DialogPanel();
    DialogPanel(const DialogPanel&) = delete;
    DialogPanel& operator=(const DialogPanel&) = delete;

    int add(const Control& control);
    Control& control(int index) { return mControls[static_cast<size_t>(index)]; }
    const Control& control(int index) const { return mControls[static_cast<size_t>(index)]; }

    // Runs until `stopModal` (or the window's close button, which presses `cancelIndex`).
    void runModal(int cancelIndex);
    void stopModal() { mRunning = false; }
    void hide();
    void show();

    uint32_t windowID() const { return mWindow ? SDL_GetWindowID(mWindow) : 0; }
    // The centre of a control in window coordinates, for scripted input.
    SDL_Point centreOf(int index) const;

    // Called on every pass of a modal loop before events are read; tests push input there.
    static void setScript(std::function<void(DialogPanel&)> script);

    // Draws the panel into its window (also a picture for tests).
    void draw();
    SDL_Surface* surface() const;

private:
    void handle(const SDL_Event& e);
    void drawText(const std::string& text, int x, int y, SDL_Color colour);

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    TTF_Font* mFont = nullptr;
    std::vector<Control> mControls;
    int mFocus = -1;
    bool mRunning = false;
    int mCancelIndex = -1;
    int mPendingAction = -1; // the button pressed, run after the events in hand
};

} // namespace host
