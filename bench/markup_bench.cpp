// How fast the cleaning engine gets through saved real pages: each corpus page, held in memory,
// cleaned through CleanBytes as the tool cleans a file, with the default /Z set of options and
// with no options at all, in bytes per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "markup/byte_stream.h"
#include "markup/clean_flags.h"
#include "markup/markup_filter.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kDefaultSet = kCleanNormalize | kCleanComments | kCleanUnquote | kCleanOptionalEnds;

// Hands out a page held in memory as reads of a file would, a block at a time.
class cPageSource : public cByteSource {
 public:
  explicit cPageSource(const std::string& page) : page_(page) {}
  size_t Read(char* buffer, size_t size) override {
    size_t part = std::min(size, page_.size() - at_);
    memcpy(buffer, page_.data() + at_, part);
    at_ += part;
    return part;
  }

 private:
  const std::string& page_;  // the page's bytes
  size_t at_ = 0;            // bytes handed out
};

// Takes the cleaned bytes and drops them, as a disk with room would.
class cDroppingSink : public cByteSink {
 public:
  bool Write(const char*, size_t) override { return true; }
};

// Cleans one page per iteration.
void CleanPage(benchmark::State& state, const std::string& path, uint32_t cleanFlags) {
  std::ifstream file(path, std::ios::binary);
  std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  cMarkupFilter engine;
  engine.SetCleanFlags(cleanFlags);
  cDroppingSink sink;
  for (auto _ : state) {
    cPageSource source(page);
    if (!engine.CleanBytes(source, sink, path.c_str())) {
      state.SkipWithError("the engine could not have its buffers");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}

// One benchmark per page and option set, made when the program starts.
bool RegisterCorpus() {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(QUILLET_CORPUS_DIR, error)) {
    if (entry.path().extension() != ".html") continue;
    std::string page = entry.path().string();
    std::string name = entry.path().stem().string();
    benchmark::RegisterBenchmark(("Clean/Z/" + name).c_str(), CleanPage, page, kDefaultSet);
    benchmark::RegisterBenchmark(("Clean/none/" + name).c_str(), CleanPage, page, 0u);
  }
  return true;
}

const bool gCorpusRegistered = RegisterCorpus();

}  // namespace
