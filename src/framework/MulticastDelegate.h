// An event slot with an ordered list of handlers. A handler is a member function bound to its
// object (or a free function); two handlers are equal when both the object and the function are.
// Removing takes out the last equal entry; raising calls every handler in order.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <typeindex>
#include <vector>

template <typename... Args>
class MulticastDelegate {
public:
    template <typename C>
    void Add(C* target, void (C::*method)(Args...)) {
        handlers_.push_back(Make(target, method));
    }
    template <typename C>
    void Remove(C* target, void (C::*method)(Args...)) {
        const Handler probe = Make(target, method);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if (it->SameAs(probe)) {
                handlers_.erase(std::next(it).base());
                return;
            }
    }
    /// Calls every handler in the order added, over a copy so handlers may add or remove others.
    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        const std::vector<Handler> copy = handlers_;
        for (const Handler& h : copy) h.call(args...);
    }
    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }

private:
    struct Handler {
        const void* target;
        std::type_index type;
        std::vector<unsigned char> method;  // the member pointer's bytes, for equality
        std::function<void(Args...)> call;
        bool SameAs(const Handler& o) const { return target == o.target && type == o.type && method == o.method; }
    };
    template <typename C>
    static Handler Make(C* target, void (C::*method)(Args...)) {
        std::vector<unsigned char> bytes(sizeof(method));
        std::memcpy(bytes.data(), &method, sizeof(method));
        return {target, std::type_index(typeid(C)), std::move(bytes),
                [target, method](Args... a) { (target->*method)(a...); }};
    }
    std::vector<Handler> handlers_;
};
