#pragma once

/// Puts every static that scenes share back to its value at process start, as a fresh run.
void resetSharedState();
