/*
 * Logs one line through WaitTimeManager five seconds after the component starts.
 */
#include "framework/WaitTimeManagerTest.h"

#include "framework/WaitTimeManager.h"
#include "platform/core/Debug.h"

void WaitTimeManagerTest::Start() {
    WaitTimeManager::WaitTime(5.0f, [] { Debug::Log("等待5秒后回调"); });
}
