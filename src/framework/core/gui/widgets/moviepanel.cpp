#include "framework/core/gui/widgets/moviepanel.h"

#include "framework/core/gui/windowmanager.h"
#include "framework/platform/movies/movie.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/textures/texturemanager.h"

namespace {

constexpr const char* kMovieScreenName = "MoviePanel";

}  // namespace

mtCMoviePanel::~mtCMoviePanel() {
  if (movie_ && !movie_->IsFinished()) movie_->Stop();
}

void mtCMoviePanel::ReadAttributes(const KeyValueTable& attributes) {
  mtCWindow::ReadAttributes(attributes);
  movie_ = CreateMovie();
  movieSprite_ = CreateSprite(gTextureManager->CreateTexture(GetWidth(), GetHeight(), false));
  mtStereoPlacement::Read(attributes).ApplyTo(*movieSprite_);
  GetSprite()->AddSpriteChild(movieSprite_);
  if (const TString fileName = GetTableString(attributes, "movie"); fileName.HasText()) Play(fileName);
}

void mtCMoviePanel::Play(const TString& fileName, bool exclusive) {
  movie_->Open(fileName, exclusive);
  movieSprite_->SetMovie(movie_);
}

bool mtCMoviePanel::IsPlaying() const { return movie_ && !movie_->IsFinished(); }

void mtCMoviePanel::Update(int /*elapsedMs*/) {
  if (movie_ && movie_->IsFinished()) CloseWindowNamed(kMovieScreenName);
}
