// The process signals a desktop program meets: a session that ends (SIGHUP), a kill or a
// service manager (SIGTERM), Ctrl+C (SIGINT), and a file-size limit (SIGXFSZ).
#pragma once

#include <functional>

class QObject;

// SIGTERM, SIGINT and SIGHUP run onEnd on the GUI thread, through a self-pipe, instead of
// killing the process; SIGXFSZ is ignored, so a write beyond the limit fails like a full
// disk. Call once, after the application object exists; parent owns the watcher.
void HandleProcessSignals(QObject* parent, std::function<void()> onEnd);
