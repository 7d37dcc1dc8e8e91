/*
 * Compares the whole name, case included; an empty result lets the caller keep its own default.
 */
#include "services/OrignUrl.h"

std::optional<OrignUrl> ParseOrignUrl(std::string_view name) {
    if (name == "TapTap") return OrignUrl::TapTap;
    if (name == "HaoYouKuaiBao") return OrignUrl::HaoYouKuaiBao;
    if (name == "YingYongBao") return OrignUrl::YingYongBao;
    if (name == "AppStore") return OrignUrl::AppStore;
    return std::nullopt;
}
