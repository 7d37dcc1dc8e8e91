#include "platform/core/Object.h"

#include <atomic>
#include <cassert>

namespace {
int nextInstanceId = 1;
// Shared by every registry and never reset; objects are made far less often than handles are
// resolved, so the atomic costs nothing that matters.
std::atomic<uint64_t> lastGeneration{0};
}  // namespace

ObjectRegistry::Id ObjectRegistry::Add(Object* object) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[slot];
    s.object = object;
    s.generation = lastGeneration.fetch_add(1, std::memory_order_relaxed) + 1;
    return {slot, s.generation};
}

void ObjectRegistry::Remove(Id id) {
    if (id.generation == 0 || id.slot >= slots_.size() || slots_[id.slot].generation != id.generation) return;
    Slot& s = slots_[id.slot];
    s.object = nullptr;
    s.generation = 0;
    free_.push_back(id.slot);
}

Object::Object() : instanceId_(nextInstanceId++) {
    assert(ObjectRegistry::Current() && "engine objects need a running engine");
    id_ = ObjectRegistry::Current()->Add(this);
}

Object::~Object() { Unregister(); }

void Object::Unregister() {
    if (!alive_) return;
    alive_ = false;
    if (ObjectRegistry::Current()) ObjectRegistry::Current()->Remove(id_);
}
