#include "engine/core/base/string.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "engine/core/base/stringbuffer.h"
#include "engine/core/base/utf8.h"

namespace FH50 {

TString::TString(std::string_view bytes) : buffer_(bytes.empty() ? nullptr : new TStringBuffer(bytes)) {}
TString::TString(const char* utf8) : TString(std::string_view(utf8 ? utf8 : "")) {}
TString::TString(const std::string& bytes) : TString(std::string_view(bytes)) {}
TString::TString(const char* bytes, int length) : TString(std::string_view(bytes, bytes && length > 0 ? length : 0)) {}
TString::TString(char32_t codePoint) { AppendChar(codePoint); }

TString::TString(const TString& other) : buffer_(other.buffer_) {
  if (buffer_) buffer_->AddReference();
}

TString::TString(TString&& other) noexcept : buffer_(std::exchange(other.buffer_, nullptr)) {}

TString& TString::operator=(const TString& other) { return *this = TString(other); }

TString& TString::operator=(TString&& other) noexcept {
  TString taken(std::move(other));
  std::swap(buffer_, taken.buffer_);
  return *this;
}

TString::~TString() {
  if (buffer_) buffer_->Release();
}

const char* TString::CStr() const { return buffer_ ? buffer_->Text().c_str() : ""; }
std::string_view TString::View() const { return buffer_ ? std::string_view(buffer_->Text()) : ""; }
std::string TString::Str() const { return std::string(View()); }
int TString::ByteLength() const { return buffer_ ? static_cast<int>(buffer_->Text().size()) : 0; }
int TString::Length() const { return buffer_ ? buffer_->CharCount() : 0; }
bool TString::IsEmpty() const { return ByteLength() == 0; }

bool TString::IsAscii() const {
  const std::string_view text = View();
  return std::all_of(text.begin(), text.end(), [](char byte) { return static_cast<uint8_t>(byte) < 0x80; });
}

char32_t TString::CharAt(int index) const { return DecodeUtf8(TextFrom(index)); }

TString TString::Substring(int start, int count) const {
  const char* first = TextFrom(start);
  return TString(first, Utf8SpanBytes(first, count == kRest ? Length() : count));
}

TString TString::Lowered() const { return TString(*this).ToLower(); }

TString TString::Concat(const TString& a, const TString& b) {
  TString result;
  result.Reserve(a.ByteLength() + b.ByteLength() + 1).Edit().append(a.View()).append(b.View());
  return result;
}

TString& TString::Assign(const char* bytes, int length) { return *this = TString(bytes, length); }

TString& TString::Reserve(unsigned size) {
  Edit().reserve(std::max(static_cast<int>(size), 0));
  return *this;
}

TString& TString::operator+=(const TString& other) { return Append(other.CStr(), other.ByteLength()); }

TString& TString::Append(const char* bytes, int length) {
  if (!bytes || length <= 0) return *this;
  // The bytes may lie in the shared buffer that editing lets go of.
  const TString keepAlive = buffer_ && buffer_->IsShared() ? *this : TString();
  Edit().append(bytes, length);
  return *this;
}

TString& TString::AppendChar(char32_t codePoint) {
  char bytes[kMaxUtf8Bytes];
  return codePoint == 0 ? *this : Append(bytes, EncodeUtf8(codePoint, bytes));
}

TString& TString::Insert(int index, TString inserted) {
  if (inserted.IsEmpty()) return *this;
  const size_t offset = ByteOffsetOf(NormaliseIndex(index));
  Edit().insert(offset, inserted.View());
  return *this;
}

TString& TString::Erase(int index, int count) {
  index = NormaliseIndex(index);
  if (index >= Length()) return *this;
  const size_t offset = ByteOffsetOf(index);
  const size_t bytes = count < 0 ? std::string::npos : Utf8SpanBytes(CStr() + offset, count);
  Edit().erase(offset, bytes);
  return *this;
}

TString& TString::SetCharAt(int index, char32_t codePoint) {
  index = NormaliseIndex(index);
  if (codePoint == 0) return Erase(index);
  char bytes[kMaxUtf8Bytes];
  const int width = EncodeUtf8(codePoint, bytes);
  if (width == 0 || index > Length()) return *this;
  const size_t offset = ByteOffsetOf(index);
  const int oldWidth = Utf8SpanBytes(CStr() + offset, 1);
  Edit().replace(offset, oldWidth, bytes, width);
  return *this;
}

TString& TString::ToLower() {
  const auto isUpper = [](char byte) { return byte >= 'A' && byte <= 'Z'; };
  const std::string_view text = View();
  if (std::none_of(text.begin(), text.end(), isUpper)) return *this;
  for (char& byte : Edit()) {
    if (isUpper(byte)) byte = static_cast<char>(ToLowerAscii(byte));
  }
  return *this;
}

int TString::NormaliseIndex(int index) const { return index < 0 ? std::max(Length() + index, 0) : index; }

size_t TString::ByteOffsetOf(int index) const { return buffer_ ? buffer_->ByteOffsetOf(index) : 0; }

const char* TString::TextFrom(int index) const { return CStr() + ByteOffsetOf(NormaliseIndex(index)); }

std::string& TString::Edit() {
  if (!buffer_ || buffer_->IsShared()) {
    TString own;
    own.buffer_ = new TStringBuffer(View());
    *this = std::move(own);
  }
  return buffer_->Edit();
}

std::ostream& operator<<(std::ostream& stream, const TString& text) { return stream << text.View(); }

}  // namespace FH50
