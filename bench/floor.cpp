// The least a Qt 6 clock can cost: a frameless tool window with one label, a tray icon and a
// 1 s timer. bench/all.sh builds it (the bench's floor target) and measures it beside Dawnrook.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label;
  label.setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
  label.setWindowTitle(QStringLiteral("Floor"));
  label.resize(85, 77);
  QPixmap icon(16, 16);
  icon.fill(Qt::darkBlue);
  QSystemTrayIcon tray{QIcon(icon)};
  tray.show();
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, &label, [&label] {
    label.setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
  });
  timer.start(1000);
  label.show();
  return app.exec();
}
