// Fuzzes the template and scene reader: any bytes are read as JSON, checked as a template (or a
// scene), and, when accepted, made live in a running engine for a frame. Every refusal must be an
// AssetError; nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Engine.h"
#include "platform/assets/AssetError.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Debug.h"
#include "platform/core/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Debug::SetConsoleOutput(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const bool isScene = data[0] & 1;
    const Json json = Json::parse(data + 1, data + size, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return 0;
    Engine engine;
    std::unique_ptr<Prefab> prefab;
    try {
        // Nested templates are never found here: the reader must refuse them, not follow them.
        prefab = Prefab::Parse(json, "fuzz.json", [](const std::string&) { return nullptr; }, isScene);
    } catch (const AssetError&) {
        return 0;
    }
    if (!isScene) Instantiate(prefab.get());
    engine.Tick(1.0f / 60.0f);
    return 0;
}
