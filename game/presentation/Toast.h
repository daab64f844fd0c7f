#pragma once
// A toast: a short message that fades in over the screen, stays for a while and fades out,
// never blocking touches. A screen that shows toasts has one toast object carrying a fade
// group, with the label on its child 0; its Toast registers itself as the current toast
// before the first frame, and any code shows a message through the static Show().
// The fades run in real time, so a paused game still shows its toasts.

#include "engine/core/Component.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"

#include <string>

namespace tessavel {

class Toast : public Component {
    TESSAVEL_COMPONENT(Toast)
public:
    float toastDuration = 2.0f; // seconds fully visible
    Handle<Text> toastText;
    std::string message;
    Handle<FadeGroup> canvasGroup;

    static Handle<Toast> instance;

    // Shows `s` for `duration` seconds on the current toast, or logs that there is none.
    static void Show(const std::string& s, float duration);
    // Hides the current toast at once (a running fade is not stopped).
    static void Disable();

    // Restarts the fade with this text and duration; the old text is replaced at once.
    void ShowToast(const std::string& s, float duration);
    // Fades in (20 steps of 0.05), holds `toastDuration`, fades out (20 steps), in real time.
    Routine MakeToast();

protected:
    void start() override;
    void lateUpdate() override;

private:
    float alpha() const;
    void setAlpha(float a);
};

} // namespace tessavel
