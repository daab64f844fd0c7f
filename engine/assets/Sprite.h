#pragma once
// Sprites and sprite sheets: what images draw.
//
// A Sprite is a rectangle of a Picture (the decoded pixels, shared through the resource
// loader's cache). A SpriteSheet is an atlas picture with an ordered list of sprites; sprite
// i of sheet "Level" reports itself as "Level#i". Sprites loaded by resource path report
// that path ("Diagrams/3/07", "block").

#include "engine/core/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tessavel {

class Picture;

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0; // origin at the picture's top-left corner
};

class Sprite : public Asset {
public:
    static constexpr AssetKind kAssetKind = AssetKind::Sprite;
    Sprite(std::shared_ptr<Picture> picture, PixelRect rect, std::string path, std::string sheet = {}, int index = -1)
        : picture_(std::move(picture)), rect_(rect), path_(std::move(path)), sheet_(std::move(sheet)), index_(index) {}

    AssetKind kind() const override { return kAssetKind; }
    std::string referenceName() const override { return sheet_.empty() ? path_ : sheet_ + "#" + std::to_string(index_); }

    const std::shared_ptr<Picture>& picture() const { return picture_; }
    PixelRect rect() const { return rect_; }
    const std::string& path() const { return path_; }
    const std::string& sheetName() const { return sheet_; }
    int sheetIndex() const { return index_; }

private:
    std::shared_ptr<Picture> picture_;
    PixelRect rect_;
    std::string path_;
    std::string sheet_;
    int index_;
};
using SpritePtr = std::shared_ptr<Sprite>;

class SpriteSheet : public Asset {
public:
    static constexpr AssetKind kAssetKind = AssetKind::SpriteSheet;
    SpriteSheet(std::string name, std::vector<SpritePtr> sprites) : name_(std::move(name)), sprites_(std::move(sprites)) {}
    AssetKind kind() const override { return kAssetKind; }
    std::string referenceName() const override { return name_; }
    const std::string& name() const { return name_; }
    const std::vector<SpritePtr>& sprites() const { return sprites_; }

private:
    std::string name_;
    std::vector<SpritePtr> sprites_;
};

} // namespace tessavel
