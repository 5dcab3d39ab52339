/*
 * Turns level numbers, slots, families and commands into typed store keys, and passes reads and
 * writes to the store call that fits the key's type. The type parameter picks the overload, so an
 * int key cannot be read as a string by mistake. The spellings are the saved format: altering one
 * leaves the values already stored under the old name unread.
 */
#include "game/progress/store_keys.h"

#include "platform/store/store.h"

namespace keys {

StoreKey<int> completion(int levelNumber) {
    return StoreKey<int>("Level" + std::to_string(levelNumber));
}

StoreKey<int> unlockMarker(int n) { return StoreKey<int>("l" + std::to_string(n)); }

StoreKey<int> vehicle(int index) { return StoreKey<int>("Vehicle" + std::to_string(index)); }

StoreKey<int> bestStars(int levelNumber) {
    return StoreKey<int>("coach.stars" + std::to_string(levelNumber));
}

StoreKey<int> familyMistakes(RuleFamily family) {
    return StoreKey<int>("coach.mistakes." + std::string(familyWord(family)));
}

// The number before the dot keeps this key apart from the total over all lessons: a left turn in
// level number 12 gives "coach.mistakes12.leftturn", while familyMistakes gives
// "coach.mistakes.leftturn".
StoreKey<int> familyMistakesIn(int levelNumber, RuleFamily family) {
    return StoreKey<int>("coach.mistakes" + std::to_string(levelNumber) + "." +
                         std::string(familyWord(family)));
}

StoreKey<std::string> familyRecent(RuleFamily family) {
    return StoreKey<std::string>("coach.recent." + std::string(familyWord(family)));
}

StoreKey<int> jeep(int slot) { return StoreKey<int>("jeep" + std::to_string(slot)); }

StoreKey<std::string> boundKey(std::string_view command) {
    return StoreKey<std::string>("controls.key." + std::string(command));
}

StoreKey<std::string> boundButton(std::string_view command) {
    return StoreKey<std::string>("controls.pad." + std::string(command));
}

}  // namespace keys

// A missing key reads as 0, so callers cannot tell it from a stored 0.
int read(const velorin::Store& store, const StoreKey<int>& key) {
    return store.getInt(key.name());
}

float read(const velorin::Store& store, const StoreKey<float>& key) {
    return store.getFloat(key.name());
}

std::string read(const velorin::Store& store, const StoreKey<std::string>& key) {
    return store.getString(key.name());
}

void write(velorin::Store& store, const StoreKey<int>& key, int value) {
    store.setInt(key.name(), value);
}

void write(velorin::Store& store, const StoreKey<float>& key, float value) {
    store.setFloat(key.name(), value);
}

void write(velorin::Store& store, const StoreKey<std::string>& key, std::string_view value) {
    store.setString(key.name(), value);
}
