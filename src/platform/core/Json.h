// The JSON reader and writer used for templates, scenes, the version file and state dumps.
#pragma once

#include <nlohmann/json.hpp>

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
