#include "platform/drivers/web/BrowserFrameLoop.h"

#include <emscripten.h>

#include <exception>
#include <string>

#include "platform/core/Debug.h"

namespace {
std::function<bool()> frameFunction;
std::function<int()> finishFunction;

void OneFrame() {
    // An exception leaving a frame would reach the browser as a bare number: say what it was.
    try {
        if (frameFunction()) return;
    } catch (const std::exception& error) {
        emscripten_cancel_main_loop();
        Debug::LogError(std::string("The game stopped: ") + error.what());
        throw;
    }
    emscripten_cancel_main_loop();
    const int status = finishFunction();
    if (status != 0) Debug::LogError("The run ended with status " + std::to_string(status));
    // The run is over: the page hears of it (Module.onExit) and says so instead of a still canvas.
    emscripten_force_exit(status);
}
}  // namespace

void BrowserFrameLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
    frameFunction = std::move(frame);
    finishFunction = std::move(finish);
    // 0 frames per second: the browser's own pace. The last argument leaves this function by
    // unwinding to the browser, without running destructors.
    emscripten_set_main_loop(OneFrame, 0, 1);
    __builtin_unreachable();
}
