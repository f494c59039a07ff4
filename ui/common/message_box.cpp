#include "message_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned type) {
  QMessageBox box(owner);
  box.setWindowTitle(caption);
  box.setText(text);
  switch (type & 0xF0) {
    case MB_ICONERROR:
      box.setIcon(QMessageBox::Critical);
      break;
    case MB_ICONQUESTION:
      box.setIcon(QMessageBox::Question);
      break;
    case MB_ICONWARNING:
      box.setIcon(QMessageBox::Warning);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  if ((type & 0x0F) == MB_YESNO) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box without an answer counts as No, as the title-bar close does not
    // exist on a Yes/No box.
    box.setEscapeButton(QMessageBox::No);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  const int answer = box.exec();
  if (answer == QMessageBox::Yes) return IDYES;
  if (answer == QMessageBox::No) return IDNO;
  return IDOK;
}

void ShowException(const QString& message) {
  // The application title; not the display name, which Qt would append to every window
  // title.
  MessageBox(nullptr, message, QApplication::applicationName(), MB_OK | MB_ICONERROR);
}

namespace {

QString UnableToWriteText(const std::string& path, const std::string& reason) {
  QString text = QCoreApplication::translate("MessageBox", "Unable to write to %1")
                     .arg(QString::fromStdString(path));
  if (!reason.empty()) text += QStringLiteral("\n\n") + QString::fromStdString(reason);
  return text;
}

}  // namespace

void ShowUnableToWrite(const std::string& path, const std::string& reason) {
  ShowException(UnableToWriteText(path, reason));
}

void ShowUnableToWriteLater(const std::string& path, const std::string& reason) {
  static QPointer<QMessageBox> shown;
  if (shown) return;
  auto* box = new QMessageBox(QMessageBox::Critical, QApplication::applicationName(),
                              UnableToWriteText(path, reason), QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Not modal either: a click on the ringing clock still silences it.
  box->setModal(false);
  shown = box;
  box->show();
}
