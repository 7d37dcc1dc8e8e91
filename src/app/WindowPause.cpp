/*
 * Turns the window's events, taken in order, into pause and resume. Apply calls Pause and Resume,
 * which switch the flag, the overlay, the audio and the listener together. Both return at once
 * when the state already holds, so the listener hears real changes only. The overlay is built on
 * the first pause and afterwards shown or hidden.
 */
#include "app/WindowPause.h"

#include "platform/audio/AudioDriver.h"
#include "platform/core/Debug.h"
#include "platform/drivers/sdl/SdlWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr int kOverlayOrder = 1000;  // above the game's canvas

void AddText(GameObject* parent, const char* name, const char* line, int fontSize, float y, Color color) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetLocalPosition({0, y, 0});
    Text* text = object->AddComponent<Text>();
    text->text = line;
    text->fontSize = fontSize;
    // The box is half as high again as the font: size 60 gives 90, size 30 gives 45.
    text->size = {700, static_cast<float>(fontSize) * 1.5f};
    text->color = color;
}
}  // namespace

void WindowPause::Apply(const WindowSignals& signals) {
    using Event = WindowSignals::Event;
    for (const Event event : signals.events) {
        switch (event) {
            case Event::FocusLost:
                Pause();
                // Pause returns early when already paused, so the press is forgotten here too;
                // otherwise its release after the focus loss would resume.
                pressedWhilePaused_ = false;
                break;
            case Event::Escape:
                if (paused_)
                    Resume();
                else
                    Pause();
                break;
            case Event::PointerPressed:
                // A press in the running game stores false, so letting go of it after a pause
                // resumes nothing.
                pressedWhilePaused_ = paused_;
                break;
            case Event::PointerReleased:
                if (pressedWhilePaused_) Resume();
                break;
        }
    }
}

void WindowPause::Pause() {
    if (paused_) return;
    paused_ = true;
    pressedWhilePaused_ = false;
    // Tests the handle on each pause, so an overlay that is gone is built again.
    GameObject* overlay = overlay_ ? overlay_.Get() : MakeOverlay();
    overlay->SetActive(true);
    Audio::SetPaused(true);
    Debug::Log("Window: paused");
    // Told last, when the flag, the overlay and the audio already show the new state.
    if (listener_) listener_(true);
}

void WindowPause::Resume() {
    if (!paused_) return;
    paused_ = false;
    pressedWhilePaused_ = false;
    if (GameObject* overlay = overlay_.Get()) overlay->SetActive(false);
    Audio::SetPaused(false);
    Debug::Log("Window: resumed");
    if (listener_) listener_(false);
}

GameObject* WindowPause::MakeOverlay() {
    GameObject* root = GameObject::Create("PauseOverlay");
    root->AddComponent<Canvas>()->sortingOrder = kOverlayOrder;
    DontDestroyOnLoad(root);

    GameObject* dim = GameObject::Create("Dim", root);
    Image* shade = dim->AddComponent<Image>();
    shade->color = {0.01f, 0.04f, 0.07f, 0.62f};
    shade->size = {750, 3000};  // covers taller screens too

    GameObject* icon = GameObject::Create("PauseIcon", root);
    icon->transform().SetLocalPosition({0, 80, 0});
    Image* sign = icon->AddComponent<Image>();
    sign->sprite = "Sprites/UI/pause";
    sign->size = {150, 150};
    sign->raycastTarget = false;

    AddText(root, "PausedTxt", "已暂停", 60, -50, {1, 1, 1, 1});
    AddText(root, "HintTxt", "点击或按 Esc 继续", 30, -120, {0.62f, 0.85f, 0.95f, 1});
    overlay_ = root;
    return root;
}
