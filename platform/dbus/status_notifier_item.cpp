#include "status_notifier_item.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QImage>
#include <QtEndian>

#include "dbus_menu.h"

namespace {

const QString kItem = QStringLiteral("org.kde.StatusNotifierItem");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

}  // namespace

// One picture of the icon: its size and ARGB32 pixels in network byte order (a(iiay)).
struct TSniPixmap {
  int Width = 0;
  int Height = 0;
  QByteArray Data;
};
using TSniPixmaps = QList<TSniPixmap>;
// The tooltip: an icon name, pictures, a title and a text ((sa(iiay)ss)).
struct TSniToolTip {
  QString IconName;
  TSniPixmaps Pixmaps;
  QString Title;
  QString Text;
};
Q_DECLARE_METATYPE(TSniPixmap)
Q_DECLARE_METATYPE(TSniPixmaps)
Q_DECLARE_METATYPE(TSniToolTip)

QDBusArgument& operator<<(QDBusArgument& argument, const TSniPixmap& pixmap) {
  argument.beginStructure();
  argument << pixmap.Width << pixmap.Height << pixmap.Data;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TSniPixmap& pixmap) {
  argument.beginStructure();
  argument >> pixmap.Width >> pixmap.Height >> pixmap.Data;
  argument.endStructure();
  return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const TSniToolTip& tip) {
  argument.beginStructure();
  argument << tip.IconName << tip.Pixmaps << tip.Title << tip.Text;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TSniToolTip& tip) {
  argument.beginStructure();
  argument >> tip.IconName >> tip.Pixmaps >> tip.Title >> tip.Text;
  argument.endStructure();
  return argument;
}

namespace {

// The sizes panels ask for; each is drawn for its own size rather than scaled by the panel.
TSniPixmaps Pixmaps(const QIcon& icon) {
  TSniPixmaps pixmaps;
  for (int side : {16, 22, 24, 32, 48, 64}) {
    const QImage image = icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) continue;
    TSniPixmap pixmap{image.width(), image.height(), {}};
    pixmap.Data.resize(static_cast<qsizetype>(image.width()) * image.height() * 4);
    auto* out = reinterpret_cast<quint32*>(pixmap.Data.data());
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) *out++ = qToBigEndian(row[x]);
    }
    pixmaps.append(pixmap);
  }
  return pixmaps;
}

}  // namespace

TStatusNotifierItem::TStatusNotifierItem(QDBusConnection bus, const QString& id,
                                         const QString& title, const QList<QAction*>& menu,
                                         QObject* parent)
    : QDBusVirtualObject(parent), Bus(std::move(bus)), Id(id), Title(title) {
  qDBusRegisterMetaType<TSniPixmap>();
  qDBusRegisterMetaType<TSniPixmaps>();
  qDBusRegisterMetaType<TSniToolTip>();
  static int items = 0;
  Service = QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                .arg(QCoreApplication::applicationPid())
                .arg(++items);
  Menu = new TDBusMenu(menu, this);
  connect(Menu, &TDBusMenu::AboutToShow, this, &TStatusNotifierItem::MenuAboutToShow);
}

TStatusNotifierItem::~TStatusNotifierItem() {
  if (!Shown) return;
  Bus.unregisterObject(kItemPath);
  Bus.unregisterObject(kMenuPath);
  Bus.unregisterService(Service);
}

bool TStatusNotifierItem::Show() {
  if (Shown) return true;
  if (!Bus.isConnected() || !Bus.registerVirtualObject(kItemPath, this) ||
      !Menu->Export(Bus, kMenuPath) || !Bus.registerService(Service))
    return false;
  Shown = true;
  // A panel that restarts has a new watcher, which knows no items yet.
  Watcher = new QDBusServiceWatcher(kWatcher, Bus, QDBusServiceWatcher::WatchForRegistration, this);
  connect(Watcher, &QDBusServiceWatcher::serviceRegistered, this, &TStatusNotifierItem::Register);
  Register();
  return true;
}

void TStatusNotifierItem::Register() {
  QDBusMessage call = QDBusMessage::createMethodCall(kWatcher, kWatcherPath, kWatcher,
                                                     QStringLiteral("RegisterStatusNotifierItem"));
  call << Service;
  Bus.asyncCall(call);
}

void TStatusNotifierItem::SetIcon(const QIcon& icon) {
  Icon = icon;
  Notify("NewIcon");
}

void TStatusNotifierItem::SetToolTip(const QString& text) {
  if (text == ToolTip) return;
  ToolTip = text;
  Notify("NewToolTip");
}

void TStatusNotifierItem::Notify(const char* signal) {
  if (!Shown) return;
  Bus.send(QDBusMessage::createSignal(kItemPath, kItem, QString::fromLatin1(signal)));
}

QVariantMap TStatusNotifierItem::Properties() const {
  return {
      {QStringLiteral("Category"), QStringLiteral("ApplicationStatus")},
      {QStringLiteral("Id"), Id},
      {QStringLiteral("Title"), Title},
      {QStringLiteral("Status"), QStringLiteral("Active")},
      {QStringLiteral("WindowId"), 0},
      {QStringLiteral("IconName"), QString()},
      {QStringLiteral("IconPixmap"), QVariant::fromValue(Pixmaps(Icon))},
      {QStringLiteral("OverlayIconName"), QString()},
      {QStringLiteral("OverlayIconPixmap"), QVariant::fromValue(TSniPixmaps())},
      {QStringLiteral("AttentionIconName"), QString()},
      {QStringLiteral("AttentionIconPixmap"), QVariant::fromValue(TSniPixmaps())},
      {QStringLiteral("AttentionMovieName"), QString()},
      {QStringLiteral("ToolTip"),
       QVariant::fromValue(TSniToolTip{QString(), {}, ToolTip, QString()})},
      {QStringLiteral("ItemIsMenu"), false},
      {QStringLiteral("Menu"), QVariant::fromValue(QDBusObjectPath(kMenuPath))},
  };
}

QString TStatusNotifierItem::introspect(const QString&) const {
  return QStringLiteral(R"xml(<interface name="org.kde.StatusNotifierItem">
  <property name="Category" type="s" access="read"/>
  <property name="Id" type="s" access="read"/>
  <property name="Title" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="WindowId" type="i" access="read"/>
  <property name="IconName" type="s" access="read"/>
  <property name="IconPixmap" type="a(iiay)" access="read"/>
  <property name="OverlayIconName" type="s" access="read"/>
  <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
  <property name="AttentionIconName" type="s" access="read"/>
  <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
  <property name="AttentionMovieName" type="s" access="read"/>
  <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
  <property name="ItemIsMenu" type="b" access="read"/>
  <property name="Menu" type="o" access="read"/>
  <method name="ContextMenu"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
  <method name="Activate"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
  <method name="SecondaryActivate"><arg type="i" direction="in"/><arg type="i" direction="in"/>
    </method>
  <method name="Scroll"><arg type="i" direction="in"/><arg type="s" direction="in"/></method>
  <signal name="NewTitle"/>
  <signal name="NewIcon"/>
  <signal name="NewAttentionIcon"/>
  <signal name="NewOverlayIcon"/>
  <signal name="NewToolTip"/>
  <signal name="NewStatus"><arg type="s"/></signal>
</interface>
)xml");
}

bool TStatusNotifierItem::handleMessage(const QDBusMessage& message,
                                        const QDBusConnection& connection) {
  const QString member = message.member();
  const QList<QVariant> args = message.arguments();
  if (message.interface() == kProperties) {
    const QVariantMap all = Properties();
    if (member == QLatin1String("GetAll")) {
      connection.send(message.createReply(QVariant(all)));
      return true;
    }
    if (member == QLatin1String("Get") && args.size() == 2 && all.contains(args[1].toString())) {
      connection.send(
          message.createReply(QVariant::fromValue(QDBusVariant(all.value(args[1].toString())))));
      return true;
    }
    return false;
  }
  if (message.interface() != kItem && !message.interface().isEmpty()) return false;
  if (message.signature() == QLatin1String("ii")) {
    const QPoint at(args[0].toInt(), args[1].toInt());
    // Answered first: what the click opens (the menu, a dialog) runs on our own loop.
    connection.send(message.createReply());
    if (member == QLatin1String("Activate"))
      QMetaObject::invokeMethod(
          this, [this, at] { emit Activated(at); }, Qt::QueuedConnection);
    else if (member == QLatin1String("ContextMenu"))
      QMetaObject::invokeMethod(
          this, [this, at] { emit ContextMenuRequested(at); }, Qt::QueuedConnection);
    else if (member == QLatin1String("SecondaryActivate"))
      QMetaObject::invokeMethod(
          this, [this, at] { emit SecondaryActivated(at); }, Qt::QueuedConnection);
    return true;
  }
  if (member == QLatin1String("Scroll")) {
    connection.send(message.createReply());
    return true;
  }
  return false;
}
