// Loads scenes by name (assets/Scenes/<name>.json). A load is asynchronous: it completes at the
// start of a later frame, when every root object not kept across scene loads is destroyed and the
// new scene's objects are made.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The progress of one scene load.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    /// Called once when the load completes (at once if it already has).
    void OnCompleted(std::function<void()> fn);

private:
    friend class SceneManager;
    void Finish();
    bool done_ = false;
    std::vector<std::function<void()>> completed_;
};

class SceneManager {
public:
    /// Requests a scene; none (and an error line) when the scene cannot be read.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    /// Replaces the scene at once (start-up and tests).
    bool LoadScene(std::string_view name);
    const std::string& activeSceneName() const { return active_; }

    /// The engine's step at the start of each frame: completes the loads requested before it.
    void CompletePendingLoad();

    // The game's facade over the running engine's scene manager.
    static std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name);
    static std::string ActiveSceneName();

private:
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        int64_t requestedFrame;
    };
    std::vector<Pending> pending_;
    std::string active_;
};
