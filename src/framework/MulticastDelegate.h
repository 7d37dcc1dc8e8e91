// An event slot with an ordered list of handlers. A handler is a member function bound to its
// object (or a free function); two handlers are equal when both the object and the function are.
// Removing takes out the last equal entry; raising calls every handler in order.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

template <typename... Args>
class MulticastDelegate {
public:
    template <typename C>
    void Add(C* target, void (C::*method)(Args...)) {
        handlers_.push_back(std::make_shared<const Handler>(Make(target, method)));
    }
    template <typename C>
    void Remove(C* target, void (C::*method)(Args...)) {
        const Handler probe = Make(target, method);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if ((*it)->SameAs(probe)) {
                handlers_.erase(std::next(it).base());
                return;
            }
    }
    /// Calls every handler in the order added, over a snapshot so handlers may add or remove
    /// others. The snapshot's memory is kept for the next call; a call made by a handler adds its
    /// own snapshot after the caller's and takes it off when done.
    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        const size_t first = snapshot_.size();
        snapshot_.insert(snapshot_.end(), handlers_.begin(), handlers_.end());
        const size_t end = snapshot_.size();
        struct Release {
            std::vector<std::shared_ptr<const Handler>>& list;
            size_t size;
            ~Release() { list.resize(size); }
        } release{snapshot_, first};
        // The handler itself stays put while the snapshot's storage may move.
        for (size_t i = first; i < end; ++i) {
            const Handler* h = snapshot_[i].get();
            h->call(args...);
        }
    }
    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }

private:
    struct Handler {
        const void* target;
        std::type_index type;
        std::array<unsigned char, sizeof(void (Handler::*)())> method;  // the member pointer's bytes, for equality
        std::function<void(Args...)> call;
        bool SameAs(const Handler& o) const { return target == o.target && type == o.type && method == o.method; }
    };
    template <typename C>
    static Handler Make(C* target, void (C::*method)(Args...)) {
        static_assert(sizeof(method) == sizeof(Handler::method), "a member pointer of another size");
        std::array<unsigned char, sizeof(Handler::method)> bytes{};
        std::memcpy(bytes.data(), &method, sizeof(method));
        return {target, std::type_index(typeid(C)), bytes,
                [target, method](Args... a) { (target->*method)(a...); }};
    }
    std::vector<std::shared_ptr<const Handler>> handlers_;
    mutable std::vector<std::shared_ptr<const Handler>> snapshot_;
};
