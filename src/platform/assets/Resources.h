// Loads assets by resource path ("Prefabs/Balls/Ball_1" is assets/Prefabs/Balls/Ball_1.json) and
// keeps what it loaded. A missing or malformed asset gives none and an error line in the log
// naming the file and the fault, once: later loads of it give none without a word.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/Prefab.h"

class Resources {
public:
    explicit Resources(std::string assetsDir);
    ~Resources();

    /// The object template at a resource path, loaded once and kept (a failure too).
    const Prefab* LoadPrefab(std::string_view path);
    /// The scene file assets/Scenes/<name>.json, loaded once and kept.
    const Prefab* LoadScene(std::string_view name);
    /// The file of a resource with one of the given extensions (".wav", ".png"...), if it exists.
    std::optional<std::string> FindFile(std::string_view path, std::initializer_list<std::string_view> extensions) const;
    const std::string& assetsDir() const { return assetsDir_; }

    /// The running engine's template at a resource path (the game's Resources.Load).
    static const Prefab* Load(std::string_view path);

private:
    const Prefab* LoadAsset(const std::string& path, bool isScene);
    /// Keeps what a load of path gave, none included, and returns it.
    const Prefab* Keep(const std::string& path, std::unique_ptr<Prefab> prefab);

    std::string assetsDir_;
    std::map<std::string, std::unique_ptr<Prefab>, std::less<>> cache_;
    std::vector<std::string> loading_;  // templates being read, to catch one that nests itself
};
