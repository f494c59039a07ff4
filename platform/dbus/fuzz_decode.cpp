// Feeds any bytes to every decoder of what portals, notification servers and the other
// services send: bytes that are one marshalled D-Bus message (as a bus delivers it: the kept
// corpus holds recorded ones) give its arguments; any other bytes describe arguments of their
// own making, types and values, so that every input is a message. No bus: the arguments go
// over a connection of this process's own (a peer-to-peer server) to be read by Qt as any
// message from a service would be, and each decoder looks at them. Properties checked on every
// input: nothing crashes, and what a decoder takes has its signature.
#include <dbus/dbus.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServer>
#include <QDBusVirtualObject>
#include <QSemaphore>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dbus_decode.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_decode: %s\n", what);
  std::abort();
}

void DecodeAll(const QDBusMessage& message) {
  const QString signature = message.signature();
  const auto has = [&](const char* expected) { return signature == QLatin1String(expected); };
  Check(!DecodeUint(message) || has("u"), "a u of another signature");
  Check(!DecodeBool(message) || has("b"), "a b of another signature");
  Check(!DecodeString(message) || has("s"), "an s of another signature");
  Check(!DecodeObjectPath(message) || has("o"), "an o of another signature");
  Check(!DecodeStringList(message) || has("as"), "an as of another signature");
  Check(!DecodeBasicVariant(message) || has("v"), "a v of another signature");
  if (const std::optional<TPortalResponse> response = DecodePortalResponse(message)) {
    Check(has("ua{sv}"), "a Response of another signature");
    ResultPath(response->Results, QStringLiteral("session_handle"));
    DecodeShortcuts(response->Results.value(QStringLiteral("shortcuts")));
  }
  Check(!DecodeActivated(message) || has("osta{sv}"), "an Activated of another signature");
  Check(!DecodeShortcutsChanged(message) || has("oa(sa{sv})"),
        "a ShortcutsChanged of another signature");
  Check(!DecodeActionInvoked(message) || has("us"), "an ActionInvoked of another signature");
  Check(!DecodeNotificationClosed(message) || has("uu"),
        "a NotificationClosed of another signature");
  Check(!DecodeJobRemoved(message) || has("uoss"), "a JobRemoved of another signature");
  // A shortcut list is also read where it stands among other values.
  for (const QVariant& argument : message.arguments()) DecodeShortcuts(argument);
}

// Receives every message of the peer: each is decoded, and the last one says the input is
// done.
class TReader : public QDBusVirtualObject {
 public:
  QSemaphore Done;
  QString introspect(const QString&) const override { return QString(); }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
    if (message.member() == QLatin1String("Done"))
      Done.release();
    else
      DecodeAll(message);
    return true;
  }
};

// The arguments of one message appended to another, value by value.
bool CopyArguments(DBusMessageIter* from, DBusMessageIter* to) {
  for (int type; (type = dbus_message_iter_get_arg_type(from)) != DBUS_TYPE_INVALID;
       dbus_message_iter_next(from)) {
    if (type == DBUS_TYPE_UNIX_FD) return false;  // no descriptors come with the bytes
    if (dbus_type_is_basic(type)) {
      DBusBasicValue value;
      dbus_message_iter_get_basic(from, &value);
      if (!dbus_message_iter_append_basic(to, type, &value)) return false;
      continue;
    }
    DBusMessageIter inner, innerTo;
    dbus_message_iter_recurse(from, &inner);
    char* signature = nullptr;
    if (type == DBUS_TYPE_ARRAY) {
      signature = dbus_message_iter_get_signature(from);
      std::memmove(signature, signature + 1, std::strlen(signature));  // the element's type
    } else if (type == DBUS_TYPE_VARIANT) {
      signature = dbus_message_iter_get_signature(&inner);
    }
    const bool opened = dbus_message_iter_open_container(to, type, signature, &innerTo);
    if (signature) dbus_free(signature);
    if (!opened) return false;
    const bool copied = CopyArguments(&inner, &innerTo);
    if (!dbus_message_iter_close_container(to, &innerTo) || !copied) return false;
  }
  return true;
}

// Arguments described by bytes: each value's type, then the value, taken from the bytes as
// they come (zeros once they run out).
class TMaker {
 public:
  TMaker(const uint8_t* data, size_t size) : Data(data), Size(size) {}

  bool AtEnd() const { return At >= Size; }
  uint8_t Byte() { return At < Size ? Data[At++] : 0; }

  // A complete type: basic ones most often, containers nested a few deep.
  std::string Signature(int depth) {
    static const char kBasic[] = "ybnqiuxtdsog";
    const uint8_t b = Byte();
    if (depth >= 4 || b % 16 < 11) return std::string(1, kBasic[b % 12]);
    switch (b % 4) {
      case 0:
        return "a" + Signature(depth + 1);
      case 1:
        return "v";
      case 2: {
        std::string fields;
        for (int n = 1 + Byte() % 3; n > 0; --n) fields += Signature(depth + 1);
        return "(" + fields + ")";
      }
      default:
        return "a{" + std::string(1, kBasic[Byte() % 12]) + Signature(depth + 1) + "}";
    }
  }

  bool Append(DBusMessageIter* to, const std::string& type, int depth) {
    const char code = type[0];
    if (code == 'a') {
      const std::string element = type.substr(1);
      DBusMessageIter inner;
      if (!dbus_message_iter_open_container(to, DBUS_TYPE_ARRAY, element.c_str(), &inner))
        return false;
      bool ok = true;
      for (int n = Byte() % 4; n > 0 && ok; --n) {
        if (element[0] == '{') {
          DBusMessageIter entry;
          const std::string key(1, element[1]);
          const std::string value = element.substr(2, element.size() - 3);
          ok = dbus_message_iter_open_container(&inner, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
               Append(&entry, key, depth + 1) && Append(&entry, value, depth + 1);
          ok = dbus_message_iter_close_container(&inner, &entry) && ok;
        } else {
          ok = Append(&inner, element, depth + 1);
        }
      }
      return dbus_message_iter_close_container(to, &inner) && ok;
    }
    if (code == 'v') {
      const std::string inside = Signature(depth + 1);
      DBusMessageIter inner;
      if (!dbus_message_iter_open_container(to, DBUS_TYPE_VARIANT, inside.c_str(), &inner))
        return false;
      const bool ok = Append(&inner, inside, depth + 1);
      return dbus_message_iter_close_container(to, &inner) && ok;
    }
    if (code == '(') {
      DBusMessageIter inner;
      if (!dbus_message_iter_open_container(to, DBUS_TYPE_STRUCT, nullptr, &inner)) return false;
      bool ok = true;
      DBusSignatureIter fields;
      const std::string inside = type.substr(1, type.size() - 2);
      dbus_signature_iter_init(&fields, inside.c_str());
      do {
        char* field = dbus_signature_iter_get_signature(&fields);
        ok = ok && Append(&inner, field, depth + 1);
        dbus_free(field);
      } while (ok && dbus_signature_iter_next(&fields));
      return dbus_message_iter_close_container(to, &inner) && ok;
    }
    return AppendBasic(to, code);
  }

 private:
  bool AppendBasic(DBusMessageIter* to, char code) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | Byte();
    std::string text;
    if (code == 's' || code == 'o' || code == 'g') {
      // Words the services use, or a few letters of the bytes'.
      static const char* const kWords[] = {"session_handle",
                                           "shortcuts",
                                           "trigger_description",
                                           "silence",
                                           "stop",
                                           "snooze",
                                           "/s",
                                           "/"};
      const uint8_t pick = Byte();
      if (code == 'o')
        text = pick % 2 ? "/org/freedesktop/portal/desktop/session/1_1/s" : "/";
      else if (code == 'g')
        text = pick % 2 ? "a{sv}" : "u";
      else if (pick % 3)
        text = kWords[pick % 8];
      else
        for (int n = Byte() % 8; n > 0; --n) text += static_cast<char>('a' + Byte() % 26);
    }
    const char* chars = text.c_str();
    switch (code) {
      case 'y': {
        const unsigned char v = static_cast<unsigned char>(bits);
        return dbus_message_iter_append_basic(to, DBUS_TYPE_BYTE, &v);
      }
      case 'b': {
        const dbus_bool_t v = bits & 1;
        return dbus_message_iter_append_basic(to, DBUS_TYPE_BOOLEAN, &v);
      }
      case 'd': {
        const double v = static_cast<double>(static_cast<int64_t>(bits)) / 1024;
        return dbus_message_iter_append_basic(to, DBUS_TYPE_DOUBLE, &v);
      }
      case 's':
        return dbus_message_iter_append_basic(to, DBUS_TYPE_STRING, &chars);
      case 'o':
        return dbus_message_iter_append_basic(to, DBUS_TYPE_OBJECT_PATH, &chars);
      case 'g':
        return dbus_message_iter_append_basic(to, DBUS_TYPE_SIGNATURE, &chars);
      default: {
        // Integers of every width: the low bytes of the value.
        const int type = code;
        return dbus_message_iter_append_basic(to, type, &bits);
      }
    }
  }

  const uint8_t* Data;
  size_t Size;
  size_t At = 0;
};

struct TPeer {
  QCoreApplication* App = nullptr;
  QDBusServer* Server = nullptr;
  TReader Reader;
  DBusConnection* Client = nullptr;
  bool Connected = false;
};

TPeer& Peer() {
  static TPeer* peer = [] {
    static int argc = 1;
    static char name[] = "fuzz_decode";
    static char* argv[] = {name, nullptr};
    auto* p = new TPeer;
    p->App = new QCoreApplication(argc, argv);
    p->Server = new QDBusServer(QStringLiteral("unix:tmpdir=/tmp"));
    QObject::connect(p->Server, &QDBusServer::newConnection, [p](const QDBusConnection& c) {
      QDBusConnection connection(c);
      connection.registerVirtualObject(QStringLiteral("/"), &p->Reader, QDBusConnection::SubPath);
      p->Connected = true;
    });
    DBusError error;
    dbus_error_init(&error);
    p->Client = dbus_connection_open_private(p->Server->address().toUtf8().constData(), &error);
    Check(p->Client != nullptr, "no connection to the peer");
    dbus_connection_set_exit_on_disconnect(p->Client, FALSE);
    while (!p->Connected) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return p;
  }();
  return *peer;
}

void Send(DBusConnection* client, DBusMessage* message) {
  dbus_message_set_no_reply(message, TRUE);
  Check(dbus_connection_send(client, message, nullptr), "cannot send to the peer");
  dbus_message_unref(message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TPeer& peer = Peer();
  // Whatever kind the message was (a reply, a signal), its arguments arrive as a call here.
  DBusMessage* call = dbus_message_new_method_call(nullptr, "/", "org.dawnrook.Fuzz", "Decode");
  DBusMessageIter to;
  dbus_message_iter_init_append(call, &to);
  bool made = false;
  DBusError error;
  dbus_error_init(&error);
  if (DBusMessage* given = dbus_message_demarshal(reinterpret_cast<const char*>(data),
                                                  static_cast<int>(size), &error)) {
    DBusMessageIter from;
    dbus_message_iter_init(given, &from);
    made = CopyArguments(&from, &to);
    dbus_message_unref(given);
  } else {
    dbus_error_free(&error);
    TMaker maker(data, size);
    made = true;
    // A message's whole signature is at most 255 characters: arguments stop short of it.
    size_t length = 0;
    for (int n = 1 + maker.Byte() % 4; n > 0 && made; --n) {
      const std::string type = maker.Signature(0);
      length += type.size();
      if (length > 255) break;
      made = maker.Append(&to, type, 0);
    }
  }
  if (!made) {
    dbus_message_unref(call);
    return 0;
  }
  Send(peer.Client, call);
  Send(peer.Client, dbus_message_new_method_call(nullptr, "/", "org.dawnrook.Fuzz", "Done"));
  dbus_connection_flush(peer.Client);
  while (!peer.Reader.Done.tryAcquire()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  return 0;
}
