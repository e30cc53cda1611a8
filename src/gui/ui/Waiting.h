#pragma once

namespace kw::gui {

// Handles the events already waiting for the calling thread and returns as soon as there are
// none. A thread without an event loop of its own (a worker) has nothing to handle: the call
// returns at once.
void ProcessPendingMessages();

// Returns after `milliseconds` (0 means 10; a negative time has passed already) have passed; the
// calling thread's events are handled meanwhile, so a window keeps answering. On a worker it
// handles only that worker's own events.
void WaitWithMessages(int milliseconds);

} // namespace kw::gui
