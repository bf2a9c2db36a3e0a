#pragma once
// Scene components around the money ledger: initialise it, commit it, add or
// remove fixed amounts at lifecycle points, commit automatically when it
// drifts, and gate a button on affordability. None holds money itself.
#include "economy/money/lifecycle_flucter.h"
#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace swell {

template <class T>
class TypeBuilder;

// Loads the ledger before every ordinary component's creation step; money the
// last scene stored ahead of its display joins the saved part.
class MoneyInitializer : public Behaviour {
 public:
  void Awake() override;
};

class MoneySaver : public Behaviour {
 public:
  bool saveOnAwake = true;
  void Awake() override;
  void Save();
  static void Describe(TypeBuilder<MoneySaver>& t);
};

// Adds a fixed amount to the temporary part at the lifecycle point its mode names.
class MoneyFlucter : public LifecycleFlucter {
 public:
  using LifecycleFlucter::Fluct;
  void Fluct(int32_t amount) override;
  void Save();

  static void Describe(TypeBuilder<MoneyFlucter>& t);
};

// Keeps its button interactable exactly while the balance covers `price`.
class MoneyTransactionButton : public Behaviour {
 public:
  Ref<Button> button;
  int32_t price = 0;
  // PayWithCashes: icons worth `cashSplit` each leave the money display for
  // `cashTarget` (a UI element) over `cashDuration` seconds.
  Ref<RectTransform> cashTarget;
  int32_t cashSplit = 1;
  float cashDuration = 0.6f;
  // Optional: shown while the money does not cover `price` (a greyed cover).
  Ref<GameObject> unaffordableLook;

  void Update() override;
  void OnValidate() override;
  void ChangePrice(int32_t newPrice) { price = newPrice; }
  void Pay();
  // Pays `price` through the scene's cash manager (the icons fly out of the
  // money display) and commits the ledger at once, so a purchase stored
  // right away is never kept without its payment. Without a cash manager or
  // a target it pays and commits without icons.
  void PayWithCashes();

  static void Describe(TypeBuilder<MoneyTransactionButton>& t);
};

// Commits the ledger when the balance drifts `thresholdValue` or more from
// the last commit, and after `waitSecond` seconds without a change otherwise.
class MoneyAutoSaver : public Behaviour {
 public:
  float waitSecond = 5;
  int32_t thresholdValue = 100;

  void Start() override;
  void Update() override;

  bool Pending() const { return fluct; }

  static void Describe(TypeBuilder<MoneyAutoSaver>& t);

 private:
  void ApplyAndSave();

  bool fluct = false;
  float waitCount = 0;
  int32_t beforeMoney = 0;
  // The balance seen in the previous frame: a difference from it is a change.
  int32_t lastSeenMoney = 0;
};

void RegisterMoneyTypes();

}  // namespace swell
