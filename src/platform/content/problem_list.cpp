#include "platform/content/problem_list.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace velorin {

namespace {

// A name quoted from a file may hold a newline or a NUL; a problem stays on its one line.
std::string oneLine(std::string what) {
    if (std::none_of(what.begin(), what.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return what;
    std::string shown;
    for (const char c : what) {
        if (c == '\n') shown += "\\n";
        else if (c == '\t') shown += "\\t";
        else if (c == '\r') shown += "\\r";
        else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            shown += "\\u00";
            shown += kHex[(c >> 4) & 0xf];
            shown += kHex[c & 0xf];
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

void ProblemList::add(const std::string& file, int line, int column, std::string what) {
    problems_.push_back(Problem{file, line, column, oneLine(std::move(what))});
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
        // Line 0 stands for the file as a whole.
        std::string line = p->file + (p->line > 0 ? ":" + std::to_string(p->line) : "") +
                           (p->column > 0 ? ":" + std::to_string(p->column) : "") + ": " + p->what;
        // An included file or template read by several scenes reports its problems once.
        if (!seen.insert(line).second) continue;
        text += line + "\n";
    }
    if (!text.empty()) text.pop_back();
    return text;
}

}  // namespace velorin
