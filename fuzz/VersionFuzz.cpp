// Fuzzes the version file reader and the version comparison: the first line of the input is the
// app's own version, the rest the version file the server sent. A file is read or refused with a
// reason; an accepted one's version is compared with the app's, which gives an answer or a reason;
// and the comparison is that of numbers: nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/drivers/headless/HeadlessDevice.h"
#include "services/VersionControl.h"
#include "services/VesionMsg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    DeviceSettings settings;
    settings.appVersionOverride = std::string(input.substr(0, newline));
    const std::string_view file = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    HeadlessDevice device(settings);
    Device::Use(&device);

    std::string error;
    const std::optional<VesionMsg> msg = VesionMsg::Parse(file, error);
    if (!msg) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
    } else {
        const std::string published = msg->VersionNumber();
        const std::optional<bool> newer = VersionControl::CompareVersion(published, error);
        if (!newer && error.empty()) __builtin_trap();
        // Read back through the writer, the record is the same file.
        std::string again;
        const std::optional<VesionMsg> reread = VesionMsg::Parse(msg->ToJson().dump(), again);
        if (!reread || reread->Version != msg->Version || reread->Introduce != msg->Introduce) __builtin_trap();
    }
    Device::Use(nullptr);
    return 0;
}
