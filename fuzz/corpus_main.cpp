// Runs a fuzz target over every file of the folders (or files) given, once
// each, without libFuzzer: the regression run of the kept corpora.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Weak, because a target need not define it: the address is then null, which main tests before
// calling.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

bool RunFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return false;
  }
  // An empty file is still run, with size 0 and a data pointer that may be null.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Runs before the arguments are read, since it receives pointers to them and may change them.
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
  int inputs = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path root = argv[i];
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(root)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
    } else {
      files.push_back(root);
    }
    // Directory iteration has no fixed order; sorting makes runs over the same files repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      // RunFile stands on the left of && so that the remaining files still run after one could not
      // be read.
      ok = RunFile(file) && ok;
      ++inputs;
    }
  }
  std::printf("%d inputs ran\n", inputs);
  // Having had no inputs counts as failure, so an empty folder cannot pass for a good run.
  return ok && inputs > 0 ? 0 : 1;
}
