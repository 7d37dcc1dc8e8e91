// Fuzzes the settings file reader: any bytes in the file are read over the defaults or refused
// with one error line; nothing may crash or hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "app/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/mitosis-fuzz-settings-" + std::to_string(getpid()) + ".toml";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    const std::optional<Settings> settings = Settings::LoadFile(path, error);
    if (!settings && (error.empty() || error.find('\n') != std::string::npos)) __builtin_trap();
    return 0;
}
