/*
 * Plays a pretend video ad over the game, with a backdrop, a moving picture, a progress bar, a
 * countdown and a close button. Open builds the objects, then sets one timer that either completes
 * the video or closes the ad halfway. Update redraws the progress from the game time passed since
 * opening. Completion, taps and closing go out through the Options call-backs, with completed_ and
 * closed_ keeping completion and closing to one report each.
 */
#include "platform/drivers/simads/SimulatedAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace {
// Layout in canvas units (750 x 1334 design, origin at the centre, y up).
constexpr float kVideoY = 120;
constexpr Vector2 kVideoSize{660, 372};
constexpr float kBarY = -100;
constexpr float kBarWidth = 660;
// The picture swings this far to either side of the video's centre. Half its width of 96 brings
// its edge to 298, inside the video's half-width of 330.
constexpr float kDotTravel = 250;
constexpr float kDotSeconds = 1.2f;
/// Draws over any canvas of the game when there is no "Dialog" to join.
constexpr int kOwnCanvasOrder = 1000;

GameObject* Element(const std::string& name, GameObject* parent, Vector2 at) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetLocalPosition({at.x, at.y, 0});
    return object;
}

Image* Box(GameObject* object, Vector2 size, Color color, bool catchesPresses = false) {
    Image* image = object->AddComponent<Image>();
    image->size = size;
    image->color = color;
    image->raycastTarget = catchesPresses;
    return image;
}

Text* Label(GameObject* object, const std::string& text, int fontSize, Color color,
            Vector2 size = {660, 60}) {
    Text* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->size = size;
    return label;
}

// Rounds up, so 4.2 seconds left shows 5 and 0 appears only at the end. The 1e-6 keeps a tiny
// excess such as 3.0000001 from showing 4, and an overrun shows 0.
std::string CountdownText(double remaining) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0, remaining) - 1e-6))) + " 秒后获得奖励";
}
}  // namespace

SimulatedAdOverlay* SimulatedAdOverlay::Open(Options options) {
    GameObject* dialog = GameObject::Find("Dialog");
    GameObject* root = GameObject::Create("SimulatedAd", dialog);
    if (!dialog) root->AddComponent<Canvas>()->sortingOrder = kOwnCanvasOrder;
    SimulatedAdOverlay* overlay = root->AddComponent<SimulatedAdOverlay>();
    // The options must be in place before Build, which reads the slot, the video length and the
    // tag.
    overlay->options_ = std::move(options);
    overlay->openedAt_ = Time::time();
    overlay->Build();
    // With videoSeconds at 5 the video completes after 5 seconds, or the ad closes after 2.5
    // without completing.
    if (overlay->options_.playToEnd)
        overlay->Invoke([overlay] { overlay->CompleteVideo(); }, overlay->options_.videoSeconds);
    else
        overlay->Invoke([overlay] { overlay->CloseAd(); }, overlay->options_.videoSeconds * 0.5f);
    return overlay;
}

void SimulatedAdOverlay::Build() {
    GameObject& root = gameObject();
    // The backdrop covers any screen shape and takes every press, as the ad's own window would.
    Box(&root, {4 * CanvasSpace::kDesignWidth, 4 * CanvasSpace::kDesignHeight}, {0.02f, 0.02f, 0.05f, 0.96f},
        true);
    root.AddComponent<Button>();
    if (!options_.uiTag.empty()) root.SetTag(options_.uiTag);

    Label(Element("title", &root, {0, 520}), "模拟广告", 44, {1, 1, 1, 1});
    Label(Element("slot", &root, {0, 462}), "广告位 " + options_.slotId, 26, {0.7f, 0.74f, 0.8f, 1});

    GameObject* video = Element("video", &root, {0, kVideoY});
    Box(video, kVideoSize, {0.12f, 0.2f, 0.32f, 1}, true);
    video->AddComponent<Button>()->AddListener([this] {
        if (options_.onBarClick) options_.onBarClick();
    });
    if (!options_.uiTag.empty()) video->SetTag(options_.uiTag);
    GameObject* picture = Element("picture", video, {-kDotTravel, 0});
    Box(picture, {96, 96}, {0.98f, 0.74f, 0.2f, 1});
    Tween::LocalMoveX(picture, kDotTravel, kDotSeconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    picture_ = picture;
    caption_ = Label(Element("caption", video, {0, -150}), "视频播放中", 24, {1, 1, 1, 0.8f});

    GameObject* track = Element("progressBar", &root, {0, kBarY});
    Box(track, {kBarWidth, 14}, {1, 1, 1, 0.18f});
    progress_ = Box(Element("progress", track, {-kBarWidth * 0.5f, 0}), {0, 14}, {0.98f, 0.74f, 0.2f, 1});
    countdown_ =
        Label(Element("countdown", &root, {0, -190}), CountdownText(options_.videoSeconds), 36, {1, 1, 1, 1});

    GameObject* close = Element("closeBtn", &root, {270, 600});
    Box(close, {150, 64}, {1, 1, 1, 0.22f}, true);
    // Works from the moment the ad opens; closing before the video's end means onComplete is not
    // called.
    close->AddComponent<Button>()->AddListener([this] { CloseAd(); });
    if (!options_.uiTag.empty()) close->SetTag(options_.uiTag);
    Label(Element("label", close, {0, 0}), "关闭", 30, {1, 1, 1, 1}, {150, 64});
}

void SimulatedAdOverlay::Update() {
    ShowProgress();
}

void SimulatedAdOverlay::ShowProgress() {
    const double elapsed = Time::time() - openedAt_;
    // The floor keeps a video of zero length from dividing by zero.
    const float seconds = std::max(options_.videoSeconds, 1e-6f);
    const float done = completed_ ? 1.0f : std::clamp(static_cast<float>(elapsed) / seconds, 0.0f, 1.0f);
    if (Image* fill = progress_.Get()) {
        fill->size.x = kBarWidth * done;
        // The box is placed by its centre, so it shifts as it grows to hold its left edge still:
        // half done it is 330 wide at x -165, reaching from -330 to 0.
        fill->transform().SetLocalPosition({-kBarWidth * 0.5f + fill->size.x * 0.5f, 0, 0});
    }
    // The countdown stops once the video is completed, or the next Update would overwrite the
    // closing text.
    if (Text* label = countdown_.Get(); label && !completed_)
        label->text = CountdownText(options_.videoSeconds - elapsed);
}

void SimulatedAdOverlay::CompleteVideo() {
    if (completed_ || closed_) return;
    completed_ = true;
    ShowProgress();
    if (Text* label = countdown_.Get()) label->text = "奖励已发放，可以关闭";
    if (Text* caption = caption_.Get()) caption->text = "播放完毕";
    if (GameObject* picture = picture_.Get()) Tween::KillTweensOf(picture);
    // Reported before any automatic close, because the network ignores a completion that arrives
    // after the show is closed.
    if (options_.onComplete) options_.onComplete();
    if (options_.autoClose) CloseAd();
}

void SimulatedAdOverlay::CloseAd() {
    if (closed_) return;
    // Set before the call-back and Destroy, so that OnDestroy finds the ad closed and does not
    // report it a second time.
    closed_ = true;
    if (options_.onClose) options_.onClose();
    Destroy(&gameObject());
}

void SimulatedAdOverlay::OnDestroy() {
    // Taken away with its parent (a scene load): the ad is over all the same.
    if (closed_) return;
    closed_ = true;
    if (options_.onClose) options_.onClose();
}
