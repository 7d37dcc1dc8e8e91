/*
 * Checks how timed input scripts are read from text and then played into a running engine.
 * Script::Parse turns the text into steps ordered by time, plus replay settings and frame times,
 * or returns nothing and fills in an error. ScriptPlayer takes over the parsed script, and its
 * BeforeFrame has to run ahead of each Engine::Tick so that the tick sees the input that is due.
 * The tests also hold both halves to escaping control bytes in the messages they produce.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "platform/Engine.h"
#include "platform/core/Printable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/ErrorLog.h"

TEST(Script, ParsesEveryVerbAndKeepsFileOrderForEqualTimes) {
    std::string error;
    auto script = Script::Parse(
        "# warm-up\n"
        "1.5 tap 100 200\n"
        "0.5 down 10 20   # comment after a step\n"
        "0.5 move 30 40\n"
        "\n"
        "0.5 up\n"
        "2 tapobj Ball_3\n"
        "2 click Dialog/DialogRoot_0/UIPanelParent/restartBtn\n"
        "3 network offline\n"
        "3 dump-on panels\n"
        "3 dump\n"
        "4 quit\n",
        "s.txt", error);
    ASSERT_TRUE(script) << error;
    using V = ScriptStep::Verb;
    std::vector<V> verbs;
    for (auto& s : script->steps) verbs.push_back(s.verb);
    // Sorting by time must be stable: the tap at 1.5 comes first in the text but fourth here,
    // while the three steps at 0.5 stay down, move, up. Swapping those would turn a drag into
    // something else.
    EXPECT_EQ(verbs, (std::vector<V>{V::Down, V::Move, V::Up, V::Tap, V::TapObject, V::Click, V::Network,
                                     V::DumpOnPanels, V::Dump, V::Quit}));
    // Indexes count sorted steps, not lines of text, so 1 is the move and 5 is the click.
    EXPECT_EQ(script->steps[1].x, 30);
    EXPECT_EQ(script->steps[1].y, 40);
    EXPECT_EQ(script->steps[5].argument, "Dialog/DialogRoot_0/UIPanelParent/restartBtn");
}

TEST(Script, RefusesAMalformedStepNamingItsLineWithItsBytesShownSafely) {
    struct Case {
        // A std::string rather than a char pointer, because one case holds a zero byte in the
        // middle; its s suffix keeps the bytes after that zero.
        std::string text;
        // Any part of the message will do, so a case spells out only what matters to it.
        std::string fault;
    };
    using namespace std::string_literals;
    for (const Case& c :
         {Case{"x dump\n", "s.txt:1: expected a time"}, Case{"-1 dump\n", "s.txt:1: expected a time"},
          Case{"0 dump\n1 fly\n", "s.txt:2: unknown verb 'fly'"},
          Case{"0 tap 1\n", "'tap' takes two numbers"}, Case{"0 down 1 2 3\n", "'down' takes two"},
          Case{"0 tapobj\n", "'tapobj' needs an object name"},
          Case{"0 network 5g\n", "offline, wifi or mobile"},
          Case{"0 dump-on balls\n", "'dump-on' takes 'panels'"}, Case{"0 up now\n", "no arguments"},
          Case{"0 key f1\n", "'key' takes escape, space, z or x"}, Case{"0 pause now\n", "no arguments"},
          Case{"0 tip\n", "'tip' needs its text"}, Case{"0 tip a\\x2\n", "'tip' needs its text"},
          Case{"0 frames\n", "'frames' takes frame times"}, Case{"0 frames 0.01*0\n", "COUNT from 1"},
          Case{"0 frames 0.00001\n", "0.0001 to 0.1 s"}, Case{"1 frames 0.01\n0 frames 0.01\n", "time order"},
          Case{"1 seed 3\n", "belongs at time 0"}, Case{"0 dump\n0 seed 3\n", "s.txt:2: the replay setting"},
          Case{"0 seed 3\n0 seed 4\n", "given twice"}, Case{"0 fps on\n", "takes no value"},
          // Control bytes are escaped and garbage is cut, so that nothing reaches the terminal raw.
          Case{"0 du\0mp\n"s, "s.txt:1: unknown verb 'du\\x00mp'"},
          Case{"\x1b[2J\a dump\n", "got '\\x1b[2J\\x07'"},
          Case{"0 network wifi\x1b]0;owned\x07\n", "got 'wifi\\x1b]0;owned\\x07'"},
          Case{std::string(5000, 'z') + " dump\n", "got '" + std::string(kPrintableLength, 'z') + "...'"}}) {
        std::string error;
        EXPECT_FALSE(Script::Parse(c.text, "s.txt", error)) << c.fault;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.fault << " -> " << error;
        // Counts raw control bytes, line breaks included. Taking each byte as unsigned keeps
        // values from 0x80 up from turning negative and being counted as below 0x20.
        EXPECT_EQ(
            std::count_if(error.begin(), error.end(), [](unsigned char b) { return b < 0x20 || b == 0x7f; }),
            0)
            << error;
    }
}

TEST(ScriptPlayer, TapAndClickPressOnOneFrameAndReleaseOnTheNext) {
    Engine engine;
    GameObject* canvas = GameObject::Create("Dialog");
    canvas->AddComponent<Canvas>();
    GameObject* button = GameObject::Create("okBtn", canvas);
    button->transform().SetLocalPosition({100, -200, 0});
    button->AddComponent<Image>()->size = {200, 80};

    std::string error;
    auto script = Script::Parse("0 tap 10 20\n0.05 click okBtn\n", "s.txt", error);
    ASSERT_TRUE(script);
    ScriptPlayer player(std::move(*script), {});
    std::vector<std::string> seen;
    for (int frame = 0; frame < 6; ++frame) {
        const float dt = 1.0f / 60.0f;
        // The player is given the time at which the coming frame ends. At 60 frames a second the
        // third call passes 3/60 = 0.05, which is when the click falls due.
        player.BeforeFrame(engine, engine.time() + dt);
        engine.Tick(dt);
        const InputState& in = engine.input();
        const Vector2 p = in.pointerScreen();
        // A press or release wins over the plain held state, so "held" would appear only if the
        // player kept the pointer down for longer than one frame.
        seen.push_back(std::string(in.wentDown() ? "down" : in.wentUp() ? "up" : in.held() ? "held" : "-") + "@" +
                       std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
    }
    // The click is due in the third frame (game time 0.05) at the button's centre: screen centre
    // (375, 667) moved by (100, -200) canvas units at scale 1, y pointing down on the screen.
    EXPECT_EQ(seen, (std::vector<std::string>{"down@10,20", "up@10,20", "down@475,867", "up@475,867", "-@475,867",
                                              "-@475,867"}));
}

TEST(ScriptPlayer, NamesAMissingTargetWithItsControlBytesEscaped) {
    Engine engine;
    std::string error;
    // Both steps are due at time 0 and neither target exists, so one BeforeFrame call must report
    // both: a missing target does not stop the steps after it.
    auto script = Script::Parse("0 tapobj Ball\x1b[2J\n0 click Dialog/\ax\n", "s.txt", error);
    ASSERT_TRUE(script) << error;
    ScriptPlayer player(std::move(*script), {});
    ErrorLog errors;
    player.BeforeFrame(engine, 1.0 / 60.0);
    // Stops the test here on a wrong count, since the next lines index into the log.
    ASSERT_EQ(errors.count(), 2);
    EXPECT_NE(errors.lines[0].find("'Ball\\x1b[2J'"), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[1].find("'Dialog/\\x07x'"), std::string::npos) << errors.lines[1];
}

TEST(Script, ReadsAReplaysSettingsFrameTimesAndEscapedArgumentsBack) {
    // Holds what the script syntax would otherwise swallow: outer spaces, a comment sign, the
    // escape character itself and a line break.
    const std::string awkward = " a #tip\\ with\nbytes ";
    const std::string escaped = EscapeStepArgument(awkward);
    // A raw # would start a comment and a raw line break would end the step, so neither may
    // survive escaping.
    EXPECT_EQ(escaped.find_first_of("#\n"), std::string::npos) << escaped;
    std::string error;
    auto script = Script::Parse("0 seed 7\n0 set app_version=1\\x232\n0 set network=wifi\n0 fps\n"
                                "0 frames 0.016712 0.1*3\n0.4 tip " + escaped + "\n0.3167 key x\n",
                                "r.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->settings.size(), 4u);
    // An escape takes exactly two hex digits, so \x232 reads as # followed by 2. The value of a
    // set line is the whole KEY=VALUE text.
    EXPECT_EQ(script->settings[1].value, "app_version=1#2");
    EXPECT_EQ(script->settings[3].name, "fps");
    ASSERT_EQ(script->frames.size(), 1u);
    ASSERT_EQ(script->frames[0].runs.size(), 2u);
    // The comparison is exact, so the expected number is built as 16712 microseconds divided in
    // double and then narrowed to float.
    EXPECT_EQ(script->frames[0].runs[0].seconds, static_cast<float>(16712 / 1e6));
    EXPECT_EQ(script->frames[0].runs[1].count, 3);
    // Settings and frame times are kept apart from the steps, which leaves the key at 0.3167 and,
    // after it, the tip at 0.4.
    ASSERT_EQ(script->steps.size(), 2u);
    EXPECT_EQ(script->steps[0].verb, ScriptStep::Verb::Key);
    EXPECT_EQ(script->steps[1].argument, awkward);
    EXPECT_EQ(script->cutShortLine, 0);
    // A last line without its line break is still parsed: "1 du" is refused as a bad step, while a
    // complete "1 dump" is accepted and its line number reported in cutShortLine. That field is 0
    // when the text ends properly.
    EXPECT_EQ(Script::Parse("0 dump\n1 du", "r.txt", error), std::nullopt);
    EXPECT_EQ(Script::Parse("0 dump\n1 dump", "r.txt", error)->cutShortLine, 2);
}
