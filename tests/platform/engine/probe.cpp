/*
 * Gives the test behaviour its registered names, its log filter and its routines. The strings in
 * describe() are what tests use to reach members by name, as in starting "blink". Routine lines
 * pass through the same filter as hook lines, and those made with stamp() end in the frame number,
 * which lets a test check the exact frame of a resume.
 */
#include "probe.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/class_registry.h"

namespace velorin::testing {

const ClassInfo& Probe::describe() {
    static const ClassInfo info = ClassBuilder<Probe>("Probe")
                                      .field<&Probe::label>("label", FieldKind::String)
                                      .field<&Probe::targets>("targets", FieldKind::ObjectList)
                                      .operation<&Probe::bump>("bump")
                                      .operation<&Probe::bumpBy>("bumpBy")
                                      .routine<&Probe::timeline>("timeline")
                                      .routine<&Probe::blink>("blink")
                                      .routine<&Probe::everyFrame>("everyFrame")
                                      .routine<&Probe::hideSelf>("hideSelf")
                                      .build();
    return info;
}

// The hook is the text up to the first space, so "trigger gate" is silenced by "trigger" in quiet.
// Without a space, find() gives npos and substr() takes the whole text, so "t0@0" would have to be
// listed in full.
void Probe::log(const std::string& what) {
    const auto hook = what.substr(0, what.find(' '));
    if (std::find(quiet.begin(), quiet.end(), hook) != quiet.end()) return;
    hookLog().push_back(label + ":" + what);
}

namespace {
std::string stamp(const Engine& engine, const char* what) {
    char text[96];
    std::snprintf(text, sizeof text, "%s@%llu", what,
                  static_cast<unsigned long long>(engine.frame()));
    return text;
}
}  // namespace

Routine Probe::timeline() {
    log(stamp(engine(), "t0"));
    co_await wait(7.0);
    log(stamp(engine(), "t7"));
    co_await wait(2.0);
    log(stamp(engine(), "t9"));
}

Routine Probe::blink() {
    log(stamp(engine(), "on"));
    co_await wait(1.0);
    log(stamp(engine(), "off"));
}

Routine Probe::everyFrame() {
    // The loop has no end of its own. The co_await is where it hands control back, so without it
    // the first step would never return.
    for (;;) {
        log(stamp(engine(), "tick"));
        co_await wait(0.0);
    }
}

Routine Probe::hideSelf() {
    // Hiding the object ends this run, yet the step in progress carries on to its co_await, so
    // "hid" is logged and "after" is not.
    object().hide();
    log("hid");
    co_await wait(1.0);
    log("after");
}

}  // namespace velorin::testing
