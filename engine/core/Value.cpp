/*
 * Turns field types and asset kinds into short English phrases, which describe() builds
 * recursively for lists and maps so that error messages can say what was expected.
 */
#include "engine/core/Value.h"

namespace tessavel {

const char* assetKindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Sprite: return "sprite";
    case AssetKind::AudioClip: return "audio clip";
    case AssetKind::Font: return "font";
    case AssetKind::Picture: return "picture";
    case AssetKind::SpriteSheet: return "sprite sheet";
    }
    // Reached when kind holds a number outside the enumerators, which a cast can produce.
    return "asset";
}

std::string FieldType::describe() const {
    switch (kind) {
    case Kind::None: return "nothing";
    case Kind::Bool: return "bool";
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::Text: return "text";
    case Kind::Vec2: return "2D vector";
    case Kind::Vec3: return "3D vector";
    case Kind::Color: return "colour";
    case Kind::Object: return "object reference";
    case Kind::Component: return componentType.empty() ? "component reference" : componentType + " reference";
    case Kind::Asset: return assetKindName(assetKind);
    case Kind::Template: return "template";
    // The element's own phrase is appended, so a list of sprites reads "list of sprite"; a missing
    // element type falls back to "values".
    case Kind::List: return "list of " + (element ? element->describe() : std::string("values"));
    case Kind::Map: return "map of " + (element ? element->describe() : std::string("values"));
    case Kind::Record: return recordType;
    case Kind::Enum: return "enumeration";
    }
    return "value";
}

} // namespace tessavel
