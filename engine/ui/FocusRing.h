#pragma once
// The focus ring as drawn: a rounded frame, a bright band between two dark edges so that it
// shows on light cards and dark pictures alike, around a screen box with a little room.
// Its line keeps its width at any size: the four corners are quarter rings and the four
// sides strips of one small picture made here (no asset needed), stretched along the sides.
//
// The ring is a root object of the live scene ("FocusRing") with an overlay canvas of its
// own, sorted over everything (the video overlay included); none of its images is a hit
// target. It goes with its scene; show() makes it anew in the next one.

#include "engine/core/Handle.h"
#include "engine/ui/FocusNavigator.h"

#include <memory>

namespace tessavel {

class Engine;
class Picture;

class FocusRing {
public:
    static constexpr int kSortOrder = 32000;
    // How far the ring stands off the box it surrounds, and its corner radius and line width.
    static constexpr float kMargin = 6.0f;
    static constexpr int kRadius = 20;
    static constexpr int kLine = 9;

    // Shows the ring around `box` (made in the live scene when it is not there).
    void show(Engine& engine, const ScreenBox& box);
    void hide();
    // The ring's root object, null when it has not been made in the live scene.
    SceneObject* root() const { return root_.get(); }

private:
    void build(Engine& engine);

    ObjectHandle root_;
    ObjectHandle parts_[8];
    ScreenBox shownBox_;
    std::shared_ptr<Picture> picture_;
};

} // namespace tessavel
