/*
 * Decides whether a lamp is lit and paints its object's shape to match. The state is worked out
 * afresh at each repaint, from the parent's signal head or else the followed object, and the shape
 * is touched only when that state differs from the one last painted.
 */
#include "platform/roads/lamp.h"

#include "platform/engine/object.h"
#include "platform/roads/road_words.h"
#include "platform/visual/shape.h"

namespace velorin {

namespace {

// Unlit glass shows a sixth of its colour.
Colour darkened(Colour c) {
    // Whole-number division: 255 becomes 42, and anything below 6 becomes 0.
    return {static_cast<std::uint8_t>(c.r / 6), static_cast<std::uint8_t>(c.g / 6),
            static_cast<std::uint8_t>(c.b / 6)};
}

}  // namespace

const ClassInfo& Lamp::describe() {
    static const ClassInfo info = ClassBuilder<Lamp>("lamp")
                                      .field<&Lamp::aspect_>("aspect", FieldKind::String)
                                      .field<&Lamp::follows_>("follows", FieldKind::Object)
                                      .field<&Lamp::colour_>("colour", FieldKind::String)
                                      .check<&Lamp::check>()
                                      .build();
    return info;
}

std::optional<Aspect> Lamp::ownAspect() const {
    if (aspect_ == "red") return Aspect::Red;
    if (aspect_ == "amber") return Aspect::Amber;
    if (aspect_ == "green") return Aspect::Green;
    return std::nullopt;
}

bool Lamp::lit() const {
    const Object* parent = object().parent();
    const SignalHead* head = parent ? parent->get<SignalHead>() : nullptr;
    // An active head decides alone, even if the lamp also follows an object. Without one the
    // followed object decides, and a lamp that follows nothing stays dark.
    if (head && head->active()) return head->aspect() == ownAspect();
    const Object* followed = follows_.get();
    return followed && followed->shown();
}

void Lamp::repaint() {
    const bool now = lit();
    // Starts empty, which equals neither true nor false, so the first repaint always goes on to
    // paint.
    if (painted_ == now) return;
    Shape* shape = object().get<Shape>();
    // Leaves painted_ as it was, so a shape added later is still painted.
    if (!shape) return;
    painted_ = now;
    const Result<Colour> colour = colourFromText(colour_);
    const Colour glass = colour ? colour.value() : Colour{};
    shape->setColour(now ? glass : darkened(glass));
    shape->setMaterial(now ? "glow" : "plain");
}

CheckResult Lamp::check() const {
    // An empty aspect passes, since a lamp outside a signal head needs none.
    if (!aspect_.empty() && !ownAspect())
        return CheckProblem{"aspect", unknownWord(aspect_, "red, amber, green")};
    if (const Result<Colour> colour = colourFromText(colour_); !colour)
        return CheckProblem{"colour", colour.error().message};
    return {};
}

}  // namespace velorin
