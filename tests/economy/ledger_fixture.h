#pragma once
// A fresh engine with the economy registered, an in-memory store, the money
// ledger back at process start and the trace kept in memory.
#include <string>
#include <vector>

#include "economy/economy_types.h"
#include "economy/money/money_manager.h"
#include "foundation/foundation_types.h"
#include "platform/core/trace.h"
#include "platform/render/scene_components.h"
#include "platform/store/current_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_types.h"
#include "support/engine_fixture.h"

namespace swell::testing {

class LedgerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MoneyManager::ResetProcessState();
    RegisterUiTypes();
    RegisterRenderTypes();
    RegisterTweenTypes();
    RegisterFoundationTypes();
    RegisterEconomyTypes();
    InstallTweens(engine());
    Trace::OpenMemory();
  }
  void TearDown() override {
    Trace::Close();
    MoneyManager::ResetProcessState();
    EngineTest::TearDown();
  }

  // A ledger whose store holds `saved`, loaded, with `temp` not yet committed.
  void Ledger(int32_t saved, int32_t temp = 0) {
    Store::Current().SetInt(MoneyManager::MONEY_KEY, saved);
    Store::Current().Flush();
    MoneyManager::Init();
    MoneyManager::SetTemporaryMoney(temp);
  }
  static void Gain(int32_t amount) {
    MoneyManager::SetTemporaryMoney(MoneyManager::TemporaryMoney() + amount);
  }
  static int32_t Stored() { return Store::Current().GetInt(MoneyManager::MONEY_KEY, -999); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine().Frame();
  }

  // Trace lines of event `ev` since the last call (other lines are dropped).
  static std::vector<std::string> Events(const std::string& ev) {
    std::vector<std::string> out;
    for (std::string& line : Trace::TakeLines()) {
      if (line.find("\"ev\":\"" + ev + "\"") != std::string::npos) out.push_back(std::move(line));
    }
    return out;
  }

  ScopedStore store_;
};

}  // namespace swell::testing
