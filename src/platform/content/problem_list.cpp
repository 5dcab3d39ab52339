#include "platform/content/problem_list.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace velorin {

void ProblemList::add(const std::string& file, int line, int column, std::string what) {
    problems_.push_back(Problem{file, line, column, std::move(what)});
}

std::string ProblemList::text() const {
    std::vector<const Problem*> sorted;
    sorted.reserve(problems_.size());
    for (const Problem& p : problems_) sorted.push_back(&p);
    // Stable, so that problems of one line keep the order in which they were found.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Problem* a, const Problem* b) {
        return std::tie(a->file, a->line, a->column) < std::tie(b->file, b->line, b->column);
    });
    std::string text;
    std::set<std::string, std::less<>> seen;
    for (const Problem* p : sorted) {
        std::string line = p->file + ":" + std::to_string(p->line) +
                           (p->column > 0 ? ":" + std::to_string(p->column) : "") + ": " + p->what;
        // An included file or template read by several scenes reports its problems once.
        if (!seen.insert(line).second) continue;
        text += line + "\n";
    }
    if (!text.empty()) text.pop_back();
    return text;
}

}  // namespace velorin
