#pragma once

namespace host {

/// Readies the heap for pictures, which come and go by the megabyte: having fresh pages mapped for them, one small page
/// at a time, costs more than decoding them. Call it before any thread is started.
void TuneHeap();

}  // namespace host
