// Sound choices of the General page and their previews. All sound-card sounds share one
// channel, so a preview replaces whatever plays.
#include <QFileDialog>

#include "alert.h"
#include "clock_logic.h"
#include "previews.h"
#include "tf_config.h"

void TF_Config::PreviewLevel(QComboBox* level, QLineEdit* edit, QPushButton* folder,
                             const char* prefix) {
  const int index = ItemIndex(level);
  edit->setEnabled(index == 4);
  folder->setEnabled(edit->isEnabled());
  Parts.Previews.PlayPreview(
      LevelSoundFile(Parts.Previews.SoundDir(), prefix, index, edit->text().toStdString()), false);
}

void TF_Config::ComboBox1Click() {
  PreviewLevel(ComboBox1, Edit3, Button25, "ring_");
}
void TF_Config::ComboBox4Click() {
  PreviewLevel(ComboBox4, Edit4, Button26, "signal_");
}

void TF_Config::ChooseExternalFile(QLineEdit* edit) {
  QFileDialog dialog(this, tr("Open WAV file"), QString(), tr("WAV files (*.wav)"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setDefaultSuffix(QStringLiteral("wav"));
  dialog.setSizeGripEnabled(true);
  dialog.setObjectName(QStringLiteral("OpenDlg"));
  const QFileInfo current(edit->text());
  if (!edit->text().isEmpty()) {
    if (current.isAbsolute() && current.dir().exists()) dialog.setDirectory(current.dir());
    dialog.selectFile(current.fileName());
  }
  if (dialog.exec() != QDialog::Accepted) return;
  const QStringList files = dialog.selectedFiles();
  if (!files.isEmpty()) edit->setText(files.first());
}

void TF_Config::Button25Click() {
  ChooseExternalFile(Edit3);
}
void TF_Config::Button26Click() {
  ChooseExternalFile(Edit4);
}

void TF_Config::PlayLooped(QLineEdit* edit) {
  Parts.Previews.PlayPreview(edit->text().toStdString(), true);
}

void TF_Config::Button27Click() {
  PlayLooped(Edit3);
}
void TF_Config::Button28Click() {
  PlayLooped(Edit4);
}
void TF_Config::Button29Click() {
  Parts.Previews.StopSound();
}

void TF_Config::ComboBox2Click() {
  Parts.Alert.StopAlert();
  Parts.Previews.PreviewMelody(ItemIndex(ComboBox2));
}

void TF_Config::ComboBox3Click() {
  Parts.Previews.PreviewBeep(SignalBeepFrequency(ItemIndex(ComboBox3)));
}
