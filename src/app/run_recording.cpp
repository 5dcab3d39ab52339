/*
 * Turns a recording into line-based text and back, fingerprints a content folder, and keeps a
 * numbered shelf of recording files. The text has a header with the store lines, then the actions,
 * controls and presses, and frame durations if there are any. Controls and frames are run-length
 * coded, and a controls line holds only what changed, so those lines make sense only when read in
 * order from the first. Writer and reader mirror each other: a change to one format helper needs
 * the same change in its partner.
 */
#include "app/run_recording.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/json_text.h"
#include "app/script_parser.h"

namespace velorin {

namespace fs = std::filesystem;

namespace {

// The reader compares the whole first line with this, number included, so changing it makes it
// refuse every recording written before.
constexpr std::string_view kMagic = "velorin recording 1";
// Section headings, each alone on its line. The reader looks for each one after the one before it,
// so the writer must keep this order.
constexpr std::string_view kActions = "actions";
constexpr std::string_view kControls = "controls";
constexpr std::string_view kPresses = "presses";
constexpr std::string_view kFrames = "frames";
constexpr std::string_view kRecordingSuffix = ".vrec";

// A 64-bit FNV-1a hash over a sequence of parts. Both the order of the parts and the places where
// they are split affect the result.
class Digest {
public:
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ULL;
        }
        hash_ ^= 0xff;  // ends the part, so that "ab"+"c" and "a"+"bc" differ
        hash_ *= 0x100000001b3ULL;
    }
    std::string hex() const {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string text(16, '0');
        // Fills from the right, lowest four bits first. Leading zeros stay, so the text always has
        // 16 digits: a hash of 0x2f ends in "002f".
        for (int k = 0; k < 16; ++k) text[15 - k] = kDigits[(hash_ >> (4 * k)) & 0xf];
        return text;
    }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// The type word keeps an int 1 and a float 1 apart, which matters because `startReplay` picks the
// store's setter by the type.
std::string storeLine(const std::string& key, const StoreValue& value) {
    if (const int* i = std::get_if<int>(&value)) return "store int " + scriptWord(key) + " " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value))
        return "store float " + scriptWord(key) + " " + shortestDecimal(*f);
    return "store string " + scriptWord(key) + " " + scriptString(std::get<std::string>(value));
}

// A control's letter and its place in DriveCommand.
struct ControlField {
    char letter;
    float DriveCommand::*member;
};
// Writing, comparing and reading all go through this table, so a control missing here would be
// lost without an error. Letters must differ from each other and from '*' and '=', which have
// their own meaning in a line.
constexpr ControlField kControlFields[] = {{'t', &DriveCommand::throttle},
                                           {'b', &DriveCommand::brake},
                                           {'h', &DriveCommand::handBrake},
                                           {'s', &DriveCommand::steer}};

// "*N" for N steps alike (left out for one), then each control that changed since `before`
// as its letter and value ("*25 t1 s-0.02").
std::string controlsLine(std::size_t steps, const DriveCommand& now, const DriveCommand& before) {
    std::string line = steps > 1 ? "*" + std::to_string(steps) : "";
    for (const ControlField& field : kControlFields) {
        if (now.*field.member == before.*field.member) continue;
        if (!line.empty()) line += ' ';
        line += field.letter + shortestDecimal(now.*field.member);
    }
    // A single step with nothing changed still needs a mark, because the reader skips empty lines
    // and would lose the step. This happens when the first step has default controls and the
    // second does not.
    return line.empty() ? "=" : line;
}

bool sameControls(const DriveCommand& a, const DriveCommand& b) {
    for (const ControlField& field : kControlFields)
        if (a.*field.member != b.*field.member) return false;
    return true;
}

// Succeeds only if the number takes up the whole word, so "12x" and an empty word fail. `out` may
// have been changed even then: "12x" leaves 12 in it.
template <class T>
bool parseNumber(std::string_view word, T& out) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc{} && end == word.data() + word.size();
}

// The words are views into `line` and last no longer than its text. Repeated spaces give no empty
// words, so callers may look at `word[0]` unchecked.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) out.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return out;
}


// Reads a line of `controlsLine` into its steps, from the controls of the step before.
bool readControls(std::string_view line, std::vector<DriveCommand>& out) {
    // Controls not named in the line carry over from the last step. After a step with throttle 1
    // and steer 0, "*3 s0.5" adds three steps with throttle 1 and steer 0.5.
    DriveCommand c = out.empty() ? DriveCommand{} : out.back();
    std::size_t steps = 1;
    for (std::string_view word : words(line)) {
        if (word == "=") continue;
        if (word[0] == '*') {
            if (!parseNumber(word.substr(1), steps) || steps == 0) return false;
            continue;
        }
        const auto field = std::find_if(std::begin(kControlFields), std::end(kControlFields),
                                        [&](const ControlField& f) { return f.letter == word[0]; });
        if (field == std::end(kControlFields) || !parseNumber(word.substr(1), c.*field->member))
            return false;
    }
    // A corrupt count must not make the reader swallow the machine's memory.
    constexpr std::size_t kMostSteps = 50 * 86400;
    // The limit is on the total, not on one line, and is checked before anything is added.
    // Subtracting from the limit avoids the overflow that adding a huge count to the size could
    // cause. With 4,319,990 steps read, 10 more still fit and 11 do not.
    if (steps > kMostSteps - std::min(out.size(), kMostSteps)) return false;
    out.insert(out.end(), steps, c);
    return true;
}

// Frame durations in ticks, "*N TICKS" for N frames alike.
std::string framesText(const std::vector<Ticks>& frames) {
    // Durations 100, 100, 50 become the lines "*2 100" and "50".
    std::string text;
    for (std::size_t from = 0; from < frames.size();) {
        std::size_t to = from + 1;
        while (to < frames.size() && frames[to] == frames[from]) ++to;
        if (to - from > 1) text += "*" + std::to_string(to - from) + " ";
        text += std::to_string(frames[from]) + "\n";
        from = to;
    }
    return text;
}

bool readFrames(std::string_view line, std::vector<Ticks>& out) {
    const std::vector<std::string_view> parts = words(line);
    std::size_t count = 1;
    Ticks ticks = 0;
    // Two words are accepted only if the first is a count above zero, so "*0 100" fails. A lone
    // "*5" fails too, since it is then read as the ticks.
    const bool counted = parts.size() == 2 && parts[0].size() > 1 && parts[0][0] == '*' &&
                         parseNumber(parts[0].substr(1), count) && count > 0;
    if (!(counted || parts.size() == 1) || !parseNumber(parts.back(), ticks) || ticks <= 0)
        return false;
    constexpr std::size_t kMostFrames = 1000 * 86400;
    if (count > kMostFrames - std::min(out.size(), kMostFrames)) return false;
    out.insert(out.end(), count, ticks);
    return true;
}

Error lineError(std::string_view file, std::size_t line, std::string_view what) {
    return Error{std::string(file) + ":" + std::to_string(line) + ": " + std::string(what)};
}

}  // namespace

// Hashes the relative path and bytes of each regular file below `root`. Moving the whole folder
// keeps the version, while renaming, adding or editing a file changes it.
Result<std::string> contentVersion(const fs::path& root) {
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file(error)) files.push_back(fs::relative(it->path(), root, error));
    if (error) return Error{"cannot read the content folder " + root.string() + ": " + error.message()};
    // Directory iteration has no fixed order, so without sorting the same content could give
    // different versions.
    std::sort(files.begin(), files.end());
    Digest digest;
    for (const fs::path& file : files) {
        std::ifstream in(root / file, std::ios::binary);
        if (!in) return Error{"cannot read " + (root / file).string()};
        // The generic form uses '/' on every platform, which keeps the separator out of the
        // result.
        digest.add(file.generic_string());
        digest.add(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return digest.hex();
}

std::string writeRecording(const Recording& recording) {
    std::string text(kMagic);
    text += "\ncontent " + recording.contentVersion;
    text += "\nframe-time " + shortestDecimal(recording.frameTime);
    text += "\nposes " + shortestDecimal(recording.posesEvery) + "\n";
    // The line is left out when both clocks start at zero, and the reader does not require it.
    if (recording.startTime != 0 || recording.startPhysics != 0)
        text += "clock " + std::to_string(recording.startTime) + " " +
                std::to_string(recording.startPhysics) + "\n";
    for (const auto& [key, value] : recording.store) text += storeLine(key, value) + "\n";
    text += std::string(kActions) + "\n" + printScript(recording.actions);
    text += std::string(kControls) + "\n";
    const auto& controls = recording.controls;
    for (std::size_t from = 0; from < controls.size();) {
        // `to` ends one past the last step equal to `from`. The line is written against the step
        // just before the run, which is also what the reader has last when it gets there.
        std::size_t to = from + 1;
        while (to < controls.size() && sameControls(controls[to], controls[from])) ++to;
        text += controlsLine(to - from, controls[from],
                             from == 0 ? DriveCommand{} : controls[from - 1]) + "\n";
        from = to;
    }
    text += std::string(kPresses) + "\n";
    for (const StepPress& press : recording.presses)
        text += std::to_string(press.step) + " " + press.path + "\n";
    if (!recording.frames.empty()) text += std::string(kFrames) + "\n" + framesText(recording.frames);
    return text;
}

// Rebuilds a recording from its text, or returns the first error met with `file` and a line number
// counted from 1. The sections are located first and then parsed one by one, presses ahead of
// controls.
Result<Recording> readRecording(std::string_view text, std::string_view file,
                                const SharedStatics& statics) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (lines.empty() || lines[0] != kMagic)
        return lineError(file, 1, "not a recording (it must begin \"" + std::string(kMagic) + "\")");
    Recording recording;
    // Each search starts where the last one ended, so a missing heading sends all later ones to
    // the end. Testing `presses` alone therefore catches a missing "actions" or "controls" too.
    // "frames" may be absent, and the presses then run to the end of the text.
    const auto actions = std::find(lines.begin(), lines.end(), kActions);
    const auto controls = std::find(actions, lines.end(), kControls);
    const auto presses = std::find(controls, lines.end(), kPresses);
    const auto frames = std::find(presses, lines.end(), kFrames);
    if (presses == lines.end())
        return lineError(file, lines.size(), "the recording ends before its controls and presses");
    // The store lines are read as a script whose line numbers are the recording's.
    std::string storeScript = "\n";
    for (auto line = lines.begin() + 1; line != actions; ++line) {
        const std::size_t number = static_cast<std::size_t>(line - lines.begin()) + 1;
        const std::vector<std::string_view> parts = words(*line);
        if (parts.size() == 2 && parts[0] == "content") {
            recording.contentVersion = std::string(parts[1]);
        } else if (parts.size() == 2 && parts[0] == "frame-time") {
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // numbers.
            if (!parseNumber(parts[1], recording.frameTime) || !(recording.frameTime > 0))
                return lineError(file, number, "a frame time must be a positive number");
        } else if (parts.size() == 2 && parts[0] == "poses") {
            if (!parseNumber(parts[1], recording.posesEvery) || recording.posesEvery < 0)
                return lineError(file, number, "poses must be a number of seconds");
        } else if (parts.size() == 3 && parts[0] == "clock") {
            // Physics time may lag behind game time but not lead it: "clock 100 90" is accepted,
            // "clock 90 100" is not.
            if (!parseNumber(parts[1], recording.startTime) ||
                !parseNumber(parts[2], recording.startPhysics) || recording.startTime < 0 ||
                recording.startPhysics < 0 || recording.startPhysics > recording.startTime)
                return lineError(file, number, "a clock must read \"clock NOW PHYSICS\" in ticks");
        } else if (!parts.empty() && parts[0] == "store") {
            storeScript += std::string(*line);
        } else {
            return lineError(file, number, "unknown line \"" + std::string(*line) + "\"");
        }
        // Every header line adds a line here, empty unless it is a store line, so that the
        // parser's line numbers match those of the recording.
        storeScript += "\n";
    }
    const Result<Script> store = parseScript(storeScript, file, statics);
    if (!store) return store.error();
    for (const scenario::Command& command : store->commands) {
        const auto& set = std::get<scenario::SetStore>(command.action);
        recording.store.emplace_back(set.key, set.value);
    }
    std::string actionScript(static_cast<std::size_t>(actions - lines.begin()) + 1, '\n');
    for (auto line = actions + 1; line != controls; ++line) actionScript += std::string(*line) + "\n";
    Result<Script> script = parseScript(actionScript, file, statics);
    if (!script) return script.error();
    recording.actions = std::move(script).value();
    for (auto line = presses + 1; line != frames; ++line) {
        if (line->empty()) continue;
        // The path is the rest of the line: object names may hold spaces.
        const std::size_t space = line->find(' ');
        StepPress press;
        // Steps may repeat but not go back, because `ControlsPlayback` walks the presses with a
        // single cursor. The split is at the first space only: "12 Left Button" is step 12 and the
        // path "Left Button".
        if (space == std::string_view::npos || space + 1 == line->size() ||
            !parseNumber(line->substr(0, space), press.step) ||
            (!recording.presses.empty() && press.step < recording.presses.back().step))
            return lineError(file, static_cast<std::size_t>(line - lines.begin()) + 1,
                             "a press must read \"STEP PATH\", in the order of the steps");
        press.path = std::string(line->substr(space + 1));
        recording.presses.push_back(std::move(press));
    }
    for (auto line = controls + 1; line != presses; ++line) {
        if (line->empty()) continue;
        if (!readControls(*line, recording.controls))
            return lineError(file, static_cast<std::size_t>(line - lines.begin()) + 1,
                             "controls must read \"[*STEPS] [tTHROTTLE] [bBRAKE] [hHANDBRAKE] "
                             "[sSTEER]\" or \"=\"");
    }
    // Without a frames section the iterator is already at the end and must not be moved past it.
    for (auto line = frames == lines.end() ? frames : frames + 1; line != lines.end(); ++line) {
        if (line->empty()) continue;
        if (!readFrames(*line, recording.frames))
            return lineError(file, static_cast<std::size_t>(line - lines.begin()) + 1,
                             "frames must read \"[*COUNT] TICKS\"");
    }
    return recording;
}

// Writes `text` under the next free number, then deletes the lowest-numbered recordings until
// `keep` are left. The new file counts among them, so a `keep` of 0 removes it as well.
Status shelveRecording(const fs::path& folder, std::string_view text, std::size_t keep) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return Error{"cannot make the recordings folder " + folder.string() + ": " + error.message()};
    // Recordings are numbered in the order they were made: 1.vrec, 2.vrec, ...
    std::vector<std::uint64_t> numbers;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path name = it->path().filename();
        std::uint64_t number = 0;
        // Files with another suffix or a name that is not a number are ignored, so they are
        // neither counted nor deleted.
        if (name.extension() == kRecordingSuffix && parseNumber(name.stem().string(), number))
            numbers.push_back(number);
    }
    if (error) return Error{"cannot read the recordings folder " + folder.string() + ": " + error.message()};
    std::sort(numbers.begin(), numbers.end());
    // One above the highest, not the first gap: with 3 and 5 on the shelf the next is 6. Deletion
    // goes by number, so filling a gap would make a new recording look old.
    const std::uint64_t next = numbers.empty() ? 1 : numbers.back() + 1;
    const fs::path file = folder / (std::to_string(next) + std::string(kRecordingSuffix));
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        // Output is buffered, so a full disk may show only on the flush. Returning here leaves the
        // older recordings in place.
        if (!out.flush()) return Error{"cannot write the recording " + file.string()};
    }
    numbers.push_back(next);
    // Adding `keep` to `k` avoids the unsigned wrap that `numbers.size() - keep` would give with
    // fewer files than `keep`. With 1 to 4 on the shelf and `keep` 3, only 1 is removed. A failed
    // removal is not reported, as the new recording is already written.
    for (std::size_t k = 0; k + keep < numbers.size(); ++k)
        fs::remove(folder / (std::to_string(numbers[k]) + std::string(kRecordingSuffix)), error);
    return {};
}

}  // namespace velorin
