// libFuzzer target for the cleaning engine: the first twelve bytes are the three option words
// (the top three bits of the keep word, which no keep option uses, name the document's kind),
// the next one a small block size, the rest is a document cleaned twice: through CleanFile by
// an engine with the tool's blocks, and through CleanStreams (the walker's road) by one that
// reads and writes in the small blocks. A good source and a writable destination must always
// clean, and neither the road nor the block size may change the result; anything the
// sanitizers catch is a crash as well.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "markup/markup_filter.h"
#include "platform/text_file.h"

namespace {

constexpr size_t kWordBytes = 4;
constexpr size_t kBlockSizeByte = 3 * kWordBytes;  // after cleanFlags, keepFlags, fixFlags
constexpr size_t kHeaderBytes = kBlockSizeByte + 1;

// The files of one fuzzing process, in a directory of its own that is reused by every input so
// that an execution costs two small writes rather than a directory.
struct cScratchFiles {
  std::filesystem::path directory;  // private to this process; removed at exit
  std::string source;               // the document of the current input
  std::string destination;          // the tool's engine's result, replaced by every input
  std::string smallDestination;     // the result of the engine with small blocks
  FILE* report = nullptr;           // the engine's report stream, rewound for every input
};

cScratchFiles* gScratch = nullptr;  // made by LLVMFuzzerInitialize

void RemoveScratchFiles() {
  if (!gScratch) return;
  if (gScratch->report) fclose(gScratch->report);
  std::error_code ignored;
  std::filesystem::remove_all(gScratch->directory, ignored);
}

// A fresh directory below the system's temporary directory under a random name, so that
// parallel fuzzing jobs never share one; aborts when none can be made, since no input could run.
std::filesystem::path MakePrivateDirectory() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = ".";
  std::random_device random;
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    std::filesystem::path candidate = base / ("quillet-fuzz-" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate, error)) return candidate;
  }
  fprintf(stderr, "cannot make a scratch directory below %s\n", base.string().c_str());
  abort();
}

uint32_t ReadWord(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
         uint32_t{bytes[3]} << 24;
}

// Writes the document bytes to the source file exactly as they are.
void WriteSource(const uint8_t* data, size_t size) {
  FILE* file = fopen(gScratch->source.c_str(), "wb");
  if (!file || fwrite(data, 1, size, file) != size || fclose(file) != 0) {
    fprintf(stderr, "cannot write the fuzz source %s\n", gScratch->source.c_str());
    abort();
  }
}

// The whole content of a file; aborts when it cannot be read.
std::string ReadWholeFile(const std::string& path) {
  std::string bytes;
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) {
    fprintf(stderr, "cannot read %s\n", path.c_str());
    abort();
  }
  char block[4096];
  for (size_t got; (got = fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, got);
  fclose(file);
  return bytes;
}

// The kind of the input's document: the top three bits of the keep word, a page for most inputs.
DocumentKind KindOf(const uint8_t* header) {
  switch (header[2 * kWordBytes - 1] >> 5) {
    case 1: return DocumentKind::kServerTemplate;
    case 2: return DocumentKind::kXml;
    case 3: return DocumentKind::kScript;
    case 4: return DocumentKind::kStyle;
    default: return DocumentKind::kHtml;
  }
}

// Gives engine the option words of the input and the report stream, rewound.
void SetOptions(cMarkupFilter& engine, const uint8_t* header) {
  engine.ReplaceCleanFlags(ReadWord(header));
  engine.ReplaceKeepFlags(ReadWord(header + kWordBytes));
  engine.ReplaceFixFlags(ReadWord(header + 2 * kWordBytes));
  if (gScratch->report) rewind(gScratch->report);
  engine.SetReportStream(gScratch->report);
}

[[noreturn]] void FailedOnGoodFiles(const char* operation) {
  fprintf(stderr, "%s failed on a readable source and a writable destination\n", operation);
  abort();
}

// CleanFile opens and closes both files itself.
void CleanThroughFile(cMarkupFilter& engine, const std::string& destination, DocumentKind kind) {
  if (!engine.CleanFile("source.htm", gScratch->source.c_str(), destination.c_str(), kind))
    FailedOnGoodFiles("CleanFile");
}

// The walker opens both streams and closes them after CleanStreams.
void CleanThroughStreams(cMarkupFilter& engine, const std::string& destination, DocumentKind kind) {
  const char* sourcePath = gScratch->source.c_str();
  FILE* source = OpenTextFile(sourcePath, "rt");
  FILE* output = OpenTextFile(destination.c_str(), "wb");
  if (!source || !output) FailedOnGoodFiles("OpenTextFile");
  bool cleaned = engine.CleanStreams(source, sourcePath, output, destination.c_str(), kind);
  fclose(source);
  if (fclose(output) != 0 || !cleaned) FailedOnGoodFiles("CleanStreams");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gScratch = new cScratchFiles;
  gScratch->directory = MakePrivateDirectory();
  gScratch->source = (gScratch->directory / "source.htm").string();
  gScratch->destination = (gScratch->directory / "destination.htm").string();
  gScratch->smallDestination = (gScratch->directory / "small-blocks.htm").string();
  gScratch->report = fopen((gScratch->directory / "report.log").string().c_str(), "w");
  atexit(RemoveScratchFiles);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeaderBytes) return 0;
  // One engine for the whole process, as in the tool: what a document leaves behind must not
  // disturb the next one. Only the option words are set afresh.
  static cMarkupFilter engine;
  // Blocks of 1 to 256 bytes put every block edge inside a tag, a token or a CR LF pair.
  cMarkupFilter smallBlocks(1 + size_t{data[kBlockSizeByte]});

  WriteSource(data + kHeaderBytes, size - kHeaderBytes);
  SetOptions(engine, data);
  CleanThroughFile(engine, gScratch->destination, KindOf(data));
  SetOptions(smallBlocks, data);
  CleanThroughStreams(smallBlocks, gScratch->smallDestination, KindOf(data));
  if (ReadWholeFile(gScratch->destination) != ReadWholeFile(gScratch->smallDestination)) {
    fprintf(stderr, "blocks of %d bytes changed the cleaned document\n", 1 + data[kBlockSizeByte]);
    abort();
  }
  return 0;
}
