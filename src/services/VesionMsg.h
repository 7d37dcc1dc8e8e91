// The record read from the version file: the published version, the update notes and the store
// page addresses. The file is one JSON object whose members are named like the fields; the
// reader maps them by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Json.h"

struct VesionMsg {
    /// Decimal integers joined by ".", optionally followed by "_" and an update type ("1.0.2_Must").
    std::string Version;
    /// The update notes; may hold line breaks.
    std::string Introduce;
    /// A general download page; only written to the log.
    std::string Orgin;
    std::string Orgin_TapTap;
    std::string Orgin_HaoYouKuaiBao;
    std::string Orgin_YingYongBao;
    std::string Orgin_AppStore;

    /// Reads a version file. It must be a JSON object with a string member Version; the other
    /// fields take the members of their names that are strings and stay empty otherwise, and
    /// members of other names are ignored. Returns none, with the reason in `error`, for anything
    /// else.
    static std::optional<VesionMsg> Parse(std::string_view text, std::string& error);

    /// The record as a version file: every field a member, in field order.
    OrderedJson ToJson() const;

    /// The text of Version before the first "_" (all of it when there is none).
    std::string VersionNumber() const;
};
