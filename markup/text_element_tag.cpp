// TEXTAREA, TITLE, XMP and PLAINTEXT: elements whose contents a browser reads as text, so that no
// rule of the switches acts inside them. TEXTAREA and TITLE hold text up to their end tag (a
// TITLE's whitespace collapsed as the text around it); XMP holds raw text copied as it stands,
// as PRE keeps its contents; PLAINTEXT runs to the end of the document.
#include <new>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/nested_section.h"
#include "markup/raw_text_reader.h"
#include "markup/special_tags.h"
#include "markup/tag_handler.h"
#include "markup/tag_table.h"
#include "platform/ascii_case.h"

namespace {

constexpr int kTagNameSize = 256;  // 255 characters and the terminator, as every tag name

// How an element's contents are read.
enum class eTextKind {
  kField,      // TEXTAREA: text kept as it stands, in the mode around it
  kTitle,      // TITLE: text with its whitespace collapsed in normal mode
  kRawText,    // XMP: copied as it stands, as a PRE section is, in any mode
  kToTheEnd,   // PLAINTEXT: everything after the start tag, copied as it stands
};

template <eTextKind kind>
class cTextElementTag : public cTagHandler {
 public:
  void StartTag(cMarkupFilter& engine) override {
    engine.ProcessTag(*this);
    // NOTE: in SVG a <title/> is a whole element.
    if (engine.InForeignContent() && engine.TagSelfClosing()) return;
    constexpr bool section = kind == eTextKind::kRawText || kind == eTextKind::kToTheEnd;
    {
      cSectionStateGuard guard(engine);
      if (section) engine.SetLexMode(kLexVerbatim);
      if (kind == eTextKind::kToTheEnd) {
        while (engine.ReadText()) engine.PutChar('<');  // every '<' is text here
      } else {
        ReadContents(engine);
      }
    }
    if (section) engine.SetLineStart(HasTagFlag(kTagBlock));
  }

 private:
  // The contents up to the end tag, which is then written in the mode in force.
  void ReadContents(cMarkupFilter& engine) {
    char endName[16];  // the row's name in lower case, as the reader looks for it
    size_t length = 0;
    for (const char* c = info->name; *c && length + 1 < sizeof endName; ++c)
      endName[length++] = static_cast<char>(FoldAsciiCase(static_cast<unsigned char>(*c)));
    endName[length] = '\0';
    const bool normal = engine.LexMode() == kLexNormal;
    cRawTextReader reader(engine, endName, false, kind == eTextKind::kTitle && normal);
    char endTag[kTagNameSize];
    if (!reader.ReadContents(engine.LexMode() != kLexSkip, endTag, sizeof endTag)) return;
    cTagHandler end;  // the end tag's handler: the row's, made without an allocation
    end.info = info;
    end.SetName(endTag);
    end.EndTag(engine);
  }
};

}  // namespace

cTagHandler* NewTextareaTag(void* place) { return MakeTagHandler<cTextElementTag<eTextKind::kField>>(place); }
cTagHandler* NewTitleTag(void* place) { return MakeTagHandler<cTextElementTag<eTextKind::kTitle>>(place); }
cTagHandler* NewXmpTag(void* place) { return MakeTagHandler<cTextElementTag<eTextKind::kRawText>>(place); }
cTagHandler* NewPlaintextTag(void* place) { return MakeTagHandler<cTextElementTag<eTextKind::kToTheEnd>>(place); }
