#pragma once
// The money ledger of a world (one run of the game): a saved part (what the store holds under
// "Money") and a temporary part gained or spent during play. The balance is
// their sum. To store is to write the saved part; to commit is to move the
// temporary part into the saved part and store. Both parts are signed and may
// go negative; sums stop at the 32-bit limits instead of wrapping.
//
// Money can be stored ahead of the display: a won level stores its coins and
// bonus at once while their icons are still to fly. The store then holds the
// saved part plus the money ahead; the commits of the icons' landings take it
// back out of the money ahead instead of storing it a second time.
//
// The ledger loads itself on first use, so an operation that runs before any
// initialising component can never overwrite the stored balance with 0. Its
// parts live in the current world (WorldValue): a new engine starts unloaded.
#include <cstdint>

#include "platform/core/world_value.h"

namespace swell {

class MoneyManager {
 public:
  MoneyManager() = delete;

  static constexpr const char* MONEY_KEY = "Money";
  static constexpr int32_t DEFAULT_VALUE = 10;

  static int32_t Money();
  static int32_t BeforeMoney();
  static int32_t TemporaryMoney();
  static void SetTemporaryMoney(int32_t value);

  // Loads the saved part once per world (writing DEFAULT_VALUE to a fresh store).
  static void Init();
  static bool CheckPay(int32_t price);
  static bool TryPayFromTemporary(int32_t price);
  // Pays from the temporary part when it covers the price, else merges; never stores.
  static bool TryPay(int32_t price);
  // Merges and stores whenever the balance covers the price.
  static bool TryPayAndSave(int32_t price);
  // Like TryPay but stores after a merge; when the balance cannot cover the
  // price the saved part is forfeited and the temporary part committed.
  static bool FinePayAndSave(int32_t price);
  // Always pays; true while the balance stays at or above zero.
  static bool ForcedPay(int32_t price);
  static void Save();
  static void ApplyAndSave();

  // Stores `amount` (when positive) on top of the saved part now; the display
  // gets it as the matching temporary money is committed later.
  static void SaveAhead(int32_t amount);
  static int32_t AheadMoney();
  // What the store holds: the saved part plus the money stored ahead.
  static int32_t StoredMoney();
  // Money stored ahead whose landing never came (its scene ended first) joins
  // the saved part; the store already holds it.
  static void SettleAhead();

  // Back to a new world's state (not loaded, both parts 0), for tests and tools.
  static void ResetProcessState();

 private:
  // beforeMoney + tempMoney - price, then tempMoney = 0.
  static void Merge(int32_t price);

  static constexpr WorldValue<struct MoneySavedPart, int32_t> beforeMoney{};
  static constexpr WorldValue<struct MoneyTemporaryPart, int32_t> tempMoney{};
  static constexpr WorldValue<struct MoneyStoredAhead, int32_t> aheadMoney{};
  static constexpr WorldValue<struct MoneyLedgerLoaded, bool> initialized{};
};

}  // namespace swell
