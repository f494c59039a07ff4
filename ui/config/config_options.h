// The dialog's last page, "Options": the program's own settings beyond the classic pages.
// One row per option in a form layout; AddRow puts a new one below the others.
#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QCheckBox;
class QFormLayout;
class TF_Config;

// The start-at-login entry, as the desktop layer keeps it.
struct TAutostartPort {
  std::string File;  // shown in messages
  std::function<bool()> Exists;
  std::function<bool(std::string* error)> Write;
  std::function<bool(std::string* error)> Remove;
};

class TOptionsPage : public QWidget {
  Q_OBJECT

 public:
  explicit TOptionsPage(QWidget* parent = nullptr);

  // The login entry; until it is given the box stays disabled.
  void SetAutostart(TAutostartPort autostart);

  // A row with a caption (none for a check box, which carries its own).
  void AddRow(const QString& caption, QWidget* field);
  void AddRow(QWidget* field);
  // A row without a caption put at the given place among the rows (0: the first).
  void InsertRow(int row, QWidget* field);
  // A row whose caption is a control of its own (a check box that switches the field).
  void AddRow(QWidget* label, QWidget* field);

  QCheckBox* StartAtLogin = nullptr;
  // Shows whether the autostart entry is there.
  void RefreshStartAtLogin();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void StartAtLoginClick(bool checked);

  QFormLayout* Rows = nullptr;
  TAutostartPort Autostart;
};

// Adds the page as the dialog's last tab.
TOptionsPage* AddOptionsPage(TF_Config* dialog);
