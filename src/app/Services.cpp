#include "app/Services.h"

#include "app/BuildDrivers.h"
#include "gameplay/GameCatalogues.h"
#include "platform/Engine.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioDriver.h"
#include "platform/audio/MuteableAudioDriver.h"
#include "platform/core/RunEvents.h"
#include "platform/device/Device.h"
#include "platform/drivers/headless/HeadlessAudioDriver.h"
#include "platform/drivers/headless/HeadlessDevice.h"
#include "platform/drivers/sdl/SdlAudioDriver.h"
#include "platform/drivers/simads/SimulatedAdNetwork.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SqliteKeyValueStore.h"

namespace {

std::unique_ptr<KeyValueStore> OpenPrefs(const LaunchOptions& options) {
    if (!options.prefsPath.empty()) return SqliteKeyValueStore::Open(options.prefsPath);
    // Headless and autoplay runs without --prefs keep their save data in memory, so that a bot or
    // a test never touches the player's best score.
    if (options.headless || options.autoplay) return std::make_unique<MemoryKeyValueStore>();
    return OpenPlayerStore();
}

std::unique_ptr<DeviceServices> MakeDevice(const LaunchOptions& options) {
    DeviceSettings device;
    device.platform = options.settings.platform;
    device.appVersionOverride = options.settings.appVersion;
    device.networkOverride = options.settings.network == "auto" ? "" : options.settings.network;
    device.runningPlatform = options.settings.RunningDevice();
    if (!options.headless) return MakeWindowDevice(device);
    auto headless = std::make_unique<HeadlessDevice>(device);
    headless->SetUrlListener([](const std::string& url) { RunEvents::Record("url", {{"url", url}}); });
    return headless;
}

std::unique_ptr<AudioDriver> MakeAudioOutput(const LaunchOptions& options) {
    std::unique_ptr<AudioDriver> audio;
    if (!options.headless) audio = SdlAudioDriver::Open();
    // Without an audio device the window plays on silently, keeping every voice in game time.
    if (!audio) audio = std::make_unique<HeadlessAudioDriver>();
    return audio;
}

std::unique_ptr<AdNetwork> MakeAdNetwork(Engine& engine, const LaunchOptions& options) {
    const SimAdsSettings& simads = options.settings.simads;
    SimulatedAdSettings ads;
    ads.loadSeconds = simads.loadSeconds;
    ads.failLoads = simads.failLoads;
    ads.cacheSeconds = simads.cacheSeconds;
    ads.videoSeconds = simads.videoSeconds;
    ads.complete = simads.complete;
    // A bot does not look for the close button.
    ads.autoClose = simads.autoClose || options.autoplay;
    // A press on the ad is a press on the game's UI, so it never drags or drops the waiting ball.
    ads.uiTag = ObjTagManager::clickUI;
    return std::make_unique<SimulatedAdNetwork>(engine.mainThread(), ads);
}

}  // namespace

Services::Services(Engine& engine, const LaunchOptions& options)
    : prefs_(OpenPrefs(options)),
      http_(MakeHttpClient(engine.mainThread(), options)),
      device_(MakeDevice(options)),
      audio_(MakeAudioOutput(options)),
      mute_(std::make_unique<MuteableAudioDriver>(*audio_)),
      ads_(MakeAdNetwork(engine, options)) {
    // The mute choice is the window's (its M key); headless runs always hear their sounds.
    if (!options.headless) mute_->SetMuted(PlayerPrefs::GetInt(kMutedKey, 0) != 0);
}

Services::~Services() = default;

void Services::SetNetworkOverride(const std::string& state) { device_->SetNetworkOverride(state); }

void Services::ToggleMute() {
    mute_->SetMuted(!mute_->muted());
    PlayerPrefs::SetInt(kMutedKey, mute_->muted() ? 1 : 0);
}

bool Services::muted() const { return mute_->muted(); }
