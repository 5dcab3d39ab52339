#include "app/pose_tracer.h"

#include <cmath>
#include <string>

#include "platform/engine/object.h"
#include "platform/vehicle/vehicle_controller.h"

namespace velorin {

namespace {

// Millimetres, tenths of a degree and hundredths of a km/h say where a car went without
// filling the trace with float noise; adding 0 turns a rounded -0 into 0.
double rounded(double value, double perUnit) { return std::round(value * perUnit) / perUnit + 0.0; }

}  // namespace

PoseTracer::PoseTracer(Engine& engine, std::function<Object*()> vehicle)
    : engine_(&engine), vehicle_(std::move(vehicle)) {
    engine.addSystem(*this, SystemOrder::Tracing);
}

PoseTracer::~PoseTracer() { engine_->removeSystem(*this); }

void PoseTracer::setInterval(double seconds) {
    interval_ = secondsToTicks(seconds);
    next_ = 0;
}

void PoseTracer::lateFrame() {
    if (interval_ <= 0 || !engine_->tracing()) return;
    const Ticks now = engine_->clock().now();
    if (now < next_) return;
    // One pose a frame at most, on the schedule's next multiple after now.
    next_ = (now / interval_ + 1) * interval_;
    Object* car = vehicle_();
    if (!car) return;
    const Vec3 at = car->worldPosition();
    const VehicleController* controller = car->get<VehicleController>();
    const double kmh = controller ? controller->forwardSpeed() * 3.6 : 0.0;
    const std::string path = car->path();
    engine_->emit("pose", {{"obj", std::string_view(path)},
                           {"x", rounded(at.x, 1000)},
                           {"y", rounded(at.y, 1000)},
                           {"z", rounded(at.z, 1000)},
                           {"yaw", rounded(yawDegrees(car->worldRotation()), 10)},
                           {"kmh", rounded(kmh, 100)}});
}

}  // namespace velorin
