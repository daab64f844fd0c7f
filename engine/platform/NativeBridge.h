#pragma once
// The bridge to the phone's native runtime: the game reaches the system's objects (the
// current activity, its package manager, the installed packages) by calling their methods
// and reading their fields by name, as the phone's own bridge does.
//
// There is no native runtime on the desktop: an engine without a NativeBridge service, and
// the AbsentNativeBridge, fail every call with NativeBridgeError, and callers treat that as
// "not on a phone". FakeNativeBridge stands in for a phone in tests: its activity's package
// manager lists the packages it was given.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessavel {

class NativeObject;

// A call through the bridge that could not be made (no runtime, no such method or field).
class NativeBridgeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a native call takes and gives back: nothing, an integer, a text or an object.
using NativeValue = std::variant<std::monostate, std::int64_t, std::string, std::shared_ptr<NativeObject>>;

// An object of the native runtime.
class NativeObject {
public:
    virtual ~NativeObject() = default;
    // Calls a method by name; throws NativeBridgeError when the object has none of that name.
    virtual NativeValue call(std::string_view method, const std::vector<NativeValue>& args) = 0;
    // Reads a field by name; throws NativeBridgeError when there is none.
    virtual NativeValue field(std::string_view name) = 0;

    // The result of call() as an object or an integer; throws NativeBridgeError when it is another kind.
    std::shared_ptr<NativeObject> callObject(std::string_view method, const std::vector<NativeValue>& args = {});
    std::int64_t callInt(std::string_view method, const std::vector<NativeValue>& args = {});
    std::string stringField(std::string_view name);
};

class NativeBridge {
public:
    virtual ~NativeBridge() = default;
    // The app's current activity; throws NativeBridgeError when there is no native runtime.
    virtual std::shared_ptr<NativeObject> currentActivity() = 0;
};

// The desktop's bridge: every call fails.
class AbsentNativeBridge : public NativeBridge {
public:
    std::shared_ptr<NativeObject> currentActivity() override;
};

// A phone with these packages installed, for tests: activity.getPackageManager()
// .getInstalledPackages(0) is a list (size, get(i)) of package infos with the text field
// "packageName".
class FakeNativeBridge : public NativeBridge {
public:
    explicit FakeNativeBridge(std::vector<std::string> packages) : packages_(std::move(packages)) {}
    std::shared_ptr<NativeObject> currentActivity() override;
    // How many calls and field reads reached the fake's objects.
    int calls() const { return *calls_; }

private:
    std::vector<std::string> packages_;
    std::shared_ptr<int> calls_ = std::make_shared<int>(0);
};

} // namespace tessavel
