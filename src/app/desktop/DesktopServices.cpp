// The desktop build's own drivers: save data in SQLite, libcurl, the desktop's browser opener.
#include "app/BuildDrivers.h"

#include "platform/drivers/sdl/DesktopDevice.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/storage/SqliteKeyValueStore.h"

std::unique_ptr<KeyValueStore> OpenPlayerStore() {
    return SqliteKeyValueStore::Open(DefaultPrefsPath());
}

std::unique_ptr<HttpClient> MakeHttpClient(MainThreadQueue& mainThread, const LaunchOptions& options) {
    auto http = std::make_unique<CurlHttpClient>(mainThread);
    http->SetCaFile(options.settings.tlsCaFile);
    return http;
}

std::unique_ptr<DeviceServices> MakeWindowDevice(const DeviceSettings& settings) {
    return std::make_unique<DesktopDevice>(settings);
}
