#pragma once
// The shop is a scene of its own, laid over the race scene: ShopScreen opens
// it (an additive load; a second press while it is open or on its way does
// nothing) and closes it (unloads it). Opening closes the open panel first,
// and is refused over one that cannot be closed. The race scene is never
// touched.
#include <memory>
#include <string>

#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;
class AsyncOperation;

class ShopScreen : public Behaviour {
 public:
  std::string sceneName = "Shop";

  void Open();
  void Close();
  bool IsOpen() const;

  static void Describe(TypeBuilder<ShopScreen>& t);

 private:
  std::shared_ptr<AsyncOperation> opening;
};

}  // namespace swell
