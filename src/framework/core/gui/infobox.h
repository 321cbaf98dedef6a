#pragma once

#include <vector>

#include "framework/platform/types.h"

class mtCWindow;
class mtCTextBox;

inline constexpr const char* kInfoBoxWindowName = "InfoBoxWindow";

/// Opens the modal message box with the two texts, under the root window unless a parent is given. Null when its
/// layout cannot be loaded. A message longer than the box is shown a page at a time (see SplitIntoPages), and the
/// box's button turns the pages until the last, where it does what the box's screen bound it to.
mtCWindow* ShowInfoBox(const TString& title, const TString& message, mtCWindow* parent = nullptr);

/// A player's name as a message names it, escaped and marked, so that the box that shows the message shortens it
/// where it would take more than a line there, by the rule that shortens it on every screen (ShowWithName).
TString NameInNotice(const TString& name);

/// Splits a marked-up message into pages that each fit the text box, where every page but the last ends with the
/// string table's "pageOf" line. Where a word is wider than the box, the pages are in the largest smaller text in
/// which every word fits a line; a word that fits in none of those is set alone in the largest of a few smaller sizes
/// still where it fits, and only a word too wide for all of them is broken across lines. A page ends between paragraphs
/// ("<br>"), or, in a paragraph that is taller than the box alone, between sentences, and in a sentence that is taller
/// still, between words or after a path's separator, where the text box itself may break a line. A word that does not
/// fit even alone has a page of its own. Leaves the box showing the first page.
std::vector<TString> SplitIntoPages(mtCTextBox& box, const TString& message);
