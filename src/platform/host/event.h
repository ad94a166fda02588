#pragma once

#include <cstdint>
#include <string>

namespace host {

class Window;

enum class EventType : uint8_t {
    KeyDown,
    KeyUp,
    FlagsChanged, // a modifier key went down or up
    LeftMouseDown,
    LeftMouseUp,
    RightMouseDown,
    RightMouseUp,
    MouseMoved,
    LeftMouseDragged,
    RightMouseDragged,
    ScrollWheel,
    AppActivated, // the program became the active one
    AppDeactivated,
    AppUnhidden,   // the user brought the hidden program back
    QuitRequested, // the system or the user asks the program to end
    Other,
};

// Modifier flags of an event.
enum ModifierFlag : uint32_t {
    kCapsLockKey = 1u << 16,
    kShiftKey = 1u << 17,
    kControlKey = 1u << 18,
    kOptionKey = 1u << 19,  // Alt on PC keyboards
    kCommandKey = 1u << 20, // the Super (logo) key on PC keyboards
    kNumericPadKey = 1u << 21,
};

// Characters of the keys that type nothing: the private-use range U+F700 to U+F7FF.
namespace key {
constexpr char32_t kUpArrow = 0xF700;
constexpr char32_t kDownArrow = 0xF701;
constexpr char32_t kLeftArrow = 0xF702;
constexpr char32_t kRightArrow = 0xF703;
constexpr char32_t kF1 = 0xF704; // F1 to F35 follow in order
constexpr char32_t kInsert = 0xF727;
constexpr char32_t kDelete = 0xF728; // forward delete
constexpr char32_t kHome = 0xF729;
constexpr char32_t kEnd = 0xF72B;
constexpr char32_t kPageUp = 0xF72C;
constexpr char32_t kPageDown = 0xF72D;
constexpr char32_t kPrintScreen = 0xF72E;
constexpr char32_t kHelp = 0xF746; // the Insert key of PC keyboards sends this

// Virtual key codes (position on the keyboard) that the program looks at.
constexpr uint16_t kCodeReturn = 36;
constexpr uint16_t kCodeTab = 48;
constexpr uint16_t kCodeSpace = 49;
constexpr uint16_t kCodeBackspace = 51;
constexpr uint16_t kCodeEscape = 53;
} // namespace key

// One input or application event, whichever backend made it.
struct Event {
    EventType type = EventType::Other;
    Window* window = nullptr;  // the window it happened in, if any
    std::u32string characters; // what the key types with its modifiers
    std::u32string charactersIgnoringModifiers;
    uint16_t keyCode = 0;
    uint32_t modifierFlags = 0;
    bool isRepeat = false; // an auto-repeated key
    int clickCount = 0;
    double x = 0.0; // location in the window's content, y downward
    double y = 0.0;
    double deltaY = 0.0; // wheel: positive away from the user

    bool isMouseButton() const
    {
        return type == EventType::LeftMouseDown || type == EventType::LeftMouseUp ||
               type == EventType::RightMouseDown || type == EventType::RightMouseUp;
    }
};

} // namespace host
