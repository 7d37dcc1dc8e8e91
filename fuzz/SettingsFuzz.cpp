// Fuzzes the settings file reader: any bytes in the file are read over the defaults or refused
// with one error line of readable characters and bounded length, the file's own bytes in it
// escaped; nothing may crash or hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "app/Settings.h"
#include "platform/core/Printable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/mitosis-fuzz-settings-" + std::to_string(getpid()) + ".toml";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    const std::optional<Settings> settings = Settings::LoadFile(path, error);
    if (settings) return 0;
    // The path, a key and the reason (or the parser's words): a few pieces of bounded length.
    if (error.empty() || error.size() > 3 * kPrintableLength) __builtin_trap();
    for (unsigned char c : error) {
        if (c < 0x20 || c == 0x7f) __builtin_trap();  // a newline, an escape sequence, a bell
    }
    return 0;
}
