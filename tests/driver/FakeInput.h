#pragma once

// Input as a user gives it, sent through the X server with the XTest
// extension: the server delivers it to whichever window it would deliver a
// real device's to, grabs and focus included.

#include <X11/Xlib.h>

#include <initializer_list>
#include <string_view>

namespace curvillon::e2e {

class FakeInput {
public:
    explicit FakeInput(Display* display) : display_(display) {}

    // False if the server lacks the extension.
    [[nodiscard]] bool Available() const;

    void MoveOnScreen(int x, int y);
    // Over pixel (x, y) of the window's client area; outside it is fine.
    void MoveOver(Window window, int x, int y);

    void ButtonDown(unsigned button);
    void ButtonUp(unsigned button);
    void Click(unsigned button, int times = 1);

    void KeyDown(KeySym key);
    void KeyUp(KeySym key);
    // Presses the keys in order and releases them the other way round, as
    // alt+h is typed.
    void Chord(std::initializer_list<KeySym> keys);
    // Holds the key down until the server's own repeat has pressed it again
    // `repeats` times at least (it drops further presses of a key that is
    // down, so only holding repeats one), then releases it.
    void HoldKey(KeySym key, unsigned repeats);
    // Printable ASCII, with Shift where a character needs it.
    void Type(std::string_view text);

    // Waits until the server has taken everything sent so far.
    void Sync();

private:
    void Key(KeySym key, bool down);

    Display* display_;
};

} // namespace curvillon::e2e
