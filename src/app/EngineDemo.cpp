/*
 * Drops a ball with a random kind and x position each time a button is pressed, building it in
 * code from a sprite, a rigid body and a circle collider. ReadFields must fill in the button
 * before Start attaches the listener; without a button, nothing drops.
 */
#include "app/EngineDemo.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

void EngineDemo::ReadFields(const FieldReader& f) {
    f.Read("dropBtn", dropBtn);
    f.Read("dropParent", dropParent);
}

void EngineDemo::Start() {
    if (dropBtn) dropBtn->AddListener([this] { DropCell(); });
}

void EngineDemo::DropCell() {
    const int kind = Random::Range(1, 7);
    GameObject* cell = GameObject::Create("DemoCell_" + std::to_string(++dropped_), dropParent.Get());
    cell->transform().SetPosition({Random::Range(-1.8f, 1.8f), 4.2f, 0});
    // Higher kinds are smaller: kind 1 is 1.5 across, kind 4 is 0.9. The collider takes half of
    // this, so it matches the sprite.
    const float diameter = 1.7f - 0.2f * static_cast<float>(kind);
    auto* sprite = cell->AddComponent<SpriteRenderer>();
    sprite->sprite = "Sprites/Balls/ball_" + std::to_string(kind);
    sprite->size = {diameter, diameter};
    cell->AddComponent<Rigidbody2D>();
    cell->AddComponent<CircleCollider2D>()->SetRadius(diameter * 0.5f);
}

void RegisterDemoComponents() { ComponentRegistry::Register<EngineDemo>("EngineDemo"); }
