// A plain service object made on first use and kept for the life of the process.
#pragma once

#include <memory>

template <typename T>
class NxSingleton {
public:
    static T& Instance() {
        if (!IsCreate) CreateInstance();
        return *sInstance;
    }
    /// Drops the instance; the next Instance() makes a fresh one.
    static void ReleaseInstance() {
        sInstance.reset();
        IsCreate = false;
    }

protected:
    NxSingleton() = default;

    static inline std::unique_ptr<T> sInstance;
    static inline bool IsCreate = false;

private:
    static void CreateInstance() {
        if (IsCreate) return;
        // Marked created before T's constructor runs, so that the constructor may reach Instance().
        IsCreate = true;
        sInstance.reset(new T());
    }
};
