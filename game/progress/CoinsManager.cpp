/*
 * Keeps the coin balance in TotalCoins and copies changes made through its methods to the
 * preference store. onCreate() loads the balance, and adding and consuming both go through
 * SetCoins(), the one place that stores and flushes.
 */
#include "game/progress/CoinsManager.h"

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "game/state/ProgressKeys.h"

namespace tessavel {

void CoinsManager::describe(TypeBuilder<CoinsManager>& type) {
    type.field("TotalCoins", &CoinsManager::TotalCoins)
        .op("GetCoins", &CoinsManager::GetCoins)
        .op("SetCoins", &CoinsManager::SetCoins)
        .op("AddCoins", &CoinsManager::AddCoins)
        .op("ConsumeCoins", &CoinsManager::ConsumeCoins);
}

void CoinsManager::onCreate() {
    const PreferenceStore* store = engine().service<PreferenceStore>();
    TotalCoins = store ? store->getInt(keys::kTotalCoins, keys::kDefaultCoins) : keys::kDefaultCoins;
}

int CoinsManager::GetCoins() { return TotalCoins; }

// Without a store the new balance lives only in this component.
void CoinsManager::SetCoins(int coins) {
    TotalCoins = coins;
    if (PreferenceStore* store = engine().service<PreferenceStore>()) {
        store->setInt(keys::kTotalCoins, coins);
        store->flush();
    }
}

void CoinsManager::AddCoins(int coins) { SetCoins(TotalCoins + coins); }

bool CoinsManager::ConsumeCoins(int coins) {
    // A negative amount is refused because subtracting it would add coins. Holding 500, a request
    // for 500 leaves 0 and one for 501 returns false.
    if (coins < 0 || coins > TotalCoins) return false;
    SetCoins(TotalCoins - coins);
    return true;
}

} // namespace tessavel
