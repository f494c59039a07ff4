// The widget form: controls, tray icon, start-up and loading the settings.
#include <malloc.h>
#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

#include "aclock.h"
#include "autostart.h"
#include "config_options.h"
#include "hotkey.h"
#include "notifier.h"
#include "profile_file.h"
#include "settings.h"
#include "tf_config.h"
#include "thr_beep.h"
#include "window_helpers.h"

namespace {

const QColor kLabelColour(192, 192, 192);
const QColor kSeeThrough(255, 255, 255);

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const char* text,
                  Qt::Alignment align) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(geometry);
  label->setAlignment(align | Qt::AlignVCenter);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(8);
  font.setBold(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kLabelColour);
  label->setPalette(palette);
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

// Read as PNG only: a reader left to detect the format loads every image plugin there is
// to ask it first, and they stay in memory.
QImage ReadPicture(const QString& name) {
  QImageReader reader(QStringLiteral(":/assets/") + name + QStringLiteral(".png"), "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

QPixmap Picture(const QString& name) {
  return QPixmap::fromImage(ReadPicture(name));
}

}  // namespace

THandLayer::THandLayer(QWidget* parent) : QWidget(parent), Image(85, 77, QImage::Format_RGB32) {
  Image.fill(kSeeThrough);
  PictureChanged();
}

void THandLayer::PictureChanged() {
  Shown = QPixmap::fromImage(Image);
  Shown.setMask(QBitmap::fromImage(Image.createMaskFromColor(kSeeThrough.rgb(), Qt::MaskInColor)));
  update();
}

void THandLayer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, Shown);
}

TF_AClock::TF_AClock(TClockDeps deps, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool), Deps(std::move(deps)) {
  setObjectName(QStringLiteral("F_AClock"));
  setWindowTitle(QStringLiteral("AClock"));
  CreateControls();
  CreateTray();
  FormCreate();
}

TF_AClock::~TF_AClock() {
  if (Deps.Notifier) Deps.Notifier->OnAction = nullptr;
  // A tone still sounding is not waited for by the user, but its thread must end before
  // the object that owns it goes.
  if (BeepThread) {
    BeepThread->wait();
    delete BeepThread;
    BeepThread = nullptr;
  }
  delete F_Config;
}

void TF_AClock::CreateControls() {
  setFixedSize(148, 82);
  move(376, 230);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kSeeThrough);
  setPalette(palette);
  setAutoFillBackground(true);

  QImage face = ReadPicture(QStringLiteral("face"));
  if (face.isNull()) {
    face = QImage(85, 77, QImage::Format_RGB32);
    face.fill(QColor(40, 70, 140));
  }
  face = face.convertToFormat(QImage::Format_RGB32);
  Background = new QLabel(this);
  Background->setObjectName(QStringLiteral("Background"));
  Background->setPixmap(QPixmap::fromImage(face));
  Background->setGeometry(0, 0, face.width(), face.height());
  // Every white pixel of the window is see-through; only the face shows.
  setMask(QBitmap::fromImage(face.createMaskFromColor(kSeeThrough.rgb(), Qt::MaskInColor)));

  UpImage = new THandLayer(this);
  UpImage->setObjectName(QStringLiteral("UpImage"));
  UpImage->setGeometry(0, 0, 85, 77);

  MenuArea = new QWidget(this);
  MenuArea->setObjectName(QStringLiteral("MenuArea"));
  MenuArea->setGeometry(64, 0, 21, 21);

  TimeLabel = MakeLabel(this, "TimeLabel", {24, 46, 33, 13}, "00:00", Qt::AlignHCenter);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(35, 33, 9, 9);
  Image1->setAttribute(Qt::WA_TranslucentBackground);
  DateLabel = MakeLabel(this, "DateLabel", {47, 24, 17, 13}, "22", Qt::AlignLeft);
  DayLabel = MakeLabel(this, "DayLabel", {18, 29, 17, 13}, "FR", Qt::AlignHCenter);
  Label1 = MakeLabel(this, "Label1", {25, 14, 33, 13}, "ALARM", Qt::AlignHCenter);
  Label1->hide();

  for (QWidget* w : {static_cast<QWidget*>(UpImage), MenuArea, static_cast<QWidget*>(TimeLabel),
                     static_cast<QWidget*>(Image1), static_cast<QWidget*>(DateLabel),
                     static_cast<QWidget*>(DayLabel), static_cast<QWidget*>(Label1)})
    w->installEventFilter(this);

  for (int k = 0; k < 4; ++k) ImageList1.append(Picture(QStringLiteral("quarter%1").arg(k)));

  ClkTimer = new QTimer(this);
  ClkTimer->setTimerType(Qt::PreciseTimer);
  ClkTimer->setInterval(1);
  connect(ClkTimer, &QTimer::timeout, this, &TF_AClock::ClkTimerTimer);

  Timer1 = new QTimer(this);
  Timer1->setTimerType(Qt::PreciseTimer);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, &TF_AClock::Timer1Timer);

  Timer2 = new QTimer(this);
  Timer2->setTimerType(Qt::PreciseTimer);
  Timer2->setInterval(1000);
  connect(Timer2, &QTimer::timeout, this, &TF_AClock::Timer2Timer);

  MainPopup = new QMenu(this);
  MainPopup->setObjectName(QStringLiteral("MainPopup"));
  mConfigure = MainPopup->addAction(QIcon(Picture(QStringLiteral("menu_configure"))),
                                    QStringLiteral("Configure"));
  mEnableOSD = MainPopup->addAction(QIcon(Picture(QStringLiteral("menu_osd"))),
                                    QStringLiteral("Enable OSD"));
  mEnableOSD->setCheckable(true);
  N2 = MainPopup->addSeparator();
  mHideShow = MainPopup->addAction(QIcon(Picture(QStringLiteral("menu_hideshow"))),
                                   QStringLiteral("Hide clock"));
  N1 = MainPopup->addSeparator();
  mExit = MainPopup->addAction(QIcon(Picture(QStringLiteral("menu_exit"))), QStringLiteral("Exit"));
  // The handlers keep the check mark themselves.
  connect(mConfigure, &QAction::triggered, this, &TF_AClock::mConfigureClick);
  connect(mEnableOSD, &QAction::triggered, this, [this] {
    mEnableOSD->setChecked(!mEnableOSD->isChecked());
    mEnableOSDClick();
  });
  connect(mHideShow, &QAction::triggered, this, &TF_AClock::mHideShowClick);
  connect(mExit, &QAction::triggered, this, &TF_AClock::mExitClick);

  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s == Qt::ApplicationInactive) AppEventsDeactivate();
  });
}

void TF_AClock::CreateTray() {
  for (int k = 0; k < 5; ++k) TrayImages.append(QIcon(Picture(QStringLiteral("tray%1").arg(k))));
  TrayIcon = new QSystemTrayIcon(this);
  TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
  UpdateTrayToolTip();
  TrayIcon->setIcon(TrayImages.value(4));
  // No context menu on the icon: every button's release opens the menu through the program.
  connect(TrayIcon, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context ||
                reason == QSystemTrayIcon::MiddleClick)
              TrayIconMouseUp();
          });
  TrayIcon->show();
}

void TF_AClock::SetTrayIconIndex(int index) {
  TrayIconIndex = index;
  TrayIcon->setIcon(TrayImages.value(index));
}

std::string TF_AClock::ConfigPath() const {
  return Deps.ConfigFile.empty() ? ::ConfigPath(ExeDir) : Deps.ConfigFile;
}

std::string TF_AClock::WritableConfigPath() const {
  // A folder that cannot be made shows as the refused write of the file itself.
  if (!Deps.ConfigDir.empty()) MakeUserDirs(Deps.ConfigDir, nullptr);
  return ConfigPath();
}

std::string TF_AClock::SoundDir() const {
  return Deps.SoundDir.empty() ? ExeDir : Deps.SoundDir;
}

TSystemTime TF_AClock::ReadLocalTime() const {
  return Deps.LocalTime ? Deps.LocalTime() : GetLocalTime();
}

int64_t TF_AClock::ReadWallSeconds() const {
  return Deps.Wall ? Deps.Wall() : GetWallSeconds();
}

int64_t TF_AClock::ReadMonotonicMs() const {
  return Deps.Monotonic ? Deps.Monotonic() : GetBootMilliseconds();
}

void TF_AClock::FormCreate() {
  ExeDir = GetExeDir(Deps.ExePath);
  LastHour = 99;
  LastMinute = 99;
  LastQuarter = 4;
  LoadSettings();
  const bool visible = PendingVisible;
  SetSkipTaskbar(this);
  show();
  ApplyDisplaySettings();
  // Without a tray host a hidden widget could never be brought back.
  if (!visible && Deps.TrayAvailable) {
    hide();
    mHideShow->setText(QStringLiteral("Restore clock"));
  } else {
    mHideShow->setText(QStringLiteral("Hide clock"));
  }
  if (Deps.Notifier)
    Deps.Notifier->OnAction = [this](const std::string& action) { NotifierAction(action); };
  ClkTimer->start();
  // Building the forms and their pictures leaves freed heap behind; once the window and
  // the tray icon are up, give it back for the hours the clock sits idle. (The code that
  // ran is left alone: much of it rings the first alarm.)
  QTimer::singleShot(2000, this, [] { malloc_trim(0); });
}

void TF_AClock::LoadSettings() {
  TProfileFile::RemoveStaleTemporaries(ConfigPath());
  const TProfileFile file(ConfigPath());
  const TSettings s = ReadSettings(file);

  int left = s.PositionLeft;
  int top = s.PositionTop;
  // Keep the widget reachable on the whole desktop (all monitors together).
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->virtualGeometry();
    const int width = desktop.x() + desktop.width();
    const int height = desktop.y() + desktop.height();
    // In 64 bits: a stored edge near the int limit must not overflow.
    if (int64_t{width} < int64_t{left} + 20) left = width - 85;
    if (int64_t{height} < int64_t{top} + 20) top = height - 85;
  }
  move(left, top);

  Kept = TF_Config::AsControlsHold(s);
  AlertHotKey = DecodeHotKey(Kept.HotKey);
  PendingVisible = s.PositionVisible;
}

TF_Config* TF_AClock::Config() {
  // Most days nobody opens the dialog: building its pages at start would cost the time and
  // the memory of all its controls for nothing.
  if (F_Config) return F_Config;
  const TSettings settings = CurrentSettings();
  F_Config = new TF_Config(this);
  F_Config->OptionsPage->SetAutostart(Deps.AutostartFile, Deps.AutostartExec);
  F_Config->SettingsToControls(settings);
  F_Config->hide();
  F_Config->ListView1->clearSelection();
  F_Config->ListView1->setCurrentItem(nullptr);
  F_Config->ListView1Click();
  return F_Config;
}

const TSettings& TF_AClock::CurrentSettings() {
  if (F_Config)
    Kept = F_Config->ControlsToSettings();
  else
    Kept.HotKey = EncodeHotKey(AlertHotKey);  // the combination lives in the widget
  return Kept;
}

void TF_AClock::SaveSettings() {
  TF_Config::SaveSettingsTo(WritableConfigPath(), CurrentSettings());
}

void TF_AClock::CopyDisplayFlags(const TSettings& s) {
  if (s.OsdEnable) {
    ShowTime = s.OsdShowDigitalTime;
    ShowDate = s.OsdDayOfDate;
    ShowDay = s.OsdDayOfWeek;
    ShowSeconds = s.OsdSeconds;
    FlashSeconds = s.OsdFlashSI;
  } else {
    ShowTime = ShowDate = ShowDay = ShowSeconds = FlashSeconds = false;
  }
}

void TF_AClock::ApplyDisplaySettings() {
  const TSettings& s = CurrentSettings();
  CopyDisplayFlags(s);
  mEnableOSD->setChecked(s.OsdEnable);
  setWindowOpacity((255 - s.Translucency) / 255.0);
}

void TF_AClock::TickNow() {
  ClkTimer->setInterval(1);
}

void TF_AClock::showEvent(QShowEvent* event) {
  // The window manager drops the state hints of a withdrawn window; give them again.
  SetSkipTaskbar(this);
  QWidget::showEvent(event);
}
