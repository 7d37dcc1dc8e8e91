#include "app/Services.h"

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
#ifdef __EMSCRIPTEN__
#include "platform/drivers/web/FetchHttpClient.h"
#include "platform/drivers/web/LocalStorage.h"
#include "platform/drivers/web/NodeHttpClient.h"
#include "platform/drivers/web/WebDevice.h"
#else
#include "platform/drivers/sdl/DesktopDevice.h"
#include "platform/net/CurlHttpClient.h"
#endif

namespace {
/// The save data of a window run without --prefs: the player's own store.
std::unique_ptr<KeyValueStore> PlayerStore() {
#ifdef __EMSCRIPTEN__
    if (std::unique_ptr<LocalStorage> storage = LocalStorage::Open())
        return std::make_unique<TextKeyValueStore>(std::move(storage));
    return std::make_unique<MemoryKeyValueStore>();
#else
    return SqliteKeyValueStore::Open(DefaultPrefsPath());
#endif
}
}  // namespace

Services::Services(Engine& engine, const LaunchOptions& options) {
    // Headless and autoplay runs without --prefs keep their save data in memory, so that a bot or
    // a test never touches the player's best score.
    if (!options.prefsPath.empty())
        prefs_ = SqliteKeyValueStore::Open(options.prefsPath);
    else if (options.headless || options.autoplay)
        prefs_ = std::make_unique<MemoryKeyValueStore>();
    else
        prefs_ = PlayerStore();
    PlayerPrefs::Use(prefs_.get());

#ifdef __EMSCRIPTEN__
    // The page has the browser's fetch (and its certificates); the runner under Node has no browser.
    if (options.headless)
        http_ = std::make_unique<NodeHttpClient>(engine.mainThread());
    else
        http_ = std::make_unique<FetchHttpClient>(engine.mainThread());
#else
    auto http = std::make_unique<CurlHttpClient>(engine.mainThread());
    http->SetCaFile(options.settings.tlsCaFile);
    http_ = std::move(http);
#endif
    Http::Use(http_.get());

    DeviceSettings device;
    device.platform = options.settings.platform;
    device.appVersionOverride = options.settings.appVersion;
    device.networkOverride = options.settings.network == "auto" ? "" : options.settings.network;
    device.runningPlatform = options.settings.RunningDevice();
    if (options.headless) {
        auto headless = std::make_unique<HeadlessDevice>(device);
        headless->SetUrlListener([](const std::string& url) { RunEvents::Record("url", {{"url", url}}); });
        device_ = std::move(headless);
    } else {
#ifdef __EMSCRIPTEN__
        device_ = std::make_unique<WebDevice>(device);
#else
        device_ = std::make_unique<DesktopDevice>(device);
#endif
    }
    Device::Use(device_.get());

    if (!options.headless) audio_ = SdlAudioDriver::Open();
    // Without an audio device the window plays on silently, keeping every voice in game time.
    if (!audio_) audio_ = std::make_unique<HeadlessAudioDriver>();
    mute_ = std::make_unique<MuteableAudioDriver>(*audio_);
    // The mute choice is the window's (its M key); headless runs always hear their sounds.
    if (!options.headless) mute_->SetMuted(PlayerPrefs::GetInt(kMutedKey, 0) != 0);
    Audio::Use(mute_.get());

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
    ads_ = std::make_unique<SimulatedAdNetwork>(engine.mainThread(), ads);
    AdSdk::Use(ads_.get());
}

Services::~Services() {
    AdSdk::Use(nullptr);
    Audio::Use(nullptr);
    Device::Use(nullptr);
    Http::Use(nullptr);
    PlayerPrefs::Use(nullptr);
}

void Services::SetNetworkOverride(const std::string& state) { device_->SetNetworkOverride(state); }

void Services::ToggleMute() {
    mute_->SetMuted(!mute_->muted());
    PlayerPrefs::SetInt(kMutedKey, mute_->muted() ? 1 : 0);
}

bool Services::muted() const { return mute_->muted(); }
