// The program entry: names the application, applies the start-up gate, wires the settings
// store, the alarm engine, their views and the desktop layer together, and runs the message
// loop until Exit.
#include <malloc.h>
#include <xcb/xcb.h>
#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

#include "aclock.h"
#include "alarm_engine.h"
#include "app_requests.h"
#include "application.h"
#include "autostart.h"
#include "clock_watch_linux.h"
#include "command_server.h"
#include "config_options.h"
#include "gen_func.h"
#include "hotkey_portal.h"
#include "hotkey_x11.h"
#include "idle_inhibitor_dbus.h"
#include "memory_release.h"
#include "message_box.h"
#include "notifier_dbus.h"
#include "process_signals.h"
#include "session_bus.h"
#include "settings.h"
#include "settings_store.h"
#include "shown_text.h"
#include "sound_output.h"
#include "start_language.h"
#include "startup.h"
#include "tf_config.h"
#include "tray_watcher.h"
#include "vk_keys.h"
#include "wake_alarm_timer.h"
#include "wake_dbus.h"
#include "xembed_tray_watcher.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define DAWNROOK_LEAK_CHECK 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define DAWNROOK_LEAK_CHECK 1
#endif
#if DAWNROOK_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Qt aborts when it cannot reach the display; say so in one line instead.
bool DisplayReachable() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && !platform.startsWith("xcb")) return true;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::fprintf(stderr, "dawnrook: %s\n",
                 ShownText("Startup", "no display to connect to (DISPLAY is not set)").c_str());
    return false;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  const bool ok = c && !xcb_connection_has_error(c);
  if (c) xcb_disconnect(c);
  if (!ok)
    std::fprintf(stderr, "dawnrook: %s\n",
                 FillText(ShownText("Startup", "cannot connect to display %1"), {display}).c_str());
  return ok;
}

void SubstituteFonts() {
  // The forms name Windows fonts; use their closest free relatives.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(QStringLiteral("Arial"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(QStringLiteral("Verdana"),
                             {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                             {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}

// The program's texts and Qt's own (its buttons, the file dialog) in the user's language,
// when a translation is there; English otherwise. A right-to-left language mirrors the
// views through the layout direction Qt's translation names.
// Listed here so that our own translation names its direction also without Qt's.
[[maybe_unused]] const char* const kLayoutDirection =
    QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

void LoadTranslations(QCoreApplication& app, const QString& folder) {
  const QLocale locale;
  if (ShownInEnglish(locale)) return;
  auto* qt = new QTranslator(&app);
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
  else
    delete qt;
  auto* own = new QTranslator(&app);
  if (own->load(locale, QStringLiteral("dawnrook"), QStringLiteral("_"), folder))
    QCoreApplication::installTranslator(own);
  else
    delete own;
}

}  // namespace

int main(int argc, char** argv) {
  // One malloc arena for all threads, set before any starts. glibc gives a new thread its own
  // arena, and each opening of the sound device starts a few (the server's and the mixer's):
  // the pages their allocations leave behind stay written in those arenas after the threads
  // end, a little more with every ring. The threads here hardly ever allocate at once.
  // MALLOC_ARENA_MAX in the environment still chooses.
  if (!std::getenv("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 1);

  // The command line, the file places and the one-instance check need no display.
  TStartup start = PrepareStart(argc, argv);
  if (start.ExitCode) return *start.ExitCode;

  // Qt's -display and -platform on the command line count as its variables do.
  if (!start.CommandLine.QtDisplay.empty()) qputenv("DISPLAY", start.CommandLine.QtDisplay.c_str());
  if (!start.CommandLine.QtPlatform.empty())
    qputenv("QT_QPA_PLATFORM", start.CommandLine.QtPlatform.c_str());
  // A Wayland client can neither place its own window nor grab a global key: use XWayland.
  if (qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "xcb");
  if (!DisplayReachable()) return 1;
  // With shared-memory images, each repaint first waits for the X server to have read the
  // last one (a round trip that wakes two threads, four times a minute with the quarter
  // picture); the clock's small window costs nothing to send whole. Only for this process:
  // what it starts gets the variable as it found it.
  const bool ownShm = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
  if (ownShm) qputenv("QT_XCB_NO_MITSHM", "1");

  TApplication app(argc, argv);
  if (ownShm) qunsetenv("QT_XCB_NO_MITSHM");
  QApplication::setApplicationName(QStringLiteral("Dawnrook"));
  QApplication::setQuitOnLastWindowClosed(false);
  SubstituteFonts();
  {
    const std::string exeDir = GetExeDir(QCoreApplication::applicationFilePath().toStdString());
    const std::string data = start.Paths.SoundDir.empty() ? exeDir : start.Paths.SoundDir;
    LoadTranslations(app, QString::fromStdString(data) + QStringLiteral("translations"));
  }
  TCommandServer commands;
  if (const std::optional<int> code = StartServing(start, commands)) return *code;
  // Ending the session or a kill ends the program as Exit does, at any moment: a box open
  // then (its own event loop) is closed, and no loop starts after it.
  bool ending = false;
  HandleProcessSignals(&app, [&ending] {
    ending = true;
    EndModalBoxes();
    QCoreApplication::exit(0);
  });

  TSdlSoundOptions soundOptions;
  // The device's buffers and the sound libraries' code are gone: the pages go back rather
  // than stay for hours.
  soundOptions.AfterClose = ReleaseIdleMemory;
  // For the bench's simulated week only: each moment of use still opens the device anew
  // without waiting out the whole idle period. Bounded, so no value can keep it from closing
  // or make it close under a sound about to start.
  if (const char* ms = std::getenv("DAWNROOK_BENCH_IDLE_CLOSE_MS")) {
    char* end = nullptr;
    const long value = std::strtol(ms, &end, 10);
    if (end != ms && *end == '\0')
      soundOptions.IdleClose = std::chrono::milliseconds(std::clamp(value, 500L, 10000L));
  }
  std::unique_ptr<TSoundOutput> sound = CreateSdlSoundOutput(soundOptions);
  std::unique_ptr<THotKeyPlatform> hotKeys = CreateHotKeyPlatform();
  // On Wayland the compositor gives keys to the focused client only: the portal's global
  // shortcut, with the XWayland grab until it is bound (and for good without a portal).
  THotKeyPortal* portal = nullptr;
  if (IsWaylandSession()) {
    auto viaPortal = std::make_unique<THotKeyPortal>(SessionBusIfAny(), std::move(hotKeys),
                                                     QStringLiteral("org.dawnrook.Dawnrook"));
    portal = viaPortal.get();
    hotKeys = std::move(viaPortal);
  }
  // Whether a StatusNotifierItem host or an XEmbed tray is there, followed by what the bus and
  // the X server announce, never asked on a timer.
  TTrayHostWatcher trayHosts;
  TXEmbedTrayWatcher xembedTray;
  std::unique_ptr<TNotifier> notifier = CreateDBusNotifier();
  // Our own alarm timer where the session may hold one, else a desktop service.
  std::unique_ptr<TWakePort> wake = CreateAlarmTimerWake();
  if (!wake) wake = CreateDBusWake(SessionBusIfAny());
  std::unique_ptr<TIdleInhibitor> inhibitor =
      CreateDBusIdleInhibitor(SessionBusIfAny(), QStringLiteral("org.dawnrook.Dawnrook"));
  const std::string exeDir = GetExeDir(QCoreApplication::applicationFilePath().toStdString());
  const TDesktopPaths& paths = start.Paths;
  std::unique_ptr<TSettingsStore> store;
  // The tick sleeps until the next change; a step of the clock or a resume wakes it.
  std::unique_ptr<TClockWatch> clockWatch = CreateClockWatch();
  std::unique_ptr<TAlarmEngine> engine;
  std::unique_ptr<TF_AClock> clock;
  std::unique_ptr<TF_Config> dialog;
  try {
    const std::string configDir = paths.ConfigDir;
    store = std::make_unique<TSettingsStore>(
        paths.ConfigFile.empty() ? ConfigPath(exeDir) : paths.ConfigFile, [configDir] {
          // A folder that cannot be made shows as the refused write of the file itself.
          if (!configDir.empty()) MakeUserDirs(configDir, nullptr);
        });
    store->Load();
    if (!store->LoadProblem().empty())
      ShowException(QCoreApplication::translate("Dawnrook", "Unable to read %1")
                        .arg(QString::fromStdString(store->Path())) +
                    QStringLiteral("\n\n") + QString::fromStdString(store->LoadProblem()));
    if (ending) return 0;
    if (portal) {
      // The key of [HotKey] is what the portal is asked to bind.
      const auto preferred = [&store] {
        const THotKeyRec key = DecodeHotKey(store->Settings().HotKey);
        return QString::fromStdString(XdgShortcutTrigger(HotKeyModifiers(key), key.Key));
      };
      portal->SetPreferredTrigger(preferred());
      QObject::connect(store.get(), &TSettingsStore::Changed, portal,
                       [portal, preferred] { portal->SetPreferredTrigger(preferred()); });
    }
    TClockDeps deps;
    deps.Sound = sound.get();
    deps.HotKeys = hotKeys.get();
    deps.Notifier = notifier.get();
    deps.Wake = wake.get();
    deps.Inhibitor = inhibitor.get();
    deps.ClockWatch = clockWatch.get();
    deps.SoundDir = paths.SoundDir.empty() ? exeDir : paths.SoundDir;
    deps.StateFile = paths.StateFile;
    engine = std::make_unique<TAlarmEngine>(*store, deps);
    TClockViewDeps view;
    // Qt's own question (isSystemTrayAvailable) makes a blocking call on a new bus connection
    // each time; these answers are the watchers' kept ones.
    view.TrayAvailable = xembedTray.Owned() || trayHosts.HostPresent();
    view.TrayPresent = [&trayHosts, &xembedTray] {
      return trayHosts.HostPresent() || xembedTray.Owned();
    };
    view.StatusNotifierHost = [&trayHosts] { return trayHosts.HostPresent(); };
    view.DialogShowing = [&dialog] { return dialog && dialog->isVisible(); };
    view.RunningCountdowns = [&engine] { return engine->RunningCountdowns(); };
    engine->Face().ApplyDisplay(store->Settings());
    clock = std::make_unique<TF_AClock>(engine->Face(), engine->Alert(), *store, view);
    QObject::connect(&trayHosts, &TTrayHostWatcher::Changed, clock.get(),
                     &TF_AClock::TrayHostChanged);
    QObject::connect(&xembedTray, &TXEmbedTrayWatcher::Changed, clock.get(),
                     &TF_AClock::TrayHostChanged);
    QObject::connect(engine.get(), &TAlarmEngine::ShowRequested, clock.get(),
                     &TF_AClock::ShowClock);
    QObject::connect(clock.get(), &TF_AClock::ConfigureClicked, engine.get(),
                     [&engine] { engine->RunCommand(TCommand::Configure); });
    QObject::connect(clock.get(), &TF_AClock::ExitConfirmed, engine.get(),
                     [&engine] { engine->RunCommand(TCommand::Quit); });
    QObject::connect(engine.get(), &TAlarmEngine::WriteFailed, clock.get(),
                     &TF_AClock::ShowWriteFailed);
    engine->Start();
  } catch (const std::exception& e) {
    ShowException(QString::fromUtf8(e.what()));
    return 0;
  } catch (...) {
    ShowException(QString());  // no message to show, as in the message loop
    return 0;
  }
  // Most days nobody opens the dialog: it is built when first asked for, and stays.
  QObject::connect(engine.get(), &TAlarmEngine::ConfigureRequested, [&] {
    if (!dialog) {
      dialog = std::make_unique<TF_Config>(
          *store, TConfigParts{engine->Countdowns(), engine->Stopwatch(), engine->Previews(),
                               engine->Alert(), engine->Face(), engine->Wake(), *engine});
      TAutostartPort autostart;
      autostart.File = paths.AutostartFile;
      if (!paths.AutostartFile.empty()) {
        const std::string file = paths.AutostartFile;
        const std::string exec = paths.AutostartExec;
        autostart.Exists = [file] { return AutostartExists(file); };
        autostart.Write = [file, exec](std::string* error) {
          return WriteAutostart(file, exec, error);
        };
        autostart.Remove = [file](std::string* error) { return RemoveAutostart(file, error); };
      }
      dialog->OptionsPage->SetAutostart(std::move(autostart));
      if (portal) {
        dialog->ShowDesktopHotKey(portal->Describe());
        QObject::connect(portal, &THotKeyPortal::StatusChanged, dialog.get(),
                         [&dialog, portal] { dialog->ShowDesktopHotKey(portal->Describe()); });
      }
    }
    if (portal) portal->Refresh();  // the desktop's settings may have changed it meanwhile
    dialog->ShowModalOrRaise();
  });
  QObject::connect(engine.get(), &TAlarmEngine::QuitRequested, &app,
                   [] { QCoreApplication::exit(0); });
  commands.SetHandler([&engine](TCommand command) { return engine->RunCommand(command); });
  TAppRequests requests(*store, *engine);
  commands.SetRequests(&requests);
  if (start.CommandLine.Command == TCommand::Configure) engine->RunCommand(TCommand::Configure);
  if (!ending) app.exec();
  commands.UnregisterFromBus();
  // First the sound, so that no tone is waited out.
  sound->Shutdown();
  dialog.reset();
  clock.reset();
  engine.reset();   // takes the wake request back
  hotKeys.reset();  // the grab is released and sent to the server now
  // Nothing is left to save. Tearing down the audio device (its thread and buffers, or a
  // sound server's stream), the libraries and the display connection one by one made Exit
  // take seconds; the system closes them at once.
  std::fflush(nullptr);
#if DAWNROOK_LEAK_CHECK
  // _Exit skips the sanitizer's check at exit: it runs here, with what is still in use on the
  // stack and in globals, so that only what nothing refers to any more counts.
  __lsan_do_leak_check();
#endif
  std::_Exit(0);
}
