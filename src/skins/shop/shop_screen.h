#pragma once
// The shop is a scene of its own, laid over the race scene: ShopScreen opens
// it (an additive load; a second press while it is open or on its way does
// nothing) and closes it (unloads it). The race scene is left running; only
// the objects in hideWhileOpen are put away while the shop is up.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;
class AsyncOperation;

class ShopScreen : public Behaviour {
 public:
  std::string sceneName = "Shop";
  // Objects of the screen under the shop that are put away while it is open
  // (the title's name, labels and gear would otherwise show through its
  // preview), and put back once it has closed.
  std::vector<Ref<GameObject>> hideWhileOpen;

  void Open();
  void Close();
  bool IsOpen() const;
  // Puts hideWhileOpen away until the shop has closed (Open does it; so does
  // a run that starts with the shop open).
  void PutAwayWhatIsUnder();

  void Update() override;

  static void Describe(TypeBuilder<ShopScreen>& t);

 private:
  std::shared_ptr<AsyncOperation> opening;
  std::vector<Ref<GameObject>> hidden_;
};

}  // namespace swell
