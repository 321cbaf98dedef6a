#pragma once

#include <vector>

#include "framework/platform/service.h"

class mtIMovie;

/// Advances the open movies, which enter and leave the list by themselves.
class mtCMovieList {
 public:
  void Register(mtIMovie* movie);
  void Unregister(mtIMovie* movie);
  /// While there is an exclusive movie, only it advances.
  void SetExclusiveMovie(mtIMovie* movie) { exclusiveMovie_ = movie; }
  mtIMovie* GetExclusiveMovie() const { return exclusiveMovie_; }

  void Update(int elapsedMs);

 private:
  std::vector<mtIMovie*> movies_;
  mtIMovie* exclusiveMovie_ = nullptr;
};

inline Service<mtCMovieList> gMovieList;

inline void CreateMovieList() { gMovieList.Create(); }
