// Preloaded into the program in the sanitizers' Wayland runs: no library is
// ever unloaded, so LeakSanitizer's report at exit can still name the frames
// of every allocation.
//
// On Wayland, Qt's EGL integration loads the GPU driver (Mesa's software one
// here) at a window's first show and unloads it before the program's end.
// Mesa keeps one allocation of its CPU detection for good (seen on an AMD
// processor; CI passed on its machines before), and once the driver is gone
// LeakSanitizer sees it as a leak whose frames belong to no module, which no
// suppression can name. Kept loaded, it stays reachable from the driver's
// own data, as it is everywhere else.

// NOLINTNEXTLINE(readability-identifier-naming): the C library's name, which it stands in for
extern "C" int dlclose(void* /*handle*/)
{
    return 0;
}
