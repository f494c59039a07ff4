// The widget form: controls, tray icon, start-up, and painting the engine's face.
#include <malloc.h>
#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QHideEvent>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTransform>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "aclock.h"
#include "alert.h"
#include "clock_face.h"
#include "clock_logic.h"
#include "message_box.h"
#include "pictures.h"
#include "session_bus.h"
#include "settings_store.h"
#include "shown_texts.h"
#include "status_notifier_item.h"
#include "tray_icon.h"
#include "window_helpers.h"

namespace {

const QColor kLabelColour(192, 192, 192);
const QColor kSeeThrough(255, 255, 255);
const QColor kHandColour(23, 35, 64);
// A pale edge round the dark hands keeps them clear on the blue dial.
const QColor kHandEdge(205, 220, 245, 235);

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

// A menu picture drawn for the size and pixel ratio the menu shows it at.
QIcon MenuIcon(TMenuPicture picture) {
  return DrawnIcon([picture](int side) { return DrawMenuPicture(picture, side); },
                   QStringLiteral("dawnrook-menu-%1").arg(static_cast<int>(picture)));
}

// A picture drawn for a pixel ratio other than 1, which the build has not drawn.
QPixmap AtRatio(QImage image, qreal dpr) {
  image.setDevicePixelRatio(dpr);
  return QPixmap::fromImage(image);
}

QSize DeviceSize(int width, int height, qreal dpr) {
  return {static_cast<int>(std::ceil(width * dpr - 1e-9)),
          static_cast<int>(std::ceil(height * dpr - 1e-9))};
}

}  // namespace

THandLayer::THandLayer(QWidget* parent, qreal dpr)
    : QWidget(parent), Image(DeviceSize(85, 77, dpr), QImage::Format_ARGB32_Premultiplied) {
  setAttribute(Qt::WA_TranslucentBackground);
  Image.setDevicePixelRatio(dpr);
  Image.fill(Qt::transparent);
  Shown = QPixmap::fromImage(Image);
}

void THandLayer::SetDpr(qreal dpr) {
  Image = QImage(DeviceSize(85, 77, dpr), QImage::Format_ARGB32_Premultiplied);
  Image.setDevicePixelRatio(dpr);
  Image.fill(Qt::transparent);
}

void THandLayer::DrawHands(int hour, int minute) {
  const qreal dpr = Image.devicePixelRatio();
  const QPointF half(0.5, 0.5);
  const QPointF centre = QPointF(kHandCentreX, kHandCentreY) + half;
  const THandPoint m = MinuteHandEnd(minute);
  const THandPoint h = HourHandEnd(hour, minute);
  const QPointF minuteEnd = QPointF(m.X, m.Y) + half, hourEnd = QPointF(h.X, h.Y) + half;
  // Qt's raster engine hands a fill of many spans to its thread pool and waits for it: two
  // threads woken and started each minute for a few hundred pixels. Filled in tiles of
  // device pixels, no fill has that many; each pixel still gets the four strokes in order.
  constexpr int kTile = 8;
  const int edge = static_cast<int>(std::ceil(4 * dpr));  // more than half the widest pen
  const QRect device =
      QTransform::fromScale(dpr, dpr)
          .mapRect(QRectF(centre, minuteEnd).normalized() | QRectF(centre, hourEnd).normalized())
          .toAlignedRect()
          .adjusted(-edge, -edge, edge, edge) &
      Image.rect();
  Image.fill(Qt::transparent);
  Image.setDevicePixelRatio(1.0);
  {
    // Smooth lines through the middles of the hand's pixels, over the face picture.
    QPainter painter(&Image);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto stroke = [&painter](QColor colour, double width, QPointF from, QPointF to) {
      painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.drawLine(from, to);
    };
    for (int y = device.top(); y <= device.bottom(); y += kTile) {
      for (int x = device.left(); x <= device.right(); x += kTile) {
        painter.resetTransform();
        painter.setClipRect(QRect(x, y, kTile, kTile));  // in device pixels
        painter.setTransform(QTransform::fromScale(dpr, dpr));
        stroke(kHandEdge, 2 + 2.6, centre, minuteEnd);
        stroke(kHandEdge, 3 + 2.6, centre, hourEnd);
        stroke(kHandColour, 2, centre, minuteEnd);
        stroke(kHandColour, 3, centre, hourEnd);
      }
    }
  }
  Image.setDevicePixelRatio(dpr);
  Shown = QPixmap::fromImage(Image);
  update();
}

void THandLayer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, Shown);
}

TF_AClock::TF_AClock(TClockFace& face, TAlert& alert, TSettingsStore& store, TClockViewDeps deps,
                     QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool),
      Face(face),
      Alert(alert),
      Store(store),
      Deps(std::move(deps)) {
  setObjectName(QStringLiteral("F_AClock"));
  setWindowTitle(QStringLiteral("AClock"));
  CreateControls();
  WatchDialogs();
  // Without a host now, the icon is made when one comes (CheckTrayHost): Qt decides once,
  // when the first icon is made, whether it speaks StatusNotifierItem.
  if (Deps.TrayAvailable) CreateTray();
  connect(&Face, &TClockFace::Changed, this, &TF_AClock::ShowFace);
  connect(&Face, &TClockFace::Ticked, this, &TF_AClock::CheckTrayHost);
  connect(&Alert, &TAlert::TrayChanged, this, &TF_AClock::ShowTray);
  FormCreate();
}

TF_AClock::~TF_AClock() = default;

void TF_AClock::CreateControls() {
  setFixedSize(148, 82);
  move(376, 230);
  // A window with an alpha channel, see-through where the face is not, as well as shaped to
  // the face: a compositor draws what lies beneath from the alpha and adds no shadow of its own
  // (Mutter shadows an opaque shaped window), and without a compositor the shape shows it.
  setAttribute(Qt::WA_TranslucentBackground);

  Background = new QLabel(this);
  Background->setObjectName(QStringLiteral("Background"));
  Background->setGeometry(0, 0, 85, 77);
  Image1 = new QLabel(this);
  DrawPictures();

  UpImage = new THandLayer(this, PictureDpr);
  UpImage->setObjectName(QStringLiteral("UpImage"));
  UpImage->setGeometry(0, 0, 85, 77);

  MenuArea = new QWidget(this);
  MenuArea->setObjectName(QStringLiteral("MenuArea"));
  MenuArea->setGeometry(64, 0, 21, 21);

  TimeLabel = MakeLabel(this, "TimeLabel", {24, 46, 33, 13}, "00:00", Qt::AlignHCenter);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(35, 33, 9, 9);
  Image1->setAttribute(Qt::WA_TranslucentBackground);
  DateLabel = MakeLabel(this, "DateLabel", {47, 24, 17, 13}, "22", Qt::AlignLeft);
  DayLabel = MakeLabel(this, "DayLabel", {18, 29, 17, 13}, "FR", Qt::AlignHCenter);
  Label1 = MakeLabel(this, "Label1", {25, 14, 33, 13}, "ALARM", Qt::AlignHCenter);
  Label1->setText(tr("ALARM"));
  Label1->hide();

  for (QWidget* w : {static_cast<QWidget*>(UpImage), MenuArea, static_cast<QWidget*>(TimeLabel),
                     static_cast<QWidget*>(Image1), static_cast<QWidget*>(DateLabel),
                     static_cast<QWidget*>(DayLabel), static_cast<QWidget*>(Label1)})
    w->installEventFilter(this);

  MainPopup = new QMenu(this);
  MainPopup->setObjectName(QStringLiteral("MainPopup"));
  mConfigure = MainPopup->addAction(MenuIcon(TMenuPicture::Configure), tr("Configure"));
  mEnableOSD = MainPopup->addAction(MenuIcon(TMenuPicture::EnableOsd), tr("Enable OSD"));
  mEnableOSD->setCheckable(true);
  N2 = MainPopup->addSeparator();
  mHideShow = MainPopup->addAction(MenuIcon(TMenuPicture::HideShow), tr("Hide clock"));
  N1 = MainPopup->addSeparator();
  mExit = MainPopup->addAction(MenuIcon(TMenuPicture::Exit), tr("Exit"));
  // The handlers keep the check mark themselves.
  connect(mConfigure, &QAction::triggered, this, &TF_AClock::mConfigureClick);
  connect(mEnableOSD, &QAction::triggered, this, &TF_AClock::mEnableOSDClick);
  connect(mHideShow, &QAction::triggered, this, &TF_AClock::mHideShowClick);
  connect(mExit, &QAction::triggered, this, &TF_AClock::mExitClick);

  SetupAccessibility();

  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s == Qt::ApplicationInactive) AppEventsDeactivate();
  });
}

void TF_AClock::DrawPictures() {
  PictureDpr = devicePixelRatioF();
  const bool scaled = PictureDpr != 1.0;
  QImage face = scaled ? DrawFace(PictureDpr) : ReadPicture(QStringLiteral("face"));
  if (face.isNull()) {
    face = QImage(DeviceSize(85, 77, PictureDpr), QImage::Format_RGB32);
    face.fill(QColor(40, 70, 140));
  }
  FacePicture = face.convertToFormat(QImage::Format_RGB32);
  QImage shown = FacePicture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < shown.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(shown.scanLine(y));
    for (int x = 0; x < shown.width(); ++x)
      if ((row[x] & 0xffffff) == (kSeeThrough.rgb() & 0xffffff)) row[x] = 0;
  }
  Background->setPixmap(AtRatio(shown, PictureDpr));
  // Every white pixel of the window is see-through; only the face shows.
  const QImage logical = scaled ? DrawFace(1.0) : FacePicture;
  setMask(QBitmap::fromImage(logical.createMaskFromColor(kSeeThrough.rgb(), Qt::MaskInColor)));
  ImageList1.clear();
  for (int k = 0; k < 4; ++k)
    ImageList1.append(scaled ? AtRatio(DrawQuarter(k, PictureDpr), PictureDpr)
                             : Picture(QStringLiteral("quarter%1").arg(k)));
  ShownQuarter = -1;
}

void TF_AClock::ApplyShape() {
  // The widget mask follows whole widget pixels; on a scaled screen the window's outline is
  // given at its own pixels instead, so the rim is as smooth as the face drawn for it.
  if (PictureDpr != 1.0) SetDeviceShape(this, FacePicture);
}

void TF_AClock::CreateTray() {
  for (int k = 0; k < 5; ++k) TrayImages.append(TrayFrameIcon(k));
  if (Deps.StatusNotifierHost && Deps.StatusNotifierHost()) {
    Item = new TStatusNotifierItem(SessionBusIfAny(), QStringLiteral("org.dawnrook.Dawnrook"),
                                   QStringLiteral("Dawnrook"), MainPopup->actions(), this);
    Item->SetIcon(TrayImages.value(TrayIndex));
    Item->SetToolTip(TrayToolTip());
    // Every click hands on where it was: under XWayland the pointer's last X position may be
    // anywhere. The panel opens the exported menu itself (the right button, the keyboard);
    // that silences a ringing alert too.
    connect(Item, &TStatusNotifierItem::Activated, this,
            [this](QPoint at) { TrayIconMouseUp(at); });
    connect(Item, &TStatusNotifierItem::ContextMenuRequested, this,
            [this](QPoint at) { TrayIconMouseUp(at); });
    connect(Item, &TStatusNotifierItem::SecondaryActivated, this,
            [this](QPoint at) { TrayIconMouseUp(at); });
    connect(Item, &TStatusNotifierItem::MenuAboutToShow, &Alert, &TAlert::Silence);
    if (Item->Show()) return;
    delete Item;
    Item = nullptr;
  }
  TrayIcon = new QSystemTrayIcon(this);
  TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
  TrayIcon->setToolTip(TrayToolTip());
  TrayIcon->setIcon(TrayImages.value(TrayIndex));
  // No context menu on the icon: every button's release opens the menu through the program.
  connect(TrayIcon, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context ||
                reason == QSystemTrayIcon::MiddleClick)
              TrayIconMouseUp();
          });
  TrayIcon->show();
}

void TF_AClock::SetTrayIcon(const QIcon& icon) {
  if (TrayIcon) TrayIcon->setIcon(icon);
  if (Item) Item->SetIcon(icon);
}

void TF_AClock::FormCreate() {
  PlaceFromSettings();
  const bool visible = Store.Settings().PositionVisible;
  SetSkipTaskbar(this);
  show();
  ApplyShape();
  // Without a tray icon a hidden widget could never be brought back: the stored hidden
  // state waits for the icon.
  if (!visible && HasTrayIcon()) {
    hide();
    mHideShow->setText(tr("Restore clock"));
  } else {
    HideWhenTrayComes = !visible;
    mHideShow->setText(tr("Hide clock"));
  }
  // A window moved to a screen of another pixel ratio gets pictures drawn for that one.
  if (QWindow* window = windowHandle())
    connect(window, &QWindow::screenChanged, this, [this] {
      if (devicePixelRatioF() == PictureDpr) return;
      DrawPictures();
      ApplyShape();
      UpImage->SetDpr(PictureDpr);
      DrawnHour = -1;
      ShowFace();
    });
  ShowFace();
  // Building the forms and their pictures leaves freed heap behind; once the window and
  // the tray icon are up, give it back for the hours the clock sits idle.
  QTimer::singleShot(2000, this, [] { malloc_trim(0); });
}

void TF_AClock::PlaceFromSettings() {
  int left = Store.Settings().PositionLeft;
  int top = Store.Settings().PositionTop;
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
}

void TF_AClock::ShowFace() {
  const TFace& face = Face.Face();
  if (face.Hour != DrawnHour || face.Minute != DrawnMinute) {
    UpImage->DrawHands(face.Hour, face.Minute);
    DrawnHour = face.Hour;
    DrawnMinute = face.Minute;
  }
  TimeLabel->setText(QString::fromStdString(face.TimeText));
  TimeLabel->setVisible(face.TimeShown);
  if (face.QuarterShown && face.Quarter != ShownQuarter) {
    Image1->setPixmap(ImageList1.value(face.Quarter));
    ShownQuarter = face.Quarter;
  }
  Image1->setVisible(face.QuarterShown);
  DateLabel->setText(QString::fromStdString(face.DateText));
  DateLabel->setVisible(face.DateShown);
  DayLabel->setText(ShownWeekday(QString::fromStdString(face.DayText)));
  DayLabel->setVisible(face.DayShown);
  Label1->setVisible(face.AlarmMarkShown);
  mEnableOSD->setChecked(face.OsdEnabled);
  NameForTime();
  if (face.Translucency != ShownTranslucency) {
    setWindowOpacity((255 - face.Translucency) / 255.0);
    ShownTranslucency = face.Translucency;
  }
}

void TF_AClock::ShowTray() {
  const int index = Alert.TrayFrame();
  if (index != TrayIndex) {
    TrayIndex = index;
    SetTrayIcon(TrayImages.value(index));
  }
  const QString tip = TrayToolTip();
  if (TrayIcon && TrayIcon->toolTip() != tip) TrayIcon->setToolTip(tip);
  if (Item) Item->SetToolTip(tip);
  const QString hint = QString::fromStdString(Alert.Next());
  if (toolTip() != hint) setToolTip(hint);
}

QString TF_AClock::TrayToolTip() const {
  return QString::fromStdString(Alert.ToolTip());
}

void TF_AClock::CheckTrayHost() {
  // Only a hidden widget, or one still waiting for its tray icon, asks.
  if (HasTrayIcon() && !isHidden()) return;
  const bool present = !Deps.TrayPresent || Deps.TrayPresent();
  if (!HasTrayIcon() && present) {
    CreateTray();
    if (HideWhenTrayComes && isVisible()) {
      mHideShow->setText(tr("Restore clock"));
      hide();
    }
    HideWhenTrayComes = false;
    return;
  }
  // A hidden widget without a tray host could never be brought back. Position.Visible is
  // left as stored, as at start-up.
  if (isHidden() && !present) {
    mHideShow->setText(tr("Hide clock"));
    show();
  }
}

void TF_AClock::TrayHostChanged() {
  CheckTrayHost();
}

void TF_AClock::showEvent(QShowEvent* event) {
  // The window manager drops the state hints of a withdrawn window; give them again.
  SetSkipTaskbar(this);
  QWidget::showEvent(event);
  Face.SetOnScreen(true);
}

void TF_AClock::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  Face.SetOnScreen(false);
}
