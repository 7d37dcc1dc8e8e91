#include "app/WindowDriver.h"

#include "platform/Engine.h"
#include "platform/drivers/sdl/SdlRenderer.h"
#include "platform/drivers/sdl/SdlWindow.h"

std::unique_ptr<WindowDriver> WindowDriver::Open(Engine& engine, const LaunchOptions& options) {
    auto window = SdlWindow::Open(options.screen.width, options.screen.height);
    if (!window) return nullptr;
    return std::unique_ptr<WindowDriver>(new WindowDriver(engine, std::move(window)));
}

WindowDriver::WindowDriver(Engine& engine, std::unique_ptr<SdlWindow> window)
    : engine_(engine), window_(std::move(window)), renderer_(std::make_unique<SdlRenderer>(*window_)) {
    engine_.SetStage(FrameStage::Render, [this](float) { renderer_->DrawFrame(engine_); });
}

WindowDriver::~WindowDriver() {
    engine_.SetStage(FrameStage::Render, {});
    renderer_.reset();
    window_.reset();
}

bool WindowDriver::PumpEvents() { return window_->PumpEvents(engine_.input()); }

void WindowDriver::Present() { window_->Present(); }

bool WindowDriver::SaveScreenshot(const std::string& pngPath, std::string& error) {
    return renderer_->SaveScreenshot(pngPath, error);
}
