#include "platform/roads/signal_head.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace velorin {

namespace {

bool shownNow(const ObjectRef& ref) {
    const Object* object = ref.get();
    return object && object->shown();
}

}  // namespace

const ClassInfo& SignalHead::describe() {
    static const ClassInfo info =
        ClassBuilder<SignalHead>("signalhead")
            .field<&SignalHead::red_>("red", FieldKind::Object)
            .field<&SignalHead::amber_>("amber", FieldKind::Object)
            .field<&SignalHead::green_>("green", FieldKind::Object)
            .field<&SignalHead::lesson_>("lesson", FieldKind::Object)
            .field<&SignalHead::greentime_>("greentime", FieldKind::Float)
            .field<&SignalHead::ambertime_>("ambertime", FieldKind::Float)
            .field<&SignalHead::allred_>("allred", FieldKind::Float)
            .field<&SignalHead::offset_>("offset", FieldKind::Float)
            .build();
    return info;
}

// The rules take the head over with the first effect they show; until then, and once they
// have hidden every one, it keeps its own cycle rather than stand dark in the street.
bool SignalHead::following() const {
    if (!shownNow(red_) && !shownNow(amber_) && !shownNow(green_)) return false;
    const Object* lesson = lesson_.get();
    return !lesson || lesson->active();
}

Aspect SignalHead::aspect() const {
    if (!following()) return cycled();
    if (shownNow(red_)) return Aspect::Red;
    if (shownNow(amber_)) return Aspect::Amber;
    return Aspect::Green;
}

// Green, amber, then red while the crossing road has its green, amber and both its all-reds;
// a head for the crossing road is offset by half the cycle.
Aspect SignalHead::cycled() const {
    const double green = std::max(greentime_, 1.0f);
    const double amber = std::max(ambertime_, 1.0f);
    const double allRed = std::max(allred_, 0.0f);
    const double cycle = 2 * (green + amber + allRed);
    const double t = std::fmod(engine().clock().seconds() + offset_, cycle);
    const double phase = t < 0 ? t + cycle : t;
    if (phase < green) return Aspect::Green;
    if (phase < green + amber) return Aspect::Amber;
    return Aspect::Red;
}

}  // namespace velorin
