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
#include <optional>
#include <vector>

#include "platform/render/FontFile.h"

class GameObject;
class Resources;
class SdlWindow;

class SdlRenderer {
public:
    /// Where the font of the game's texts is found (fontconfig on a desktop, the page's own file
    /// in a browser); asked once, when SDL_ttf is running.
    using FontFinder = std::optional<FontFile> (*)();

    /// Draws with the window's renderer; must be destroyed before the window.
    SdlRenderer(SdlWindow& window, FontFinder findFont);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Draws the scene under `roots` at the logical screen size (the render stage's step), with
    /// sprite files from `resources`; the window's Present shows it. False when the frame is the
    /// one drawn last (nothing moved, appeared or changed colour), so that the window already shows
    /// it: nothing was drawn.
    bool DrawFrame(const std::vector<GameObject*>& roots, Resources& resources, int width, int height);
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
    /// Sprites kept turned to the angle they rest at (software drawing only).
    size_t turnedSpriteCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
