// A first-in-first-out pool of inactive scene objects of one template: the object returned longest
// ago is handed out first. It does not check for an object returned twice.
#pragma once

#include <deque>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

template <typename T>
class NxObjectPool {
public:
    /// The object returned longest ago, taken out of the queue; none when the queue is empty. An
    /// object destroyed while pooled comes out as none too (its handle no longer resolves).
    T* GetObj() {
        if (queue.size() < 1) return nullptr;
        Ref<T> obj = queue.front();
        queue.pop_front();
        return obj.Get();
    }

    void PutObj(T* obj) { queue.push_back(Ref<T>(obj)); }
    /// How many objects wait in the queue (for state dumps).
    size_t Count() const { return queue.size(); }
    /// Calls visit with each pooled handle, oldest first (for checks; the queue is not changed).
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const Ref<T>& obj : queue) visit(obj);
    }

    /// Takes the objects out from the front one by one, destroying each.
    void Clear() {
        while (!queue.empty()) {
            Ref<T> obj = queue.front();
            queue.pop_front();
            Destroy(obj.Get());
        }
    }

private:
    std::deque<Ref<T>> queue;
};
