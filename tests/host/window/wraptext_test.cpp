#include "host/window/wraptext.h"

#include <gmock/gmock.h>

namespace host {
namespace {

TEST(WrapText, BreaksAtSpacesAndInsideWordsThatDoNotFitAndKeepsTheLineBreaks) {
  const struct {
    const char* what;
    const char* text;
    size_t width;
    const char* wrapped;
  } cases[] = {
      {"a sentence", "This game needs OpenGL 3.3, which the driver lacks.", 20,
       "This game needs\nOpenGL 3.3, which\nthe driver lacks."},
      {"a word of the exact width stays whole", "abcde fghij", 5, "abcde\nfghij"},
      {"a path is broken after a slash", "See /home/ann/.local/share/trail/logfile.txt now", 16,
       "See\n/home/ann/\n.local/share/\ntrail/\nlogfile.txt now"},
      {"a long word without a slash is broken where the line ends", "abcdefghijkl", 5, "abcde\nfghij\nkl"},
      {"line breaks and empty lines stay", "One two three\n\nfour", 7, "One two\nthree\n\nfour"},
      {"runs of spaces fold into one", "one   two  ", 20, "one two"},
      {"characters count, not bytes", "\xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9", 7, "\xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9"},
      {"a long word of wide characters is cut between them", "\xc3\xa9\xc3\xa9\xc3\xa9", 2,
       "\xc3\xa9\xc3\xa9\n\xc3\xa9"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(WrapText(each.text, each.width), each.wrapped) << each.what;
  }
}

}  // namespace
}  // namespace host
