// The A element: a link to an http: page without a TARGET gets TARGET="_blank" when that fix is
// asked for, and a warning in the run log when it is not.
#include <new>

#include "fs/cstring.h"
#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/special_tags.h"
#include "markup/tag_handler.h"
#include "platform/ascii_case.h"

namespace {

// True when the length characters at text begin with "http:", letters compared without case.
bool BeginsWithHttp(const char* text, size_t length) {
  static const char kPrefix[] = "http:";
  return length >= sizeof kPrefix - 1 && EqualIgnoringAsciiCase(text, sizeof kPrefix - 1, kPrefix);
}

class cAnchorTag : public cTagHandler {
 public:
  ~cAnchorTag() override { delete[] href; }

  void StartTag(cMarkupFilter& engine) override {
    isHttp = false;
    hasTarget = false;
    cTagHandler::StartTag(engine);
  }

  bool FilterAttribute(cMarkupFilter& engine, const cAttributeView& attribute) override {
    if (EqualIgnoringAsciiCase(attribute.name, attribute.nameLength, "HREF")) {
      delete[] href;
      href = nullptr;
      // Only a link to an http: page is reported, so only its value is copied; a value that
      // cannot be copied counts as no HREF at all.
      if (BeginsWithHttp(attribute.value, attribute.valueLength))
        href = DuplicateString(attribute.value, attribute.valueLength);
      isHttp = href != nullptr;
    } else if (EqualIgnoringAsciiCase(attribute.name, attribute.nameLength, "TARGET")) {
      hasTarget = true;
    }
    return cTagHandler::FilterAttribute(engine, attribute);
  }

  void EndAttributes(cMarkupFilter& engine) override {
    if (IsEndTag() || !isHttp || hasTarget) return;
    if (engine.FixFlags() & kFixTarget) {
      engine.WriteAttribute(*this, "TARGET", "\"_blank\"");
      engine.Report("FIX: Added TARGET=\"_blank\" for <A HREF=%s>", href);
    } else {
      engine.Report("WARNING: <A HREF=%s> does not have a TARGET", href);
    }
  }

 private:
  bool isHttp = false;     // the last HREF value, as stored, begins with http:
  bool hasTarget = false;  // the tag has a TARGET attribute, empty or not
  char* href = nullptr;    // the last HREF value when it links to http:, for the report lines; owned
};

}  // namespace

cTagHandler* NewAnchorTag(void* place) { return MakeTagHandler<cAnchorTag>(place); }
