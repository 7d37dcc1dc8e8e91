#include "platform/drivers/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/drivers/sdl/SdlWindow.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugLabel.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr std::string_view kCircleSprite = "builtin:circle";
/// Circle textures from 32 to 1024 pixels across: each circle is drawn from the smallest one at
/// least its size, so linear filtering never shrinks by more than half and the edge stays smooth.
constexpr int kCircleMinSize = 32;
constexpr int kCircleMaxSize = 1024;
/// A rendered text line, or a texture scaled to its drawn size, not drawn for this many frames
/// is freed.
constexpr int kTextKeepFrames = 30;
constexpr int kScaledKeepFrames = 30;
/// A sprite that holds its angle is drawn from a copy turned to the nearest step of this many
/// degrees (under half a pixel at the rim of the largest ball).
constexpr float kTurnStep = 0.25f;
/// Leading items of the frame that stood still for this many frames are cached as the backdrop
/// (the board's background and gaps under the balls).
constexpr size_t kBackdropSettleFrames = 10;

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

/// A white disc whose edge fades over one pixel, on a transparent white square.
SDL_Surface* MakeCircleSurface(int size) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    const float radius = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - radius,
                        dy = static_cast<float>(y) + 0.5f - radius;
            const float coverage = Mathf::Clamp01(radius - std::sqrt(dx * dx + dy * dy) + 0.5f);
            Uint8* pixel = row + x * 4;
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = ToByte(coverage);
        }
    }
    return surface;
}
}  // namespace

struct SdlRenderer::Impl {
    struct TextKey {
        std::string text;
        int pixelSize;
        auto operator<=>(const TextKey&) const = default;
    };
    /// One line of text rendered white; colour and alpha are applied when it is drawn.
    struct TextLine {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int lastUsed = 0;
    };

    /// One texture copy of a frame, in logical pixels; a frame is the list of them, in order.
    struct DrawItem {
        SDL_Texture* texture;
        SDL_FRect dst;
        SDL_Color mod;  ///< colour and alpha
        float clockwiseDegrees;
        bool hasCentre;
        SDL_FPoint centre;
        SDL_RendererFlip flip;

        bool operator==(const DrawItem& o) const {
            return texture == o.texture && dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w &&
                   dst.h == o.dst.h && mod.r == o.mod.r && mod.g == o.mod.g && mod.b == o.mod.b &&
                   mod.a == o.mod.a && clockwiseDegrees == o.clockwiseDegrees && hasCentre == o.hasCentre &&
                   (!hasCentre || (centre.x == o.centre.x && centre.y == o.centre.y)) && flip == o.flip;
        }
    };
    struct ScaledKey {
        SDL_Texture* source;
        int w, h;
        int turn = 0;  ///< for a turned copy: its angle in steps of kTurnStep degrees, else 0
        int flip = 0;
        bool turned = false;
        auto operator<=>(const ScaledKey&) const = default;
    };
    /// A texture scaled once to the size it is drawn at in window pixels.
    struct Scaled {
        SDL_Texture* texture = nullptr;
        int lastUsed = 0;
    };

    explicit Impl(SdlWindow& w) : window(w), sdl(w.renderer()), software(w.software()) {}
    ~Impl();

    bool Draw(const std::vector<GameObject*>& roots, Resources& files, int width, int height);
    bool Save(const std::string& pngPath, std::string& error);

    /// Draws the frame's items into the frame texture, starting from the cached backdrop when
    /// the frame still begins with it.
    void RenderFrame();
    /// Clears the bound target and draws the list at `scale` window pixels a logical pixel.
    void RenderItems(const std::vector<DrawItem>& list, float scale, bool prescaled);
    void RenderItem(const DrawItem& item, float scale, bool prescaled);
    /// Caches the first `count` items, which stood still for a while, as the backdrop.
    void UpdateBackdrop();
    SDL_Texture* ScaledTexture(SDL_Texture* source, int w, int h);
    /// The fitted texture turned and flipped once, for a sprite that keeps its angle (a ball at
    /// rest): none the first frame an angle is seen, so that a rolling ball is drawn as it is.
    SDL_Texture* TurnedTexture(SDL_Texture* source, SDL_Texture* fitted, int w, int h, float degrees,
                               SDL_RendererFlip flip);
    void FreeUnusedScaled();
    void ForgetTexture(SDL_Texture* texture);

    // Frame parts, in drawing order.
    void DrawSprites(const std::vector<GameObject*>& roots, const Camera& camera);
    void DrawSprite(const SpriteRenderer& sprite, const Camera& camera);
    void DrawCanvases(const std::vector<GameObject*>& roots);
    void DrawUiTree(const GameObject& object);
    void DrawImage(const Image& image);
    void DrawText(const Text& text);
    void DrawDebugLabels();

    void DrawTexture(SDL_Texture* texture, const SDL_FRect& dst, Color color, float clockwiseDegrees,
                     const SDL_FPoint* centre = nullptr, SDL_RendererFlip flip = SDL_FLIP_NONE);
    /// Draws lines of text; top is the first line's top, x anchors each line by the alignment.
    void DrawLines(std::string_view text, int pixelSize, Vector2 scale, TextAlignment alignment, float left,
                   float width, float top, Color color, float clockwiseDegrees, SDL_FPoint pivot);

    bool EnsureFrameTexture(int logicalWidth, int logicalHeight);
    void ShowFrame();
    /// The texture of a sprite path ("" and unknown paths give the plain white texture).
    SDL_Texture* SpriteTexture(const std::string& sprite, float drawnSize);
    SDL_Texture* WhiteTexture();
    SDL_Texture* CircleTexture(float drawnSize);
    TTF_Font* Font(int pixelSize);
    /// Distance from one line's top to the next at a pixel size, before scaling.
    int LineSkip(int pixelSize);
    const TextLine* RenderLine(std::string_view line, int pixelSize);
    void FreeUnusedText();

    SdlWindow& window;
    SDL_Renderer* sdl;
    /// SDL's software renderer: the frame is drawn at the window's pixel size, from textures
    /// scaled once to their drawn size, over a cached backdrop. A GL renderer draws the frame at
    /// the logical size and lets the GPU scale it.
    const bool software;
    Resources* resources = nullptr;
    SDL_Texture* frameTexture = nullptr;
    int frameWidth = 0, frameHeight = 0;  ///< logical pixels
    int pixelWidth = 0, pixelHeight = 0;  ///< the frame texture's size
    float pixelScale = 1;                 ///< frame texture pixels a logical pixel
    bool frameDrawn = false;
    bool redrawDue = false;
    int frameNumber = 0;

    SDL_Color clearColor{0, 0, 0, 255}, shownClearColor{0, 0, 0, 255};
    std::vector<DrawItem> items;       ///< this frame's, as they are collected
    std::vector<DrawItem> shownItems;  ///< the frame last drawn

    SDL_Texture* backdrop = nullptr;
    size_t backdropCount = 0;  ///< items drawn into the backdrop
    SDL_Color backdropClear{0, 0, 0, 255};
    std::vector<DrawItem> backdropItems;
    /// How many leading items each of the last frames shared with the frame before it.
    std::array<size_t, kBackdropSettleFrames> stillCounts{};
    size_t stillIndex = 0;

    std::map<ScaledKey, Scaled> scaled;

    SDL_Texture* white = nullptr;
    std::map<int, SDL_Texture*> circles;                       // by size in pixels
    std::map<std::string, SDL_Texture*, std::less<>> sprites;  // none: missing, already reported

    std::optional<FontFile> fontFile;
    std::map<int, TTF_Font*> fonts;  // by pixel size
    std::map<TextKey, TextLine> textLines;
};

SdlRenderer::Impl::~Impl() {
    for (auto& [key, line] : textLines) SDL_DestroyTexture(line.texture);
    for (auto& [size, font] : fonts) TTF_CloseFont(font);
    for (auto& [path, texture] : sprites)
        if (texture) SDL_DestroyTexture(texture);
    for (auto& [size, texture] : circles) SDL_DestroyTexture(texture);
    if (white) SDL_DestroyTexture(white);
    for (auto& [key, entry] : scaled)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    if (backdrop) SDL_DestroyTexture(backdrop);
    if (frameTexture) SDL_DestroyTexture(frameTexture);
}

bool SdlRenderer::Impl::EnsureFrameTexture(int logicalWidth, int logicalHeight) {
    if (window.logicalWidth() != logicalWidth || window.logicalHeight() != logicalHeight)
        window.SetLogicalSize(logicalWidth, logicalHeight);
    int width = logicalWidth, height = logicalHeight;
    float scale = 1;
    if (software) {
        // The letterboxed view's size in window pixels, as SDL fits the logical screen in.
        float sx = 1, sy = 1;
        SDL_RenderGetScale(sdl, &sx, &sy);
        scale = std::min(sx, sy);
        width = std::max(1, static_cast<int>(static_cast<float>(logicalWidth) * scale));
        height = std::max(1, static_cast<int>(static_cast<float>(logicalHeight) * scale));
    }
    frameWidth = logicalWidth;
    frameHeight = logicalHeight;
    if (frameTexture && pixelWidth == width && pixelHeight == height) return true;
    // A new size: everything scaled for the old one goes.
    for (auto& [key, entry] : scaled)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    scaled.clear();
    if (backdrop) SDL_DestroyTexture(backdrop);
    backdrop = nullptr;
    backdropCount = 0;
    if (frameTexture) SDL_DestroyTexture(frameTexture);
    frameTexture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    frameDrawn = false;
    if (!frameTexture) {
        Debug::LogError(std::string("SdlRenderer: could not create the frame texture: ") + SDL_GetError());
        pixelWidth = pixelHeight = 0;
        return false;
    }
    pixelWidth = width;
    pixelHeight = height;
    pixelScale = scale;
    return true;
}

bool SdlRenderer::Impl::Draw(const std::vector<GameObject*>& roots, Resources& files, int width, int height) {
    ++frameNumber;
    resources = &files;
    const std::vector<DebugLabelEntry> labels = DebugLabel::TakeFrameLabels();
    if (!EnsureFrameTexture(width, height)) return false;

    const Camera* camera = Camera::main();
    const Color background = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    clearColor = {ToByte(background.r), ToByte(background.g), ToByte(background.b), 255};
    items.clear();
    if (camera) DrawSprites(roots, *camera);
    DrawCanvases(roots);
    for (const DebugLabelEntry& label : labels)
        DrawLines(label.text, label.fontSize, {1, 1}, TextAlignment::Left, label.position.x, 0,
                  label.position.y, label.color, 0, {0, 0});
    FreeUnusedText();
    FreeUnusedScaled();

    // Leading items shared with the frame shown: what stood still.
    const size_t still = static_cast<size_t>(
        std::mismatch(items.begin(), items.end(), shownItems.begin(), shownItems.end()).first - items.begin());
    const bool sameClear = clearColor.r == shownClearColor.r && clearColor.g == shownClearColor.g &&
                           clearColor.b == shownClearColor.b;
    stillCounts[stillIndex++ % stillCounts.size()] = sameClear ? still : 0;
    // Nothing moved: the window still shows this very frame.
    if (frameDrawn && !redrawDue && sameClear && still == items.size() && still == shownItems.size())
        return false;

    RenderFrame();
    std::swap(items, shownItems);
    shownClearColor = clearColor;
    frameDrawn = true;
    redrawDue = false;
    ShowFrame();
    return true;
}

void SdlRenderer::Impl::RenderFrame() {
    SDL_SetRenderTarget(sdl, frameTexture);
    if (!software) {
        RenderItems(items, 1, false);
        return;
    }
    UpdateBackdrop();
    if (backdropCount == 0) {
        RenderItems(items, pixelScale, true);
        return;
    }
    SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl, backdrop, nullptr, nullptr);
    for (size_t i = backdropCount; i < items.size(); ++i) RenderItem(items[i], pixelScale, true);
}

void SdlRenderer::Impl::UpdateBackdrop() {
    const bool sameClear = backdropClear.r == clearColor.r && backdropClear.g == clearColor.g &&
                           backdropClear.b == clearColor.b;
    const bool valid = backdropCount > 0 && sameClear && items.size() >= backdropCount &&
                       std::equal(backdropItems.begin(), backdropItems.end(), items.begin());
    const size_t settled = *std::min_element(stillCounts.begin(), stillCounts.end());
    if (valid && settled <= backdropCount) return;
    backdropCount = 0;
    backdropItems.clear();
    // The last item always draws on the frame: a backdrop of everything would be drawn twice.
    const size_t count = std::min(settled, items.empty() ? 0 : items.size() - 1);
    if (count == 0) return;
    if (!backdrop) {
        backdrop = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixelWidth, pixelHeight);
        if (!backdrop) return;
    }
    backdropCount = count;
    backdropItems.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(count));
    backdropClear = clearColor;
    SDL_SetRenderTarget(sdl, backdrop);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, clearColor.r, clearColor.g, clearColor.b, 255);
    SDL_RenderClear(sdl);
    for (size_t i = 0; i < count; ++i) RenderItem(items[i], pixelScale, true);
    SDL_SetRenderTarget(sdl, frameTexture);
}

void SdlRenderer::Impl::RenderItems(const std::vector<DrawItem>& list, float scale, bool prescaled) {
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, clearColor.r, clearColor.g, clearColor.b, 255);
    SDL_RenderClear(sdl);
    for (const DrawItem& item : list) RenderItem(item, scale, prescaled);
}

void SdlRenderer::Impl::RenderItem(const DrawItem& item, float scale, bool prescaled) {
    SDL_Texture* texture = item.texture;
    SDL_FRect dst = item.dst;
    SDL_FPoint centre = item.centre;
    if (scale != 1) {
        dst = {dst.x * scale, dst.y * scale, dst.w * scale, dst.h * scale};
        centre = {centre.x * scale, centre.y * scale};
    }
    if (prescaled) {
        // Whole pixels, from a texture of exactly that size: the software renderer then blends
        // it without scaling it again every frame.
        const float right = std::round(dst.x + dst.w), bottom = std::round(dst.y + dst.h);
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
        dst.w = right - dst.x;
        dst.h = bottom - dst.y;
        if (dst.w < 1 || dst.h < 1) return;
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        if (tw != w || th != h) {
            if (SDL_Texture* fitted = ScaledTexture(texture, w, h)) texture = fitted;
        }
    }
    float degrees = item.clockwiseDegrees;
    SDL_RendererFlip flip = item.flip;
    if (prescaled && !item.hasCentre && (degrees != 0 || flip != SDL_FLIP_NONE)) {
        // The software renderer turns a texture pixel by pixel, into a new surface, on every
        // draw: a sprite at rest is turned once and then only blended.
        const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        if (SDL_Texture* turned = TurnedTexture(item.texture, texture, w, h, degrees, flip)) {
            int tw = 0, th = 0;
            SDL_QueryTexture(turned, nullptr, nullptr, &tw, &th);
            texture = turned;
            dst = {dst.x - static_cast<float>((tw - w) / 2), dst.y - static_cast<float>((th - h) / 2),
                   static_cast<float>(tw), static_cast<float>(th)};
            degrees = 0;
            flip = SDL_FLIP_NONE;
        }
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, item.mod.r, item.mod.g, item.mod.b);
    SDL_SetTextureAlphaMod(texture, item.mod.a);
    if (degrees == 0 && flip == SDL_FLIP_NONE && !item.hasCentre)
        SDL_RenderCopyF(sdl, texture, nullptr, &dst);
    else
        SDL_RenderCopyExF(sdl, texture, nullptr, &dst, degrees, item.hasCentre ? &centre : nullptr, flip);
}

SDL_Texture* SdlRenderer::Impl::TurnedTexture(SDL_Texture* source, SDL_Texture* fitted, int w, int h, float degrees,
                                              SDL_RendererFlip flip) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    const int turn = static_cast<int>(std::lround(wrapped / kTurnStep)) % static_cast<int>(360.0f / kTurnStep);
    const ScaledKey key{source, w, h, turn, static_cast<int>(flip), true};
    auto it = scaled.find(key);
    if (it == scaled.end()) {
        scaled.emplace(key, Scaled{nullptr, frameNumber});  // seen once: drawn as it is
        return nullptr;
    }
    Scaled& entry = it->second;
    const int lastSeen = entry.lastUsed;
    entry.lastUsed = frameNumber;
    if (entry.texture) return entry.texture;
    if (frameNumber - lastSeen > 1) return nullptr;  // not held from one frame to the next
    const float radians = static_cast<float>(turn) * kTurnStep * Mathf::Deg2Rad;
    const float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    // The turned box, a pixel to spare on each side, with the sprite's parity so that both
    // centres fall on the same pixel.
    int turnedW = static_cast<int>(std::ceil(static_cast<float>(w) * c + static_cast<float>(h) * s)) + 2;
    int turnedH = static_cast<int>(std::ceil(static_cast<float>(w) * s + static_cast<float>(h) * c)) + 2;
    turnedW += (turnedW - w) % 2;
    turnedH += (turnedH - h) % 2;
    SDL_Texture* texture =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, turnedW, turnedH);
    if (!texture) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, texture);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    SDL_SetTextureBlendMode(fitted, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(fitted, 255, 255, 255);
    SDL_SetTextureAlphaMod(fitted, 255);
    const SDL_FRect inside{static_cast<float>((turnedW - w) / 2), static_cast<float>((turnedH - h) / 2),
                           static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyExF(sdl, fitted, nullptr, &inside, static_cast<double>(turn) * kTurnStep, nullptr, flip);
    SDL_SetRenderTarget(sdl, target);
    entry.texture = texture;
    return texture;
}

SDL_Texture* SdlRenderer::Impl::ScaledTexture(SDL_Texture* source, int w, int h) {
    const ScaledKey key{source, w, h};
    if (auto it = scaled.find(key); it != scaled.end()) {
        it->second.lastUsed = frameNumber;
        return it->second.texture;
    }
    SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture) return nullptr;
    // The source's own pixels and alpha, filtered to the new size; tint and blending come when
    // it is drawn.
    SDL_Texture* target = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, texture);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_RenderCopy(sdl, source, nullptr, nullptr);
    SDL_SetRenderTarget(sdl, target);
    scaled.emplace(key, Scaled{texture, frameNumber});
    return texture;
}

void SdlRenderer::Impl::FreeUnusedScaled() {
    std::erase_if(scaled, [this](auto& entry) {
        if (frameNumber - entry.second.lastUsed < kScaledKeepFrames) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

void SdlRenderer::Impl::ForgetTexture(SDL_Texture* texture) {
    std::erase_if(scaled, [texture](auto& entry) {
        if (entry.first.source != texture) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

void SdlRenderer::Impl::ShowFrame() {
    if (!frameDrawn) return;
    // Show the frame on the window: the logical size letterboxes it, the bars stay black.
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_SetTextureBlendMode(frameTexture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl, frameTexture, nullptr, nullptr);
}

// ---- world sprites ----

namespace {
struct SpriteOrder {
    const SpriteRenderer* sprite;
    size_t hierarchyIndex;
};

/// Enabled sprite renderers on active objects outside every canvas, in hierarchy order.
void CollectSprites(const GameObject& object, std::vector<SpriteOrder>& out) {
    if (!object.activeSelf() || object.GetComponent<Canvas>()) return;
    for (const SpriteRenderer* sprite : object.GetComponents<SpriteRenderer>())
        if (sprite->enabled()) out.push_back({sprite, out.size()});
    for (const GameObject* child : object.transform().children()) CollectSprites(*child, out);
}
}  // namespace

void SdlRenderer::Impl::DrawSprites(const std::vector<GameObject*>& roots, const Camera& camera) {
    std::vector<SpriteOrder> order;
    for (const GameObject* root : roots) CollectSprites(*root, order);
    std::stable_sort(order.begin(), order.end(), [](const SpriteOrder& a, const SpriteOrder& b) {
        return a.sprite->sortingOrder < b.sprite->sortingOrder;
    });
    for (const SpriteOrder& entry : order) DrawSprite(*entry.sprite, camera);
}

void SdlRenderer::Impl::DrawSprite(const SpriteRenderer& sprite, const Camera& camera) {
    if (sprite.color.a <= 0) return;
    const Transform& transform = sprite.transform();
    const Vector3 screen = camera.WorldToScreenPoint(transform.position());
    if (!camera.orthographic && screen.z <= 0) return;  // behind the camera
    const float perPixel = camera.WorldUnitsPerPixel(screen.z);
    if (perPixel <= 0) return;
    const Vector3 scale = transform.lossyScale();
    const float worldW = sprite.size.x * scale.x, worldH = sprite.size.y * scale.y;
    const float w = std::fabs(worldW) / perPixel, h = std::fabs(worldH) / perPixel;
    // The camera's screen space has its origin at the bottom left; SDL's at the top left.
    const SDL_FRect dst{screen.x - w * 0.5f, static_cast<float>(frameHeight) - screen.y - h * 0.5f, w, h};
    // A sprite wholly off the frame (whatever its rotation) costs the driver a draw and shows nothing.
    const float reach = 0.5f * std::hypot(w, h);
    const float cx = dst.x + w * 0.5f, cy = dst.y + h * 0.5f;
    if (cx + reach < 0 || cy + reach < 0 || cx - reach > static_cast<float>(frameWidth) ||
        cy - reach > static_cast<float>(frameHeight))
        return;
    const int flip = (worldW < 0 ? SDL_FLIP_HORIZONTAL : 0) | (worldH < 0 ? SDL_FLIP_VERTICAL : 0);
    // World rotation is counter-clockwise with y up; SDL turns clockwise with y down.
    DrawTexture(SpriteTexture(sprite.sprite, std::max(w, h)), dst, sprite.color, -transform.rotation(),
                nullptr, static_cast<SDL_RendererFlip>(flip));
}

// ---- canvases ----

namespace {
struct CanvasOrder {
    const Canvas* canvas;
    size_t hierarchyIndex;
};

/// The outermost enabled canvases on active objects, in hierarchy order.
void CollectCanvases(const GameObject& object, std::vector<CanvasOrder>& out) {
    if (!object.activeSelf()) return;
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        if (canvas->enabled()) out.push_back({canvas, out.size()});
        return;
    }
    for (const GameObject* child : object.transform().children()) CollectCanvases(*child, out);
}
}  // namespace

void SdlRenderer::Impl::DrawCanvases(const std::vector<GameObject*>& roots) {
    std::vector<CanvasOrder> order;
    for (const GameObject* root : roots) CollectCanvases(*root, order);
    std::stable_sort(order.begin(), order.end(), [](const CanvasOrder& a, const CanvasOrder& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    for (const CanvasOrder& entry : order) DrawUiTree(entry.canvas->gameObject());
}

void SdlRenderer::Impl::DrawUiTree(const GameObject& object) {
    if (!object.activeSelf()) return;
    for (const auto& component : object.components()) {
        if (!component->IsAlive() || !component->enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get()))
            DrawImage(*image);
        else if (const auto* text = dynamic_cast<const Text*>(component.get()))
            DrawText(*text);
    }
    // Later siblings draw over earlier ones.
    for (const GameObject* child : object.transform().children()) DrawUiTree(*child);
}

void SdlRenderer::Impl::DrawImage(const Image& image) {
    if (image.color.a <= 0) return;
    const Rect r = image.ScreenRect();
    DrawTexture(SpriteTexture(image.sprite, std::max(r.w, r.h)), {r.x, r.y, r.w, r.h}, image.color,
                -image.transform().rotation());
}

void SdlRenderer::Impl::DrawText(const Text& text) {
    if (text.text.empty() || text.color.a <= 0) return;
    // Glyphs are rendered at the canvas's pixel size and the object's scale stretches the result,
    // so a scale animation reuses the same rendered lines.
    const int pixelSize =
        static_cast<int>(std::lround(static_cast<float>(text.fontSize) * CanvasSpace::Scale()));
    if (pixelSize < 1 || !Font(pixelSize)) return;
    const Vector3 s = text.transform().lossyScale();
    const Vector2 scale{std::fabs(s.x), std::fabs(s.y)};
    const Rect r = text.ScreenRect();
    // Lines are LineSkip apart; the last one is one font height tall.
    const size_t lineCount = SplitLines(text.text).size();
    const float blockHeight = (static_cast<float>(lineCount - 1) * static_cast<float>(LineSkip(pixelSize)) +
                               static_cast<float>(TTF_FontHeight(Font(pixelSize)))) *
                              scale.y;
    const float top = r.y + (r.h - blockHeight) * 0.5f;
    const SDL_FPoint pivot{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    DrawLines(text.text, pixelSize, scale, text.alignment, r.x, r.w, top, text.color,
              -text.transform().rotation(), pivot);
}

void SdlRenderer::Impl::DrawLines(std::string_view text, int pixelSize, Vector2 scale,
                                  TextAlignment alignment, float left, float width, float top, Color color,
                                  float clockwiseDegrees, SDL_FPoint pivot) {
    if (text.empty() || color.a <= 0 || pixelSize < 1 || !Font(pixelSize)) return;
    const float lineStep = static_cast<float>(LineSkip(pixelSize)) * scale.y;
    float y = top;
    for (std::string_view lineText : SplitLines(text)) {
        if (const TextLine* line = lineText.empty() ? nullptr : RenderLine(lineText, pixelSize)) {
            const float w = static_cast<float>(line->w) * scale.x, h = static_cast<float>(line->h) * scale.y;
            float x = left;
            if (alignment == TextAlignment::Center) x = left + (width - w) * 0.5f;
            if (alignment == TextAlignment::Right) x = left + width - w;
            const SDL_FPoint centre{pivot.x - x, pivot.y - y};  // rotate about the element's centre
            DrawTexture(line->texture, {x, y, w, h}, color, clockwiseDegrees, &centre);
        }
        y += lineStep;
    }
}

// ---- textures ----

void SdlRenderer::Impl::DrawTexture(SDL_Texture* texture, const SDL_FRect& dst, Color color,
                                    float clockwiseDegrees, const SDL_FPoint* centre, SDL_RendererFlip flip) {
    if (!texture || dst.w <= 0 || dst.h <= 0) return;
    items.push_back({texture, dst, {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)},
                     clockwiseDegrees, centre != nullptr, centre ? *centre : SDL_FPoint{0, 0}, flip});
}

SDL_Texture* SdlRenderer::Impl::WhiteTexture() {
    if (white) return white;
    // One pixel stretched to any size: a plain rectangle that rotates and tints like a sprite.
    white = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!white) {
        Debug::LogError(std::string("SdlRenderer: could not create a texture: ") + SDL_GetError());
        return nullptr;
    }
    const Uint32 pixel = 0xFFFFFFFFu;
    SDL_UpdateTexture(white, nullptr, &pixel, sizeof pixel);
    return white;
}

SDL_Texture* SdlRenderer::Impl::CircleTexture(float drawnSize) {
    int size = kCircleMinSize;
    while (size < kCircleMaxSize && static_cast<float>(size) < drawnSize) size *= 2;
    if (auto it = circles.find(size); it != circles.end()) return it->second;
    SDL_Surface* surface = MakeCircleSurface(size);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(sdl, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!texture) {
        Debug::LogError(std::string("SdlRenderer: could not create the circle texture: ") + SDL_GetError());
        return WhiteTexture();
    }
    circles[size] = texture;
    return texture;
}

SDL_Texture* SdlRenderer::Impl::SpriteTexture(const std::string& sprite, float drawnSize) {
    if (sprite.empty()) return WhiteTexture();
    if (sprite == kCircleSprite) return CircleTexture(drawnSize);
    auto it = sprites.find(sprite);
    if (it == sprites.end()) {
        SDL_Texture* texture = nullptr;
        const std::optional<std::string> file =
            resources ? resources->FindFile(sprite, {".png"}) : std::nullopt;
        if (!file) {
            Debug::LogError("SdlRenderer: sprite '" + sprite + "' has no image under " +
                            (resources ? resources->assetsDir() : std::string("assets")) +
                            "; drawn as a plain rectangle");
        } else if (!(texture = IMG_LoadTexture(sdl, file->c_str()))) {
            Debug::LogError("SdlRenderer: could not load sprite image " + *file + ": " + IMG_GetError() +
                            "; drawn as a plain rectangle");
        }
        it = sprites.emplace(sprite, texture).first;
    }
    return it->second ? it->second : WhiteTexture();
}

// ---- text ----

TTF_Font* SdlRenderer::Impl::Font(int pixelSize) {
    if (!fontFile) return nullptr;
    if (auto it = fonts.find(pixelSize); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(fontFile->path.c_str(), pixelSize, fontFile->faceIndex);
    if (!font) {
        Debug::LogError("SdlRenderer: could not open font " + fontFile->path + ": " + TTF_GetError() +
                        "; texts are not drawn");
        fontFile.reset();
        return nullptr;
    }
    fonts[pixelSize] = font;
    return font;
}

int SdlRenderer::Impl::LineSkip(int pixelSize) {
    TTF_Font* font = Font(pixelSize);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

const SdlRenderer::Impl::TextLine* SdlRenderer::Impl::RenderLine(std::string_view lineText, int pixelSize) {
    TextKey key{std::string(lineText), pixelSize};
    if (auto it = textLines.find(key); it != textLines.end()) {
        it->second.lastUsed = frameNumber;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;  // nothing to draw (a line of spaces) or a bad string
    TextLine line{SDL_CreateTextureFromSurface(sdl, surface), surface->w, surface->h, frameNumber};
    SDL_FreeSurface(surface);
    if (!line.texture) return nullptr;
    return &textLines.emplace(std::move(key), line).first->second;
}

void SdlRenderer::Impl::FreeUnusedText() {
    std::erase_if(textLines, [this](auto& entry) {
        if (frameNumber - entry.second.lastUsed < kTextKeepFrames) return false;
        ForgetTexture(entry.second.texture);
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

// ---- screenshot ----

bool SdlRenderer::Impl::Save(const std::string& pngPath, std::string& error) {
    if (!frameDrawn) {
        error = "no frame drawn yet";
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, frameWidth, frameHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    // A frame drawn at the window's pixel size is drawn once more at the logical size, as a GL
    // renderer draws every frame, so that a screenshot is the same picture on either.
    SDL_Texture* logical = frameTexture;
    if (pixelWidth != frameWidth || pixelHeight != frameHeight) {
        logical = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, frameWidth, frameHeight);
        if (!logical) {
            error = std::string("could not draw the frame: ") + SDL_GetError();
            SDL_FreeSurface(surface);
            return false;
        }
        SDL_SetRenderTarget(sdl, logical);
        const SDL_Color drawnClear = clearColor;
        clearColor = shownClearColor;
        RenderItems(shownItems, 1, false);
        clearColor = drawnClear;
    }
    SDL_SetRenderTarget(sdl, logical);
    const bool read =
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    SDL_SetRenderTarget(sdl, previous);
    if (logical != frameTexture) SDL_DestroyTexture(logical);
    bool saved = false;
    if (!read) {
        error = std::string("could not read the frame: ") + SDL_GetError();
    } else if (SDL_RWops* file = SDL_RWFromFile(pngPath.c_str(), "wb"); file == nullptr) {
        error = SDL_GetError();
    } else {
        // The file is only known to be written once it is closed: a full disk shows up there.
        const bool encoded = IMG_SavePNG_RW(surface, file, 0) == 0;
        if (!encoded) error = IMG_GetError();
        const bool closed = SDL_RWclose(file) == 0;
        if (encoded && !closed) error = SDL_GetError();
        saved = encoded && closed;
    }
    SDL_FreeSurface(surface);
    return saved;
}

// ---- public face ----

SdlRenderer::SdlRenderer(SdlWindow& window, FontFinder findFont) : impl_(std::make_unique<Impl>(window)) {
    if (!TTF_WasInit())
        Debug::LogError("SdlRenderer: SDL_ttf is not running; texts are not drawn");
    else
        impl_->fontFile = findFont();
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::ShowLastFrame() { impl_->ShowFrame(); }

bool SdlRenderer::DrawFrame(const std::vector<GameObject*>& roots, Resources& resources, int width, int height) {
    return impl_->Draw(roots, resources, width, height);
}
void SdlRenderer::RedrawNextFrame() { impl_->redrawDue = true; }
size_t SdlRenderer::turnedSpriteCount() const {
    return static_cast<size_t>(std::count_if(impl_->scaled.begin(), impl_->scaled.end(), [](const auto& entry) {
        return entry.first.turned && entry.second.texture;
    }));
}
bool SdlRenderer::SaveScreenshot(const std::string& pngPath, std::string& error) {
    return impl_->Save(pngPath, error);
}
bool SdlRenderer::hasFont() const {
    return impl_->fontFile.has_value();
}
size_t SdlRenderer::cachedTextCount() const {
    return impl_->textLines.size();
}
