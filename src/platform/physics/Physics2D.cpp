/*
 * Forwards each static call to the PhysicsWorld that Service returns, looked up anew on every
 * call, so this class holds no world pointer or other state.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Service.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorld.h"

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    return Service<PhysicsWorld>::Get().OverlapPoint(point);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    return Service<PhysicsWorld>::Get().OverlapPointAll(point);
}

Vector2 Physics2D::gravity() {
    return Service<PhysicsWorld>::Get().gravity();
}

void Physics2D::SetGravity(Vector2 gravity) {
    Service<PhysicsWorld>::Get().SetGravity(gravity);
}
