#include "framework/core/gui/widgets/revealingtextbox.h"

#include "framework/platform/text/texttoken.h"

namespace {

constexpr int kDefaultMsPerChar = 1000;

}  // namespace

void mtCRevealingTextBox::ReadAttributes(const KeyValueTable& attributes) {
  delayedStart_ = GetTableString(attributes, "delayedStart") == "true";
  msPerChar_ = GetTableInt(attributes, "msPerChar", kDefaultMsPerChar);
  mtCTextBox::ReadAttributes(attributes);
  SetText(mtCTextBox::GetText());
}

void mtCRevealingTextBox::SetText(const TString& text) {
  fullText_ = text;
  Start();
  started_ = !delayedStart_;
  mtCTextBox::SetText({});
}

void mtCRevealingTextBox::Start() {
  started_ = true;
  finished_ = false;
  nextByte_ = 0;
  elapsedMs_ = 0;
  revealedText_ = {};
}

void mtCRevealingTextBox::Update(int elapsedMs) {
  if (!started_ || finished_) return;
  elapsedMs_ += elapsedMs;
  if (elapsedMs_ <= msPerChar_) return;
  while (!finished_ && elapsedMs_ > msPerChar_) {
    elapsedMs_ -= msPerChar_;
    RevealNext();
  }
  mtCTextBox::SetText(revealedText_);
}

void mtCRevealingTextBox::RevealNext() {
  const int from = nextByte_;
  NextTextToken(fullText_, revealedText_, nextByte_);
  finished_ = nextByte_ == from;
}
