// The desktop window and renderer, run on SDL's offscreen video driver: a small scene is drawn,
// saved as a screenshot, read back, and its pixels checked against where the camera and the
// canvas put things.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/core/Debug.h"
#include "platform/drivers/sdl/FontLocator.h"
#include "platform/drivers/sdl/SdlRenderer.h"
#include "platform/drivers/sdl/SdlWindow.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugLabel.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fs = std::filesystem;

namespace {
// The logical screen. The window is opened with this size, screenshots are expected to have it,
// and OnScreen uses the height to turn y over.
constexpr int kWidth = 750, kHeight = 1334;
// As a pixel this is rgb(51,77,102), since 0.3 * 255 = 76.5 rounds up. CountInk measures ink as
// distance from it, so scene colours must differ from it by more than 40 in some channel.
constexpr Color kBackground{0.2f, 0.3f, 0.4f, 1};

// Signed channels, so that differences can go below zero and -1 can mark a point outside the
// picture.
struct Pixel {
    int r = 0, g = 0, b = 0;
};

// Rounds to the nearest step with halves away from zero: 0.5 becomes 127.5 and then 128, the value
// the tests expect for half colours.
Pixel ToPixel(Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// The tolerance holds for each channel by itself, not for their sum: with 4, a shift of 4 in all
// three still passes and a shift of 5 in one fails.
bool Near(Pixel a, Pixel b, int tolerance = 4) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, Pixel p) {
    return out << "rgb(" << p.r << "," << p.g << "," << p.b << ")";
}

/// A screenshot read back from its PNG file.
class Shot {
public:
    // If the file can't be loaded or converted, surface_ stays null and ok() is false; check that
    // before calling anything else. The conversion gives At the one pixel layout it decodes,
    // whatever the PNG held.
    explicit Shot(const std::string& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    /// Takes the surface (ARGB8888).
    explicit Shot(SDL_Surface* surface) : surface_(surface) {}
    // A Shot owns its surface and frees it once, so the tests hand shots around by unique_ptr
    // instead of copying them.
    ~Shot() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    /// Top-left origin, as SDL stores it.
    Pixel At(float x, float y) const {
        // The cast drops the fraction, so any point within a pixel reads that pixel. A point
        // outside gives -1 in each channel, which CountInk takes for ink, as 51 - (-1) = 52 is
        // over 40; keep rectangles inside the picture.
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        if (px < 0 || py < 0 || px >= surface_->w || py >= surface_->h) return {-1, -1, -1};
        // The pitch is in bytes and may be larger than width * 4, so the row is found with a byte
        // pointer before it is read as 32-bit pixels.
        const auto* row = reinterpret_cast<const Uint8*>(surface_->pixels) + py * surface_->pitch;
        // ARGB8888 keeps alpha in the top byte, then red, green and blue: 0xFF00FF00 gives
        // rgb(0,255,0). Alpha is ignored.
        const Uint32 v = reinterpret_cast<const Uint32*>(row)[px];
        return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>(v & 0xFF)};
    }
    /// Pixels inside the rectangle that differ clearly from the background.
    int CountInk(float x0, float y0, float x1, float y1) const {
        // Bounds are cut to whole pixels, and the right and bottom ones are left out. The
        // tolerance of 40 skips faint edge smoothing.
        int count = 0;
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
                if (!Near(At(static_cast<float>(x), static_cast<float>(y)), ToPixel(kBackground), 40))
                    ++count;
        return count;
    }
    /// The rows of the rectangle holding ink: first and one past the last (equal when none).
    std::pair<int, int> InkRows(const Rect& r) const {
        // Tests one strip a single pixel high at a time. Ink in rows 105 to 140 gives {105, 141},
        // so the difference is the height. Gaps between inked rows stay within the span, so two
        // lines of text measure as one block.
        int first = -1, last = -1;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            if (CountInk(r.x, static_cast<float>(y), r.x + r.w, static_cast<float>(y + 1)) > 0) {
                if (first < 0) first = y;
                last = y + 1;
            }
        return first < 0 ? std::pair{0, 0} : std::pair{first, last};
    }
    /// The columns of the rectangle holding ink: first and one past the last.
    std::pair<int, int> InkColumns(const Rect& r) const {
        // The same search as InkRows, with strips one pixel wide.
        int first = -1, last = -1;
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
            if (CountInk(static_cast<float>(x), r.y, static_cast<float>(x + 1), r.y + r.h) > 0) {
                if (first < 0) first = x;
                last = x + 1;
            }
        return first < 0 ? std::pair{0, 0} : std::pair{first, last};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

Vector2 CanvasCentre(const Rect& r) {
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}
}  // namespace

// SetUp gives a test an offscreen window, an engine, a renderer and a camera. The test builds its
// scene with AddSprite and AddUi, draws it, and checks the pixels through DrawAndShoot (logical
// size) or ReadWindow (the window's own size).
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These variables must be set before the window is opened, because SDL reads them when it
        // starts its video and makes the renderer.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The software renderer, the path machines without a GPU take. It also keeps Mesa's GL
        // libraries unloaded: they leave a few kilobytes behind that the leak checker reports.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        // SDL's software renderer draws into the window surface, which SDL could otherwise put on
        // screen through an accelerated driver.
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        // On a null window the skip leaves SetUp at once, with the engine, renderer and directory
        // still unset. TearDown runs all the same, hence its checks.
        window = SdlWindow::Open(kWidth, kHeight, false);
        if (!window)
            GTEST_SKIP() << "SDL's offscreen video driver could not start a window and renderer here";

        // The process id and the test's name keep tests that run side by side out of each other's
        // files.
        dir = fs::temp_directory_path() / ("mitosis-sdl-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "assets" / "Sprites");
        // Scenes name this image "Sprites/green": the path below the assets directory, without the
        // extension.
        WriteGreenSprite((dir / "assets" / "Sprites" / "green.png").string());

        EngineOptions options;
        options.assetsDir = (dir / "assets").string();
        engine = std::make_unique<Engine>(options);
        renderer = std::make_unique<SdlRenderer>(*window, &FontLocator::FindChineseFont);
        // The listener captures this fixture, so TearDown has to remove it before the fixture goes
        // away. It keeps error lines alone, for ErrorsMentioning.
        errorListener = Debug::AddListener([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });

        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        // Ten units in front of the plane z = 0, where the tests place their sprites.
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = kBackground;
    }

    void TearDown() override {
        if (errorListener) Debug::RemoveListener(errorListener);
        // The reverse of the order in SetUp: the renderer was built on the window, so it goes
        // first and the window last.
        renderer.reset();
        engine.reset();
        window.reset();
        // The path is empty when SetUp skipped, and then there is nothing to delete.
        if (!dir.empty()) fs::remove_all(dir);
    }

    static void WriteGreenSprite(const std::string& file) {
        // Opaque pure green makes tints easy to tell: a white tint leaves it green, a red one
        // turns it black.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }

    // Passes on the renderer's answer: true when it drew, false when nothing had changed since the
    // last frame. The size comes from the engine's default options, as SetUp sets just the assets
    // directory.
    bool DrawFrame() {
        return renderer->DrawFrame(engine->roots(), engine->resources(), engine->options().screenWidth,
                                   engine->options().screenHeight);
    }

    /// Draws a frame and reads it back from its screenshot.
    std::unique_ptr<Shot> DrawAndShoot() {
        // SaveScreenshot fails until a frame has been drawn. The result is dropped because an
        // unchanged scene can be photographed as well.
        DrawFrame();
        // The counter gives each shot of a test its own file.
        const std::string file = (dir / ("frame" + std::to_string(++shots) + ".png")).string();
        std::string error;
        EXPECT_TRUE(renderer->SaveScreenshot(file, error)) << error;
        auto shot = std::make_unique<Shot>(file);
        // ASSERT can't be used in a function that returns a value, so callers must check ok()
        // themselves before they read pixels.
        EXPECT_TRUE(shot->ok()) << IMG_GetError();
        return shot;
    }

    /// What the window itself shows now, in its own pixels (a screenshot draws the frame once more
    /// at the logical size), and where a world point lands on it.
    std::unique_ptr<Shot> ReadWindow() {
        // A null target makes the window itself the one that is read, not a texture the renderer
        // may have left selected.
        SDL_Renderer* sdl = window->renderer();
        SDL_SetRenderTarget(sdl, nullptr);
        // Viewport and scale are kept in fields: they are put back below, and OnWindow needs them
        // to find points in the picture.
        SDL_RenderGetViewport(sdl, &windowViewport);
        float ignored = 1;
        SDL_RenderGetScale(sdl, &windowScale, &ignored);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl, &w, &h);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // With scale 1 and the full viewport, the read starts at the window's first pixel and
        // covers all w by h of them.
        SDL_RenderSetScale(sdl, 1, 1);
        SDL_RenderSetViewport(sdl, nullptr);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
        // Scale first, then viewport: SDL reports and takes the viewport in scaled units, so
        // setting it under scale 1 would put it back at the wrong size. The x scale serves both
        // axes.
        SDL_RenderSetScale(sdl, windowScale, windowScale);
        SDL_RenderSetViewport(sdl, &windowViewport);
        return std::make_unique<Shot>(surface);
    }
    // Uses the viewport and scale of the last ReadWindow, so call that first. The offset is in
    // logical units and is added before scaling: offset 10, point 375 and scale 0.5 give 192.5.
    Vector2 OnWindow(Vector3 world) const {
        const Vector2 p = OnScreen(world);
        return {(static_cast<float>(windowViewport.x) + p.x) * windowScale,
                (static_cast<float>(windowViewport.y) + p.y) * windowScale};
    }

    /// Where the camera puts a world point, in top-left screen pixels.
    Vector2 OnScreen(Vector3 world) const {
        // The camera's y grows upwards and the picture's downwards: y = 1000 becomes 1334 - 1000 =
        // 334.
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, static_cast<float>(kHeight) - s.y};
    }

    // Without a sprite name the object shows as a plain rectangle in its colour. The tests count
    // on it being 1 by 1 unit until size or scale is changed.
    SpriteRenderer* AddSprite(const char* name, Vector3 position, Color color, std::string sprite = {}) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(position);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->color = color;
        r->sprite = std::move(sprite);
        return r;
    }

    // T must be a component with size and color, such as Image or Text. The order of calls matters
    // under one parent, as later siblings are drawn on top.
    template <typename T>
    T* AddUi(const char* name, GameObject* parent, Vector2 canvasPosition, Vector2 size, Color color) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform().SetLocalPosition(canvasPosition);
        T* g = o->AddComponent<T>();
        g->size = size;
        g->color = color;
        return g;
    }

    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int ErrorsMentioning(const std::string& text) const {
        int n = 0;
        for (const std::string& e : errors) n += e.find(text) != std::string::npos;
        return n;
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlRenderer> renderer;
    Camera* camera = nullptr;
    SDL_Rect windowViewport{};
    float windowScale = 1;
    fs::path dir;
    int shots = 0;
    // Zero means no listener is registered, which TearDown checks.
    int errorListener = 0;
    std::vector<std::string> errors;
};

TEST_F(SdlRendererTest, DrawsSpritesWhereTheCameraSeesThemInSortingOrder) {
    // Red, stretched twice as wide by its object's scale.
    SpriteRenderer* red = AddSprite("Red", {-1.5f, 3, 0}, {1, 0, 0, 1});
    red->gameObject().transform().SetLocalScale({2, 1, 1});
    // A thin bar turned 30 degrees counter-clockwise: its top leans to the left.
    SpriteRenderer* bar = AddSprite("Bar", {2, 3, 0}, {1, 1, 0, 1});
    // Along the turned bar, a point 0.8 up from the centre lies at (-0.8 * sin 30, 0.8 * cos 30) =
    // (-0.4, 0.69). That point must be yellow, and its mirror image at +0.4 must be background.
    bar->size = {0.2f, 2};
    bar->gameObject().transform().SetRotation(30);
    // Blue sorts above the green image sprite created after it.
    AddSprite("Blue", {-2, -2, 0}, {0, 0, 1, 1})->sortingOrder = 1;
    // Blue spans x from -2.5 to -1.5. The probe at -1.8 lies on both sprites and shows which is on
    // top; the one at -1.3 is past Blue's edge and shows Green.
    AddSprite("Green", {-1.6f, -2, 0}, {1, 1, 1, 1}, "Sprites/green");
    AddSprite("Missing", {2, -2, 0}, {1, 0, 1, 1}, "Sprites/nope");
    AddSprite("Disabled", {0, 0, 0}, {0, 1, 1, 1})->SetEnabled(false);
    AddSprite("Circle", {-2, -4.5f, 0}, {1, 0.5f, 0, 1}, "builtin:circle");

    DrawFrame();  // a second frame must not report the missing sprite again
    auto shot = DrawAndShoot();
    ASSERT_TRUE(shot->ok());
    ASSERT_EQ(shot->width(), kWidth);
    ASSERT_EQ(shot->height(), kHeight);
    const Pixel background = ToPixel(kBackground);
    auto at = [&](Vector3 world) {
        const Vector2 p = OnScreen(world);
        return shot->At(p.x, p.y);
    };

    EXPECT_TRUE(Near(at({-1.5f, 3, 0}), {255, 0, 0})) << at({-1.5f, 3, 0});
    // Two units wide around -1.5 means one unit to each side, so 0.9 is inside and 1.1 outside.
    // The height is not scaled, so 0.6 is beyond the half unit.
    EXPECT_TRUE(Near(at({-1.5f + 0.9f, 3, 0}), {255, 0, 0})) << "scale x 2 makes it 2 units wide";
    EXPECT_TRUE(Near(at({-1.5f + 1.1f, 3, 0}), background));
    EXPECT_TRUE(Near(at({-1.5f, 3 + 0.6f, 0}), background)) << "one unit tall";

    EXPECT_TRUE(Near(at({2 - 0.4f, 3 + 0.69f, 0}), {255, 255, 0})) << at({2 - 0.4f, 3 + 0.69f, 0});
    EXPECT_TRUE(Near(at({2 + 0.4f, 3 + 0.69f, 0}), background)) << "turned the wrong way";

    EXPECT_TRUE(Near(at({-1.8f, -2, 0}), {0, 0, 255})) << "higher sorting order on top";
    EXPECT_TRUE(Near(at({-1.3f, -2, 0}), {0, 255, 0})) << "the PNG's own colour under a white tint";

    EXPECT_TRUE(Near(at({2, -2, 0}), {255, 0, 255})) << "a missing image draws a plain rectangle";
    // Two frames were drawn, yet one error is expected: the failed load has to be remembered.
    EXPECT_EQ(ErrorsMentioning("Sprites/nope"), 1);
    EXPECT_TRUE(Near(at({0, 0, 0}), background)) << "a disabled renderer draws nothing";

    EXPECT_TRUE(Near(at({-2, -4.5f, 0}), {255, 128, 0})) << at({-2, -4.5f, 0});
    // The point is sqrt(0.42² + 0.42²) = 0.59 from the centre: outside a radius of 0.5, but inside
    // the square around it.
    EXPECT_TRUE(Near(at({-2 + 0.42f, -4.5f + 0.42f, 0}), background)) << "a circle, not a square";
}

TEST_F(SdlRendererTest, DrawsCanvasesOverTheWorldWithLaterSiblingsOnTop) {
    // A sorting order this high shows that the canvas goes over the world whatever order the
    // sprites have.
    AddSprite("Red", {-1.5f, 3, 0}, {1, 0, 0, 1})->sortingOrder = 100;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Image* panel = AddUi<Image>("Panel", canvas, {-200, 500}, {200, 100}, {1, 0.5f, 0, 1});
    // Half as wide as Panel and moved 50 to the right. Ten pixels inside Panel's left edge
    // therefore shows Panel alone, while ten inside Cover's left edge lies on both.
    Image* cover = AddUi<Image>("Cover", canvas, {-150, 500}, {100, 100}, {0.5f, 0, 1, 1});
    Image* hidden = AddUi<Image>("Hidden", canvas, {200, 500}, {100, 100}, {1, 1, 1, 1});
    hidden->gameObject().SetActive(false);
    Image* glass = AddUi<Image>("Glass", canvas, {200, -100}, {100, 100}, {1, 1, 1, 0.5f});
    const Vector2 redOnScreen = OnScreen({-1.5f, 3, 0});
    // FromScreen turns the sprite's screen point into a canvas position, which puts the badge
    // right on the red sprite. It is 20 wide, so a probe 20 from its centre misses it and meets
    // red again.
    Image* badge =
        AddUi<Image>("Badge", canvas, CanvasSpace::FromScreen(redOnScreen), {20, 20}, {1, 1, 1, 1});
    Text* best = AddUi<Text>("Best", canvas, {100, -350}, {300, 100}, {1, 1, 1, 1});
    best->text = "最佳:";
    best->fontSize = 60;
    DebugLabel::Draw({20, 20}, "FPS 60", 30);

    auto shot = DrawAndShoot();
    ASSERT_TRUE(shot->ok());
    const Pixel background = ToPixel(kBackground);
    const Rect p = panel->ScreenRect(), c = cover->ScreenRect();
    EXPECT_TRUE(Near(shot->At(p.x + 10, p.y + 50), {255, 128, 0})) << shot->At(p.x + 10, p.y + 50);
    EXPECT_TRUE(Near(shot->At(c.x + 10, c.y + 50), {128, 0, 255})) << "the later sibling covers the earlier";
    const Vector2 h = CanvasCentre(hidden->ScreenRect());
    EXPECT_TRUE(Near(shot->At(h.x, h.y), background)) << "an inactive object draws nothing";
    const Vector2 g = CanvasCentre(glass->ScreenRect());
    // White at half alpha over rgb(51,77,102) gives about (153,166,178). The wider tolerance
    // allows for rounding in the blend.
    const Pixel half{(255 + background.r) / 2, (255 + background.g) / 2, (255 + background.b) / 2};
    EXPECT_TRUE(Near(shot->At(g.x, g.y), half, 6)) << "half alpha blends: " << shot->At(g.x, g.y);
    const Vector2 b = CanvasCentre(badge->ScreenRect());
    EXPECT_TRUE(Near(shot->At(b.x, b.y), {255, 255, 255})) << "the canvas draws after every sprite";
    EXPECT_TRUE(Near(shot->At(b.x + 20, b.y), {255, 0, 0})) << "the sprite itself is still there";

    // Without a font no glyphs could appear, so the test stops here rather than fail on each ink
    // count.
    ASSERT_TRUE(renderer->hasFont());
    const Rect t = best->ScreenRect();
    EXPECT_GT(shot->CountInk(t.x, t.y, t.x + t.w, t.y + t.h), 300) << "the Chinese label draws glyphs";
    EXPECT_EQ(shot->CountInk(t.x - 40, t.y, t.x, t.y + t.h), 0) << "centred, nothing spills to the left";
    EXPECT_GT(shot->CountInk(20, 20, 150, 60), 50) << "the debug label is drawn";
    // Labels last for one frame: were they left in the list, they would pile up and be drawn
    // again.
    EXPECT_TRUE(DebugLabel::TakeFrameLabels().empty()) << "the renderer takes the frame's labels";
}

TEST_F(SdlRendererTest, AlignsTextInsideItsRectAndStacksLines) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    struct Case {
        TextAlignment alignment;
        float y;
        const char* text;
    };
    // The rows are 200 apart and the rectangles 180 high, so the ink of one label is not counted
    // in another's rectangle. One glyph in a rectangle 600 wide makes the three alignments easy to
    // tell apart.
    const Case cases[] = {{TextAlignment::Left, 500, "佳"},
                          {TextAlignment::Center, 300, "佳"},
                          {TextAlignment::Right, 100, "佳"},
                          {TextAlignment::Center, -200, "佳\n佳"}};
    std::vector<Text*> texts;
    for (const Case& c : cases) {
        Text* t = AddUi<Text>("Label", canvas, {0, c.y}, {600, 180}, {1, 1, 1, 1});
        t->text = c.text;
        t->fontSize = 50;
        t->alignment = c.alignment;
        texts.push_back(t);
    }
    auto shot = DrawAndShoot();
    ASSERT_TRUE(shot->ok());
    ASSERT_TRUE(renderer->hasFont());

    const Rect left = texts[0]->ScreenRect(), centre = texts[1]->ScreenRect(), right = texts[2]->ScreenRect();
    const auto [leftFrom, leftTo] = shot->InkColumns(left);
    const auto [centreFrom, centreTo] = shot->InkColumns(centre);
    const auto [rightFrom, rightTo] = shot->InkColumns(right);
    // InkColumns gives an empty span when nothing is drawn, and the checks below would then
    // measure nothing.
    ASSERT_GT(leftTo, leftFrom);
    ASSERT_GT(centreTo, centreFrom);
    ASSERT_GT(rightTo, rightFrom);
    // Up to 10 pixels are allowed for the blank margin a font leaves beside a glyph.
    EXPECT_LT(leftFrom - left.x, 10);
    EXPECT_NEAR((centreFrom + centreTo) * 0.5f, centre.x + centre.w * 0.5f, 6);
    EXPECT_LT(right.x + right.w - rightTo, 10);

    // Vertically centred: as much room above the ink as below it, one line or two.
    const auto [oneFrom, oneTo] = shot->InkRows(centre);
    const Rect twoRect = texts[3]->ScreenRect();
    const auto [twoFrom, twoTo] = shot->InkRows(twoRect);
    // Compares the room above with the room below: in a rectangle from 100 to 280, ink from 165 to
    // 215 leaves 65 on both sides.
    EXPECT_NEAR(oneFrom - centre.y, centre.y + centre.h - oneTo, 8);
    EXPECT_NEAR(twoFrom - twoRect.y, twoRect.y + twoRect.h - twoTo, 8);
    // Lines drawn over each other would give a ratio near 1; stacked ones span two glyph heights
    // plus the gap.
    EXPECT_GT(twoTo - twoFrom, 1.8f * static_cast<float>(oneTo - oneFrom)) << "two lines stack";
}

TEST_F(SdlRendererTest, FreesTextLinesNoLongerDrawn) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Text* score = AddUi<Text>("Score", canvas, {0, 0}, {400, 100}, {1, 1, 1, 1});
    ASSERT_TRUE(renderer->hasFont());
    // Each round shows a new string, so a cache that dropped nothing would end near 200 entries.
    // The limit of 60 lets the renderer keep old lines for a while.
    for (int i = 0; i < 200; ++i) {
        score->text = "分数 " + std::to_string(i);
        DrawFrame();
    }
    EXPECT_GT(renderer->cachedTextCount(), 0u);
    EXPECT_LT(renderer->cachedTextCount(), 60u) << "a score counting up must not keep every number it showed";
}

TEST_F(SdlRendererTest, DrawsAFrameOnlyWhenSomethingInItChanged) {
    SpriteRenderer* red = AddSprite("Red", {0, 0, 0}, {1, 0, 0, 1});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Text* score = AddUi<Text>("Score", canvas, {0, 300}, {400, 100}, {1, 1, 1, 1});
    score->text = "1";
    EXPECT_TRUE(DrawFrame()) << "the first frame";
    EXPECT_FALSE(DrawFrame()) << "nothing moved";

    // The changes add up and are not undone, so their order matters: the sprite is hidden after
    // its move, turn and fade, since changes to a hidden sprite would not alter the picture.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a sprite moved", [&] { red->gameObject().transform().SetPosition({0.01f, 0, 0}); }},
        {"a sprite turned", [&] { red->gameObject().transform().SetRotation(5); }},
        {"a sprite faded", [&] { red->color.a = 0.5f; }},
        {"a text changed", [&] { score->text = "2"; }},
        {"an object was hidden", [&] { red->gameObject().SetActive(false); }},
        {"the background changed", [&] { camera->backgroundColor = {0, 0, 0, 1}; }},
    };
    for (const auto& c : changes) {
        c.change();
        EXPECT_TRUE(DrawFrame()) << c.what;
        // The second call shows that the renderer has taken the new state as its basis for
        // comparison.
        EXPECT_FALSE(DrawFrame()) << c.what << ", then nothing";
    }
    // Nothing in the scene has changed here, so the request alone must force the drawing.
    renderer->RedrawNextFrame();
    EXPECT_TRUE(DrawFrame()) << "the window lost its picture";
}

TEST_F(SdlRendererTest, ABallMovingOverTheStillBackdropLeavesNoTrailOnTheWindow) {
    // The still background is cached after a few frames; the window must show the ball only
    // where it is now, whatever the window's pixel size.
    AddSprite("Background", {0, 0, 0}, {0, 0.5f, 0, 1})->size = {4, 4};
    SpriteRenderer* ball = AddSprite("Ball", {-1, 0, 0}, {1, 0, 0, 1}, "builtin:circle");
    // Orders 1, 2 and 3 put the ball between backdrop and wall, with Blink over them all, so the
    // still layers lie on both sides of what moves.
    ball->sortingOrder = 1;
    AddSprite("Wall", {0, -3, 0}, {0, 0, 1, 1})->sortingOrder = 2;  // drawn over the ball
    // Something on top changes every frame, so that frames are drawn while the rest stands still.
    SpriteRenderer* blink = AddSprite("Blink", {2, 3, 0}, {1, 1, 1, 1});
    blink->sortingOrder = 3;
    for (int i = 0; i < 30; ++i) {
        // Alpha alternates between 0.5 and 1, so DrawFrame finds a change in every round. The ball
        // rests all the while, long enough to be taken for part of the still picture.
        blink->color.a = i % 2 ? 1.0f : 0.5f;
        ASSERT_TRUE(DrawFrame());
    }
    ball->gameObject().transform().SetPosition({1, 0, 0});
    // Blink keeps its last alpha, so the ball's move is the one change in this frame.
    ASSERT_TRUE(DrawFrame());

    std::unique_ptr<Shot> shown = ReadWindow();
    auto onWindow = [&](Vector3 world) {
        const Vector2 p = OnWindow(world);
        return shown->At(p.x, p.y);
    };
    EXPECT_TRUE(Near(onWindow({1, 0, 0}), {255, 0, 0})) << onWindow({1, 0, 0});
    EXPECT_TRUE(Near(onWindow({-1, 0, 0}), {0, 128, 0})) << "where the ball was: " << onWindow({-1, 0, 0});
    // The backdrop reaches 2 units up and down, so this point lies on it but away from both places
    // of the ball. The wall at -3 is below the backdrop.
    EXPECT_TRUE(Near(onWindow({0, 1.5f, 0}), {0, 128, 0})) << onWindow({0, 1.5f, 0});
    EXPECT_TRUE(Near(onWindow({0, -3, 0}), {0, 0, 255})) << onWindow({0, -3, 0});
    // ReadWindow filled in windowScale. At scale 1 the test would not reach the case it is meant
    // for.
    EXPECT_LT(windowScale, 1.0f) << "the window is smaller than the logical screen, so frames are drawn at its size";
}

TEST_F(SdlRendererTest, ASpriteTurnedAndHeldStillIsDrawnFromATurnedCopyThatLooksTheSame) {
    // Turned 30 degrees: the first frame turns it as it draws; once it holds its angle, a copy
    // turned once is blended instead, and the window must show the same pixels, tinted as the
    // sprite is now.
    SpriteRenderer* bar = AddSprite("Bar", {0, 0, 0}, {1, 1, 0, 1}, "Sprites/green");
    bar->size = {0.6f, 3};
    bar->gameObject().transform().SetRotation(30);
    SpriteRenderer* blink = AddSprite("Blink", {2.5f, 3.5f, 0}, {1, 1, 1, 1});  // frames keep being drawn
    ASSERT_TRUE(DrawFrame());
    std::unique_ptr<Shot> first = ReadWindow();
    EXPECT_EQ(renderer->turnedSpriteCount(), 0u) << "a sprite seen once is drawn as it is";
    blink->color.a = 0.5f;
    ASSERT_TRUE(DrawFrame());
    blink->color.a = 1;
    // Blink is back at alpha 1, as in the first frame, so the two pictures should differ by
    // nothing but the way the bar was drawn.
    ASSERT_TRUE(DrawFrame());
    std::unique_ptr<Shot> held = ReadWindow();
    EXPECT_EQ(renderer->turnedSpriteCount(), 1u);

    const Vector2 c = OnWindow({0, 0, 0});
    // One world unit in window pixels, times 2.2. The square holds the whole bar, whose ends are
    // 1.5 from the centre, and leaves out Blink, which begins 3 units up.
    const float reach = 2.2f * (OnWindow({1, 0, 0}).x - c.x);
    int ink = 0, differing = 0;
    for (float y = c.y - reach; y < c.y + reach; ++y)
        for (float x = c.x - reach; x < c.x + reach; ++x) {
            ink += !Near(first->At(x, y), ToPixel(kBackground), 40);
            // A wide tolerance, because turning a copy and turning while drawing may smooth the
            // edges differently.
            differing += !Near(first->At(x, y), held->At(x, y), 60);
        }
    ASSERT_GT(ink, 100) << "the bar is on the window";
    // One pixel in twenty may differ: with 400 pixels of ink, 20.
    EXPECT_LE(differing, ink / 20) << differing << " of " << ink << " pixels differ";
    // Turned counter-clockwise, its top leans to the left.
    const Vector2 top = OnWindow({-0.6f, 1.0f, 0}), wrongSide = OnWindow({0.6f, 1.0f, 0});
    // (-0.6, 1) is about 31 degrees left of upright, close to the bar's axis, and 1.17 from the
    // centre, so well within its length. The mirrored point would be hit if the copy were turned
    // the wrong way.
    EXPECT_TRUE(Near(held->At(top.x, top.y), {0, 255, 0}, 60)) << held->At(top.x, top.y);
    EXPECT_TRUE(Near(held->At(wrongSide.x, wrongSide.y), ToPixel(kBackground), 40));

    // Tints multiply channel by channel: (0,1,0) times (1,0,0) leaves nothing, so black proves
    // that both the image and the new tint were used.
    bar->color = {1, 0, 0, 1};  // a tint reaches the turned copy too
    ASSERT_TRUE(DrawFrame());
    EXPECT_TRUE(Near(ReadWindow()->At(c.x, c.y), {0, 0, 0}, 40)) << "green tinted red shows black";
}

TEST_F(SdlRendererTest, ScreenshotThatCannotBeWrittenFailsWithTheReason) {
    std::string error;
    // Runs before the first DrawFrame on purpose, as the path is writable and the missing frame
    // must be the reason.
    EXPECT_FALSE(renderer->SaveScreenshot((dir / "early.png").string(), error));
    EXPECT_EQ(error, "no frame drawn yet");
    DrawFrame();
    struct Case {
        std::string path;
        const char* reason;
    };
    // /dev/full takes the file's opening and fails its writes, like a full disk.
    for (const Case& c :
         {Case{(dir / "no-such-dir" / "shot.png").string(), "no-such-dir"}, Case{"/dev/full", ""}}) {
        // Not every system has this device, so the case is left out where it is absent.
        if (c.path == "/dev/full" && !fs::exists(c.path)) continue;
        // Cleared so that the message of the case before can't pass for this one's.
        error.clear();
        EXPECT_FALSE(renderer->SaveScreenshot(c.path, error)) << c.path;
        EXPECT_FALSE(error.empty()) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
}

TEST_F(SdlRendererTest, FontLocatorFindsAFontWithChineseGlyphs) {
    const std::optional<FontFile> file = FontLocator::FindChineseFont();
    ASSERT_TRUE(file.has_value());
    // A font file may be a collection of several faces, so the index is needed along with the
    // path; another face might lack these glyphs.
    TTF_Font* font = TTF_OpenFontIndex(file->path.c_str(), 32, file->faceIndex);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, 0x6700)) << file->path;  // 最
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, 0x5206)) << file->path;  // 分
    TTF_CloseFont(font);
}

TEST_F(SdlRendererTest, PumpEventsQueuesPointerAndKeysInLogicalPixels) {
    const Uint32 windowId = SDL_GetWindowID(window->window());
    int w = 0, h = 0;
    // Mouse events carry window coordinates, and the window may be smaller than the logical
    // screen. Its middle must still arrive as (375, 667).
    SDL_GetWindowSize(window->window(), &w, &h);
    // A failed ASSERT here leaves the lambda, not the test. SDL_PushEvent returns 1 when the event
    // was queued.
    auto push = [&](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    auto mouse = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = w / 2;
        e.button.y = h / 2;
        return e;
    };
    auto key = [&](SDL_Keycode sym, bool repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = windowId;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    };
    // SDL gives finger positions as fractions of the window: 0.25 and 0.75 become 187.5 and 1000.5
    // on the logical screen.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = windowId;
        return e;
    };
    InputState input;

    push(mouse(SDL_MOUSEBUTTONDOWN));
    push(key(SDLK_z, false));
    push(key(SDLK_ESCAPE, false));
    push(key(SDLK_x, true));  // a held key repeating is not a new press
    // PumpEvents queues what SDL delivers, and BeginFrame then turns the queue into the state the
    // getters report, so both calls are needed before a check.
    ASSERT_TRUE(window->PumpEvents(input));
    input.BeginFrame(kHeight);
    EXPECT_TRUE(input.wentDown());
    // Three pixels of slack cover halving the window size in whole numbers and scaling the result
    // up.
    EXPECT_NEAR(input.pointerScreen().x, kWidth / 2.0f, 3);
    EXPECT_NEAR(input.pointerScreen().y, kHeight / 2.0f, 3);
    EXPECT_TRUE(input.keyDown(KeyCode::Z));
    EXPECT_TRUE(input.keyDown(KeyCode::Escape));
    EXPECT_FALSE(input.keyDown(KeyCode::X));

    // The mouse is released before the fingers begin, so that the next wentDown can come from a
    // finger alone.
    push(mouse(SDL_MOUSEBUTTONUP));
    ASSERT_TRUE(window->PumpEvents(input));
    input.BeginFrame(kHeight);
    EXPECT_TRUE(input.wentUp());

    // The first finger drives the pointer; a second one is ignored, even when it lifts.
    push(finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    // Had this finger taken over the pointer, x would be 675 instead of 187.5; had its lifting
    // counted, held() would be false.
    push(finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));
    push(finger(SDL_FINGERUP, 8, 0.9f, 0.1f));
    ASSERT_TRUE(window->PumpEvents(input));
    input.BeginFrame(kHeight);
    EXPECT_TRUE(input.wentDown());
    EXPECT_TRUE(input.held());
    EXPECT_NEAR(input.pointerScreen().x, kWidth * 0.25f, 3);
    EXPECT_NEAR(input.pointerScreen().y, kHeight * 0.75f, 3);
    push(finger(SDL_FINGERUP, 7, 0.25f, 0.75f));
    ASSERT_TRUE(window->PumpEvents(input));
    input.BeginFrame(kHeight);
    EXPECT_TRUE(input.wentUp());

    // F11 switches full screen and back; it is not a key of the game.
    const bool windowed = window->fullscreen();
    push(key(SDLK_F11, false));
    ASSERT_TRUE(window->PumpEvents(input));
    input.BeginFrame(kHeight);
    // Compared with the mode found at the start, so the test holds whichever mode the window
    // opened in.
    EXPECT_NE(window->fullscreen(), windowed);
    push(key(SDLK_F11, false));
    ASSERT_TRUE(window->PumpEvents(input));
    // Read without a BeginFrame in between, because pumping the event itself makes the switch.
    EXPECT_EQ(window->fullscreen(), windowed);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // False is how PumpEvents reports a request to quit; the calls above had to return true.
    EXPECT_FALSE(window->PumpEvents(input));
}
