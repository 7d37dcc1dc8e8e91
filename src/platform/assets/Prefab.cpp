#include "platform/assets/Prefab.h"

#include <algorithm>
#include <functional>
#include <map>

#include "platform/assets/AssetError.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/FieldReader.h"
#include "platform/core/Debug.h"

namespace {

const std::set<std::string, std::less<>> kNodeKeys = {"name",       "tag",      "active",  "position", "rotation",
                                                      "scale",      "components", "children", "prefab"};

/// Bounds on what one asset may expand to (its nested templates included), so that a broken or
/// hostile file is refused when it loads instead of exhausting the stack or the memory.
constexpr int kDeepestTree = 64;         ///< levels of objects; a template's root is level 1
constexpr size_t kMostObjects = 100000;  ///< objects in one asset

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw AssetError(where + ": " + what); }

/// Appends " > name" to a path for one level of a tree and cuts it back when the level is done,
/// so that reading a deep tree does not copy the whole path at every level.
class PathLevel {
public:
    PathLevel(std::string& path, std::string_view name) : path_(path), size_(path.size()) {
        path_ += " > ";
        path_ += name;
    }
    ~PathLevel() { path_.resize(size_); }
    PathLevel(const PathLevel&) = delete;
    PathLevel& operator=(const PathLevel&) = delete;

private:
    std::string& path_;
    size_t size_;
};

Vector3 ReadVector(const Json& v, const std::string& where, const char* key) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) Fail(where, std::string("'") + key + "' must be [x, y] or [x, y, z]");
    for (auto& e : v)
        if (!e.is_number()) Fail(where, std::string("'") + key + "' must hold numbers");
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
}

using NestedLoader = std::function<const Prefab*(const std::string&)>;

/// What reading one asset's tree keeps across its levels.
struct TreeReading {
    const NestedLoader& loadNested;
    std::string where;   ///< the file and the names down to the entry being read
    size_t objects = 0;  ///< objects read so far, nested templates expanded
    int deepest = 0;     ///< the deepest level reached
};

/// Counts an object, or a nested template of `levels` and `objects`, placed at level `depth`.
void CountObjects(TreeReading& reading, int depth, int levels, size_t objects) {
    if (depth - 1 + levels > kDeepestTree)
        Fail(reading.where, "objects nest deeper than " + std::to_string(kDeepestTree) + " levels");
    reading.deepest = std::max(reading.deepest, depth - 1 + levels);
    reading.objects += objects;
    if (reading.objects > kMostObjects)
        Fail(reading.where, "expands to more than " + std::to_string(kMostObjects) + " objects");
}

PrefabNode ParseNode(const Json& j, TreeReading& reading, int depth) {
    const std::string& where = reading.where;
    if (!j.is_object()) Fail(where, "an object entry must be a JSON object");
    for (auto& [key, value] : j.items())
        if (!kNodeKeys.count(key)) Fail(where, "unknown key '" + key + "'");

    PrefabNode node;
    if (j.contains("prefab")) {
        // A nested template: its tree, with name, tag, active flag and transform overridable here.
        if (!j["prefab"].is_string()) Fail(where, "'prefab' must be a resource path");
        const std::string path = j["prefab"].get<std::string>();
        const Prefab* nested = reading.loadNested(path);
        if (!nested) Fail(where, "nested template '" + path + "' could not be loaded");
        CountObjects(reading, depth, nested->levels(), nested->objectCount());
        node = nested->root();
        if (j.contains("components") || j.contains("children"))
            Fail(where, "an entry with 'prefab' takes no 'components' or 'children'");
    } else {
        if (!j.contains("name")) Fail(where, "an object needs a 'name'");
        CountObjects(reading, depth, 1, 1);
    }
    if (j.contains("name")) {
        if (!j["name"].is_string() || j["name"].get<std::string>().empty()) Fail(where, "'name' must be a non-empty string");
        node.name = j["name"].get<std::string>();
        if (node.name.find('/') != std::string::npos) Fail(where, "'name' may not contain '/'");
    }
    const PathLevel level(reading.where, node.name);
    const std::string& here = reading.where;
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) Fail(here, "'tag' must be a string");
        node.tag = j["tag"].get<std::string>();
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) Fail(here, "'active' must be true or false");
        node.active = j["active"].get<bool>();
    }
    if (j.contains("position")) node.position = ReadVector(j["position"], here, "position");
    if (j.contains("scale")) node.scale = ReadVector(j["scale"], here, "scale");
    if (j.contains("rotation")) {
        if (!j["rotation"].is_number()) Fail(here, "'rotation' must be a number (degrees about z)");
        node.rotation = j["rotation"].get<float>();
    }
    if (j.contains("components")) {
        if (!j["components"].is_array()) Fail(here, "'components' must be an array");
        for (auto& c : j["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                Fail(here, "each component needs a string 'type'");
            PrefabComponent pc;
            pc.type = c["type"].get<std::string>();
            if (!ComponentRegistry::Has(pc.type)) Fail(here, "unknown component type '" + pc.type + "'");
            if (c.contains("enabled")) {
                if (!c["enabled"].is_boolean()) Fail(here, "'enabled' of " + pc.type + " must be true or false");
                pc.enabled = c["enabled"].get<bool>();
            }
            pc.fields = c;
            node.components.push_back(std::move(pc));
        }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) Fail(here, "'children' must be an array");
        for (auto& c : j["children"]) node.children.push_back(ParseNode(c, reading, depth + 1));
    }
    return node;
}

const PrefabNode* FindNode(const PrefabNode& root, std::string_view path) {
    const PrefabNode* at = &root;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const PrefabNode* next = nullptr;
        for (auto& child : at->children)
            if (child.name == part) {
                next = &child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at;
}

/// Reads every component's fields into a throw-away instance, so that a bad value or a path to
/// a missing object is found when the asset loads, not when it is used.
void CheckFields(const PrefabNode& node, const PrefabNode* base, std::string& path) {
    const PathLevel level(path, node.name);
    const std::string& here = path;
    if (node.isTemplateRoot) base = &node;
    const PrefabNode& root = *base;
    FieldReader::Resolver resolver{[&root](std::string_view p) { return FindNode(root, p) != nullptr; }, {}};
    for (auto& pc : node.components) {
        std::unique_ptr<Component> probe = ComponentRegistry::Create(pc.type);
        FieldReader reader(pc.fields, here + " > " + pc.type, resolver);
        probe->ReadFields(reader);
        reader.CheckAllRead();
    }
    for (auto& child : node.children) CheckFields(child, base, path);
}

struct Built {
    const PrefabNode* node;
    GameObject* object;
    const PrefabNode* base;  // where this node's field paths resolve from
};

void BuildTree(const PrefabNode& node, GameObject* parent, const PrefabNode* base, std::vector<Built>& built) {
    if (node.isTemplateRoot) base = &node;
    GameObject* object = GameObject::Create(node.name, parent);
    object->SetTag(node.tag);
    // Everything is built inactive and woken once every object and field is in place.
    object->SetActive(false);
    Transform& t = object->transform();
    t.SetLocalPosition(node.position);
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    built.push_back({&node, object, base});
    for (auto& child : node.children) BuildTree(child, object, base, built);
}

/// Builds the trees of `nodes` (paths in fields resolve from `pathBase`), reads every field, then
/// activates children before roots so that each tree wakes together. Returns the root objects.
std::vector<GameObject*> Build(const std::vector<const PrefabNode*>& nodes, const PrefabNode& pathBase,
                               GameObject* parent, const std::string& source,
                               const std::function<void(GameObject*)>& beforeWaking = {}) {
    std::vector<Built> built;
    std::vector<GameObject*> roots;
    for (const PrefabNode* node : nodes) {
        const size_t first = built.size();
        BuildTree(*node, parent, &pathBase, built);
        roots.push_back(built[first].object);
    }
    std::map<const PrefabNode*, GameObject*> objectOf;
    for (auto& b : built) objectOf[b.node] = b.object;
    // Every component exists before any field is read, so that a field may point at a component of
    // another object of the asset; nothing wakes yet, as every object is still inactive.
    std::vector<std::vector<Component*>> componentsOf(built.size());
    for (size_t i = 0; i < built.size(); ++i) {
        for (auto& pc : built[i].node->components) {
            std::unique_ptr<Component> component = ComponentRegistry::Create(pc.type);
            if (!component) continue;
            component->SetEnabled(pc.enabled);
            componentsOf[i].push_back(built[i].object->AttachComponent(std::move(component)));
        }
    }
    for (size_t i = 0; i < built.size(); ++i) {
        const Built& b = built[i];
        const PrefabNode& base = *b.base;
        FieldReader::Resolver resolver{
            [&base](std::string_view p) { return FindNode(base, p) != nullptr; },
            [&base, &objectOf](std::string_view p) -> GameObject* {
                const PrefabNode* n = FindNode(base, p);
                auto it = n ? objectOf.find(n) : objectOf.end();
                return it == objectOf.end() ? nullptr : it->second;
            }};
        size_t k = 0;
        for (auto& pc : b.node->components) {
            if (!ComponentRegistry::Has(pc.type)) continue;
            Component* component = componentsOf[i][k++];
            try {
                FieldReader reader(pc.fields, source + " > " + b.node->name + " > " + pc.type, resolver);
                component->ReadFields(reader);
            } catch (const AssetError& e) {
                Debug::LogError(e.what());  // checked at load already; kept safe all the same
            }
        }
    }
    if (beforeWaking)
        for (GameObject* root : roots) beforeWaking(root);
    for (auto it = built.rbegin(); it != built.rend(); ++it)
        if (it->object->IsAlive() && it->node->active) it->object->SetActive(true);
    return roots;
}

}  // namespace

std::unique_ptr<Prefab> Prefab::Parse(const Json& json, std::string source, const NestedLoader& loadNested,
                                      bool isScene) {
    auto prefab = std::unique_ptr<Prefab>(new Prefab());
    prefab->source_ = std::move(source);
    TreeReading reading{loadNested, prefab->source_};
    std::string path = prefab->source_;
    if (isScene) {
        if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array())
            Fail(prefab->source_, "a scene must be an object with an 'objects' array");
        for (auto& [key, value] : json.items())
            if (key != "objects" && key != "name") Fail(prefab->source_, "unknown key '" + key + "'");
        prefab->root_.name = "";
        prefab->root_.isTemplateRoot = true;
        for (auto& o : json["objects"]) prefab->root_.children.push_back(ParseNode(o, reading, 1));
        for (auto& child : prefab->root_.children) CheckFields(child, &prefab->root_, path);
    } else {
        prefab->root_ = ParseNode(json, reading, 1);
        prefab->root_.isTemplateRoot = true;
        CheckFields(prefab->root_, &prefab->root_, path);
    }
    prefab->levels_ = reading.deepest;
    prefab->objectCount_ = reading.objects;
    return prefab;
}

GameObject* Instantiate(const Prefab* prefab, GameObject* parent) {
    if (!prefab) return nullptr;
    const PrefabNode& root = prefab->root();
    return Build({&root}, root, parent, prefab->source(),
                 [&root](GameObject* o) { o->SetName(root.name + "(Clone)"); })
        .front();
}

GameObject* Instantiate(const Prefab* prefab, Vector3 worldPosition, GameObject* parent) {
    if (!prefab) return nullptr;
    const PrefabNode& root = prefab->root();
    return Build({&root}, root, parent, prefab->source(),
                 [&root, worldPosition](GameObject* o) {
                     o->SetName(root.name + "(Clone)");
                     o->transform().SetPosition(worldPosition);
                 })
        .front();
}

void InstantiateSceneObjects(const Prefab& scene) {
    std::vector<const PrefabNode*> nodes;
    for (auto& node : scene.root().children) nodes.push_back(&node);
    Build(nodes, scene.root(), nullptr, scene.source());
}
