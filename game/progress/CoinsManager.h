#pragma once
// A coin wallet kept under "TotalCoins" (500 for a new player), read when the component is
// created. Nothing in the game spends or pays coins yet; the wallet is here for the screens
// that will. Every change is stored and flushed at once.

#include "engine/core/Component.h"

namespace tessavel {

class CoinsManager : public Component {
    TESSAVEL_COMPONENT(CoinsManager)
public:
    int TotalCoins = 0;

    int GetCoins();
    void SetCoins(int coins);
    void AddCoins(int coins);
    // Takes `coins` from the wallet when it holds that many; false (and nothing taken) otherwise.
    bool ConsumeCoins(int coins);

protected:
    void onCreate() override;
};

} // namespace tessavel
