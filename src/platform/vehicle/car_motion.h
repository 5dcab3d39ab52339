#pragma once

namespace velorin {

/// What a car's visible parts (its wheels and brake lamps) read of the car that carries them,
/// whether it is a raycast car on a physics body or a kinematic traffic car.
class CarMotion {
public:
    /// Speed along the car's forward axis, m/s; negative while reversing.
    virtual float forwardSpeed() const = 0;
    /// The front wheels' steering angle now, radians about the car's up axis; positive turns
    /// them towards the car's left (+x).
    virtual float steering() const = 0;
    /// Whether the foot brake is slowing the car as it rolls forward.
    virtual bool braking() const = 0;

protected:
    CarMotion() = default;
    CarMotion(const CarMotion&) = default;
    CarMotion& operator=(const CarMotion&) = default;
    ~CarMotion() = default;
};

/// The nearest car at or above `object` in the tree, or null.
template <class ObjectT>
const CarMotion* carAbove(const ObjectT& object) {
    for (const ObjectT* at = &object; at; at = at->parent())
        if (const auto* car = at->template get<CarMotion>()) return car;
    return nullptr;
}

}  // namespace velorin
