/*
 * Builds a Scene from JSON and reports a failure as a message with the place in the file and the
 * object path. Control runs from loadFile, through a size-limited read or a kept tree or scene, to
 * buildTree, where a SceneBuild works in two passes: objects and components first, field values
 * second, so references can point forward. Within SceneBuild a failure is thrown as LoadError;
 * buildTree turns it into a null scene and error text. Limits on objects, nesting and copied bytes
 * are charged during the build. installSceneLoader makes the loader an Engine's scene builder, and
 * loadSceneList gives the engine its ordered list of files.
 */
#include "engine/core/SceneLoader.h"

#include "engine/core/JsonFileCache.h"

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>

namespace tessavel {

namespace fs = std::filesystem;

namespace {

// Far more than any screen needs; a file asking for more is broken, not ambitious.
constexpr std::size_t kMaxObjects = 200'000;
// Bounds both "count" and the "columns" of a grid. It limits one instance entry; kMaxObjects and
// kMaxInstancedBytes limit the sum over the scene.
constexpr std::int64_t kMaxCount = 100'000;
constexpr std::size_t kMaxTemplateNesting = 32;
// Scene files are tens of kilobytes; the cap keeps a wrong file from costing memory.
constexpr std::size_t kMaxSceneFileSize = 8u << 20;
// What the copies of templates in one scene may cost, estimated from their definitions (see
// definitionWeight): counts alone do not bound it, since one copy can be megabytes.
constexpr std::size_t kMaxInstancedBytes = 256u << 20;
// The flat charge for a JSON value in definitionWeight, whatever its kind; the lengths of strings
// and keys are added on top.
constexpr std::size_t kBytesPerValue = 128;
// One file nests objects at most this deep (a level of children takes two of JSON's), but
// templates within templates could stack their depths; the engine walks object trees
// recursively, so the tree is held to what one file could hold.
constexpr int kMaxObjectDepth = kMaxJsonDepth / 2;

// Thrown by SceneBuild::fail and caught in buildTree, which passes it to formatError. Other
// exceptions are not caught there and go on to the caller.
struct LoadError {
    std::string message;
    const JsonValue* at = nullptr; // where in the file, when known
    // Empty when fail was given no object, as for faults at the top level of the file; formatError
    // then leaves the path out.
    std::string objectPath;
};

// The index of one copy of a template: "{i}" and "{i0}" in its strings.
struct Subst {
    // "start" plus the copy's position, written for "{i}". With "start" 5 the third copy has index
    // 7.
    std::int64_t index = 0;
    // Counted from 0 whatever "start" says, and written for "{i0}". The third copy has position 2.
    std::int64_t position = 0;
};

// Replaces the index marks in one pass from left to right, so inserted digits are not scanned
// again. With index 7 and position 2, "Slot{i}_{i0}" becomes "Slot7_2". A null subst, meaning the
// text is not inside a template copy, leaves the marks as they stand.
std::string substitute(std::string_view s, const Subst* subst) {
    if (!subst || s.find('{') == std::string_view::npos) return std::string(s);
    std::string out;
    out.reserve(s.size() + 4);
    const std::string index = std::to_string(subst->index);
    const std::string position = std::to_string(subst->position);
    for (std::size_t i = 0; i < s.size();) {
        if (s.compare(i, 3, "{i}") == 0) {
            out += index;
            i += 3;
        } else if (s.compare(i, 4, "{i0}") == 0) {
            out += position;
            i += 4;
        } else {
            // Other braces are ordinary text: for "{x}" neither comparison matches, and its
            // characters are copied one by one.
            out += s[i++];
        }
    }
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Compares byte by byte. The cast to unsigned char is needed because std::tolower is undefined
    // for negative values, which a plain char can hold for bytes above 127.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The keys of an object JSON looked up first in an override, then in the definition.
struct ObjectSource {
    const JsonValue* json = nullptr;
    const JsonValue* overrides = nullptr;

    // A key present in the override wins even when its value is null, because the test is on
    // finding the key, not on what it holds. json must not be null when this is called.
    const JsonValue* get(std::string_view key) const {
        if (overrides)
            if (const JsonValue* v = overrides->find(key)) return v;
        return json->find(key);
    }
};

// A field value waiting for the second pass.
struct PendingField {
    // Not owned: the component belongs to its object, which belongs to the scene under
    // construction, so it outlives the second pass.
    Component* component;
    const TypeInfo* type;
    const FieldInfo* field; // null: the component's "enabled" flag
    const JsonValue* json;
    // Held by value, since the Subst in buildInstances is a loop variable that is gone by the time
    // the second pass runs.
    std::optional<Subst> subst;
    SceneObject* owner;
};

// Holds the state of one build and is meant for one call of build, which moves the finished scene
// out. The counters, the template stack and the pending fields all run over the whole scene, so a
// second build needs a new object.
class SceneBuild {
public:
    SceneBuild(const Registry& registry, AssetResolver* assets, const Scene* survivors, std::string fileName)
        : registry_(registry), assets_(assets), survivors_(survivors), fileName_(std::move(fileName)) {}

    // Checks the top level, records the templates, builds the object tree and then sets the
    // fields. Keeping fields for last lets a component refer to an object or component that stands
    // further down the file.
    std::unique_ptr<Scene> build(const JsonValue& root) {
        if (!root.isObject()) fail("a scene file must hold a JSON object, not " + root.typeName(), &root);
        for (const JsonMember& m : root.members())
            if (m.key != "name" && m.key != "templates" && m.key != "objects")
                fail("unknown key " + inQuotes(m.key) + " (a scene has \"name\", \"templates\" and \"objects\")", &m.value);
        const JsonValue* name = root.find("name");
        if (!name) fail("the scene has no \"name\"", &root);
        if (!name->isString() || name->string().empty()) fail("the scene's \"name\" must be a non-empty string", name);
        scene_ = std::make_unique<Scene>(name->string());
        pending_.reserve(512);

        if (const JsonValue* templates = root.find("templates")) {
            if (!templates->isObject()) fail("\"templates\" must be an object of named templates", templates);
            for (const JsonMember& m : templates->members()) {
                if (!m.value.isObject()) fail("template " + inQuotes(m.key) + " must be an object", &m.value);
                // Only the definition is recorded here. It is built where an instance entry or a
                // field uses it, so mistakes inside a template nobody uses go unreported.
                templates_.emplace_back(m.key, &m.value);
            }
        }
        if (const JsonValue* objects = root.find("objects")) {
            if (!objects->isArray()) fail("\"objects\" must be an array", objects);
            for (const JsonValue& entry : objects->items()) buildEntry(entry, nullptr, nullptr);
        }

        // Second pass; stored templates found on the way append their own fields.
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            // A copy, not a reference: setField can reach storedTemplate, which appends to
            // pending_ and may move its storage. The loop runs by index and reads the size anew
            // each time for the same reason, so the appended fields are handled too.
            PendingField p = pending_[i];
            setField(p);
        }
        // Without a resolver assetAt only counts, and one line here reports the total. With a
        // resolver each missing asset has already been logged by itself.
        if (missingAssets_ > 0 && !assets_)
            Log::info(fileName_ + ": no resource loader is attached; " + std::to_string(missingAssets_) +
                      " asset reference(s) left none");
        return std::move(scene_);
    }

    // Whether a copy of the built scene is what building the file again would give: no
    // property written (a copy sets fields only), no reference into the survivors, no
    // missing asset.
    bool copyable() const { return copyable_; }

    // The single way out on a fault inside the build. Callers rely on it not returning and go on
    // to dereference what they have just checked. A null `at` means the fault belongs to the scene
    // as a whole, such as too many objects.
    [[noreturn]] void fail(std::string message, const JsonValue* at, const SceneObject* object = nullptr) {
        throw LoadError{std::move(message), at, object ? describe(*object) : std::string()};
    }

private:
    // The object path shown in errors: names from the root, with the template it belongs to
    // when it lies in the store of templates.
    std::string describe(const SceneObject& object) const {
        std::string path = object.debugPath();
        const SceneObject* root = &object;
        while (root->parent()) root = root->parent();
        // A stored template's root has no parent, so its path alone would look like that of an
        // ordinary root; comparing the topmost object with stored_ tells them apart.
        for (const auto& [name, stored] : stored_)
            if (stored == root) return "template " + name + ": " + path;
        return path;
    }

    // Finds a definition in the file, not a built object; storedTemplate does the latter. The scan
    // is linear, and the first entry of a name is the one returned.
    const JsonValue* findTemplate(std::string_view name) const {
        for (const auto& [n, json] : templates_)
            if (n == name) return json;
        return nullptr;
    }

    // An entry of "objects" or "children": an OBJECT or INSTANCES.
    void buildEntry(const JsonValue& entry, SceneObject* parent, const Subst* subst) {
        // Faults are reported against the parent here, because the entry itself has no object yet.
        if (!entry.isObject()) fail("an object must be a JSON object, not " + entry.typeName(), &entry, parent);
        // The presence of "use" alone decides the form, so an entry with both "use" and, say,
        // "components" is an instance entry and is refused for the extra key.
        if (entry.find("use")) buildInstances(entry, parent, subst);
        else buildObject(ObjectSource{&entry, nullptr}, newObject(parent), subst);
    }

    // The object is hung in the tree before it is filled. Errors while filling it can then show
    // its full path, and applyRect can read its parent's size. A null parent makes it a root.
    SceneObject* newObject(SceneObject* parent) {
        // Counted before the object is made, so the limit stops an expansion at the first object
        // too many.
        if (++objectCount_ > kMaxObjects)
            fail("more than " + std::to_string(kMaxObjects) + " objects in one scene", nullptr);
        auto object = std::make_unique<SceneObject>();
        return parent ? parent->addChild(std::move(object)) : scene_->addRoot(std::move(object));
    }

    // Both ends of the range are allowed. `at` is only the object named in an error and may be
    // null.
    std::int64_t integerAt(const JsonValue& v, std::string_view what, std::int64_t lo, std::int64_t hi, SceneObject* at) {
        if (!v.isInteger()) fail(std::string(what) + " must be an integer, not " + v.typeName(), &v, at);
        if (v.integer() < lo || v.integer() > hi)
            fail(std::string(what) + " must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " +
                     std::to_string(v.integer()),
                 &v, at);
        return v.integer();
    }

    // Checks the whole entry first, then charges the cost of the copies, then builds them one
    // after another under the same parent. `outer` is the index of the copy this entry lies in, or
    // null outside any copy.
    void buildInstances(const JsonValue& entry, SceneObject* parent, const Subst* outer) {
        for (const JsonMember& m : entry.members())
            if (m.key != "use" && m.key != "count" && m.key != "start" && m.key != "grid" && m.key != "override")
                fail("unknown key " + inQuotes(m.key) + " in an instance entry (it has \"use\", \"count\", \"start\", \"grid\" and \"override\")",
                     &m.value, parent);
        const JsonValue& use = *entry.find("use");
        if (!use.isString()) fail("\"use\" must name a template", &use, parent);
        // The outer index may choose the template: inside a copy with index 2, "Row{i}" looks for
        // "Row2".
        const std::string name = substitute(use.string(), outer);
        const JsonValue* definition = findTemplate(name);
        if (!definition) fail("unknown template " + inQuotes(name), &use, parent);
        // usingNow_ holds the templates open at this moment, from the outermost in. A name already
        // there means a cycle, such as A using B using A, which would otherwise recurse until
        // another limit stopped it. Using the same template twice side by side is fine, since the
        // name is popped in between.
        if (std::find(usingNow_.begin(), usingNow_.end(), name) != usingNow_.end())
            fail("template " + inQuotes(name) + " uses itself", &use, parent);
        if (usingNow_.size() >= kMaxTemplateNesting)
            fail("templates nest deeper than " + std::to_string(kMaxTemplateNesting) + " levels", &use, parent);

        // An entry without these keys gives one copy with index 0. A "count" of 0 is allowed and
        // gives none, though the entry is still checked in full.
        std::int64_t count = 1, start = 0;
        if (const JsonValue* c = entry.find("count")) count = integerAt(*c, "\"count\"", 0, kMaxCount, parent);
        if (const JsonValue* s = entry.find("start")) start = integerAt(*s, "\"start\"", -1'000'000'000, 1'000'000'000, parent);

        std::int64_t columns = 0;
        glm::vec2 origin(0.0f), step(0.0f);
        const JsonValue* grid = entry.find("grid");
        if (grid) {
            if (!grid->isObject()) fail("\"grid\" must be an object", grid, parent);
            for (const JsonMember& m : grid->members()) {
                if (m.key == "columns") columns = integerAt(m.value, "\"columns\"", 1, kMaxCount, parent);
                else if (m.key == "origin") origin = vec2At(m.value, "\"origin\"", parent);
                else if (m.key == "step") step = vec2At(m.value, "\"step\"", parent);
                else fail("unknown key " + inQuotes(m.key) + " in \"grid\" (it has \"columns\", \"origin\" and \"step\")", &m.value, parent);
            }
            // 0 can only mean that the key was absent, because integerAt refuses anything below 1.
            // The check also keeps the division by columns below from being by zero.
            if (columns == 0) fail("\"grid\" needs \"columns\"", grid, parent);
        }
        // One override serves all copies of the entry. It reaches only the top object of the
        // template and cannot touch components or children.
        const JsonValue* overrides = entry.find("override");
        if (overrides) {
            if (!overrides->isObject()) fail("\"override\" must be an object", overrides, parent);
            for (const JsonMember& m : overrides->members())
                if (m.key != "name" && m.key != "tag" && m.key != "active" && m.key != "rect" && m.key != "position" &&
                    m.key != "rotation" && m.key != "scale")
                    fail("\"override\" cannot change " + inQuotes(m.key) +
                             " (it takes \"name\", \"tag\", \"active\", \"rect\", \"position\", \"rotation\" and \"scale\")",
                         &m.value, parent);
        }

        // Must come before the first object is made, so that an entry asking for too much is
        // refused without having spent the memory.
        chargeCopies(name, *definition, count, &use, parent);

        usingNow_.push_back(name);
        for (std::int64_t k = 0; k < count; ++k) {
            // Each copy gets its own index, and it replaces the outer one: within a nested
            // instance "{i}" means the innermost copy, and the outer index can no longer be
            // reached.
            Subst subst{start + k, k};
            SceneObject* object = newObject(parent);
            buildObject(ObjectSource{definition, overrides}, object, &subst);
            // Done after buildObject, because only then is it known whether the object has a rect,
            // and so that the grid's place wins over a position from the definition or the
            // override.
            if (grid) {
                // Fills rows first. With 3 columns, origin [0, 0] and step [10, -20], copy k = 4
                // lies in column 4 % 3 = 1 and row 4 / 3 = 1, at (10, -20).
                glm::vec2 at = origin + glm::vec2(static_cast<float>(k % columns) * step.x, static_cast<float>(k / columns) * step.y);
                Transform& t = object->transform();
                // Without a rect the grid sets x and y only and keeps the z the object was given.
                if (t.hasRect()) t.setAnchoredPosition(at);
                else t.setLocalPosition({at.x, at.y, t.localPosition().z});
            }
        }
        usingNow_.pop_back();
    }

    // About what one built copy of a definition costs: a share of an object, component or
    // field for each value, plus its text. Worked out once per definition; the walk is
    // recursive, over a tree the reader has already held to its nesting limit.
    std::size_t definitionWeight(const JsonValue& definition) {
        // Looked up by address, which identifies a definition because templates_ points into a
        // tree that stays in place during the build.
        for (const auto& [d, w] : weights_)
            if (d == &definition) return w;
        const std::function<std::size_t(const JsonValue&)> weigh = [&](const JsonValue& v) -> std::size_t {
            // For {"name": "A"} this gives 128 for the object, 4 for the key, 128 for the string
            // and 1 for its text: 261. The walk asks every kind of value for its text, items and
            // members, and so relies on those being empty where they do not apply.
            std::size_t w = kBytesPerValue + v.string().size();
            for (const JsonValue& item : v.items()) w += weigh(item);
            for (const JsonMember& m : v.members()) w += m.key.size() + weigh(m.value);
            return w;
        };
        const std::size_t w = weigh(definition);
        weights_.emplace_back(&definition, w);
        return w;
    }

    // Refuses copies of a template before they are built once all the copies of the scene
    // would cost more than kMaxInstancedBytes. Copies inside copies charge as they are made.
    void chargeCopies(const std::string& name, const JsonValue& definition, std::int64_t count, const JsonValue* at,
                      SceneObject* parent) {
        // Nothing will be built, and the division below needs at least one copy.
        if (count <= 0) return;
        const std::size_t each = definitionWeight(definition);
        const auto copies = static_cast<std::size_t>(count);
        // Cannot wrap around: an amount is added to instancedBytes_ only after it was found to fit
        // in what was left.
        const std::size_t left = kMaxInstancedBytes - instancedBytes_;
        // Divides instead of multiplying, so the test cannot overflow. With all 256 MiB left and
        // 300 copies, each may weigh 268435456 / 300 = 894784 bytes; a definition of 1 MiB is
        // refused.
        if (each > left / copies)
            fail(std::to_string(count) + " copies of template " + inQuotes(name) + " would take about " +
                     std::to_string((static_cast<unsigned long long>(each) * copies + instancedBytes_) >> 20) +
                     " MiB, more than the " + std::to_string(kMaxInstancedBytes >> 20) + " MiB the copies of one scene may take",
                 at, parent);
        instancedBytes_ += each * copies;
    }

    glm::vec2 vec2At(const JsonValue& v, std::string_view what, SceneObject* at) {
        float x[2];
        if (!numbers(v, x, 2, 2)) fail(std::string(what) + " must be [x, y], not " + describeValue(v), &v, at);
        return {x[0], x[1]};
    }

    // `z` is what a two-number array gets for its third value; callers pass 1 for a scale and 0
    // otherwise.
    glm::vec3 vec3At(const JsonValue& v, std::string_view what, SceneObject* at, float z) {
        float x[3] = {0, 0, z};
        if (!numbers(v, x, 2, 3)) fail(std::string(what) + " must be [x, y, z], not " + describeValue(v), &v, at);
        return {x[0], x[1], x[2]};
    }

    // Reads an array of min..max finite numbers into out (entries not given stay as they are).
    static bool numbers(const JsonValue& v, float* out, std::size_t min, std::size_t max) {
        // The length is tested against max before anything is written, so out needs room for max
        // floats and no more.
        if (!v.isArray() || v.size() < min || v.size() > max) return false;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].isNumber()) return false;
            // Tested after narrowing: a number such as 1e39 is finite as a double but becomes
            // infinite as a float, and is refused. A failure part-way leaves the earlier entries
            // of out overwritten, which is harmless because callers then raise an error.
            float f = static_cast<float>(v[i].number());
            if (!std::isfinite(f)) return false;
            out[i] = f;
        }
        return true;
    }

    // Gives the length of an array, since a wrong number of entries is otherwise hard to see from
    // an error that says only "array".
    static std::string describeValue(const JsonValue& v) {
        if (v.isArray()) return "an array of " + std::to_string(v.size());
        return v.typeName();
    }

    // The keys an object may have, sorted out in one pass over its members.
    struct ObjectKeys {
        const JsonValue* name = nullptr;
        const JsonValue* tag = nullptr;
        const JsonValue* active = nullptr;
        const JsonValue* rect = nullptr;
        const JsonValue* position = nullptr;
        const JsonValue* rotation = nullptr;
        const JsonValue* scale = nullptr;
        const JsonValue* components = nullptr;
        const JsonValue* children = nullptr;

        // The slot of a key, or null for a key objects do not have.
        const JsonValue** slot(std::string_view key) {
            // Branching on the length first leaves at most three string comparisons for a key. A
            // new key needs its field above and a line under its own length here, or it is taken
            // as unknown.
            switch (key.size()) {
            case 3: return key == "tag" ? &tag : nullptr;
            case 4: return key == "name" ? &name : key == "rect" ? &rect : nullptr;
            case 5: return key == "scale" ? &scale : nullptr;
            case 6: return key == "active" ? &active : nullptr;
            case 8: return key == "position" ? &position : key == "rotation" ? &rotation : key == "children" ? &children : nullptr;
            case 10: return key == "components" ? &components : nullptr;
            default: return nullptr;
            }
        }
    };

    // Fills an object that already hangs in the tree: name, tag and active flag, then the
    // transform, then components, then children. The transform must precede the children, whose
    // rects are sized from it. Components are only attached here; their fields wait for the second
    // pass.
    void buildObject(const ObjectSource& src, SceneObject* object, const Subst* subst) {
        const JsonValue& json = *src.json;
        ObjectKeys keys;
        const std::string* unknownKey = nullptr;
        const JsonValue* unknownValue = nullptr;
        for (const JsonMember m : json.members()) {
            if (const JsonValue** slot = keys.slot(m.key)) {
                *slot = &m.value;
            } else if (!unknownKey) {
                unknownKey = &m.key;
                unknownValue = &m.value;
            }
        }
        const JsonValue* rect = keys.rect;
        const JsonValue* rectOverride = nullptr;
        if (src.overrides)
            for (const JsonMember m : src.overrides->members()) {
                if (m.key == "rect") rectOverride = &m.value;
                else if (const JsonValue** slot = keys.slot(m.key)) *slot = &m.value;
            }
        const JsonValue* name = keys.name;
        // Reported against the parent, because without a name this object's own path would say
        // little.
        if (!name) fail("an object has no \"name\"", &json, object->parent());
        if (!name->isString()) fail("\"name\" must be a string, not " + name->typeName(), name, object->parent());
        // Set ahead of the remaining checks, so that the paths in their errors show this name.
        object->setName(substitute(name->string(), subst));
        if (unknownKey) fail("unknown key " + inQuotes(*unknownKey) + " in an object", unknownValue, object);

        if (const JsonValue* tag = keys.tag) {
            if (!tag->isString()) fail("\"tag\" must be a string, not " + tag->typeName(), tag, object);
            object->setTag(substitute(tag->string(), subst));
        }
        if (const JsonValue* active = keys.active) {
            if (!active->isBool()) fail("\"active\" must be true or false, not " + active->typeName(), active, object);
            object->setActive(active->boolean());
        }

        Transform& t = object->transform();
        bool rectPosition = false;
        // ObjectSource needs a non-null json, so when only the override has a rect it takes the
        // main place and there is nothing to override it.
        if (rect || rectOverride) rectPosition = applyRect(ObjectSource{rect ? rect : rectOverride, rect ? rectOverride : nullptr}, object);
        if (const JsonValue* position = keys.position) {
            // Both would place the same object, so giving the two is an error instead of a silent
            // choice. A rect without a position of its own goes together with "position".
            if (rectPosition) fail("give either \"position\" or \"rect\".\"position\", not both", position, object);
            t.setLocalPosition(vec3At(*position, "\"position\"", object, 0.0f));
        }
        if (const JsonValue* rotation = keys.rotation) t.setLocalEulerAngles(vec3At(*rotation, "\"rotation\"", object, 0.0f));
        // Two numbers leave z at 1, so [2, 2] scales by (2, 2, 1); the default of 0 used for
        // positions would flatten the object.
        if (const JsonValue* scale = keys.scale) t.setLocalScale(vec3At(*scale, "\"scale\"", object, 1.0f));

        if (const JsonValue* components = keys.components) {
            if (!components->isArray()) fail("\"components\" must be an array", components, object);
            for (const JsonValue& c : components->items()) buildComponent(c, object, subst);
        }
        if (const JsonValue* children = keys.children) {
            if (!children->isArray()) fail("\"children\" must be an array", children, object);
            // Counts the levels open above this point, across template borders, since copies and
            // stored templates are built by this same recursion. Objects without children add no
            // level. The count is lowered only on the normal way out; an error ends the whole
            // build, so that is enough.
            if (children->size() > 0 && ++objectDepth_ > kMaxObjectDepth)
                fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels (counting those of the templates they use)",
                     children, object);
            for (const JsonValue& child : children->items()) buildEntry(child, object, subst);
            if (children->size() > 0) --objectDepth_;
        }
    }

    // Returns whether the rect gave an anchored position.
    bool applyRect(const ObjectSource& rect, SceneObject* object) {
        if (!rect.json->isObject()) fail("\"rect\" must be an object", rect.json, object);
        // The definition's rect and the override's are checked separately, because `get` reads
        // from both and would never notice a key it does not ask for.
        auto checkKeys = [&](const JsonValue* r) {
            if (!r) return;
            if (!r->isObject()) fail("\"rect\" must be an object", r, object);
            for (const JsonMember& m : r->members())
                if (m.key != "size" && m.key != "pivot" && m.key != "anchorMin" && m.key != "anchorMax" && m.key != "position")
                    fail("unknown key " + inQuotes(m.key) + " in \"rect\" (it has \"size\", \"pivot\", \"anchorMin\", \"anchorMax\" and \"position\")",
                         &m.value, object);
        };
        checkKeys(rect.json);
        checkKeys(rect.overrides);
        Transform& t = object->transform();
        // Comes first and applies even to an empty rect: hasRect is what the children's sizes and
        // the grid placement go by.
        t.enableRect();
        if (const JsonValue* pivot = rect.get("pivot")) t.setPivot(vec2At(*pivot, "\"pivot\"", object));
        // Starts from the anchors the transform already has, so giving just one of the two keys
        // leaves the other as it was.
        glm::vec2 aMin = t.anchorMin(), aMax = t.anchorMax();
        if (const JsonValue* a = rect.get("anchorMin")) aMin = vec2At(*a, "\"anchorMin\"", object);
        if (const JsonValue* a = rect.get("anchorMax")) aMax = vec2At(*a, "\"anchorMax\"", object);
        t.setAnchors(aMin, aMax);
        // Along a stretched axis "size" is added to the parent's share (a size delta, 0 by default).
        glm::vec2 stretch = aMax - aMin;
        // Decided for each axis by itself: 100 where the anchors coincide, and no addition to the
        // parent's share where they lie apart.
        glm::vec2 size(stretch.x != 0 ? 0.0f : 100.0f, stretch.y != 0 ? 0.0f : 100.0f);
        if (const JsonValue* s = rect.get("size")) size = vec2At(*s, "\"size\"", object);
        SceneObject* parent = object->parent();
        // A parent without a rect, or no parent, counts as size zero, so stretching then
        // contributes nothing.
        glm::vec2 parentSize = parent && parent->transform().hasRect() ? parent->transform().size() : glm::vec2(0.0f);
        // Under a 400 by 300 parent with anchors [0, 0] and [1, 0], stretch is (1, 0). Without
        // "size" the result is (400 + 0, 0 + 100) = (400, 100); with "size" [-20, 40] it is (380,
        // 40).
        t.setSize(parentSize * stretch + size);
        if (const JsonValue* p = rect.get("position")) {
            t.setAnchoredPosition(vec2At(*p, "\"position\"", object));
            return true;
        }
        // The object sits at its anchors, and the false result leaves the caller free to apply a
        // plain "position" instead.
        t.setAnchoredPosition({0.0f, 0.0f});
        return false;
    }

    void buildComponent(const JsonValue& json, SceneObject* object, const Subst* subst) {
        if (!json.isObject()) fail("a component must be an object with a \"type\", not " + json.typeName(), &json, object);
        const JsonValue* type = json.find("type");
        if (!type || !type->isString()) fail("a component needs a \"type\" naming a component type", &json, object);
        const TypeInfo* info = registry_.find(type->string());
        // A record type, or a type without a create function, cannot be attached to an object and
        // is reported just like a name that is not registered.
        std::unique_ptr<Component> component = info && !info->isRecord && info->create ? info->create() : nullptr;
        if (!component) fail("unknown component type " + inQuotes(type->string()), type, object);
        Component& c = object->attach(std::move(component)); // the scene is not live: no callback
        for (const JsonMember& m : json.members()) {
            if (m.key == "type") continue;
            // Field names are checked in the first pass although values are set in the second. A
            // declared field called "enabled" takes precedence; only without one does the key mean
            // the component's own flag, passed on as a null field.
            const FieldInfo* field = info->field(m.key);
            if (!field && m.key != "enabled")
                fail("component " + info->name + " has no field " + inQuotes(m.key), &m.value, object);
            std::optional<Subst> s;
            if (subst) s = *subst;
            // Appended in file order, and set in that order later: the fields of one component
            // follow the order of its keys.
            pending_.push_back(PendingField{&c, info, field, &m.value, s, object});
        }
    }

    // The second pass: one field value.
    void setField(const PendingField& p) {
        const Subst* subst = p.subst ? &*p.subst : nullptr;
        if (!p.field) {
            if (!p.json->isBool()) fail("\"enabled\" must be true or false, not " + p.json->typeName(), p.json, p.owner);
            p.component->setEnabled(p.json->boolean());
            return;
        }
        if (p.field->isProperty) copyable_ = false; // a copy would not repeat the property's write
        // Two links of a chain, the type and then the field, so that errors read "Type.field".
        // They live on this stack frame and serve only the conversion below.
        const Context type{p.owner, subst, nullptr, p.type->name, 0};
        const Context ctx{p.owner, subst, &type, p.field->name, '.'};
        Value value = convert(*p.json, p.field->type, ctx);
        // The value has the right general form by now, but the field can still refuse it, for
        // instance a component of a type that does not derive from the field's.
        if (!p.field->set(p.component, value))
            fail("component " + p.type->name + " field " + inQuotes(p.field->name) + ": the value does not fit its type (" +
                     p.field->type.describe() + ")",
                 p.json, p.owner);
    }

    // Where a value is being read: names the field in errors ("Image.sprite", "Probe.tween.loops"),
    // put together only when an error needs it.
    struct Context {
        SceneObject* owner;
        const Subst* subst;
        // Points to a Context in a calling function's frame, so a Context must not be kept beyond
        // the call it was passed to.
        const Context* parent;
        std::string_view part;
        char joiner; // between the parent's name and this part

        // Builds the name from the outermost part inwards by recursion. The joiner belongs to the
        // part after it: a binding's argument uses a space and reads "Type.field argument".
        std::string what() const {
            std::string s = parent ? parent->what() : std::string();
            if (parent) s += joiner;
            s += part;
            return s;
        }
    };

    // For a value of the wrong form. Like fail it does not return, which is why cases in convert
    // can use the value straight after the check.
    [[noreturn]] void wrong(const JsonValue& v, const Context& ctx, const std::string& expected) {
        fail(ctx.what() + ": expected " + expected + ", not " + describeValue(v), &v, ctx.owner);
    }

    // Turns a JSON value into the Value its declared type asks for, calling itself for the
    // elements of lists, maps and records. Null is accepted where the type is a reference and
    // means none; plain numbers, flags and texts refuse it.
    Value convert(const JsonValue& v, const FieldType& type, const Context& ctx) {
        switch (type.kind) {
        case Kind::None: return convertAny(v, ctx);
        case Kind::Bool:
            if (!v.isBool()) wrong(v, ctx, "true or false");
            return v.boolean();
        case Kind::Int: {
            if (v.isNumber()) {
                double d = v.isInteger() ? static_cast<double>(v.integer()) : v.number();
                // Whole numbers written with a fraction or exponent pass: 3.0 becomes 3, while 3.5
                // and 3000000000 are refused. The range is tested on the double first, because
                // casting a value that does not fit is undefined.
                if (d == std::floor(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
                    return static_cast<int>(v.isInteger() ? v.integer() : static_cast<std::int64_t>(d));
            }
            wrong(v, ctx, "an integer that fits in 32 bits");
        }
        case Kind::Float: {
            float f = static_cast<float>(v.number());
            // The finite test refuses a number too large for a float, such as 1e39, with the same
            // message as a value that is no number.
            if (!v.isNumber() || !std::isfinite(f)) wrong(v, ctx, "a number");
            return f;
        }
        case Kind::Text:
            if (!v.isString()) wrong(v, ctx, "a string");
            return substitute(v.string(), ctx.subst);
        case Kind::Vec2: {
            float x[2];
            if (!numbers(v, x, 2, 2)) wrong(v, ctx, "[x, y]");
            return glm::vec2(x[0], x[1]);
        }
        case Kind::Vec3: {
            float x[3] = {0, 0, 0};
            if (!numbers(v, x, 2, 3)) wrong(v, ctx, "[x, y, z]");
            return glm::vec3(x[0], x[1], x[2]);
        }
        case Kind::Color: {
            // Three numbers are enough; the colour is then opaque, with alpha 1.
            float x[4] = {1, 1, 1, 1};
            if (!numbers(v, x, 3, 4)) wrong(v, ctx, "a colour [r, g, b] or [r, g, b, a]");
            return Color{x[0], x[1], x[2], x[3]};
        }
        case Kind::Object: {
            if (v.isNull()) return ObjectHandle();
            if (!v.isString()) wrong(v, ctx, "an object path or null");
            return ObjectHandle(objectAt(v, ctx));
        }
        case Kind::Component: return convertComponent(v, type, ctx);
        case Kind::Asset: {
            if (v.isNull()) return AssetPtr();
            if (!v.isString()) wrong(v, ctx, std::string("a resource path (") + assetKindName(type.assetKind) + ") or null");
            // The path may hold index marks, so copies of one template can each name a different
            // resource.
            return assetAt(substitute(v.string(), ctx.subst), type.assetKind, ctx);
        }
        case Kind::Template: {
            if (v.isNull()) return Template{};
            // The object must hold "template" and nothing else; the size test catches extra keys
            // without listing them.
            const JsonValue* name = v.isObject() && v.size() == 1 ? v.find("template") : nullptr;
            if (!name || !name->isString()) wrong(v, ctx, "{\"template\": name} or null");
            return Template{ObjectHandle(storedTemplate(substitute(name->string(), ctx.subst), *name, ctx))};
        }
        case Kind::List: {
            if (!v.isArray()) wrong(v, ctx, "an array (" + type.describe() + ")");
            ValueList list;
            list.reserve(v.size());
            // Elements share the list's context, so an error names the field and, through the
            // value itself, the place in the file, but not the element's number.
            for (const JsonValue& item : v.items()) list.push_back(convert(item, *type.element, ctx));
            return list;
        }
        case Kind::Map: {
            if (!v.isObject()) wrong(v, ctx, "an object (" + type.describe() + ")");
            ValueMap map;
            map.reserve(v.size());
            // Keys are taken as written; index marks are replaced in the values only.
            for (const JsonMember& m : v.members()) map.emplace_back(m.key, convert(m.value, *type.element, ctx));
            return map;
        }
        case Kind::Record: return convertRecord(v, type, ctx);
        case Kind::Enum: {
            if (v.isString()) {
                // Accepts a name in any case, or the number of its position. For names "Left" and
                // "Right", both "right" and 1 give 1, and 2 is refused.
                for (std::size_t i = 0; i < type.enumNames.size(); ++i)
                    if (equalsIgnoringCase(type.enumNames[i], v.string())) return static_cast<int>(i);
            } else if (v.isInteger() && v.integer() >= 0 && v.integer() < static_cast<std::int64_t>(type.enumNames.size())) {
                return static_cast<int>(v.integer());
            }
            std::string names;
            for (const std::string& n : type.enumNames) names += (names.empty() ? "" : ", ") + inQuotes(n);
            wrong(v, ctx, "one of " + names);
        }
        }
        wrong(v, ctx, type.describe());
    }

    // A value whose type is not declared (a binding's argument when the operation takes
    // anything): JSON kinds map to the nearest Value.
    Value convertAny(const JsonValue& v, const Context& ctx) {
        switch (v.kind()) {
        case JsonKind::Null: return {};
        case JsonKind::Bool: return v.boolean();
        case JsonKind::Number:
            // Integers beyond 32 bits fall through to float and can lose digits: 16777217 fits and
            // stays an int, while 3000000001 is rounded to the nearest float.
            if (v.isInteger() && v.integer() >= std::numeric_limits<int>::min() && v.integer() <= std::numeric_limits<int>::max())
                return static_cast<int>(v.integer());
            return static_cast<float>(v.number());
        case JsonKind::String: return substitute(v.string(), ctx.subst);
        case JsonKind::Array: {
            ValueList list;
            for (const JsonValue& item : v.items()) list.push_back(convertAny(item, ctx));
            return list;
        }
        case JsonKind::Object: {
            ValueMap map;
            for (const JsonMember& m : v.members()) map.emplace_back(m.key, convertAny(m.value, ctx));
            return map;
        }
        }
        return {};
    }

    // Looks in three places in order: the scene being built, the scene of survivors, and, for a
    // field inside a stored template, the stored templates by name. An earlier match hides a later
    // one. It relies on the first pass being complete and never returns null.
    SceneObject* objectAt(const JsonValue& v, const Context& ctx) {
        const std::string path = substitute(v.string(), ctx.subst);
        SceneObject* o = resolvePath(*scene_, path);
        if (!o && survivors_) {
            o = resolvePath(*survivors_, path);
            if (o) copyable_ = false; // another build could find another survivor there
        }
        if (!o && inStore(ctx.owner)) {
            // Inside a stored template: "TemplateName/child/..." reaches into its own tree.
            std::size_t slash = path.find('/');
            // The first part of the path names the template and the rest is followed below its
            // root: "Card/Title" looks for "Title" within the stored "Card". Without a slash the
            // whole path is the name and the rest is empty.
            std::string_view first = std::string_view(path).substr(0, slash);
            for (const auto& [name, stored] : stored_)
                if (name == first) o = resolvePathBelow(*stored, slash == std::string::npos ? "" : std::string_view(path).substr(slash + 1));
        }
        if (!o) fail(ctx.what() + ": no object at " + inQuotes(path), &v, ctx.owner);
        return o;
    }

    // Climbs to the topmost object and compares addresses, so it holds for any depth within a
    // stored template.
    bool inStore(const SceneObject* object) const {
        const SceneObject* root = object;
        while (root->parent()) root = root->parent();
        for (const auto& [name, stored] : stored_)
            if (stored == root) return true;
        return false;
    }

    Value convertComponent(const JsonValue& v, const FieldType& type, const Context& ctx) {
        if (v.isNull()) return ComponentHandle();
        const JsonValue* path = &v;
        // The field's declared type is the default; a "component" key replaces it, so that a more
        // specific type can be asked for.
        std::string wanted = type.componentType;
        if (v.isObject()) {
            path = v.find("path");
            const JsonValue* component = v.find("component");
            for (const JsonMember& m : v.members())
                if (m.key != "path" && m.key != "component")
                    fail(ctx.what() + ": unknown key " + inQuotes(m.key) + " in a component reference (it has \"path\" and \"component\")", &m.value, ctx.owner);
            if (!path || !path->isString()) wrong(v, ctx, "{\"path\": object path, \"component\": type}");
            if (component) {
                if (!component->isString()) wrong(*component, ctx, "a component type name");
                wanted = component->string();
            }
        } else if (!v.isString()) {
            wrong(v, ctx, "a component reference ({\"path\", \"component\"} or an object path) or null");
        }
        SceneObject* object = objectAt(*path, ctx);
        Component* found = nullptr;
        // Neither the field nor the reference names a type, so the object's first component is
        // taken; the order of "components" in the file then matters.
        if (wanted.empty()) found = object->component(0);
        else found = object->getComponent(wanted);
        if (!found)
            fail(ctx.what() + ": " + object->debugPath() + " has no " + (wanted.empty() ? std::string("component") : wanted + " component"), &v, ctx.owner);
        // When `wanted` differs from the field's type, the field's set decides whether it derives from it.
        return ComponentHandle(found);
    }

    // A missing resource does not fail the load: the field gets a null asset and the build goes
    // on. Compare objectAt, where a missing object is an error.
    AssetPtr assetAt(const std::string& path, AssetKind kind, const Context& ctx) {
        AssetPtr asset = assets_ ? assets_->resolveAsset(kind, path) : nullptr;
        // An asset of another kind than the field declares is treated as missing, so the caller
        // never receives the wrong kind.
        if (asset && asset->kind() != kind) asset = nullptr;
        if (!asset) {
            ++missingAssets_;
            copyable_ = false; // another build logs it again, and may find it
            if (assets_)
                Log::info(fileName_ + ": " + describe(*ctx.owner) + ": " + ctx.what() + ": no " + assetKindName(kind) + " " + inQuotes(path) +
                          "; left none");
        }
        return asset;
    }

    // Builds a template into the scene's store on its first use and returns the same root for
    // later uses, so all fields naming it share one object tree.
    SceneObject* storedTemplate(const std::string& name, const JsonValue& at, const Context& ctx) {
        for (const auto& [n, stored] : stored_)
            if (n == name) return stored;
        const JsonValue* definition = findTemplate(name);
        if (!definition) fail(ctx.what() + ": unknown template " + inQuotes(name), &at, ctx.owner);
        // Counted here because the root does not go through newObject, which would place it in the
        // live hierarchy; its children do go through it.
        if (++objectCount_ > kMaxObjects) fail("more than " + std::to_string(kMaxObjects) + " objects in one scene", nullptr);
        SceneObject* root = scene_->addTemplate(name, std::make_unique<SceneObject>());
        // Registered before it is filled, so that errors inside it are described as lying in this
        // template, and a field in it that names the same template finds this root instead of
        // building another.
        stored_.emplace_back(name, root);
        // Its fields join the second pass, which is running now: they are set after this one.
        usingNow_.push_back(name);
        // No index applies: marks in a stored template's own strings stay as written, even when
        // the field that led here belongs to a numbered copy.
        buildObject(ObjectSource{definition, nullptr}, root, nullptr);
        usingNow_.pop_back();
        return root;
    }

    Value convertRecord(const JsonValue& v, const FieldType& type, const Context& ctx) {
        // Bindings are records too, but need checks that span several fields, so they have their
        // own conversion.
        if (type.recordType == Binding::kRecordName) return convertBinding(v, ctx);
        // Looks among the published record types first and in this loader's registry second.
        const TypeInfo* info = Registry::recordInfo(type.recordType);
        if (!info) info = registry_.find(type.recordType);
        if (!info) fail(ctx.what() + ": record type " + inQuotes(type.recordType) + " is not registered", &v, ctx.owner);
        if (!v.isObject()) wrong(v, ctx, "an object (" + type.recordType + ")");
        ValueMap map;
        for (const JsonMember& m : v.members()) {
            const FieldInfo* f = info->field(m.key);
            if (!f) fail(ctx.what() + ": " + type.recordType + " has no field " + inQuotes(m.key), &m.value, ctx.owner);
            // Lengthens the chain by one name, so a nested fault reads like "Probe.tween.loops".
            // Fields the JSON leaves out are not added to the map.
            Context inner{ctx.owner, ctx.subst, &ctx, m.key, '.'};
            map.emplace_back(m.key, convert(m.value, f->type, inner));
        }
        return map;
    }

    // Checks a binding in full at load time: the target exists, carries the component, and the
    // component type has an operation that fits the argument. A misspelt name is thus reported
    // with its place in the file. The result is a map with the binding's four fields.
    Value convertBinding(const JsonValue& v, const Context& ctx) {
        if (!v.isObject()) wrong(v, ctx, "a binding {\"target\", \"component\", \"op\", \"arg\"}");
        for (const JsonMember& m : v.members())
            if (m.key != "target" && m.key != "component" && m.key != "op" && m.key != "arg")
                fail(ctx.what() + ": unknown key " + inQuotes(m.key) + " in a binding (it has \"target\", \"component\", \"op\" and \"arg\")",
                     &m.value, ctx.owner);
        // An absent or null "target" means the object that owns the component being filled.
        SceneObject* target = ctx.owner;
        const JsonValue* targetJson = v.find("target");
        if (targetJson && !targetJson->isNull()) {
            if (!targetJson->isString()) wrong(*targetJson, ctx, "an object path as the binding's \"target\"");
            target = objectAt(*targetJson, ctx);
        }
        const JsonValue* component = v.find("component");
        if (!component || !component->isString()) fail(ctx.what() + ": a binding needs \"component\", a component type name", &v, ctx.owner);
        const JsonValue* op = v.find("op");
        if (!op || !op->isString()) fail(ctx.what() + ": a binding needs \"op\", an operation name", &v, ctx.owner);
        const std::string& typeName = component->string();
        const TypeInfo* info = registry_.find(typeName);
        if (!info || info->isRecord) fail(ctx.what() + ": unknown component type " + inQuotes(typeName), component, ctx.owner);
        // Possible only because this is the second pass: the target's components are attached by
        // now, wherever it stands in the file.
        if (!target->getComponent(typeName))
            fail(ctx.what() + ": the binding's target " + target->debugPath() + " has no " + typeName + " component", targetJson ? targetJson : &v,
                 ctx.owner);
        std::vector<const OpInfo*> ops = info->opsNamed(op->string());
        if (ops.empty()) fail(ctx.what() + ": " + typeName + " has no operation " + inQuotes(op->string()), op, ctx.owner);

        // Stays empty when no "arg" is given, which is accepted only if the operation has a form
        // without argument.
        Value arg;
        const JsonValue* argJson = v.find("arg");
        if (!argJson) {
            if (!info->noArgOp(op->string()))
                fail(ctx.what() + ": " + typeName + "." + op->string() + " needs an argument (" + ops.front()->argType.describe() + ")", op, ctx.owner);
        } else {
            std::vector<const OpInfo*> withArg;
            for (const OpInfo* o : ops)
                if (o->hasArg) withArg.push_back(o);
            if (withArg.empty()) fail(ctx.what() + ": " + typeName + "." + op->string() + " takes no argument", argJson, ctx.owner);
            // Overloads: the one whose argument type suits the JSON value best.
            std::stable_sort(withArg.begin(), withArg.end(),
                             [&](const OpInfo* a, const OpInfo* b) { return argPreference(a->argType, *argJson) > argPreference(b->argType, *argJson); });
            // The best candidate comes first after the sort, so a score of 0 there means that no
            // overload fits.
            if (argPreference(withArg.front()->argType, *argJson) == 0) {
                std::string accepted;
                for (const OpInfo* o : withArg) accepted += (accepted.empty() ? "" : " or ") + o->argType.describe();
                wrong(*argJson, ctx, "an argument for " + typeName + "." + op->string() + " (" + accepted + ")");
            }
            Context inner{ctx.owner, ctx.subst, &ctx, "argument", ' '};
            arg = convert(*argJson, withArg.front()->argType, inner);
        }
        ValueMap map;
        map.emplace_back("target", ObjectHandle(target));
        map.emplace_back("component", typeName);
        map.emplace_back("op", op->string());
        map.emplace_back("arg", std::move(arg));
        return map;
    }

    // How well a JSON value suits an argument type: higher is better, 0 is not at all.
    static int argPreference(const FieldType& t, const JsonValue& v) {
        // With overloads for int and float, the value 3 scores 4 and 3 and goes to int, while 2.5
        // scores 0 and 4 and goes to float. Only the form is judged: a string meant for an enum
        // scores 2 even if the enum has no such name, and convert reports that afterwards.
        switch (v.kind()) {
        case JsonKind::Number:
            if (t.kind == Kind::Int) return v.isInteger() ? 4 : 0;
            if (t.kind == Kind::Float) return v.isInteger() ? 3 : 4;
            if (t.kind == Kind::Enum) return v.isInteger() ? 2 : 0;
            break;
        case JsonKind::Bool: return t.kind == Kind::Bool ? 4 : 0;
        case JsonKind::String:
            if (t.kind == Kind::Text) return 4;
            if (t.kind == Kind::Object || t.kind == Kind::Asset || t.kind == Kind::Component) return 3;
            if (t.kind == Kind::Enum) return 2;
            break;
        case JsonKind::Object:
            if (t.kind == Kind::Component || t.kind == Kind::Record || t.kind == Kind::Template) return 3;
            break;
        case JsonKind::Null:
            if (t.kind == Kind::Object || t.kind == Kind::Component || t.kind == Kind::Asset) return 3;
            break;
        case JsonKind::Array:
            if (t.kind == Kind::List || t.kind == Kind::Vec2 || t.kind == Kind::Vec3 || t.kind == Kind::Color) return 3;
            break;
        }
        // Reached by the cases that break out above. An undeclared type scores lowest of those
        // that fit, so an overload with a suitable declared type is preferred.
        return t.kind == Kind::None ? 1 : 0;
    }

    const Registry& registry_;
    AssetResolver* assets_;
    // Objects outside the file that its references may reach, or null for none. Using one makes
    // the build uncopyable.
    const Scene* survivors_;
    std::string fileName_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::pair<std::string, const JsonValue*>> templates_;
    std::vector<std::pair<std::string, SceneObject*>> stored_;
    // The stack of templates being expanded, outermost first; its length is the nesting level.
    // Pushes and pops must stay paired, or later uses would be taken for cycles.
    std::vector<std::string> usingNow_;
    std::vector<PendingField> pending_;
    std::size_t objectCount_ = 0;
    std::size_t missingAssets_ = 0;
    bool copyable_ = true;
    // Never above kMaxInstancedBytes, which chargeCopies relies on when it subtracts.
    std::size_t instancedBytes_ = 0;
    int objectDepth_ = 0;
    std::vector<std::pair<const JsonValue*, std::size_t>> weights_;
};

// Joins place, object path and message with colons. Without a JSON value the file name stands in
// for the place, and an empty path is skipped.
std::string formatError(std::string_view fileName, const LoadError& e) {
    std::string out = e.at ? placeIn(fileName, *e.at) : std::string(fileName);
    out += ": ";
    if (!e.objectPath.empty()) out += e.objectPath + ": ";
    out += e.message;
    return out;
}

// Reads a whole scene file: a regular file of at most kMaxSceneFileSize bytes. It is opened
// without blocking and judged by what was opened, so a FIFO cannot hang a load and a device
// (/dev/zero) cannot be read without end.
std::optional<std::string> readFile(const fs::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? "cannot be read (no such file)" : "cannot be read (" + std::string(std::strerror(errno)) + ")";
        return std::nullopt;
    }
    // The reason is passed in as finished text, so strerror has been read before the close can
    // change errno.
    auto fail = [&](std::string why) -> std::optional<std::string> {
        ::close(fd);
        error = std::move(why);
        return std::nullopt;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail("cannot be read (" + std::string(std::strerror(errno)) + ")");
    if (S_ISDIR(st.st_mode)) return fail("is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return fail("is not a regular file");
    const std::string tooLarge = "is larger than " + std::to_string(kMaxSceneFileSize >> 20) + " MiB";
    // Refuses a large file before reading any of it.
    if (static_cast<unsigned long long>(st.st_size) > kMaxSceneFileSize) return fail(tooLarge);
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal has delivered nothing and is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("could not be read to the end");
        if (n == 0) break;
        // Checked again on the bytes really read, because the file can grow after fstat reported
        // its size.
        if (text.size() + static_cast<std::size_t>(n) > kMaxSceneFileSize) return fail(tooLarge);
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

} // namespace

SceneLoader::SceneLoader(const Registry& registry, AssetResolver* assets, const Scene* survivors)
    : registry_(registry), assets_(assets), survivors_(survivors) {
    // Binding lists are records of this type; make sure it is described.
    detail::publishRecord(detail::recordType<Binding>());
}

std::unique_ptr<Scene> SceneLoader::loadFile(const fs::path& file, std::string& error) const {
    const std::string name = file.filename().string();
    // A file parsed before and unchanged since is built from the tree kept then.
    const std::optional<FileStamp> stamp = cache_ ? JsonFileCache::stampOf(file) : std::nullopt;
    if (cache_) {
        if (std::optional<JsonFileCache::Entry> kept = cache_->find(file)) {
            // Built before and copyable: a copy of that build, without walking the tree again.
            if (kept->scene) {
                // The caller gets a copy and the kept scene stays as it was built, ready for the
                // next load.
                std::unique_ptr<Scene> scene = copyScene(*kept->scene, registry_);
                scene->setFile(file.string());
                return scene;
            }
            bool copyable = false;
            std::unique_ptr<Scene> scene = buildTree(*kept->tree, name, error, &copyable);
            if (scene) scene->setFile(file.string());
            // A scene is kept only on a build from a kept tree: the first load stores the tree,
            // the second builds from it and keeps a copy, and later ones can copy that. Files
            // loaded once never pay for the extra copy.
            if (scene && copyable && stamp) cache_->keepScene(file, *stamp, copyScene(*scene, registry_));
            return scene;
        }
    }
    std::string why;
    std::optional<std::string> text = readFile(file, why);
    if (!text) {
        error = name + ": the scene file " + why;
        return nullptr;
    }
    std::shared_ptr<const JsonValue> tree;
    std::unique_ptr<Scene> scene = loadText(*text, name, error, stamp ? &tree : nullptr);
    // tree is set only when a stamp was there, so *stamp holds a value. It is also set when the
    // JSON parsed but the build failed; the tree is still kept, and the next load builds from it
    // without parsing again. The text is moved only now that loadText has finished with it.
    if (tree) cache_->store(file, *stamp, {std::make_shared<const std::string>(std::move(*text)), std::move(tree)});
    if (scene) scene->setFile(file.string());
    return scene;
}

std::unique_ptr<Scene> SceneLoader::loadText(std::string_view text, std::string_view fileName, std::string& error,
                                             std::shared_ptr<const JsonValue>* parsedTree) const {
    JsonParseResult parsed = parseJson(text);
    if (!parsed.value) {
        error = placeIn(fileName, parsed.line, parsed.column) + ": bad JSON: " + parsed.reason;
        return nullptr;
    }
    std::shared_ptr<const JsonValue> tree = std::move(parsed.value);
    // Handed out before the build, so the caller receives the tree even if building the scene
    // fails.
    if (parsedTree) *parsedTree = tree;
    return buildTree(*tree, fileName, error);
}

std::unique_ptr<Scene> SceneLoader::buildTree(const JsonValue& tree, std::string_view fileName, std::string& error,
                                              bool* copyable) const {
    SceneBuild build(registry_, assets_, survivors_, std::string(fileName));
    try {
        std::unique_ptr<Scene> scene = build.build(tree);
        // Only the name used in messages; loadFile replaces it with the full path.
        scene->setFile(std::string(fileName));
        // Written on success only, so the caller must set its own starting value.
        if (copyable) *copyable = build.copyable();
        return scene;
    } catch (const LoadError& e) {
        error = formatError(fileName, e);
        return nullptr;
    }
}

// Returns false when the list as a whole cannot be used, and then leaves the engine's list alone.
// A bad entry is logged but does not make the result false.
bool loadSceneList(Engine& engine, const fs::path& assetsDir) {
    const fs::path listFile = assetsDir / "scenes" / "scenes.json";
    const std::string name = "scenes/scenes.json";
    std::string why;
    std::optional<std::string> text = readFile(listFile, why);
    if (!text) {
        Log::error(name + ": the scene list " + why);
        return false;
    }
    JsonParseResult parsed = parseJson(*text);
    if (!parsed.value) {
        Log::error(name + ": bad JSON: " + parsed.error);
        return false;
    }
    const JsonValue* scenes = parsed.value->find("scenes");
    if (!scenes || !scenes->isArray()) {
        Log::error(name + ": expected {\"scenes\": [file names]}");
        return false;
    }
    std::vector<fs::path> files;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const JsonValue& entry = (*scenes)[i];
        const std::string& file = entry.string();
        const std::string where = placeIn(name, entry) + ": scene " + std::to_string(i);
        if (!entry.isString() || file.empty()) {
            Log::error(where + ": expected a file name, not " + entry.typeName());
            // An empty path keeps the place: later entries would otherwise move down by one and
            // scene numbers would no longer match the list. The scene builder reports such an
            // entry when it is asked for.
            files.emplace_back();
        } else if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos || file.find("..") != std::string::npos ||
                   file.find('\0') != std::string::npos) {
            Log::error(where + ": " + inQuotes(file) + " is refused: scene entries are file names, not paths");
            files.emplace_back();
        } else {
            // The entry is a bare file name at this point, so the result lies directly in the
            // "scenes" folder.
            files.push_back(assetsDir / "scenes" / file);
        }
    }
    engine.setSceneList(std::move(files));
    return true;
}

void installSceneLoader(Engine& engine) {
    engine.registry().addRecord<Binding>();
    // Adds a cache only if the engine has none, so installing again keeps the trees and scenes
    // already held.
    if (!engine.service<JsonFileCache>()) engine.setService(std::make_shared<JsonFileCache>());
    engine.setSceneBuilder([](Engine& e, const fs::path& file, std::string& error) -> std::unique_ptr<Scene> {
        if (file.empty()) {
            error = "this scene's entry in the scene list was refused (see the error logged when the list was read)";
            return nullptr;
        }
        // A loader is made for each load and takes the services as they are then, so a resolver
        // set after installation is still used. The persistent scene serves as the survivors that
        // references may reach.
        SceneLoader loader(e.registry(), e.service<AssetResolver>(), &e.persistentScene());
        loader.setFileCache(e.service<JsonFileCache>());
        return loader.loadFile(file, error);
    });
}

// With an empty assetsDir the loader is installed but no list is read. A failure to read the list
// has been logged by loadSceneList and is not passed on.
void setUpScenes(Engine& engine, const fs::path& assetsDir) {
    installSceneLoader(engine);
    if (!assetsDir.empty()) loadSceneList(engine, assetsDir);
}

} // namespace tessavel
