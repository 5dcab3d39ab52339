#pragma once

// What the coach remembers of the player's driving across lessons, in the store under its own
// keys: each rule family's mistakes in all, in each lesson, and in each of the last runs.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/progress/rule_family.h"

namespace velorin {
class Store;
}

/// How many of the last lesson runs the trend looks back on.
inline constexpr std::size_t kRecentRuns = 10;

/// One family's record.
struct FamilyRecord {
    RuleFamily family = RuleFamily::StopLine;
    /// Mistakes in all lessons, ever.
    int total = 0;
    /// Mistakes in each of the last runs, oldest first (at most kRecentRuns).
    std::vector<int> recent;
    /// The level number where the family was broken most (the lowest of equals), and how often.
    int worstLevel = 0;
    int worstCount = 0;
};

/// Adds a decided run of the lesson of level number `level`: one entry of `mistakes` a
/// mistake, by its family.
void recordLessonRun(velorin::Store& store, int level, std::span<const RuleFamily> mistakes);

/// Every family's record, in the families' order, over level numbers 0 to `levels` - 1.
std::vector<FamilyRecord> readDrivingRecord(const velorin::Store& store, int levels);

/// The family broken most in all (the first of equals), or none when nothing was broken.
std::optional<FamilyRecord> mostBroken(std::span<const FamilyRecord> records);

/// How the last runs went: "fewer lately" when the later half holds fewer mistakes than the
/// earlier, "more lately" when it holds more, else "steady".
std::string trendText(std::span<const int> recent);
