#include "framework/platform/movies/movieqm.h"

#include <utility>

#include "engine/core/windows/windowmanager.h"
#include "framework/platform/audio/audiomanager.h"
#include "framework/platform/files/file.h"
#include "framework/platform/movies/movielist.h"

mtCMovieQM::~mtCMovieQM() { Close(); }

void mtCMovieQM::Open(const TString& fileName, bool exclusive) {
  if (!FileExists(fileName)) {
    LogFormat("ERROR: Cannot play the movie %s: there is no such file", fileName);
    return;
  }

  Close();
  finished_ = false;
  window_ = std::make_unique<TTheoraMovieWindow>(*this);
  window_->OpenMovie(fileName);
  if (window_->IsFinished()) {
    Stop();
  } else {
    window_->Advance(0);  // The first picture is due at once, which may also be the end.
  }

  gAudioManager->PlaySound(GetSoundtrackName(fileName), false, true, SoundGroup::kMusic);
  if (exclusive) {
    gMovieList->SetExclusiveMovie(this);
  } else {
    gMovieList->Register(this);
  }
}

void mtCMovieQM::Update(int elapsedMs) {
  if (window_) window_->Advance(elapsedMs);
}

void mtCMovieQM::Stop() {
  if (!window_) return;
  finished_ = true;

  // The window may be the caller, so the engine destroys it later.
  FH50::TWindowManager* windows = FH50::TWindowManager::Instance();
  windows->DoPopModal(window_->GetIdText());
  windows->SafeDestroyWindow(std::move(window_));
}

void mtCMovieQM::Close() {
  mtCMovieQM::Stop();
  if (gMovieList) gMovieList->Unregister(this);
}

std::shared_ptr<mtIMovie> CreateMovie() { return std::make_shared<mtCMovieQM>(); }

TString GetSoundtrackName(const TString& movieName) { return CutFileNameAtFirstDot(movieName) + "Audio.ogg"; }
