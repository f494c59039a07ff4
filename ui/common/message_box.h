// Message boxes with the Windows flags the program's texts come with.
#pragma once

#include <string>

class QString;
class QWidget;

constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// A modal box; returns IDOK, IDYES or IDNO.
int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned type);
// The application's standard error box: the message under the application title.
void ShowException(const QString& message);
// The error of a refused settings write: "Unable to write to <path>", and the reason below
// it when there is one.
void ShowUnableToWrite(const std::string& path, const std::string& reason = {});
// The same box shown without waiting for it and without blocking any window (no nested loop:
// whoever calls goes on at once), for a write refused on the clock's own path; while one is
// open, another is not stacked on it.
void ShowUnableToWriteLater(const std::string& path, const std::string& reason = {});
