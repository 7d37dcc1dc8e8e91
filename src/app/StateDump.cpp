/*
 * Turns the live scene into one JSON record by reading state and changing none of it. Build drives
 * the work: it takes the clock and frame from the engine, game values from GameData, then scans
 * the engine's objects for balls and its root objects for the UI tree. The helpers each return or
 * append a fragment, which Build places under its own key. A missing parent, body, camera or
 * current ball is written as null, so those keys stay present in the record.
 */
#include "app/StateDump.h"

#include <cmath>

#include "framework/NxPoolMgr.h"
#include "framework/NxUIMgr.h"
#include "gameplay/GameData.h"
#include "platform/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace {

OrderedJson Pair(float x, float y) { return OrderedJson::array({x, y}); }

// Climbs the parent chain, putting each name in front, so a Label inside Panel inside Dialog gives
// "Dialog/Panel/Label". Siblings with equal names share a path, so it is no unique key.
std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* p = object.transform().parent(); p; p = p->transform().parent())
        path = p->name() + "/" + path;
    return path;
}

OrderedJson Game() {
    OrderedJson g;
    g["gameIsOver"] = GameData::gameIsOver();
    g["curGetScore"] = GameData::curGetScore();
    g["bestScore"] = GameData::bestScore();
    g["canIsMoveBall"] = GameData::canIsMoveBall();
    g["canIsCreatBall"] = GameData::canIsCreatBall();
    g["canIsPlayEffAudio"] = GameData::canIsPlayEffAudio();
    g["curOperateType"] = static_cast<int>(GameData::curOperateType());
    g["curBall"] = GameData::curBall() ? OrderedJson(GameData::curBall()->name()) : OrderedJson(nullptr);
    g["weights"] = OrderedJson::array({GameData::BallPercent_1(), GameData::BallPercent_2(), GameData::BallPercent_3(),
                                       GameData::BallPercent_4(), GameData::BallPercent_5()});
    g["window"] = GameData::curCreatBallIndex();
    return g;
}

/// Objects waiting to be handed out again, by name: pooled effects and voices, and parked balls.
OrderedJson Pool() {
    // The sorted map merges both sources under one name: 2 from the pool manager and 3 parked
    // balls give 5. It also keeps the output in name order from one record to the next.
    std::map<std::string, int> counts;
    if (const NxPoolMgr* pools = NxPoolMgr::Existing()) counts = pools->Counts();
    // Null references are skipped, and a name holding nothing else adds no entry.
    for (const auto& [name, balls] : GameData::allHideBalls())
        for (const Ref<GameObject>& ball : balls)
            if (ball) ++counts[name];
    OrderedJson pool = OrderedJson::object();
    for (const auto& [name, count] : counts) pool[name] = count;
    return pool;
}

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
    const Rigidbody2D* body = ball.GetComponent<Rigidbody2D>();
    b["body"] = !body ? OrderedJson(nullptr)
                : body->bodyType() == RigidbodyType2D::Static ? OrderedJson("static")
                : body->bodyType() == RigidbodyType2D::Dynamic ? OrderedJson("dynamic")
                                                               : OrderedJson("kinematic");
    // Zero also stands for "no body" here; the "body" key being null tells the two apart. "radius"
    // has no such companion key.
    b["mass"] = body ? body->mass() : 0.0f;
    const CircleCollider2D* circle = ball.GetComponent<CircleCollider2D>();
    b["radius"] = circle ? circle->WorldRadius() : 0.0f;
    return b;
}

// Writes a parent before its children, all into one flat array where the path carries the nesting.
// Inactive objects are included, while "text" and "alpha" appear only when the component exists.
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
    // Rounded to whole microseconds: 1.23456789 becomes 1.234568.
    e["t"] = std::round(event.t * 1e6) / 1e6;
    e["kind"] = event.kind;
    // Copied last and to the same level, so an event field called "t" or "kind" would replace the
    // value set above.
    for (auto& [key, value] : event.fields.items()) e[key] = value;
    return e;
}

}  // namespace

std::optional<Vector2> StateDump::TapPoint(const GameObject& object) {
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const Vector3 p = camera->WorldToScreenPoint(object.transform().position());
    // Flips y from a bottom origin to a top one: on a screen 1280 high, y = 1000 becomes 280.
    return Vector2{p.x, static_cast<float>(Screen::height()) - p.y};
}

OrderedJson StateDump::Panels() {
    OrderedJson panels = OrderedJson::object();
    for (const auto& [name, open] : NxUIMgr::OpenStates()) panels[name] = open;
    return panels;
}

OrderedJson StateDump::Build(Engine& engine, const std::vector<RunEvent>& events) {
    OrderedJson dump;
    dump["t"] = std::round(engine.time() * 1e6) / 1e6;
    dump["frame"] = engine.frameCount();
    dump["game"] = Game();
    // Created as an array so that a scene without balls gives [] and not null.
    OrderedJson balls = OrderedJson::array();
    // Searching from position 0 only makes this a prefix test: "Ball_3" passes, "MyBall_3" does
    // not.
    for (GameObject* o : engine.AllObjects())
        if (o->name().rfind("Ball_", 0) == 0) balls.push_back(Ball(*o));
    dump["balls"] = std::move(balls);
    dump["pool"] = Pool();
    dump["panels"] = Panels();
    OrderedJson ui = OrderedJson::array();
    // Only root objects are tested, so a "Dialog" nested under another object starts no walk of
    // its own.
    for (GameObject* root : engine.roots())
        if (root->name() == "Dialog") CollectUi(*root, ui);
    dump["ui"] = std::move(ui);
    OrderedJson list = OrderedJson::array();
    for (const RunEvent& e : events) list.push_back(Event(e));
    dump["events"] = std::move(list);
    return dump;
}
