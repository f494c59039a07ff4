#include "application.h"

#include <exception>

#include "message_box.h"

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowException(QString::fromUtf8(e.what()));
  } catch (...) {
    ShowException(QString());  // an exception object of any other kind has no message
  }
  return false;
}
