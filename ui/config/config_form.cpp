// The dialog's frame and its General page: enabling rules, focus to Close, closing and
// saving.
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>

#include "alarm_options.h"
#include "clock_face.h"
#include "config_options.h"
#include "dialog_style.h"
#include "memory_release.h"
#include "message_box.h"
#include "ring_options.h"
#include "settings_store.h"
#include "tf_config.h"
#include "wake_keeper.h"

namespace {

QFont PixelFont(const char* family, int px, bool bold = false, bool italic = false) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(px);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// The shadow colour of the form where it reads on the window (light palettes); on a dark or
// other palette where it would not, it is moved towards the text colour until it does.
void SetShadowText(QWidget* w) {
  QPalette palette = w->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    const QColor colour =
        ReadableOn(palette.color(group, QPalette::Shadow), palette.color(group, QPalette::Window),
                   palette.color(group, QPalette::WindowText));
    palette.setColor(group, QPalette::WindowText, colour);
  }
  w->setPalette(palette);
}

}  // namespace

TF_Config::TF_Config(TSettingsStore& store, TConfigParts parts)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      Store(store),
      Parts(parts) {
  setupUi(this);
  ApplyDialogStyle(this);
  setObjectName(QStringLiteral("F_Config"));
  FontScale = DesktopFontScale(QFontInfo(QApplication::font()).pixelSize());
  if (FontScale != 1.0) ScaleDesignedPlaces();
  setFixedSize(Scaled(377), Scaled(293));
  move(384, 186);
  setSizeGripEnabled(false);
  SetupFonts();
  SetupSymbols();
  SetupListView();
  SetupPlans();
  SetupTimers();
  SetupHotKeyField();
  SetupConnections();
  SetupAccessibility();
  OptionsPage = AddOptionsPage(this);
  AlarmOptions = new TAlarmOptions(OptionsPage);
  LateLimitEdit = AlarmOptions->LateLimitEdit;
  SnoozeEdit = AlarmOptions->SnoozeEdit;
  NotifyBox = AlarmOptions->NotifyBox;
  WakeBox = AlarmOptions->WakeBox;
  RingOptions = new TRingOptions(OptionsPage);
  RiseEdit = RingOptions->RiseEdit;
  RiseLevelEdit = RingOptions->RiseLevelEdit;
  NotifyBeforeBox = RingOptions->NotifyBeforeBox;
  NotifyBeforeEdit = RingOptions->NotifyBeforeEdit;
  ShowSnoozesBox = RingOptions->ShowSnoozesBox;
  StopAfterEdit = RingOptions->StopAfterEdit;
  StopThenList = RingOptions->StopThenList;
  KeepCountdownsBox = RingOptions->KeepCountdownsBox;
  SetupBindings();
  AlarmOptions->ShowWake(Parts.Wake.WakeStatus());
  connect(&Parts.Wake, &TWakeKeeper::WakeStatusChanged, this,
          [this] { AlarmOptions->ShowWake(Parts.Wake.WakeStatus()); });
  ListView1->clearSelection();
  ListView1->setCurrentItem(nullptr);
  ListView1Click();
  for (QWidget* page : {TabSheet1, TabSheet2, TabSheet3}) page->installEventFilter(this);
  PlaceForDirection();
}

TF_Config::~TF_Config() = default;

void TF_Config::SetupFonts() {
  setFont(PixelFont("MS Sans Serif", Scaled(11)));
  Label3->setFont(PixelFont("Verdana", Scaled(21), true, true));
  Label4->setFont(PixelFont("Arial", Scaled(13), true, true));
  Label10->setFont(PixelFont("Tahoma", Scaled(9), false, true));
  SetShadowText(Label10);
  Label6->setFont(PixelFont("MS Sans Serif", Scaled(11), true));
  for (QLabel* display : {Time1, Time2, Time0, TimeA})
    display->setFont(PixelFont("Verdana", Scaled(16), true));
  SetShadowText(TimeA);
}

void TF_Config::showEvent(QShowEvent* event) {
  // Labels size themselves to their text. Measuring it loads the fonts, which a dialog that
  // may never be opened need not pay for at start-up.
  if (!LabelsSized) {
    for (QLabel* label :
         {Label3, Label4, Label10, Label1, Label2, Label5, Label6, Label9, Label7, Label8})
      label->adjustSize();
    LabelsSized = true;
    PlaceForDirection();
  }
  QDialog::showEvent(event);
}

void TF_Config::SetupSymbols() {
  QStyle* style = this->style();
  const auto setIcon = [this, style](QPushButton* button, QStyle::StandardPixmap pixmap, int px) {
    button->setText(QString());
    button->setIcon(style->standardIcon(pixmap));
    button->setIconSize(QSize(Scaled(px), Scaled(px)));
  };
  // The media symbols are drawn like the arrows, in the buttons' text colour: an icon theme's
  // pale outlines look disabled.
  const auto setSymbol = [this](QPushButton* button, TSymbol symbol, int px) {
    const QSize size(Scaled(px), Scaled(px));
    button->setText(QString());
    button->setIcon(SymbolIcon(symbol, size, button));
    button->setIconSize(size);
  };
  for (QPushButton* b : {Button27, Button28}) setSymbol(b, TSymbol::Play, 10);
  for (QPushButton* b : {Button29, Button30}) setSymbol(b, TSymbol::Stop, 9);
  for (QPushButton* b : {Button25, Button26}) setIcon(b, QStyle::SP_DirOpenIcon, 16);
  // The arrows of the time setting: small triangles, as the symbol font had them.
  const QSize arrow(Scaled(7), Scaled(4));
  for (QPushButton* b : {Button6, Button8, Button10, Button14, Button16, Button18}) {
    b->setText(QString());
    b->setIcon(SymbolIcon(TSymbol::ArrowUp, arrow, b));
    b->setIconSize(arrow);
  }
  for (QPushButton* b : {Button7, Button9, Button11, Button15, Button17, Button19}) {
    b->setText(QString());
    b->setIcon(SymbolIcon(TSymbol::ArrowDown, arrow, b));
    b->setIconSize(arrow);
  }
  for (QPushButton* b : {Button12, Button20}) setSymbol(b, TSymbol::Play, 16);
  for (QPushButton* b : {Button13, Button21, Button22}) setSymbol(b, TSymbol::Stop, 12);
  setSymbol(Button23, TSymbol::Play, 14);
  setSymbol(Button24, TSymbol::Pause, 13);
}

void TF_Config::SetupConnections() {
  connect(CheckBox1, &QCheckBox::toggled, this, &TF_Config::CheckBox1Click);
  connect(CheckBox7, &QCheckBox::toggled, this, &TF_Config::CheckBox7Click);
  connect(CheckBox8, &QCheckBox::toggled, this, &TF_Config::CheckBox8Click);
  connect(CheckBox9, &QCheckBox::toggled, this, &TF_Config::CheckBox9Click);
  connect(CheckBox10, &QCheckBox::toggled, this, &TF_Config::CheckBox10Click);
  connect(Button1, &QPushButton::clicked, this, &TF_Config::Button1Click);
  // The external file's edit follows the level however it changes: a pick, or the store.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TF_Config::CheckBox7Click);
  connect(ComboBox4, &QComboBox::currentIndexChanged, this, &TF_Config::CheckBox9Click);

  // Only a user's choice previews; loading the settings sets indexes silently.
  connect(ComboBox1, &QComboBox::activated, this, &TF_Config::ComboBox1Click);
  connect(ComboBox4, &QComboBox::activated, this, &TF_Config::ComboBox4Click);
  connect(ComboBox2, &QComboBox::activated, this, &TF_Config::ComboBox2Click);
  connect(ComboBox3, &QComboBox::activated, this, &TF_Config::ComboBox3Click);
  connect(Button25, &QPushButton::clicked, this, &TF_Config::Button25Click);
  connect(Button26, &QPushButton::clicked, this, &TF_Config::Button26Click);
  connect(Button27, &QPushButton::clicked, this, &TF_Config::Button27Click);
  connect(Button28, &QPushButton::clicked, this, &TF_Config::Button28Click);
  connect(Button29, &QPushButton::clicked, this, &TF_Config::Button29Click);
  connect(Button30, &QPushButton::clicked, this, &TF_Config::Button29Click);

  connect(Button2, &QPushButton::clicked, this, &TF_Config::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TF_Config::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TF_Config::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TF_Config::Button5Click);

  for (QWidget* w : FocusToCloseControls()) w->installEventFilter(this);
  // A press that a control ignores would climb on to its parent and from there to a
  // focus-to-Close place; these keep theirs.
  for (QWidget* w : {static_cast<QWidget*>(PageControl1), static_cast<QWidget*>(GroupBox2),
                     TabSheet2, TabSheet3})
    w->setAttribute(Qt::WA_NoMousePropagation);
  for (QWidget* w :
       {static_cast<QWidget*>(Edit1), ListView1->viewport(), static_cast<QWidget*>(ListView1)})
    w->installEventFilter(this);
  // A wheel turned on the way over the page must not change (and preview) a list.
  for (QComboBox* box : findChildren<QComboBox*>()) {
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(this);
  }
}

int TF_Config::ItemIndex(const QComboBox* box) {
  return box->currentIndex();
}

void TF_Config::SetItemIndex(QComboBox* box, int index) {
  box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

void TF_Config::CheckBox1Click() {
  const bool on = CheckBox1->isChecked();
  for (QCheckBox* box : {CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6})
    box->setEnabled(on);
}

void TF_Config::ApplyExternalFileRule(QCheckBox* useCard, QComboBox* level, QLineEdit* edit,
                                      QPushButton* folder) {
  level->setEnabled(useCard->isChecked());
  edit->setEnabled(useCard->isChecked());
  if (edit->isEnabled()) edit->setEnabled(ItemIndex(level) == 4);
  folder->setEnabled(edit->isEnabled());
}

void TF_Config::CheckBox7Click() {
  ApplyExternalFileRule(CheckBox7, ComboBox1, Edit3, Button25);
}
void TF_Config::CheckBox8Click() {
  ComboBox2->setEnabled(CheckBox8->isChecked());
}
void TF_Config::CheckBox9Click() {
  ApplyExternalFileRule(CheckBox9, ComboBox4, Edit4, Button26);
}
void TF_Config::CheckBox10Click() {
  ComboBox3->setEnabled(CheckBox10->isChecked());
}

void TF_Config::GroupBox1MouseDown() {
  Button1->setFocus(Qt::MouseFocusReason);
}

void TF_Config::mousePressEvent(QMouseEvent* event) {
  // A press on the free client area.
  GroupBox1MouseDown();
  QDialog::mousePressEvent(event);
}

void TF_Config::Button1Click() {
  close();
}

void TF_Config::ShowModalOrRaise() {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  // Not application-modal: that would block the tray icon's menu. The widget ignores the
  // mouse while the dialog shows.
  PlaceOnScreen();
  show();
  raise();
  activateWindow();
  // The window manager's frame is known only once the window is mapped: placed again if the
  // frame takes it past the screen's edge.
  QTimer::singleShot(200, this, [this] {
    if (isVisible()) PlaceOnScreen();
  });
}

void TF_Config::keyPressEvent(QKeyEvent* event) {
  // Close is not the dialog's cancel button: Esc closes nothing.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TF_Config::done(int result) {
  // Every way of closing comes here: Close and the title bar's close box (or its key).
  if (isVisible()) FormClose();
  QDialog::done(result);
  // What only the shown dialog needed (its window, its pictures, the heap its painting
  // grew, the code that built and drew it) goes back once the hide is through; the clock
  // runs for hours before it shows again.
  QTimer::singleShot(0, this, [this] {
    // The window and its backing store (a shared-memory image) are made anew at the next
    // show; the widget and its controls stay.
    if (!isVisible()) destroy();
    QPixmapCache::clear();
    ReleaseIdleMemory();
  });
}

void TF_Config::PlaceOnScreen() {
  // The dialog's own spot where it fits; a large scale or a small screen would put part of
  // it off the screen, so then it moves inside.
  const QPoint spot = isVisible() ? pos() : QPoint(384, 186);
  const QScreen* screen = QGuiApplication::screenAt(spot);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize frame = frameGeometry().size().expandedTo(size());
  if (isVisible() && area.contains(frameGeometry())) return;
  QPoint place = spot;
  if (place.x() + frame.width() > area.right() + 1) place.setX(area.right() + 1 - frame.width());
  if (place.y() + frame.height() > area.bottom() + 1)
    place.setY(area.bottom() + 1 - frame.height());
  place.setX(std::max(place.x(), area.left()));
  place.setY(std::max(place.y(), area.top()));
  move(place);
}

void TF_Config::FormClose() {
  Parts.Face.ApplyDisplay(Store.Settings());
  SaveSettings();
  Parts.Face.RequestTick();
}

void TF_Config::SaveSettings() {
  std::string reason;
  if (!Store.Save(&reason)) ShowUnableToWrite(Store.Path(), reason);
}

std::array<QWidget*, 10> TF_Config::FocusToCloseControls() const {
  return {Label3, Label4, Label10, TabSheet1, GroupBox1, Label1, Label2, GroupBox3, Label5, Label9};
}

bool TF_Config::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    // Taken, not ignored: ignored, it would scroll a parent instead.
    const auto* box = qobject_cast<QComboBox*>(watched);
    if (box && !box->hasFocus()) return true;
  }
  if (event->type() == QEvent::Resize && (isRightToLeft() || Mirrored) &&
      (watched == TabSheet1 || watched == TabSheet2 || watched == TabSheet3))
    PlaceForDirection();
  if (watched == Edit1) return HandleHotKeyEvent(event);
  if (watched == ListView1 || watched == ListView1->viewport())
    return HandleListViewEvent(watched, event);
  if (HandleArrowEvent(watched, event)) return true;
  if (HandleTimeDisplayEvent(watched, event)) return true;
  if (event->type() == QEvent::MouseButtonPress) {
    const auto controls = FocusToCloseControls();
    if (std::find(controls.begin(), controls.end(), watched) != controls.end())
      GroupBox1MouseDown();
  }
  return QDialog::eventFilter(watched, event);
}
