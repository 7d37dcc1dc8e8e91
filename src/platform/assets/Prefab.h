// An object template: a tree of scene objects with their components and fields, read from a JSON
// file under assets/ and checked once when it loads. Instantiate makes a live copy of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"

struct PrefabComponent {
    std::string type;
    bool enabled = true;
    Json fields;  // the entry itself; FieldReader skips "type" and "enabled"
};

struct PrefabNode {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vector3 position;
    float rotation = 0;
    Vector3 scale = Vector3::one();
    std::vector<PrefabComponent> components;
    std::vector<PrefabNode> children;
    /// The root of a template (or a scene): paths in fields below it resolve from here.
    bool isTemplateRoot = false;
};

class Prefab {
public:
    /// Parses and checks a template (or a scene, whose root holds the scene's objects as children).
    /// Throws AssetError naming the fault. `loadNested` loads templates named by "prefab" entries.
    /// A tree deeper than 64 levels or of more than 100,000 objects, its nested templates
    /// expanded, is refused.
    static std::unique_ptr<Prefab> Parse(const Json& json, std::string source,
                                         const std::function<const Prefab*(const std::string&)>& loadNested,
                                         bool isScene);

    const std::string& source() const { return source_; }
    const PrefabNode& root() const { return root_; }
    /// Levels of objects in the tree with its nested templates expanded (the root is level 1).
    int levels() const { return levels_; }
    /// Objects in the tree with its nested templates expanded.
    size_t objectCount() const { return objectCount_; }

private:
    std::string source_;
    PrefabNode root_;
    int levels_ = 0;
    size_t objectCount_ = 0;
};

/// A live copy of the template: its root gets the clone name (template name + "(Clone)") and is
/// placed under parent (at the template's local position) or at the root of the scene. All
/// objects and fields exist before any creation or enable step runs. None for no template.
GameObject* Instantiate(const Prefab* prefab, GameObject* parent = nullptr);
GameObject* Instantiate(const Prefab* prefab, Vector3 worldPosition, GameObject* parent);

/// Makes a scene's objects (the children of a scene template's root) as root objects.
void InstantiateSceneObjects(const Prefab& scene);
