#pragma once
// The probe that tells whether an app is installed on the phone, through the native bridge:
// it walks the package manager's list of installed packages. Off the phone (no bridge, or
// a bridge whose calls fail) it throws NativeBridgeError, which the caller reports.

#include <string>

namespace tessavel {

class CheckFacebookAppInstall {
public:
    // True when an installed package is named exactly `package` (case counts). One bridge
    // call per installed package, so it is slow on a phone with many.
    static bool checkPackageAppIsPresent(const std::string& package);
};

} // namespace tessavel
