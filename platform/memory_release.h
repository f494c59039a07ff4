// Giving memory back after a burst of one-off work (start-up, the dialog, the sound device),
// for the hours the clock then sits idle.
#pragma once

// Returns the heap's free pages and asks the kernel to reclaim the clean pages of mapped
// files (program and library code, fonts) that only this process holds. Pages still in use
// are read back in when next touched; written pages are never dropped.
void ReleaseIdleMemory();
