/*
 * Checks the ledger's arithmetic and its dealings with the store, without scenes or components.
 * The balance has a saved part and a temporary part, and most tests set both, run one operation
 * and compare the two parts, their sum and the stored value. The ledger loads from the store once
 * and then keeps its own copy, so the order matters: reset, fill the store, load, then set the
 * temporary part. The last test shows that this state belongs to an engine, while the store is
 * shared between engines.
 */
#include "economy/money/money_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "economy/money/money_credit.h"
#include "platform/core/engine.h"
#include "platform/core/trace.h"
#include "platform/store/current_store.h"
#include "support/test_support.h"

namespace swell {
namespace {

class MoneyManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { MoneyManager::ResetProcessState(); }
  void TearDown() override { MoneyManager::ResetProcessState(); }

  // A ledger whose store holds `saved` and whose temporary part is `temp`.
  void Start(int32_t saved, int32_t temp) {
    Store::Current().SetInt("Money", saved);
    // Flushing here leaves no pending change from the setup, so a pending count taken later
    // reflects only the operation under test.
    Store::Current().Flush();
    MoneyManager::Init();
    MoneyManager::SetTemporaryMoney(temp);
  }

  // As a member it is in place before SetUp and lasts until after TearDown, so both resets run
  // with the test's own store.
  ScopedStore store_;
};

TEST_F(MoneyManagerTest, FreshStoreStartsWithTenAndInitLoadsOnce) {
  testing::TempDir dir;
  {
    ScopedStore file(KeyValueStore::OpenFile(dir.Path().string()));
    MoneyManager::Init();
    EXPECT_EQ(MoneyManager::Money(), 10);
    EXPECT_EQ(MoneyManager::BeforeMoney(), 10);
    EXPECT_EQ(MoneyManager::TemporaryMoney(), 0);
    // Changes the store behind the loaded ledger. The second Init must ignore it, or the balance
    // would jump to 500.
    Store::Current().SetInt("Money", 500);
    MoneyManager::Init();
    EXPECT_EQ(MoneyManager::Money(), 10);
  }
  // The file is opened again after the first store is gone. It holds 10 because Init wrote its
  // starting balance through to disk, while the 500 was set but never flushed.
  EXPECT_EQ(KeyValueStore::OpenFile(dir.Path().string())->GetInt("Money"), 10);
}

TEST_F(MoneyManagerTest, InitKeepsTemporaryMoneyEarnedBeforeIt) {
  Store::Current().SetInt("Money", 40);
  MoneyManager::SetTemporaryMoney(3);
  MoneyManager::Init();
  EXPECT_EQ(MoneyManager::Money(), 43);
}

TEST_F(MoneyManagerTest, FirstUseLoadsTheLedgerSoACommitNeverErasesTheStoredBalance) {
  Store::Current().SetInt("Money", 70);
  // There is no Init before this call. If the commit did not load first, it would write an empty
  // ledger over the stored 70.
  MoneyManager::ApplyAndSave();
  EXPECT_EQ(Store::Current().GetInt("Money"), 70);
  EXPECT_EQ(MoneyManager::Money(), 70);
}

enum class Op { CheckPay, TryPayFromTemporary, TryPay, TryPayAndSave, FinePayAndSave, ForcedPay };

// Gives the pay operations one signature so that a single table can drive them. An operation added
// to Op needs its own case here, or it falls through to the final false.
bool Apply(Op op, int32_t price) {
  switch (op) {
    case Op::CheckPay:
      return MoneyManager::CheckPay(price);
    case Op::TryPayFromTemporary:
      return MoneyManager::TryPayFromTemporary(price);
    case Op::TryPay:
      return MoneyManager::TryPay(price);
    case Op::TryPayAndSave:
      return MoneyManager::TryPayAndSave(price);
    case Op::FinePayAndSave:
      return MoneyManager::FinePayAndSave(price);
    case Op::ForcedPay:
      return MoneyManager::ForcedPay(price);
  }
  return false;
}

TEST_F(MoneyManagerTest, PayOperations) {
  // TryPay spends the temporary part first: a price of 3 leaves 20 and 2, while 8 exceeds the 5
  // and merges both parts into 25 - 8 = 17 without storing. An unaffordable fine drops the saved
  // part and the temporary part takes its place, so 2 and 5 become 5 and 0. ForcedPay returns true
  // for -5 and 10 at a price of 10 although the balance ends at -5, so its result is not simply
  // the sign of what remains.
  const struct {
    const char* what;
    int32_t saved, temp;
    Op op;
    int32_t price;
    bool result;
    int32_t savedAfter, tempAfter, storedAfter;
  } cases[] = {
      {"temporary part covers it", 20, 5, Op::TryPay, 3, true, 20, 2, 20},
      {"merge without storing", 20, 5, Op::TryPay, 8, true, 17, 0, 20},
      {"try pay refused", 20, 5, Op::TryPay, 26, false, 20, 5, 20},
      {"try pay of a negative price adds", 20, 5, Op::TryPay, -4, true, 20, 9, 20},
      {"pay and save always merges", 20, 5, Op::TryPayAndSave, 3, true, 22, 0, 22},
      {"pay and save refused", 20, 5, Op::TryPayAndSave, 26, false, 20, 5, 20},
      {"fine from temporary, nothing stored", 20, 5, Op::FinePayAndSave, 3, true, 20, 2, 20},
      {"fine merges and stores", 20, 5, Op::FinePayAndSave, 8, true, 17, 0, 17},
      {"fine unaffordable forfeits the saved part", 2, 5, Op::FinePayAndSave, 10, false, 5, 0, 5},
      {"fine unaffordable with negative temporary", 2, -3, Op::FinePayAndSave, 10, false, -3, 0,
       -3},
      {"forced pay into debt", 3, 0, Op::ForcedPay, 10, false, -7, 0, -7},
      {"forced pay covered by temporary", -5, 10, Op::ForcedPay, 10, true, -5, 0, -5},
      {"forced pay to exactly zero", 4, 2, Op::ForcedPay, 6, true, 0, 0, 0},
      {"from temporary", 20, 5, Op::TryPayFromTemporary, 5, true, 20, 0, 20},
      {"from temporary refused", 20, 5, Op::TryPayFromTemporary, 6, false, 20, 5, 20},
      {"from temporary, negative price adds", 20, 0, Op::TryPayFromTemporary, -5, true, 20, 5, 20},
      {"check exact balance", 20, 5, Op::CheckPay, 25, true, 20, 5, 20},
      {"check one more", 20, 5, Op::CheckPay, 26, false, 20, 5, 20},
      {"check against a negative balance", -5, 0, Op::CheckPay, -5, true, -5, 0, -5},
  };
  for (const auto& c : cases) {
    // Without the reset, Init would keep the balances the previous case left behind.
    MoneyManager::ResetProcessState();
    Start(c.saved, c.temp);
    EXPECT_EQ(Apply(c.op, c.price), c.result) << c.what;
    EXPECT_EQ(MoneyManager::BeforeMoney(), c.savedAfter) << c.what;
    EXPECT_EQ(MoneyManager::TemporaryMoney(), c.tempAfter) << c.what;
    EXPECT_EQ(MoneyManager::Money(), c.savedAfter + c.tempAfter) << c.what;
    EXPECT_EQ(Store::Current().GetInt("Money"), c.storedAfter) << c.what;
    // Operations that store must also flush, and those that do not must leave nothing waiting in
    // the store.
    EXPECT_EQ(Store::Current().PendingChangeCount(), 0u) << c.what;
  }
}

TEST_F(MoneyManagerTest, SaveStoresOnlyTheSavedPartAndCommitMovesTheTemporaryPart) {
  Start(20, 5);
  // Save leaves the 5 temporary coins out of the store, so a later load would not find them.
  MoneyManager::Save();
  EXPECT_EQ(Store::Current().GetInt("Money"), 20);
  // Opened after Save, so the trace covers only the commit.
  Trace::OpenMemory();
  MoneyManager::ApplyAndSave();
  const auto lines = Trace::TakeLines();
  Trace::Close();
  EXPECT_EQ(MoneyManager::BeforeMoney(), 25);
  EXPECT_EQ(MoneyManager::TemporaryMoney(), 0);
  EXPECT_EQ(Store::Current().GetInt("Money"), 25);
  // Without this flag the loop would pass unnoticed if no commit line had been traced.
  bool traced = false;
  for (const auto& line : lines) {
    if (line.find("\"ev\":\"money.commit\"") != std::string::npos) {
      traced = true;
      EXPECT_NE(line.find("\"saved\":25"), std::string::npos) << line;
      // The traced figure is the amount the commit moved, not what is left, which is 0 by now.
      EXPECT_NE(line.find("\"temporary\":5"), std::string::npos) << line;
    }
  }
  EXPECT_TRUE(traced);
}

// A wrap would turn the largest balance into the largest debt: sums stop at the limits.
TEST_F(MoneyManagerTest, BalancesStopAtTheLimitsInsteadOfWrapping) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    const char* what;
    int32_t saved, temporary;
    // A plain function pointer is enough because the lambdas capture nothing; they can still use
    // the limits, which are compile-time constants.
    void (*operation)();
    int32_t money, stored;
  };
  // The gain case keeps the two figures apart: the total stops at the top, while the store still
  // holds kMax - 5 because a credit alone does not store. In the bottom case, kMin + 1 less kMax
  // would fall far below the range and stops at kMin.
  const Case cases[] = {
      {"a commit past the top", kMax, 1, [] { MoneyManager::ApplyAndSave(); }, kMax, kMax},
      {"a gain past the top", kMax - 5, 0, [] { CreditTemporaryMoney(kMax); }, kMax, kMax - 5},
      {"a price past the bottom", kMin + 1, 0, [] { MoneyManager::ForcedPay(kMax); }, kMin, kMin},
      {"a negative price at the top", kMax, 0, [] { MoneyManager::TryPayAndSave(-10); }, kMax,
       kMax},
      {"stored ahead at the top", kMax, 0, [] { MoneyManager::SaveAhead(kMax); }, kMax, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoneyManager::ResetProcessState();
    Start(c.saved, c.temporary);
    c.operation();
    EXPECT_EQ(MoneyManager::Money(), c.money);
    EXPECT_EQ(Store::Current().GetInt("Money"), c.stored);
  }
}

// Each world (engine) has its own ledger: a run's unsaved coins never reach the next run.
TEST_F(MoneyManagerTest, EveryWorldHasItsOwnLedger) {
  Store::Current().SetInt("Money", 40);
  {
    // The inner scope ends this engine before the next one starts. The 5 is never committed, so
    // only the stored 40 can carry over.
    Engine run;
    MoneyManager::SetTemporaryMoney(5);
    EXPECT_EQ(MoneyManager::Money(), 45);
  }
  Engine next;
  // Had the ledger been shared, this would read 5 and the total below 45.
  EXPECT_EQ(MoneyManager::TemporaryMoney(), 0);
  EXPECT_EQ(MoneyManager::Money(), 40) << "a new world loads the stored balance afresh";
}

}  // namespace
}  // namespace swell
