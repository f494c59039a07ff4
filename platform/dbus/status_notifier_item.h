// The tray icon as a StatusNotifierItem of our own (org.kde.StatusNotifierItem), for panels
// that host such items (Plasma, and others through a StatusNotifierWatcher): unlike Qt's own
// item it hands on where the panel was clicked (Activate and ContextMenu carry the point, which
// under XWayland the X pointer does not know) and exports the menu over com.canonical.dbusmenu.
#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QString>

class QAction;
class QDBusServiceWatcher;
class TDBusMenu;

class TStatusNotifierItem : public QDBusVirtualObject {
  Q_OBJECT

 public:
  // menu: the actions the panel shows as the item's menu. id: the item's Id property.
  TStatusNotifierItem(QDBusConnection bus, const QString& id, const QString& title,
                      const QList<QAction*>& menu, QObject* parent = nullptr);
  ~TStatusNotifierItem() override;

  // Registers the item with the watcher (again whenever the watcher changes hands); false when
  // the bus refused the item's name or objects.
  bool Show();

  void SetIcon(const QIcon& icon);
  void SetToolTip(const QString& text);
  QString ServiceName() const { return Service; }

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 signals:
  // A click in the panel, at the screen point it gives (x, y of Activate, ContextMenu,
  // SecondaryActivate).
  void Activated(QPoint at);
  void ContextMenuRequested(QPoint at);
  void SecondaryActivated(QPoint at);
  // The panel is about to show the exported menu.
  void MenuAboutToShow();

 private:
  void Register();
  QVariantMap Properties() const;
  void Notify(const char* signal);

  QDBusConnection Bus;
  QString Id;
  QString Title;
  QString Service;
  QIcon Icon;
  QString ToolTip;
  TDBusMenu* Menu = nullptr;
  QDBusServiceWatcher* Watcher = nullptr;
  bool Shown = false;
};
