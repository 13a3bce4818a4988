// The IMG element: gets ALT="" when it has none and that fix is asked for, or is replaced by a
// bracketed text (its ALT, TITLE or SRC) when images are turned into text.
#include <new>

#include "fs/cstring.h"
#include "markup/clean_flags.h"
#include "markup/copy_value.h"
#include "markup/markup_filter.h"
#include "markup/server_code_tag.h"
#include "markup/special_tags.h"
#include "markup/tag_handler.h"
#include "platform/ascii_case.h"

namespace {

constexpr int kImageTextSize = 256;  // '[', 253 characters, ']' and the terminator

class cImageTag : public cTagHandler {
 public:
  ~cImageTag() override { delete[] src; }

  void StartTag(cMarkupFilter& engine) override {
    if (engine.CleanFlags() & kCleanImages)
      WriteImageText(engine);
    else
      cTagHandler::StartTag(engine);
  }

  bool FilterAttribute(cMarkupFilter& engine, const cAttributeView& attribute) override {
    // A value that cannot be copied counts as no SRC; a later SRC is then tried.
    if (!src && EqualIgnoringAsciiCase(attribute.name, attribute.nameLength, "SRC"))
      src = DuplicateString(attribute.value, attribute.valueLength);
    if (EqualIgnoringAsciiCase(attribute.name, attribute.nameLength, "ALT")) hasAlt = true;
    return cTagHandler::FilterAttribute(engine, attribute);
  }

  void EndAttributes(cMarkupFilter& engine) override {
    if (!(engine.FixFlags() & kFixAlt) || hasAlt || IsEndTag()) return;
    engine.WriteAttribute(*this, "ALT", "\"\"");
    engine.Report("FIX: Added ALT=\"\" for <IMG SRC=%s>", src ? src : "<no SRC>");
  }

 private:
  // What the image text was taken from; a later attribute of a higher kind replaces it.
  enum TextSource { kNoText, kTextFromSrc, kTextFromTitle, kTextFromAlt };

  // Reads the tag's attributes without writing the tag and writes the text in its place, in
  // every lexer mode.
  void WriteImageText(cMarkupFilter& engine) {
    char text[kImageTextSize];
    text[0] = '\0';
    TextSource taken = kNoText;
    // NOTE: an image whose tag holds server code stays a tag, so that the code stands whole.
    if (TakeAttributeValues(engine, *this, [&](const cAttributeView& read) {
          const char* name = read.name;
          size_t length = read.nameLength;
          TextSource offered = EqualIgnoringAsciiCase(name, length, "ALT")     ? kTextFromAlt
                               : EqualIgnoringAsciiCase(name, length, "TITLE") ? kTextFromTitle
                               : EqualIgnoringAsciiCase(name, length, "SRC")   ? kTextFromSrc
                                                                               : kNoText;
          if (offered <= taken) return;
          CopyValue(text, sizeof text, read.value, read.valueLength, true, '[', ']');
          taken = offered;
        }))
      return;
    if (taken == kNoText) CopyValue(text, sizeof text, "IMAGE", 5, true, '[', ']');
    engine.PutString(text);
  }

  bool hasAlt = false;  // the tag has an ALT attribute, empty or not
  char* src = nullptr;  // copy of the first SRC value for the FIX line; owned
};

}  // namespace

cTagHandler* NewImageTag(void* place) { return MakeTagHandler<cImageTag>(place); }
