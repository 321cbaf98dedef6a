#include "screen.h"

#include <epoxy/gl.h>

#include "host/window/sdlvideo.h"
#include "measure.h"
#include "support/enginefixture.h"
#include "support/fakewindowsystem.h"

namespace bench {
namespace {

host::Surface* engineSurface = nullptr;

class FinishingSurface final : public host::Surface {
 public:
  explicit FinishingSurface(Pace pace) : pace_(pace) {
    const std::shared_ptr<SDL_Window> window = host::CreateSdlWindow("", {kScreenWidth, kScreenHeight});
    real_ = host::CreateSdlSurface(window);
    Require(real_ != nullptr, "open a window");
    SDL_ShowWindow(window.get());
    engineSurface = this;
  }

  void MakeCurrent() override { real_->MakeCurrent(); }
  host::Size DrawableSize() const override { return real_->DrawableSize(); }
  bool IsSeen() const override { return real_->IsSeen(); }

  void Swap(bool synchronised) override {
    glFinish();
    real_->Swap(synchronised && pace_ == Pace::kDisplay);
  }
  bool Keep(bool synchronised) override { return real_->Keep(synchronised && pace_ == Pace::kDisplay); }

 private:
  Pace pace_;
  std::unique_ptr<host::Surface> real_;
};

}  // namespace

void ShowOnScreen(support::EngineFixture& engine, Pace pace) {
  engine.Desktop().createSurface = [pace] { return std::make_unique<FinishingSurface>(pace); };
}

double TimeEngine(const std::function<void()>& work) {
  engineSurface->MakeCurrent();
  return Time(work);
}

double TimeFloor(BareLoop& floor, const std::function<void()>& work) {
  floor.MakeCurrent();
  return Time(work);
}

}  // namespace bench
