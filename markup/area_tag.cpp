// The AREA element: turned into a text link to its target when images are turned into text, so
// that an image map stays usable without its image.
#include <cstdio>
#include <new>

#include "markup/clean_flags.h"
#include "markup/copy_value.h"
#include "markup/markup_filter.h"
#include "markup/server_code_tag.h"
#include "markup/special_tags.h"
#include "markup/tag_handler.h"
#include "platform/ascii_case.h"

namespace {

constexpr int kTargetSize = 512;       // 509 characters
constexpr int kLinkTextSize = 256;     // 255 characters
constexpr int kShapeSize = 80;         // 77 characters
constexpr int kCoordinatesSize = 80;   // '(', 77 characters, ')'
constexpr int kWholeLinkSize = 1024;   // 1023 characters

class cAreaTag : public cTagHandler {
 public:
  void StartTag(cMarkupFilter& engine) override {
    if (engine.CleanFlags() & kCleanImages)
      WriteAreaLink(engine);
    else
      cTagHandler::StartTag(engine);
  }

 private:
  // Reads the tag's attributes without writing the tag and writes "<A HREF=target>text</A>" in
  // its place, in every lexer mode.
  void WriteAreaLink(cMarkupFilter& engine) {
    char target[kTargetSize] = "";
    char text[kLinkTextSize] = "";
    char shape[kShapeSize] = "";
    char coordinates[kCoordinatesSize] = "";
    // NOTE: an area whose tag holds server code stays a tag, so that the code stands whole.
    if (TakeAttributeValues(engine, *this, [&](const cAttributeView& read) {
          const char* name = read.name;
          size_t length = read.nameLength;
          const char* value = read.value;
          size_t valueLength = read.valueLength;
          if (EqualIgnoringAsciiCase(name, length, "ALT")) {
            CopyValue(text, sizeof text, value, valueLength, true, '[', ']');  // the last ALT wins
          } else if (EqualIgnoringAsciiCase(name, length, "TITLE")) {
            if (!text[0]) CopyValue(text, sizeof text, value, valueLength, true, '[', ']');
          } else if (EqualIgnoringAsciiCase(name, length, "HREF")) {
            CopyValue(target, sizeof target, value, valueLength, false, 0, 0);
          } else if (EqualIgnoringAsciiCase(name, length, "SHAPE")) {
            CopyValue(shape, sizeof shape, value, valueLength, true, 0, 0);
          } else if (EqualIgnoringAsciiCase(name, length, "COORDS")) {
            CopyValue(coordinates, sizeof coordinates, value, valueLength, true, '(', ')');
          }
        }))
      return;
    if (!text[0]) {
      snprintf(text, sizeof text, "AREA %s %s", shape[0] ? shape : "(no shape)",
               coordinates[0] ? coordinates : "(x1,y1,x2,y2)");
    }
    char link[kWholeLinkSize];
    snprintf(link, sizeof link, "<A HREF=%s>%s</A>", target[0] ? target : "missing.htm", text);
    engine.PutString(link);
  }
};

}  // namespace

cTagHandler* NewAreaTag(void* place) { return MakeTagHandler<cAreaTag>(place); }
