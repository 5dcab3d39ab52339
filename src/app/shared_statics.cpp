/*
 * Looks statics up by script name and resets them through the function given at construction.
 */
#include "app/shared_statics.h"

#include <algorithm>

namespace velorin {

SharedStatics::SharedStatics(std::vector<Entry> entries, void (*reset)())
    : entries_(std::move(entries)), reset_(reset) {}

const SharedStatics::Entry* SharedStatics::find(std::string_view name) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.name == name; });
    // Points into `entries_`, so it is valid only while this table lives.
    return it == entries_.end() ? nullptr : &*it;
}

void SharedStatics::reset() const {
    // Null in a default-constructed table.
    if (reset_) reset_();
}

}  // namespace velorin
