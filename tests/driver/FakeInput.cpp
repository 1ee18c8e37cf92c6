/*
 * Feeds synthetic pointer and keyboard input to the X server through the XTest extension, so that
 * it reaches windows as a user's would. Clicks, chords and typed text are all built from single
 * press and release requests on the one display connection. Xlib may buffer those requests, so a
 * caller that depends on their effect calls Sync() first.
 */
#include "FakeInput.h"

#include "WindowFrame.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <iterator>
#include <thread>

namespace curvillon::e2e {

bool FakeInput::Available() const
{
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    return XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor) != 0;
}

void FakeInput::MoveOnScreen(int x, int y)
{
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
}

// x and y count from inside the window's frame: the frame's side and top are added before the
// point is translated to root coordinates.
void FakeInput::MoveOver(Window window, int x, int y)
{
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    const WindowFrame frame = TheWindowFrame();
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), frame.side + x, frame.top + y, &rootX, &rootY,
                          &child);
    MoveOnScreen(rootX, rootY);
}

void FakeInput::ButtonDown(unsigned button)
{
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
}

void FakeInput::ButtonUp(unsigned button)
{
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
}

void FakeInput::Click(unsigned button, int times)
{
    for (int i = 0; i < times; ++i) {
        ButtonDown(button);
        ButtonUp(button);
    }
}

void FakeInput::Key(KeySym key, bool down)
{
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, key), down ? True : False, CurrentTime);
}

void FakeInput::KeyDown(KeySym key)
{
    Key(key, true);
}

void FakeInput::KeyUp(KeySym key)
{
    Key(key, false);
}

void FakeInput::HoldKey(KeySym key, unsigned repeats)
{
    // The server's repeat quickened, for the display this test has to itself.
    constexpr unsigned kDelay = 100;   // ms before the first repeat
    constexpr unsigned kInterval = 20; // ms between repeats
    XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, kDelay, kInterval);
    KeyDown(key);
    // The press must reach the server before the wait starts, or the key would not be held for
    // that time. With 5 repeats the wait is 100 + 3 * 5 * 20 = 400 ms, so more than 5 may arrive.
    Sync();
    // Three times the time the repeats take, for a loaded machine, whose
    // server may fire its repeat late.
    std::this_thread::sleep_for(std::chrono::milliseconds(kDelay + 3 * repeats * kInterval));
    KeyUp(key);
}

void FakeInput::Chord(std::initializer_list<KeySym> keys)
{
    for (const KeySym key : keys)
        KeyDown(key);
    // Released in reverse, so a modifier listed first is still down when the later keys go up.
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
        KeyUp(*key);
}

void FakeInput::Type(std::string_view text)
{
    for (const char c : text) {
        // Latin-1 keysyms are the characters' own codes.
        const auto key = static_cast<KeySym>(static_cast<unsigned char>(c));
        const KeyCode code = XKeysymToKeycode(display_, key);
        // Shift is needed when the key's unshifted symbol differs: 'A' sits on the key whose level
        // 0 is 'a'.
        const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != key;
        if (shifted)
            Chord({XK_Shift_L, key});
        else
            Chord({key});
    }
}

void FakeInput::Sync()
{
    // Waits until the server has processed the requests, not until another client has handled the
    // events; False keeps this connection's queued events.
    XSync(display_, False);
}

} // namespace curvillon::e2e
