// The tray item of our own as a panel meets it on a private bus: the StatusNotifierItem's
// properties, the point of a click handed on, and the menu exported over com.canonical.dbusmenu
// (its items, checks and enabled states, a click choosing an action, a change announced).
#include <gtest/gtest.h>

#include <QAction>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QSignalSpy>

#include "../support/private_bus.h"
#include "status_notifier_item.h"

namespace {

// The panel's side: what it reads of a dbusmenu layout, (ia{sv}av).
struct TLayoutItem {
  int Id = -1;
  QVariantMap Properties;
  std::vector<TLayoutItem> Children;
};

TLayoutItem ReadLayout(const QDBusArgument& argument) {
  TLayoutItem item;
  argument.beginStructure();
  argument >> item.Id >> item.Properties;
  argument.beginArray();
  while (!argument.atEnd()) {
    QDBusVariant child;
    argument >> child;
    item.Children.push_back(ReadLayout(child.variant().value<QDBusArgument>()));
  }
  argument.endArray();
  argument.endStructure();
  return item;
}

// Records the signals the item sends.
class TSignalLog : public QObject {
  Q_OBJECT

 public:
  QList<QDBusMessage> Seen;

 public slots:
  void Take(const QDBusMessage& message) { Seen.append(message); }
};

class TrayItem : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Bus.Up()) << "no dbus-daemon";
    Program = std::make_unique<QDBusConnection>(Bus.Connect());
    Panel = std::make_unique<QDBusConnection>(Bus.Connect());
    Configure.setText(QStringLiteral("Configure"));
    EnableOsd.setText(QStringLiteral("Enable OSD"));
    EnableOsd.setCheckable(true);
    EnableOsd.setChecked(true);
    Separator.setSeparator(true);
    Exit.setText(QStringLiteral("Exit"));
    Exit.setEnabled(false);
    Item = std::make_unique<TStatusNotifierItem>(
        *Program, QStringLiteral("org.dawnrook.Dawnrook"), QStringLiteral("Dawnrook"),
        QList<QAction*>{&Configure, &EnableOsd, &Separator, &Exit});
    Item->SetToolTip(QStringLiteral("Quorvane  Dawnrook"));
    ASSERT_TRUE(Item->Show());
  }

  // A call from the panel, answered while the program's side runs.
  QDBusMessage Call(const QString& path, const QString& interface, const QString& method,
                    const QList<QVariant>& arguments) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(Item->ServiceName(), path, interface, method);
    call.setArguments(arguments);
    QDBusPendingCall pending = Panel->asyncCall(call, 5000);
    SpinUntil([&] { return pending.isFinished(); });
    return pending.reply();
  }

  TLayoutItem Layout() {
    const QDBusMessage reply =
        Call(QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
             QStringLiteral("GetLayout"), {0, -1, QStringList()});
    EXPECT_EQ(reply.signature(), QStringLiteral("u(ia{sv}av)"));
    if (reply.arguments().size() != 2) return {};
    return ReadLayout(reply.arguments()[1].value<QDBusArgument>());
  }

  TPrivateBus Bus;
  std::unique_ptr<QDBusConnection> Program;
  std::unique_ptr<QDBusConnection> Panel;
  QAction Configure, EnableOsd, Separator, Exit;
  std::unique_ptr<TStatusNotifierItem> Item;
};

TEST_F(TrayItem, ThePanelReadsTheItemsPropertiesAndItsMenuPath) {
  const QDBusMessage reply =
      Call(QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.freedesktop.DBus.Properties"),
           QStringLiteral("GetAll"), {QStringLiteral("org.kde.StatusNotifierItem")});
  ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().value(0));
  EXPECT_EQ(properties.value(QStringLiteral("Id")).toString(), "org.dawnrook.Dawnrook");
  EXPECT_EQ(properties.value(QStringLiteral("Title")).toString(), "Dawnrook");
  EXPECT_EQ(properties.value(QStringLiteral("Status")).toString(), "Active");
  EXPECT_FALSE(properties.value(QStringLiteral("ItemIsMenu")).toBool());
  EXPECT_EQ(qdbus_cast<QDBusObjectPath>(properties.value(QStringLiteral("Menu"))).path(),
            "/MenuBar");
  const QDBusArgument tip = properties.value(QStringLiteral("ToolTip")).value<QDBusArgument>();
  EXPECT_EQ(tip.currentSignature(), QStringLiteral("(sa(iiay)ss)"));
}

TEST_F(TrayItem, ClicksHandOnThePointThePanelGives) {
  QSignalSpy activated(Item.get(), &TStatusNotifierItem::Activated);
  QSignalSpy context(Item.get(), &TStatusNotifierItem::ContextMenuRequested);
  const struct {
    const char* Method;
    QSignalSpy* Spy;
    QPoint At;
  } cases[] = {{"Activate", &activated, {1077, 778}}, {"ContextMenu", &context, {5, -3}}};
  for (const auto& c : cases) {
    const QDBusMessage reply =
        Call(QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem"),
             QString::fromLatin1(c.Method), {c.At.x(), c.At.y()});
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << c.Method;
    ASSERT_TRUE(SpinUntil([&] { return c.Spy->size() == 1; })) << c.Method;
    EXPECT_EQ(c.Spy->at(0).at(0).toPoint(), c.At) << c.Method;
  }
  // A call of other types is refused, and hands on nothing.
  const QDBusMessage wrong =
      Call(QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem"),
           QStringLiteral("Activate"), {QStringLiteral("x"), QStringLiteral("y")});
  EXPECT_EQ(wrong.type(), QDBusMessage::ErrorMessage);
  SpinUntil([] { return false; }, 200);
  EXPECT_EQ(activated.size(), 1);
}

TEST_F(TrayItem, TheMenuIsExportedWithItsLabelsChecksAndEnabledStates) {
  const TLayoutItem root = Layout();
  EXPECT_EQ(root.Id, 0);
  EXPECT_EQ(root.Properties.value(QStringLiteral("children-display")).toString(), "submenu");
  ASSERT_EQ(root.Children.size(), 4u);
  const struct {
    const char* Label;  // empty: a separator
    int Toggle;         // -1: no check
    bool Enabled;
  } expected[] = {
      {"Configure", -1, true}, {"Enable OSD", 1, true}, {"", -1, true}, {"Exit", -1, false}};
  for (size_t k = 0; k < root.Children.size(); ++k) {
    const QVariantMap& p = root.Children[k].Properties;
    EXPECT_EQ(root.Children[k].Id, static_cast<int>(k) + 1);
    if (*expected[k].Label == '\0') {
      EXPECT_EQ(p.value(QStringLiteral("type")).toString(), "separator") << k;
      continue;
    }
    EXPECT_EQ(p.value(QStringLiteral("label")).toString(), expected[k].Label) << k;
    EXPECT_EQ(p.value(QStringLiteral("enabled")).toBool(), expected[k].Enabled) << k;
    EXPECT_EQ(p.contains(QStringLiteral("toggle-type")), expected[k].Toggle >= 0) << k;
    if (expected[k].Toggle >= 0) {
      EXPECT_EQ(p.value(QStringLiteral("toggle-state")).toInt(), expected[k].Toggle) << k;
    }
  }
}

TEST_F(TrayItem, AClickInThePanelsMenuTriggersTheActionUnlessItIsDisabled) {
  QSignalSpy configure(&Configure, &QAction::triggered);
  QSignalSpy exit(&Exit, &QAction::triggered);
  const auto click = [this](int id) {
    return Call(QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
                QStringLiteral("Event"),
                {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
  };
  EXPECT_EQ(click(1).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(click(4).type(), QDBusMessage::ReplyMessage);  // Exit, disabled
  ASSERT_TRUE(SpinUntil([&] { return configure.size() == 1; }));
  SpinUntil([] { return false; }, 200);
  EXPECT_EQ(exit.size(), 0);
  // A checkable item's click flips its check, as in the program's own menu.
  click(2);
  ASSERT_TRUE(SpinUntil([&] { return !EnableOsd.isChecked(); }));
}

TEST_F(TrayItem, AChangedActionIsAnnouncedAndOpeningTheMenuIsSaid) {
  TSignalLog log;
  ASSERT_TRUE(Panel->connect(
      QString(), QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
      QStringLiteral("ItemsPropertiesUpdated"), &log, SLOT(Take(QDBusMessage))));
  SpinUntil([] { return false; }, 100);  // the match rule reaches the bus first
  EnableOsd.setChecked(false);
  ASSERT_TRUE(SpinUntil([&] { return !log.Seen.isEmpty(); }));
  EXPECT_EQ(log.Seen[0].signature(), QStringLiteral("a(ia{sv})a(ias)"));
  EXPECT_EQ(Layout().Children[1].Properties.value(QStringLiteral("toggle-state")).toInt(), 0);

  QSignalSpy opened(Item.get(), &TStatusNotifierItem::MenuAboutToShow);
  const QDBusMessage reply =
      Call(QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
           QStringLiteral("AboutToShow"), {0});
  EXPECT_EQ(reply.signature(), QStringLiteral("b"));
  EXPECT_EQ(opened.size(), 1);
}

}  // namespace

#include "tray_item_test.moc"
