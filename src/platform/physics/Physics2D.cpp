#include "platform/physics/Physics2D.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    return Engine::Current().physics().OverlapPoint(point);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    return Engine::Current().physics().OverlapPointAll(point);
}

Vector2 Physics2D::gravity() {
    return Engine::Current().physics().gravity();
}

void Physics2D::SetGravity(Vector2 gravity) {
    Engine::Current().physics().SetGravity(gravity);
}
