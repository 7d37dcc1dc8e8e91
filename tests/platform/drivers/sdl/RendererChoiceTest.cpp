// Which renderer draws the window: the environment over the setting, and on auto the name of
// the GL renderer the machine offers.
#include "platform/drivers/sdl/RendererChoice.h"

#include <gtest/gtest.h>

#include <optional>

// A row pairs a GL renderer name with the setting and the environment's request. The request in
// the environment replaces the setting even when it says auto, and the name matters just when the
// outcome of that is auto: llvmpipe with setting Gl and environment Auto ends as auto, so the name
// decides and gives Software.
TEST(RendererChoice, DrawsInSoftwareWhereGlRunsOnTheCpuUnlessTold) {
    using R = RendererRequest;
    constexpr auto Software = RendererKind::Software, Gl = RendererKind::Gl;
    const struct {
        const char* glRenderer;
        R setting;
        // nullopt means the environment says nothing and the setting stands, which differs from
        // Auto, a request that overrides it.
        std::optional<R> environment;
        RendererKind expected;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", R::Auto, std::nullopt, Software},
        {"softpipe", R::Auto, std::nullopt, Software},
        {"Mesa DRI SWRAST", R::Auto, std::nullopt, Software},
        {"", R::Auto, std::nullopt, Software},  // no accelerated renderer at all
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", R::Auto, std::nullopt, Gl},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", R::Auto, std::nullopt, Gl},
        {"direct3d11", R::Auto, std::nullopt, Gl},  // not GL, but a GPU's
        {"llvmpipe (LLVM 15.0.6, 256 bits)", R::Gl, std::nullopt, Gl},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", R::Software, std::nullopt, Software},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", R::Auto, R::Software, Software},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", R::Software, R::Gl, Gl},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", R::Gl, R::Auto, Software},  // auto in the environment wins too
    };
    // In a failure message -1 stands for no request in the environment.
    for (const auto& c : cases)
        EXPECT_EQ(ChooseRenderer(c.glRenderer, c.setting, c.environment), c.expected)
            << "'" << c.glRenderer << "', setting " << static_cast<int>(c.setting) << ", environment "
            << (c.environment ? static_cast<int>(*c.environment) : -1);
}

TEST(RendererChoice, ReadsOnlyItsThreeWords) {
    EXPECT_EQ(ParseRendererRequest("auto"), RendererRequest::Auto);
    EXPECT_EQ(ParseRendererRequest("software"), RendererRequest::Software);
    EXPECT_EQ(ParseRendererRequest("gl"), RendererRequest::Gl);
    // Matching is exact in case, length and spaces. A wrong word gives nullopt rather than Auto,
    // so the caller can tell it from a request.
    for (const char* wrong : {"", "GL", "opengl", "soft", "software "})
        EXPECT_EQ(ParseRendererRequest(wrong), std::nullopt) << "'" << wrong << "'";
}
