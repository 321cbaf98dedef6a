#include "framework/platform/movies/videowindowqm.h"

#include <utility>

#include "engine/core/textures/texture.h"
#include "engine/core/windows/windowstyle.h"
#include "framework/platform/movies/theoradecoder.h"

TVideoWindowQM::TVideoWindowQM() = default;

TVideoWindowQM::~TVideoWindowQM() = default;

void TVideoWindowQM::Init(const FH50::TWindowStyle& style) {
  TWindow::Init(style);
  const TString name = style.GetString("moviename");
  if (name.HasText()) OpenMovie(name);
}

void TVideoWindowQM::OpenMovie(const TString& name) {
  if (frameTexture_) return;
  auto decoder = std::make_unique<TheoraDecoder>();
  if (!decoder->OpenStream(name)) return;

  frameTexture_ =
      FH50::TTexture::CreateTexture(decoder->GetWidth(), decoder->GetHeight(), false, FH50::TextureKind::kDynamic);
  if (!frameTexture_) {
    LogFormat("ERROR: Cannot play the movie %s: there is no texture for its picture", name);
    return;
  }
  elapsedMs_ = 0;
  decoder_ = std::move(decoder);
}

void TVideoWindowQM::Advance(int elapsedMs) {
  elapsedMs_ += elapsedMs;
  if (frameTexture_ && elapsedMs_ >= decoder_->GetNextPictureMs()) NextFrame();
}

bool TVideoWindowQM::NextFrame() {
  if (!frameTexture_) return false;

  const TheoraDecoder::Result result = decoder_->DecodeFrame();
  if (result == TheoraDecoder::Result::kEndOfFile) {
    frameTexture_.reset();
    OnMovieEnd();
    return false;
  }
  if (result == TheoraDecoder::Result::kNewPicture) {
    if (const FH50::TextureLock lock{*frameTexture_, FH50::LockMode::kWriteOnly}) decoder_->ConvertPicture(lock);
  }
  return true;
}
