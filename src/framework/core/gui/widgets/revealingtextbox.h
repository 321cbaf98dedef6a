#pragma once

#include "framework/core/gui/widgets/textbox.h"

/// A text box that types its text out, one character or markup tag at a time.
class mtCRevealingTextBox : public mtCTextBox {
 public:
  static constexpr const char* kTypeName = "RevealingTextBox";

  mtTypeId GetElementTypeId() const override { return TypeIdOf<mtCRevealingTextBox>(); }
  void ReadAttributes(const KeyValueTable& attributes) override;
  void Update(int elapsedMs) override;

  /// The whole text, however much of it shows.
  TString GetText() const override { return fullText_; }
  /// Empties the box and begins to reveal the text; with "delayedStart", not before Start.
  void SetText(const TString& text) override;

  /// Reveals from the beginning.
  void Start();
  bool IsStarted() const { return started_; }
  /// True one step after the last character appeared.
  bool IsFinished() const { return finished_; }

 private:
  void RevealNext();

  int msPerChar_ = 250;
  bool delayedStart_ = false;
  bool started_ = true;
  bool finished_ = false;
  TString fullText_;
  TString revealedText_;
  int nextByte_ = 0;
  int64_t elapsedMs_ = 0;
};
