#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace velorin {

/// The authoring problems found in a set of content files, each one line that names the file
/// and line to fix: `file:line: object path: component.field: what is wrong`.
class ProblemList {
public:
    /// Records a problem at `line` of `file` (0: the file as a whole).
    void add(const std::string& file, int line, std::string what) { add(file, line, 0, std::move(what)); }
    /// Records a problem at `line` and `column` of `file`.
    void add(const std::string& file, int line, int column, std::string what);
    /// Number of problems recorded, repeats included.
    std::size_t size() const { return problems_.size(); }
    /// True when nothing was recorded.
    bool empty() const { return problems_.empty(); }
    /// Every problem in file and line order, repeats dropped, one per line.
    std::string text() const;

private:
    struct Problem {
        std::string file;
        int line;
        int column;
        std::string what;
    };
    std::vector<Problem> problems_;
};

}  // namespace velorin
