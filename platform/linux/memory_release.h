// Giving memory back after a burst of one-off work (start-up, the dialog, the sound device),
// for the hours the clock then sits idle.
#pragma once

// Returns the heap's free pages to the system. Mapped code and fonts are left to the kernel,
// which drops clean file pages by itself when memory is short; paging them out here would
// only make the next alarm read them back in.
void ReleaseIdleMemory();
