#include "web/program/PagePresses.h"

namespace curvillon {

bool PagePresses::IsPress(Event event, std::int32_t pointer, std::uint32_t buttons, bool overSurface)
{
    bool press = false;
    if (event == Event::Down) {
        // The first button, whatever was held before by this pointer's
        // record: a release the page never saw (off the window) is over.
        held_[pointer] = {buttons, overSurface};
        press = overSurface;
    } else if (const auto found = held_.find(pointer); found != held_.end()) {
        Held& held = found->second;
        // A button pressed while others are held: a chord.
        press = (buttons & ~held.buttons) != 0 && held.onSurface && overSurface;
        held.buttons = buttons;
    }
    if (buttons == 0)
        held_.erase(pointer);
    return press;
}

} // namespace curvillon
