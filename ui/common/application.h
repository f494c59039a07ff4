// The application object: an exception that escapes an event handler is shown in the
// standard error box under the application title, and the loop goes on.
#pragma once

#include <QApplication>

class TApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};
