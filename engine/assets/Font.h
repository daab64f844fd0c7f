#pragma once
// A font as the resource loader hands it out: a TrueType file of the assets folder's
// fonts/ ("DejaVuSans" is fonts/DejaVuSans.ttf). Text drawing opens it at the sizes it needs.

#include "engine/core/Value.h"

#include <filesystem>
#include <memory>
#include <string>

namespace tessavel {

class Font : public Asset {
public:
    static constexpr AssetKind kAssetKind = AssetKind::Font;
    Font(std::string name, std::filesystem::path file) : name_(std::move(name)), file_(std::move(file)) {}

    AssetKind kind() const override { return kAssetKind; }
    std::string referenceName() const override { return name_; }
    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::string name_;
    std::filesystem::path file_;
};
using FontPtr = std::shared_ptr<Font>;

} // namespace tessavel
