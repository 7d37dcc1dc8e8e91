// The simulated ad network of the desktop build: it answers like a real network, on game time.
// A load answers after loadSeconds with an ad (or with an error: a network error when the device
// had no network as the request was made, no fill for each of the first failLoads requests), and a
// video ad reports cached cacheSeconds later; a show opens the overlay (SimulatedAdOverlay), whose
// video completes after videoSeconds and which closes when its close button is clicked. A cached
// video is on the device, so it plays offline too. Every call-back is posted to the main loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/drivers/simads/ManualAdNetwork.h"

struct SimulatedAdSettings {
    double loadSeconds = 1.0;   ///< from a load request to its answer
    int failLoads = 0;          ///< the first this many requests are answered with an error
    double cacheSeconds = 0.5;  ///< from a video ad's arrival to its "cached" call-back
    double videoSeconds = 5.0;  ///< length of the video
    bool complete = true;       ///< false: the simulated viewer closes each video halfway
    bool autoClose = false;     ///< close the overlay right after the video's end
    /// Tag of the overlay's buttons (the game tells its UI presses from board presses by tag).
    std::string uiTag;
};

class SimulatedAdNetwork : public ManualAdNetwork {
public:
    /// The error answer of a failed load.
    static constexpr int kNoFillCode = 20001;
    static constexpr const char* kNoFillMessage = "simulated network: no ad filled";
    /// The error answer of a load requested while the device had no network.
    static constexpr int kNetworkErrorCode = -2;
    static constexpr const char* kNetworkErrorMessage = "simulated network: no network connection";

    SimulatedAdNetwork(MainThreadQueue& mainThread, SimulatedAdSettings settings);
    /// Cancels pending answers and takes its objects (clock, open overlays) out of the scene.
    ~SimulatedAdNetwork() override;

    const SimulatedAdSettings& settings() const { return settings_; }

protected:
    void OnRequested(int request) override;
    void OnShown(int show) override;

private:
    /// Runs fn after seconds of game time, unless the network is gone by then.
    void After(double seconds, std::function<void()> fn);

    SimulatedAdSettings settings_;
    /// A component on a hidden root object "SimulatedAdNetwork" that owns the timed answers.
    Ref<Component> clock_;
    std::vector<Ref<GameObject>> overlays_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
