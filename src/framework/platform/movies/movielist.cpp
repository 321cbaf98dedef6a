#include "framework/platform/movies/movielist.h"

#include <algorithm>

#include "framework/platform/movies/movie.h"

void mtCMovieList::Register(mtIMovie* movie) { movies_.push_back(movie); }

void mtCMovieList::Unregister(mtIMovie* movie) {
  if (movie == exclusiveMovie_) exclusiveMovie_ = nullptr;
  std::erase(movies_, movie);
}

void mtCMovieList::Update(int elapsedMs) {
  if (exclusiveMovie_) {
    exclusiveMovie_->Update(elapsedMs);
    return;
  }
  for (mtIMovie* movie : movies_) movie->Update(elapsedMs);
}
