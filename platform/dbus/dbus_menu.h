// A menu exported over com.canonical.dbusmenu, so that a panel shows it as one of its own
// (and a keyboard reaches it there): each action an item with its label, enabled state, check
// and picture, separators as separators. A click in the panel triggers the action on the
// program's own event loop, after the call has been answered.
#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QList>
#include <QPointer>

class QAction;

class TDBusMenu : public QDBusVirtualObject {
  Q_OBJECT

 public:
  // actions: the menu's items, in order; they must outlive the menu's export.
  TDBusMenu(const QList<QAction*>& actions, QObject* parent = nullptr);

  // Exports the menu at path; false when the bus refused.
  bool Export(QDBusConnection bus, const QString& path);

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 signals:
  // The panel is about to show the menu (AboutToShow or the "opened" event of the root).
  void AboutToShow();

 private:
  QVariantMap Properties(int id) const;
  void Changed(int id);

  QList<QPointer<QAction>> Actions;
  QDBusConnection Bus{QString()};
  QString Path;
  uint Revision = 1;
};
