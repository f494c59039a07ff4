// The dialog's last page, "Options": the program's own settings beyond the classic pages.
// One row per option in a form layout; AddRow puts a new one below the others.
#pragma once

#include <QWidget>

#include <string>

class QCheckBox;
class QFormLayout;
class TF_Config;

class TOptionsPage : public QWidget {
  Q_OBJECT

 public:
  explicit TOptionsPage(QWidget* parent = nullptr);

  // Where the login entry goes and what it starts; until then the box stays disabled.
  void SetAutostart(std::string autostartFile, std::string autostartExec);

  // A row with a caption (none for a check box, which carries its own).
  void AddRow(const QString& caption, QWidget* field);
  void AddRow(QWidget* field);

  QCheckBox* StartAtLogin = nullptr;
  // Shows whether the autostart entry is there.
  void RefreshStartAtLogin();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void StartAtLoginClick(bool checked);

  QFormLayout* Rows = nullptr;
  std::string AutostartFile;
  std::string AutostartExec;
};

// Adds the page as the dialog's last tab.
TOptionsPage* AddOptionsPage(TF_Config* dialog);
