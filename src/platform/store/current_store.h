#pragma once
// The process-wide store the game's save layer reads and writes. The app
// installs the file-backed store at start; until then (and in tests that
// install nothing) an in-memory store is used.
#include <memory>

#include "platform/store/key_value_store.h"

namespace swell {

namespace Store {
KeyValueStore& Current();
// Makes `store` current and returns the previous one (nullptr if there was none).
std::unique_ptr<KeyValueStore> Install(std::unique_ptr<KeyValueStore> store);
}  // namespace Store

// Installs a store for its lifetime, then puts the previous one back.
class ScopedStore {
 public:
  explicit ScopedStore(std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory());
  ~ScopedStore();
  ScopedStore(const ScopedStore&) = delete;
  ScopedStore& operator=(const ScopedStore&) = delete;

  KeyValueStore& Get() { return Store::Current(); }

 private:
  std::unique_ptr<KeyValueStore> previous_;
};

}  // namespace swell
