// The distribution channels whose store page the update panel opens, and their names as the
// settings write them.
#pragma once

#include <optional>
#include <string_view>

enum class OrignUrl { TapTap = 0, HaoYouKuaiBao = 1, YingYongBao = 2, AppStore = 3 };

/// The channel of a name ("TapTap", "HaoYouKuaiBao", "YingYongBao", "AppStore", exactly); none for
/// anything else.
std::optional<OrignUrl> ParseOrignUrl(std::string_view name);
