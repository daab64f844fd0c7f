#pragma once
// What hints cost and what earns them: the game's one table of prices and rewards. The shop's
// button labels and its toasts are written from it, and every balance change reads it, so a
// changed price or reward shows and counts everywhere at once.

#include <string>

namespace tessavel::prices {

// A way to earn hints in the shop: the button's words and the hints it pays.
struct HintReward {
    const char* label;
    int hints;
};

// A new player's hint balance ("Hints") and coin wallet ("TotalCoins").
inline constexpr int kStartingHints = 10;
inline constexpr int kStartingCoins = 500;
// What one use of the hint button costs; with less than this the shop opens instead.
inline constexpr int kHintCost = 1;
// A rewarded video watched to the end (as often as videos come), rating the game and liking
// its maker's page (once each).
inline constexpr HintReward kVideoReward{"Watch a video", 1};
inline constexpr HintReward kRateReward{"Rate the game", 2};
inline constexpr HintReward kLikeReward{"Like our page", 2};

// The shop button's label: "Watch a video: +1".
inline std::string buttonLabel(const HintReward& reward) {
    return std::string(reward.label) + ": +" + std::to_string(reward.hints);
}

// The toast after a reward: "Hints Added" for one hint, "2 Hints Added" for two.
inline std::string rewardToast(int hints) {
    return hints == 1 ? std::string("Hints Added") : std::to_string(hints) + " Hints Added";
}

} // namespace tessavel::prices
