// Cost of one durable flush of one changed key, and of encoding and decoding a
// stored list of 100 skin ids (NRBF + Base64, as the save layer does).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/store/base64.h"
#include "platform/store/key_value_store.h"
#include "platform/store/nrbf_codec.h"

namespace swell {

enum class BenchSkin : int32_t { A = 1, G = 7, _1 = 100, _4 = 103 };
template <>
struct NrbfEnumName<BenchSkin> {
  static constexpr const char* type = "SwellSprint.SkinID";
  static constexpr const char* library = kSwellSprintLibrary;
};

namespace {

class ScratchDir {
 public:
  ScratchDir() {
    char pattern[] = "/tmp/swell-bench-store-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

void BM_FlushOneChangedKey(benchmark::State& state) {
  ScratchDir dir;
  auto store = KeyValueStore::OpenFile(dir.Path());
  for (int i = 0; i < 10; ++i) store->SetInt("Key" + std::to_string(i), i);
  store->Flush();
  std::vector<double> micros;
  int32_t value = 0;
  for (auto _ : state) {
    store->SetInt("Money", ++value);
    const auto start = std::chrono::steady_clock::now();
    const bool ok = store->Flush();
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ok);
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if (value % 100 == 0) {
      // The game checkpoints at every scene change, a few flushes apart; every
      // 100 flushes is a conservative cadence. Between checkpoints the log
      // grows, and growing commits cost more than overwriting ones.
      state.PauseTiming();
      store->Checkpoint();
      state.ResumeTiming();
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["worst_us"] = micros.back();
}
BENCHMARK(BM_FlushOneChangedKey)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// The disk's floor: one fdatasync of a rewritten 4 KiB page in the same folder.
// A durable flush cannot beat it; compare the flush's median with this one.
void BM_FdatasyncFloor(benchmark::State& state) {
  ScratchDir dir;
  const std::string path = dir.Path() + "/probe.bin";
  const int fd = open(path.c_str(), O_CREAT | O_RDWR | O_TRUNC, 0600);
  std::vector<char> page(4096, 0);
  for (int i = 0; i < 64; ++i) benchmark::DoNotOptimize(write(fd, page.data(), page.size()));
  fsync(fd);
  std::vector<double> micros;
  int i = 0;
  for (auto _ : state) {
    page[0] = static_cast<char>(++i);
    benchmark::DoNotOptimize(pwrite(fd, page.data(), page.size(), (i % 64) * 4096));
    const auto start = std::chrono::steady_clock::now();
    fdatasync(fd);
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  close(fd);
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["worst_us"] = micros.back();
}
BENCHMARK(BM_FdatasyncFloor)->Iterations(2000)->Unit(benchmark::kMicrosecond);

std::vector<BenchSkin> HundredSkins() {
  const BenchSkin ids[] = {BenchSkin::A, BenchSkin::G, BenchSkin::_1, BenchSkin::_4};
  std::vector<BenchSkin> list;
  for (int i = 0; i < 100; ++i) list.push_back(ids[i % 4]);
  return list;
}

std::string Encode(const std::vector<BenchSkin>& list) {
  GrowableBuffer buffer;
  NrbfCodec<std::vector<BenchSkin>>::Write(buffer, list);
  return Base64Encode(buffer.BackingArray());
}

void BM_EncodeSkinList100(benchmark::State& state) {
  const auto list = HundredSkins();
  for (auto _ : state) benchmark::DoNotOptimize(Encode(list));
}
BENCHMARK(BM_EncodeSkinList100)->Unit(benchmark::kMicrosecond);

void BM_DecodeSkinList100(benchmark::State& state) {
  const std::string text = Encode(HundredSkins());
  for (auto _ : state) {
    auto bytes = Base64Decode(text);
    auto list = NrbfDecode<std::vector<BenchSkin>>(*bytes);
    if (!list || list->size() != 100) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(list);
  }
  state.counters["base64_chars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DecodeSkinList100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace swell

BENCHMARK_MAIN();
