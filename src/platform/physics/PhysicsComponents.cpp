// The physics component types, by the names templates and scenes use.
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/EdgeCollider2D.h"
#include "platform/Rigidbody2D.h"

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<EdgeCollider2D>("EdgeCollider2D");
}
