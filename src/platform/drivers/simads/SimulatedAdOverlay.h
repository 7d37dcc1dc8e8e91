// What the simulated network shows for a video ad: a full-screen overlay "SimulatedAd", the last
// child of "Dialog" so that it lies above every panel and dumps list it, with a moving "video", a
// progress bar, a countdown to the reward and a close button "SimulatedAd/closeBtn". It runs on
// game time (it stands still when the game does) and reports the video's end and the close.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class SimulatedAdOverlay : public Component {
public:
    struct Options {
        std::string slotId;  ///< shown under the title
        float videoSeconds = 5;
        /// False: the simulated viewer closes the ad halfway through the video.
        bool playToEnd = true;
        /// Close by itself right after the video's end.
        bool autoClose = false;
        /// Tag of the overlay's buttons, so that the game counts a press on them as a UI press.
        std::string uiTag;
        std::function<void()> onComplete;  ///< the video reached its end
        std::function<void()> onClose;     ///< the overlay went away (closed or destroyed), once
        std::function<void()> onBarClick;  ///< the viewer tapped the video
    };

    /// Builds the overlay under "Dialog" (or, with no "Dialog", on a canvas of its own) and starts
    /// the video.
    static SimulatedAdOverlay* Open(Options options);

    void Update() override;
    void OnDestroy() override;

    /// What the close button does: reports the close and removes the overlay.
    void CloseAd();

    bool completed() const { return completed_; }

private:
    void Build();
    void CompleteVideo();
    void ShowProgress();

    Options options_;
    double openedAt_ = 0;
    bool completed_ = false;
    bool closed_ = false;
    Ref<Text> countdown_;
    Ref<Text> caption_;
    Ref<Image> progress_;
    Ref<GameObject> picture_;
};
