#pragma once

#include <optional>

/// What the driver does at an armed stop line, sampled every frame: whether the car has stood
/// still since the line was reached, for how long it stood before moving off, and the slowest it
/// went. A car counts as standing below a walking pace's crawl.
class StopLineWatch {
public:
    /// Below this speed the car stands (or all but stands) at the line, km/h.
    static constexpr float kStandingKmh = 2;

    /// Starts watching afresh: the car has just reached the line.
    void arm();
    /// Stops watching (the rule passed or failed).
    void disarm() { armed_ = false; }
    /// True while the line is watched.
    bool armed() const { return armed_; }
    /// Takes the car's speed at game time `now`.
    void sample(double now, float kmh);

    /// True once the car has stood at the line since it was armed.
    bool stood() const { return stood_; }
    /// How long the car stood before it last moved off, in seconds; none while it still
    /// stands or before it ever stood.
    std::optional<double> stoodFor() const { return stoodFor_; }
    /// The slowest the car went since the line was armed, km/h.
    float slowestKmh() const { return slowest_; }

private:
    bool armed_ = false;
    bool stood_ = false;
    std::optional<double> standingSince_;
    std::optional<double> stoodFor_;
    float slowest_ = 0;
};
