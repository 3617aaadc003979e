// The runtime's contract: phase order, alarms, creation and destruction within a frame, moves,
// deactivation, persistence, input, touching, depth. A probe object logs every event it gets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets.h"
#include "engine/registry.h"
#include "engine/world.h"
#include "platform/headless/headless.h"
#include "state/game_state.h"

namespace tanyora {
namespace {

// Runs a World frame by frame on a headless platform and compares what its instances were told
// with exact expected lists. Probes append to one shared log, so the order of entries across
// instances is itself checked. The fixture's frame() empties that log, advances the world once and
// returns what was added. A probe's hook lets a test act from inside an event, which is how
// alarms, destruction, screen moves and platform calls get requested in the middle of a phase.
std::vector<std::string> g_log;

// A probe logs "<tag>:<event>" and runs an optional hook on each event.
class EventProbe : public Instance {
  // Lookups go by this object name, not by C++ type: PlacedProbe derives from this class, yet
  // instances_of("tProbe") leaves it out of the count in the screen start test.
  TANYORA_OBJECT(tProbe)
  std::string tag = "p";
  // Gets the event name without the tag, so hooks compare with plain "step" or "alarm0". An empty
  // hook is skipped, and tests assign nullptr to switch one off.
  std::function<void(EventProbe&, const std::string&)> hook;
  // Logs before it runs the hook, so whatever the hook sets off, such as the create event of a
  // child, comes after the event that caused it. The tag is read at that moment; on_create runs
  // before probe() can assign one, so a new probe's creation reads "p:create".
  void log(const std::string& ev) {
    g_log.push_back(tag + ":" + ev);
    if (hook) hook(*this, ev);
  }
  void on_create() override { log("create"); }
  void on_step() override { log("step"); }
  void on_alarm(int n) override { log("alarm" + std::to_string(n)); }
  // Draws as well as logs, so a test can look at the world's display list and not just at the log.
  void on_draw(Draw& d) override {
    log("draw");
    d.sprite("sBox", 0, x, y);
  }
  // The position is dropped here; tests tell a hit from a miss by whether a plain "press" follows.
  void on_press_anywhere(double, double) override { log("press_any"); }
  void on_release_anywhere(double, double) override { log("release_any"); }
  void on_press() override { log("press"); }
  void on_release() override { log("release"); }
  void on_back_press() override { log("back_press"); }
  void on_back_release() override { log("back_release"); }
  void on_async(const AdReport& r) override { log("async:" + r.kind); }
  void on_touching(Instance& o) override { log("touch:" + o.object()); }
  void on_screen_start() override { log("start"); }
  void on_screen_end() override { log("end"); }
};
// Logs nothing itself, so it shows up only as the "touch:tTarget" entry of a probe that overlaps
// it.
class TouchTarget : public Instance {
  TANYORA_OBJECT(tTarget)
  TouchTarget() { sprite_index = "sBox"; }
};
TANYORA_REGISTER(EventProbe);
TANYORA_REGISTER(TouchTarget);

// The origin (5, 5) centres the 10 by 10 box, so an instance at (100, 100) covers 95 to 105 on
// both axes. The touch and press tests count on these numbers, and the animation test on the 4
// frames.
const char* kManifest = R"({"sprites": {"sBox": {"frames": 4, "width": 10, "height": 10, "xorigin": 5,
  "yorigin": 5, "bbox": [0, 0, 10, 10]}}, "fonts": {}, "sounds": {"snA": {"file": "a"}}})";

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is global and outlives the fixture, so entries of an earlier test may still be in
    // it.
    g_log.clear();
    assets = Assets::parse(kManifest, "{}");
    // The order matters: next_screen() and previous_screen() walk this list, which makes rmA the
    // first screen and rmC the last.
    std::vector<ScreenDef> screens = {{"rmA", {}, ""}, {"rmB", {}, ""}, {"rmC", {}, ""}};
    world = std::make_unique<World>(assets, platform.ports(), screens, &state);
    world->start("rmA");
    world->frame();  // frame 0: the first screen
    g_log.clear();
  }
  // The tag and sprite are set after create() returns, so the create event has already run with
  // the defaults. A probe made between frames takes part in the whole of the next frame.
  EventProbe& probe(const std::string& tag, double x = 100, double y = 100) {
    auto& p = world->create<EventProbe>(x, y);
    p.tag = tag;
    p.sprite_index = "sBox";
    return p;
  }
  // The events logged during the next frame.
  std::vector<std::string> frame() {
    // Clearing first drops the create entries left by the test's own setup. The result is a copy,
    // so it stays valid when a later call clears the log again.
    g_log.clear();
    world->frame();
    return g_log;
  }
  Assets assets;
  headless::Platform platform;
  GameState state;
  // Declared last and so destroyed first: it was handed a pointer to state and the platform's
  // ports, which have to outlive it.
  std::unique_ptr<World> world;
};

// One probe has an alarm, input, a report, a step, a touch and a draw all due in the same frame.
// The target sits right on top of it and the press lands in its box, so both give an entry.
// Comparing the whole list also rules out extra events.
TEST_F(WorldTest, PhasesRunInOrderWithinOneFrame) {
  EventProbe& p = probe("p");
  p.touch_targets = {"tTarget"};
  world->create<TouchTarget>(100, 100);
  p.alarm[3] = 1;
  world->queue_press(100, 100);
  world->queue_back_press();
  world->queue_report("interstitial_clicked");
  std::vector<std::string> want = {
      "p:alarm3", "p:press_any",     "p:press", "p:back_press", "p:async:interstitial_clicked",
      "p:step",   "p:touch:tTarget", "p:draw"};
  EXPECT_EQ(frame(), want);
}

// Firing times are differences from the frame number at the time of setting. An alarm of 20 that
// its handler sets again must fire at 20, 40 and 60, so rearming neither loses nor gains a frame.
// The alarm of 25 must fire once and then stay idle for the rest of the 60 frames.
TEST_F(WorldTest, AlarmSetToNFiresNFramesLater) {
  struct Case {
    int slot;
    int n;
    bool rearm;               // the handler sets it to n again
    std::vector<long> fires;  // frames after it was set, over the next 60
  };
  const Case cases[] = {{0, 25, false, {25}}, {1, 20, true, {20, 40, 60}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("alarm " + std::to_string(c.slot));
    EventProbe& p = probe("p");
    long set_in = world->frame_number();
    p.alarm[c.slot] = c.n;
    std::vector<long> fired;
    p.hook = [&](EventProbe& self, const std::string& ev) {
      if (ev != "alarm" + std::to_string(c.slot)) return;
      fired.push_back(world->frame_number() - set_in);
      if (c.rearm) self.alarm[c.slot] = c.n;
    };
    for (int i = 0; i < 60; ++i) world->frame();
    EXPECT_EQ(fired, c.fires);
    // The hook refers to locals of this pass, so the probe has to be gone before they are and
    // before the next case adds its own.
    p.destroy();
    world->frame();
  }
}

// Probe a is created first and handled first. Its alarm sets b's to 1 while the alarm phase is
// still running; if b were then counted down in that same phase, it would fire at once instead of
// one frame later.
TEST_F(WorldTest, AlarmSetByAnEarlierHandlerInTheSamePhaseWaitsItsFullCount) {
  EventProbe& a = probe("a");
  EventProbe& b = probe("b");
  a.alarm[0] = 1;
  long fired = -1;
  a.hook = [&](EventProbe&, const std::string& ev) {
    if (ev == "alarm0") b.alarm[0] = 1;
  };
  b.hook = [&](EventProbe&, const std::string& ev) {
    if (ev == "alarm0") fired = world->frame_number();
  };
  world->frame();
  // Read after the frame in which a's alarm fired, so this is the frame in which b's alarm was
  // set.
  long set_in = world->frame_number();
  world->frame();
  EXPECT_EQ(fired, set_in + 1);
}

// Both alarms are due in the same frame; the first to fire sets the second's again.
TEST_F(WorldTest, ADueAlarmThatAnotherHandlerSetsAgainFiresAtItsNewTime) {
  struct Case {
    int again;
    std::vector<long> fires;  // frames after the frame both were due, over the next 10
  };
  // The case of 1 is the tight one: b must fire one frame after the shared frame. A 0 in the list
  // would mean that the old, already due alarm went through in spite of the new value.
  const Case cases[] = {{5, {5}}, {1, {1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("set again to " + std::to_string(c.again));
    EventProbe& a = probe("a");
    EventProbe& b = probe("b");
    a.alarm[2] = 1;
    b.alarm[2] = 1;
    // Both alarms stand at 1, so both are due in the next frame, and firing times are counted from
    // there.
    const long due = world->frame_number() + 1;
    std::vector<long> fired;
    a.hook = [&](EventProbe&, const std::string& ev) {
      if (ev == "alarm2") b.alarm[2] = c.again;
    };
    b.hook = [&](EventProbe&, const std::string& ev) {
      if (ev == "alarm2") fired.push_back(world->frame_number() - due);
    };
    // Eleven frames: the one in which both are due, then the ten that the expected list covers.
    for (int i = 0; i <= 10; ++i) world->frame();
    EXPECT_EQ(fired, c.fires);
    a.destroy();
    b.destroy();
    world->frame();
  }
}

// The hook creates an instance while the step phase is going through the existing ones. The
// newcomer must not be stepped in that pass, but the later draw phase has to include it.
TEST_F(WorldTest, InstanceCreatedDuringAPhaseJoinsFromTheNextPhase) {
  EventProbe& p = probe("p");
  p.hook = [&](EventProbe&, const std::string& ev) {
    if (ev == "step") probe("child");
  };
  std::vector<std::string> f = frame();
  // created in the step: no step of its own this frame, but it is drawn (its creation is logged
  // before its tag is set, hence "p:create")
  std::vector<std::string> want = {"p:step", "p:create", "p:draw", "child:draw"};
  EXPECT_EQ(f, want);
  // Keeps p from creating another child in the next frame's step.
  p.hook = nullptr;
  std::vector<std::string> next = frame();
  EXPECT_EQ(std::count(next.begin(), next.end(), "child:step"), 1);
}

// The flag shows that destroy() returns to the handler, which runs to its end. The lone "p:step"
// shows that the draw of the same frame already leaves the instance out, and the empty second
// frame that no event comes later.
TEST_F(WorldTest, DestroyFinishesTheEventAndIsNeverDrawnOrCalledAgain) {
  EventProbe& p = probe("p");
  bool after_destroy_ran = false;
  p.hook = [&](EventProbe& self, const std::string& ev) {
    if (ev == "step") {
      self.destroy();
      after_destroy_ran = true;
    }
  };
  std::vector<std::string> f = frame();
  EXPECT_TRUE(after_destroy_ran);
  EXPECT_EQ(f, std::vector<std::string>{"p:step"});
  EXPECT_TRUE(world->instances_of("tProbe").empty());
  EXPECT_TRUE(frame().empty());
}

// An alarm, an animation and a press are all pending, so the test sees that the instance is frozen
// and not merely silent: the alarm stays at 1 instead of counting down, and image_index stays at 0
// in spite of a speed of 1.
TEST_F(WorldTest, DeactivatedInstanceKeepsStateButGetsNoEventsAndIsNotDrawn) {
  EventProbe& p = probe("p");
  p.alarm[0] = 1;
  p.image_speed = 1;
  p.deactivate();
  world->queue_press(100, 100);
  EXPECT_TRUE(frame().empty());
  EXPECT_EQ(p.alarm[0], 1);
  EXPECT_EQ(p.image_index, 0);
  EXPECT_TRUE(world->display().empty());
  EXPECT_EQ(world->instances_of("tProbe").size(), 1u);  // still there
  world->goto_screen("rmB");
  world->frame();
  EXPECT_TRUE(world->instances_of("tProbe").empty());  // gone with its screen
}

// Asking for a move in a handler only records it, and the handler carries on. Once it returns, the
// steps still to come are dropped and both probes get their screen end in creation order. The new
// screen is in place by the end of the same frame.
TEST_F(WorldTest, MoveTakesEffectAfterTheRequestingEventAndSkipsToDraw) {
  EventProbe& a = probe("a");
  probe("b");
  a.hook = [&](EventProbe&, const std::string& ev) {
    if (ev == "step") {
      world->next_screen();
      state.level = 7;  // runs after the request; the new screen sees it
    }
  };
  std::vector<std::string> f = frame();
  std::vector<std::string> want = {"a:step", "a:end", "b:end"};
  EXPECT_EQ(f, want);  // b gets no step; nothing left is drawn
  EXPECT_EQ(world->screen(), "rmB");
  EXPECT_EQ(state.level, 7);
  EXPECT_TRUE(world->instances_of("tProbe").empty());
}

// Each request is made from a probe's step, and the test looks at the screen right after that
// frame. At either end of the list, a move further out must leave the world where it is.
TEST_F(WorldTest, EveryMoveKind) {
  struct Case {
    std::function<void(World&)> request;
    std::string from, to;
  };
  std::vector<Case> cases = {
      {[](World& w) { w.next_screen(); }, "rmA", "rmB"},
      {[](World& w) { w.previous_screen(); }, "rmB", "rmA"},
      {[](World& w) { w.goto_screen("rmC"); }, "rmA", "rmC"},
      {[](World& w) { w.restart_screen(); }, "rmB", "rmB"},
      {[](World& w) { w.previous_screen(); }, "rmA", "rmA"},  // nothing before the first
      {[](World& w) { w.next_screen(); }, "rmC", "rmC"},  // nothing after the last
  };
  for (const Case& c : cases) {
    // A request made between frames is carried out by the next one, so a case's starting screen
    // does not depend on where the previous case ended.
    world->goto_screen(c.from);
    world->frame();
    EventProbe& p = probe("p");
    p.hook = [&](EventProbe&, const std::string& ev) {
      if (ev == "step") c.request(*world);
    };
    world->frame();
    EXPECT_EQ(world->screen(), c.to) << c.from << " -> " << c.to;
  }
}

// Ending the game from an input event cuts the frame short: no step or draw follows, just the
// screen end. Any frame asked for afterwards must do nothing, which the unchanged frame number
// shows.
TEST_F(WorldTest, EndOfTheGameStopsTheFrames) {
  EventProbe& p = probe("p");
  p.hook = [&](EventProbe&, const std::string& ev) {
    if (ev == "back_press") world->end_game();
  };
  world->queue_back_press();
  std::vector<std::string> f = frame();
  EXPECT_EQ(f, (std::vector<std::string>{"p:back_press", "p:end"}));
  EXPECT_TRUE(world->ended());
  // The end also has to reach the platform, beyond the world's own flag.
  EXPECT_TRUE(platform.system.ended);
  long n = world->frame_number();
  world->frame();
  EXPECT_EQ(world->frame_number(), n);
}

// Placed on a screen; creates another instance from its own screen start.
class PlacedProbe : public EventProbe {
  TANYORA_OBJECT(tPlaced)
  PlacedProbe() { tag = "placed"; }
  // Replaces the probe's handler, so it must log "start" itself. The new probe is created while
  // screen start events are still going out, which is the case under test.
  void on_screen_start() override {
    log("start");
    world().create<EventProbe>(0, 0).tag = "made";
  }
};
// The screen list below refers to this object by the string "tPlaced", so it must be registered
// under that name.
TANYORA_REGISTER(PlacedProbe);

// The expected list follows the move: the new screen's object is created, then screen start
// reaches the older keeper and then the placed one, which creates "made". The draws come in the
// same order. There is no step, since a move goes straight on to drawing.
TEST(WorldScreens, ScreenStartReachesPlacedAndPersistentButNotWhatScreenStartCreates) {
  Assets assets = Assets::parse(kManifest, "{}");
  headless::Platform platform;
  GameState state;
  World world(assets, platform.ports(), {{"rmA", {}, ""}, {"rmB", {{"tPlaced", 0, 0}}, ""}}, &state);
  world.start("rmA");
  world.frame();
  auto& keeper = world.create<EventProbe>(0, 0);
  keeper.tag = "keeper";
  keeper.persistent = true;
  world.goto_screen("rmB");
  // Cleared after the keeper exists, so its own create entry stays out of the comparison.
  g_log.clear();
  world.frame();
  std::vector<std::string> want = {"placed:create", "keeper:start", "placed:start", "p:create",
                                   "keeper:draw",   "placed:draw",  "made:draw"};
  // no screen end for the persistent keeper; "made" (logged as p:create before its tag is set)
  // gets no screen start
  EXPECT_EQ(g_log, want);
  EXPECT_EQ(world.instances_of("tProbe").size(), 2u);  // keeper and made
}

// Placed on a screen; at its screen start asks for the move g_start_moves names for that screen.
std::vector<std::pair<std::string, std::string>> g_start_moves;
class StartMover : public Instance {
  TANYORA_OBJECT(tStartMover)
  void on_screen_start() override {
    // Compares with the current screen, so the world must already report the new screen by the
    // time screen start goes out.
    for (const auto& [from, to] : g_start_moves)
      if (world().screen() == from) world().goto_screen(to);
  }
};
TANYORA_REGISTER(StartMover);

// One frame may take several moves, because a screen start can ask for the next. Two screens that
// send to each other would go on without end, so World::kMoveHops limits the chain.
TEST(WorldScreens, AMoveAskedForAtScreenStartLandsInTheSameFrameUpToTheBound) {
  using Moves = std::vector<std::pair<std::string, std::string>>;
  // Alternates rmB, rmC, rmB and so on for kMoveHops entries. The first rmB is the move requested
  // in the step, so that one counts towards the bound too.
  std::vector<std::string> ping_pong;
  for (int i = 0; i < World::kMoveHops; ++i) ping_pong.push_back(i % 2 == 0 ? "rmB" : "rmC");
  struct Case {
    const char* name;
    Moves start_moves;
    std::vector<std::string> moves;  // taken in the frame of the first request
  };
  // A chain stops at a screen with no matching pair or no mover: one_more settles on rmC, which
  // has a mover but nothing to ask for, and two_more on rmA, which has none.
  const Case cases[] = {
      {"one_more", {{"rmB", "rmC"}}, {"rmB", "rmC"}},
      {"two_more", {{"rmB", "rmC"}, {"rmC", "rmA"}}, {"rmB", "rmC", "rmA"}},
      {"ping_pong", {{"rmB", "rmC"}, {"rmC", "rmB"}}, ping_pong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Assets assets = Assets::parse(kManifest, "{}");
    headless::Platform platform;
    GameState state;
    World world(assets, platform.ports(),
                {{"rmA", {}, ""}, {"rmB", {{"tStartMover", 0, 0}}, ""}, {"rmC", {{"tStartMover", 0, 0}}, ""}},
                &state);
    world.start("rmA");
    world.frame();
    // Filled once the world is already on rmA, and emptied at the end of the pass because the list
    // is global.
    g_start_moves = c.start_moves;
    std::vector<std::string> moves;
    // Records each move as it is taken; screen() alone would show just the last one.
    world.on_move = [&](const std::string& to) { moves.push_back(to); };
    EventProbe& p = world.create<EventProbe>(0, 0);
    p.hook = [&](EventProbe&, const std::string& ev) {
      if (ev == "step") world.goto_screen("rmB");
    };
    const long n = world.frame_number();
    world.frame();
    // However many moves were taken, they count as one frame.
    EXPECT_EQ(world.frame_number(), n + 1);
    EXPECT_EQ(moves, c.moves);
    EXPECT_EQ(world.screen(), c.moves.back());
    g_start_moves.clear();
  }
}

// Touching is a state and not a one-time event: with nothing moved, the second frame must report
// it again.
TEST_F(WorldTest, TouchingEventsComeEveryFrameWhileBoxesOverlap) {
  EventProbe& p = probe("p", 100, 100);
  p.touch_targets = {"tTarget"};
  TouchTarget& t = world->create<TouchTarget>(108, 100);  // boxes 95..105 and 103..113 overlap
  auto touches = [&] {
    auto f = frame();
    return std::count(f.begin(), f.end(), "p:touch:tTarget");
  };
  EXPECT_EQ(touches(), 1);
  EXPECT_EQ(touches(), 1);
  t.x = 110;  // edges meet: no overlap
  EXPECT_EQ(touches(), 0);
  // The target now covers 104.5 to 114.5 and so reaches half a unit past the probe's edge at 105.
  t.x = 109.5;
  EXPECT_EQ(touches(), 1);
}

// Boxes 95..105 and the target's, offset by (dx, dy): sharing an edge or a corner is not touching.
TEST_F(WorldTest, BoxesTouchOnlyWhereTheyOverlap) {
  struct Case {
    double dx, dy;
    bool touch;
  };
  // The boxes are 10 wide, so an offset of 10 puts edge on edge and 9.5 leaves an overlap of 0.5.
  // Both axes must overlap: (10, 10) meets at a corner and does not count, while (-9.5, 9.5)
  // shares a patch of 0.5 by 0.5.
  const Case cases[] = {
      {10, 0, false}, {9.5, 0, true},  {-10, 0, false}, {-9.5, 0, true}, {0, 10, false},
      {0, 9.5, true}, {0, -10, false}, {0, -9.5, true}, {10, 10, false}, {-9.5, 9.5, true},
  };
  EventProbe& p = probe("p", 100, 100);
  p.touch_targets = {"tTarget"};
  TouchTarget& t = world->create<TouchTarget>(0, 0);
  for (const Case& c : cases) {
    t.x = 100 + c.dx;
    t.y = 100 + c.dy;
    auto f = frame();
    EXPECT_EQ(std::count(f.begin(), f.end(), "p:touch:tTarget"), c.touch ? 1 : 0) << c.dx << "," << c.dy;
  }
}

// The left and top edges belong to the box, so (95, 95) hits, while 105 on either axis misses. A
// miss still gives the "anywhere" event, and on a hit that event comes before the instance's own.
TEST_F(WorldTest, PressAndReleaseAnywhereAndOnTheInstance) {
  probe("p", 100, 100);  // box 95..105
  struct Case {
    bool press;
    double x, y;
    std::vector<std::string> want;
  };
  std::vector<Case> cases = {
      {true, 100, 100, {"p:press_any", "p:press"}},
      {true, 95, 95, {"p:press_any", "p:press"}},
      {true, 105, 100, {"p:press_any"}},  // the right edge is outside
      {true, 100, 105, {"p:press_any"}},  // and so is the bottom one
      {false, 102, 98, {"p:release_any", "p:release"}},
      {false, 10, 10, {"p:release_any"}},
  };
  for (const Case& c : cases) {
    if (c.press)
      world->queue_press(c.x, c.y);
    else
      world->queue_release(c.x, c.y);
    std::vector<std::string> f = frame();
    std::vector<std::string> input;
    // Filters out the step and draw entries of the frame. The word "release" does not contain
    // "press", so both have to be looked for.
    for (auto& e : f)
      if (e.find("press") != std::string::npos || e.find("release") != std::string::npos) input.push_back(e);
    EXPECT_EQ(input, c.want) << c.x << "," << c.y;
  }
}

// Touches and back key events must keep one common order. Handling them kind by kind would put the
// two back entries next to each other. The release at (10, 10) misses the box, so it adds one
// entry and not two.
TEST_F(WorldTest, PointerAndBackKeyAreHandledInTheOrderTheyCame) {
  probe("p", 100, 100);
  world->queue_back_press();
  world->queue_press(100, 100);
  world->queue_back_release();
  world->queue_release(10, 10);
  std::vector<std::string> f = frame();
  std::vector<std::string> want = {"p:back_press",  "p:press_any", "p:press", "p:back_release",
                                   "p:release_any", "p:step",      "p:draw"};
  EXPECT_EQ(f, want);
}

// (0, 0) is outside the probe's box, so the press gives a "press_any" entry and no "press". The
// count of 0 in the second frame shows that delivered input is not kept.
TEST_F(WorldTest, InputIsDeliveredInTheNextFrameOnly) {
  probe("p");
  world->queue_press(0, 0);
  auto f1 = frame();
  auto f2 = frame();
  EXPECT_EQ(std::count(f1.begin(), f1.end(), "p:press_any"), 1);
  EXPECT_EQ(std::count(f2.begin(), f2.end(), "p:press_any"), 0);
}

// The shallow probe is created first but must be drawn last, so creation order alone cannot give
// this result. mid1 and mid2 share depth 0 and must not swap places.
TEST_F(WorldTest, DeeperDrawsFirstAndTiesKeepCreationOrder) {
  probe("shallow").depth = -5;
  probe("deep").depth = 10;
  probe("mid1").depth = 0;
  probe("mid2").depth = 0;
  std::vector<std::string> draws;
  for (auto& e : frame())
    if (e.ends_with(":draw")) draws.push_back(e);
  EXPECT_EQ(draws, (std::vector<std::string>{"deep:draw", "mid1:draw", "mid2:draw", "shallow:draw"}));
}

// Speeds are per frame: a vspeed of 60 adds 60 to y in one frame, and the step of that frame still
// sees 0.
TEST_F(WorldTest, AnimationWrapsAndMotionFollowsTheStep) {
  EventProbe& p = probe("p", 0, 0);
  p.image_speed = 1.5;
  p.vspeed = 60;
  double y_in_step = -1;
  p.hook = [&](EventProbe& self, const std::string& ev) {
    if (ev == "step") y_in_step = self.y;
  };
  frame();
  EXPECT_EQ(y_in_step, 0);  // moved after the step
  EXPECT_EQ(p.y, 60);
  frame();
  frame();
  // Three frames at 1.5 add up to 4.5, and taking off the 4 frames leaves 0.5: the fraction is
  // kept and the animation does not restart at 0.
  EXPECT_DOUBLE_EQ(p.image_index, 0.5);  // 4.5 wraps on 4 frames
}

// A report is not aimed at one instance, so both probes must get it, each exactly once.
TEST_F(WorldTest, ReportsReachEveryInstanceThatExistsAtDelivery) {
  probe("a");
  probe("b");
  world->queue_report("interstitial_displayed");
  auto f = frame();
  EXPECT_EQ(std::count(f.begin(), f.end(), "a:async:interstitial_displayed"), 1);
  EXPECT_EQ(std::count(f.begin(), f.end(), "b:async:interstitial_displayed"), 1);
}

// Platform calls made in one event after a message box wait for it and run, in the order they were
// made, once it is closed; a second box among them holds the rest until it is closed too. The frame
// loop waits as long as a box is open.
TEST_F(WorldTest, MessageBoxPausesFramesAndDefersLaterPlatformCalls) {
  struct Case {
    const char* name;
    std::function<void(World&)> calls;           // made in one step
    // Cumulative: the list at index k is the whole log with k boxes closed, so each one begins
    // with the entries of the one before. A case with n boxes has n + 1 lists.
    std::vector<std::vector<std::string>> logs;  // the log after the step, then after each closing
  };
  const Case cases[] = {
      {"an_interstitial_and_a_sound",
       [](World& w) {
         w.message("Terkunci");
         w.ad_show_interstitial(AdRequest::Automatic);
         w.sound("snA");
       },
       {{"dialog Terkunci"}, {"dialog Terkunci", "ad show_interstitial", "sound snA"}}},
      {"each_kind_in_order_and_a_sound_before_the_box_at_once",
       [](World& w) {
         w.sound("snA");
         w.message("Terkunci");
         w.share("teks");
         w.open_url("alamat");
         w.sound("snA");
         w.ad_show_interstitial(AdRequest::Automatic);
       },
       {{"sound snA", "dialog Terkunci"},
        {"sound snA", "dialog Terkunci", "share teks", "open_url alamat", "sound snA",
         "ad show_interstitial"}}},
      {"a_second_box_holds_the_rest",
       [](World& w) {
         w.message("Satu");
         w.share("teks");
         // This box is itself a deferred call. Closing "Satu" runs the share and then opens "Dua",
         // which holds back the three calls after it until it is closed as well.
         w.message("Dua");
         w.open_url("alamat");
         w.sound("snA");
         w.ad_show_interstitial(AdRequest::Automatic);
       },
       {{"dialog Satu"},
        {"dialog Satu", "share teks", "dialog Dua"},
        {"dialog Satu", "share teks", "dialog Dua", "open_url alamat", "sound snA", "ad show_interstitial"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The platform log runs on from case to case, so this case reads from its current end.
    size_t from = platform.log.events().size();
    auto logged = [&] {
      std::vector<std::string> out;
      const auto events = platform.log.events();
      for (size_t i = from; i < events.size(); ++i) {
        const auto& e = events[i];
        // An entry is the event's kind plus the value of its first field, as in "dialog Terkunci",
        // or the kind alone if it has no fields.
        out.push_back(e.kind + (e.fields.empty() ? "" : " " + e.fields.front().second));
      }
      return out;
    };
    EventProbe& p = probe("p");
    p.hook = [&](EventProbe&, const std::string& ev) {
      if (ev == "step") c.calls(*world);
    };
    frame();
    // Otherwise the next step would make all the calls again.
    p.hook = nullptr;
    const long n = world->frame_number();
    // Each pass checks the log, tries a frame that must not count, and closes one box. The last
    // list belongs to the state with no box open, so the loop leaves before it would close
    // another.
    for (size_t closed = 0; closed < c.logs.size(); ++closed) {
      SCOPED_TRACE(std::to_string(closed) + " boxes closed");
      EXPECT_EQ(logged(), c.logs[closed]);
      if (closed + 1 == c.logs.size()) break;
      ASSERT_TRUE(world->message_open());
      world->frame();
      EXPECT_EQ(world->frame_number(), n);  // paused
      // The next pass compares the log with no frame in between, so the deferred calls have to run
      // within this call.
      world->dismiss_message();
    }
    EXPECT_FALSE(world->message_open());
    // With the last box closed, frames count again.
    world->frame();
    EXPECT_EQ(world->frame_number(), n + 1);
    p.destroy();
  }
}

}  // namespace
}  // namespace tanyora
