/*
 * Holds one owned store for the whole process, created in memory on first use and swapped through
 * Install.
 */
#include "platform/store/current_store.h"

namespace swell {

namespace {
std::unique_ptr<KeyValueStore>& Slot() {
  static std::unique_ptr<KeyValueStore> current;
  return current;
}
}  // namespace

namespace Store {
KeyValueStore& Current() {
  auto& slot = Slot();
  if (!slot) slot = KeyValueStore::InMemory();
  return *slot;
}

std::unique_ptr<KeyValueStore> Install(std::unique_ptr<KeyValueStore> store) {
  // Ownership leaves the slot before it is overwritten, so the old store survives for the caller.
  auto previous = std::move(Slot());
  Slot() = std::move(store);
  return previous;
}
}  // namespace Store

ScopedStore::ScopedStore(std::unique_ptr<KeyValueStore> store)
    : previous_(Store::Install(std::move(store))) {}

ScopedStore::~ScopedStore() {
  // A null previous_ empties the slot, and the next Current() then starts a fresh in-memory store.
  Store::Install(std::move(previous_));
}

}  // namespace swell
