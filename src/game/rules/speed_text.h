#pragma once

#include <string>

/// A speed as the zones' labels show it: a whole number, exact halves rounded away from zero.
std::string wholeNumberText(float value);
