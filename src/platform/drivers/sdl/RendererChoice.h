// Which of SDL's renderers draws the window. A GL renderer that is itself drawn by the CPU
// (Mesa's llvmpipe, softpipe or swrast, as in virtual machines, remote desktops and virtual
// displays) costs several times the CPU of SDL's own software renderer for the same frame, so
// the window draws in software there and keeps the GPU's GL renderer everywhere else.
#pragma once

#include <optional>
#include <string_view>

/// What the player asked for: the `renderer` setting, or the environment's MITOSIS_RENDERER.
enum class RendererRequest {
    Auto,      ///< "auto": software when the GL renderer runs on the CPU, else GL
    Software,  ///< "software": SDL's software renderer
    Gl,        ///< "gl": SDL's accelerated (GL) renderer, whatever draws it
};

enum class RendererKind { Software, Gl };

/// "auto", "software" or "gl"; nothing for any other text.
std::optional<RendererRequest> ParseRendererRequest(std::string_view text);

/// Whether a GL_RENDERER string names a renderer that draws on the CPU.
bool IsSoftwareGl(std::string_view glRenderer);

/// The renderer to draw with. The environment, when set, wins over the setting; with both on
/// auto, the GL renderer's name decides (empty: no GL renderer could be made, so software).
RendererKind ChooseRenderer(std::string_view glRenderer, RendererRequest setting,
                            std::optional<RendererRequest> environment);

/// The environment variable that overrides the `renderer` setting.
inline constexpr const char* kRendererEnvironment = "MITOSIS_RENDERER";
