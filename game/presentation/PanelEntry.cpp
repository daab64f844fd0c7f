/*
 * Animates a panel's entry by setting its start state at once and handing the rest to two
 * independent tweens, one for opacity and one for scale. Either handle may be empty, and then only
 * the other part plays.
 */
#include "game/presentation/PanelEntry.h"

#include "engine/core/SceneObject.h"
#include "engine/motion/Tween.h"

namespace tessavel {

void PanelEntry::describe(TypeBuilder<PanelEntry>& type) {
    type.field("fade", &PanelEntry::fade)
        .field("card", &PanelEntry::card)
        .field("duration", &PanelEntry::duration)
        .field("fromScale", &PanelEntry::fromScale);
}

void PanelEntry::onEnable() {
    if (FadeGroup* group = fade.get()) {
        group->alpha = 0.0f;
        TweenOptions options;
        options.ease = Ease::EaseOutQuad;
        // The tween outlives this call, so it holds a handle and looks the group up at each step.
        Handle<FadeGroup> target = group;
        tweenFloat(engine(), group->object(), 0.0f, 1.0f, duration,
                   [target](float alpha) {
                       if (FadeGroup* g = target.get()) g->alpha = alpha;
                   },
                   options);
    }
    if (SceneObject* grown = card.get()) {
        // Ends a growth still running from an earlier enable, which would otherwise compete for
        // the same scale.
        TweenSystem::of(engine()).cancelAll(*grown);
        grown->transform().setLocalScale(glm::vec3(fromScale, fromScale, 1.0f));
        TweenOptions options;
        options.ease = Ease::EaseOutBack;
        tweenLocalScale(engine(), *grown, glm::vec3(1.0f), duration, options);
    }
}

} // namespace tessavel
