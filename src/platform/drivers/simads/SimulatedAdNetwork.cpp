#include "platform/drivers/simads/SimulatedAdNetwork.h"

#include "platform/device/Device.h"
#include "platform/drivers/simads/SimulatedAdOverlay.h"

namespace {
/// Holds the network's delayed answers, so that they run on game time and stop with the game.
class SimulatedAdClock : public Component {};

/// Whether the device the game runs on has no network; with no device installed (the network on
/// its own, in tests) there is nothing to ask and the network is taken as reachable.
bool DeviceOffline() {
    return Service<DeviceServices>::Installed() &&
           Device::Reachability() == NetworkReachability::NotReachable;
}
}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(MainThreadQueue& mainThread, SimulatedAdSettings settings)
    : ManualAdNetwork(mainThread), settings_(std::move(settings)) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    alive_.reset();
    if (Component* clock = clock_.Get()) {
        clock->CancelInvoke();
        Destroy(&clock->gameObject());
    }
    for (const Ref<GameObject>& overlay : overlays_)
        if (GameObject* object = overlay.Get()) Destroy(object);
}

void SimulatedAdNetwork::After(double seconds, std::function<void()> fn) {
    Component* clock = clock_.Get();
    if (!clock) {
        GameObject* host = GameObject::Create("SimulatedAdNetwork");
        DontDestroyOnLoad(host);
        clock = host->AddComponent<SimulatedAdClock>();
        clock_ = clock;
    }
    clock->Invoke(
        [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)] {
            if (!alive.expired()) fn();
        },
        static_cast<float>(seconds));
}

void SimulatedAdNetwork::OnRequested(int request) {
    // A request made offline never reaches the network; like a real SDK's it still takes the
    // load time to fail.
    const bool offline = DeviceOffline();
    After(settings_.loadSeconds, [this, request, offline] {
        if (offline) {
            AnswerError(request, kNetworkErrorCode, kNetworkErrorMessage);
            return;
        }
        if (request < settings_.failLoads) {
            AnswerError(request, kNoFillCode, kNoFillMessage);
            return;
        }
        AnswerAd(request);
        const AdFormat format = requests()[static_cast<size_t>(request)].format;
        if (format == AdFormat::RewardVideo || format == AdFormat::FullScreenVideo)
            After(settings_.cacheSeconds, [this, request] { AnswerCached(request); });
    });
}

void SimulatedAdNetwork::OnShown(int show) {
    const std::weak_ptr<bool> alive = alive_;
    SimulatedAdOverlay::Options options;
    options.slotId = shows()[static_cast<size_t>(show)].ad->slot().codeId;
    options.videoSeconds = static_cast<float>(settings_.videoSeconds);
    options.playToEnd = settings_.complete;
    options.autoClose = settings_.autoClose;
    options.uiTag = settings_.uiTag;
    options.onComplete = [this, alive, show] {
        if (!alive.expired()) Complete(show);
    };
    options.onClose = [this, alive, show] {
        if (!alive.expired()) Close(show);
    };
    options.onBarClick = [this, alive, show] {
        if (!alive.expired()) ClickBar(show);
    };
    overlays_.emplace_back(&SimulatedAdOverlay::Open(std::move(options))->gameObject());
    std::erase_if(overlays_, [](const Ref<GameObject>& overlay) { return !overlay; });
}
