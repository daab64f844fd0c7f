#pragma once
// A pulse: scales its object to `scale` and back over and over (or as `loop` says),
// `time` seconds each way along `ease`, from its first frame on. For screen elements that
// should draw the eye without any code of their own.

#include "engine/core/Component.h"
#include "engine/motion/Tween.h"

namespace tessavel {

class ScalePulse : public Component {
    TESSAVEL_COMPONENT(ScalePulse)
public:
    glm::vec3 scale{1.1f, 1.1f, 1.1f};
    float time = 1.0f;
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::PingPong;
    bool playOnStart = true;

    void play();
    void stop();

protected:
    void start() override;

private:
    TweenId tween_ = 0;
};

} // namespace tessavel
