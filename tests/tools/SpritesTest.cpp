// The shipped artwork under assets/Sprites: every image the game names loads, has the size it was
// drawn at, the cells are round sprites that fill their square, and the six kinds are told apart
// by colour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

/// A PNG read back as straight RGBA bytes, row after row.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    int Alpha(int x, int y) const { return At(x, y)[3]; }
};

std::optional<Picture> Load(const std::string& sprite) {
    const std::string path = std::string(MITOSIS_ASSETS_DIR) + "/" + sprite + ".png";
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Picture picture{rgba->w, rgba->h, {}};
    picture.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, picture.rgba.begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

std::string BallSprite(int kind) {
    return "Sprites/Balls/ball_" + std::to_string(kind);
}

/// Hue (degrees) and saturation (0..1) of the mean colour of the picture's middle third. Lighter or
/// darker shading of one colour keeps its hue, so the hue is what tells the kinds apart.
struct Tint {
    double hue = 0, saturation = 0;
};

Tint CentreTint(const Picture& picture) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = picture.height / 3; y < picture.height * 2 / 3; ++y)
        for (int x = picture.width / 3; x < picture.width * 2 / 3; ++x, ++n) {
            r += picture.At(x, y)[0];
            g += picture.At(x, y)[1];
            b += picture.At(x, y)[2];
        }
    r /= n, g /= n, b /= n;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), span = hi - lo;
    if (span <= 0) return {0, 0};
    double hue = hi == r ? (g - b) / span : hi == g ? 2 + (b - r) / span : 4 + (r - g) / span;
    hue = std::fmod(hue * 60 + 360, 360);
    return {hue, span / hi};
}

}  // namespace

TEST(Sprites, EveryShippedImageLoadsAtItsSize) {
    struct Case {
        std::string sprite;
        int width, height;
    };
    std::vector<Case> cases = {
        {"Sprites/Board/wall", 64, 512},
        {"Sprites/Board/floor", 512, 64},
        {"Sprites/Board/background", 750, 1334},
        {"Sprites/UI/panel", 512, 512},
        {"Sprites/UI/button", 384, 128},
        {"Sprites/UI/button_change", 160, 160},
        {"Sprites/UI/button_omnipoten", 160, 160},
        {"Sprites/UI/button_knife", 160, 160},
        {"Sprites/UI/kuang", 192, 192},
        {"Sprites/UI/logo", 512, 256},
        {"Sprites/UI/tip_bg", 512, 96},
        {"Sprites/UI/hud_bar", 750, 120},
        {"Sprites/UI/trophy", 96, 96},
        {"Sprites/UI/wifi_off", 160, 160},
        {"Sprites/UI/pause", 160, 160},
        {"Sprites/UI/update", 160, 160},
        {"Sprites/UI/notes_box", 512, 256},
    };
    for (int kind = 1; kind <= 7; ++kind) cases.push_back({BallSprite(kind), 256, 256});
    for (int frame = 0; frame < 6; ++frame)
        cases.push_back({"Sprites/Effect/divide_" + std::to_string(frame), 256, 256});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        const std::optional<Picture> picture = Load(c.sprite);
        ASSERT_TRUE(picture) << IMG_GetError();
        EXPECT_EQ(picture->width, c.width);
        EXPECT_EQ(picture->height, c.height);
    }
}

TEST(Sprites, BallsAreOpaqueCirclesFillingTheirSquare) {
    for (int kind = 1; kind <= 7; ++kind) {
        SCOPED_TRACE(BallSprite(kind));
        const std::optional<Picture> ball = Load(BallSprite(kind));
        ASSERT_TRUE(ball);
        const int last = ball->width - 1, mid = ball->width / 2;
        // Outside the circle: the corners, and a little way in along the diagonal.
        for (int d : {0, 10, 30}) {
            EXPECT_EQ(ball->Alpha(d, d), 0);
            EXPECT_EQ(ball->Alpha(last - d, d), 0);
            EXPECT_EQ(ball->Alpha(d, last - d), 0);
            EXPECT_EQ(ball->Alpha(last - d, last - d), 0);
        }
        // Inside: solid at the centre and within 2 pixels of each edge's midpoint (the collider is the
        // full circle, so the picture must reach it).
        EXPECT_EQ(ball->Alpha(mid, mid), 255);
        EXPECT_GT(ball->Alpha(mid, 2), 200);
        EXPECT_GT(ball->Alpha(mid, last - 2), 200);
        EXPECT_GT(ball->Alpha(2, mid), 200);
        EXPECT_GT(ball->Alpha(last - 2, mid), 200);
    }
}

TEST(Sprites, TheSixCellKindsHaveClearlyDifferentColours) {
    std::vector<Tint> tints;
    for (int kind = 1; kind <= 6; ++kind) {
        const std::optional<Picture> ball = Load(BallSprite(kind));
        ASSERT_TRUE(ball) << BallSprite(kind);
        tints.push_back(CentreTint(*ball));
        EXPECT_GT(tints.back().saturation, 0.35) << BallSprite(kind) << " is too grey to read as its colour";
    }
    for (size_t a = 0; a < tints.size(); ++a)
        for (size_t b = a + 1; b < tints.size(); ++b) {
            const double apart = std::abs(tints[a].hue - tints[b].hue);
            EXPECT_GT(std::min(apart, 360 - apart), 25.0)
                << "ball_" << a + 1 << " and ball_" << b + 1 << " look alike";
        }
}
