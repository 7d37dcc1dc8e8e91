// Draws the engine's scene into an SdlWindow once a frame: world sprites through the main camera,
// then every canvas with its images and texts, then the frame's debug labels. The frame is drawn
// into an off-screen copy that is shown letterboxed and can be saved: with a GL renderer at the
// logical screen size, with SDL's software renderer at the window's pixel size, from textures
// scaled once to the size they are drawn at and over a cached copy of the leading part of the
// frame that stands still (the board's background). A frame in which nothing changed is not
// drawn again.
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
    /// False when the frame is the one drawn last (nothing moved, appeared or changed colour), so
    /// that the window already shows it: nothing was drawn.
    bool DrawFrame(Engine& engine);
    /// The next DrawFrame draws even an unchanged frame (the window lost what it showed).
    void RedrawNextFrame();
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
