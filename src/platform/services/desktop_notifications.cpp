/*
 * Stores one daily reminder as JSON and puts it on screen through libnotify, resolved with dlopen
 * at the first show. AddCalendarTrigger writes the file; ShowDueReminder later reads it back
 * through ShowReminderIfDue, which tests the time, shows the message and writes the day as done.
 * The file carries the state between runs, so the date in it decides whether a day still needs its
 * reminder. The library pointers and the notification on screen live in one process-wide LibNotify
 * that showing and closing share.
 */
#include "platform/services/desktop_notifications.h"

#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/durable_file.h"
#include "platform/engine/log.h"

namespace services {

namespace {

// The few libnotify and GObject calls the reminder needs, loaded at run time
// so that the game starts on a desktop without the library.
struct LibNotify {
  using InitFn = int (*)(const char*);
  using NewFn = void* (*)(const char*, const char*, const char*);
  using ShowFn = int (*)(void*, void**);
  using CloseFn = int (*)(void*, void**);
  using UnrefFn = void (*)(void*);
  using ErrorFreeFn = void (*)(void*);

  // Three separate stages: the load was attempted, every call was found, and notify_init
  // succeeded.
  bool loaded = false, tried = false, initialised = false;
  InitFn init = nullptr;
  NewFn create = nullptr;
  ShowFn show = nullptr;
  CloseFn close = nullptr;
  UnrefFn unref = nullptr;
  ErrorFreeFn errorFree = nullptr;
  void* last = nullptr;  // the notification on screen, owned
  std::string why;       // why it could not be loaded

  // Attempts the load once per process; a failure is remembered, and later calls return false with
  // `why` still set. The library is never closed after a successful load, so the pointers stay
  // valid.
  bool Load() {
    if (tried) return loaded;
    tried = true;
    void* lib = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      why = "libnotify is not installed";
      return false;
    }
    init = reinterpret_cast<InitFn>(dlsym(lib, "notify_init"));
    create = reinterpret_cast<NewFn>(dlsym(lib, "notify_notification_new"));
    show = reinterpret_cast<ShowFn>(dlsym(lib, "notify_notification_show"));
    close = reinterpret_cast<CloseFn>(dlsym(lib, "notify_notification_close"));
    unref = reinterpret_cast<UnrefFn>(dlsym(lib, "g_object_unref"));
    errorFree = reinterpret_cast<ErrorFreeFn>(dlsym(lib, "g_error_free"));
    if (!init || !create || !show || !close || !unref || !errorFree) {
      why = "libnotify lacks the calls the reminder needs";
      return false;
    }
    loaded = true;
    return true;
  }

  // The message of a GError (its layout: domain, code, message).
  static std::string Message(void* error) {
    // Mirrors GLib's public struct, so the field order and types must stay as they are.
    struct GErrorLayout {
      unsigned domain;
      int code;
      char* message;
    };
    auto* e = static_cast<GErrorLayout*>(error);
    return e && e->message ? e->message : "unknown error";
  }
};

LibNotify& Lib() {
  static LibNotify lib;
  return lib;
}

}  // namespace

// tm_year counts from 1900 and tm_mon from 0, so 126, 11, 24 gives "2026-12-24". The result is
// compared for equality with stored dates, so the format must not change.
std::string LocalDate(const std::tm& local) {
  char text[48];  // room for any int, though a date needs 10
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return text;
}

// Compares minutes since midnight: for 19:00 (1140), 18:59 (1139) is too early and 19:00 is due.
// The count restarts at midnight, so a reminder missed yesterday is not made up for at 00:10.
bool ReminderDue(const ReminderTrigger& trigger, const std::tm& local) {
  if (trigger.messages.empty()) return false;
  int now = local.tm_hour * 60 + local.tm_min;
  return now >= trigger.hour * 60 + trigger.minute && trigger.lastShown != LocalDate(local);
}

// Returns a reference into `trigger`, which must outlive its use. tm_yday is 0 on 1 January; on 24
// December 2026 it is 357, and with 7 messages 357 % 7 = 0 picks the first. The empty case returns
// early because the modulo would divide by zero.
const std::string& MessageFor(const ReminderTrigger& trigger, const std::tm& local) {
  static const std::string none;
  if (trigger.messages.empty()) return none;
  return trigger.messages[static_cast<size_t>(local.tm_yday) % trigger.messages.size()];
}

std::optional<ReminderTrigger> ReadReminder(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "no daily reminder is set (start the game once)";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad JSON gives a discarded value, which fails the is_object test below.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (!doc.is_object() || !doc.contains("title") || !doc["title"].is_string() ||
      !doc.contains("messages") || !doc["messages"].is_array()) {
    error = file.string() + " is damaged; the game writes it again at its next start";
    return std::nullopt;
  }
  ReminderTrigger trigger;
  trigger.title = doc["title"].get<std::string>();
  // Entries that are not strings are skipped; if none remain, ReminderDue never finds the trigger
  // due.
  for (const auto& m : doc["messages"])
    if (m.is_string()) trigger.messages.push_back(m.get<std::string>());
  trigger.hour = doc.value("hour", 19);
  trigger.minute = doc.value("minute", 0);
  if (doc.contains("last_shown") && doc["last_shown"].is_string())
    trigger.lastShown = doc["last_shown"].get<std::string>();
  return trigger;
}

bool WriteReminder(const std::filesystem::path& file, const ReminderTrigger& trigger) {
  nlohmann::json doc = {{"title", trigger.title},
                        {"messages", trigger.messages},
                        {"hour", trigger.hour},
                        {"minute", trigger.minute},
                        {"last_shown", trigger.lastShown}};
  return engine::WriteFileDurably(file, doc.dump(2) + "\n");
}

bool ShowDesktopNotification(const std::string& title, const std::string& body,
                             std::string& error) {
  LibNotify& lib = Lib();
  if (!lib.Load()) {
    error = lib.why;
    return false;
  }
  // A failed init leaves the flag false, so the next show tries again.
  if (!lib.initialised) lib.initialised = lib.init("Ember Grill") != 0;
  if (!lib.initialised) {
    error = "libnotify could not start";
    return false;
  }
  // Only one notification is tracked, so the old one goes first; it stays closed even if the new
  // one fails.
  CloseDesktopNotification();
  void* note = lib.create(title.c_str(), body.c_str(), "ember-grill");
  if (!note) {
    error = "libnotify could not make the notification";
    return false;
  }
  void* gerror = nullptr;
  if (!lib.show(note, &gerror)) {
    // The message is copied into `error` before the GError that holds it is freed.
    error = "no notification service is running (" + LibNotify::Message(gerror) + ")";
    if (gerror) lib.errorFree(gerror);
    lib.unref(note);
    return false;
  }
  // Our reference passes to `last`; CloseDesktopNotification releases it.
  lib.last = note;
  return true;
}

// Does not load the library: without an earlier show there is nothing to close.
void CloseDesktopNotification() {
  LibNotify& lib = Lib();
  if (!lib.loaded || !lib.last) return;
  void* gerror = nullptr;
  // A failed close is ignored, but its error is still freed and the reference dropped.
  lib.close(lib.last, &gerror);
  if (gerror) lib.errorFree(gerror);
  lib.unref(lib.last);
  lib.last = nullptr;
}

void DesktopNotifications::RegisterChannel(const std::string& id, const std::string& name,
                                           const std::string& description) {
  channel_ = id;
  engine::Debug::Log("notification channel " + id + " (" + name + ": " + description + ")");
}

// Deleting the file also forgets the last shown date. The error_code overload keeps a missing file
// from throwing.
void DesktopNotifications::CancelAll() {
  CloseDesktopNotification();
  std::error_code ec;
  std::filesystem::remove(dir_ / kFile, ec);
}

void DesktopNotifications::AddCalendarTrigger(const std::string& title,
                                              const std::vector<std::string>& messages, int hour,
                                              int minute) {
  std::string error;
  // Starts from the stored trigger to keep lastShown: if 19:00 was shown and the hour then moves
  // to 21:00 at 19:30, today stays done. No file yet is normal and gives a fresh trigger.
  ReminderTrigger trigger = ReadReminder(dir_ / kFile, error).value_or(ReminderTrigger{});
  trigger.title = title;
  trigger.messages = messages;
  trigger.hour = hour;
  trigger.minute = minute;
  // Playing after the hour counts as today's visit: no reminder to come back today.
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  if (local.tm_hour * 60 + local.tm_min >= hour * 60 + minute) trigger.lastShown = LocalDate(local);
  if (!WriteReminder(dir_ / kFile, trigger))
    engine::Debug::LogWarning("the daily reminder cannot be kept in " + dir_.string());
}

ReminderCheck ShowReminderIfDue(const std::filesystem::path& file, const std::tm& local,
                                const ShowNotification& show) {
  ReminderCheck check;
  // On failure the reason lands in `detail` and the outcome stays NotSet.
  std::optional<ReminderTrigger> trigger = ReadReminder(file, check.detail);
  if (!trigger) return check;
  check.trigger = *trigger;
  if (!ReminderDue(check.trigger, local)) {
    check.outcome = ReminderOutcome::NotDue;
    return check;
  }
  if (!show(check.trigger.title, MessageFor(check.trigger, local), check.detail)) {
    check.outcome = ReminderOutcome::NotShown;
    return check;
  }
  // The date is set only after a successful show; a failed write still counts as Shown, with
  // `stored` false.
  check.outcome = ReminderOutcome::Shown;
  check.trigger.lastShown = LocalDate(local);
  check.stored = WriteReminder(file, check.trigger);
  return check;
}

// NotSet and NotDue pass silently, so this can be called often without filling the log.
bool DesktopNotifications::ShowDueReminder() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  ReminderCheck check = ShowReminderIfDue(dir_ / kFile, local);
  if (check.outcome == ReminderOutcome::NotShown && warnedOn_ != LocalDate(local)) {
    // Still due: the next look tries again, but the log hears of it once a day.
    warnedOn_ = LocalDate(local);
    engine::Debug::LogWarning("daily reminder not shown: " + check.detail);
  }
  if (check.outcome == ReminderOutcome::Shown && !check.stored)
    engine::Debug::LogWarning("the daily reminder was shown but cannot be kept in " +
                              dir_.string());
  return check.outcome == ReminderOutcome::Shown;
}

}  // namespace services
