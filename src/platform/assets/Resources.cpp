/*
 * Turns resource paths into parsed templates and scenes, and keeps each result in one cache keyed
 * by path. LoadPrefab and LoadScene both end in LoadAsset, which checks the path, reads the file,
 * and hands the JSON to Prefab::Parse. Parsing calls back into LoadPrefab for nested templates, so
 * loads recurse, and loading_ holds the chain of paths in progress. The cache owns the templates,
 * and callers get plain pointers into it.
 */
#include "platform/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets/AssetError.h"
#include "platform/core/Debug.h"
#include "platform/core/Printable.h"
#include "platform/core/Service.h"

namespace {
/// Resource paths are relative, '/'-separated and stay inside the assets folder.
bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size of the path, and finds an empty part.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return path.find('\0') == std::string_view::npos;
}
}  // namespace

Resources::Resources(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
Resources::~Resources() = default;

const Prefab* Resources::Load(std::string_view path) { return Service<Resources>::Get().LoadPrefab(path); }

const Prefab* Resources::LoadPrefab(std::string_view path) {
    // A template already loaded is found without building its path as a string.
    if (auto it = cache_.find(path); it != cache_.end()) return it->second.get();
    return LoadAsset(std::string(path), false);
}

// The prefix is part of the cache key too, so scene "Main" is kept as "Scenes/Main".
const Prefab* Resources::LoadScene(std::string_view name) { return LoadAsset("Scenes/" + std::string(name), true); }

std::optional<std::string> Resources::FindFile(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) const {
    if (!IsSafeResourcePath(path)) return std::nullopt;
    // Extensions are tried in the order given and the first existing file wins; a miss is neither
    // logged nor cached.
    for (std::string_view ext : extensions) {
        std::string file = assetsDir_ + "/" + std::string(path) + std::string(ext);
        if (std::filesystem::is_regular_file(file)) return file;
    }
    return std::nullopt;
}

const Prefab* Resources::LoadAsset(const std::string& path, bool isScene) {
    // A failed load is kept too, as none: a missing or broken asset is said once, not at every use.
    if (auto it = cache_.find(path); it != cache_.end()) return it->second.get();
    const char* what = isScene ? "scene" : "template";
    if (!IsSafeResourcePath(path)) {
        Debug::LogError(std::string("Resources: ") + what + " path '" + Printable(path) +
                        "' is not a resource path");
        return Keep(path, nullptr);
    }
    const std::string file = assetsDir_ + "/" + path + ".json";
    std::ifstream in(file);
    if (!in) {
        Debug::LogError(std::string("Resources: ") + what + " '" + Printable(path) + "' not found (" +
                        Printable(file) + ")");
        return Keep(path, nullptr);
    }
    // If A nests B and B nests A, loading_ is [A, B] when A is asked for again. The null returned
    // here makes the parse of B fail, which in turn fails A. Nothing is kept at this point because
    // the outer load of A stores the result.
    if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
        // The outer load of the same template fails with this and is kept as failed.
        Debug::LogError("Resources: " + Printable(file) + ": template nests itself");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    Json json;
    try {
        json = Json::parse(text.str());
    } catch (const Json::exception& e) {
        Debug::LogError("Resources: " + Printable(file) + ": " + Printable(e.what()));
        return Keep(path, nullptr);
    }
    // Must be in place before parsing, as the nested loads started by Parse look for their own
    // path in this list.
    loading_.push_back(path);
    std::unique_ptr<Prefab> prefab;
    try {
        prefab = Prefab::Parse(json, file, [this](const std::string& nested) { return LoadPrefab(nested); }, isScene);
    } catch (const AssetError& e) {
        Debug::LogError(std::string("Resources: ") + e.what());
    } catch (const Json::exception& e) {
        Debug::LogError("Resources: " + Printable(file) + ": " + Printable(e.what()));
    }
    // Reached after a caught parse error as well, so a failed template does not stay listed as
    // being read; prefab is then still null and is kept as a failure.
    loading_.pop_back();
    return Keep(path, std::move(prefab));
}

const Prefab* Resources::Keep(const std::string& path, std::unique_ptr<Prefab> prefab) {
    // emplace leaves an existing entry alone, so pointers handed out earlier stay valid.
    return cache_.emplace(path, std::move(prefab)).first->second.get();
}
