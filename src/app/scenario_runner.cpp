/*
 * Plays a script's commands one after another on an engine, running frames until each command's
 * time comes and stopping at the first failure. A command passes through runCommand, which
 * advances the clock, and then through act, which picks the operator() overload for its action,
 * either once or repeatedly for a within line. Overloads that change the game reach it through the
 * store, statics, buttons, driving input or autopilot; the expect overloads compare and return an
 * error saying what was found. run plays a whole script with tracing, while begin followed by
 * playTo plays it in pieces and keeps its place in next_. Both reset the shared statics and build
 * the tally before any command runs, since load and expect events use it.
 */
#include "app/scenario_runner.h"

#include <cmath>

#include "app/game_wiring.h"
#include "app/json_text.h"
#include "app/route_driver.h"
#include "app/run_recorder.h"
#include "app/trace_writer.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/roads/lamp.h"
#include "platform/roads/road_network_root.h"
#include "platform/traffic/driving_route.h"
#include "platform/traffic/route_plan.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/operation_call.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/driving_input.h"
#include "platform/vehicle/vehicle_controller.h"

namespace velorin {

namespace {

using namespace scenario;

// The vehicle is what a scene tags as the player's.
constexpr std::string_view kVehicleTag = "Player";


// "expected shown HUD/a but found hidden"
Status expected(const Action& action, std::string_view found) {
    // Printed expectations begin with "expect ", so the erase removes exactly those seven
    // characters. Passing an action that prints another way would cut into its own text.
    std::string expectation = printAction(action);
    expectation.erase(0, std::string_view("expect ").size());
    return Error{"expected " + expectation + " but found " + std::string(found)};
}

std::string describeValue(const StoreValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return shortestDecimal(*f);
    return scriptString(std::get<std::string>(value));
}

std::string describeStatic(const StaticValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    return std::to_string(std::get<int>(value));
}

// Reads with the type of the expected value, because the caller compares two variants and those
// are equal only when they hold the same type: int 1 and float 1 differ.
StoreValue readStore(const Store& store, const std::string& key, const StoreValue& like) {
    if (std::holds_alternative<int>(like)) return store.getInt(key);
    if (std::holds_alternative<float>(like)) return store.getFloat(key);
    return store.getString(key);
}

// Depth first, an object before its children and earlier siblings first. A hidden object is not
// returned itself, but its children are still searched, unlike in firstShown.
Object* firstTagged(std::span<Object* const> objects, std::string_view tag) {
    for (Object* object : objects) {
        if (object->active() && object->tag() == tag) return object;
        if (Object* below = firstTagged(object->children(), tag)) return below;
    }
    return nullptr;
}

// The first component T on a shown object, depth first.
template <class T>
const T* firstShown(std::span<Object* const> objects) {
    for (Object* object : objects) {
        // Skips the whole branch, so a shown child below a hidden parent is not considered.
        if (!object->active()) continue;
        if (const T* found = object->get<T>()) return found;
        if (const T* below = firstShown<T>(object->children())) return below;
    }
    return nullptr;
}

// A successful result holds a non-null pointer, so callers may dereference it once they have
// checked the result.
template <class T>
Result<T*> component(Object& object, std::string_view what) {
    if (T* found = object.get<T>()) return found;
    return Error{object.path() + " has no " + std::string(what)};
}

// Unsets the trace sink however the run ends.
class SinkScope {
public:
    // The engine is given the sink's address, so the sink must outlive this scope. The destructor
    // sets null and does not restore a sink that was set earlier.
    SinkScope(Engine& engine, EventSink& sink) : engine_(&engine) { engine.setEventSink(&sink); }
    SinkScope(const SinkScope&) = delete;
    SinkScope& operator=(const SinkScope&) = delete;
    ~SinkScope() { engine_->setEventSink(nullptr); }

private:
    Engine* engine_;
};

// Hands every event to the trace and to the tally of the script's event counts.
class RunSink : public EventSink {
public:
    // Owns neither sink; both must live as long as events can arrive. The trace gets each event
    // before the tally does.
    RunSink(EventSink& trace, EventSink& tally) : trace_(&trace), tally_(&tally) {}
    void record(std::string_view event, std::span<const EventField> fields) override {
        trace_->record(event, fields);
        tally_->record(event, fields);
    }

private:
    EventSink* trace_;
    EventSink* tally_;
};

}  // namespace

// The pose tracer gets a lookup and not a fixed object, so a car that comes with a newly loaded
// scene is found too. The lambda captures this, which ties it to the runner's address.
ScenarioRunner::ScenarioRunner(Engine& engine, ScenarioGame game, std::ostream* trace)
    : engine_(&engine), game_(game), trace_(trace), autopilot_(engine),
      poses_(engine, [this] { return vehicle(); }) {}

// Nothing here clears the engine, the recorder or the autopilot; only the statics, the wait time
// and the tally start afresh. A script without commands succeeds without running a frame.
Status ScenarioRunner::run(const Script& script) {
    if (game_.statics) game_.statics->reset();
    waitedTo_ = 0;
    TraceWriter writer(*engine_, trace_);
    EventTally& tally = tally_.emplace(*engine_, script);
    RunSink sink(writer, tally);
    // Declared after the writer and the sink so that it is destroyed first: the engine lets go of
    // the sink before the objects behind it disappear, on the error return as well.
    const SinkScope scope(*engine_, sink);
    for (const Command& command : script.commands) {
        const Status status = runCommand(command);
        if (status) continue;
        std::string report =
            script.file + ":" + std::to_string(command.line) + ": " + status.error().message;
        // The writer keeps its recent events for this report, which is why it is created even when
        // the trace stream is null.
        report += "\nlast trace events:";
        if (writer.recent().empty()) report += " none";
        for (const std::string& line : writer.recent()) report += "\n  " + line;
        return Error{std::move(report)};
    }
    return {};
}

// Keeps a pointer to the script, not a copy. The tally is built here too because load and expect
// events dereference it without a check.
void ScenarioRunner::begin(const Script& script) {
    if (game_.statics) game_.statics->reset();
    tally_.emplace(*engine_, script);
    begun_ = &script;
    next_ = 0;
    waitedTo_ = 0;
}

// A command without a time runs as soon as it is reached, whatever the limit. With commands at 2
// and 5, playTo(3) runs the first, stops before the second and runs frames to 3 s. next_ moves on
// only after success, so a failed command is tried again by the next call.
Status ScenarioRunner::playTo(double seconds) {
    for (; !finished(); ++next_) {
        const Command& command = begun_->commands[next_];
        // A command timed exactly at the limit still belongs to this call.
        if (command.at && *command.at > seconds) break;
        if (const Status done = runCommand(command); !done) return done;
    }
    // Runs no frame when a command, such as a within line, has already taken the clock past the
    // limit.
    return advanceTo(seconds);
}

// The order matters: first the frames up to the command's time, then the action, then the
// recorder, so the recorder hears of an action at the game time it was done.
Status ScenarioRunner::runCommand(const Command& command) {
    if (command.at) {
        // Compared with the last successful wait, not with the clock, because frames commonly
        // overshoot a requested time. After a wait that came true at 4.5 s, a command at 4 is an
        // error and one at 4.5 is accepted.
        if (*command.at < waitedTo_)
            return Error{"time " + shortestDecimal(*command.at) + " had passed: a within line before it waited until " +
                         shortestDecimal(waitedTo_) + " s"};
        const Status reached = advanceTo(*command.at);
        if (!reached) return reached;
    }
    const Status done = command.within ? waitFor(command.action, *command.within) : act(command.action);
    // Failed actions are not recorded. An expectation that holds is passed on as well, without its
    // within time.
    if (done && recorder_) recorder_->acted(command.action);
    return done;
}

// Runs whole frames, so the clock may end past the target: with 0.5 s frames from zero, 1.2 s is
// reached at 1.5 s. A target already passed needs no frame and succeeds.
Status ScenarioRunner::advanceTo(double seconds) {
    const Ticks target = secondsToTicks(seconds);
    while (engine_->clock().now() < target)
        if (const Status ran = runFrame(seconds); !ran) return ran;
    return {};
}

// Tests before the first frame and again after each one. With 0.5 s frames, waiting 1 s from 10 s
// tests at 10, 10.5 and 11 before giving up. The deadline is kept in ticks for the comparison, and
// in seconds for the messages.
Status ScenarioRunner::waitFor(const Action& expectation, double seconds) {
    const GameClock& clock = engine_->clock();
    const double until = clock.seconds() + seconds;
    const Ticks deadline = clock.now() + secondsToTicks(seconds);
    while (true) {
        const Status held = act(expectation);
        if (held) {
            waitedTo_ = clock.seconds();
            return held;
        }
        // Checked after the test, so even a wait of 0 s tests once and the frame that reaches the
        // deadline still counts.
        if (clock.now() >= deadline)
            return Error{held.error().message + " within " + shortestDecimal(seconds) + " s (by " +
                         shortestDecimal(until) + " s)"};
        if (const Status ran = runFrame(until); !ran) return ran;
    }
}

// One frame on the way to game time `towards`.
Status ScenarioRunner::runFrame(double towards) {
    // Without the check for a clock that did not move, a time scale of 0 would keep advanceTo and
    // waitFor looping forever.
    GameClock& clock = engine_->clock();
    const Ticks before = clock.now();
    engine_->runFrame();
    if (clock.now() != before) return {};
    return Error{"game time stands still (time scale " + shortestDecimal(clock.scale()) + ") at " +
                 shortestDecimal(clock.seconds()) + " s, so " + shortestDecimal(towards) +
                 " s is never reached"};
}

// The overload is chosen at compile time for every alternative, so an action type added to the
// variant needs its own operator() before this builds.
Status ScenarioRunner::act(const Action& action) {
    return std::visit([this](const auto& a) { return (*this)(a); }, action);
}

// Finds hidden objects too; use liveObject where the action requires a shown one. An object that
// is found but no longer live is reported as missing.
Result<Object*> ScenarioRunner::object(const std::string& path) const {
    Scene* scene = engine_->scene();
    if (!scene) return Error{"no scene is loaded to find " + path + " in"};
    Object* found = scene->find(path);
    if (!found || !found->live())
        return Error{"no object " + path + " in scene " + scene->name()};
    return found;
}

Result<Object*> ScenarioRunner::liveObject(const std::string& path) const {
    auto found = object(path);
    if (found && !(*found)->active()) return Error{path + " is hidden"};
    return found;
}

// Searched again on every call, so no pointer is kept across a scene load. Null stands for both no
// scene and no matching object.
Object* ScenarioRunner::vehicle() const {
    Scene* scene = engine_->scene();
    return scene ? firstTagged(scene->roots(), kVehicleTag) : nullptr;
}

Status ScenarioRunner::operator()(const SetStore& c) {
    Store& store = engine_->store();
    if (const int* i = std::get_if<int>(&c.value))
        store.setInt(c.key, *i);
    else if (const float* f = std::get_if<float>(&c.value))
        store.setFloat(c.key, *f);
    else
        store.setString(c.key, std::get<std::string>(c.value));
    return {};
}

// A run without statics and a name that is not among them give the same error.
Status ScenarioRunner::operator()(const SetStatic& c) {
    const SharedStatics::Entry* entry = game_.statics ? game_.statics->find(c.name) : nullptr;
    if (!entry) return Error{"unknown static " + c.name};
    entry->set(c.value);
    return {};
}

// The arrow in the reset call matters: it clears the tally's counts, while resetting the optional
// itself would destroy the object that run's sink points to. The launch hook is used only for the
// start scene and only when set; otherwise the scene is loaded by name.
Status ScenarioRunner::operator()(const Load& c) {
    // The load's own events (the new scene's start) are the first of the fresh count.
    tally_->reset();
    const Status loaded = c.scene == kStartScene && game_.launch ? game_.launch(*engine_)
                                                                  : engine_->loadSceneNow(c.scene);
    if (loaded) return loaded;
    return Error{"scene " + c.scene + " did not load: " + loaded.error().message};
}

// Nothing is left to do: runCommand has already run the frames up to the command's time.
Status ScenarioRunner::operator()(const Until&) { return {}; }

// With whenShown set, a missing or hidden target counts as success. A shown target without a
// button is an error either way.
Status ScenarioRunner::operator()(const Press& c) {
    auto found = liveObject(c.path);
    if (!found && c.whenShown) return {};
    if (!found) return Error{"cannot press " + c.path + ": " + found.error().message};
    // Only checks that a button exists; pressAll then takes the object, not this button.
    if (auto button = component<Button>(**found, "button"); !button) return button.error();
    Button::pressAll(**found);
    return {};
}

// Looks the target up with object, so operations on hidden objects can be called. An absent
// argument is passed as 0.
Status ScenarioRunner::operator()(const Call& c) {
    auto found = object(c.path);
    if (!found) return found.error();
    auto call = OperationCall::resolve(*found, c.operation);
    if (!call) return Error{"cannot call " + c.operation + ": " + call.error().message};
    call->invoke(c.argument.value_or(0));
    return {};
}

Status ScenarioRunner::operator()(const Slide& c) {
    auto found = liveObject(c.path);
    if (!found) return Error{"cannot move slider " + c.path + ": " + found.error().message};
    auto slider = component<Slider>(**found, "slider");
    if (!slider) return slider.error();
    // A player always takes hold of a slider before moving it.
    (*slider)->grab();
    (*slider)->setValue(c.value);
    return {};
}

Status ScenarioRunner::operator()(const Type& c) {
    auto found = liveObject(c.path);
    if (!found) return Error{"cannot type into " + c.path + ": " + found.error().message};
    auto field = component<InputField>(**found, "input field");
    if (!field) return field.error();
    (*field)->type(c.text);
    (*field)->finishEditing();
    return {};
}

// Reports the trigger entry to the engine directly, without moving the car there. The trigger
// itself may be hidden.
Status ScenarioRunner::operator()(const Enter& c) {
    Object* body = vehicle();
    if (!body)
        return Error{"no vehicle to enter " + c.path + ": no shown object is tagged " +
                     std::string(kVehicleTag)};
    auto trigger = object(c.path);
    if (!trigger) return trigger.error();
    engine_->triggerEntered(*body, **trigger);
    return {};
}

Status ScenarioRunner::operator()(const Speed& c) {
    Object* body = vehicle();
    if (!body) return Error{"no vehicle to set the speed of: no shown object is tagged " +
                            std::string(kVehicleTag)};
    if (!game_.setVehicleSpeed) return Error{"this run has no vehicle package"};
    return game_.setVehicleSpeed(*body, c.kmh);
}

// The autopilot is disengaged first so that it does not go on steering against the values set
// here.
Status ScenarioRunner::operator()(const Drive& c) {
    autopilot_.disengage();
    DrivingInput& input = engine_->service<DrivingInput>();
    input.setThrottle(c.throttle);
    input.setSteer(c.steer);
    input.setBrake(c.brake);
    input.setHandBrake(c.handBrake);
    return {};
}

Status ScenarioRunner::operator()(const AutopilotOn& c) {
    Object* body = vehicle();
    if (!body) return Error{"no vehicle for the autopilot to drive: no shown object is tagged " +
                            std::string(kVehicleTag)};
    if (!body->get<VehicleController>())
        return Error{"the autopilot cannot drive " + body->path() + ": it has no vehicle"};
    autopilot_.engage(*body, static_cast<float>(c.laneX), static_cast<float>(c.speedKmh));
    return {};
}

// Takes the first shown route in the scene, plans it over the road network and gives the plan to a
// driver that the autopilot then owns. Every check comes before engageRoute, so a failure leaves
// the current autopilot state as it was.
Status ScenarioRunner::operator()(const AutopilotRoute& c) {
    Object* body = vehicle();
    if (!body || !body->get<VehicleController>())
        return Error{"no vehicle for the autopilot to drive: no shown object tagged " +
                     std::string(kVehicleTag) + " has a vehicle"};
    // The dereference relies on the check above: vehicle returns null when no scene is loaded.
    const Scene& scene = *engine_->scene();
    const DrivingRoute* route = firstShown<DrivingRoute>(scene.roots());
    if (!route) return Error{"the autopilot has no route: no shown object has a drivingroute"};
    const RoadNetworkRoot* roads = findRoadNetwork(scene);
    if (!roads) return Error{"the autopilot has no roads: scene " + scene.name() + " has no roadnetwork"};
    const std::optional<RuleBreak> breaks =
        c.breaks.empty() ? RuleBreak::None : ruleBreakNamed(c.breaks);
    // A driver who skips the U-turn drives the lesson's way on past it, where it names one.
    const bool overruns = breaks == RuleBreak::UTurn && !route->overrun().empty();
    // When the overrun is planned, the skipped U-turn is already part of the way, so the driver
    // below is told to break nothing. Without an overrun, the normal nodes are planned and the
    // driver receives the U-turn break itself.
    Result<RoutePlan> plan =
        planRoute(roads->network(), overruns ? route->overrun() : route->nodes(), route->lane());
    if (!plan)
        return Error{"the route of " + route->object().path() + " cannot be driven: " + plan.error().message};
    RouteDriver driver(*engine_, std::move(*plan), route->leftIndicator(), route->rightIndicator(),
                       static_cast<float>(c.speedKmh),
                       overruns ? RuleBreak::None : breaks.value_or(RuleBreak::None),
                       body->worldPosition());
    // Its presses happen inside physics steps, so a recording takes them there.
    driver.onPress([this](Object& button) {
        // recorder_ is read at the time of the press, so a recorder attached or removed after the
        // route was engaged is respected.
        if (recorder_) recorder_->pressedInStep(button);
    });
    autopilot_.engageRoute(*body, std::move(driver));
    return {};
}

Status ScenarioRunner::operator()(const AutopilotOff&) {
    autopilot_.disengage();
    return {};
}

// Having no scene counts as absent, so expecting absence succeeds then and does not report a
// lookup error.
Status ScenarioRunner::operator()(const ExpectPresence& c) {
    Scene* scene = engine_->scene();
    Object* found = scene ? scene->find(c.path) : nullptr;
    const Presence actual = !found || !found->live() ? Presence::Absent
                            : found->active()        ? Presence::Shown
                                                     : Presence::Hidden;
    if (actual == c.presence) return {};
    // Indexed by the enum's value, so the words must stay in the order of Presence.
    static constexpr std::string_view kWords[] = {"shown", "hidden", "absent"};
    return expected(c, kWords[static_cast<int>(actual)]);
}

// A label wins over an input field when the object has both. The text must match exactly, and a
// hidden object's text can be checked too.
Status ScenarioRunner::operator()(const ExpectText& c) {
    auto found = object(c.path);
    if (!found) return found.error();
    const std::string* text = nullptr;
    if (const Label* label = (*found)->get<Label>())
        text = &label->text();
    else if (const InputField* field = (*found)->get<InputField>())
        text = &field->text();
    if (!text) return Error{c.path + " has no label or input field"};
    if (*text == c.text) return {};
    return expected(c, scriptString(*text));
}

Status ScenarioRunner::operator()(const ExpectStore& c) {
    const StoreValue actual = readStore(engine_->store(), c.key, c.value);
    if (actual == c.value) return {};
    return expected(c, describeValue(actual));
}

Status ScenarioRunner::operator()(const ExpectScene& c) {
    const Scene* scene = engine_->scene();
    if (scene && scene->name() == c.scene) return {};
    return expected(c, scene ? scene->name() : "no scene loaded");
}

Status ScenarioRunner::operator()(const ExpectStatic& c) {
    const SharedStatics::Entry* entry = game_.statics ? game_.statics->find(c.name) : nullptr;
    if (!entry) return Error{"unknown static " + c.name};
    const StaticValue actual = entry->get();
    // Variants compare their type first, so true and 1 are different values here.
    if (actual == c.value) return {};
    return expected(c, describeStatic(actual));
}

// Adds up the named routine over all behaviours of the object: one running copy satisfies
// "running", while "stopped" needs none in any of them.
Status ScenarioRunner::operator()(const ExpectRoutine& c) {
    auto found = object(c.path);
    if (!found) return found.error();
    std::size_t runs = 0;
    for (const auto& part : (*found)->components())
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(part.get()))
            runs += behaviour->runningRoutines(c.name);
    if ((runs > 0) == c.running) return {};
    return expected(c, runs > 0 ? "running" : "stopped");
}

// Measures on the ground plane and ignores height. An object 3 m off in x and 4 m off in z is 5 m
// away, which passes a limit of 5 and fails one of 4.9.
Status ScenarioRunner::operator()(const ExpectNear& c) {
    auto found = object(c.path);
    if (!found) return found.error();
    const Vec3 at = (*found)->worldPosition();
    const double off = std::hypot(at.x - c.x, at.z - c.z);
    if (off <= c.within) return {};
    return expected(c, "x " + shortestDecimal(at.x) + " z " + shortestDecimal(at.z) + ", " +
                           shortestDecimal(off) + " m off");
}

Status ScenarioRunner::operator()(const ExpectLamp& c) {
    auto found = object(c.path);
    if (!found) return found.error();
    const Lamp* lamp = (*found)->get<Lamp>();
    if (!lamp) return Error{c.path + " has no lamp"};
    if (lamp->lit() == c.lit) return {};
    return expected(c, lamp->lit() ? "lit" : "dark");
}

// The count must match exactly, neither more nor fewer. On a mismatch the message lists every
// error text, so expecting 0 and finding 2 shows both.
Status ScenarioRunner::operator()(const ExpectErrors& c) {
    const auto& errors = engine_->authoringErrors();
    if (errors.size() == static_cast<std::size_t>(c.count)) return {};
    std::string found = std::to_string(errors.size());
    for (const std::string& error : errors) found += "\n  " + error;
    return expected(c, found);
}

Status ScenarioRunner::operator()(const ExpectEvents& c) {
    const int seen = tally_->count(c);
    if (seen == c.count) return {};
    // The list is chosen by event name alone, so it can show events whose fields did not match and
    // were therefore not counted.
    std::string found = std::to_string(seen) + "\nlast " + c.event + " events since the last load:";
    const auto& recent = tally_->recent(c.event);
    if (recent.empty()) found += " none";
    for (const std::string& line : recent) found += "\n  " + line;
    return expected(c, found);
}

}  // namespace velorin
