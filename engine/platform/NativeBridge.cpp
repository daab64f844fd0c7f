/*
 * Gives the typed helpers of NativeObject, which unpack the variant a call or field read returns
 * and throw when it holds another kind, and the two bridges. The absent bridge throws at the first
 * step. The fake one builds a small tree of objects whose methods are lambdas, all sharing one
 * call counter with the bridge.
 */
#include "engine/platform/NativeBridge.h"

#include <functional>
#include <utility>

namespace tessavel {

namespace {
[[noreturn]] void fail(const std::string& what) { throw NativeBridgeError(what); }

// One fake object: the methods and fields the package probe uses, each a small function.
class FakeObject : public NativeObject {
public:
    using Method = std::function<NativeValue(const std::vector<NativeValue>&)>;
    FakeObject(std::shared_ptr<int> calls, std::string kind) : calls_(std::move(calls)), kind_(std::move(kind)) {}

    std::vector<std::pair<std::string, Method>> methods;
    std::vector<std::pair<std::string, NativeValue>> fields;

    NativeValue call(std::string_view method, const std::vector<NativeValue>& args) override {
        // Counted before the lookup, so a call to an unknown method counts too.
        ++*calls_;
        for (auto& [name, fn] : methods)
            if (name == method) return fn(args);
        fail(kind_ + " has no method " + std::string(method));
    }
    NativeValue field(std::string_view name) override {
        ++*calls_;
        for (auto& [n, v] : fields)
            if (n == name) return v;
        fail(kind_ + " has no field " + std::string(name));
    }

private:
    // Shared with the bridge that made the object, so the count stays valid if the object outlives
    // that bridge.
    std::shared_ptr<int> calls_;
    std::string kind_;
};
} // namespace

std::shared_ptr<NativeObject> NativeObject::callObject(std::string_view method, const std::vector<NativeValue>& args) {
    NativeValue v = call(method, args);
    // A null object pointer is refused as well, so callers can use the result without checking it.
    if (auto* o = std::get_if<std::shared_ptr<NativeObject>>(&v); o && *o) return *o;
    fail(std::string(method) + " did not return an object");
}

std::int64_t NativeObject::callInt(std::string_view method, const std::vector<NativeValue>& args) {
    NativeValue v = call(method, args);
    if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
    fail(std::string(method) + " did not return an integer");
}

std::string NativeObject::stringField(std::string_view name) {
    NativeValue v = field(name);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    fail("field " + std::string(name) + " is not a text");
}

std::shared_ptr<NativeObject> AbsentNativeBridge::currentActivity() { fail("no native runtime on this platform"); }

// Builds a new tree on each call, from the package infos up to the activity, while the counter
// carries on. Reading the first package's name takes getPackageManager, getInstalledPackages,
// size, get and one field read, which brings calls() from 0 to 5; currentActivity() itself is not
// counted.
std::shared_ptr<NativeObject> FakeNativeBridge::currentActivity() {
    auto list = std::make_shared<FakeObject>(calls_, "package list");
    std::vector<std::shared_ptr<NativeObject>> infos;
    for (const std::string& p : packages_) {
        auto info = std::make_shared<FakeObject>(calls_, "package info");
        info->fields.emplace_back("packageName", p);
        infos.push_back(info);
    }
    // The lambdas capture infos by value, so the list must be complete before this point. Each
    // parent holds its children through such captures and no child points back, so releasing the
    // activity and any objects taken from it frees the tree.
    list->methods.emplace_back("size", [infos](const std::vector<NativeValue>&) -> NativeValue {
        return static_cast<std::int64_t>(infos.size());
    });
    list->methods.emplace_back("get", [infos](const std::vector<NativeValue>& args) -> NativeValue {
        const std::int64_t* i = args.size() == 1 ? std::get_if<std::int64_t>(&args[0]) : nullptr;
        // The sign is checked before the cast, which would turn -1 into a huge index. With two
        // packages, 0 and 1 are accepted and 2 throws.
        if (!i || *i < 0 || static_cast<std::size_t>(*i) >= infos.size()) fail("get: index out of range");
        return infos[static_cast<std::size_t>(*i)];
    });
    auto manager = std::make_shared<FakeObject>(calls_, "package manager");
    manager->methods.emplace_back("getInstalledPackages", [list](const std::vector<NativeValue>& args) -> NativeValue {
        // One integer is required, but its value does not change the list.
        if (args.size() != 1 || !std::holds_alternative<std::int64_t>(args[0])) fail("getInstalledPackages takes the flags");
        return list;
    });
    auto activity = std::make_shared<FakeObject>(calls_, "activity");
    activity->methods.emplace_back("getPackageManager", [manager](const std::vector<NativeValue>&) -> NativeValue { return manager; });
    return activity;
}

} // namespace tessavel
