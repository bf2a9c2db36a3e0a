#pragma once
namespace swell {
// Registers ObjectPool, PoolableBehaviour and SimplePoolableBehaviour.
void RegisterPoolTypes();
}  // namespace swell
