#include "engine/core/base/stringbuffer.h"

#include "engine/core/base/utf8.h"

namespace FH50 {
namespace {

bool IsContinuation(char byte) { return (static_cast<uint8_t>(byte) & 0xC0) == 0x80; }

bool IsReversible(const char* text) {
  while (*text) {
    const int length = Utf8SpanBytes(text, 1);
    for (int i = 0; i < length; ++i) {
      if (IsContinuation(text[i]) != (i > 0)) return false;
    }
    text += length;
  }
  return true;
}

}  // namespace

void TStringBuffer::Release() {
  if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

std::string& TStringBuffer::Edit() {
  charCount_.store(kUnknown, std::memory_order_relaxed);
  cursor_.store({0, 0}, std::memory_order_relaxed);
  return text_;
}

int TStringBuffer::CharCount() const {
  int count = charCount_.load(std::memory_order_acquire);
  if (count == kUnknown) {
    count = CountUtf8Chars(text_.c_str());
    // With one byte to a character nothing ever walks.
    const bool walks = static_cast<size_t>(count) != text_.size();
    reversible_.store(walks && IsReversible(text_.c_str()), std::memory_order_relaxed);
    charCount_.store(count, std::memory_order_release);
  }
  return count;
}

size_t TStringBuffer::ByteOffsetOf(int index) const {
  if (index <= 0) return 0;
  const int count = CharCount();
  if (index > count) index = count;
  if (static_cast<size_t>(count) == text_.size()) return index;

  Cursor cursor = cursor_.load(std::memory_order_relaxed);
  if (index < cursor.index && (index <= cursor.index / 2 || !reversible_.load(std::memory_order_relaxed))) {
    cursor = {0, 0};
  }
  for (; cursor.index > index; --cursor.index) {
    do {
      --cursor.offset;
    } while (IsContinuation(text_[cursor.offset]));
  }
  cursor = {index, cursor.offset + Utf8SpanBytes(text_.c_str() + cursor.offset, index - cursor.index)};
  cursor_.store(cursor, std::memory_order_relaxed);
  return cursor.offset;
}

}  // namespace FH50
