/*
 * Reads a scene's JSON, with its includes and template instances, into a flat blueprint whose
 * objects refer to each other by index. Reading goes depth first and appends to tables that share
 * that index: the object plans, their paths and their child lists. References stay as paths until
 * the whole tree is known, then a second step turns them into indices and checks required fields.
 * A problem is reported and reading goes on with the next item, while a broken limit sets a flag
 * that makes the nested loops unwind.
 */
#include "platform/content/scene_reader.h"

#include <algorithm>

#include "platform/content/field_reader.h"
#include "platform/engine/class_registry.h"

namespace velorin {

namespace {

constexpr std::string_view kRequired = "is required: give the path of an object";

constexpr std::string_view kObjectKeys =
    "name, tag, shown, position, rotation, components, children, template, set";

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// An empty parent stands for the scene root and adds no slash: "" and "hall" give "hall", "hall"
// and "door" give "hall/door". The keys of byPath_ are built this way.
std::string joinPath(std::string_view parent, std::string_view name) {
    return parent.empty() ? std::string(name) : std::string(parent) + "/" + std::string(name);
}

std::string fieldLabel(const ComponentPlan& component, std::string_view field) {
    return std::string(component.info->name) + "." + std::string(field);
}

std::string fieldNames(const ClassInfo& info) {
    // Returning early here keeps the trim below valid, since it relies on at least one field
    // having left a trailing ", ".
    if (info.fields.empty()) return std::string(info.name) + " has no fields";
    std::string names = std::string(info.name) + " has ";
    for (const FieldEntry& field : info.fields) names += std::string(field.name) + ", ";
    names.resize(names.size() - 2);
    return names;
}

// Why `name` cannot name an object, or empty when it can.
std::string badName(std::string_view name) {
    if (name.empty()) return "an object needs a name";
    if (name.find('\0') != std::string_view::npos)
        return "the name " + inQuotes(name) + " holds a NUL character, which no path can reach";
    if (name.find('/') != std::string_view::npos)
        return "the name " + inQuotes(name) + " holds a /, which separates the names of a path";
    if (name == "." || name == "..") return inQuotes(name) + " cannot name an object";
    return {};
}

// Template names are plain words, with / for subfolders of templates/.
bool goodTemplateName(std::string_view name) {
    // Dots are not among the accepted characters, so "../x" is refused and the path readInstance
    // builds from the name stays under templates/. "doors/iron" passes; "doors//iron" and "doors/"
    // do not.
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '/';
           }) &&
           name.find("//") == std::string_view::npos;
}

std::string entries(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

// Entries of a list field's value; a single value counts as one.
std::size_t listLength(const FieldValue& value) {
    return std::visit(
        []<class V>(const V& v) -> std::size_t {
            // A string has front() too and must be ruled out by type, or "abc" would count as 3
            // entries instead of 1. An ObjectLink has no front() and counts as 1 even when it is
            // null.
            if constexpr (requires { v.front(); } && !std::is_same_v<V, std::string>)
                return v.size();
            else
                return 1;
        },
        value);
}

}  // namespace

SceneReader::SceneReader(ContentFiles& files, std::vector<std::string>& fileNames,
                         ProblemList& problems)
    : files_(files), fileNames_(fileNames), problems_(problems) {
    // File names already in the shared table keep their indices, because places in blueprints
    // refer to files by index. If a name is there twice, emplace keeps the first.
    for (std::size_t i = 0; i < fileNames_.size(); ++i)
        fileIds_.emplace(fileNames_[i], static_cast<std::int32_t>(i));
}

// Clears what belongs to one scene but keeps the file ids and the resolved include paths, which
// later reads reuse. References are resolved after the last file is read because they may point at
// objects that come later or from an include.
SceneBlueprint SceneReader::read(const std::string& path) {
    scene_ = {};
    paths_.clear();
    children_.clear();
    byPath_.clear();
    rejected_.clear();
    stopped_ = false;
    bytesRead_ = 0;
    problemsBefore_ = problems_.size();
    clean_ = true;
    readFile(contextOf(path, {}));
    resolveReferences();
    // The size counts repeats too, so a problem that an earlier scene already recorded still marks
    // this one. A shared file whose syntax error was reported before adds nothing here, which is
    // why clean_ is also cleared where a file has no root.
    if (problems_.size() != problemsBefore_) clean_ = false;
    return std::move(scene_);
}

SceneReader::Context SceneReader::contextOf(const std::string& file, std::string base) {
    return Context{file, fileId(file), std::move(base)};
}

// Looks in two maps: first by the path as given, then by display name, so two paths shown under
// one name share an id. Ids are indices into fileNames_, which is only appended to here.
std::int32_t SceneReader::fileId(const std::string& file) {
    // Hostile content reads the same few files hundreds of thousands of times.
    if (const auto known = idsByPath_.find(file); known != idsByPath_.end()) return known->second;
    const std::string name = files_.displayName(file);
    // The size is taken before the push_back below, so a new id is the index the name is about to
    // get: with 3 names in the table, the new one gets id 3.
    const auto [it, added] = fileIds_.try_emplace(name, static_cast<std::int32_t>(fileNames_.size()));
    if (added) fileNames_.push_back(name);
    idsByPath_.emplace(file, it->second);
    return it->second;
}

void SceneReader::report(std::int32_t file, int line, std::string_view where,
                         std::string_view what) {
    std::string text = where.empty() ? std::string(what) : std::string(where) + ": " + std::string(what);
    problems_.add(fileNames_[static_cast<std::size_t>(file)], line, std::move(text));
}

// --- limits ------------------------------------------------------------------------------------

bool SceneReader::nestedTooDeep(const Context& at, int line, std::string_view where,
                                std::string_view what) {
    // Open includes and open template instances count together: 2 includes with 3 nested templates
    // inside make a depth of 5. The scene's own file is not counted, as it is in neither list.
    if (including_.size() + instantiating_.size() < kMaxNesting) return false;
    report(at, line, where, std::string(what) + " nested too deep (limit " +
                                std::to_string(kMaxNesting) + ")");
    stopped_ = true;
    return true;
}

// Charges the bytes of a file about to be read to the scene.
bool SceneReader::overBudget(const Context& at, int line, std::string_view where,
                             std::size_t bytes) {
    // The charge is made per use, not per distinct file, so a template of 1,000 bytes placed 500
    // times costs 500,000 bytes. That bounds the work of reading even when the parsed file is
    // reused.
    bytesRead_ += bytes;
    if (bytesRead_ <= kMaxBytes) return false;
    report(at, line, where, "the scene reads more than " + std::to_string(kMaxBytes >> 20) +
                                " MB of files through its includes and templates (limit " +
                                std::to_string(kMaxBytes) + " bytes)");
    stopped_ = true;
    return true;
}

// --- files and includes ---------------------------------------------------------------------

void SceneReader::readFile(const Context& at) {
    const ContentFiles::Parsed parsed = files_.parsed(at.file, problems_);
    if (!parsed.found) report(at, 0, {}, "no such file");
    if (!parsed.root) {
        clean_ = false;  // its syntax error was reported when it was first read
        return;
    }
    // An included file was charged by readIncludes before it got here. The list of open includes
    // is empty only for the scene's own file, so that one is charged here and none is charged
    // twice.
    if (including_.empty() && overBudget(at, 0, {}, parsed.bytes)) return;
    const JsonNode& root = *parsed.root;
    if (root.type != JsonNode::Type::Object) {
        report(at, root.line, {}, "a scene file holds {\"objects\": [...]}, not " +
                                      std::string(root.typeName()));
        return;
    }
    // Objects are read before the members are walked for includes, so a file's own objects get
    // lower indices than those of its includes, whichever key is written first.
    if (const JsonNode* objects = root.find("objects")) {
        if (objects->type != JsonNode::Type::Array) {
            report(at, objects->line, {}, "objects should be a list of objects");
        } else {
            if (including_.empty()) reserveObjects(objects->items.size());
            for (std::size_t i = 0; i < objects->items.size() && !stopped_; ++i)
                readObject(objects->items[i], -1, at, i);
        }
    }
    for (const JsonMember& member : root.members) {
        if (stopped_) return;
        if (member.key == "include")
            readIncludes(member.value, at);
        else if (member.key != "objects")
            report(at, member.line, {},
                   "unknown key " + inQuotes(member.key) + "; a scene file has objects and include");
    }
}

// Most of a large scene is the list of its file's own top-level objects: room for them at once
// saves growing the tables object by object.
void SceneReader::reserveObjects(std::size_t count) {
    // Reading stops at kMaxObjects, so a longer list needs no more room than that. Children and
    // template contents can still grow the tables past the reserved size, so references into them
    // do not outlive an added object.
    count = std::min(count, kMaxObjects);
    scene_.objects.reserve(count);
    paths_.reserve(count);
    children_.reserve(count);
    byPath_.reserve(count);
}

const Result<std::string>& SceneReader::resolved(const std::string& from, const std::string& target) {
    // The NUL keeps the two parts apart: without it, "a" with "bc" and "ab" with "c" would share a
    // key. A failed resolution is stored as well and gives the same error the next time.
    auto [it, added] = resolved_.try_emplace(from + '\0' + target, std::string());
    if (added) it->second = files_.resolve(from, target);
    return it->second;
}

void SceneReader::readIncludes(const JsonNode& list, const Context& at) {
    if (list.type != JsonNode::Type::Array) {
        report(at, list.line, {}, "include should be a list of file paths");
        return;
    }
    for (const JsonNode& entry : list.items) {
        if (stopped_) return;
        if (entry.type != JsonNode::Type::String) {
            report(at, entry.line, {}, "include: entries should be file paths, not " +
                                           std::string(entry.typeName()));
            continue;
        }
        const std::string where = "include " + inQuotes(entry.text);
        const Result<std::string>& file = resolved(at.file, entry.text);
        if (!file) {
            report(at, entry.line, where, file.error().message);
            continue;
        }
        const std::string& path = file.value();
        // The list holds the files above the current one, not the current one itself, hence the
        // separate comparison. If A includes B and B includes A, the list is [A] while B is read,
        // and the second A is refused. Two includes of one file side by side are not a cycle;
        // names they repeat are reported by addObject.
        if (path == at.file ||
            std::find(including_.begin(), including_.end(), path) != including_.end()) {
            report(at, entry.line, where, "includes itself (an include cycle)");
            continue;
        }
        const ContentFiles::Parsed included = files_.parsed(path, problems_);
        if (!included.found) {
            report(at, entry.line, where, "no such file");
            continue;
        }
        // Both checks set stopped_, so the whole scene ends here, unlike the problems above, which
        // skip one entry.
        if (nestedTooDeep(at, entry.line, where, "includes") ||
            overBudget(at, entry.line, where, included.bytes))
            return;
        // The file pushed is the one doing the including, and it is popped once its include is
        // read. The included file starts with an empty base, as it adds its objects at the scene
        // root.
        including_.push_back(at.file);
        readFile(contextOf(path, {}));
        including_.pop_back();
    }
}

// --- objects and template instances ----------------------------------------------------------

void SceneReader::readObject(const JsonNode& node, std::int32_t parent, const Context& at,
                             std::size_t position) {
    if (stopped_) return;
    // The test runs before an object is added, so exactly kMaxObjects can exist and the next one
    // stops the scene.
    if (scene_.objects.size() >= kMaxObjects) {
        report(at, node.line, pathOf(parent),
               "the scene makes more than " + std::to_string(kMaxObjects) +
                   " objects with its includes and templates (limit " +
                   std::to_string(kMaxObjects) + ")");
        stopped_ = true;
        return;
    }
    if (node.type != JsonNode::Type::Object) {
        report(at, node.line, joinPath(pathOf(parent), "[" + std::to_string(position) + "]"),
               "an object is written {\"name\": ...}, not " + std::string(node.typeName()));
        return;
    }
    if (node.find("template"))
        readInstance(node, parent, at, position);
    else
        readPlain(node, parent, at, position, nullptr);
}

// `given` is set when the node is the root of a template being placed: the name and the place to
// blame for it then come from the instance. A name that is missing or not a string stays empty
// here, and addObject reports it.
std::int32_t SceneReader::readPlain(const JsonNode& node, std::int32_t parent, const Context& at,
                                    std::size_t position, const GivenName* given) {
    std::string name;
    std::int32_t nameFile = at.fileId;
    int nameLine = node.line;
    if (given) {
        name = given->name;
        nameFile = given->fileId;
        nameLine = given->line;
    } else if (const JsonNode* written = node.find("name")) {
        nameLine = written->line;
        if (written->type == JsonNode::Type::String) name = written->text;
    }
    // The object is added before its members are read, because children need its index as their
    // parent and reports need its path. This is also what puts parents before children in the
    // blueprint.
    const std::int32_t object = addObject(parent, name, nameFile, nameLine, position);
    for (const JsonMember& member : node.members) {
        if (member.key == "name") continue;
        if (readProperty(object, member, at)) continue;
        if (member.key == "components")
            readComponents(object, member.value, at);
        else if (member.key == "children")
            readChildren(object, member.value, at);
        else
            report(at, member.line, paths_[static_cast<std::size_t>(object)],
                   "unknown key " + inQuotes(member.key) + "; an object has " +
                       std::string(kObjectKeys));
    }
    return object;
}

// The reference points into paths_ and can dangle once another object is added, so a caller that
// goes on to read objects must copy it.
const std::string& SceneReader::pathOf(std::int32_t object) const {
    static const std::string kRoot;
    return object < 0 ? kRoot : paths_[static_cast<std::size_t>(object)];
}

// Adds an object even when its name is bad or taken, so that its contents can still be read and
// reported. With a bad name its path uses the position instead, as in "hall/[2]", and it is left
// out of byPath_. For a repeated name byPath_ keeps the first object.
std::int32_t SceneReader::addObject(std::int32_t parent, std::string name, std::int32_t file,
                                    int line, std::size_t position) {
    const std::string& parentPath = pathOf(parent);
    const std::string why = badName(name);
    std::string path = joinPath(parentPath, why.empty() ? name : "[" + std::to_string(position) + "]");
    if (!why.empty()) {
        report(file, line, path, why);
    } else if (!byPath_.emplace(path, static_cast<std::int32_t>(paths_.size())).second) {
        report(file, line, path,
               "another object " + (parentPath.empty() ? "at the scene root" : "under " + parentPath) +
                   " is already called " + inQuotes(name));
    }
    // The three tables below must grow together, since one index is used for all of them. The
    // byPath_ entry above took the size of paths_ before its push, which is this same index.
    const auto object = static_cast<std::int32_t>(scene_.objects.size());
    ObjectPlan plan;
    plan.name = std::move(name);
    plan.parent = parent;
    scene_.objects.push_back(std::move(plan));
    paths_.push_back(std::move(path));
    children_.emplace_back();
    if (parent >= 0) children_[static_cast<std::size_t>(parent)].push_back(object);
    return object;
}

// Places a template in three steps: check the template and the limits, read its root as a plain
// object under the instance's name, then apply the instance's own members on top. Until the object
// exists, problems are labelled with the instance's name or, failing that, its position.
void SceneReader::readInstance(const JsonNode& node, std::int32_t parent, const Context& at,
                               std::size_t position) {
    // A copy: reading the template adds paths.
    const std::string parentPath = pathOf(parent);
    const JsonNode& written = *node.find("template");
    const JsonNode* instanceName = node.find("name");
    const std::string label =
        joinPath(parentPath, instanceName && instanceName->type == JsonNode::Type::String
                                 ? instanceName->text
                                 : "[" + std::to_string(position) + "]");
    if (written.type != JsonNode::Type::String || !goodTemplateName(written.text)) {
        report(at, written.line, label,
               "template should name a file of templates/ without .json: letters, digits, _, - "
               "and / for subfolders");
        return;
    }
    const std::string where = "template " + inQuotes(written.text);
    const std::string file = "templates/" + written.text + ".json";
    // The list holds the templates being read right now, so this catches indirect cycles too: a
    // template that holds an instance of a second one, which holds an instance of the first. Using
    // a template twice side by side is fine.
    if (std::find(instantiating_.begin(), instantiating_.end(), file) != instantiating_.end()) {
        report(at, written.line, label, where + " contains an instance of itself");
        return;
    }
    const ContentFiles::Parsed parsed = files_.parsed(file, problems_);
    if (!parsed.found) {
        report(at, written.line, label, where + ": no such file " + file);
        return;
    }
    if (!parsed.root) {
        clean_ = false;
        return;
    }
    if (nestedTooDeep(at, written.line, label, where) ||
        overBudget(at, written.line, label, parsed.bytes))
        return;
    const JsonNode& root = *parsed.root;
    const Context inside = contextOf(file, {});
    if (root.type != JsonNode::Type::Object || root.find("template")) {
        report(inside, root.line, {}, "a template file holds one object {\"name\": ...}");
        return;
    }
    // The instance's name wins over the template's. If it is written but is not a string, the name
    // stays empty and is reported, rather than falling back to the template's. Name problems point
    // at the instance either way, because that is where a name can be given for this placement.
    GivenName given{{}, at.fileId, node.line};
    if (instanceName) {
        given.line = instanceName->line;
        if (instanceName->type == JsonNode::Type::String) given.name = instanceName->text;
    } else if (const JsonNode* rootName = root.find("name");
               rootName && rootName->type == JsonNode::Type::String) {
        given.name = rootName->text;
    }
    // References inside the template start from the instance's root, wherever it is placed.
    const std::string base = joinPath(parentPath, given.name);
    instantiating_.push_back(file);
    // The context mixes two origins: file and file id are the template's, so problems point into
    // it, while the base is the instance's path. An instance "door2" under "hall" reads its
    // template with base "hall/door2".
    const std::int32_t object =
        readPlain(root, parent, Context{file, inside.fileId, base}, position, &given);
    instantiating_.pop_back();
    // What the instance itself writes is reported against the file that holds the instance, but it
    // shares the template's base, the instance's root.
    const Context own{at.file, at.fileId, paths_[static_cast<std::size_t>(object)]};
    // Members apply in written order on top of what the template made. Properties replace the
    // template's, while components and children are added to its own; changing an existing
    // component takes `set`. A `set` reaches added children only if `children` is written before
    // it.
    for (const JsonMember& member : node.members) {
        if (member.key == "template" || member.key == "name") continue;
        if (readProperty(object, member, own)) continue;
        if (member.key == "components")
            readComponents(object, member.value, own);
        else if (member.key == "children")
            readChildren(object, member.value, own);
        else if (member.key == "set")
            readOverrides(object, member.value, own);
        else
            report(at, member.line, own.base,
                   "unknown key " + inQuotes(member.key) + "; a template instance has " +
                       std::string(kObjectKeys));
    }
}

void SceneReader::readOverrides(std::int32_t root, const JsonNode& set, const Context& at) {
    if (set.type != JsonNode::Type::Object) {
        report(at, set.line, at.base,
               "set should map paths inside the instance (\"\" for its root) to overrides");
        return;
    }
    for (const JsonMember& entry : set.members) {
        const std::int32_t target = findBelow(root, entry.key);
        if (target < 0) {
            report(at, entry.line, at.base,
                   "set " + inQuotes(entry.key) + ": the instance has no object there");
            continue;
        }
        if (entry.value.type != JsonNode::Type::Object) {
            report(at, entry.value.line, paths_[static_cast<std::size_t>(target)],
                   "set " + inQuotes(entry.key) + " should be an object of overrides");
            continue;
        }
        readOverride(target, entry, at);
    }
}

void SceneReader::readOverride(std::int32_t target, const JsonMember& entry, const Context& at) {
    // This reference stays valid through the loop because overrides change existing objects and
    // add none.
    const std::string& path = paths_[static_cast<std::size_t>(target)];
    for (const JsonMember& member : entry.value.members) {
        if (readProperty(target, member, at)) continue;
        auto& components = scene_.objects[static_cast<std::size_t>(target)].components;
        // Finds the first component of that type, so when an object carries two of the same type
        // the second cannot be overridden.
        const auto found = std::find_if(components.begin(), components.end(),
                                        [&](const ComponentPlan& c) { return c.info->name == member.key; });
        if (found == components.end()) {
            report(at, member.line, path,
                   "set: no component " + inQuotes(member.key) +
                       " here to override (tag, shown, position and rotation can be set too)");
            continue;
        }
        if (member.value.type != JsonNode::Type::Object) {
            report(at, member.value.line, path,
                   member.key + " overrides should be an object of fields");
            continue;
        }
        const auto index = static_cast<std::size_t>(found - components.begin());
        for (const JsonMember& field : member.value.members) readField(target, index, field, at);
    }
}

// Walks down one name at a time: for "door/handle" it finds the child "door" of the root, then
// "handle" below it. An empty path gives the root itself, and a missing name ends the walk with
// -1. Among children of the same name the first is taken.
std::int32_t SceneReader::findBelow(std::int32_t root, std::string_view relative) const {
    std::int32_t at = root;
    while (at >= 0 && !relative.empty()) {
        const auto slash = relative.find('/');
        const std::string_view name = relative.substr(0, slash);
        const auto& children = children_[static_cast<std::size_t>(at)];
        const auto child = std::find_if(children.begin(), children.end(), [&](std::int32_t c) {
            return scene_.objects[static_cast<std::size_t>(c)].name == name;
        });
        at = child == children.end() ? -1 : *child;
        relative = slash == std::string_view::npos ? std::string_view{} : relative.substr(slash + 1);
    }
    return at;
}

void SceneReader::readChildren(std::int32_t object, const JsonNode& list, const Context& at) {
    if (list.type != JsonNode::Type::Array) {
        report(at, list.line, paths_[static_cast<std::size_t>(object)],
               "children should be a list of objects");
        return;
    }
    // Positions go on after the children already there. If a template made 3 children, the first
    // entry an instance adds has position 3 and is labelled [3] when it has no usable name.
    const std::size_t first = children_[static_cast<std::size_t>(object)].size();
    for (std::size_t i = 0; i < list.items.size() && !stopped_; ++i)
        readObject(list.items[i], object, at, first + i);
}

// Returns whether the key is one of the four properties, not whether its value was good. A bad
// value is reported here and still returns true, or the caller would report the key a second time
// as unknown. The plan then keeps the value it had.
bool SceneReader::readProperty(std::int32_t object, const JsonMember& member, const Context& at) {
    ObjectPlan& plan = scene_.objects[static_cast<std::size_t>(object)];
    const std::string& path = paths_[static_cast<std::size_t>(object)];
    const JsonNode& value = member.value;
    if (member.key == "tag") {
        if (value.type == JsonNode::Type::String)
            plan.tag = value.text;
        else
            report(at, member.line, path, "tag should be a string, not " + std::string(value.typeName()));
    } else if (member.key == "shown") {
        if (value.type == JsonNode::Type::Bool)
            plan.shown = value.boolean;
        else
            report(at, member.line, path, "shown should be true or false, not " +
                                              std::string(value.typeName()));
    } else if (member.key == "position" || member.key == "rotation") {
        // Both keys are written as three numbers; a rotation is turned from Euler angles into the
        // quaternion the plan stores.
        const Result<Vec3> read = readVec3(value);
        if (!read)
            report(at, member.line, path, member.key + " " + read.error().message);
        else if (member.key == "position")
            plan.position = read.value();
        else
            plan.rotation = fromEuler(read.value());
    } else {
        return false;
    }
    return true;
}

// --- components and fields -------------------------------------------------------------------

void SceneReader::readComponents(std::int32_t object, const JsonNode& list, const Context& at) {
    if (list.type != JsonNode::Type::Array) {
        report(at, list.line, paths_[static_cast<std::size_t>(object)],
               "components should be a list of {\"type\": ...} objects");
        return;
    }
    for (const JsonNode& node : list.items) readComponent(object, node, at);
}

void SceneReader::readComponent(std::int32_t object, const JsonNode& node, const Context& at) {
    const std::string& path = paths_[static_cast<std::size_t>(object)];
    // A node that is not an object leaves `type` null, so it gets the same message as an object
    // without a type.
    const JsonNode* type = node.type == JsonNode::Type::Object ? node.find("type") : nullptr;
    if (!type || type->type != JsonNode::Type::String) {
        report(at, node.line, path, "a component is written {\"type\": \"label\", ...fields}");
        return;
    }
    const ClassInfo* info = ClassRegistry::shared().find(type->text);
    if (!info) {
        report(at, type->line, path, "unknown component type " + inQuotes(type->text));
        return;
    }
    auto& components = scene_.objects[static_cast<std::size_t>(object)].components;
    // The plan is added before its fields are read and stays even if they fail, so references to
    // this component still find it. It keeps a pointer to the class info, which must therefore
    // outlive the blueprint.
    components.push_back(ComponentPlan{info, SourcePlace{at.fileId, node.line}, {}});
    const std::size_t index = components.size() - 1;
    for (const JsonMember& member : node.members)
        if (member.key != "type") readField(object, index, member, at);
}

// Serves both a component's first values and the overrides of an instance. A reference comes back
// as paths and stays so until resolveReferences.
void SceneReader::readField(std::int32_t object, std::size_t component, const JsonMember& member,
                            const Context& at) {
    ComponentPlan& plan = scene_.objects[static_cast<std::size_t>(object)].components[component];
    const std::string where = paths_[static_cast<std::size_t>(object)] + ": " + fieldLabel(plan, member.key);
    const FieldEntry* field = plan.info->findField(member.key);
    if (!field) {
        report(at, member.line, where, "unknown field (" + fieldNames(*plan.info) + ")");
        return;
    }
    Result<FieldValue> value = readFieldValue(*field, member.value, at.base);
    if (!value) {
        report(at, member.line, where, value.error().message);
        // Remembered so that checkRequired does not also call the field missing or too short. A
        // value set earlier, such as a template's, stays in the plan.
        rejected_.emplace(object, component, field);
        return;
    }
    FieldSetting setting{field, SourcePlace{at.fileId, member.line}, std::move(value).value()};
    // The new setting replaces the old one whole: lists are not merged, and its place now points
    // at the override, where later problems are reported.
    const auto same = std::find_if(plan.fields.begin(), plan.fields.end(),
                                   [&](const FieldSetting& s) { return s.field == field; });
    if (same == plan.fields.end())
        plan.fields.push_back(std::move(setting));
    else
        *same = std::move(setting);  // a template's value, overridden by its instance
}

// --- references ------------------------------------------------------------------------------

void SceneReader::resolveReferences() {
    // Objects can be taken in index order even when they point forward, because resolving looks at
    // paths and component types, which are final once reading is over.
    for (std::size_t i = 0; i < scene_.objects.size(); ++i) {
        auto& components = scene_.objects[i].components;
        for (std::size_t c = 0; c < components.size(); ++c) {
            for (FieldSetting& setting : components[c].fields)
                if (std::holds_alternative<std::vector<PathRef>>(setting.value))
                    resolve(static_cast<std::int32_t>(i), components[c], setting);
            checkRequired(static_cast<std::int32_t>(i), c);
        }
    }
}

void SceneReader::resolve(std::int32_t object, ComponentPlan& component, FieldSetting& setting) {
    const FieldEntry& field = *setting.field;
    const std::string where =
        paths_[static_cast<std::size_t>(object)] + ": " + fieldLabel(component, field.name);
    // The paths are moved out, so setting.value holds nothing useful until it is assigned at the
    // end of the method.
    const auto paths = std::get<std::vector<PathRef>>(std::move(setting.value));
    std::vector<ObjectLink> links;
    links.reserve(paths.size());
    for (const PathRef& ref : paths) {
        // The link starts as null and is pushed whatever happens, so a list keeps its length and
        // order: paths "a", "", "b" give three links with a null in the middle.
        ObjectLink link;
        if (ref.path.empty() && field.required) {
            report(setting.place.file, ref.line, where, kRequired);
        } else if (!ref.path.empty()) {
            const auto found = byPath_.find(ref.path);
            if (found == byPath_.end())
                report(setting.place.file, ref.line, where, "no object at " + inQuotes(ref.path));
            else
                link.index = found->second;
        }
        // A component reference is written as the path of the object that carries it. The object
        // must list a component of exactly that type name, or the link goes back to null after the
        // report.
        if (field.kind == FieldKind::Component && link.index >= 0) {
            const auto& targets = scene_.objects[static_cast<std::size_t>(link.index)].components;
            const bool carries = std::any_of(targets.begin(), targets.end(), [&](const ComponentPlan& c) {
                return c.info->name == field.componentType;
            });
            if (!carries || !field.bindComponent) {
                report(setting.place.file, ref.line, where,
                       ref.path + " has no " + std::string(field.componentType) + " component");
                link.index = -1;
            }
        }
        links.push_back(link);
    }
    if (field.kind == FieldKind::ObjectList)
        setting.value = std::move(links);
    else
        setting.value = links.front();
}

void SceneReader::checkRequired(std::int32_t object, std::size_t index) {
    const ComponentPlan& component =
        scene_.objects[static_cast<std::size_t>(object)].components[index];
    const std::string& path = paths_[static_cast<std::size_t>(object)];
    for (const FieldEntry& field : component.info->fields) {
        // Fields that are neither required nor given a minimum count have nothing to check.
        if (!field.required && field.minCount == 0) continue;
        if (rejected_.contains({object, index, &field})) continue;
        const FieldSetting* setting = component.find(field.name);
        const std::string where = path + ": " + fieldLabel(component, field.name);
        // A reference written as null was reported as it was resolved.
        if (field.required && !setting) {
            report(component.place.file, component.place.line, where, kRequired);
            continue;
        }
        // A list that was not set counts as 0 entries, so with a minimum of 2 the report says "has
        // 0 entries; needs at least 2" and points at the component's line. A list that was set is
        // reported at its own line.
        const std::size_t count = setting ? listLength(setting->value) : 0;
        if (count < field.minCount) {
            const SourcePlace place = setting ? setting->place : component.place;
            report(place.file, place.line, where,
                   "has " + entries(count) + "; needs at least " + std::to_string(field.minCount));
        }
    }
}

}  // namespace velorin
