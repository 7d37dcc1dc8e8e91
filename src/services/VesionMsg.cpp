#include "services/VesionMsg.h"

#include <array>
#include <utility>

#include "platform/core/Printable.h"

namespace {

using Field = std::pair<const char*, std::string VesionMsg::*>;

/// Every field with the member name it is read from, in field order.
constexpr std::array<Field, 7> kFields = {{
    {"Version", &VesionMsg::Version},
    {"Introduce", &VesionMsg::Introduce},
    {"Orgin", &VesionMsg::Orgin},
    {"Orgin_TapTap", &VesionMsg::Orgin_TapTap},
    {"Orgin_HaoYouKuaiBao", &VesionMsg::Orgin_HaoYouKuaiBao},
    {"Orgin_YingYongBao", &VesionMsg::Orgin_YingYongBao},
    {"Orgin_AppStore", &VesionMsg::Orgin_AppStore},
}};

}  // namespace

std::optional<VesionMsg> VesionMsg::Parse(std::string_view text, std::string& error) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& problem) {
        // Not only a syntax error: a number too large for a double is refused by a range error.
        // The parser's words quote the file's bytes.
        error = "the version file is not JSON: " + Printable(problem.what());
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = std::string("the version file is a JSON ") + json.type_name() + ", not an object";
        return std::nullopt;
    }
    const auto version = json.find("Version");
    if (version == json.end() || !version->is_string()) {
        error = version == json.end() ? "the version file has no member Version"
                                      : std::string("the version file's Version is a ") +
                                            version->type_name() + ", not a string";
        return std::nullopt;
    }
    VesionMsg msg;
    for (const auto& [name, field] : kFields) {
        const auto member = json.find(name);
        if (member != json.end() && member->is_string()) msg.*field = member->get<std::string>();
    }
    return msg;
}

OrderedJson VesionMsg::ToJson() const {
    OrderedJson json = OrderedJson::object();
    for (const auto& [name, field] : kFields) json[name] = this->*field;
    return json;
}

std::string VesionMsg::VersionNumber() const {
    return Version.substr(0, Version.find('_'));
}
