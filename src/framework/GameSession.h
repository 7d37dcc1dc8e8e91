// One game's state: the game record, the settings of the account it runs under and the service
// instances, as a bag of objects keyed by type. Each is value-initialised on first use from its
// members' default initialisers and destroyed, in the reverse order of their making, when the
// session ends (the outermost session destroys the scene's objects before them). Making a session
// installs it as the current one; destroying it puts back the one it replaced. The runner holds one
// for the life of a run, a test fixture one per test.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

class GameSession {
public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// The session in play; none outside one.
    static GameSession* Current() { return current_; }

    /// This session's T, made on first use.
    template <typename T>
    T& Get() {
        const std::size_t index = IndexOf<T>();
        if (index < values_.size() && values_[index]) [[likely]]
            return *static_cast<T*>(values_[index].get());
        return Make<T>(index);
    }

    /// This session's T if it has been made; none otherwise.
    template <typename T>
    T* Find() const {
        const std::size_t index = IndexOf<T>();
        return index < values_.size() ? static_cast<T*>(values_[index].get()) : nullptr;
    }

    /// The current session's T. Outside a session: one error line, then the T of a stand-in
    /// session kept for the rest of the process, so that the caller goes on with a default.
    template <typename T>
    static T& Of() {
        if (GameSession* session = Current()) return session->Get<T>();
        return StandIn().Get<T>();
    }

    /// The current session's T if there is a session and it has made one: for steps that must not
    /// make state, such as an object's destroy step when the session has already ended.
    template <typename T>
    static T* Existing() {
        GameSession* session = Current();
        return session ? session->Find<T>() : nullptr;
    }

private:
    /// Makes this session's T on its first use; kept apart so that Get stays small enough to inline.
    template <typename T>
    [[gnu::noinline]] T& Make(std::size_t index) {
        // T's own initialisers may reach other kinds of this session, which may grow the table.
        auto made = std::make_unique<T>();
        T* value = made.get();
        if (index >= values_.size()) values_.resize(index + 1);
        values_[index] = Value(made.release(), Deleter{[](void* v) { delete static_cast<T*>(v); }});
        made_.push_back(index);
        return *value;
    }

    struct StandInTag {};
    explicit GameSession(StandInTag);
    /// Reports the missing session and gives the stand-in.
    static GameSession& StandIn();

    template <typename T>
    static std::size_t IndexOf() {
        static const std::size_t index = nextIndex_++;
        return index;
    }

    struct Deleter {
        void (*destroy)(void*) = nullptr;
        void operator()(void* value) const { destroy(value); }
    };
    using Value = std::unique_ptr<void, Deleter>;
    static inline std::atomic<std::size_t> nextIndex_{0};
    static inline GameSession* current_ = nullptr;

    std::vector<Value> values_;
    /// Indexes of values_ in the order they were made.
    std::vector<std::size_t> made_;
    GameSession* previous_ = nullptr;
    bool installed_ = false;
};
