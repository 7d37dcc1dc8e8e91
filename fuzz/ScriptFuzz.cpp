// Fuzzes the runner's script parser: any text is parsed or refused with one line naming the line
// and the fault; nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<Script> script = Script::Parse(text, "fuzz.txt", error);
    if (!script && (error.empty() || error.find('\n') != std::string::npos)) __builtin_trap();
    return 0;
}
