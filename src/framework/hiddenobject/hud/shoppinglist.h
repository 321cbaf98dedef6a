#pragma once

#include <vector>

#include "framework/core/gui/windowref.h"
#include "framework/platform/types.h"

class mtCHOGEntity;
class mtCTextBox;

/// A list of things to find. Entities with the same display name share an entry, which shows how many are left.
class mtCShoppingList {
 public:
  /// Lays the entries out over the panel, in as few columns as its height allows.
  void ShowIn(mtCWindow* panel);
  /// Shows nothing; every entry lies at that window.
  void AnchorAt(mtCWindow* window);

  void Clear();
  /// Answers whether that made a new entry. An entity that is already collected counts as struck.
  bool Add(const mtCHOGEntity& entity);
  bool Contains(const mtCHOGEntity& entity) const;
  bool IsEmpty() const { return entries_.empty(); }

  /// Where the entry is on the screen; the list's own place for an unknown one.
  mtPoint GetEntryPosition(const TString& displayName) const;
  /// One of the entry's objects has arrived.
  void Strike(const TString& displayName);

  /// Brings the panel up to date, and lets finished entries fade to grey.
  void Update(int elapsedMs);

 private:
  struct Entry {
    TString label;
    TString text;
    int left = 0;
    float fade = 0.0f;  ///< From 0 in full ink to 1 in grey.
    mtCWindowRef<mtCTextBox> box;
  };

  size_t IndexOf(const TString& displayName) const;
  mtPoint GetGridSize() const;
  mtPoint GetCellSize() const;
  mtPoint GetCellCentre(size_t index) const;
  void CreateBoxes();
  static void ShowEntry(const Entry& entry);
  static void CheckEntry(const Entry& entry);

  mtCWindowRef<> window_;
  bool drawn_ = false;
  bool layoutStale_ = false;
  std::vector<Entry> entries_;
  std::vector<const mtCHOGEntity*> entities_;
};
