/*
 * Settles which renderer to use from the strings and enum values passed in alone: it makes no SDL
 * call and keeps no state, so equal arguments give equal answers.
 */
#include "platform/drivers/sdl/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

std::optional<RendererRequest> ParseRendererRequest(std::string_view text) {
    if (text == "auto") return RendererRequest::Auto;
    if (text == "software") return RendererRequest::Software;
    if (text == "gl") return RendererRequest::Gl;
    return std::nullopt;
}

bool IsSoftwareGl(std::string_view glRenderer) {
    std::string name(glRenderer);
    // The names below are in lower case, so the text is lowered before the search; taking unsigned
    // char keeps tolower defined for bytes above 127.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 3> kCpuRenderers = {"llvmpipe", "softpipe", "swrast"};
    return std::any_of(kCpuRenderers.begin(), kCpuRenderers.end(),
                       [&](std::string_view cpu) { return name.find(cpu) != std::string::npos; });
}

RendererKind ChooseRenderer(std::string_view glRenderer, RendererRequest setting,
                            std::optional<RendererRequest> environment) {
    // An environment value of Auto also hides the setting: Auto over a setting of Software goes on
    // to the name check.
    switch (environment.value_or(setting)) {
        case RendererRequest::Software:
            return RendererKind::Software;
        case RendererRequest::Gl:
            return RendererKind::Gl;
        case RendererRequest::Auto:
            break;
    }
    return glRenderer.empty() || IsSoftwareGl(glRenderer) ? RendererKind::Software : RendererKind::Gl;
}
