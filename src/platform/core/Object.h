// Every engine object (scene object or component) lives in one slot table and is reached through
// generation-checked handles: a handle to an object that has been destroyed compares equal to none.
// Generations come from one counter for the whole process, so a handle kept from an earlier engine
// never matches an object of a later one, whatever slot that object took.
#pragma once

#include <cstdint>
#include <vector>

class Object;

/// The slot table of live objects. One per engine; handles resolve against the current one.
class ObjectRegistry {
public:
    /// 64 bits of generation: at a million new objects a second the counter would take over
    /// half a million years to wrap, so a value is never handed out twice.
    struct Id {
        uint32_t slot = 0;
        uint64_t generation = 0;  // 0 is never live
    };

    Id Add(Object* object);
    /// Invalidates every handle to the object at once; the memory is the owner's business.
    void Remove(Id id);
    Object* Get(Id id) const {
        // A free slot holds generation 0, which no handle to a live object carries.
        return id.slot < slots_.size() && slots_[id.slot].generation == id.generation && id.generation != 0
                   ? slots_[id.slot].object
                   : nullptr;
    }
    /// The registry that handles resolve against (the running engine's). Inline: every handle
    /// goes through it.
    static ObjectRegistry*& Current() { return current_; }

private:
    static inline ObjectRegistry* current_ = nullptr;

    struct Slot {
        Object* object = nullptr;
        uint64_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

/// Base of scene objects and components: an instance id that is stable for the object's life and
/// never reused, and the registry slot its handles point at.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    ObjectRegistry::Id RegistryId() const { return id_; }
    /// False once the object has been destroyed (its handles already compare equal to none).
    bool IsAlive() const { return alive_; }

protected:
    /// Cuts every handle to this object; called when it is destroyed or removed.
    void Unregister();

private:
    ObjectRegistry::Id id_;
    int instanceId_;
    bool alive_ = true;
};

/// A handle to an engine object of type T. Empty, or pointing at a destroyed object, it is none.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->RegistryId() : ObjectRegistry::Id{}) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : id_(other.RawId()) {}

    T* Get() const {
        ObjectRegistry* registry = ObjectRegistry::Current();
        return registry ? static_cast<T*>(registry->Get(id_)) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    ObjectRegistry::Id RawId() const { return id_; }

private:
    ObjectRegistry::Id id_;
};
