// The shipped game drawn by the desktop renderer on SDL's offscreen video driver, so that a test
// can measure what a player sees: the pixels one element puts on the screen (its ink), found by
// drawing the same frame with the element shown and hidden.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/drivers/sdl/FontLocator.h"
#include "platform/drivers/sdl/SdlRenderer.h"
#include "platform/drivers/sdl/SdlWindow.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "screens/ShippedGame.h"
#include "support/TempDirectory.h"

/// The pixels of the screen that one element changes; screen pixels, top-left origin.
class Ink {
public:
    Ink(int width, int height) : width_(width), height_(height), mask_(static_cast<size_t>(width * height)) {}

    void Mark(int x, int y) {
        mask_[static_cast<size_t>(y * width_ + x)] = true;
        ++count_;
        left_ = std::min(left_, x);
        right_ = std::max(right_, x + 1);
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y + 1);
    }
    bool At(int x, int y) const { return mask_[static_cast<size_t>(y * width_ + x)]; }
    int count() const { return count_; }
    /// The smallest rectangle holding every inked pixel (empty when there is none).
    Rect Bounds() const {
        if (count_ == 0) return {};
        return {static_cast<float>(left_), static_cast<float>(top_), static_cast<float>(right_ - left_),
                static_cast<float>(bottom_ - top_)};
    }
    /// Pixels inked by both.
    int Shared(const Ink& other) const {
        int n = 0;
        for (size_t i = 0; i < mask_.size(); ++i) n += mask_[i] && other.mask_[i];
        return n;
    }

private:
    int width_, height_;
    std::vector<bool> mask_;
    int count_ = 0;
    int left_ = 1 << 30, right_ = -1, top_ = 1 << 30, bottom_ = -1;
};

inline bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class DrawnGame : public ShippedGame {
protected:
    /// A colour channel that changes by more than this is a pixel the element visibly draws.
    static constexpr int kVisibleChange = 24;

    void SetUp() override {
        ShippedGame::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        window = SdlWindow::Open(Screen::width(), Screen::height(), false);
        if (!window)
            GTEST_SKIP() << "SDL's offscreen video driver could not start a window and renderer here";
        renderer = std::make_unique<SdlRenderer>(*window, &FontLocator::FindChineseFont);
        ASSERT_TRUE(renderer->hasFont()) << "the game's texts need a font with Chinese glyphs";
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        ShippedGame::TearDown();
    }

    /// The current scene drawn once, as RGB pixels (0xRRGGBB), read back from a screenshot.
    std::vector<Uint32> Draw() {
        renderer->DrawFrame(engine.roots(), engine.resources(), engine.options().screenWidth,
                            engine.options().screenHeight);
        const std::string file = scratch.File("frame" + std::to_string(++frames) + ".png");
        std::string error;
        EXPECT_TRUE(renderer->SaveScreenshot(file, error)) << error;
        std::vector<Uint32> pixels;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return pixels;
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!surface) return pixels;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                              y * surface->pitch);
            pixels.insert(pixels.end(), row, row + surface->w);
        }
        SDL_FreeSurface(surface);
        return pixels;
    }

    /// What `show(true)` adds to the picture over `show(false)`, in the same frame of the game.
    Ink InkOf(const std::function<void(bool)>& show) {
        show(true);
        const std::vector<Uint32> shown = Draw();
        show(false);
        const std::vector<Uint32> hidden = Draw();
        show(true);
        Ink ink(Screen::width(), Screen::height());
        EXPECT_EQ(shown.size(), static_cast<size_t>(Screen::width() * Screen::height()));
        if (shown.size() != hidden.size()) return ink;
        for (int y = 0; y < Screen::height(); ++y)
            for (int x = 0; x < Screen::width(); ++x) {
                const size_t i = static_cast<size_t>(y * Screen::width() + x);
                for (int shift : {16, 8, 0})
                    if (std::abs(static_cast<int>((shown[i] >> shift) & 0xFF) -
                                 static_cast<int>((hidden[i] >> shift) & 0xFF)) > kVisibleChange) {
                        ink.Mark(x, y);
                        break;
                    }
            }
        return ink;
    }
    /// The ink of a UI element's image or text, shown and hidden through its enabled flag.
    Ink InkOf(Graphic* graphic) {
        return InkOf([graphic](bool shown) { graphic->SetEnabled(shown); });
    }

    /// A world point on the screen (pixels, top-left origin).
    static Vector2 ScreenOf(Vector3 world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, static_cast<float>(Screen::height()) - s.y};
    }
    /// Where a world sprite is drawn (unturned), in screen pixels.
    static Rect ScreenRectOf(const SpriteRenderer& sprite) {
        const Vector3 centre = sprite.transform().position();
        const Vector3 scale = sprite.transform().lossyScale();
        const float halfW = sprite.size.x * std::fabs(scale.x) * 0.5f,
                    halfH = sprite.size.y * std::fabs(scale.y) * 0.5f;
        const Vector2 topLeft = ScreenOf({centre.x - halfW, centre.y + halfH, centre.z});
        const Vector2 bottomRight = ScreenOf({centre.x + halfW, centre.y - halfH, centre.z});
        return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlRenderer> renderer;
    TempDirectory scratch;
    int frames = 0;
};
