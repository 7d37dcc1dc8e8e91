// Draws the engine's scene into an SdlWindow once a frame: world sprites through the main camera,
// then every canvas with its images and texts, then the frame's debug labels. The frame is drawn
// at the logical screen size into an off-screen copy that is shown letterboxed and can be saved.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

class Engine;
class SdlWindow;

class SdlRenderer {
public:
    /// Draws with the window's renderer; must be destroyed before the window.
    explicit SdlRenderer(SdlWindow& window);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Draws the engine's current scene (the render stage's step); the window's Present shows it.
    void DrawFrame(Engine& engine);
    /// Puts the last drawn frame on the window again, without drawing the scene (a paused game).
    void ShowLastFrame();
    /// Writes the last drawn frame, at the logical screen size, as a PNG file. False, with the
    /// reason in `error`, when no frame was drawn or the file cannot be written to the end.
    bool SaveScreenshot(const std::string& pngPath, std::string& error);

    /// Whether a font with Chinese glyphs was found (without one, texts are not drawn).
    bool hasFont() const;
    /// Rendered text lines kept for reuse; lines not drawn for a while are freed.
    size_t cachedTextCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
