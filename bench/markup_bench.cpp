// How fast the cleaning engine gets through saved real pages: each corpus page cleaned from disk
// to disk with the default /Z set of options and with no options at all, in bytes per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kDefaultSet = kCleanNormalize | kCleanComments | kCleanUnquote | kCleanOptionalEnds;

// Cleans one page per iteration into a file of the temporary directory.
void CleanPage(benchmark::State& state, const std::string& page, uint32_t cleanFlags) {
  std::string dest = (fs::temp_directory_path() / ("quillet_bench_" + fs::path(page).filename().string())).string();
  cMarkupFilter engine;
  engine.SetCleanFlags(cleanFlags);
  for (auto _ : state) {
    if (!engine.CleanFile(page.c_str(), page.c_str(), dest.c_str())) {
      state.SkipWithError("the page or its copy cannot be opened");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fs::file_size(page)));
  std::error_code ignored;
  fs::remove(dest, ignored);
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
