/*
 * Walks the scene's object trees once to collect signal heads, then answers each query by scanning
 * that list for the nearest head that faces the right way; a head added later is not found.
 */
#include "platform/traffic/signal_finder.h"

#include <limits>

#include "platform/engine/object.h"

namespace velorin {

namespace {
// A head stands at the corner of its junction, past the line it governs.
constexpr float kReach = 25;
// The cosine of about 45 degrees, given a heading of unit length.
constexpr float kSameWay = 0.7f;
}  // namespace

SignalFinder::SignalFinder(std::span<Object* const> roots) { gather(roots); }

void SignalFinder::gather(std::span<Object* const> objects) {
    for (Object* object : objects) {
        if (SignalHead* head = object->get<SignalHead>()) heads_.emplace_back(head);
        gather(object->children());
    }
}

SignalHead* SignalFinder::facing(Vec3 line, Vec3 heading) const {
    SignalHead* best = nullptr;
    // Distances stay squared and ignore height; starting from the full reach means a head 25
    // metres away or more is never chosen.
    float nearest = kReach * kReach;
    for (const ComponentRef<SignalHead>& ref : heads_) {
        SignalHead* head = ref.get();
        if (!head) continue;
        const Object& object = head->object();
        const Vec3 faces = rotate(object.worldRotation(), {0, 0, 1});
        if (faces.x * heading.x + faces.z * heading.z < kSameWay) continue;
        const Vec3 at = object.worldPosition();
        const float dx = at.x - line.x;
        const float dz = at.z - line.z;
        if (dx * dx + dz * dz >= nearest) continue;
        nearest = dx * dx + dz * dz;
        best = head;
    }
    return best;
}

}  // namespace velorin
