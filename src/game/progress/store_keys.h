#pragma once

// Every key the game keeps in the persistent store, with the type it holds. The game reads
// and writes the store only through these, so a misspelt key does not compile.

#include <string>
#include <string_view>

#include "game/progress/rule_family.h"

namespace velorin {
class Store;
}

/// A key of the persistent store that holds a T (int, float or std::string).
template <class T>
class StoreKey {
public:
    explicit StoreKey(std::string name) : name_(std::move(name)) {}

    /// The key as the store spells it.
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

namespace keys {

/// First-run stage: 0 never started, 1 consent shown, 2 profile shown.
inline const StoreKey<int> kOnce{"once"};
/// Coin balance.
inline const StoreKey<int> kCoins{"coins"};
/// The player's name.
inline const StoreKey<std::string> kName{"name"};
/// Index of the chosen avatar.
inline const StoreKey<int> kProf{"prof"};
/// Index of the vehicle last shown in the showroom.
inline const StoreKey<int> kIndx{"indx"};
/// Music volume, and 1.0 once one has been stored.
inline const StoreKey<float> kMusic{"Music"};
inline const StoreKey<float> kMusicStored{"Music00"};
/// Sound-effects volume, and 1.0 once one has been stored.
inline const StoreKey<float> kSound{"Sound"};
inline const StoreKey<float> kSoundStored{"Sound00"};

/// The completion key of a level number: "Level" + N, in plain decimal.
StoreKey<int> completion(int levelNumber);
/// The unlock marker numbered n: "l" + n (marker n + 1 belongs to level number n).
StoreKey<int> unlockMarker(int n);
/// The ownership flag of showroom vehicle `index`: "Vehicle" + N.
StoreKey<int> vehicle(int index);
/// The best stars (1 to 3) earned in the lesson of a level number: "coach.stars" + N. The
/// coach's keys have a prefix of their own, apart from every other key of the store.
StoreKey<int> bestStars(int levelNumber);
/// The mistakes of a rule family in all lessons: "coach.mistakes." + the family's word.
StoreKey<int> familyMistakes(RuleFamily family);
/// The family's mistakes in the lesson of a level number: "coach.mistakes" + N + "." + word.
StoreKey<int> familyMistakesIn(int levelNumber, RuleFamily family);
/// The family's mistakes in each of the last lesson runs, oldest first, in decimal apart by
/// spaces ("0 2 1"): "coach.recent." + word.
StoreKey<std::string> familyRecent(RuleFamily family);
/// The ownership flag of jeep `slot` of the jeep garage: "jeep" + N (slots 1 to 3 have one).
StoreKey<int> jeep(int slot);

// The player's controls and accessibility settings: a prefix of their own, "controls.", apart
// from every other key of the store.
/// The name of the key bound to a command: "controls.key." + the command's id.
StoreKey<std::string> boundKey(std::string_view command);
/// The name of the gamepad button bound to a command: "controls.pad." + the command's id.
StoreKey<std::string> boundButton(std::string_view command);
/// 1 while the steering assist helps.
inline const StoreKey<int> kSteeringAssist{"controls.assist"};
/// The interface's size in percent (missing: 100).
inline const StoreKey<int> kInterfaceScale{"controls.scale"};
/// 1 while the rule checks' reasons are spoken aloud.
inline const StoreKey<int> kSpeakReasons{"controls.speak"};
/// 1 while the lesson is seen from the driver's seat instead of behind the car.
inline const StoreKey<int> kDriverView{"controls.view"};

}  // namespace keys

/// The int under `key`; 0 when missing.
int read(const velorin::Store& store, const StoreKey<int>& key);
/// The float under `key`; 0.0 when missing.
float read(const velorin::Store& store, const StoreKey<float>& key);
/// The string under `key`; empty when missing.
std::string read(const velorin::Store& store, const StoreKey<std::string>& key);

/// Holds `value` under `key`.
void write(velorin::Store& store, const StoreKey<int>& key, int value);
void write(velorin::Store& store, const StoreKey<float>& key, float value);
void write(velorin::Store& store, const StoreKey<std::string>& key, std::string_view value);
