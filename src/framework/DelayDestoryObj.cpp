/*
 * Schedules one delayed call on each enable, which either hands the object to the pool or destroys
 * it.
 */
#include "framework/DelayDestoryObj.h"

#include "framework/NxPoolMgr.h"
#include "platform/assets/FieldReader.h"
#include "platform/core/GameObject.h"

void DelayDestoryObj::ReadFields(const FieldReader& f) {
    f.Read("settingState", settingState);
    f.Read("delayTime", delayTime);
}

// settingState is read here, so changing it later does not alter a call already scheduled.
void DelayDestoryObj::OnEnable() {
    // The call belongs to this component: deactivation or destruction first cancels it.
    if (settingState == 0)
        Invoke([this] { Recycle(); }, delayTime, "Recycle");
    else
        Invoke([this] { DestoryObj(); }, delayTime, "DestoryObj");
}

void DelayDestoryObj::Recycle() { NxPoolMgr::Instance()->ReuseGameObject(&gameObject()); }

void DelayDestoryObj::DestoryObj() { Destroy(&gameObject()); }
