#pragma once

/// What the framework asks of the screen that darkens the display between scenes, "ScreenFadeWindow".
class mtIScreenFade {
 public:
  static constexpr const char* kWindowName = "ScreenFadeWindow";

  virtual ~mtIScreenFade() = default;

  virtual bool IsFading() const = 0;
  /// The screen is covered and is to stay so.
  virtual bool IsFullyDark() const = 0;
  /// Shows the saving message until the thread manager reports that job finished.
  virtual void ShowSaving(int threadId) = 0;
};

/// Null before the window manager exists and when there is no such window.
mtIScreenFade* FindScreenFade();

/// Without a screen fade nothing waits for one: the screen counts as not fading and as fully dark.
bool IsScreenFading();
bool IsScreenFullyDark();
