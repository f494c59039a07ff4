// The plans on the Alarms page: an alarm's next occurrence skipped from the list's context
// menu and undone there, the skip shown in its row, the next ring in the row's tooltip and
// said after Apply and ADD.
#include <QDateTime>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

#include <utility>

#include "alarm_engine.h"
#include "alarm_plan.h"
#include "engine_words.h"
#include "shown_texts.h"
#include "tf_config.h"

namespace {

// "Mon 07:30" and "in 9 h 12 min" in the language shown.
QString WhenShown(int64_t wall) {
  return QString::fromStdString(WhenText(wall, ShownWords()));
}

QString InShown(int64_t secondsLeft) {
  return QString::fromStdString(InText(secondsLeft, ShownWords()));
}

// The wall second of a local minute (LocalMinuteOf's count).
int64_t WallOfMinute(int64_t minute) {
  const QDateTime local(QDate(1970, 1, 1).addDays(minute / 1440),
                        QTime(static_cast<int>(minute % 1440 / 60), static_cast<int>(minute % 60)));
  return local.toSecsSinceEpoch();
}

}  // namespace

void TF_Config::SetupPlans() {
  ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ListView1, &QWidget::customContextMenuRequested, this, &TF_Config::AlarmsContextMenu);
  // A skip taken or come, from here or elsewhere: the rows say it.
  connect(&Parts.Engine, &TAlarmEngine::PlanChanged, this, &TF_Config::ShowPlanNotes);
}

void TF_Config::ShowPlanNotes() {
  const bool syncing = std::exchange(Syncing, true);
  for (int row = 0; row < ListView1->topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = ListView1->topLevelItem(row);
    const QString days = ShownDaysText(item->data(2, kStoredDaysRole).toString().toStdString());
    const QString note = PlanNote(row);
    const QString shown = note.isEmpty() ? days : days + QLatin1Char(' ') + note;
    if (item->text(2) != shown) item->setText(2, shown);
  }
  Syncing = syncing;
}

QString TF_Config::PlanNote(int row) const {
  const std::optional<int64_t> minute = Parts.Engine.SkippedMinute(static_cast<size_t>(row));
  if (!minute) return {};
  return tr("(skips %1)").arg(WhenShown(WallOfMinute(*minute)));
}

QString TF_Config::AlarmToolTip(int row) const {
  QStringList lines;
  const std::optional<int64_t> next = Parts.Engine.NextRingOf(static_cast<size_t>(row));
  if (next)
    lines << tr("Rings next %1, %2").arg(WhenShown(*next), InShown(*next - Parts.Engine.WallNow()));
  else
    lines << tr("Does not ring");
  if (const std::optional<int64_t> minute = Parts.Engine.SkippedMinute(static_cast<size_t>(row)))
    lines << tr("Skips %1").arg(WhenShown(WallOfMinute(*minute)));
  return lines.join(QLatin1Char('\n'));
}

void TF_Config::SayNextRing(int row, QWidget* near) {
  if (row < 0 || row >= ListView1->topLevelItemCount()) return;
  const QString text = AlarmToolTip(row);
  // Said beside the button and to a screen reader; nothing waits on it.
  near->setAccessibleDescription(text);
  QToolTip::showText(near->mapToGlobal(QPoint(0, near->height())), text, near);
}

void TF_Config::AlarmsContextMenu(const QPoint& at) {
  QTreeWidgetItem* item = ListView1->itemAt(at);
  if (!item) item = SelectedAlarm();
  if (!item || Button3->text() != QCoreApplication::translate("TF_ConfigLayout", "ADD")) return;
  const int row = ListView1->indexOfTopLevelItem(item);
  const auto index = static_cast<size_t>(row);
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("AlarmMenu"));
  if (const std::optional<int64_t> minute = Parts.Engine.SkippedMinute(index)) {
    QAction* undo =
        menu.addAction(tr("&Undo the skip of %1").arg(WhenShown(WallOfMinute(*minute))));
    connect(undo, &QAction::triggered, this, [this, index] { Parts.Engine.UndoSkip(index); });
  } else {
    const std::optional<int64_t> next = Parts.Engine.NextRingOf(index);
    const bool once = item->text(3) == QStringLiteral("0000000");
    QAction* skip = menu.addAction(next && !once ? tr("&Skip %1").arg(WhenShown(*next))
                                                 : tr("&Skip the next time"));
    skip->setEnabled(next && !once && item->checkState(0) == Qt::Checked);
    connect(skip, &QAction::triggered, this, [this, index] { Parts.Engine.SkipNext(index); });
  }
  menu.exec(ListView1->viewport()->mapToGlobal(at));
}
