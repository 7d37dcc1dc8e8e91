/*
 * Sends pointer input through a whole engine and checks what the UI makes of it: clicks, the
 * selection, pointer notifications and whether the UI kept the press. UiScene holds the engine and
 * a canvas, and its Press and Release each queue input and tick once, so the two fall in separate
 * frames and a test can change things in between. The outcome is read from counters and logs that
 * click listeners and probe components write, and from the event system and the input state.
 * Points are given in canvas units and turned into screen points just before they are queued.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/assets/Prefab.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
using Lines = std::vector<std::string>;
constexpr float kDt = 1.0f / 60.0f;

/// A game component that asks for pointer notifications.
class Probe : public Component, public PointerHandler {
public:
    std::string label;
    // Not owned, and it has to be set before the first press, because the handlers write to it
    // without a check.
    Lines* log = nullptr;
    void OnPointerDown() override { log->push_back(label + ".down"); }
    void OnPointerUp() override { log->push_back(label + ".up"); }
};

/// Overrides the pointer steps without being a pointer handler: the event system ignores it.
class NotAHandler : public Component {
public:
    Lines* log = nullptr;
    // If the event system ever called this, the extra line would break the log comparison in the
    // test.
    void OnPointerDown() override { log->push_back("ignored.down"); }
    void OnPointerUp() override { log->push_back("ignored.up"); }
};

/// An engine with one canvas (sorting order 0). Points are in canvas units (origin at the
/// centre, y up); the default 750-wide screen makes one unit one pixel.
struct UiScene {
    // Must stay ahead of canvas: members are built in order, and NewCanvas creates an object, for
    // which the engine has to exist.
    Engine engine;
    GameObject* canvas = NewCanvas("Canvas", 0);

    static GameObject* NewCanvas(std::string name, int sortingOrder) {
        GameObject* go = GameObject::Create(std::move(name));
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    static Image* NewImage(GameObject* parent, std::string name, Vector2 centre, Vector2 size = {100, 100}) {
        GameObject* go = GameObject::Create(std::move(name), parent);
        // A world position, so centre keeps its meaning under any parent. An icon placed at -170
        // under a button at -200 sits 30 units to the right of the button's centre.
        go->transform().SetPosition({centre.x, centre.y, 0});
        auto* image = go->AddComponent<Image>();
        image->size = size;
        return image;
    }
    static Button* NewButton(GameObject* parent, std::string name, Vector2 centre) {
        // The button shares the object with an image, and the image is what the pointer hits.
        return NewImage(parent, std::move(name), centre)->gameObject().AddComponent<Button>();
    }

    void Press(Vector2 at) {
        engine.input().QueuePointerDown(CanvasSpace::ToScreen(at));
        engine.Tick(kDt);
    }
    void Release(Vector2 at) {
        // The queued release carries no position, so the pointer is first moved to where it should
        // happen, within the same frame.
        engine.input().QueuePointerMove(CanvasSpace::ToScreen(at));
        engine.input().QueuePointerUp();
        engine.Tick(kDt);
    }
    // The name of the selected object, or an empty text when nothing is selected.
    std::string Selected() {
        GameObject* s = engine.eventSystem().currentSelectedGameObject();
        return s ? s->name() : "";
    }
};

// Images are 100 units wide by default, so one at kLeft covers x -250 to -150. kOffUI lies above
// everything the tests build, even the 400-unit panel, whose top edge is at 200.
const Vector2 kLeft{-200, 0}, kRight{200, 0}, kOffUI{0, 400};
}  // namespace

TEST(UIEvents, ClickNeedsPressAndReleaseOnTheSameStillUsableButton) {
    const Vector2 icon{-170, 0};  // a child image inside A, drawn over it
    struct Case {
        const char* name;
        Vector2 press, release;
        // Run between the press frame and the release frame. An empty function means that nothing
        // changes while the button is held.
        std::function<void(Button&)> whileHeld;
        int clicksA, clicksB;
    };
    const std::vector<Case> cases = {
        {"press and release on A", kLeft, kLeft, {}, 1, 0},
        {"press on A, release on B", kLeft, kRight, {}, 0, 0},
        {"press on B, release on A", kRight, kLeft, {}, 0, 0},
        {"press on A, release off the UI", kLeft, kOffUI, {}, 0, 0},
        {"press off the UI, release on A", kOffUI, kLeft, {}, 0, 0},
        {"press on A's icon, release on A", icon, kLeft, {}, 1, 0},
        {"press on A, release on A's icon", kLeft, icon, {}, 1, 0},
        {"A made non-interactable while held", kLeft, kLeft, [](Button& a) { a.interactable = false; }, 0, 0},
        {"A's button disabled while held", kLeft, kLeft, [](Button& a) { a.SetEnabled(false); }, 0, 0},
        {"A deactivated while held", kLeft, kLeft, [](Button& a) { a.gameObject().SetActive(false); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene ui;
        Button* a = UiScene::NewButton(ui.canvas, "A", kLeft);
        Button* b = UiScene::NewButton(ui.canvas, "B", kRight);
        // Covers x -180 to -160, inside A and clear of the point kLeft. It has no button of its
        // own, so a press or release on it has to count for its parent A.
        UiScene::NewImage(&a->gameObject(), "Icon", icon, {20, 20});
        int clicksA = 0, clicksB = 0;
        a->AddListener([&] { ++clicksA; });
        b->AddListener([&] { ++clicksB; });
        ui.Press(c.press);
        EXPECT_EQ(clicksA + clicksB, 0) << "no click before the release";
        if (c.whileHeld) c.whileHeld(*a);
        // Whether A can still be used is decided at this point: a button switched off after a good
        // press gets no click, though the pointer comes up right on it.
        ui.Release(c.release);
        EXPECT_EQ(clicksA, c.clicksA);
        EXPECT_EQ(clicksB, c.clicksB);
    }
}

TEST(UIEvents, ACancelledPressClicksNothingAndThePressedButtonHearsThePointerGoUp) {
    UiScene ui;
    Lines log;
    Button* a = UiScene::NewButton(ui.canvas, "A", kLeft);
    // On the same object as the button, so the log shows what the pressed object is told while the
    // listener counts the clicks.
    auto* probe = a->gameObject().AddComponent<Probe>();
    probe->label = "a";
    probe->log = &log;
    int clicks = 0;
    a->AddListener([&] { ++clicks; });
    ui.Press(kLeft);
    // The press ends through a cancel instead of a pointer up. The pressed object must still hear
    // its up, or a component that reacts to being held would stay that way.
    ui.engine.input().QueuePointerCancel();
    ui.engine.Tick(kDt);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (Lines{"a.down", "a.up"}));
    // The press must be forgotten as well, so that the next one starts afresh.
    EXPECT_EQ(ui.engine.eventSystem().pressedObject(), nullptr);
    ui.Press(kLeft);
    ui.Release(kLeft);
    EXPECT_EQ(clicks, 1) << "the next press and release click as ever";
}

TEST(UIEvents, TopmostCatchingElementTakesThePress) {
    // "Under" is a button at the centre of the first canvas; each case adds an "Over" button on
    // the same spot and says which of them a click at the centre reaches.
    struct Case {
        const char* name;
        std::function<void(UiScene&, GameObject& under)> build;
        const char* clicked;
    };
    const std::vector<Case> cases = {
        {"later sibling draws on top",
         [](UiScene& ui, GameObject&) { UiScene::NewButton(ui.canvas, "Over", {0, 0}); }, "Over"},
        {"moved to first sibling it is underneath",
         [](UiScene& ui, GameObject&) {
             // Siblings are drawn in order, so the first one lies underneath the others although
             // it was made last.
             UiScene::NewButton(ui.canvas, "Over", {0, 0})->transform().SetAsFirstSibling();
         },
         "Under"},
        {"child draws over its parent",
         [](UiScene&, GameObject& under) { UiScene::NewButton(&under, "Over", {0, 0}); }, "Over"},
        {"canvas of higher order on top though earlier in the scene",
         [](UiScene&, GameObject&) {
             GameObject* top = UiScene::NewCanvas("Top", 1);
             // Moved to the front of the scene so that scene order speaks against it: only its
             // sorting order of 1 over 0 can put it on top.
             top->transform().SetAsFirstSibling();
             UiScene::NewButton(top, "Over", {0, 0});
         },
         "Over"},
        {"canvas of lower order underneath though later in the scene",
         [](UiScene&, GameObject&) { UiScene::NewButton(UiScene::NewCanvas("Low", -1), "Over", {0, 0}); }, "Under"},
        {"inactive element is skipped",
         [](UiScene& ui, GameObject&) { UiScene::NewButton(ui.canvas, "Over", {0, 0})->gameObject().SetActive(false); },
         "Under"},
        {"element under an inactive parent is skipped",
         [](UiScene& ui, GameObject&) {
             GameObject* group = GameObject::Create("Group", ui.canvas);
             UiScene::NewButton(group, "Over", {0, 0});
             group->SetActive(false);
         },
         "Under"},
        {"raycastTarget off lets the press through",
         [](UiScene& ui, GameObject&) {
             // The switch is on the image. The button itself stays enabled and interactable, but
             // without a catching graphic the pointer does not find it.
             UiScene::NewButton(ui.canvas, "Over", {0, 0})->gameObject().GetComponent<Image>()->raycastTarget = false;
         },
         "Under"},
        {"disabled graphic lets the press through",
         [](UiScene& ui, GameObject&) {
             UiScene::NewButton(ui.canvas, "Over", {0, 0})->gameObject().GetComponent<Image>()->SetEnabled(false);
         },
         "Under"},
        {"a text label is not a target by default",
         [](UiScene& ui, GameObject&) {
             GameObject* label = GameObject::Create("Over", ui.canvas);
             // The label has the same size as the other buttons and a Button too, so only the
             // text's default of not catching the pointer can let the press through.
             label->AddComponent<Text>()->size = {100, 100};
             label->AddComponent<Button>();
         },
         "Under"},
        {"a disabled canvas catches nothing",
         [](UiScene& ui, GameObject&) { ui.canvas->GetComponent<Canvas>()->SetEnabled(false); }, ""},
        {"a scaled-down element covers less",
         [](UiScene& ui, GameObject&) {
             // At full size it would cover x -10 to 90 and take a press at 0. At half size it
             // begins at 15, so the press lands on "Under".
             Button* over = UiScene::NewButton(ui.canvas, "Over", {40, 0});
             over->transform().SetLocalScale({0.5f, 0.5f, 1});  // now covers x 15..65
         },
         "Under"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene ui;
        Button* under = UiScene::NewButton(ui.canvas, "Under", {0, 0});
        c.build(ui, under->gameObject());
        std::string clicked;
        // Listeners are added after the case has built its objects, so its new buttons report too.
        // Each click appends a name, and a click that reached both buttons would show as two names
        // run together.
        for (GameObject* go : ui.engine.AllObjects())
            if (auto* button = go->GetComponent<Button>()) button->AddListener([&clicked, go] { clicked += go->name(); });
        ui.Press({0, 0});
        ui.Release({0, 0});
        EXPECT_EQ(clicked, c.clicked);
    }
}

TEST(UIEvents, PressOnAButtonSelectsItAndAPressElsewhereClearsTheSelection) {
    UiScene ui;
    Button* sel = UiScene::NewButton(ui.canvas, "Sel", kLeft);
    sel->gameObject().SetTag("ClickUI");
    UiScene::NewImage(&sel->gameObject(), "SelIcon", {-170, 0}, {20, 20});
    UiScene::NewButton(ui.canvas, "Other", kRight);
    Button* off = UiScene::NewButton(ui.canvas, "Off", {0, -200});
    // It still has its image and catches the press, but it must be neither selected nor clicked.
    off->interactable = false;
    int offClicks = 0;
    off->AddListener([&] { ++offClicks; });
    UiScene::NewImage(ui.canvas, "Plain", {0, 200});

    ui.Press(kLeft);
    // Checked with ASSERT because the next line uses the selected object without a null check.
    ASSERT_EQ(ui.Selected(), "Sel") << "selected on the press, before the release";
    EXPECT_TRUE(ui.engine.eventSystem().currentSelectedGameObject()->CompareTag("ClickUI"));
    ui.Release(kLeft);
    EXPECT_EQ(ui.Selected(), "Sel") << "the selection outlives the release";

    struct Step {
        const char* name;
        Vector2 press;
        const char* selected;
    };
    // The steps share one scene and their order matters: each begins with the selection the last
    // one left. "Sel" is selected again by its icon so that the empty screen has something to
    // clear.
    const std::vector<Step> steps = {
        {"a plain image clears it", {0, 200}, ""},
        {"a button's child image selects the button", {-170, 0}, "Sel"},
        {"empty screen clears it", kOffUI, ""},
        {"one button, then another", kLeft, "Sel"},
        {"", kRight, "Other"},
        {"a non-interactable button clears it", {0, -200}, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ui.Press(s.press);
        // Read between press and release, because it is the press that changes the selection.
        EXPECT_EQ(ui.Selected(), s.selected);
        ui.Release(s.press);
    }
    EXPECT_EQ(offClicks, 0);

    ui.Press(kLeft);
    ui.Release(kLeft);
    Destroy(&sel->gameObject());
    // The tick lets the destroyed object go, after which the event system must answer null and not
    // a stale pointer.
    ui.engine.Tick(kDt);
    EXPECT_EQ(ui.engine.eventSystem().currentSelectedGameObject(), nullptr) << "a destroyed selection reads none";
}

TEST(UIEvents, PointerNotificationsGoToTheNearestHandlerUpTheChain) {
    UiScene ui;
    Lines log;
    GameObject* panel = &UiScene::NewImage(ui.canvas, "Panel", {0, 0}, {400, 400})->gameObject();
    // Returns the probe so that the caller can go on with it, as the sleeper does to switch itself
    // off.
    auto addProbe = [&](GameObject* go, std::string label) {
        auto* probe = go->AddComponent<Probe>();
        probe->label = std::move(label);
        probe->log = &log;
        return probe;
    };
    addProbe(panel, "panel");
    // A disabled handler on the same object as a working one: "sleeper" must not turn up in the
    // log.
    addProbe(panel, "sleeper")->SetEnabled(false);
    panel->AddComponent<NotAHandler>()->log = &log;
    UiScene::NewImage(panel, "Child", {-100, 0});  // no handler of its own
    Button* childButton = UiScene::NewButton(panel, "ChildButton", {100, 0});
    addProbe(&childButton->gameObject(), "childButton");
    int childClicks = 0;
    childButton->AddListener([&] { ++childClicks; });

    struct Case {
        const char* name;
        Vector2 press, release;
        Lines afterPress, afterRelease;
    };
    // The point {0, 150} is on the panel but beside both children. In the third case the pointer
    // comes up there, over the panel, and still "childButton" is told, because the up goes to
    // whoever got the down.
    const std::vector<Case> cases = {
        {"own image; the release goes to the pressed object wherever it is", {0, 150}, kOffUI, {"panel.down"},
         {"panel.down", "panel.up"}},
        {"child without a handler passes it up", {-100, 0}, {-100, 0}, {"panel.down"}, {"panel.down", "panel.up"}},
        {"a child button is nearer than the panel", {100, 0}, {0, 150}, {"childButton.down"},
         {"childButton.down", "childButton.up"}},
        {"nothing under the pointer", kOffUI, {0, 0}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        ui.Press(c.press);
        // The log is compared before the release as well, which shows that the down arrives in the
        // press frame and not together with the up.
        EXPECT_EQ(log, c.afterPress);
        ui.Release(c.release);
        EXPECT_EQ(log, c.afterRelease);
    }
    EXPECT_EQ(childClicks, 0) << "released off the child button";
}

TEST(UIEvents, OnlyAPressOnACatchingElementIsKeptFromTheBoard) {
    struct Case {
        const char* name;
        Vector2 press;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"button", kLeft, true},
        {"plain image", kRight, true},
        {"image with raycastTarget off", {0, 200}, false},
        {"empty screen", kOffUI, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene ui;
        UiScene::NewButton(ui.canvas, "Button", kLeft);
        UiScene::NewImage(ui.canvas, "Plain", kRight);
        // Lies at the third case's point but does not catch, so that press has to stay free for
        // the board.
        UiScene::NewImage(ui.canvas, "Glass", {0, 200})->raycastTarget = false;
        ui.Press(c.press);
        // The frame's input, as the collider taps after the UI events saw it.
        ASSERT_TRUE(ui.engine.input().wentDown());
        EXPECT_EQ(ui.engine.input().pressTakenByUI(), c.taken);
    }
}

TEST(UIEvents, ListenersMayRewireDeactivateOrDestroyTheirButton) {
    UiScene ui;
    Lines log;
    Button* button = UiScene::NewButton(ui.canvas, "B", kLeft);
    int secondId = 0;
    button->AddListener([&] {
        log.push_back("first");
        // secondId is captured by reference because it is assigned only after this listener has
        // been added. Removing the second listener here must not upset the click that is running.
        button->RemoveListener(secondId);
        button->AddListener([&] { log.push_back("late"); });
        // The button goes inactive in the middle of its click, and the second listener still runs.
        button->gameObject().SetActive(false);
    });
    secondId = button->AddListener([&] { log.push_back("second"); });
    ui.Press(kLeft);
    ui.Release(kLeft);
    EXPECT_EQ(log, (Lines{"first", "second"})) << "the click runs the listeners it started with";
    EXPECT_FALSE(button->gameObject().activeSelf());

    ui.Press(kLeft);
    EXPECT_FALSE(ui.engine.input().pressTakenByUI()) << "an inactive button catches nothing";
    ui.Release(kLeft);

    button->gameObject().SetActive(true);
    log.clear();
    ui.Press(kLeft);
    ui.Release(kLeft);
    // Now the changes show: the second listener is gone and the late one, added during the first
    // click, runs. This click adds one more late listener and deactivates the button again, hence
    // the clean-up that follows.
    EXPECT_EQ(log, (Lines{"first", "late"}));

    // A listener destroying its own button object, and a second button on it, mid-click.
    button->RemoveAllListeners();
    button->gameObject().SetActive(true);
    // Two buttons on one object both belong to the same click. The first one's listener destroys
    // the twin before its turn comes.
    Button* twin = button->gameObject().AddComponent<Button>();
    button->AddListener([&] {
        Destroy(twin);
        // The listener destroys the object that is calling it, so the click has to finish without
        // relying on that button. After this release neither button nor twin may be used.
        Destroy(&button->gameObject());
    });
    int twinClicks = 0;
    twin->AddListener([&] { ++twinClicks; });
    ui.Press(kLeft);
    ui.Release(kLeft);
    EXPECT_EQ(twinClicks, 0) << "a button removed earlier in the same click does not fire";
    // The press had selected this button, so the selection must be dropped along with the object.
    EXPECT_EQ(ui.engine.eventSystem().currentSelectedGameObject(), nullptr);
    ui.Press(kLeft);
    EXPECT_FALSE(ui.engine.input().pressTakenByUI());
}

TEST(UIEvents, ButtonIsMadeByNameFromATemplate) {
    UiScene ui;
    const Json json = Json::parse(R"({"name": "Btn", "components": [
        {"type": "Image", "size": [80, 80]}, {"type": "Button", "interactable": false}]})");
    auto prefab = Prefab::Parse(json, "test:Btn", [](const std::string&) { return nullptr; }, false);
    GameObject* go = Instantiate(prefab.get(), ui.canvas);
    // ASSERT rather than EXPECT, since the lines below would go through a null pointer.
    ASSERT_NE(go, nullptr);
    Button* button = go->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // The buttons in the tests above can be clicked without setting this, so false can only come
    // from the template.
    EXPECT_FALSE(button->interactable);
}
