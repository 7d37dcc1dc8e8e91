#include "app/StateDump.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace {

OrderedJson Pair(float x, float y) { return OrderedJson::array({x, y}); }

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* p = object.transform().parent(); p; p = p->transform().parent())
        path = p->name() + "/" + path;
    return path;
}

OrderedJson Game() { return OrderedJson::object(); }
OrderedJson Pool() { return OrderedJson::object(); }

OrderedJson Ball(const GameObject& ball) {
    const Transform& t = ball.transform();
    const Vector3 world = t.position(), local = t.localPosition(), scale = t.localScale();
    OrderedJson b;
    b["id"] = ball.GetInstanceID();
    b["name"] = ball.name();
    b["tag"] = ball.tag();
    b["active"] = ball.activeInHierarchy();
    b["parent"] = t.parent() ? OrderedJson(t.parent()->name()) : OrderedJson(nullptr);
    b["world"] = Pair(world.x, world.y);
    b["local"] = Pair(local.x, local.y);
    auto screen = StateDump::TapPoint(ball);
    b["screen"] = screen ? Pair(screen->x, screen->y) : OrderedJson(nullptr);
    b["scale"] = OrderedJson::array({scale.x, scale.y, scale.z});
    b["body"] = nullptr;
    b["mass"] = 0;
    b["radius"] = 0;
    return b;
}

void CollectUi(const GameObject& object, OrderedJson& out) {
    OrderedJson e;
    e["path"] = PathOf(object);
    e["active"] = object.activeInHierarchy();
    if (const Text* text = object.GetComponent<Text>()) e["text"] = text->text;
    if (const Graphic* graphic = object.GetComponent<Graphic>()) e["alpha"] = graphic->color.a;
    out.push_back(std::move(e));
    for (const GameObject* child : object.transform().children()) CollectUi(*child, out);
}

OrderedJson Event(const RunEvent& event) {
    OrderedJson e;
    e["t"] = std::round(event.t * 1e6) / 1e6;
    e["kind"] = event.kind;
    for (auto& [key, value] : event.fields.items()) e[key] = value;
    return e;
}

}  // namespace

std::optional<Vector2> StateDump::TapPoint(const GameObject& object) {
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const Vector3 p = camera->WorldToScreenPoint(object.transform().position());
    return Vector2{p.x, static_cast<float>(Screen::height()) - p.y};
}

OrderedJson StateDump::Panels() { return OrderedJson::object(); }

OrderedJson StateDump::Build(Engine& engine, const std::vector<RunEvent>& events) {
    OrderedJson dump;
    dump["t"] = std::round(engine.time() * 1e6) / 1e6;
    dump["frame"] = engine.frameCount();
    dump["game"] = Game();
    OrderedJson balls = OrderedJson::array();
    for (GameObject* o : engine.AllObjects())
        if (o->name().rfind("Ball_", 0) == 0) balls.push_back(Ball(*o));
    dump["balls"] = std::move(balls);
    dump["pool"] = Pool();
    dump["panels"] = Panels();
    OrderedJson ui = OrderedJson::array();
    for (GameObject* root : engine.roots())
        if (root->name() == "Dialog") CollectUi(*root, ui);
    dump["ui"] = std::move(ui);
    OrderedJson list = OrderedJson::array();
    for (const RunEvent& e : events) list.push_back(Event(e));
    dump["events"] = std::move(list);
    return dump;
}
