// libFuzzer target for the cleaning engine: the first twelve bytes are the three option words
// (the top three bits of the keep word, which no keep option uses, name the document's kind),
// the next one a small block size, the rest is a document cleaned twice through CleanBytes, in
// memory: handed over whole to an engine with the tool's blocks, and in pieces of another small
// size to one that reads and writes in the small blocks. A document must always clean, and
// neither the pieces nor the block size may change the result; anything the sanitizers catch is
// a crash as well.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "markup/markup_filter.h"
#include "test_support/byte_ends.h"

namespace {

constexpr size_t kWordBytes = 4;
constexpr size_t kBlockSizeByte = 3 * kWordBytes;  // after cleanFlags, keepFlags, fixFlags
constexpr size_t kHeaderBytes = kBlockSizeByte + 1;

FILE* gReport = nullptr;  // the engines' report stream, rewound for every input

uint32_t ReadWord(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
         uint32_t{bytes[3]} << 24;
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
  if (gReport) rewind(gReport);
  engine.SetReportStream(gReport);
}

// The document cleaned by engine from pieces of at most piece bytes.
std::string Clean(cMarkupFilter& engine, const std::string& document, size_t piece, DocumentKind kind) {
  cStringSource source(document, piece);
  cFillingSink sink(SIZE_MAX);
  if (engine.CleanBytes(source, sink, "destination.htm", kind)) return sink.bytes;
  fprintf(stderr, "CleanBytes failed on a document in memory\n");
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gReport = tmpfile();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeaderBytes) return 0;
  // One engine for the whole process, as in the tool: what a document leaves behind must not
  // disturb the next one. Only the option words are set afresh.
  static cMarkupFilter engine;
  std::string document(reinterpret_cast<const char*>(data) + kHeaderBytes, size - kHeaderBytes);
  DocumentKind kind = KindOf(data);
  // Blocks of 1 to 256 bytes put every block edge inside a tag, a token or a CR LF pair; pieces
  // of another size (1 to 61) put the ends of short reads elsewhere.
  size_t block = 1 + size_t{data[kBlockSizeByte]};
  size_t piece = 1 + (size_t{data[kBlockSizeByte]} * 7) % 61;
  // One engine for each block size, made when first needed and kept, as the tool keeps its own.
  static std::unique_ptr<cMarkupFilter> smallBlockEngines[256];
  std::unique_ptr<cMarkupFilter>& smallBlocks = smallBlockEngines[block - 1];
  if (!smallBlocks) smallBlocks.reset(new cMarkupFilter(block));

  SetOptions(engine, data);
  std::string whole = Clean(engine, document, document.size(), kind);
  SetOptions(*smallBlocks, data);
  if (Clean(*smallBlocks, document, piece, kind) != whole) {
    fprintf(stderr, "blocks of %zu bytes read in pieces of %zu changed the cleaned document\n", block, piece);
    abort();
  }
  return 0;
}
