// Frames of a page, driven by the browser: the frame function runs once per animation frame
// (requestAnimationFrame), so the page never blocks the browser and needs no ASYNCIFY.
#pragma once

#include <functional>

class BrowserFrameLoop {
public:
    /// Calls frame once per animation frame until it returns false, then finish once, and ends
    /// the program with finish's status. Never returns: the caller's stack, locals and all, stays
    /// as it is while the browser calls back.
    [[noreturn]] static void Run(std::function<bool()> frame, std::function<int()> finish);
};
