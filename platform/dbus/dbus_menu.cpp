#include "dbus_menu.h"

#include <QAction>
#include <QBuffer>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QIcon>
#include <QMetaObject>
#include <QPixmap>

namespace {

const QString kInterface = QStringLiteral("com.canonical.dbusmenu");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kIntrospectable = QStringLiteral("org.freedesktop.DBus.Introspectable");

}  // namespace

// One item with its properties and its children (a(ia{sv}av) nests them in variants).
struct TMenuLayout {
  int Id = 0;
  QVariantMap Properties;
  QList<TMenuLayout> Children;
};
// An item's properties, for GetGroupProperties and ItemsPropertiesUpdated.
struct TMenuProperties {
  int Id = 0;
  QVariantMap Properties;
};
// The properties an item no longer has (ItemsPropertiesUpdated).
struct TMenuRemoved {
  int Id = 0;
  QStringList Names;
};
Q_DECLARE_METATYPE(TMenuLayout)
Q_DECLARE_METATYPE(TMenuProperties)
Q_DECLARE_METATYPE(QList<TMenuProperties>)
Q_DECLARE_METATYPE(TMenuRemoved)
Q_DECLARE_METATYPE(QList<TMenuRemoved>)

QDBusArgument& operator<<(QDBusArgument& argument, const TMenuLayout& item) {
  argument.beginStructure();
  argument << item.Id << item.Properties;
  argument.beginArray(qMetaTypeId<QDBusVariant>());
  for (const TMenuLayout& child : item.Children)
    argument << QDBusVariant(QVariant::fromValue(child));
  argument.endArray();
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TMenuLayout& item) {
  // Only sent, never read; a reader is what the type system asks for.
  argument.beginStructure();
  argument >> item.Id >> item.Properties;
  argument.beginArray();
  while (!argument.atEnd()) {
    QDBusVariant child;
    argument >> child;
  }
  argument.endArray();
  argument.endStructure();
  return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const TMenuProperties& item) {
  argument.beginStructure();
  argument << item.Id << item.Properties;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TMenuProperties& item) {
  argument.beginStructure();
  argument >> item.Id >> item.Properties;
  argument.endStructure();
  return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const TMenuRemoved& item) {
  argument.beginStructure();
  argument << item.Id << item.Names;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TMenuRemoved& item) {
  argument.beginStructure();
  argument >> item.Id >> item.Names;
  argument.endStructure();
  return argument;
}

TDBusMenu::TDBusMenu(const QList<QAction*>& actions, QObject* parent) : QDBusVirtualObject(parent) {
  qDBusRegisterMetaType<TMenuLayout>();
  qDBusRegisterMetaType<TMenuProperties>();
  qDBusRegisterMetaType<QList<TMenuProperties>>();
  qDBusRegisterMetaType<TMenuRemoved>();
  qDBusRegisterMetaType<QList<TMenuRemoved>>();
  // Item ids: 0 is the root, the actions follow from 1 in their order.
  for (int k = 0; k < actions.size(); ++k) {
    Actions.append(actions[k]);
    connect(actions[k], &QAction::changed, this, [this, k] { Changed(k + 1); });
  }
}

bool TDBusMenu::Export(QDBusConnection bus, const QString& path) {
  Bus = bus;
  Path = path;
  return Bus.registerVirtualObject(path, this);
}

QVariantMap TDBusMenu::Properties(int id) const {
  QVariantMap properties;
  if (id == 0) {
    properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    return properties;
  }
  const QAction* action = Actions.value(id - 1);
  if (!action) return properties;
  if (action->isSeparator()) {
    properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
  } else {
    properties.insert(QStringLiteral("label"), action->text());
    if (action->isCheckable()) {
      properties.insert(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
      properties.insert(QStringLiteral("toggle-state"), action->isChecked() ? 1 : 0);
    }
    if (!action->icon().isNull()) {
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      action->icon().pixmap(16, 16).save(&buffer, "PNG");
      properties.insert(QStringLiteral("icon-data"), png);
    }
  }
  properties.insert(QStringLiteral("enabled"), action->isEnabled());
  properties.insert(QStringLiteral("visible"), action->isVisible());
  return properties;
}

void TDBusMenu::Changed(int id) {
  if (Path.isEmpty()) return;
  QDBusMessage signal =
      QDBusMessage::createSignal(Path, kInterface, QStringLiteral("ItemsPropertiesUpdated"));
  signal << QVariant::fromValue(QList<TMenuProperties>{{id, Properties(id)}})
         << QVariant::fromValue(QList<TMenuRemoved>{});
  Bus.send(signal);
}

QString TDBusMenu::introspect(const QString&) const {
  return QStringLiteral(R"xml(<interface name="com.canonical.dbusmenu">
  <property name="Version" type="u" access="read"/>
  <property name="TextDirection" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="IconThemePath" type="as" access="read"/>
  <method name="GetLayout"><arg type="i" direction="in"/><arg type="i" direction="in"/>
    <arg type="as" direction="in"/><arg type="u" direction="out"/>
    <arg type="(ia{sv}av)" direction="out"/></method>
  <method name="GetGroupProperties"><arg type="ai" direction="in"/><arg type="as" direction="in"/>
    <arg type="a(ia{sv})" direction="out"/></method>
  <method name="GetProperty"><arg type="i" direction="in"/><arg type="s" direction="in"/>
    <arg type="v" direction="out"/></method>
  <method name="Event"><arg type="i" direction="in"/><arg type="s" direction="in"/>
    <arg type="v" direction="in"/><arg type="u" direction="in"/></method>
  <method name="EventGroup"><arg type="a(isvu)" direction="in"/><arg type="ai" direction="out"/>
    </method>
  <method name="AboutToShow"><arg type="i" direction="in"/><arg type="b" direction="out"/></method>
  <method name="AboutToShowGroup"><arg type="ai" direction="in"/><arg type="ai" direction="out"/>
    <arg type="ai" direction="out"/></method>
  <signal name="ItemsPropertiesUpdated"><arg type="a(ia{sv})"/><arg type="a(ias)"/></signal>
  <signal name="LayoutUpdated"><arg type="u"/><arg type="i"/></signal>
  <signal name="ItemActivationRequested"><arg type="i"/><arg type="u"/></signal>
</interface>
)xml");
}

bool TDBusMenu::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  const QString member = message.member();
  const QList<QVariant> args = message.arguments();
  const auto reply = [&](const QList<QVariant>& values) {
    connection.send(message.createReply(values));
    return true;
  };
  const auto known = [this](int id) { return id == 0 || (id >= 1 && id <= Actions.size()); };
  if (message.interface() == kProperties) {
    QVariantMap all{{QStringLiteral("Version"), uint{3}},
                    {QStringLiteral("TextDirection"), QStringLiteral("ltr")},
                    {QStringLiteral("Status"), QStringLiteral("normal")},
                    {QStringLiteral("IconThemePath"), QStringList()}};
    if (member == QLatin1String("GetAll")) return reply({all});
    if (member == QLatin1String("Get") && args.size() == 2 && all.contains(args[1].toString()))
      return reply({QVariant::fromValue(QDBusVariant(all.value(args[1].toString())))});
    return false;
  }
  if (message.interface() != kInterface && !message.interface().isEmpty()) return false;
  if (member == QLatin1String("GetLayout") && message.signature() == QLatin1String("iias")) {
    const int parent = args[0].toInt();
    if (!known(parent)) return false;
    TMenuLayout layout{parent, Properties(parent), {}};
    if (parent == 0 && args[1].toInt() != 0) {
      for (int id = 1; id <= Actions.size(); ++id) layout.Children.append({id, Properties(id), {}});
    }
    return reply({Revision, QVariant::fromValue(layout)});
  }
  if (member == QLatin1String("GetGroupProperties") &&
      message.signature() == QLatin1String("aias")) {
    QList<TMenuProperties> items;
    for (int id : qdbus_cast<QList<int>>(args[0]))
      if (known(id)) items.append({id, Properties(id)});
    return reply({QVariant::fromValue(items)});
  }
  if (member == QLatin1String("GetProperty") && message.signature() == QLatin1String("is")) {
    const QVariantMap properties = Properties(args[0].toInt());
    return reply({QVariant::fromValue(QDBusVariant(properties.value(args[1].toString())))});
  }
  if (member == QLatin1String("Event") && message.signature() == QLatin1String("isvu")) {
    const int id = args[0].toInt();
    const QString event = args[1].toString();
    reply({});
    if (id == 0 && event == QLatin1String("opened")) emit AboutToShow();
    QAction* action = id >= 1 ? Actions.value(id - 1).data() : nullptr;
    if (action && event == QLatin1String("clicked") && action->isEnabled())
      QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    return true;
  }
  if (member == QLatin1String("EventGroup")) {
    // The few hosts that send it get no action from it, but an answer.
    return reply({QVariant::fromValue(QList<int>())});
  }
  if (member == QLatin1String("AboutToShow") && message.signature() == QLatin1String("i")) {
    if (args[0].toInt() == 0) emit AboutToShow();
    return reply({false});
  }
  if (member == QLatin1String("AboutToShowGroup")) {
    const QList<int> ids = qdbus_cast<QList<int>>(args.value(0));
    if (ids.contains(0)) emit AboutToShow();
    return reply({QVariant::fromValue(QList<int>()), QVariant::fromValue(QList<int>())});
  }
  return false;
}
