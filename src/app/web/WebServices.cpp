// The web build's own drivers: save data in the browser's localStorage, the browser's fetch (or
// Node's, for the runner with no page), the page as the device.
#include "app/BuildDrivers.h"

#include "platform/drivers/web/FetchHttpClient.h"
#include "platform/drivers/web/LocalStorage.h"
#include "platform/drivers/web/NodeHttpClient.h"
#include "platform/drivers/web/WebDevice.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/storage/TextKeyValueStore.h"

std::unique_ptr<KeyValueStore> OpenPlayerStore() {
    if (std::unique_ptr<LocalStorage> storage = LocalStorage::Open())
        return std::make_unique<TextKeyValueStore>(std::move(storage));
    return std::make_unique<MemoryKeyValueStore>();
}

std::unique_ptr<HttpClient> MakeHttpClient(MainThreadQueue& mainThread, const LaunchOptions& options) {
    // The page has the browser's fetch (and its certificates); the runner under Node has no browser.
    if (options.headless) return std::make_unique<NodeHttpClient>(mainThread);
    return std::make_unique<FetchHttpClient>(mainThread);
}

std::unique_ptr<DeviceServices> MakeWindowDevice(const DeviceSettings& settings) {
    return std::make_unique<WebDevice>(settings);
}
